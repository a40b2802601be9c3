// The message sink of the program: messages and yes/no questions of any code are shown in the
// program's own boxes (TfmCDMessage, TfmCDQuery), modal over the active window.
#pragma once
#include <string>

#include "common/messagesink.h"

namespace vek {

class QtMessageSink : public MessageSink {
 public:
  void ShowMessage(const std::string& text) override;
  void ShowMessageWithButton(const std::string& text, const std::string& button) override;
  bool AskYesNo(const std::string& text) override;
  bool AskYesNoDefaultNo(const std::string& text) override;
  SaveAnswer AskSave(const std::string& text) override;
};

// Installs the one QtMessageSink of the program (after the QApplication exists). A recording
// sink installed later (tests) takes over for its lifetime.
void InstallQtMessageSink();

}  // namespace vek
