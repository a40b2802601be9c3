// The member size file ".tdt": the sizes of every designed member at its first and last design
// position, as the design-check library writes them, normalised before the connection step.
//
// As the library writes it (millimetres, blank-separated, each line ending with a section tag
// that is skipped: "TH" for a welded section, "I" and the name for a rolled one):
//   line 1   member number, h, b, tw, tf of the first position, tag
//   line 2   h, b, tw, tf of the last position, tag     (left out for a member of one position)
// Normalised, per member in the order read (CR LF, every line ending with " TH"):
//   line 1   the number unpadded, then " " + each of h1 b1 tw1 tf1 without decimals in 5 columns
//   line 2   "  " + h2 in 5 columns, then " " + each of b2 tw2 tf2 likewise
// Depths and flange widths are rounded up to multiples of 10 mm (392 gives 400, 390 stays);
// thicknesses keep their values and are rounded to whole millimetres only when written. A member of one position is written with its one position on both lines. Running the
// normalisation on its own output changes nothing.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vek {

// One member of the file.
struct TMemberSizeRec {
  std::int32_t Number = 0;
  double h1 = 0, b1 = 0, tw1 = 0, tf1 = 0;  // first design position
  double h2 = 0, b2 = 0, tw2 = 0, tf2 = 0;  // last design position
  bool operator==(const TMemberSizeRec&) const = default;
};

// The members of the last normalisation, in file order (any number of members).
std::vector<TMemberSizeRec>& MemberSizeRecs();

// The members of a member size file's text (UTF-8 or ASCII lines, CR LF or LF), unrounded.
// Throws TextFileError (common/textfile.h) naming the line for a line that does not read, a
// member number below 1, a size of 0 or less, and for a file that is empty, cut short (its last
// line without its line end) or has CR-only line ends.
std::vector<TMemberSizeRec> ParseMemberSizes(std::string_view text);

// A depth or flange width in mm rounded once to whole millimetres (as the design-check library
// writes them), then up to the next multiple of 10, a multiple staying as it is: 392 gives 400,
// 390.0000001 gives 390, and 0.285 m x 1000 and a depth read back as 285.000003 both read as 285,
// which gives 290. What is built is never smaller than what was checked. Every file that carries
// a member's depth (".tdt", ".khu") rounds it with this, so they agree.
double RoundSectionSizeMm(double mm);

// Rounds depths and flange widths of both positions up to multiples of 10.
void RoundMemberSizes(TMemberSizeRec& rec);

// The normalised file text (ASCII, CR LF) of the records.
std::string MemberSizeFileText(const std::vector<TMemberSizeRec>& recs);

// Reads fileName, rounds every member, keeps the records in MemberSizeRecs() and rewrites the
// file in place (atomically). Throws TextFileError (naming the file) when the file cannot be read
// or written or does not read as ParseMemberSizes says; the file is then left as it was.
void NormalizeSectionSizeFile(const std::string& fileName);

}  // namespace vek
