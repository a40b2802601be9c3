// Connection type section of the model file (KIEULK) and the weld, bolt and anchor-bolt
// settings lines.
#include "model/modelfile_sections.h"

namespace vek {

void ReadConnectionTypeSection(ModelReadState&, bool&) {}
void ReadConnectionSettings(ModelReadState&, bool&) {}
void WriteConnectionTypeSection(ModelWriteState&) {}
void WriteConnectionSettings(ModelWriteState&) {}

}  // namespace vek
