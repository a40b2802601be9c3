// Load combination section of the model file: TOHOPTAI.
// (Placeholder bodies until this section is built.)
#include "model/modelfile_sections.h"

namespace vek {

void ReadCombinationSection(ModelReadState&, bool&) {}
void WriteCombinationSection(ModelWriteState&) {}

}  // namespace vek
