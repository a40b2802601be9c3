// Linear static analysis of a frame model: element stiffness by flexibility integration, one
// sparse factorization for all load cases, end forces, station forces and reactions.
#pragma once
#include <array>
#include <span>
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
// sum of the absolute contributions of both sides; `extent` the largest joint coordinate.
struct Equilibrium {
  Vec6 applied{}, reactions{}, scale{};
  double extent = 0;
  // |applied + reactions| of component k relative to the absolute contributions of its kind:
  // all forces for a force, all moments and the forces' moments across the model for a moment,
  // so that a component that only carries round-off is not measured against round-off.
  double Relative(int k) const;
};

struct CaseResult {
  std::vector<Vec6> displacements;                // per joint, global
  std::vector<std::array<double, 12>> endForces;  // per element: joints on element, local
  std::vector<Station> stationData;               // NSEG + 1 per element, element after element
  std::vector<std::size_t> firstStation;          // per element, into stationData
  std::vector<Vec6> reactions;                    // per support, global
  Equilibrium equilibrium;

  // The stations of element e.
  std::span<const Station> Stations(std::size_t e) const {
    const std::size_t end = e + 1 < firstStation.size() ? firstStation[e + 1] : stationData.size();
    return std::span<const Station>(stationData).subspan(firstStation[e], end - firstStation[e]);
  }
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

}  // namespace sapsolver
