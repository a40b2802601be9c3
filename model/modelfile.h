// The model file ".vef": reading it into a model and writing a model into it.
//
// The file is 8-bit text of keyword sections (HETHONG, NUT, PTTHANH, ...) ending with "KETTHUC".
// Reading works on an upper-cased working copy of the file, so keys and values compare without
// regard to case and every text value comes back in capitals. Each section reader finds its section
// as a search from the top of the working copy would (the copy indexes the lines that may open a
// section), so sections may stand in any order; a keyword line that stands twice is refused (the
// items under one of the two would be lost). A section
// is found by its keyword line alone (IsSectionLine): an item whose name begins with the letters of
// a keyword is an item. Lines beginning with "//" and empty lines are skipped; a line that opens a
// section (IsSectionKeywordLine) ends a section.
//
// This header holds the procedures the program calls (ReadModelFile, WriteModelFile and their
// companions), each on a model it is given or on the global model, and the ids of the messages a
// read shows. The reading and writing state with the helpers that the section readers and
// writers share are in model/modelfile_items.h, the section readers and writers in
// model/modelfile_sections.h.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "model/globalmodel.h"

namespace vek {

// Progress of a read: the status text ("" at the end) and a value from 0 to 100.
using ModelReadProgress = std::function<void(const std::string& status, int value)>;

// Reads the file named by m.DataFileName (m.BaseName is its path without the extension) into m,
// and nothing else: every section reader works on m. The caller has called ResetModel (or has
// reasons to read over what m holds) and set both names. True when every section was read; false
// when the read stopped on a failure, which has then been shown through the message sink, and m
// is again the model the call began with. The upper-cased working copy is made afresh in memory
// for every read: nothing is written or removed beside the model. Every message names the file
// (ReadModelFileBytes) and, where it concerns a line, the line's number from 1. The title is
// taken from the file's first comment line (empty when the file has none). An empty file, a
// folder, a file with a CR that ends no line (lines ended by CR alone or by CR CR LF), a text
// whose first line is neither a comment nor a section's line (not a model file), a file whose
// last line is not "KETTHUC" (cut short), a file without HETHONG or NUT, and a system line
// without a known DONVI= each fail with their own message. Lines of an older release's
// sub-blocks (TRUYENTAISAN, TAITAM) are read over and counted in a message, as comments are.
bool ReadModelFile(TModel& m, const ModelReadProgress& progress = {});

// ReadModelFile into the global model.
bool ReadModelFile(const ModelReadProgress& progress = {});

// The bytes of the model file at path, read for a reader that takes them whole: "" when read,
// else the message that says why not, naming the file: it cannot be opened or read, is a folder,
// is no regular file (a device, a pipe or a socket: refused at once, unread), is larger than
// kMaxModelFileBytes or holds a line of more than kMaxModelLineBytes bytes (the read stops at
// that line, and the message names it).
std::string ReadModelFileBytes(const std::string& path, std::string& bytes);

// ResetModel, the file names from path, then ReadModelFile. When the read fails, the model that
// was open before the call (its file names included) is open again.
bool OpenModelFile(const std::string& path, const ModelReadProgress& progress = {});

// The bytes of the model file of m under fileName (TCVN3, CR LF): the comment lines, every
// section in the writers' order, an empty line and "KETTHUC". m is not changed; bar fields that
// are written otherwise than they hold are written as SetWrittenBarFields would set them.
std::string ModelFileBytes(const TModel& m, const std::string& fileName);

// Writes the whole of m into fileName: into a temporary file in the same folder, renamed over the
// old file only when complete. False when the file could not be written; the message of id 2900
// has then been shown, followed by the file and the system's reason (as every file written is
// said), and the old file is left as it was.
bool WriteModelFile(const TModel& m, const std::string& fileName);

// The line (from 1) of the model file at path that gives node its connection type: the last line
// of KIEULK with "LKCOT=" or "LKDAM=" whose list names it (or is "TC"), as the reader takes them;
// 0 when the file cannot be read or has none.
int ConnectionTypeLineOfNode(const std::string& path, std::uint16_t node);

// The two above for the global model, which first takes the bar fields as they are written
// (SetWrittenBarFields, model/modelfile_sections.h): it then holds what its file holds, and stays
// so when the file could not be written.
std::string ModelFileBytes(const std::string& fileName);
bool WriteModelFile(const std::string& fileName);

// The text of the main window's units panel for the model's unit factors, as the reader of the
// system section sets it: force then length ("Tấn / Mét", "KN / Cm", ...). Of the global model,
// or of m.
std::string UnitsPanelText();
std::string UnitsPanelText(const TModel& m);
// The main window's label of load case c, in editing and in results alike: "<name>: <c>" for a
// named case of the model, else the words for a load case and c ("Trường hợp tải: 0").
std::string LoadCaseLabel(const TModel& m, int c);

// The model's units as the dialogs show them after a caption: " (m)" for a length, " (T/m2)" for
// a stress, " (T/m3)" for a unit weight (forces T, kN, kG, N, g; lengths m, cm, mm).
std::string LengthUnitSuffix(const TModel& m);
std::string StressUnitSuffix(const TModel& m);
std::string UnitWeightUnitSuffix(const TModel& m);
// The same for a force " (T)", a force per length " (T/m)", a moment " (T.m)", a spring's
// stiffness along an axis " (T/m)" and about one " (T.m/rad)".
std::string ForceUnitSuffix(const TModel& m);
std::string ForcePerLengthUnitSuffix(const TModel& m);
std::string MomentUnitSuffix(const TModel& m);
std::string RotationalStiffnessUnitSuffix(const TModel& m);
// Angles are given in degrees, rotations in radians.
inline constexpr const char* kDegreesUnitSuffix = " (\xc2\xb0)";
inline constexpr const char* kRadiansUnitSuffix = " (rad)";

// Message ids of the reader. 1900..1923 are the established texts; the rest are this reader's.
inline constexpr int kMsgCannotOpen = 1900;
inline constexpr int kMsgGridX = 1903, kMsgGridY = 1904, kMsgGridZ = 1905;
inline constexpr int kMsgNode = 1906, kMsgBar = 1907, kMsgMaterial = 1911;
inline constexpr int kMsgBarSection = 1912, kMsgRigidZone = 1913, kMsgLocalAxis = 1914;
inline constexpr int kMsgEndOffset = 1915, kMsgSupport = 1916, kMsgLoad = 1917;
inline constexpr int kMsgSteelDesign = 1920, kMsgReading = 1921, kMsgAxis = 1923;
inline constexpr int kMsgCannotWrite = 2900;
inline constexpr int kMsgDisplacements = 1930;   // allowed displacements, with the line
inline constexpr int kMsgConcrete = 1931;        // foundation concrete strength, with the line
inline constexpr int kMsgNoSuchNode = 1932;      // a node number that no node has, with the line
inline constexpr int kMsgNoSuchBar = 1933;       // a bar number that no bar has, with the line
inline constexpr int kMsgNotANumber = 1934;      // a number that does not read, with the line
inline constexpr int kMsgOutOfRange = 1935;      // a table full or a number out of range
inline constexpr int kMsgConnSettings = 1936;    // weld, bolt or anchor-bolt settings line
inline constexpr int kMsgDuplicateNode = 1937;   // a node number given twice, with the line
inline constexpr int kMsgDuplicateBar = 1938;    // a bar number given twice, with the line
inline constexpr int kMsgBadUnits = 1939;        // a missing or unknown DONVI=, with the line
inline constexpr int kMsgLineHoldsTab = 18812;  // added to a line's message: it holds a tab
inline constexpr int kMsgEmptyFile = 1950;       // the file holds nothing but blanks
inline constexpr int kMsgFolder = 1951;          // the path names a folder
inline constexpr int kMsgNoSystem = 1952;        // no HETHONG section
inline constexpr int kMsgNoNodes = 1953;         // no NUT section
inline constexpr int kMsgCutShort = 1954;        // the last line is not KETTHUC: file, last line
inline constexpr int kMsgTextAfterEnd = 18961;   // a line after KETTHUC: the file, the line
inline constexpr int kMsgBelowBound = 18974;    // an upper bound not taken: "below 0.5"
inline constexpr int kMsgSecondSettingsLine = 18960;  // a section of one line given two; the line
inline constexpr int kMsgNotAFile = 1956;        // a device, a pipe or a socket: the path
inline constexpr int kMsgTooLarge = 1957;        // larger than kMaxModelFileBytes: path, MB
inline constexpr int kMsgLongLine = 1958;        // a line over kMaxModelLineBytes: path, line, cap
inline constexpr int kMsgInFile = 1924;          // a message and the file it concerns
inline constexpr int kMsgAtLineOfFile = 1925;    // a message, the line and the file
inline constexpr int kMsgSectionTwice = 1926;    // a section line twice: keyword, both lines
inline constexpr int kMsgUnknownOption = 1927;   // a PHANTICH= word no option has, with the line
inline constexpr int kMsgValueRange = 1928;      // key, value, bounds, with the line
inline constexpr int kMsgCommentsNotKept = 1929;  // the file, its comment lines not written back
inline constexpr int kMsgExpectedAfter = 1984;    // what stands due, what it follows; the line
inline constexpr int kMsgUnknownSection = 1985;   // a line opening no section known; the line
inline constexpr int kMsgLineNotTaken = 1986;     // a section, a line it does not take
inline constexpr int kMsgUnknownKey = 1987;       // a section, a key it does not have; the line
inline constexpr int kMsgKeyTwice = 1988;         // a key twice on one line; the line
inline constexpr int kMsgValueCount = 1989;       // a key, the values it takes, those found
inline constexpr int kMsgCaseBeyondCount = 1946;  // a case block beyond the TAITRONG count
inline constexpr int kMsgAboveZero = 1947;        // key, value that must be above 0; the line
inline constexpr int kMsgNotAModelFile = 1959;    // the file, its encoding (UTF-16, ...)
inline constexpr int kMsgNotALetter = 1948;       // key, value, the letters it takes; the line
inline constexpr int kMsgBinaryData = 1949;       // the "encoding" of a file holding zero bytes
inline constexpr int kMsgOlderLinesNotKept = 1966;  // the file, its older sub-block lines dropped
inline constexpr int kMsgCombinationTwice = 1967;   // a case's combination line twice, both lines
inline constexpr int kMsgCaseNameTooLong = 1968;    // a case, the name's limit; the line
inline constexpr int kMsgBelowZero = 1969;          // key, value that must not be below 0; line
inline constexpr int kMsgBeginsOtherwise = 1997;    // why a text is no model: its first line
inline constexpr int kMsgStrayCr = 1998;            // the file, the line of a CR ending no line
inline constexpr int kMsgEncodingAt = 1999;  // an encoding, the byte offset and line where it shows
inline constexpr int kMsgGivenTwoValues = 18843;    // a bar or node, both lines: two values
inline constexpr int kMsgBarItem = 18844;           // a bar's number and the key of its value
inline constexpr int kMsgNodeItem = 18845;          // a node's number and the key of its value
inline constexpr int kMsgDefinedTwice = 18846;      // a name, both lines: defined twice
inline constexpr int kMsgMaterialItem = 18847;      // a material's name
inline constexpr int kMsgTypeItem = 18848;          // a design or check type's name
inline constexpr int kMsgUnknownCode = 18849;       // a design code, the codes known; the line
inline constexpr int kMsgNotASupportCode = 18850;   // key, value the run cannot take; the line
inline constexpr int kMsgFactorDecimals = 18864;    // key, value, decimals the file keeps; line
inline constexpr int kMsgNotAConnectionType = 18865;  // key, code above 25; the line

// What a model file may hold. No line the writer makes comes near the line cap (lists are cut
// into lines of at most 60 characters; the longest are the title and the file name comments);
// the file cap is far beyond the largest model the run's libraries take.
inline constexpr std::size_t kMaxModelLineBytes = 64 * 1024;
inline constexpr std::size_t kMaxModelFileBytes = 256 * 1024 * 1024;
inline constexpr int kMsgNoSuchMaterial = 1980;   // a bar's material not defined, with the line
inline constexpr int kMsgNoSuchDesignDef = 1981;  // a bar's design definition not defined, line
inline constexpr int kMsgNoSuchCheckDef = 1982;   // a bar's check definition not defined, line
inline constexpr int kMsgBadMaterialValue = 1983; // E not above 0 or HSPX not above -1, line

}  // namespace vek
