// Linear static analysis of a frame model: element stiffness by flexibility integration, one
// sparse factorization for all load cases, end forces, station forces and reactions.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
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

using Vec3 = std::array<double, 3>;

// A span force p and moment m at a from the I end, local axes.
struct PointLoad {
  double a = 0;
  Vec3 p{}, m{};
};
// A force per length, linear from q1 at a1 to q2 at a2 (a1 < a2), local axes.
struct LineLoad {
  double a1 = 0, a2 = 0;
  Vec3 q1{}, q2{};
};

// The span loads of one load case on the elements, element after element, each element's in
// the order of the input.
struct SpanLoads {
  std::vector<std::uint32_t> firstPoint, firstLine;  // per element, then one past the last
  std::vector<PointLoad> points;
  std::vector<LineLoad> lines;

  std::span<const PointLoad> Points(std::size_t e) const {
    return std::span<const PointLoad>(points).subspan(firstPoint[e], firstPoint[e + 1] - firstPoint[e]);
  }
  std::span<const LineLoad> Lines(std::size_t e) const {
    return std::span<const LineLoad>(lines).subspan(firstLine[e], firstLine[e + 1] - firstLine[e]);
  }
  bool Loaded(std::size_t e) const {
    return firstPoint[e] != firstPoint[e + 1] || firstLine[e] != firstLine[e + 1];
  }
};

// What the stations of an element depend on besides its end forces and loads.
struct ElementSpans {
  std::vector<double> lengths;  // per element
  std::vector<int> nseg;        // per element
};

struct CaseResult {
  std::vector<Vec6> displacements;                // per joint, global
  std::vector<std::array<double, 12>> endForces;  // per element: joints on element, local
  std::vector<Vec6> reactions;                    // per support, global
  Equilibrium equilibrium;
  SpanLoads loads;                                // local, after the dropped components
  double largestStationForce = 0, largestStationMoment = 0;  // over every station
  std::shared_ptr<const ElementSpans> spans;

  // The NSEG + 1 stations of element e, computed from its end forces and span loads (they are
  // not kept).
  std::size_t StationCount(std::size_t e) const {
    return static_cast<std::size_t>(spans->nseg[e]) + 1;
  }
  void StationsInto(std::size_t e, Station* out) const;
  std::vector<Station> Stations(std::size_t e) const;
};

struct Results {
  std::vector<double> lengths;  // per element
  std::vector<int> supports;    // joint indexes in JOINT order
  int freeEquations = 0, restrainedEquations = 0, heldEquations = 0;
  std::vector<CaseResult> cases;
  std::vector<std::string> notes;  // NOTE lines of the analysis
  bool supernodal = false;         // factorized by CHOLMOD's supernodal Cholesky
};

// True when the solver was built for CHOLMOD and finds it installed (it is opened on the first
// call): large systems are then factorized by its supernodal Cholesky, the others (and every
// system without it) by Eigen's simplicial LDLT.
bool HasSupernodalFactorization();

// kBest: as HasSupernodalFactorization() says; kSimplicial: every system by the simplicial LDLT,
// as where CHOLMOD is not installed.
enum class Factorization { kBest, kSimplicial };

// Analyses every load case. Throws InputError for an element that is unstable on its own and
// AnalysisError for a mechanism, a loaded joint without stiffness or a result that is not finite.
Results Analyze(const Model& model, Factorization factorization = Factorization::kBest);

}  // namespace sapsolver
