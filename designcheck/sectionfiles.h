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

// The factor by which the growth for a displacement raises the second moments of area of the
// members it grows, for a displacement `ratio` times its limit: ratio^1.5; 0 (the growth factor
// HSTD alone) where the ratio is not above 1. The grown members carry most, not all, of the
// displacement (about four fifths: a ridge's sag comes from the rafters and the spread of the
// eaves, a sway from the columns and the turning of their heads), so a stiffness raised by the
// ratio alone would leave it over its limit: with a part phi of the displacement carried, the
// limit asks phi / (1 / ratio - 1 + phi), which ratio^1.5 matches within 4 % for phi = 0.8 and
// ratios up to 2.2 (docs/displacement-limits.md).
double DisplacementStiffness(double ratio);

// ".td": the title, then the rolled beams, welded beams (every position), rolled columns and
// welded columns (end positions) of the treated members, each block with its count; blocks with
// a count of 0 are left out. A welded position whose member failed its displacement test while
// its capacity held carries its size grown for the stiffness that displacement asks
// (DisplacementStiffness). Sets ResultFileOk, cleared
// when the file cannot be written.
void WriteSectionResultFile();

// The steel (a volume, in the model's length unit cubed) that the growth of a failed displacement
// would add to the sections of ".td" (the welded design positions it grows for their stiffness, each
// member over its length), as though every member passed and no narrowing were given back (a pass
// whose members fail leaves that growth to the next); 0 where nothing would grow.
double DisplacementGrowthVolume();

}  // namespace vek::dc
