// Material, design definition, check definition and member assignment sections of the model
// file.
#include "model/modelfile_sections.h"

namespace vek {

void ReadMaterialSection(ModelReadState&, bool&) {}
void ReadDesignDefinitionSection(ModelReadState&, bool&) {}
void ReadCheckDefinitionSection(ModelReadState&, bool&) {}
void ReadMemberDesignSection(ModelReadState&, bool&) {}
void ReadMemberCheckSection(ModelReadState&, bool&) {}
void WriteMaterialSection(ModelWriteState&) {}
void WriteDesignDefinitionSection(ModelWriteState&) {}
void WriteCheckDefinitionSection(ModelWriteState&) {}
void WriteMemberDesignSection(ModelWriteState&) {}
void WriteMemberCheckSection(ModelWriteState&) {}

}  // namespace vek
