// Bar property and support sections of the model file: VLTHANH, TDTHANH, MCTHANH, TDTIETDIEN,
// LKTHANH, GPLKTHANH, DBTHANH, ICOTCT, DPTHANH, LTTHANH, DKBIEN.
// (Placeholder bodies until these sections are built.)
#include "model/modelfile_sections.h"

namespace vek {

void ReadBarMaterialSection(ModelReadState&, bool&) {}
void ReadBarSectionNames(ModelReadState&, bool&) {}
void ReadBarCutSection(ModelReadState&, bool&) {}
void ReadSectionChangeSection(ModelReadState&, bool&) {}
void ReadRigidZoneSection(ModelReadState&, bool&) {}
void ReadEndReleaseSection(ModelReadState&, bool&) {}
void ReadSpecialBarSection(ModelReadState&, bool&) {}
void ReadCraneColumnSection(ModelReadState&, bool&) {}
void ReadLocalAxisSection(ModelReadState&, bool&) {}
void ReadEndOffsetSection(ModelReadState&, bool&) {}
void ReadSupportSection(ModelReadState&, bool&) {}
void WriteBarMaterialSection(ModelWriteState&) {}
void WriteSupportSection(ModelWriteState&) {}
void WriteBarCutSection(ModelWriteState&) {}
void WriteSectionChangeSection(ModelWriteState&) {}
void WriteEndReleaseSection(ModelWriteState&) {}
void WriteLocalAxisSection(ModelWriteState&) {}
void WriteSpecialBarSection(ModelWriteState&) {}
void WriteCraneColumnSection(ModelWriteState&) {}
void WriteRigidZoneSection(ModelWriteState&) {}
void WriteEndOffsetSection(ModelWriteState&) {}

}  // namespace vek
