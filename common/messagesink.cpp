/*
 * Sends every message and question to one installed sink, or to a standard-error sink that answers
 * No when none is installed. The free functions all go through CurrentMessageSink, so a sink
 * installed later takes every call from then on. RecordingMessageSink installs itself and puts
 * back the sink it found when destroyed, so nested recording sinks must end in reverse order.
 */
#include "common/messagesink.h"

#include <cstdio>

#include "common/globalstate.h"
#include "common/idtext.h"

namespace vek {
namespace {

class StderrSink : public MessageSink {
 public:
  void ShowMessage(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
  // The question is printed with the answer it gets, so a log shows why code went the No way.
  bool AskYesNo(const std::string& text) override {
    std::fprintf(stderr, "%s [No]\n", text.c_str());
    return false;
  }
};

StderrSink gDefaultSink;
MessageSink* gSink = nullptr;

void ResetMessageSink() { gSink = nullptr; }
// Registered with the global state reset, so a reset goes back to the default sink.
[[maybe_unused]] const bool kSinkReset = RegisterStateReset(&ResetMessageSink);

}  // namespace

void MessageSink::ShowLibraryMessage(const std::string& tagged) {
  ShowMessage(ShownTaggedText(tagged));
}

void InstallMessageSink(MessageSink* sink) { gSink = sink; }

MessageSink& CurrentMessageSink() { return gSink ? *gSink : gDefaultSink; }

void ShowMessageBox(const std::string& text) { CurrentMessageSink().ShowMessage(text); }

void ShowSaidBox(const Said& said) { CurrentMessageSink().ShowSaid(said); }

void ShowMessageBoxWithButton(const std::string& text, const std::string& button) {
  CurrentMessageSink().ShowMessageWithButton(text, button);
}

bool AskYesNo(const std::string& text) { return CurrentMessageSink().AskYesNo(text); }

bool AskYesNoDefaultNo(const std::string& text) {
  return CurrentMessageSink().AskYesNoDefaultNo(text);
}

SaveAnswer AskSave(const std::string& text) { return CurrentMessageSink().AskSave(text); }

// previous_ is read before installing.
RecordingMessageSink::RecordingMessageSink() : previous_(gSink) { InstallMessageSink(this); }

RecordingMessageSink::~RecordingMessageSink() { InstallMessageSink(previous_); }

// Records "" as its button, keeping messages and buttons the same length.
void RecordingMessageSink::ShowMessage(const std::string& text) { ShowMessageWithButton(text, ""); }

void RecordingMessageSink::ShowMessageWithButton(const std::string& text,
                                                 const std::string& button) {
  messages.push_back(text);
  buttons.push_back(button);
}

bool RecordingMessageSink::AskYesNo(const std::string& text) {
  questions.push_back(text);
  if (answers.empty()) return false;
  const bool a = answers.front();
  answers.erase(answers.begin());
  return a;
}

SaveAnswer RecordingMessageSink::AskSave(const std::string& text) {
  // With saveAnswers empty, AskYesNo records the question itself, so it is recorded once either
  // way; answers {true} gives Save.
  if (saveAnswers.empty()) return AskYesNo(text) ? SaveAnswer::Save : SaveAnswer::DontSave;
  questions.push_back(text);
  const SaveAnswer a = saveAnswers.front();
  saveAnswers.erase(saveAnswers.begin());
  return a;
}

}  // namespace vek
