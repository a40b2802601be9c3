// Load sections of the model file: TAITRONG with the wind and crane definitions, the load cases
// and the nodal and bar loads of each case.
// (Placeholder bodies until these sections are built.)
#include "model/modelfile_sections.h"

namespace vek {

void ReadLoadSection(ModelReadState&, bool&) {}
void WriteLoadSection(ModelWriteState&) {}

}  // namespace vek
