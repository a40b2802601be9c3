// The hand-over file "vekin.sys": how a run tells the libraries it loads which model it is on.
// Each run writes its own in a work folder of its own (a fresh folder under the temporary folder)
// and lends that folder to every library it attaches, so that another run or another window of
// the program never reaches it. Opening or saving a model writes no hand-over file.
//
// The file holds one line, the full path of the model file. A path that the Vietnamese code page
// holds letter for letter is written in it, as every other text file of the system; a path with a
// letter outside it (Müller, ñ, 日本) is written in UTF-8 after a UTF-8 byte-order mark, which no
// code-page text begins with, so that no letter of the path is lost.
#pragma once
#include <string>
#include <string_view>

#include "common/platform/process.h"

namespace vek {

// The folder of the hand-over file: the one the host lent for the current use, else the program
// folder (a library used alone).
std::string HandOverDir();
// The hand-over file in HandOverDir().
std::string HandOverFile();
// Sets the folder HandOverDir() gives; "" returns to the program folder.
void SetHandOverDir(const std::string& dir);
// The folder a host lent for the current use ("" when none was lent: a library used alone).
std::string LentHandOverDir();

// The bytes of a hand-over file naming modelPath (UTF-8 inside the program).
std::string HandOverBytes(const std::string& modelPath);
// Writes the hand-over file naming modelPath into folder; "" on success, else the reason.
std::string WriteHandOver(const std::string& folder, const std::string& modelPath);
// The first line of the hand-over file at path, as UTF-8, into modelPath; false when the file
// cannot be read (modelPath is then left alone). An empty file gives an empty line.
bool ReadHandOver(const std::string& path, std::string& modelPath);
// The model path of a line of the hand-over file as the file holds it (without its line end).
std::string HandOverLineText(std::string_view line);

// The work folder of one run: made fresh (mode 0700) under the temporary folder when it begins,
// held by the run (HoldFolder) and removed with all it holds when it ends. The folders that
// killed runs left there ("vek-run-XXXXXX", the user's and held by no run, whenever the run was
// killed) are removed first. Path() is "" when no folder could be made. The run's work files of fixed
// names (the section trace "after.txt", the design-check library's steel tables and markers) are
// written here, never beside the model: a co-worker's run in a shared folder leaves none of them
// in another user's way.
class RunWorkFolder {
 public:
  RunWorkFolder();
  ~RunWorkFolder();
  // The folder of the run going on in this process ("" when none is).
  static std::string Current();
  RunWorkFolder(const RunWorkFolder&) = delete;
  RunWorkFolder& operator=(const RunWorkFolder&) = delete;
  const std::string& Path() const { return folder_.Path(); }
  // Why the folder could not be made ("" when it was).
  const std::string& Error() const { return folder_.Error(); }

 private:
  HeldScratchFolder folder_;
};

}  // namespace vek
