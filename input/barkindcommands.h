// The bar-kind commands: each acts on every selected bar in list order, deselects it and marks
// the model modified; the caller redraws.
#pragma once
#include <string_view>

namespace vek {

// Truss, tension-only or compression-only bars: StartCode becomes the kind (kTrussBar,
// kTensionOnlyBar, kCompressionOnlyBar of model/structurecodes.h); EndCode stays.
void MakeSpecialBars(std::string_view kind);

// Crane runway bars: a bar that runs towards -X (its end node's X below its start node's X) is
// first turned end for end with everything at its ends (ReverseBar), so that every crane runway
// beam runs towards +X; then StartCode becomes "5". A bar with equal X at both ends keeps its
// direction.
void MakeCraneRunwayBars();

// Back to ordinary bars: local axis angle 0 (axis code 0, values 0, 0, 0), no releases
// ("111111" at both ends, which also ends a special kind), no rigid zones and 2 output sections.
void ClearSpecialBars();

}  // namespace vek
