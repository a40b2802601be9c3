#include "drawing/message.h"

#include "common/messagesink.h"

namespace vek::dwg {

void ShowExitMessage(const std::string& msg) { ShowMessageBox(msg, kExitButtonCaption); }

}  // namespace vek::dwg
