// Builders of small global models and the load resultants of an analysis model, for the tests of
// the analysis run.
#pragma once
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "common/texts.h"
#include "model/globalmodel.h"
#include "model/modelupkeep.h"
#include "run/analysismodel.h"
#include "tests/support/modelbuilders.h"

namespace vek::runtest {

// An empty model in metres and tonnes, English texts loaded.
inline void FreshModel() {
  LoadLanguageTable(kTableEnglish);
  Model().ForceUnitFactor = 1;
  Model().LengthUnitFactor = 1;
  ResetModel();
}

using testsupport::AddNode;

// A bar without releases ("111111" at both ends), of material "THEP".
inline TGraphLine& AddBar(std::uint16_t number, std::uint16_t start, std::uint16_t end) {
  TGraphLine& b = testsupport::AddBar(number, start, end);
  b.Material = "THEP";
  b.NTD = 1;
  return b;
}

// Gives node `number` the support code `code`, adding the code to the table when new.
inline void Support(std::uint16_t number, const std::string& code) {
  auto& m = Model();
  std::size_t index = 0;
  for (std::size_t k = 1; k <= m.SupportCodes.size(); ++k)
    if (m.SupportCodes.At1(k) == code) index = k;
  if (index == 0) {
    m.SupportCodes.push_back(code);
    index = m.SupportCodes.size();
  }
  m.Nodes[NodeIndexByNumber(number)].SupportCode = static_cast<std::uint8_t>(index);
}

inline void SetCaseCount(int n) {
  auto& m = Model();
  m.LoadCaseCount = n;
  for (int k = 1; k <= n; ++k) m.LoadCases[k].Name = "TINHTAI";
}

using Vec = std::array<double, 3>;

inline Vec Sub(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline Vec Add(const Vec& a, const Vec& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
inline Vec Scale(const Vec& a, double s) { return {a[0] * s, a[1] * s, a[2] * s}; }
inline Vec Cross(const Vec& a, const Vec& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline double Norm(const Vec& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }

inline Vec JointPoint(const TTructure& t, std::int32_t number) {
  const TJoint* j = FindJoint(t, number);
  if (!j) throw std::runtime_error("no joint " + std::to_string(number));
  return {static_cast<double>(j->Coords[0]), static_cast<double>(j->Coords[1]),
          static_cast<double>(j->Coords[2])};
}

// The local axes 1, 2, 3 of an element from its start to its end joint, as the solver takes them:
// axis 3 = axis 1 x Z (axis 1 x X for a vertical element), axis 2 = axis 3 x axis 1.
inline std::array<Vec, 3> LocalAxes(const Vec& a, const Vec& b) {
  const Vec d = Sub(b, a);
  const Vec e1 = Scale(d, 1 / Norm(d));
  const Vec z{0, 0, 1}, x{1, 0, 0};
  Vec e3 = Cross(e1, z);
  if (Norm(e3) < 1e-3) e3 = Cross(e1, x);
  e3 = Scale(e3, 1 / Norm(e3));
  return {e1, Cross(e3, e1), e3};
}

struct Resultant {
  Vec F{}, M{};  // total force, and total moment about the origin
};

// The resultant of the joint forces, concentrated and distributed loads of load case `index`
// (0-based) on the bars or elements now in Frames (gravity records are not included).
inline Resultant LoadResultant(const TTructure& t, std::size_t index) {
  Resultant r;
  auto frameOf = [&](std::int32_t number) -> const TFrame& {
    for (const TFrame& f : t.Frames)
      if (f.Number == number) return f;
    throw std::runtime_error("no frame " + std::to_string(number));
  };
  auto force = [&](const Vec& at, const Vec& f) {
    r.F = Add(r.F, f);
    r.M = Add(r.M, Cross(at, f));
  };
  const TLoad& load = t.Loads[index];
  for (const TNodeLoad& n : load.JointForces) {
    const Vec p = JointPoint(t, n.Joint);
    force(p, {double(n.Values[0]), double(n.Values[1]), double(n.Values[2])});
    r.M = Add(r.M, {double(n.Values[3]), double(n.Values[4]), double(n.Values[5])});
  }
  for (const TConcentrated& c : load.Concentrated) {
    const TFrame& f = frameOf(c.Bar);
    const Vec a = JointPoint(t, f.StartJoint), b = JointPoint(t, f.EndJoint);
    const auto axes = c.Axes == kLocalAxes ? LocalAxes(a, b)
                                           : std::array<Vec, 3>{Vec{1, 0, 0}, Vec{0, 1, 0}, Vec{0, 0, 1}};
    const Vec at = Add(a, Scale(Sub(b, a), double(c.Distance)));
    for (int i = 0; i < 3; ++i) {
      force(at, Scale(axes[i], double(c.Values[i])));
      r.M = Add(r.M, Scale(axes[i], double(c.Values[i + 3])));
    }
  }
  for (const TDistributed& d : load.Distributed) {
    const TFrame& f = frameOf(d.Bar);
    const Vec a = JointPoint(t, f.StartJoint), b = JointPoint(t, f.EndJoint);
    const double length = Norm(Sub(b, a));
    const std::string& dir = d.Direction;
    const int axis = dir[1] == '1' || dir[1] == 'X' ? 0 : dir[1] == '2' || dir[1] == 'Y' ? 1 : 2;
    const Vec unit = dir[1] >= '1' && dir[1] <= '3' ? LocalAxes(a, b)[axis]
                     : axis == 0 ? Vec{1, 0, 0} : axis == 1 ? Vec{0, 1, 0} : Vec{0, 0, 1};
    // Exact integrals of the linear intensity q(t) over [t1, t2] and of t q(t) (Simpson).
    double t1 = double(d.StartDistance), t2 = double(d.EndDistance);
    double q1 = double(d.StartValue), q2 = double(d.EndValue);
    if (t1 > t2) {  // given end first: the same load
      std::swap(t1, t2);
      std::swap(q1, q2);
    }
    const double tm = (t1 + t2) / 2, qm = (q1 + q2) / 2;
    const double total = (t2 - t1) * qm * length;
    const double moment = (t2 - t1) / 6 * (t1 * q1 + 4 * tm * qm + t2 * q2) * length;
    r.F = Add(r.F, Scale(unit, total));
    r.M = Add(r.M, Add(Cross(a, Scale(unit, total)), Cross(Sub(b, a), Scale(unit, moment))));
  }
  return r;
}

}  // namespace vek::runtest
