// Generated frames of the benchmarks: the example portal frame's steel, design settings, load
// cases and combinations on a grid of bays and storeys, written as a model file.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace vek::bench {

struct FrameSize {
  int baysX;         // bays along X
  int baysY;         // bays along Y (0: a plane frame in XZ)
  int storeys;       // storeys
  int beamBars = 1;  // bars of each beam bay, joined end to end at equal spacing
};

// Bars of the frame: columns on every grid line of every storey, beams along every bay.
int BarCount(const FrameSize& s);

// Builds the frame into the global model: bays of 6 m, storeys of 4 m, fixed bases; columns and
// beams of welded I sections designed (design problem) or checked as given (check problem);
// self weight and roof and floor loads on the beams, wind on the columns of both ends. A beam bay
// of several bars is one continuous member (nothing else meets its inner nodes): the run divides
// it into fewer elements per bar, so that more bars stay within the library's numbers.
void BuildFrame(const FrameSize& s, bool design);

// The same, written to `path` (the global model is left holding the frame).
void WriteFrame(const FrameSize& s, bool design, const std::string& path);

// A fresh folder under the temporary folder, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Makes a folder the current folder while it lives.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::filesystem::path& to);
  ~CurrentFolder();
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

 private:
  std::filesystem::path old_;
};

// A model folder, a program folder linking the libraries and tables beside this program (so a
// copy of the build's bin folder benchmarks its own libraries) and a work folder, the current
// folder of the run, for as long as it lives.
class RunFolders {
 public:
  RunFolders();
  ~RunFolders();
  RunFolders(const RunFolders&) = delete;
  RunFolders& operator=(const RunFolders&) = delete;
  std::string Model(const std::string& name) const;

 private:
  TempFolder scratch_;
  std::unique_ptr<CurrentFolder> cwd_;
};

}  // namespace vek::bench
