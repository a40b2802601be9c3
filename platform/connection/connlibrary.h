// The steps of the connection calculation as the run calls them, and the state they share for one
// use of the library.
#pragma once
#include <string>

namespace vek::connection {

// The one message of a calculation that left connections unsatisfied or not computed; it carries
// its text id, so that the host shows it in its language (the nodes follow the text).
inline constexpr const char* kFailedNodesMessage =
    "#18620:Liên kết chưa đạt hoặc không tính được tại các nút: ";

// Forgets everything, takes the model's base name from line 1 of "vekin.sys" in the program
// folder and removes an old ".con". A failure is kept for ReadScheme.
void AssignFiles();
// Reads ".vel"; false (with one message naming the file, the line and the fault, and the same
// line in the run log) on a kept failure, an unreadable file or input it refuses.
bool ReadScheme();
// Reads ".tdt" and ".th" and plans the records; throws ConnectionError when a file does not read
// (after the message and the run log line that name the file and the line).
void Prepare();
// Sizes every record and writes ".con" whole, then tells the host each joint it did not pass
// (TellHostJointVerdict); throws ConnectionError when ".con" cannot be written.
void Calculate();

// The base name the last AssignFiles took ("" when it failed).
const std::string& BaseName();

}  // namespace vek::connection
