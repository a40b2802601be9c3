#include "drawing/message.h"

#include "common/messagesink.h"

namespace vek::dwg {

void ShowExitMessage(const std::string& msg) { CurrentMessageSink().ShowMessage(msg); }

}  // namespace vek::dwg
