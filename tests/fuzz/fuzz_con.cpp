// The connection results reader (".con") on arbitrary bytes. What reads is rewritten as the
// detail dialogs do, and the rewrite must read back to the same records; not checked with
// VEK_FUZZ_ROUNDTRIP=0.
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "common/textfile.h"
#include "fuzzsupport.h"
#include "common/connresults.h"

namespace {

// Reads base + ".con"; false when the reader refuses the file with one of its errors.
bool Read(vek::TReadDataConjunction& c, const std::string& base) {
  try {
    vek::LoadConnectionResults(c, base);
    return true;
  } catch (const vek::TextFileError&) {
    return false;  // a file that ends early
  } catch (const std::invalid_argument&) {
    return false;  // a field that is not an integer
  } catch (const std::out_of_range&) {
    return false;  // a line without its fields
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vek;
  fuzz::Silence();
  const std::string base = (fuzz::ScratchDir() / "frame").string();
  fuzz::WriteInput("frame.con", data, size);
  TReadDataConjunction c;
  if (!Read(c, base)) return 0;
  if (!fuzz::CheckRoundTrips()) {
    ConnectionResultsBytes(c);
    return 0;
  }
  SaveConnectionResults(c);
  TReadDataConjunction back;
  if (!Read(back, base)) fuzz::Fault("the rewritten file does not read back");
  if (back.Records != c.Records) fuzz::Fault("the rewritten file reads back to other records");
  return 0;
}
