// Helpers of the model file tests: fixtures and examples, model files from text and the written
// text of a model, one section of it, the bytes of the sections of the model file framework, and a
// stand-in for the crane runway beam sizing.
#pragma once
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "common/tcvn3.h"
#include "common/textfile.h"
#include "common/texts.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"
#include "model/modelfile_sections.h"
#include "model/modelupkeep.h"
#include "tests/support/bytes.h"
#include "tests/support/scratch.h"

namespace vek::modelfiletest {

inline std::string FixturePath(const std::string& name) {
  return testsupport::FixtureFile("modelfile/" + name);
}

using testsupport::ExampleFile;

using testsupport::FreshTestDir;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

// UTF-8 text with "\n" line ends as file bytes (TCVN3, CR LF), and back.
inline std::string FileBytes(std::string_view text) {
  std::string crlf;
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return Utf8ToTcvn3(crlf);
}

inline std::string FileText(std::string_view bytes) {
  std::string text;
  for (char c : Tcvn3ToUtf8(bytes))
    if (c != '\r') text += c;
  return text;
}

// Text ("\n" line ends) ended as the writer ends every model file, with an empty line and
// "KETTHUC", unless it ends so already: a file without it is refused as cut short.
inline std::string Ended(const std::string& text) {
  const auto last = text.find_last_not_of(" \r\n");
  if (last != std::string::npos && last >= 6 && text.compare(last - 6, 7, "KETTHUC") == 0)
    return text;
  return text + (text.empty() || text.back() == '\n' ? "" : "\n") + "\nKETTHUC\n";
}

// Writes text as a model file in a scratch folder, ended with "KETTHUC", and opens it
// (ResetModel first).
// The path of the file that OpenText wrote last.
inline std::string& LastTextPath() {
  static std::string path;
  return path;
}

// A failure's message as the reader shows it for the file OpenText wrote last: the message with
// its line number (a blank between them when the message does not end with one), then the file.
inline std::string AtLineOfText(const std::string& message, int line) {
  const std::string apart = !message.empty() && message.back() != ' ' ? " " : "";
  return message + apart + std::to_string(line) + " (file " + LastTextPath() + ")";
}

inline bool OpenText(const std::string& text) {
  const std::string path = LastTextPath() = FreshTestDir() + "/model.vef";
  const std::string err = WriteFileAtomically(path, FileBytes(Ended(text)));
  if (!err.empty()) throw std::runtime_error(err);
  return OpenModelFile(path);
}

// The model as the writer writes it, as text.
inline std::string WrittenText() { return FileText(ModelFileBytes("model.vef")); }

// The lines of one section of a written text: from the keyword line to the line before the next
// empty line (or the end); "" when the keyword line is absent.
inline std::string SectionOf(const std::string& text, const std::string& keyword) {
  const std::string start = "\n" + keyword + "\n";
  auto p = text.find(start);
  if (p == std::string::npos) return {};
  ++p;
  auto e = text.find("\n\n", p);
  return text.substr(p, e == std::string::npos ? std::string::npos : e - p + 1);
}

// The head of a model file for reader tests: units, and nodes 1..n at 1 m steps along X with
// bars i -> i + 1.
inline std::string Head(int nodes, const std::string& units = "T,M") {
  std::string text = "HETHONG\nDONVI=" + units + " BAITOAN=PHANG\nNUT\n";
  for (int i = 1; i <= nodes; ++i)
    text += "  " + std::to_string(i) + " " + std::to_string(i - 1) + " 0 0\n";
  text += "PTTHANH\n";
  for (int i = 1; i < nodes; ++i)
    text += "  " + std::to_string(i) + " " + std::to_string(i) + " " + std::to_string(i + 1) + "\n";
  return text;
}

// The number of the line of text (counted from 1) that holds needle first.
inline int LineOf(const std::string& text, const std::string& needle) {
  const auto p = text.find(needle);
  if (p == std::string::npos) return -1;
  int line = 1;
  for (std::size_t i = 0; i < p; ++i)
    if (text[i] == '\n') ++line;
  return line;
}

// A stand-in for the crane runway beam sizing: every record not sized yet gets reactions from
// its crane's capacity (Dmax = 1000 x capacity + 500 kG, Dmin = 300 x capacity, T = 40 x
// capacity) and counts one sizing.
inline int& SizingCount() {
  static int count = 0;
  return count;
}
inline void FakeSizing(TModel& m) {
  for (KieuDCT& b : m.CraneBeams) {
    if (b.Computed != 0) continue;
    b.Computed = 1;
    const double capacity = m.Cranes[static_cast<std::size_t>(b.CraneIndex)].SucTruc;
    b.Dmax = 1000 * capacity + 500;
    b.Dmin = 300 * capacity;
    b.T = 40 * capacity;
    ++SizingCount();
  }
}

// The bytes that the writers of the system, grid, node, bar, axis, result, definition and
// connection sections give, in the file's order (the sections this test binary covers).
inline std::string OwnSectionsBytes(const std::string& fileName) {
  ModelWriteState w(Model(), fileName);
  WriteSystemSection(w);
  WriteNodeSection(w);
  WriteBarSection(w);
  WriteMaterialSection(w);
  WriteDesignDefinitionSection(w);
  WriteCheckDefinitionSection(w);
  WriteMemberDesignSection(w);
  WriteMemberCheckSection(w);
  WriteAllowedDisplacementSection(w);
  WriteResultSection(w);
  WriteRestraintPointSection(w);
  WriteConnectionTypeSection(w);
  WriteAxisSection(w);
  WriteGridSection(w);
  w.Line();
  w.Line("KETTHUC");
  return w.File.Bytes();
}

}  // namespace vek::modelfiletest
