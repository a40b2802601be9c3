// The connection results ".con" that the connection step of a run leaves beside the model: read
// into one object when the results are shown, edited by the column-base and member-connection
// detail dialogs and written back on their OK.
//
// Layout (8-bit text lines, fields separated by runs of blanks):
//   title line
//   "CHAN COT" ... BaseCount BaseCount2          (the third and fourth fields)
//   BaseCount lines: node, type code, further fields
//   BaseCount2 lines: node, further fields
//   one separator line
//   "LIEN KET" ... ConnectionCount ConnectionCount2
//   ConnectionCount records of three lines: node and type code; a text line; the value line
//   ConnectionCount2 lines: node, further fields
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/jointfailure.h"

namespace vek {

// The fields of a line: the maximal runs of characters other than sep, in order (runs of
// separators, leading and trailing separators give no empty field).
struct TString {
  std::vector<std::string> Parts;
};
void SplitFields(TString& self, std::string_view line, char sep);

// One record of the file.
struct TConjunction {
  std::uint8_t Shown = 0;      // 1 while a detail dialog shows the record
  std::int32_t Node = 0;       // node number (first field)
  std::uint8_t Kind = 0;       // 0 first kind, 1 second kind
  std::int32_t TypeCode = 0;   // connection type (first kind only)
  std::int32_t Group = 0;      // 0 column base, 1 member connection (first kind); 0 second kind
  std::string Text;            // text line of a member connection of the first kind
  std::vector<std::string> Values;  // the fields of the value line
  // Where a record of the second kind was read: true in the column-base part. The rewrite puts
  // it back there, so the file keeps the layout that the reader expects.
  bool InBasePart = false;
  bool operator==(const TConjunction&) const = default;
};

// The connection type of a record of the first kind: a member connection's as written (1 to 21),
// a column base's 22 to 25 (its line keeps it as the code less 21). The one key every reader of
// the records takes a joint's type by.
int JointTypeCode(const TConjunction& r);

struct TReadDataConjunction {
  std::string BasePath;  // the model path without extension
  bool Present = false;  // ".con" existed when loaded
  std::string Title;
  std::int32_t BaseCount = 0, ConnectionCount = 0, BaseCount2 = 0, ConnectionCount2 = 0;
  std::vector<TConjunction> Records;
};

// Stores the base path; Present := BasePath + ".con" exists; when present, reads it.
void LoadConnectionResults(TReadDataConjunction& self, const std::string& basePath);

// Reads BasePath + ".con" into the object. Throws TextFileError (missing or unreadable file, a
// file that ends early), std::invalid_argument (a field that is not an integer) and
// std::out_of_range (a header with fewer than four fields, a record line without its fields);
// the object keeps what was read so far.
void ReadConnectionResults(TReadDataConjunction& self);

// Rewrites BasePath + ".con" from the object when Present is set (otherwise nothing). A count
// or type code too wide for its field is written with a blank before it, so the file reads
// back. Throws TextFileError when the file cannot be written (the old file is then left as it
// was).
void SaveConnectionResults(const TReadDataConjunction& self);

// The bytes SaveConnectionResults writes (TCVN3, CR LF).
std::string ConnectionResultsBytes(const TReadDataConjunction& self);

// The base name of the model the run hands the connection libraries: line 1 of "vekin.sys" in
// the program folder, without its extension. The library's old output (the companion `ext`) is
// removed first, so a step that fails never leaves stale results behind. Throws TextFileError
// when "vekin.sys" does not read or names no model, or when the old file cannot be removed.
std::string HandedOverBase(std::string_view ext);

// The reason a crane bracket is not computed when its crane's eccentricity leaves it no outstand:
// "LECHTAM=<eccentricity> M < <least> M: VAI COT KHONG VUON RA", both in metres with three
// decimals (the least rounded up to whole millimetres). The calculation writes it; the conversion
// reads it back from ".con" (ReadJointFailure) to say it in the user's language.
std::string BracketEccentricityReason(double eccentricityMm, double leastMm);
// The same reason as the value the calculation carries.
JointFailure BracketEccentricityFailure(double eccentricityMm, double leastMm);
// The two values of such a reason as written ("0.000", "0.405"); false for any other reason.
bool ReadBracketEccentricityReason(const std::string& reason, std::string& eccentricity,
                                   std::string& least);

// A joint's failure as ".con" keeps it (JointFailure::Text(): "HAN THANH: HF TOI DA BUNG 9 8", a
// bracket's eccentricity in its own form), read back through the words it is written with; none
// when the text is of no such form (a part or cause it does not know, values short).
std::optional<JointFailure> ReadJointFailure(std::string_view text);

// The text line of a member connection the calculation refused: kRefusedHead and the failure.
inline constexpr std::string_view kRefusedHead = "KHONG TINH: ";
std::string RefusedRecordText(const JointFailure& why);
// Why a record was refused, from its text line as ".con" keeps it ("" where it has none), as a
// tagged part (TaggedPart) the host says in the user's language: "not computed", and the failure
// the line names (one of no known form as it stands).
std::string TaggedRefusal(std::string_view text);

// Where ".con" keeps such a reason: a member connection's text line after its verdict ("KHONG DAT
// k=1.018 2x4 M24 t=22 hf=9 (Mmax) - <reason>"); a column base's value line, which has no text
// line, as one last value with '_' for its blanks (never a number, so the sizes before it read as
// they stand). Empty where the record names none.
std::string BaseReasonToken(std::string_view reason);
std::string GoverningOfText(std::string_view text);
std::string GoverningOfBaseValues(const std::vector<std::string>& values);

// A record may name more than one failure: what governs it (or what it needs), then each room its
// bolts lack ("CANH COT: CAN DAY UON 22 25; BULONG: CHO DOC TRUC 30 22 35"), kept apart by this.
inline constexpr std::string_view kFailureSeparator = "; ";
// Each failure such a reason names, in order, read as ReadJointFailure reads one (one of no known
// form left out).
std::vector<JointFailure> ReadJointFailures(std::string_view text);

}  // namespace vek
