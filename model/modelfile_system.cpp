// System, grid, node, bar, axis, allowed displacement, analysis state and restraint point
// sections of the model file.
#include "model/modelfile_sections.h"

namespace vek {

void ReadSystemSection(ModelReadState&, bool&) {}
void ReadGridSection(ModelReadState&, bool&) {}
void ReadNodeSection(ModelReadState&, bool&) {}
void ReadBarSection(ModelReadState&, bool&) {}
void ReadAxisSection(ModelReadState&, bool&) {}
void ReadAllowedDisplacementSection(ModelReadState&, bool&) {}
void ReadResultSection(ModelReadState&, bool&) {}
void ReadRestraintPointSection(ModelReadState&, bool&) {}
void WriteSystemSection(ModelWriteState&) {}
void WriteNodeSection(ModelWriteState&) {}
void WriteBarSection(ModelWriteState&) {}
void WriteAllowedDisplacementSection(ModelWriteState&) {}
void WriteResultSection(ModelWriteState&) {}
void WriteRestraintPointSection(ModelWriteState&) {}
void WriteAxisSection(ModelWriteState&) {}
void WriteGridSection(ModelWriteState&) {}

}  // namespace vek
