/*
 * Passes the message to the host's box with its one exit button.
 */
#include "drawing/message.h"

#include "common/messagesink.h"

namespace vek::dwg {

void ShowExitMessage(const std::string& msg) { ShowMessageBoxWithButton(msg, kExitButtonCaption); }

}  // namespace vek::dwg
