// The reading and writing state of the model file and the helpers that its section readers and
// writers share (model/modelfile_sections.h): section search, item lines, numbers and lists of
// item lines, the failure of a read; written reals, list wrapping and grouping of equal values.
//
// A list of the file is "TC" (every bar, or every node, in array order) or whole numbers joined
// by ",". Each number names the first bar (node) in array order with that number; a number listed
// twice is a target twice. A number that no bar (node) has, or an item that is not a whole
// number, ends the read with a line-numbered message (ModelReadError), so a load or a property is
// never dropped silently.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/fieldranges.h"
#include "common/textfile.h"
#include "common/thuvien.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"

namespace vek {

// ---------------------------------------------------------------------------------------------
// Reading.

// Number to array index of the nodes or the bars of a model: a number names the first node (bar)
// in array order that has it, as FindNodeIndex has it. Indexed from the whole array at once, or
// kept up to date item by item while the array is read, so that the lists of a large model are
// looked up in time linear in their length.
class NumberIndex {
 public:
  explicit NumberIndex(int missingMessage) : missingMessage_(missingMessage) {}

  // Indexes the array as it is (each item's Number), in place of what was indexed.
  template <class Items>
  void Build(const Items& items) {
    Clear();
    for (const auto& item : items) Append(item.Number);
  }
  // Nothing indexed.
  void Clear();
  // Indexes the item that follows the last one indexed. Its number names it unless an item
  // before it has that number: then the number keeps naming the first, and the result is false.
  bool Append(std::uint16_t number);

  // The index of the first node (bar) with that number, or nothing.
  std::optional<std::size_t> Find(std::int64_t number) const;
  // The number of nodes (bars) indexed: the targets of "TC".
  std::size_t Count() const { return count_; }
  // The message of a number that names no node (bar).
  int MissingMessage() const { return missingMessage_; }

 private:
  std::vector<std::int32_t> first_;  // by number, -1 for none; empty while nothing is indexed
  std::size_t count_ = 0;
  int missingMessage_;
};

// The working copy of a model file: its text converted to UTF-8 once, its lines, and the lines that
// may open a section indexed by their first word, so that a section search goes straight to the
// lines that can be its keyword line instead of reading the file from its top. Lines are read one
// after the other from a place set by Reset or Seek, as from the file.
class ModelWorkingCopy {
 public:
  // Takes the file's 8-bit TCVN3 bytes (upper-cased already where the reader wants capitals);
  // name is the file's name for the messages. Lines end at LF; a CR before the LF is dropped.
  void OpenFromBytes(std::string_view bytes, std::string name = "");

  std::size_t LineCount() const { return lines_.size(); }
  bool Eof() const { return next_ >= lines_.size(); }
  // The next line read is the first one.
  void Reset() { next_ = 0; }
  // The next line read is the line of index (from 0 at the top).
  void Seek(std::size_t index) { next_ = index; }
  // Index of the next line read: the number (from 1) of the line read last.
  std::size_t Position() const { return next_; }

  // The next line, UTF-8 without its line end, valid while the copy lives. TextFileError at the
  // end of the copy and for a line of more than kMaxLineLength characters (it counts as read).
  std::string_view ReadLine();

  // Index of the first line from index from on that opens the section keyword (IsSectionLine),
  // or nothing.
  std::optional<std::size_t> FindSectionLine(std::string_view keyword,
                                             std::size_t from = 0) const;

  // The number of item lines that end with a comment: a "//" after a blank or a tab, which with
  // what follows it is cut off the line (the line reads as it would without it).
  std::size_t TrailingComments() const { return trailing_; }

  // Index of the first line of more than kMaxLineLength characters: ReadLine fails there.
  // LineCount() when there is none.
  std::size_t FirstLongLine() const { return firstLong_; }

  // The line of index as ReadLine would give it, without the length check and without moving.
  std::string_view Line(std::size_t index) const {
    return std::string_view(text_).substr(lines_[index].begin, lines_[index].length);
  }

 private:
  struct Span {
    std::size_t begin, length;
  };
  bool IsLong(std::size_t index) const;
  [[noreturn]] void ThrowLong(std::size_t index) const;

  std::string text_;         // the whole file as UTF-8
  std::vector<Span> lines_;  // the lines in text_
  std::size_t next_ = 0;
  std::size_t firstLong_ = 0;
  std::size_t trailing_ = 0;
  std::string name_;
  // Upper-cased first word (up to a blank or a tab) of every line that, trimmed of blanks and
  // control characters, begins with a letter: the indices of those lines in file order.
  std::unordered_map<std::string, std::vector<std::uint32_t>> candidates_;
};

// The state of one read: the model it reads into, the working copy and the line last read.
struct ModelReadState {
  // A read into model; the nodes and bars it holds are indexed by number.
  explicit ModelReadState(TModel& model) : Model(model) {
    NodeNumbers.Build(model.Nodes);
    BarNumbers.Build(model.Bars);
  }
  TModel& Model;             // the model the sections are read into
  std::string Path;          // the model file read, as the messages name it
  ModelWorkingCopy File;     // the upper-cased working copy
  std::uint32_t LineNo = 0;  // number in the file of the line last read, from 1 at the top
  std::string Line;          // the line last read, trimmed (an item line, or the section's line)
  bool Found = false;        // the last section search found its keyword
  std::string FirstLine;     // the file's first line as written (case kept), for the title
  std::string Original;      // the file's bytes as read (case kept), for the messages
  // The nodes and the bars of the model by number: kept up to date by the node and the bar
  // section, looked up by every section after them.
  NumberIndex NodeNumbers{kMsgNoSuchNode};
  NumberIndex BarNumbers{kMsgNoSuchBar};

  // What became of each line of the file, so that a line no reader took is refused once every
  // section has been read (CheckEveryLineTaken): the section that took it (an index into
  // Sections, 0 for none) and how (Skipped: a line of an older sub-section, read over).
  enum class Taken : std::uint8_t { No, Header, Item, Comment, Skipped };
  std::vector<Taken> LineTaken;
  std::vector<std::uint16_t> LineSection;
  std::vector<std::string> Sections{""};
  std::uint16_t Section = 0;  // the section being read (its keyword, a case block as "THTAI")
  // The section of keyword is read from here on; the keyword line of index opens it.
  void EnterSection(std::string_view keyword, std::size_t index);
  // The line of index is taken by the section being read, as an item (or a comment) of it.
  void Take(std::size_t index, Taken how = Taken::Item);
};

// Refuses the file when a line stands in it that no section reader took (neither blank nor a
// comment), or an item line holds a key its section does not have or a key twice:
// ModelReadError naming the line and what was expected there. Called once every section has
// been read.
void CheckEveryLineTaken(ModelReadState& s);

// The comment lines of the file beyond the ones the writer makes (the title and the file name
// lines at its top), with the comments that end item lines: none of them is written back.
std::size_t CommentsNotKept(const ModelReadState& s);

// The lines of an older release's sub-blocks of the case blocks (TRUYENTAISAN, TAITAM: their
// keyword lines and the lines under them), read over: none of them is written back.
std::size_t OlderSubBlockLines(const ModelReadState& s);

// A section reader's failure with the message to show. Thrown by the reading helpers below and
// by section readers; ReadModelFile shows GetText(TextId) (or Text when it is not empty),
// followed by the number of the line last read when WithLine, and the file (ReadFailureText);
// it then ends the read and reports failure.
class ModelReadError : public std::runtime_error {
 public:
  explicit ModelReadError(int textId, bool withLine = true)
      : std::runtime_error("model file read error " + std::to_string(textId)),
        TextId(textId),
        WithLine(withLine) {}
  // A message whose text is made already (a text with its values put in): with withLine it is
  // followed by the line and the file as above, else it names them itself and stands as it is.
  explicit ModelReadError(std::string text, bool withLine = true)
      : std::runtime_error(text), TextId(0), WithLine(withLine), Text(std::move(text)) {}
  int TextId;
  bool WithLine;
  std::string Text;
};

// The message text of a failure, naming the file read and the line last read (from 1):
// GetText(textId) followed by the line number and the file when withLine (the text ends with
// "at line "), else the text followed by the line and the file. detail, when given, stands
// between the text and the file.
std::string ReadFailureText(const ModelReadState& s, int textId, bool withLine = true,
                            std::string_view detail = {});
std::string ReadFailureText(const ModelReadState& s, const ModelReadError& e);

// A section reader's failure as a result: shows the message (with the line number of the line
// last read when withLine), sets ok false. ReadModelFile stops at the first reader that fails.
void FailRead(ModelReadState& s, bool& ok, int textId, bool withLine = true);

// Searches the working copy from its top for the keyword line of keyword (IsSectionLine). On
// success LineNo is that line's number, Line the line and the next item line read is
// the one after it; otherwise LineNo is the file's line count. Returns Found. A second line that
// opens the same section ends the read (kMsgSectionTwice, naming both lines): the search would
// never reach the items under it.
bool FindModelSection(ModelReadState& s, std::string_view keyword);

// The next item line of the section into Line: reads on, counting every line in LineNo, trims
// the blanks (and tabs and other control characters at both ends when trimControls) and skips
// "//" and empty lines. False at the end of the file or at a line that opens a section
// (IsSectionKeywordLine).
bool NextItemLine(ModelReadState& s, bool trimControls = false);
// The item line of a section that holds one line of settings (HETHONG, CHUYENVICP, KETQUA, SL HAN,
// SL BULONG, SL BLONGNEO), as NextItemLine; lines counts the lines taken. A second item line is
// refused at its line (kMsgSecondSettingsLine): the reader would take one of the two silently.
bool NextSettingsLine(ModelReadState& s, std::string_view section, int& lines,
                      bool trimControls = false);

// The first word of a line (up to the first blank).
std::string FirstWord(std::string_view line);

// Numbers of item lines. These throw ModelReadError(kMsgNotANumber) for text that does not read
// and ModelReadError(kMsgOutOfRange) for a value outside the type's range.
double RealItem(std::string_view text);
std::int64_t IntItem(std::string_view text);
std::uint8_t ByteItem(std::string_view text);
std::uint16_t NumberItem(std::string_view text);  // a node or bar number, 0 to 65,535

// A value of key (written "key=value") within what the dialogs accept, low to high (bounds
// included); else ModelReadError(kMsgValueRange) with the key, the value and the bounds.
void CheckItemRange(std::string_view key, double value, double low, double high);

// A value within its range (FieldRange, in the model's units already: ModelUnitsRange); else
// ModelReadError naming the key (the range's own unless key is given), the value and the range:
// kMsgAboveZero for a value not above a lowest bound of 0 that is refused, else kMsgValueRange.
void CheckItemRange(const FieldRange& range, double value, std::string_view key = {});
// The range in the units of the model read (its DONVI= factors).
FieldRange ModelUnitsRange(const ModelReadState& s, const FieldRange& range);

// The line that gave each bar (node) its value in one section: a bar given a second, different
// value fails the read naming both lines (kMsgGivenTwoValues), as the save keeps one value per
// bar and would lose the other; the same value again reads as it did once.
class OneValueEach {
 public:
  // count: the bars (nodes) of the model; nodes: the items are nodes; key: what the value is
  // ("MATCAT=").
  OneValueEach(std::size_t count, bool nodes, std::string key)
      : lines_(count, 0), values_(count), nodes_(nodes), key_(std::move(key)) {}
  // The item of index (with number) is given value on the line last read.
  void Give(const ModelReadState& s, std::size_t index, std::uint32_t number,
            const std::string& value);

 private:
  std::vector<std::uint32_t> lines_;  // 0: not given yet
  std::vector<std::string> values_;
  bool nodes_;
  std::string key_;
};

// A name defined a second time (a material, a design or check type) fails the read naming both
// lines (kMsgDefinedTwice), as a combination given twice does: what the name stands for would
// be one of the two. lines holds the line of every name defined so far.
void DefineNameOnce(const ModelReadState& s, std::unordered_map<std::string, std::uint32_t>& lines,
                    const std::string& name, int whatText);

// The index in Nodes (Bars) of the node (bar) a text names (s.NodeNumbers, s.BarNumbers);
// ModelReadError(kMsgNoSuchNode / kMsgNoSuchBar) when no node (bar) has that number.
std::size_t NodeIndexItem(const ModelReadState& s, std::string_view text);
std::size_t BarIndexItem(const ModelReadState& s, std::string_view text);

// The node (bar) indices of a list: "TC" for all nodes (bars) in array order, else numbers
// separated by ",", each of which must name a node (bar). Any length (no field limit).
std::vector<std::size_t> NodeListItem(const ModelReadState& s, std::string_view list);
std::vector<std::size_t> BarListItem(const ModelReadState& s, std::string_view list);

// The targets of a list into out (cleared first), as NodeListItem and BarListItem give them,
// but a number beyond 65,535 names no node (bar).
void ListTargets(std::string_view list, const NumberIndex& index, std::vector<std::size_t>& out);

// The first n characters of a text value (a text that the file holds in n characters, such as a
// kind or a support code): cut between characters, never inside one, so that it is written
// back as it reads.
std::string FirstCharacters(std::string_view text, std::size_t n);

// Splits text at sep into trimmed pieces (empty pieces between separators kept, a trailing
// separator adds none); no limit on the count.
std::vector<std::string> SplitList(std::string_view text, char sep);

// ---------------------------------------------------------------------------------------------
// Writing.

// The state of one write: the model written and the lines collected for the file.
struct ModelWriteState {
  explicit ModelWriteState(const TModel& model, std::string fileName = {})
      : Model(model), FileName(std::move(fileName)) {}
  const TModel& Model;  // the model the sections are written from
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

// The text of a real as every section writes it; two values are written the same exactly when
// their texts are equal, so the grouping writers compare values by it (values that differ only
// beyond the written digits are one value in the file).
inline bool SameWrittenReal(double a, double b) { return a == b || RealText(a) == RealText(b); }


}  // namespace vek
