// The model file ".vef": reading it into the global model and writing the global model into it.
//
// The file is 8-bit text of keyword sections (HETHONG, NUT, PTTHANH, ...) ending with "KETTHUC".
// Reading works on an upper-cased working copy of the file, so keys and values compare without
// regard to case and every text value comes back in capitals. Each section reader finds its
// section by searching from the top of the working copy, so sections may stand in any order;
// the first keyword line is the one taken. A section is found by its keyword line alone
// (IsSectionLine): an item whose name begins with the letters of a keyword is an item. Lines
// beginning with "//" and empty lines are skipped; a line that opens a section
// (IsSectionKeywordLine) ends a section.
//
// This header holds the two procedures the program calls (ReadModelFile, WriteModelFile) and the
// reading and writing state with the helpers that every section reader and writer uses. The
// section readers and writers themselves are declared in model/modelfile_sections.h.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/textfile.h"
#include "common/thuvien.h"

namespace vek {

// ---------------------------------------------------------------------------------------------
// The two procedures.

// Progress of a read: the status text ("" at the end) and a value from 0 to 100.
using ModelReadProgress = std::function<void(const std::string& status, int value)>;

// Reads the file named by Model().DataFileName (BaseName is its path without the extension)
// into the global model. The caller has called ResetModel and set both names. True when every
// section was read; false when the read stopped on a failure, which has then been shown through
// the message sink, and the model is again the one the call began with. The upper-cased working
// copy is made afresh for every read and gone after it; a file BaseName + ".tmp" left beside the
// model is removed. The title is taken from the file's first comment line (empty when the file
// has none). An empty file, a folder, a file without HETHONG or NUT, and a system line without
// a known DONVI= each fail with their own message.
bool ReadModelFile(const ModelReadProgress& progress = {});

// ResetModel, the file names from path, then ReadModelFile. When the read fails, the model that
// was open before the call (its file names included) is open again.
bool OpenModelFile(const std::string& path, const ModelReadProgress& progress = {});

// Writes the whole model into fileName: into a temporary file in the same folder, renamed over
// the old file only when complete. False when the file could not be written; the message of id
// 2900 has then been shown and the old file is left as it was (the model stays modified).
bool WriteModelFile(const std::string& fileName);

// The bytes of the model file as WriteModelFile would write them under fileName (TCVN3, CR LF).
std::string ModelFileBytes(const std::string& fileName);

// The text of the main window's units panel for the model's unit factors, as the reader of the
// system section sets it: force then length ("Tấn / Mét", "KN / Cm", ...).
std::string UnitsPanelText();

// ---------------------------------------------------------------------------------------------
// Reading.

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
inline constexpr int kMsgEmptyFile = 1950;       // the file holds nothing but blanks
inline constexpr int kMsgFolder = 1951;          // the path names a folder
inline constexpr int kMsgNoSystem = 1952;        // no HETHONG section
inline constexpr int kMsgNoNodes = 1953;         // no NUT section
inline constexpr int kMsgNoSuchMaterial = 1980;   // a bar's material not defined, with the line
inline constexpr int kMsgNoSuchDesignDef = 1981;  // a bar's design definition not defined, line
inline constexpr int kMsgNoSuchCheckDef = 1982;   // a bar's check definition not defined, line

// The state of one read.
struct ModelReadState {
  TextFile File;             // the upper-cased working copy
  std::uint32_t LineNo = 0;  // number in the file of the line last read, from 1 at the top
  std::string Line;          // the line last read, trimmed (an item line, or the section's line)
  bool Found = false;        // the last section search found its keyword
  std::string FirstLine;     // the file's first line as written (case kept), for the title
};

// A section reader's failure with the message to show. Thrown by the reading helpers below and
// by section readers; ReadModelFile shows GetText(TextId), followed by the number of the line
// last read when WithLine, ends the read and reports failure.
class ModelReadError : public std::runtime_error {
 public:
  explicit ModelReadError(int textId, bool withLine = true)
      : std::runtime_error("model file read error " + std::to_string(textId)),
        TextId(textId),
        WithLine(withLine) {}
  int TextId;
  bool WithLine;
};

// The message text of a failure: GetText(textId), followed by the line number when withLine.
std::string ReadFailureText(const ModelReadState& s, int textId, bool withLine = true);

// A section reader's failure as a result: shows the message (with the line number of the line
// last read when withLine), sets ok false. ReadModelFile stops at the first reader that fails.
void FailRead(ModelReadState& s, bool& ok, int textId, bool withLine = true);

// Searches the working copy from its top for the keyword line of keyword (IsSectionLine). On
// success LineNo is that line's number, Line the line and the next item line read is
// the one after it; otherwise LineNo is the file's line count. Returns Found.
bool FindModelSection(ModelReadState& s, std::string_view keyword);

// The next item line of the section into Line: reads on, counting every line in LineNo, trims
// the blanks (and tabs and other control characters at both ends when trimControls) and skips
// "//" and empty lines. False at the end of the file or at a line that opens a section
// (IsSectionKeywordLine).
bool NextItemLine(ModelReadState& s, bool trimControls = false);

// The first word of a line (up to the first blank).
std::string FirstWord(std::string_view line);

// Numbers of item lines. These throw ModelReadError(kMsgNotANumber) for text that does not read
// and ModelReadError(kMsgOutOfRange) for a value outside the type's range.
double RealItem(std::string_view text);
std::int64_t IntItem(std::string_view text);
std::uint8_t ByteItem(std::string_view text);
std::uint16_t NumberItem(std::string_view text);  // a node or bar number, 0 to 65,535

// The index in Nodes (Bars) of the node (bar) a text names; ModelReadError(kMsgNoSuchNode /
// kMsgNoSuchBar) when no node (bar) has that number.
std::size_t NodeIndexItem(std::string_view text);
std::size_t BarIndexItem(std::string_view text);

// The node (bar) indices of a list: "TC" for all nodes (bars) in array order, else numbers
// separated by ",", each of which must name a node (bar). Any length (no field limit).
std::vector<std::size_t> NodeListItem(std::string_view list);
std::vector<std::size_t> BarListItem(std::string_view list);

// The first n characters of a text value (a text that the file holds in n characters, such as a
// kind or a support code): cut between characters, never inside one, so that it is written
// back as it reads.
std::string FirstCharacters(std::string_view text, std::size_t n);

// Splits text at sep into trimmed pieces (empty pieces between separators kept, a trailing
// separator adds none); no limit on the count.
std::vector<std::string> SplitList(std::string_view text, char sep);

// ---------------------------------------------------------------------------------------------
// Writing.

// The state of one write: the lines collected for the file.
struct ModelWriteState {
  TextFileWriter File;
  std::string FileName;  // the full path the file is written under (for the comment line)
  void Line(std::string_view text = {}) { File.Line(text); }
};

// A real in the general real format (FormatRealTrimmed).
std::string RealText(double x);

// The list width every writer passes to WrapList.
inline constexpr std::size_t kListWidth = 60;

// Cuts a comma list into pieces: a list shorter than width characters is one piece; otherwise
// each piece is the text before the last comma among the first width characters of what is
// left, until what is left has at most width characters (the last piece). A stretch without a
// comma is cut at width characters so that the cut always advances.
std::vector<std::string> WrapList(std::string_view list, std::size_t width = kListWidth);

// Writes one line per piece of the wrapped list: prefix + piece + suffix.
void WriteListLines(ModelWriteState& w, std::string_view list, std::string_view prefix,
                    std::string_view suffix);

// Appends a number to a comma list.
void AppendToList(std::string& list, std::uint32_t number);

// Grouping of equal values: walk the bars (or nodes) in array order and Add each number with its
// value. A number joins the first group whose value is equal, else opens a new group; when
// maxGroups groups are held and a new one is needed, the held groups are handed to the writer
// and the table starts again empty. Finish hands over the groups left. The writer gets the
// groups in the order they were opened, each with its value and its comma list of numbers.
template <class Value>
class EqualValueGroups {
 public:
  struct Group {
    Value value;
    std::string list;
  };
  using Equal = std::function<bool(const Value&, const Value&)>;
  using Writer = std::function<void(const std::vector<Group>&)>;

  EqualValueGroups(Equal equal, Writer writer, std::size_t maxGroups = 20)
      : equal_(std::move(equal)), writer_(std::move(writer)), max_(maxGroups) {}

  void Add(std::uint32_t number, const Value& value) {
    for (Group& g : groups_) {
      if (equal_(g.value, value)) {
        AppendToList(g.list, number);
        return;
      }
    }
    if (groups_.size() >= max_) Flush();
    groups_.push_back(Group{value, std::to_string(number)});
  }
  void Finish() { Flush(); }

 private:
  void Flush() {
    if (!groups_.empty()) writer_(groups_);
    groups_.clear();
  }
  Equal equal_;
  Writer writer_;
  std::size_t max_;
  std::vector<Group> groups_;
};

}  // namespace vek
