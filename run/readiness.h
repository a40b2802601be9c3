// The readiness checks of a run: predicates over the global model that the run logs one by one
// before it builds anything, and that decide whether the run may go on. None changes the model.
#pragma once

namespace vek {

// Geometry: at least two nodes; at least one bar.
bool HasFrameNodes();
bool HasBars();

// Materials: at least one material; at least one bar names a material and every bar names one of
// the defined materials (exact, case-sensitive names).
bool HasMaterials();
bool BarMaterialsDefined();

// Supports: some node has a support code or a spring constant above 1e-5.
bool HasSupports();

// Connection types: some node has a connection type.
bool HasConnectionTypes();

// Loads: load cases exist; wind: a wind definition exists (a terrain type); cranes: cranes are
// defined (the run does not use this one).
void GetLoadPresence(bool& loads, bool& wind, bool& cranes);

// Combinations: a combination mode is set.
bool HasCombinations();

// Definitions: at least one check definition; at least one design definition.
bool CheckDefsPresent();
bool DesignDefsPresent();

// Bar settings: at least one bar names a check (design) definition, and every bar that is not a
// crane runway beam names a defined one.
bool BarCheckDefsAssigned();
bool BarDesignDefsAssigned();

// Logs the nine checks in their order, each with its passed line (kind 4) or failed line
// (kind 5), and returns true when the run may go on: geometry, materials, supports, loads,
// combinations and bar settings passed (connection types, wind and definitions only inform).
bool LogReadinessChecks();

}  // namespace vek
