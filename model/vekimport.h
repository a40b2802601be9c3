// Import of a data file of the older release VEK2000 (".vek") into the global model.
//
// The old file is a plane frame in keyword sections, each keyword alone on its line (compared
// upper-cased; "TAI TRONG" by its first nine characters, "THTAI" by its first five):
//   a line beginning "DONVI"   "DONVI=" force word "," length word, then a blank
//   NUT        number X Z                       nodes (Y = 0), up to "PHAN TU"
//   PHAN TU    number start end                 bars, up to "VAT LIEU"
//   VAT LIEU   a name, then seven key fields     material 1 "Thep0": E R RC RCHAY TLR HSPX ALP,
//              (the value of each after its key of 2, 2, 3, 3, 4, 5, 6 characters), up to
//              "DK BIEN" or "LIEN KET"; every bar takes this material
//   DK BIEN    list "=" old code                 supports, up to "TAI TRONG"; the old code's
//              three digits restrain X, Z and the rotation about Y: "110" frees RY, "100" UZ and
//              RY, "011" UX, "010" UX and RY, "001" UX and UZ, others restrain everything
//   TAI TRONG  "THTAI" lines open load cases "THT1", "THT2", ...; within a case
//              "GT=" factor            self weight of every bar (kind 25, Z factor -factor)
//              CHUYENVI, list "=" UX,UZ,RY    prescribed displacements
//              TAINUT,   list "=" FX,FZ,MY    nodal loads
//              ("TRONGLUONG" ends either list); the load part ends at "TO HOP", "THIET KE",
//              "CHIADOAN", "BAN VE", "TK LIEN KET" or "KET THUC"
//   TO HOP     "KTH=" mode and the combination data as in the model file, with the old kind
//              keywords in mode 1 (no crane bar): TT HT1 HT2 live and dead loads, GX1 GX2 wind
//              along X, GY1 GY2 wind along Y, DDX1 DDX2 DDY1 DDY2 earthquake; any other kind
//              is refused with its line
// Other sections ("LIEN KET", "THIET KE", "CHIADOAN", "BAN VE", "TK LIEN KET") are ignored.
// The file ends with the line "KET THUC": a file without it was cut short and is refused, and so
// is a file that holds none of the section keywords above. Node and bar numbers are unique; a
// bar end, a support or a load on a node number that no node has is refused, as is a coordinate
// beyond single precision and a material the analysis cannot take (MaterialValuesUsable), so
// that the model saved from the import reads back.
//
// Old load kinds are stored in the present numbering: wind along Y as wind (GY1 4, GY2 5),
// earthquake as earthquake (DDX1 and DDY1 12, DDX2 and DDY2 13). Nodes that share an old
// support code share one restraint code of the model.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

namespace vek {

// Message ids of the import.
inline constexpr int kMsgImportCannotOpen = 1970;   // the file, with its path
inline constexpr int kMsgImportNotANumber = 1971;   // a value or field that does not convert
inline constexpr int kMsgImportOutOfRange = 1972;   // a number or table out of range
inline constexpr int kMsgImportNoSections = 1973;   // none of the old sections, with the path
inline constexpr int kMsgImportTruncated = 1974;    // no "KET THUC" line, with the last line
inline constexpr int kMsgImportNoSuchNode = 1975;   // a bar, support or load on no node
inline constexpr int kMsgImportDuplicateNode = 1976;  // a node number given twice
inline constexpr int kMsgImportDuplicateBar = 1977;   // a bar number given twice
inline constexpr int kMsgImportUnknownKind = 1978;    // a combination entry of an unknown kind
inline constexpr int kMsgImportBadMaterial = 1979;    // E not above 0 or HSPX not above -1

// The import failed: What() is the message to show (the text of TextId in the current
// language, followed by the line number of the old file, or by the path when it cannot be
// opened).
class OldReleaseImportError : public std::runtime_error {
 public:
  OldReleaseImportError(int textId, std::uint32_t lineNo, const std::string& message)
      : std::runtime_error(message), TextId(textId), LineNo(lineNo) {}
  int TextId;
  std::uint32_t LineNo;  // line of the old file, from 1; 0 when the file did not open
};

// The old data file that path names, with its extension in any letter case: path itself when
// it exists, otherwise the file of the same folder and base name whose extension is ".vek" in
// another case (".vek" before ".VEK" before the others). "" when there is none.
std::string FindOldReleaseFile(const std::string& path);

// Imports the old data file fileName (found with FindOldReleaseFile) into the global model.
// The open model is left untouched until the file has been opened and read; only then is the
// model reset (ResetModel, which keeps the units, title and file names) and filled. When the
// file cannot be opened (a folder included), holds none of the sections or was cut short, or a
// line does not convert, is out of range or names a node that no node has,
// OldReleaseImportError is thrown and the model is the one that was open before the call. The
// file names of the model are not changed: the caller then names the model (BaseName + ".vef"),
// saves it and reads it back.
void ImportOldReleaseFile(const std::string& fileName);

}  // namespace vek
