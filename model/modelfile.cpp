// The model file: the read and write procedures.
#include "model/modelfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "common/companion.h"
#include "common/messagesink.h"
#include "common/modellock.h"
#include "common/tcvn3.h"
#include "common/texts.h"
#include "common/thuvien.h"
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

// Why a file that did not read cannot be read: the system's reason ("No such file or
// directory", "Permission denied", ...).
std::string ReadFailureReason(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::strerror(errno);
  char byte = 0;
  const ssize_t n = ::read(fd, &byte, 1);
  const int error = errno;
  ::close(fd);
  return n < 0 ? std::strerror(error) : std::strerror(EIO);
}

// The upper-cased working copy of the model file, in memory. A file whose last line is not
// "KETTHUC" (every file the writer makes ends so) was cut short and is not read.
bool MakeWorkingCopy(ModelReadState& s, const std::string& dataFile, const std::string& tmpName) {
  std::error_code ec;
  if (std::filesystem::is_directory(dataFile, ec)) {
    ShowMessageBox(GetText(kMsgFolder));
    return false;
  }
  std::string bytes;
  if (!ReadFileBytes(dataFile, bytes)) {
    ShowMessageBox(GetText(kMsgCannotOpen) + " (" + dataFile + ": " + ReadFailureReason(dataFile) +
                   ")");
    return false;
  }
  if (bytes.find_first_not_of(" \t\r\n") == std::string::npos) {
    ShowMessageBox(GetText(kMsgEmptyFile));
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
  UpperCaseAscii(bytes);
  s.File.OpenFromBytes(bytes, tmpName);
  return true;
}

// Removes the working copy's file name unless it names the model file itself (a model saved
// as "name.tmp").
void RemoveWorkingCopy(const std::string& tmpName, const std::string& dataFile) {
  std::error_code ec;
  if (tmpName == dataFile || std::filesystem::equivalent(tmpName, dataFile, ec)) return;
  std::filesystem::remove(tmpName, ec);
}

// The read proper: true when every section was read into m; false after the failure has been
// shown, m then holding part of what was read (the callers put back or drop it).
bool ReadInto(TModel& m, const ModelReadProgress& progress) {
  const std::string status = GetText(kMsgReading);
  auto show = [&](int value) {
    if (progress) progress(status, value);
  };
  show(0);
  const std::string base = m.BaseName.empty() ? BaseNameOf(m.DataFileName) : m.BaseName;
  const std::string tmpName = CompanionOfBase(base, ".tmp");
  m.TmpFileName = tmpName;
  // A working copy left by an earlier program is never read.
  RemoveWorkingCopy(tmpName, m.DataFileName);

  ModelReadState s(m);
  bool ok = MakeWorkingCopy(s, m.DataFileName, tmpName);
  if (ok) {
    try {
      for (const ReadStep& step : kReadSteps) {
        if (step.progress >= 0) show(step.progress);
        if (step.reader != nullptr) step.reader(s, ok);
        if (!ok) break;
      }
    } catch (const ModelReadError& e) {
      ShowMessageBox(ReadFailureText(s, e.TextId, e.WithLine));
      ok = false;
    } catch (const std::exception& e) {
      // A table that is full, a number out of range, a line with too many items.
      ShowMessageBox(ReadFailureText(s, kMsgOutOfRange) + " (" + e.what() + ")");
      ok = false;
    }
  }
  if (progress) progress("", 0);
  RemoveWorkingCopy(tmpName, m.DataFileName);
  return ok;
}

}  // namespace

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
  int error = 0;
  if (!WriteFileAtomically(fileName, bytes, nullptr, &error).empty()) {
    ShowMessageBox(GetText(kMsgCannotWrite) + " (" + fileName + ": " + WriteErrorText(error) + ")");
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
