// The import of the older release's data file (".vek") on arbitrary bytes, into an empty model.
// An imported model is saved as a model file and opened again, as the import command does: it
// must read back, and saved and read once more it must be saved alike; not checked with
// VEK_FUZZ_ROUNDTRIP=0.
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
    // As the import command does: save the imported model and read it back. Names then come
    // back in capitals, like everything the model file reader reads.
    const std::string saved = ModelFileBytes("frame.vef");
    const std::string model = fuzz::WriteInput(
        "frame.vef", reinterpret_cast<const std::uint8_t*>(saved.data()), saved.size());
    Model() = TModel{};
    if (!OpenModelFile(model)) fuzz::Fault("the imported model, saved, does not read back");
    // From there on the model file holds the model: saved and read again, it is saved alike.
    const std::string again = ModelFileBytes("frame.vef");
    const std::string second = fuzz::WriteInput(
        "again.vef", reinterpret_cast<const std::uint8_t*>(again.data()), again.size());
    Model() = TModel{};
    if (!OpenModelFile(second)) fuzz::Fault("the imported model, saved twice, does not read back");
    if (ModelFileBytes("frame.vef") != again)
      fuzz::Fault("the imported model, read back, is saved differently");
  }
  Model() = TModel{};
  return 0;
}
