// The model file reader (".vef") on arbitrary bytes: the file is opened as the open command does,
// into an empty model. A model that reads is saved and opened again: it must read back, and a
// second save must give the same file (nothing drifts or is lost between saves); not checked
// with VEK_FUZZ_ROUNDTRIP=0.
#include <cstddef>
#include <cstdint>

#include "fuzzsupport.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vek;
  fuzz::Silence();
  const std::string path = fuzz::WriteInput("model.vef", data, size);
  Model() = TModel{};
  if (OpenModelFile(path) && fuzz::CheckRoundTrips()) {
    const std::string saved = ModelFileBytes("model.vef");
    const std::string again = fuzz::WriteInput(
        "again.vef", reinterpret_cast<const std::uint8_t*>(saved.data()), saved.size());
    Model() = TModel{};
    if (!OpenModelFile(again)) fuzz::Fault("the saved model does not read back");
    if (ModelFileBytes("model.vef") != saved)
      fuzz::Fault("the model read back is saved differently");
  }
  Model() = TModel{};
  return 0;
}
