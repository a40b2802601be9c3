// Where a save may write. Every command that writes a file the user names (the model's Save As,
// the view's bitmap and DXF exports, the text editor's Save As, a printout's PDF, the imports that
// save a model beside their source) asks here before it writes: none writes over the model that is
// open, and none replaces an existing file without the user's yes.
#pragma once
#include <functional>
#include <string>

namespace vek {

// The file of the model the program has open ("" for none), asked each time a save is checked.
void SetOpenModelSource(std::function<std::string()> source);
std::string OpenModelPath();

// True when both paths lead to one file: the same file (device and inode, links followed, so a
// hard link or a symbolic link to it counts) or, where one of them is not there, the same
// resolved path ("dir/../a.vef" and "a.vef").
bool IsSameFile(const std::string& a, const std::string& b);

// The name a save of the kind `ext` (".dxf", ".bmp") proposes: the open model's file name with
// that extension in place of its own ("portal.vef" -> "portal.bmp"), or, where that would name a
// file the model's run makes (IsRunFileExtension: its drawing "portal.dxf"), with "-view" before
// it ("portal-view.dxf"); "" without a model file.
std::string ProposedSaveName(const std::string& ext);

// Whether a save may write `path`. The open model's file (by any name) is refused with a message
// that names it, unless it is `own`, the file whose own content is being saved (the model's file
// for the model, the edited file for the text editor); so is a model that another window or a run
// holds (ModelHeld, common/modellock.h), under any of its names. Any other existing file, `own`
// excepted, is replaced only when the user answers yes to the replace question (whose safe answer
// is no); with askToReplace false a caller that has asked already is not asked again.
bool MayWriteFile(const std::string& path, const std::string& own = {}, bool askToReplace = true);

// True when `path` does not exist or the user answers yes to the replace question that names it.
bool AskReplaceFile(const std::string& path);

}  // namespace vek
