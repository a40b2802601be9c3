// The section result files: ".tdt" (sizes at the ends of every continuous member, normalised by
// the main program for the connection step) and ".td" (the sections of the next design pass,
// read back by the main program's rebuild). Sizes in whole millimetres, right-aligned in their
// columns; a size wider than its column is written with a blank before it, so that it reads back.
#pragma once
#include <cstdint>

namespace vek::dc {

// ".tdt": per treated continuous member the member number and h, b, tw, tf of its first station,
// then h, b, tw, tf of its last station, each line ending with the section tag ("TH" welded, "I"
// and the name rolled). Sets ResultFileOk, cleared when the file cannot be written.
void WriteSectionSizeFile();

// ".td": the title, then the rolled beams, welded beams (every position), rolled columns and
// welded columns (end positions) of the treated members, each block with its count; blocks with
// a count of 0 are left out. A welded position whose member failed its displacement test while
// its capacity held carries its size enlarged by its growth factor. Sets ResultFileOk, cleared
// when the file cannot be written.
void WriteSectionResultFile();

// The steel (a volume, in the model's length unit cubed) that the growth of a failed displacement
// would add to the sections of ".td" (the welded design positions it grows by their factors, each
// member over its length), as though every member passed and no narrowing were given back (a pass
// whose members fail leaves that growth to the next); 0 where nothing would grow.
double DisplacementGrowthVolume();

}  // namespace vek::dc
