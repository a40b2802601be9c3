// The drawing library's one message routine. The box is the host's (the library shows nothing
// on the screen itself): the message goes to the message sink that the host lends through the
// attach entry; without a host it is written to standard error.
#pragma once
#include <string>

namespace vek::dwg {

// The caption of the box's one button: "&Thoát" in the user's language (text 26 of the host).
inline constexpr const char* kExitButtonCaption = "#26:&Thoát";

// Shows Msg with the single button "&Thoát" and returns when it is closed.
void ShowExitMessage(const std::string& msg);

}  // namespace vek::dwg
