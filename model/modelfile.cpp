// The model file: the read and write procedures.
#include "model/modelfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "common/companion.h"
#include "common/messagesink.h"
#include "common/modellock.h"
#include "common/tcvn3.h"
#include "common/texts.h"
#include "common/thuvien.h"
#include "common/platform/files.h"
#include "model/globalmodel.h"
#include "model/modelfile_items.h"
#include "model/modelfile_sections.h"
#include "model/modelupkeep.h"

namespace vek {

namespace {

using SectionReader = void (*)(ModelReadState&, bool&);

// The readers in reading order, each with the progress value shown before it (-1: unchanged).
struct ReadStep {
  int progress;
  SectionReader reader;  // nullptr: only the progress moves
};

constexpr ReadStep kReadSteps[] = {
    {10, ReadSystemSection},
    {12, ReadGridSection},
    {15, ReadNodeSection},
    {20, ReadBarSection},
    {25, ReadMaterialSection},
    {30, nullptr},
    {35, ReadBarMaterialSection},
    {40, ReadBarSectionNames},
    {45, ReadBarCutSection},
    {47, ReadSectionChangeSection},
    {50, ReadRigidZoneSection},
    {-1, ReadAxisSection},
    {55, ReadEndReleaseSection},
    {60, ReadSpecialBarSection},
    {-1, ReadCraneColumnSection},
    {65, ReadLocalAxisSection},
    {70, ReadEndOffsetSection},
    {75, ReadSupportSection},
    {80, ReadLoadSection},
    {85, ReadDesignDefinitionSection},
    {-1, ReadCheckDefinitionSection},
    {95, ReadMemberDesignSection},
    {-1, ReadMemberCheckSection},
    {-1, ReadAllowedDisplacementSection},
    {-1, ReadResultSection},
    {-1, ReadRestraintPointSection},
    {100, ReadConnectionTypeSection},
    {-1, ReadCombinationSection},
};

using SectionWriter = void (*)(ModelWriteState&);

constexpr SectionWriter kWriteSteps[] = {
    WriteSystemSection,          WriteNodeSection,
    WriteBarSection,             WriteMaterialSection,
    WriteDesignDefinitionSection, WriteCheckDefinitionSection,
    WriteBarMaterialSection,     WriteSupportSection,
    WriteBarCutSection,          WriteSectionChangeSection,
    WriteEndReleaseSection,      WriteLocalAxisSection,
    WriteSpecialBarSection,      WriteCraneColumnSection,
    WriteRigidZoneSection,       WriteEndOffsetSection,
    WriteLoadSection,            WriteCombinationSection,
    WriteMemberDesignSection,    WriteMemberCheckSection,
    WriteAllowedDisplacementSection, WriteResultSection,
    WriteRestraintPointSection,  WriteConnectionTypeSection,
    WriteAxisSection,            WriteGridSection,
};

// The last line of the bytes that holds more than blanks and control characters, trimmed of them
// and upper-cased, with its number (from 1; lines end at LF).
struct LastLine {
  std::string text;
  std::size_t number = 0;
};
LastLine LastWrittenLine(std::string_view bytes) {
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  std::size_t end = bytes.size();
  while (end > 0 && blank(bytes[end - 1])) --end;
  if (end == 0) return {};
  const std::size_t lineStart = bytes.rfind('\n', end - 1);
  std::size_t begin = lineStart == std::string_view::npos ? 0 : lineStart + 1;
  while (begin < end && blank(bytes[begin])) ++begin;
  LastLine last{std::string(bytes.substr(begin, end - begin)),
                1 + static_cast<std::size_t>(std::count(bytes.begin(), bytes.begin() + begin, '\n'))};
  UpperCaseAscii(last.text);
  return last;
}

// The number (from 1) of the first line that holds more than blanks and control characters after
// the last line reading "KETTHUC" (trimmed, any letter case), or 0 when no such line follows one.
std::size_t LineAfterEnd(std::string_view bytes) {
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  std::size_t number = 0, after = 0;
  bool ended = false;
  for (std::size_t begin = 0; begin <= bytes.size();) {
    std::size_t end = bytes.find('\n', begin);
    if (end == std::string_view::npos) end = bytes.size();
    ++number;
    std::size_t b = begin, e = end;
    while (b < e && blank(bytes[b])) ++b;
    while (e > b && blank(bytes[e - 1])) --e;
    std::string line(bytes.substr(b, e - b));
    UpperCaseAscii(line);
    if (line == "KETTHUC") {
      ended = true;
      after = 0;
    } else if (ended && !line.empty() && after == 0) {
      after = number;
    }
    begin = end + 1;
  }
  return after;
}

// The place of the first CR in bytes that is followed by a byte other than LF, or npos (a CR
// that ends the bytes is a file cut between CR and LF).
std::size_t StrayCarriageReturn(std::string_view bytes) {
  for (std::size_t cr = bytes.find('\r'); cr != std::string_view::npos;
       cr = bytes.find('\r', cr + 1))
    if (cr + 1 < bytes.size() && bytes[cr + 1] != '\n') return cr;
  return std::string_view::npos;
}

// The first line of the bytes that holds more than blanks and control characters, trimmed of
// them (lines end at LF).
std::string FirstWrittenLine(std::string_view bytes) {
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  std::size_t begin = 0;
  while (begin < bytes.size() && blank(bytes[begin])) ++begin;
  std::size_t end = bytes.find('\n', begin);
  if (end == std::string_view::npos) end = bytes.size();
  while (end > begin && blank(bytes[end - 1])) --end;
  return std::string(bytes.substr(begin, end - begin));
}

// The encoding of bytes when they are text in an encoding other than the 8-bit code page a
// model file is written in, else "": a mark of UTF-32 or UTF-16 at the start, or zero bytes
// (text of two or four bytes a character, or no text at all).
std::string ForeignEncoding(std::string_view bytes) {
  if (bytes.starts_with(std::string_view("\xFF\xFE\0\0", 4)) ||
      bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4)))
    return "UTF-32";
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return "UTF-16";
  const std::size_t zero = bytes.find('\0');
  if (zero == std::string_view::npos) return {};
  // Text of two bytes a character has a zero in every other byte of its ASCII characters.
  const std::string_view head = bytes.substr(0, 4096);
  std::size_t even = 0, odd = 0;
  for (std::size_t i = 0; i < head.size(); ++i)
    if (head[i] == '\0') ++(i % 2 == 0 ? even : odd);
  const std::size_t half = head.size() / 2;
  if ((even >= half * 3 / 4) != (odd >= half * 3 / 4)) return "UTF-16";
  return GetText(kMsgBinaryData);
}

// The upper-cased working copy of the model file, in memory (nothing is written beside the
// model). A file whose last line is not "KETTHUC" (every file the writer makes ends so) was cut
// short and is not read.
bool MakeWorkingCopy(ModelReadState& s, const std::string& dataFile) {
  std::string bytes;
  if (const std::string why = ReadModelFileBytes(dataFile, bytes); !why.empty()) {
    ShowMessageBox(why);
    return false;
  }
  // A byte-order mark of UTF-8 is no part of the text; text in another encoding is no model.
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
  if (const std::string encoding = ForeignEncoding(bytes); !encoding.empty()) {
    // Where it shows: its byte-order mark at the start, else its first zero byte.
    const std::size_t at = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") ||
                                   bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4))
                               ? 0
                               : bytes.find('\0');
    const auto line = 1 + std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    ShowMessageBox(FormatText(
        kMsgNotAModelFile,
        {dataFile, FormatText(kMsgEncodingAt, {encoding, std::to_string(at), std::to_string(line)})}));
    return false;
  }
  if (bytes.find_first_not_of(" \t\r\n") == std::string::npos) {
    ShowMessageBox(FormatText(kMsgInFile, {GetText(kMsgEmptyFile), dataFile}));
    return false;
  }
  // A CR that ends no line (lines ended by CR alone, or by CR CR LF) would leave the lines run
  // together or carrying a CR, and every line number of a message pointing elsewhere.
  if (const std::size_t cr = StrayCarriageReturn(bytes); cr != std::string::npos) {
    const std::string_view before = std::string_view(bytes).substr(0, cr);
    const auto line = 1 + std::count(before.begin(), before.end(), '\n');
    ShowMessageBox(FormatText(kMsgStrayCr, {dataFile, std::to_string(line)}));
    return false;
  }
  // A model file begins with its comment lines or a section's line: a text of another kind is
  // told as such rather than as a model cut short.
  if (const std::string first = FirstWrittenLine(bytes);
      first.substr(0, 2) != "//" && !IsSectionKeywordLine(first)) {
    ShowMessageBox(FormatText(
        kMsgNotAModelFile,
        {dataFile, FormatText(kMsgBeginsOtherwise, {FirstCharacters(Tcvn3ToUtf8(first), 40)})}));
    return false;
  }
  // Text after the end line is no part of the model: said as such, not as a file cut short.
  if (const std::size_t after = LineAfterEnd(bytes); after > 0) {
    ShowMessageBox(FormatText(kMsgTextAfterEnd, {dataFile, std::to_string(after)}));
    return false;
  }
  if (const auto last = LastWrittenLine(bytes); last.text != "KETTHUC") {
    ShowMessageBox(FormatText(kMsgCutShort, {dataFile, std::to_string(last.number)}));
    return false;
  }
  const auto end = bytes.find('\n');
  std::string first = bytes.substr(0, end);
  if (!first.empty() && first.back() == '\r') first.pop_back();
  s.FirstLine = Tcvn3ToUtf8(first);
  s.Original = bytes;
  UpperCaseAscii(bytes);
  s.File.OpenFromBytes(bytes, dataFile);
  s.LineTaken.assign(s.File.LineCount(), ModelReadState::Taken::No);
  s.LineSection.assign(s.File.LineCount(), 0);
  return true;
}

// While a file is read: a message about it is shown after the reading's status and progress
// have been cleared, so that a refused file leaves no "Reading" and no full bar behind it.
class MessagesAfterProgress : public MessageSink {
 public:
  explicit MessagesAfterProgress(const ModelReadProgress& progress)
      : progress_(progress), shown_(CurrentMessageSink()) {
    InstallMessageSink(this);
  }
  ~MessagesAfterProgress() override {
    if (&CurrentMessageSink() == this) InstallMessageSink(&shown_);
  }
  MessagesAfterProgress(const MessagesAfterProgress&) = delete;
  MessagesAfterProgress& operator=(const MessagesAfterProgress&) = delete;

  void ShowMessage(const std::string& text) override {
    Clear();
    shown_.ShowMessage(text);
  }
  void ShowMessageWithButton(const std::string& text, const std::string& button) override {
    Clear();
    shown_.ShowMessageWithButton(text, button);
  }
  bool AskYesNo(const std::string& text) override {
    Clear();
    return shown_.AskYesNo(text);
  }
  bool AskYesNoDefaultNo(const std::string& text) override {
    Clear();
    return shown_.AskYesNoDefaultNo(text);
  }
  SaveAnswer AskSave(const std::string& text) override {
    Clear();
    return shown_.AskSave(text);
  }
  void ShowLibraryMessage(const std::string& tagged) override {
    Clear();
    shown_.ShowLibraryMessage(tagged);
  }
  void ShowSaid(const Said& said) override {
    Clear();
    shown_.ShowSaid(said);
  }

 private:
  void Clear() {
    if (progress_) progress_("", 0);
  }
  const ModelReadProgress& progress_;
  MessageSink& shown_;
};

// The read proper: true when every section was read into m; false after the failure has been
// shown, m then holding part of what was read (the callers put back or drop it).
bool ReadInto(TModel& m, const ModelReadProgress& progress) {
  const std::string status = GetText(kMsgReading);
  auto show = [&](int value) {
    if (progress) progress(status, value);
  };
  MessagesAfterProgress messages(progress);
  show(0);
  ModelReadState s(m);
  s.Path = m.DataFileName;
  bool ok = MakeWorkingCopy(s, m.DataFileName);
  if (ok) {
    try {
      for (const ReadStep& step : kReadSteps) {
        if (step.progress >= 0) show(step.progress);
        if (step.reader != nullptr) step.reader(s, ok);
        if (!ok) break;
      }
      // The file is taken whole or not at all.
      if (ok) CheckEveryLineTaken(s);
    } catch (const ModelReadError& e) {
      ShowMessageBox(ReadFailureText(s, e));
      ok = false;
    } catch (const std::exception& e) {
      // A table that is full, a number out of range, a line with too many items.
      ShowMessageBox(ReadFailureText(s, kMsgOutOfRange, true, e.what()));
      ok = false;
    }
  }
  if (progress) progress("", 0);
  // The comments are not written back: the user hears of it before anything is saved.
  if (ok) {
    if (const std::size_t comments = CommentsNotKept(s); comments > 0)
      ShowMessageBox(FormatText(kMsgCommentsNotKept, {s.Path, std::to_string(comments)}));
    if (const std::size_t older = OlderSubBlockLines(s); older > 0)
      ShowMessageBox(FormatText(kMsgOlderLinesNotKept, {s.Path, std::to_string(older)}));
  }
  return ok;
}

}  // namespace

std::string ReadModelFileBytes(const std::string& path, std::string& bytes) {
  // Opened without waiting: a pipe without a writer would hold the open itself.
  const int fd = OpenToRead(path);
  if (fd < 0) {
    return GetText(kMsgCannotOpen) + " (" + path + ": " + std::strerror(errno) + ")";
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    return GetText(kMsgCannotOpen) + " (" + path + ": " + std::strerror(errno) + ")";
  }
  if (S_ISDIR(st.st_mode)) {
    return FormatText(kMsgInFile, {GetText(kMsgFolder), path});
  }
  // A device, a pipe or a socket has no end to read to (/dev/zero, a FIFO): refused unread.
  if (!S_ISREG(st.st_mode)) {
    return FormatText(kMsgNotAFile, {path});
  }
  const auto tooLarge = [&] {
    return FormatText(kMsgTooLarge, {path, std::to_string(kMaxModelFileBytes >> 20)});
  };
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxModelFileBytes) return tooLarge();
  std::string out;
  out.reserve(static_cast<std::size_t>(st.st_size));
  // Read in pieces, each line's length counted as it comes: a line beyond the cap ends the read
  // there, and so does a file that grows beyond the file cap while it is read.
  std::size_t lineNo = 1, length = 0;  // the line being read and its bytes so far
  const auto longLine = [&] {
    return FormatText(kMsgLongLine,
                      {path, std::to_string(lineNo), std::to_string(kMaxModelLineBytes)});
  };
  std::vector<char> piece(std::size_t{1} << 20);
  for (;;) {
    const ssize_t n = ::read(fd, piece.data(), piece.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return GetText(kMsgCannotOpen) + " (" + path + ": " + std::strerror(errno) + ")";
    }
    if (n == 0) break;
    if (out.size() + static_cast<std::size_t>(n) > kMaxModelFileBytes) return tooLarge();
    for (ssize_t i = 0; i < n; ++i) {
      if (piece[static_cast<std::size_t>(i)] != '\n') {
        // A CR that ends a line does not count: one byte of grace for it.
        if (++length > kMaxModelLineBytes + 1) return longLine();
        continue;
      }
      const bool cr = i > 0 ? piece[static_cast<std::size_t>(i - 1)] == '\r'
                            : !out.empty() && out.back() == '\r';
      if (length - (cr && length > 0 ? 1 : 0) > kMaxModelLineBytes) return longLine();
      ++lineNo;
      length = 0;
    }
    out.append(piece.data(), static_cast<std::size_t>(n));
  }
  // The last line, without a line end.
  if (length > kMaxModelLineBytes) return longLine();
  bytes = std::move(out);
  return {};
}

// ---------------------------------------------------------------------------------------------
// The procedures.

bool ReadModelFile(TModel& m, const ModelReadProgress& progress) {
  // What the call began with comes back whole when the read fails.
  TModel before = m;
  if (ReadInto(m, progress)) return true;
  m = std::move(before);
  return false;
}

bool ReadModelFile(const ModelReadProgress& progress) { return ReadModelFile(Model(), progress); }

bool OpenModelFile(const std::string& path, const ModelReadProgress& progress) {
  // The file is read into a model of its own, which becomes the open model only when the read
  // has succeeded: the model open before stays as it is otherwise.
  TModel m = EmptiedModel(Model());
  m.DataFileName = path;
  m.BaseName = BaseNameOf(path);
  if (!ReadInto(m, progress)) return false;
  Model() = std::move(m);
  return true;
}

std::string ModelFileBytes(const TModel& m, const std::string& fileName) {
  ModelWriteState w(m, fileName);
  for (SectionWriter writer : kWriteSteps) writer(w);
  w.Line();
  w.Line("KETTHUC");
  return w.File.Bytes();
}

std::string ModelFileBytes(const std::string& fileName) {
  SetWrittenBarFields(Model());
  return ModelFileBytes(Model(), fileName);
}

bool WriteModelFile(const TModel& m, const std::string& fileName) {
  std::string bytes;
  try {
    bytes = ModelFileBytes(m, fileName);
  } catch (const std::exception&) {
    ShowMessageBox(GetText(kMsgCannotWrite));
    return false;
  }
  // Said as every file written is: the file and the system's reason.
  int error = 0;
  if (!WriteFileAtomically(fileName, bytes, nullptr, &error).empty()) {
    ShowMessageBox(GetText(kMsgCannotWrite) + " (" + fileName + ": " + std::strerror(error) + ")");
    return false;
  }
  // The window's lock holds the file now there, no longer the one replaced.
  ModelFileReplaced(fileName);
  return true;
}

bool WriteModelFile(const std::string& fileName) {
  SetWrittenBarFields(Model());
  return WriteModelFile(Model(), fileName);
}

}  // namespace vek
