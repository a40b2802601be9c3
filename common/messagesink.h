// Messages and yes/no questions of code that does not know about the screen. The program installs
// a sink that shows its own boxes; tests install a recording sink; no test blocks on a dialog.
#pragma once
#include <string>
#include <vector>

#include "common/said.h"

namespace vek {

// The answer to the question whether to save a changed model before it is given up.
enum class SaveAnswer { Save, DontSave, Cancel };

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void ShowMessage(const std::string& text) = 0;
  // A message whose one button carries the caller's caption, given as the button's text or as a
  // tagged text "#id:caption" that the box shows in the user's language. A sink without buttons
  // shows the message alone.
  virtual void ShowMessageWithButton(const std::string& text, const std::string& button) {
    (void)button;
    ShowMessage(text);
  }
  virtual bool AskYesNo(const std::string& text) = 0;
  // A yes/no question whose safe answer is No: Enter and Esc answer No, only Yes goes on (asked
  // before a file is replaced). A sink without such a box asks it as any yes/no question.
  virtual bool AskYesNoDefaultNo(const std::string& text) { return AskYesNo(text); }
  // The save question with its three answers: save, don't save, or go back (keep the model and
  // do not go on). A sink without the third answer asks yes or no.
  virtual SaveAnswer AskSave(const std::string& text) {
    return AskYesNo(text) ? SaveAnswer::Save : SaveAnswer::DontSave;
  }
  // A message of a library loaded by name as the library gave it (its tagged parts and "#id:"
  // texts, common/idtext.h): shown in the user's language (ShownTaggedText). A sink that speaks
  // a language of its own says it in that one.
  virtual void ShowLibraryMessage(const std::string& tagged);
  // A message carried as a value (common/said.h), said here: by default in the table now loaded
  // (the user's language). A sink that speaks a language of its own says it in that one; a sink
  // that passes messages on passes the value.
  virtual void ShowSaid(const Said& said) { ShowMessage(Say(said)); }
};

// Installs a sink (not owned); nullptr returns to the default sink, which writes messages to
// standard error and answers every question with No.
void InstallMessageSink(MessageSink* sink);
MessageSink& CurrentMessageSink();

// The program's message box (with its own button, or the caption given) and yes/no box.
void ShowMessageBox(const std::string& text);
void ShowSaidBox(const Said& said);
void ShowMessageBoxWithButton(const std::string& text, const std::string& button);
bool AskYesNo(const std::string& text);
bool AskYesNoDefaultNo(const std::string& text);
SaveAnswer AskSave(const std::string& text);

// A sink that records every message and question, answering questions from a queue of answers
// (No once the queue is empty). It installs itself for its lifetime.
class RecordingMessageSink : public MessageSink {
 public:
  RecordingMessageSink();
  ~RecordingMessageSink() override;
  RecordingMessageSink(const RecordingMessageSink&) = delete;
  RecordingMessageSink& operator=(const RecordingMessageSink&) = delete;

  void ShowMessage(const std::string& text) override;
  void ShowMessageWithButton(const std::string& text, const std::string& button) override;
  bool AskYesNo(const std::string& text) override;
  // Records the question with the others; answers from saveAnswers, and once that is empty from
  // answers as a yes/no question (yes: save).
  SaveAnswer AskSave(const std::string& text) override;

  std::vector<std::string> messages;
  std::vector<std::string> buttons;  // the caption given with each message ("" for none)
  std::vector<std::string> questions;
  std::vector<bool> answers;  // taken from the front
  std::vector<SaveAnswer> saveAnswers;  // taken from the front

 private:
  MessageSink* previous_;
};

}  // namespace vek
