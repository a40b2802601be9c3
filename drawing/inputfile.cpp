/*
 * Wraps a line-by-line text reader so that open and read failures reach callers as DrawingIoError,
 * and trims and upper-cases lines for matching.
 */
#include "drawing/inputfile.h"

#include "common/thuvien.h"
#include "drawing/errors.h"

namespace vek::dwg {

InputFile::InputFile(const std::string& path) {
  if (!TryOpen(path)) throw DrawingIoError("cannot read " + path);
}

bool InputFile::TryOpen(const std::string& path) { return file_.Open(path); }

std::string InputFile::Next() {
  if (AtEnd()) return {};
  try {
    // A TextFileError from the reader is rethrown as DrawingIoError with the same message.
    return file_.ReadLine();
  } catch (const TextFileError& e) {
    throw DrawingIoError(e.what());
  }
}

std::string InputFile::Required(std::string_view what) {
  // The end is checked before reading, so the message names the last line actually read.
  if (AtEnd())
    throw DrawingIoError(Path() + " ends after line " + std::to_string(LineNumber()) +
                         " where " + std::string(what) + " was expected");
  return Next();
}

std::string InputFile::Where() const { return Path() + " line " + std::to_string(LineNumber()); }

// The cast to unsigned char keeps UTF-8 bytes (128 and up) and trims only blanks and control
// characters.
std::string InputFile::Trimmed(std::string_view line) {
  while (!line.empty() && static_cast<unsigned char>(line.front()) <= ' ') line.remove_prefix(1);
  while (!line.empty() && static_cast<unsigned char>(line.back()) <= ' ') line.remove_suffix(1);
  return std::string(line);
}

std::string InputFile::UpperTrimmed(std::string_view line) { return UpperAscii(Trimmed(line)); }

}  // namespace vek::dwg
