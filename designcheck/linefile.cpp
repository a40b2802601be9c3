/*
 * Keeps a text file as one UTF-8 string with a span per line and an upper-cased copy of the same
 * bytes, so the views and searches share one set of offsets. Open reads the bytes and OpenBytes
 * decodes and splits them; the views and searches need one of the two to have run. FailInput shows
 * its text and then throws, and the openers refuse a folder first.
 */
#include "designcheck/linefile.h"

#include <stdexcept>
#include <utility>

#include "common/messagesink.h"
#include "common/platform/files.h"
#include "common/realformat.h"
#include "common/tcvn3.h"
#include "common/textfile.h"
#include "common/thuvien.h"
#include "designcheck/errors.h"

namespace vek::dc {

bool LineFile::Open(const std::string& path) {
  // The state is cleared before the folder check and the read, so a failed Open leaves no lines of
  // an earlier file.
  path_ = path;
  text_.clear();
  upper_.clear();
  spans_.clear();
  RefuseFolder(path);
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return false;
  OpenBytes(std::move(bytes), path);
  return true;
}

void LineFile::OpenBytes(std::string bytes, const std::string& path) {
  path_ = path;
  text_.clear();
  upper_.clear();
  spans_.clear();
  // The lines as the foundation's text file splits them and checks their length; the code page
  // keeps ASCII as it is, so a file of ASCII lines is its own text.
  text_.reserve(bytes.size());
  // One whole-file test spares an all-ASCII file the per-line test; only non-ASCII lines are
  // converted from TCVN3.
  const bool ascii = AllAscii(bytes);
  TextFile f;
  f.OpenFromBytes(std::move(bytes), path);
  spans_.reserve(f.LineCount());
  while (!f.Eof()) {
    const std::string_view line = f.ReadLineBytes();
    const std::size_t begin = text_.size();
    if (ascii || AllAscii(line))
      text_.append(line);
    else
      text_ += Tcvn3ToUtf8(line);
    const std::size_t length = text_.size() - begin;
    // Lines follow each other in text_ with no separator, and trimming skips spaces only, so "  AB
    // " at offset 0 gives the span {0, 5, 2, 2}.
    std::size_t a = begin, b = begin + length;
    while (a < b && text_[a] == ' ') ++a;
    while (b > a && text_[b - 1] == ' ') --b;
    spans_.push_back({begin, length, a, b - a});
  }
  // Upper-casing only ASCII letters keeps every byte in place, so one span indexes both texts.
  upper_ = text_;
  UpperCaseAscii(upper_);
}

const LineFile::Span& LineFile::At(std::size_t i) const {
  if (i >= spans_.size())
    throw std::out_of_range("line " + std::to_string(i + 1) + " of " + path_ + " is past its end");
  return spans_[i];
}

std::string_view LineFile::RawView(std::size_t i) const {
  const Span& s = At(i);
  return std::string_view(text_).substr(s.begin, s.length);
}

std::string_view LineFile::TrimView(std::size_t i) const {
  const Span& s = At(i);
  return std::string_view(text_).substr(s.trimBegin, s.trimLength);
}

std::string_view LineFile::UpperView(std::size_t i) const {
  const Span& s = At(i);
  return std::string_view(upper_).substr(s.trimBegin, s.trimLength);
}

// (The searches run over every line of a file: the spans are read without the bounds check of
// UpperView, and a line of another length is passed over before its text is compared.)
std::size_t LineFile::FindStarting(std::string_view key, std::size_t from) const {
  // Keys are matched against upper-cased text, so a key with lower-case letters never matches; a
  // `from` past the last line gives npos.
  const std::string_view upper = upper_;
  for (std::size_t i = from; i < spans_.size(); ++i) {
    const Span& s = spans_[i];
    if (s.trimLength >= key.size() && upper.substr(s.trimBegin, key.size()) == key) return i;
  }
  return npos;
}

std::size_t LineFile::FindEqual(std::string_view key, std::size_t from) const {
  const std::string_view upper = upper_;
  for (std::size_t i = from; i < spans_.size(); ++i) {
    const Span& s = spans_[i];
    // With an empty key, the first empty or blank line matches.
    if (s.trimLength == key.size() && upper.substr(s.trimBegin, key.size()) == key) return i;
  }
  return npos;
}

std::size_t LineFile::FindContaining(std::string_view key, std::size_t from) const {
  const std::string_view upper = upper_;
  for (std::size_t i = from; i < spans_.size(); ++i) {
    const Span& s = spans_[i];
    if (s.trimLength >= key.size() &&
        upper.substr(s.trimBegin, s.trimLength).find(key) != std::string_view::npos)
      return i;
  }
  return npos;
}

std::string LineFile::Where(std::size_t i) const {
  return path_ + ", line " + std::to_string(i + 1);
}

double RealOrZero(std::string_view text) { return ParseReal(text).value_or(0.0); }

std::optional<std::int64_t> IntOf(std::string_view text) { return ParseInt(text); }

void FailInput(const std::string& text) {
  ShowMessageBox(text);
  throw DesignInputError(text);
}

void RefuseFolder(const std::string& path) {
  if (!path.empty() && LookAtName(path).holds == NameHolds::Folder)
    FailInput(path + " is a folder, not a file");
}

bool OpenTextFile(TextFile& f, const std::string& path) {
  RefuseFolder(path);
  // A folder fails the step here rather than returning false.
  return f.Open(path);
}

bool OpenStreamedTextFile(TextFile& f, const std::string& path) {
  RefuseFolder(path);
  return f.OpenStreamed(path);
}

}  // namespace vek::dc
