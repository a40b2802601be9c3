// The section result files: ".tdt" (sizes at the ends of every continuous member, normalised by
// the main program for the connection step) and ".td" (the sections of the next design pass,
// read back by the main program's rebuild). Sizes in whole millimetres, right-aligned in their
// columns; a size wider than its column is written with a blank before it, so that it reads back.
#pragma once
#include <cstdint>
#include <vector>

#include "abi/vekktradll.h"

namespace vek::dc {

// ".tdt": per treated continuous member the member number and h, b, tw, tf of its first station,
// then h, b, tw, tf of its last station, each line ending with the section tag ("TH" welded, "I"
// and the name rolled). Sets ResultFileOk, cleared when the file cannot be written.
void WriteSectionSizeFile();

// The factor by which the growth for a displacement raises the second moments of area of the
// members it grows, for a displacement `ratio` times its limit (0 where it is not above 1: the
// growth factor HSTD alone). Where the pass before grew the same kind for a displacement
// `ratioBefore` times its limit by the factor `stiffnessBefore`, the part phi of the displacement
// those members carry is what that growth did: ratio = ratioBefore (phi / stiffnessBefore + 1 -
// phi), and the factor is the one that brings the displacement to its limit, phi / (1 / ratio -
// 1 + phi), at most kMostStiffening; where they carry less than kLeastCarriedPart of it, or no
// stiffening of theirs reaches the limit, one growth step `step` (HSTD^2), as a pass grew before.
// Without a growth before, ratio^1.5: the grown members carry most, not all, of a displacement
// (a ridge's sag comes from the rafters and the spread of the eaves, a sway from the columns and
// the turning of their heads), and ratio^1.5 is the factor for phi = 0.8 within 4 % for ratios up
// to 2.2 (docs/displacement-limits.md).
inline constexpr double kLeastCarriedPart = 0.1;
inline constexpr double kMostStiffening = 4;
double DisplacementStiffness(double ratio, double ratioBefore = 0, double stiffnessBefore = 0,
                             double step = 0);

// After a pass's search: each member the growth for a displacement grows goes to the record of
// what the search changed (Lib.Searched), unless the search changed it: the factor it takes (as
// `ratio`) and the displacement over its limit it grows for (dxBefore for a column, dyBefore for
// a beam); the next pass reads them back (DisplacementGrowthBefore).
void RecordDisplacementGrowth();
// At the start of a pass's search: the growth for a displacement of the pass before, per kind,
// from its record (none where it has none).
void DisplacementGrowthBefore(const std::vector<VekSearchedElement>& before);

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
