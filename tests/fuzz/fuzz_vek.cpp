// The import of the older release's data file (".vek") on arbitrary bytes, into an empty model.
// An imported model is saved as a model file and opened again: it must read back; not checked
// with VEK_FUZZ_ROUNDTRIP=0.
#include <cstddef>
#include <cstdint>

#include "fuzzsupport.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"
#include "model/vekimport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vek;
  fuzz::Silence();
  const std::string path = fuzz::WriteInput("frame.vek", data, size);
  Model() = TModel{};
  bool imported = false;
  try {
    ImportOldReleaseFile(path);
    imported = true;
  } catch (const OldReleaseImportError&) {
    // Refused with its message: the expected outcome of bad input.
  }
  if (imported && fuzz::CheckRoundTrips()) {
    const std::string saved = ModelFileBytes("frame.vef");
    const std::string model = fuzz::WriteInput(
        "frame.vef", reinterpret_cast<const std::uint8_t*>(saved.data()), saved.size());
    Model() = TModel{};
    if (!OpenModelFile(model)) fuzz::Fault("the imported model, saved, does not read back");
  }
  Model() = TModel{};
  return 0;
}
