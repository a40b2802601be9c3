// The section readers and writers of the model file, called by ReadModelFile and WriteModelFile
// (model/modelfile.h) in their fixed order; the helpers they share are in model/modelfile_items.h.
//
// A reader reads into the model of its state (ModelReadState::Model), a writer writes the model
// of its state (ModelWriteState::Model); neither reaches the global model. A reader is called
// only while the read is still good; it sets ok false when it fails (after showing its message
// with FailRead) or throws ModelReadError. A reader whose section is absent leaves its part of
// the model as the reset left it and ok unchanged (HETHONG and NUT are required). A writer
// appends its lines (usually an empty line, the keyword and the item lines) to the write state,
// or nothing when it has nothing to say.
//
// Files: modelfile_system.cpp (HETHONG, HELUOI, NUT, PTTHANH, TRUCKT, CHUYENVICP, KETQUA,
// DIEMCOKET), modelfile_defs.cpp (DNVATLIEU, DNTHIETKE, DNKIEMTRA, TKTHANH, KTTHANH),
// modelfile_connections.cpp (KIEULK and the settings lines), modelfile_barprops.cpp (VLTHANH,
// TDTHANH, MCTHANH, TDTIETDIEN, LKTHANH, GPLKTHANH, DBTHANH, ICOTCT, DPTHANH, LTTHANH, DKBIEN),
// modelfile_loads.cpp (TAITRONG with its wind, crane, case, nodal and bar load lines),
// modelfile_combos.cpp (TOHOPTAI).
#pragma once
#include "model/modelfile_items.h"

namespace vek {

// System, grid, nodes, bars, axes, allowed displacements, analysis state, restraint points.
void ReadSystemSection(ModelReadState& s, bool& ok);                // HETHONG
void ReadGridSection(ModelReadState& s, bool& ok);                  // HELUOI, LUOIX/Y/Z
void ReadNodeSection(ModelReadState& s, bool& ok);                  // NUT
void ReadBarSection(ModelReadState& s, bool& ok);                   // PTTHANH
void ReadAxisSection(ModelReadState& s, bool& ok);                  // TRUCKT
void ReadAllowedDisplacementSection(ModelReadState& s, bool& ok);   // CHUYENVICP
void ReadResultSection(ModelReadState& s, bool& ok);                // KETQUA
void ReadRestraintPointSection(ModelReadState& s, bool& ok);        // DIEMCOKET
void WriteSystemSection(ModelWriteState& w);  // the comment lines and HETHONG
void WriteNodeSection(ModelWriteState& w);
void WriteBarSection(ModelWriteState& w);
void WriteAllowedDisplacementSection(ModelWriteState& w);
void WriteResultSection(ModelWriteState& w);
void WriteRestraintPointSection(ModelWriteState& w);
void WriteAxisSection(ModelWriteState& w);
void WriteGridSection(ModelWriteState& w);

// Materials, design and check definitions and their bar assignments.
void ReadMaterialSection(ModelReadState& s, bool& ok);          // DNVATLIEU
void ReadDesignDefinitionSection(ModelReadState& s, bool& ok);  // DNTHIETKE
void ReadCheckDefinitionSection(ModelReadState& s, bool& ok);   // DNKIEMTRA
void ReadMemberDesignSection(ModelReadState& s, bool& ok);      // TKTHANH
void ReadMemberCheckSection(ModelReadState& s, bool& ok);       // KTTHANH
void WriteMaterialSection(ModelWriteState& w);
void WriteDesignDefinitionSection(ModelWriteState& w);
void WriteCheckDefinitionSection(ModelWriteState& w);
void WriteMemberDesignSection(ModelWriteState& w);
void WriteMemberCheckSection(ModelWriteState& w);

// Connection types and the weld, bolt and anchor-bolt settings.
void ReadConnectionTypeSection(ModelReadState& s, bool& ok);  // KIEULK, then the settings
void ReadConnectionSettings(ModelReadState& s, bool& ok);     // SL HAN, SL BULONG, SL BLONGNEO
void WriteConnectionTypeSection(ModelWriteState& w);          // KIEULK and the settings lines
// The three settings lines; also written into the connection input file.
void WriteConnectionSettings(ModelWriteState& w);

// Bar property and support sections (modelfile_barprops.cpp).
void ReadBarMaterialSection(ModelReadState& s, bool& ok);     // VLTHANH
void ReadBarSectionNames(ModelReadState& s, bool& ok);        // TDTHANH
void ReadBarCutSection(ModelReadState& s, bool& ok);          // MCTHANH
void ReadSectionChangeSection(ModelReadState& s, bool& ok);   // TDTIETDIEN
void ReadRigidZoneSection(ModelReadState& s, bool& ok);       // LKTHANH
void ReadEndReleaseSection(ModelReadState& s, bool& ok);      // GPLKTHANH
void ReadSpecialBarSection(ModelReadState& s, bool& ok);      // DBTHANH
void ReadCraneColumnSection(ModelReadState& s, bool& ok);     // ICOTCT
void ReadLocalAxisSection(ModelReadState& s, bool& ok);       // DPTHANH
void ReadEndOffsetSection(ModelReadState& s, bool& ok);       // LTTHANH
void ReadSupportSection(ModelReadState& s, bool& ok);         // DKBIEN
void WriteBarMaterialSection(ModelWriteState& w);
void WriteSupportSection(ModelWriteState& w);
void WriteBarCutSection(ModelWriteState& w);
void WriteSectionChangeSection(ModelWriteState& w);
void WriteEndReleaseSection(ModelWriteState& w);
void WriteLocalAxisSection(ModelWriteState& w);
void WriteSpecialBarSection(ModelWriteState& w);
void WriteCraneColumnSection(ModelWriteState& w);
void WriteRigidZoneSection(ModelWriteState& w);
void WriteEndOffsetSection(ModelWriteState& w);
// Sets the bar fields that the writers write otherwise than they hold to the values written: an
// output-section code 0 becomes 3, a number of section changes 0 becomes 1 and one above 2
// becomes 2 (WriteModelFile does, so that the model holds what its file holds).
void SetWrittenBarFields(TModel& m);

// Load cases with wind, cranes, nodal and bar loads (modelfile_loads.cpp).
void ReadLoadSection(ModelReadState& s, bool& ok);  // TAITRONG and its sub-sections
void WriteLoadSection(ModelWriteState& w);

// Load combinations (modelfile_combos.cpp).
void ReadCombinationSection(ModelReadState& s, bool& ok);  // TOHOPTAI
void WriteCombinationSection(ModelWriteState& w);

}  // namespace vek
