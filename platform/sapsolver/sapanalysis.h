// Linear static analysis of a frame model: element stiffness by flexibility integration, one
// sparse factorization for all load cases, end forces, station forces and reactions.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/sapsolver/sapmodel.h"

namespace sapsolver {

// Section forces at one output station: P (compression positive), V2, V3, T, M2, M3.
struct Station {
  double x = 0;
  Vec6 forces{};
};

// Sums of one load case about the global origin: force X, Y, Z, moment X, Y, Z. `scale` is the
// sum of the absolute contributions of both sides.
struct Equilibrium {
  Vec6 applied{}, reactions{}, scale{};
  // |applied + reactions| / scale of component k (0 when nothing acts on it).
  double Relative(int k) const;
};

struct CaseResult {
  std::vector<Vec6> displacements;                  // per joint, global
  std::vector<std::array<double, 12>> endForces;    // per element: joints on element, local
  std::vector<std::vector<Station>> stations;       // per element, NSEG + 1 stations
  std::vector<Vec6> reactions;                      // per support, global
  Equilibrium equilibrium;
};

struct Results {
  std::vector<double> lengths;  // per element
  std::vector<int> supports;    // joint indexes in JOINT order
  int freeEquations = 0, restrainedEquations = 0, heldEquations = 0;
  std::vector<CaseResult> cases;
  std::vector<std::string> notes;  // NOTE lines of the analysis
};

// Analyses every load case. Throws InputError for an element that is unstable on its own and
// AnalysisError for a mechanism, a loaded joint without stiffness or a result that is not finite.
Results Analyze(const Model& model);

// The 12 x 12 local stiffness of one element after its end releases (I end U1..R3, J end
// U1..R3), as the analysis uses it; for tests of the element alone.
std::array<double, 144> ElementStiffness(const Model& model, int element);

}  // namespace sapsolver
