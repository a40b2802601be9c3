// The preparation of every later pass: the sections the design-check library chose in the
// previous pass (".td") carried onto the elements, the depth of every element end re-derived from
// its member's taper lines, the new geometry copied into the model's bars, the depth trace
// "after.txt" and the pass's input files written again (".S2K", ".tat", ".khu"; after the one pass
// of a check problem only the drawing data ".khu").
//
// The section results file ".td" as read here: 8-bit text; fields are runs of non-blank
// characters; sizes in millimetres. A line of five fields (element number, depth, flange width,
// web thickness, flange thickness) opens the sections of an element; a line of four fields (the
// four sizes) adds a section to the element of the last five-field line. Titles, block headers,
// rolled-section lines and empty lines give nothing.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/globalmodel.h"
#include "run/analysismodel.h"

namespace vek {

// What ties a ".td" to its model. Right after its title the run stamps the file it keeps with a
// block that a reader of rolled-section lines passes over:
//   MO_HINH_DINH_HINH   1
//   <joints> <bars> <digest> <lines>
// the numbers of joints and bars of the analysis model before its bars are divided, a digest of
// their numbers, coordinates and ends (16 hexadecimal digits), the digest of the model that the
// sections were designed for (DesignedModelDigest) and the number of lines of the stamped file. A
// file copied from another model, left by a run of the model before it was changed, or cut short
// at the end of a block, does not match its model's stamp.
inline constexpr const char* kSectionStampHeader = "MO_HINH_DINH_HINH";

// The stamp of an analysis model as BuildAnalysisModel leaves it (joints, bars, digest), followed
// by the digest of the model it was built from where one is given.
std::string SectionResultsStamp(const TTructure& model, const std::string& modelDigest = "");

// A digest (16 hexadecimal digits) of everything in the model that its sections depend on: the
// model file's bytes apart from its title lines (the comments before "HETHONG", the file's path
// among them), with the run's own values left out: the run options (steps, checks, "from
// scratch", pass count), the analysed mark and the pass counter. Design types with their
// options, fixed sizes and plate lists, section kinds, steel, loads and bolt classes all change
// it.
std::string DesignedModelDigest(const TModel& model);

// Puts the stamp into the ".td" the design-check library has just written (a file that already
// has one keeps it). Returns "" on success, else the reason; `unwritten`, where given, tells
// whether the file could not be read or written (the reason names it and the system's reason),
// not only taken as it stands for want of its title.
std::string StampSectionResults(const std::string& fileName, const std::string& stamp,
                                bool* unwritten = nullptr);

// Whether a ".td" belongs to the model of the stamp: Own when its stamp matches, Unstamped for a
// file without a stamp (written before files were stamped), Foreign otherwise (another model's,
// cut short, or unreadable).
enum class SectionResultsOwner { Own, Unstamped, Foreign };
SectionResultsOwner SectionResultsOwnerOf(const std::string& fileName, const std::string& stamp);

// The rebuild cannot go on: a missing ".td", a line that does not convert, a member whose
// sections cannot be re-derived, or bars that cannot take the new geometry. The global model and
// the pass's input files are left as they were.
class RebuildError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The number of fields of the line that are followed by at least one blank (trailing blanks of the
// line are not counted as following a field).
int CountFields(std::string_view line);

// Empties DesignedSections and fills it from the ".td" file, each size divided to the model's
// length unit (1000 for metres, 10 for centimetres, 1 for millimetres), Tag "TH". Throws
// RebuildError naming the line (DesignedSections stays empty) for a missing file, one that is
// empty, has CR-only line ends, lacks its title or is cut short (its last line without a line
// end, or a block with fewer members than its header counts), sizes before any element or block,
// an element number below 1 and a size that does not convert or is 0 or less.
void ReadSectionDesignResults(TTructure& model, const std::string& fileName);

// Every element's start and end sections from its member's chosen taper line (or break point):
// the plates of its first result section and the depth of the taper at the element end. Members
// without any designed sections (rolled members, for which ".td" has no sizes) keep their
// sections. Throws RebuildError naming the member when a member with designed sections has no
// accepted taper or an element without designed sections; the model's sections are then not
// changed at all.
void RederiveEndSections(TTructure& model);

// Writes the depth trace: per element of the "B" members, then a line of 41 "+", then per
// element of the "C" members: three blanks, the element number, four blanks, the start depth,
// four blanks, the end depth. Failures throw TextFileError.
void WriteSectionTrace(const TTructure& model, const std::string& fileName);

// The path of the depth trace "after.txt": in the folder of the model.
std::string SectionTracePath(const std::string& modelPath);

// The preparation of a later pass of a design problem (and of the first pass of a design run
// that does not start from scratch), on an analysis model that BuildAnalysisModel has just
// filled; modelPath is the ".vef" path. Writes ".S2K", ".tat", ".khu" (design variant) and
// "after.txt" beside the model and copies each member's new geometry into the bars of `global`,
// the model the analysis model was built from (SectionPoints, SectionPointFlags, SectionEnds;
// crane runway beams and members without designed sections are left alone). All bars or none: a
// bar that cannot be found or a member whose stations do not cover its bars throws RebuildError.
// Every failure logs its reason in the run log and throws; `global` and the input
// files then keep the previous pass's sections.
void RebuildAfterDesign(TModel& global, TTructure& model, const std::string& modelPath);

// The same after the pass of a check problem, with the check variant of ".khu"; the solver and
// design input (".S2K", ".tat") are not written again: they stay those the pass analysed.
void RebuildAfterCheck(TModel& global, TTructure& model, const std::string& modelPath);

}  // namespace vek
