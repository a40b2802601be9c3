#include "platform/sapsolver/sapanalysis.h"

#include <Eigen/OrderingMethods>
#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>
#include <algorithm>
#include <cmath>
#include <new>

#include "common/platform/memory.h"
#include "common/units.h"
#include "platform/sapsolver/cholmodlibrary.h"
#include "platform/sapsolver/parallel.h"
#include "platform/sapsolver/sapreader.h"

namespace sapsolver {

double Equilibrium::Relative(int k) const {
  const auto i = static_cast<std::size_t>(k);
  const double forces = scale[0] + scale[1] + scale[2];
  const double moments = scale[3] + scale[4] + scale[5];
  const double base = k < 3 ? forces : moments + forces * extent;
  if (base == 0) return 0;
  return std::fabs(applied[i] + reactions[i]) / base;
}

namespace {

using Mat12 = std::array<double, 144>;
using Vec12 = std::array<double, 12>;

// 8-point Gauss-Legendre rule on [-1, 1].
constexpr std::array<double, 8> kGaussX = {
    -0.9602898564975363, -0.7966664774136267, -0.5255324099163290, -0.1834346424956498,
    0.1834346424956498,  0.5255324099163290,  0.7966664774136267,  0.9602898564975363};
constexpr std::array<double, 8> kGaussW = {
    0.1012285362903763, 0.2223810344533745, 0.3137066458778873, 0.3626837833783620,
    0.3626837833783620, 0.3137066458778873, 0.2223810344533745, 0.1012285362903763};

// The four independent groups of end DOFs.
enum Group : int { kAxial = 0, kTorsion, kPlane12, kPlane13 };
constexpr std::array<int, 6> kGroupOfDof = {kAxial, kPlane12, kPlane13, kTorsion, kPlane13,
                                            kPlane12};

// Largest number of equal integration parts of one element (a guard against absurd tapers).
constexpr int kMaxParts = 4096;

double& At(Mat12& m, int r, int c) { return m[static_cast<std::size_t>(r * 12 + c)]; }
double At(const Mat12& m, int r, int c) { return m[static_cast<std::size_t>(r * 12 + c)]; }

// Value of component c of a linear load at t.
// (A constant component is its value: the interpolation would add a zero to it.)
double LoadAt(const LineLoad& w, int c, double t) {
  const auto k = static_cast<std::size_t>(c);
  if (w.a2 <= w.a1 || w.q1[k] == w.q2[k]) return w.q1[k];
  return w.q1[k] + (w.q2[k] - w.q1[k]) * (t - w.a1) / (w.a2 - w.a1);
}

// Force over [lo, hi] and its moment arm integral about `about`: F = int q, S = int (t-about) q.
void LineResultant(const LineLoad& w, double lo, double hi, double about, Vec3& force,
                   Vec3& moment) {
  const double len = hi - lo;
  for (int c = 0; c < 3; ++c) {
    if (w.q1[static_cast<std::size_t>(c)] == 0 && w.q2[static_cast<std::size_t>(c)] == 0) {
      force[static_cast<std::size_t>(c)] = moment[static_cast<std::size_t>(c)] = 0;
      continue;
    }
    const double qlo = LoadAt(w, c, lo), qhi = LoadAt(w, c, hi);
    const double f = len * (qlo + qhi) / 2;
    const double s = len * len * (qlo + 2 * qhi) / 6 + (lo - about) * f;
    force[static_cast<std::size_t>(c)] = f;
    moment[static_cast<std::size_t>(c)] = s;
  }
}

Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

struct Element {
  int frame = 0;
  int i = 0, j = 0;
  double length = 0;
  std::array<Vec3, 3> axes{};  // rows e1, e2, e3
  Vec3 origin{};               // I-end coordinates
  std::array<double, 2> ea{}, gas2{}, gas3{}, gj{}, ei33{}, ei22{}, weight{};
  int var33 = 1, var22 = 1;
  std::array<bool, 4> stiff{};
  int parts = 1;
  double kAxial = 0, kTorsion = 0;
  std::array<double, 4> k12{}, k13{};  // stiffness of the J end on the I-fixed cantilever
  Mat12 k{};                           // after the releases
  std::array<bool, 12> released{};
  int k0Index = -1;  // stiffness before the releases, kept for elements with releases only
  std::array<int, 12> eq{};  // equation of each end DOF in global axes, -1 when inactive

  double Ea(double t) const { return Lin(ea, t); }
  double Gas2(double t) const { return Lin(gas2, t); }
  double Gas3(double t) const { return Lin(gas3, t); }
  double Gj(double t) const { return Lin(gj, t); }
  double Ei33(double t) const { return Ei(ei33, var33, t); }
  double Ei22(double t) const { return Ei(ei22, var22, t); }

  Vec3 ToLocal(const Vec3& g) const {
    Vec3 l{};
    for (std::size_t r = 0; r < 3; ++r)
      l[r] = axes[r][0] * g[0] + axes[r][1] * g[1] + axes[r][2] * g[2];
    return l;
  }
  Vec3 ToGlobal(const Vec3& l) const {
    Vec3 g{};
    for (std::size_t c = 0; c < 3; ++c)
      g[c] = axes[0][c] * l[0] + axes[1][c] * l[1] + axes[2][c] * l[2];
    return g;
  }

  static double Lin(const std::array<double, 2>& v, double t) { return v[0] + (v[1] - v[0]) * t; }
  static double Ei(const std::array<double, 2>& v, int var, double t) {
    if (var == 2) {
      const double c = std::sqrt(v[0]) + (std::sqrt(v[1]) - std::sqrt(v[0])) * t;
      return c * c;
    }
    if (var == 3) {
      const double c = std::cbrt(v[0]) + (std::cbrt(v[1]) - std::cbrt(v[0])) * t;
      return c * c * c;
    }
    return Lin(v, t);
  }
};

// Equal parts on which a linearly varying positive quantity changes by a factor of at most 1.5.
int PartsFor(double q0, double q1) {
  if (!(q0 > 0 && q1 > 0)) return 1;
  const double lo = std::min(q0, q1);
  const double n = std::ceil(std::fabs(q1 - q0) / (0.5 * lo) - 1e-9);
  if (!(n < kMaxParts)) return kMaxParts;
  return std::max(1, static_cast<int>(n));
}

std::array<double, 4> Inverse2(const std::array<double, 3>& f) {
  const double det = f[0] * f[2] - f[1] * f[1];
  return {f[2] / det, -f[1] / det, -f[1] / det, f[0] / det};
}

// Adds C^T kjj C of a bending group, C = [[-1, s L, 1, 0], [0, -1, 0, 1]] over DOFs idx.
void AddBending(Mat12& k, const std::array<int, 4>& idx, const std::array<double, 4>& kjj,
                double sL) {
  const double c[2][4] = {{-1, sL, 1, 0}, {0, -1, 0, 1}};
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b) {
      double v = 0;
      for (int r = 0; r < 2; ++r)
        for (int s = 0; s < 2; ++s)
          v += c[r][a] * kjj[static_cast<std::size_t>(r * 2 + s)] * c[s][b];
      At(k, idx[static_cast<std::size_t>(a)], idx[static_cast<std::size_t>(b)]) += v;
    }
}

// Eliminates the released DOFs from k (k0 before the releases; and from the end forces r when
// given). Returns the first released DOF whose pivot vanished (the element is unstable on its
// own), else -1.
int Condense(const Element& e, const Mat12& k0, Mat12& k, Vec12* r) {
  for (int d = 0; d < 12; ++d) {
    if (!e.released[static_cast<std::size_t>(d)]) continue;
    if (e.stiff[static_cast<std::size_t>(kGroupOfDof[static_cast<std::size_t>(d % 6)])]) {
      const double pivot = At(k, d, d);
      if (!(pivot > 1e-10 * At(k0, d, d))) return d;
      for (int i = 0; i < 12; ++i) {
        if (i == d || At(k, i, d) == 0) continue;
        const double f = At(k, i, d) / pivot;
        for (int j = 0; j < 12; ++j)
          if (j != d) At(k, i, j) -= f * At(k, d, j);
        if (r) (*r)[static_cast<std::size_t>(i)] -= f * (*r)[static_cast<std::size_t>(d)];
      }
    }
    for (int i = 0; i < 12; ++i) {
      At(k, i, d) = 0;
      At(k, d, i) = 0;
    }
    if (r) (*r)[static_cast<std::size_t>(d)] = 0;
  }
  return -1;
}

std::string ElementName(const Model& m, int e) {
  return "element " + std::to_string(m.frames[static_cast<std::size_t>(e)].label);
}

// Builds element `index` in place; k0 receives its stiffness before the releases.
void BuildElement(const Model& model, int index, Element& e, Mat12& k0) {
  const Frame& f = model.frames[static_cast<std::size_t>(index)];
  e.frame = index;
  e.i = f.i;
  e.j = f.j;
  const Joint& a = model.joints[static_cast<std::size_t>(f.i)];
  const Joint& b = model.joints[static_cast<std::size_t>(f.j)];
  const Vec3 span{b.x[0] - a.x[0], b.x[1] - a.x[1], b.x[2] - a.x[2]};
  e.length = std::hypot(span[0], span[1], span[2]);
  e.origin = a.x;
  const Vec3 e1{span[0] / e.length, span[1] / e.length, span[2] / e.length};
  // Axis 3 is normal to axis 1 and +Z (+X for a vertical element).
  Vec3 normal = Cross(e1, {0, 0, 1});
  if (std::hypot(normal[0], normal[1], normal[2]) < 1e-3) normal = Cross(e1, {1, 0, 0});
  const double cn = std::hypot(normal[0], normal[1], normal[2]);
  Vec3 e3{normal[0] / cn, normal[1] / cn, normal[2] / cn};
  Vec3 e2 = Cross(e3, e1);
  if (f.angle != 0) {
    const double ang = vek::units::Radians(f.angle);
    const double cs = std::cos(ang), sn = std::sin(ang);
    const Vec3 n2{cs * e2[0] + sn * e3[0], cs * e2[1] + sn * e3[1], cs * e2[2] + sn * e3[2]};
    const Vec3 n3{-sn * e2[0] + cs * e3[0], -sn * e2[1] + cs * e3[1], -sn * e2[2] + cs * e3[2]};
    e2 = n2;
    e3 = n3;
  }
  e.axes = {e1, e2, e3};

  const Section& s = model.sections[static_cast<std::size_t>(f.sectionIndex)];
  const Section& sa = s.nonprismatic ? model.sections[static_cast<std::size_t>(s.startIndex)] : s;
  const Section& sb = s.nonprismatic ? model.sections[static_cast<std::size_t>(s.endIndex)] : s;
  if (s.nonprismatic) {
    e.var33 = s.eiVariation[0];
    e.var22 = s.eiVariation[1];
  }
  const Material& mat = model.materials[static_cast<std::size_t>(sa.materialIndex)];
  const double g = mat.e / (2 * (1 + mat.u));
  const SectionProperties pa = WeldedIProperties(sa), pb = WeldedIProperties(sb);
  e.ea = {mat.e * pa.a, mat.e * pb.a};
  e.gas2 = {g * pa.as2, g * pb.as2};
  e.gas3 = {g * pa.as3, g * pb.as3};
  e.gj = {g * pa.j, g * pb.j};
  e.ei33 = {mat.e * pa.i33, mat.e * pb.i33};
  e.ei22 = {mat.e * pa.i22, mat.e * pb.i22};
  e.weight = {mat.w * pa.a, mat.w * pb.a};
  auto positive = [](const std::array<double, 2>& q) { return q[0] > 0 && q[1] > 0; };
  e.stiff[kAxial] = positive(e.ea);
  e.stiff[kTorsion] = positive(e.gj);
  e.stiff[kPlane12] = positive(e.ei33) && positive(e.gas2);
  e.stiff[kPlane13] = positive(e.ei22) && positive(e.gas3);

  // Integration parts: every linearly varying quantity within a factor of 1.5.
  auto root = [](const std::array<double, 2>& q, int var) -> std::array<double, 2> {
    if (var == 2) return {std::sqrt(q[0]), std::sqrt(q[1])};
    if (var == 3) return {std::cbrt(q[0]), std::cbrt(q[1])};
    return q;
  };
  for (const auto& q : {e.ea, e.gas2, e.gas3, e.gj, root(e.ei33, e.var33), root(e.ei22, e.var22)})
    e.parts = std::max(e.parts, PartsFor(q[0], q[1]));

  // Flexibility of the I-fixed cantilever, group by group.
  double fa = 0, ft = 0;
  std::array<double, 3> f12{}, f13{};
  const double len = e.length;
  for (int p = 0; p < e.parts; ++p) {
    const double lo = len * p / e.parts, hi = len * (p + 1) / e.parts;
    const double half = (hi - lo) / 2, mid = (hi + lo) / 2;
    for (std::size_t gp = 0; gp < 8; ++gp) {
      const double x = mid + half * kGaussX[gp], w = half * kGaussW[gp];
      const double t = x / len, y = len - x;
      if (e.stiff[kAxial]) fa += w / e.Ea(t);
      if (e.stiff[kTorsion]) ft += w / e.Gj(t);
      if (e.stiff[kPlane12]) {
        const double ei = e.Ei33(t);
        f12[0] += w * (1 / e.Gas2(t) + y * y / ei);
        f12[1] += w * y / ei;
        f12[2] += w / ei;
      }
      if (e.stiff[kPlane13]) {
        const double ei = e.Ei22(t);
        f13[0] += w * (1 / e.Gas3(t) + y * y / ei);
        f13[1] -= w * y / ei;
        f13[2] += w / ei;
      }
    }
  }
  if (e.stiff[kAxial]) e.kAxial = 1 / fa;
  if (e.stiff[kTorsion]) e.kTorsion = 1 / ft;
  if (e.stiff[kPlane12]) e.k12 = Inverse2(f12);
  if (e.stiff[kPlane13]) e.k13 = Inverse2(f13);

  Mat12& k = k0;
  k.fill(0);
  At(k, 0, 0) = At(k, 6, 6) = e.kAxial;
  At(k, 0, 6) = At(k, 6, 0) = -e.kAxial;
  At(k, 3, 3) = At(k, 9, 9) = e.kTorsion;
  At(k, 3, 9) = At(k, 9, 3) = -e.kTorsion;
  AddBending(k, {1, 5, 7, 11}, e.k12, -len);  // u2J = u2I + L r3I
  AddBending(k, {2, 4, 8, 10}, e.k13, len);   // u3J = u3I - L r2I

  for (int d = 0; d < 6; ++d) {
    e.released[static_cast<std::size_t>(d)] = f.releaseI[static_cast<std::size_t>(d)];
    e.released[static_cast<std::size_t>(d + 6)] = f.releaseJ[static_cast<std::size_t>(d)];
  }
  e.k = k0;
  if (Condense(e, k0, e.k, nullptr) >= 0)
    throw InputError(f.line, ElementName(model, index) +
                                 " is unstable with its end releases (IREL/JREL)");
  // Round-off of a vanished stiffness is made an exact zero.
  for (int r = 0; r < 12; ++r)
    for (int c = 0; c < 12; ++c)
      if (std::fabs(At(e.k, r, c)) <= 1e-12 * std::sqrt(At(k0, r, r) * At(k0, c, c)))
        At(e.k, r, c) = 0;
}

// Section forces of the I-fixed cantilever from the loads on (x, L]: N, V2, V3, T, M2, M3.
Vec6 CantileverForces(std::span<const PointLoad> points, std::span<const LineLoad> lines,
                      double x) {
  Vec6 s{};
  for (const PointLoad& p : points) {
    if (!(p.a > x)) continue;
    const double arm = p.a - x;
    s[0] += p.p[0];
    s[1] += p.p[1];
    s[2] += p.p[2];
    s[3] += p.m[0];
    s[4] += p.m[1] - arm * p.p[2];
    s[5] += p.m[2] + arm * p.p[1];
  }
  for (const LineLoad& w : lines) {
    if (!(w.a2 > x)) continue;
    Vec3 f, m;
    LineResultant(w, std::max(x, w.a1), w.a2, x, f, m);
    s[0] += f[0];
    s[1] += f[1];
    s[2] += f[2];
    s[4] -= m[2];
    s[5] += m[1];
  }
  return s;
}

// Forces of the joints on the fixed element under its span loads (I end, J end). `cuts` is
// scratch space.
Vec12 FixedEndForces(const Element& e, std::span<const PointLoad> points,
                     std::span<const LineLoad> lines, std::vector<double>& cuts) {
  const double len = e.length;
  cuts.clear();
  for (int p = 0; p <= e.parts; ++p) cuts.push_back(len * p / e.parts);
  for (const PointLoad& p : points) cuts.push_back(p.a);
  for (const LineLoad& w : lines) {
    cuts.push_back(w.a1);
    cuts.push_back(w.a2);
  }
  std::sort(cuts.begin(), cuts.end());
  // A group no load acts in has section forces of exactly 0 everywhere: its integrals stay 0.
  bool axial = false, torsion = false, plane12 = false, plane13 = false;
  for (const PointLoad& p : points) {
    axial = axial || p.p[0] != 0;
    torsion = torsion || p.m[0] != 0;
    plane12 = plane12 || p.p[1] != 0 || p.m[2] != 0;
    plane13 = plane13 || p.p[2] != 0 || p.m[1] != 0;
  }
  for (const LineLoad& w : lines) {
    axial = axial || w.q1[0] != 0 || w.q2[0] != 0;
    plane12 = plane12 || w.q1[1] != 0 || w.q2[1] != 0;
    plane13 = plane13 || w.q1[2] != 0 || w.q2[2] != 0;
  }
  axial = axial && e.stiff[kAxial];
  torsion = torsion && e.stiff[kTorsion];
  plane12 = plane12 && e.stiff[kPlane12];
  plane13 = plane13 && e.stiff[kPlane13];
  double dAxial = 0, dTorsion = 0;
  std::array<double, 2> d12{}, d13{};
  for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
    const double lo = std::max(0.0, cuts[c]), hi = std::min(len, cuts[c + 1]);
    if (!(hi > lo)) continue;
    const double half = (hi - lo) / 2, mid = (hi + lo) / 2;
    for (std::size_t gp = 0; gp < 8; ++gp) {
      const double x = mid + half * kGaussX[gp], w = half * kGaussW[gp];
      const double t = x / len, y = len - x;
      const Vec6 s = CantileverForces(points, lines, x);
      if (axial) dAxial += w * s[0] / e.Ea(t);
      if (torsion) dTorsion += w * s[3] / e.Gj(t);
      if (plane12) {
        const double ei = e.Ei33(t);
        d12[0] += w * (s[1] / e.Gas2(t) + y * s[5] / ei);
        d12[1] += w * s[5] / ei;
      }
      if (plane13) {
        const double ei = e.Ei22(t);
        d13[0] += w * (s[2] / e.Gas3(t) - y * s[4] / ei);
        d13[1] += w * s[4] / ei;
      }
    }
  }
  // Resultant of the loads about the I end.
  Vec6 q{};
  for (const PointLoad& p : points) {
    q[0] += p.p[0];
    q[1] += p.p[1];
    q[2] += p.p[2];
    q[3] += p.m[0];
    q[4] += p.m[1] - p.a * p.p[2];
    q[5] += p.m[2] + p.a * p.p[1];
  }
  for (const LineLoad& w : lines) {
    Vec3 f, m;
    LineResultant(w, w.a1, w.a2, 0, f, m);
    q[0] += f[0];
    q[1] += f[1];
    q[2] += f[2];
    q[4] -= m[2];
    q[5] += m[1];
  }
  Vec12 r{};
  // J end: f_J0 = -K_JJ d0.
  r[6] = -e.kAxial * dAxial;
  r[9] = -e.kTorsion * dTorsion;
  r[7] = -(e.k12[0] * d12[0] + e.k12[1] * d12[1]);
  r[11] = -(e.k12[2] * d12[0] + e.k12[3] * d12[1]);
  r[8] = -(e.k13[0] * d13[0] + e.k13[1] * d13[1]);
  r[10] = -(e.k13[2] * d13[0] + e.k13[3] * d13[1]);
  // I end: f_I0 = -R^T f_J0 - q_I.
  r[0] = -r[6] - q[0];
  r[1] = -r[7] - q[1];
  r[2] = -r[8] - q[2];
  r[3] = -r[9] - q[3];
  r[4] = -(r[10] - len * r[8]) - q[4];
  r[5] = -(r[11] + len * r[7]) - q[5];
  return r;
}

// Section forces at the NSEG + 1 stations by statics of [0, x] from the I-end forces.
void StationForces(double len, int nseg, const std::array<double, 12>& f,
                   std::span<const PointLoad> points, std::span<const LineLoad> lines,
                   Station* out) {
  const double tol = 1e-9 * len;
  for (int s = 0; s <= nseg; ++s) {
    const double x = s == nseg ? len : len * s / nseg;
    double p1 = 0, p2 = 0, p3 = 0, m1 = 0, m2 = 0, m3 = 0;  // sums with their arms
    for (const PointLoad& p : points) {
      const bool in = p.a < x - tol || (std::fabs(p.a - x) <= tol && s < nseg);
      if (!in) continue;
      const double arm = x - p.a;
      p1 += p.p[0];
      p2 += p.p[1];
      p3 += p.p[2];
      m1 += p.m[0];
      m2 += arm * p.p[2] + p.m[1];
      m3 += -arm * p.p[1] + p.m[2];
    }
    for (const LineLoad& w : lines) {
      if (!(x > w.a1)) continue;
      Vec3 force, moment;
      LineResultant(w, w.a1, std::min(w.a2, x), x, force, moment);  // moment: int (t - x) q
      p1 += force[0];
      p2 += force[1];
      p3 += force[2];
      m2 += -moment[2];
      m3 += moment[1];
    }
    Station& st = out[s];
    st.x = x;
    st.forces[0] = f[0] + p1;
    st.forces[1] = -(f[1] + p2);
    st.forces[2] = -(f[2] + p3);
    st.forces[3] = -(f[3] + m1);
    st.forces[4] = -(f[4] + x * f[2] + m2);
    st.forces[5] = -(f[5] - x * f[1] + m3);
  }
}

std::string DofList(const std::vector<int>& dofs, const std::array<const char*, 6>& names) {
  std::string s;
  for (int d : dofs) {
    if (!s.empty()) s += ", ";
    s += names[static_cast<std::size_t>(d)];
  }
  return s;
}

// The global stiffness over the active DOFs in compressed columns, on a pattern computed once
// from the joints the elements connect (a full block of the active DOFs per pair of joints).
struct SparseStiffness {
  int n = 0;
  std::vector<int> colStart;  // n + 1
  std::vector<int> rows;      // sorted within each column
  std::vector<double> values;
  // Entries some element or spring contributed to (their sum may be exactly 0): the pattern
  // the factorization sees.
  std::vector<unsigned char> touched;

  double Diagonal(int q) const {
    const auto first = rows.begin() + colStart[static_cast<std::size_t>(q)];
    const auto last = rows.begin() + colStart[static_cast<std::size_t>(q) + 1];
    const auto it = std::lower_bound(first, last, q);
    return it != last && *it == q ? values[static_cast<std::size_t>(it - rows.begin())] : 0.0;
  }
};

// The lower triangle of the free part of the stiffness, in compressed columns (rows sorted).
struct LowerMatrix {
  int n = 0;
  std::vector<int> colStart, rows;
  std::vector<double> values;
};

#ifdef VEK_HAVE_CHOLMOD
// While it lives, OpenMP parallel regions (CHOLMOD's) run on the calling thread alone: OpenMP
// threads wait by spinning, which slows a busy machine down many times over. The setting is
// given back at the end.
class OpenMpOnThisThread {
 public:
  explicit OpenMpOnThisThread(const CholmodLibrary& lib) : lib_(lib) {
    if (!lib_.setMaxActiveLevels) return;
    saved_ = lib_.getMaxActiveLevels();
    lib_.setMaxActiveLevels(0);
  }
  ~OpenMpOnThisThread() {
    if (lib_.setMaxActiveLevels) lib_.setMaxActiveLevels(saved_);
  }
  OpenMpOnThisThread(const OpenMpOnThisThread&) = delete;
  OpenMpOnThisThread& operator=(const OpenMpOnThisThread&) = delete;

 private:
  const CholmodLibrary& lib_;
  int saved_ = 0;
};

// Room the BLAS under CHOLMOD takes beside the factor: its work buffers and the stacks of its
// threads.
constexpr double kBlasWorkspaceRoom = 256.0 * 1024 * 1024;

// A supernodal Cholesky factor L L^T = P K P^T by CHOLMOD with its own fill-reducing ordering,
// and its workspace.
class CholmodFactor {
 public:
  explicit CholmodFactor(const CholmodLibrary& lib) : lib_(lib) {
    lib_.start(&common_);
    common_.supernodal = CHOLMOD_SUPERNODAL;
    common_.print = 0;
    common_.error_handler = nullptr;
    common_.quick_return_if_not_posdef = 1;
  }
  ~CholmodFactor() {
    if (factor_) lib_.freeFactor(&factor_, &common_);
    lib_.finish(&common_);
  }
  CholmodFactor(const CholmodFactor&) = delete;
  CholmodFactor& operator=(const CholmodFactor&) = delete;

  // Factorizes; false when the matrix is not positive definite. Out of memory throws.
  bool Factorize(LowerMatrix& k) {
    const OpenMpOnThisThread serial(lib_);
    cholmod_sparse a{};
    a.nrow = a.ncol = static_cast<std::size_t>(k.n);
    a.nzmax = k.values.size();
    a.p = k.colStart.data();
    a.i = k.rows.data();
    a.x = k.values.data();
    a.stype = -1;
    a.itype = CHOLMOD_INT;
    a.xtype = CHOLMOD_REAL;
    a.dtype = CHOLMOD_DOUBLE;
    a.sorted = 1;
    a.packed = 1;
    factor_ = lib_.analyze(&a, &common_);
    CheckMemory();
    if (!factor_) return false;
    // The BLAS that CHOLMOD factorizes with retries an allocation it cannot have for ever: the
    // factor and the BLAS's work space must fit in what the process may still map, else the
    // analysis ends out of memory here.
    const double entries = std::max(static_cast<double>(factor_->xsize), common_.lnz);
    const double bytes = entries * (sizeof(double) + sizeof(int)) + kBlasWorkspaceRoom;
    if (!(bytes < 1e18) || !vek::AddressSpaceHasRoom(static_cast<std::size_t>(bytes)))
      throw std::bad_alloc();
    lib_.factorize(&a, factor_, &common_);
    CheckMemory();
    return common_.status == CHOLMOD_OK && factor_->minor == factor_->n;
  }

  // The equation eliminated at pivot k and the pivot L_kk^2.
  int EquationOf(std::size_t k) const { return static_cast<const int*>(factor_->Perm)[k]; }
  double Pivot(std::size_t k) const {
    const auto* x = static_cast<const double*>(factor_->x);
    if (!factor_->is_super) return x[static_cast<const int*>(factor_->p)[k]] * x[static_cast<const int*>(factor_->p)[k]];
    // Supernode s holds columns super[s]..super[s+1]-1 as a dense column-major block of
    // pi[s+1]-pi[s] rows starting at px[s].
    const auto* super = static_cast<const int*>(factor_->super);
    const auto* pi = static_cast<const int*>(factor_->pi);
    const auto* px = static_cast<const int*>(factor_->px);
    const auto nsuper = static_cast<std::size_t>(factor_->nsuper);
    const auto col = static_cast<int>(k);
    const std::size_t s =
        static_cast<std::size_t>(std::upper_bound(super, super + nsuper + 1, col) - super) - 1;
    const int j = col - super[s], nrow = pi[s + 1] - pi[s];
    const double d = x[px[s] + j + j * nrow];
    return d * d;
  }

  // Solves K X = B in place for `count` right-hand sides (column after column, n rows each).
  void Solve(double* b, std::size_t n, std::size_t count) {
    const OpenMpOnThisThread serial(lib_);
    cholmod_dense rhs{};
    rhs.nrow = rhs.d = n;
    rhs.ncol = count;
    rhs.nzmax = n * count;
    rhs.x = b;
    rhs.xtype = CHOLMOD_REAL;
    rhs.dtype = CHOLMOD_DOUBLE;
    cholmod_dense* x = lib_.solve(CHOLMOD_A, factor_, &rhs, &common_);
    CheckMemory();
    if (!x) throw AnalysisError("the stiffness equations could not be solved");
    std::copy_n(static_cast<const double*>(x->x), n * count, b);
    lib_.freeDense(&x, &common_);
  }

 private:
  void CheckMemory() const {
    if (common_.status == CHOLMOD_OUT_OF_MEMORY) throw std::bad_alloc();
  }

  const CholmodLibrary& lib_;
  cholmod_common common_{};
  cholmod_factor* factor_ = nullptr;
};
#endif

// One load case prepared for the solution.
struct PreparedCase {
  SpanLoads loads;                     // local
  std::vector<std::uint32_t> fixedOf;  // per element: index into fixedEnd, or kUnloaded
  std::vector<Vec12> fixedEnd;         // of the loaded elements, after the releases
  Eigen::VectorXd p;                   // joint and equivalent loads per equation
  Eigen::VectorXd prescribed;          // prescribed values per equation (restrained only)
  std::vector<Vec6> jointForces;       // per joint, active DOFs only
};
constexpr std::uint32_t kUnloaded = 0xffffffffu;

#ifdef VEK_HAVE_CHOLMOD
// A factorization with a pivot below this fraction of its equation's diagonal is checked
// against the mechanism test of the simplicial LDLT (1e-10): the frames of the system stay
// far above both.
constexpr double kSuspectPivot = 1e-6;

// Smaller systems (a portal frame has a few hundred equations) are factorized by the simplicial
// LDLT: as fast there, and their results stay those of earlier releases to the last digit.
constexpr std::size_t kCholmodMinEquations = 1000;
#endif

class Analysis {
 public:
  Analysis(const Model& m, Factorization f) : model_(m), factorization_(f) {}

  Results Run() {
    const std::size_t nj = model_.joints.size(), ne = model_.frames.size();
    // Equations over the active DOFs in JOINT order.
    for (std::size_t d = 0; d < 6; ++d)
      if (model_.active[d]) activeDofs_.push_back(static_cast<int>(d));
    nd_ = static_cast<int>(activeDofs_.size());
    eqOf_.assign(nj * 6, -1);
    int n = 0;
    for (std::size_t j = 0; j < nj; ++j)
      for (int d : activeDofs_) eqOf_[j * 6 + static_cast<std::size_t>(d)] = n++;
    neq_ = n;
    jointOfEq_.resize(static_cast<std::size_t>(n));
    dofOfEq_.resize(static_cast<std::size_t>(n));
    for (std::size_t j = 0; j < nj; ++j)
      for (int d = 0; d < 6; ++d)
        if (int q = eqOf_[j * 6 + static_cast<std::size_t>(d)]; q >= 0) {
          jointOfEq_[static_cast<std::size_t>(q)] = static_cast<int>(j);
          dofOfEq_[static_cast<std::size_t>(q)] = d;
        }

    // The elements, built in place and in parallel; those with releases keep their stiffness
    // before them.
    elements_.resize(ne);
    auto spans = std::make_shared<ElementSpans>();
    spans->lengths.resize(ne);
    spans->nseg.resize(ne);
    std::vector<int> k0Index(ne, -1);
    int released = 0;
    for (std::size_t e = 0; e < ne; ++e) {
      const Frame& f = model_.frames[e];
      if (std::find(f.releaseI.begin(), f.releaseI.end(), true) != f.releaseI.end() ||
          std::find(f.releaseJ.begin(), f.releaseJ.end(), true) != f.releaseJ.end())
        k0Index[e] = released++;
    }
    k0_.resize(static_cast<std::size_t>(released));
    ParallelFor(ne, 256, [&](std::size_t begin, std::size_t end) {
      Mat12 k0;
      for (std::size_t e = begin; e < end; ++e) {
        Element& el = elements_[e];
        BuildElement(model_, static_cast<int>(e), el, k0);
        el.k0Index = k0Index[e];
        if (el.k0Index >= 0) k0_[static_cast<std::size_t>(el.k0Index)] = k0;
        for (int d = 0; d < 12; ++d) {
          const int joint = d < 6 ? el.i : el.j;
          el.eq[static_cast<std::size_t>(d)] =
              eqOf_[static_cast<std::size_t>(joint) * 6 + static_cast<std::size_t>(d % 6)];
        }
        spans->lengths[e] = el.length;
        spans->nseg[e] = model_.frames[e].nseg;
      }
    });
    results_.lengths = spans->lengths;
    spans_ = std::move(spans);

    AssembleStiffness();
    std::vector<PreparedCase> cases = PrepareCases();
    Partition(cases);
    Factorize();

    for (std::size_t j = 0; j < nj; ++j) {
      bool support = false;
      for (int d = 0; d < 6; ++d)
        if (model_.active[static_cast<std::size_t>(d)] &&
            (model_.restrained[j][static_cast<std::size_t>(d)] ||
             model_.springs[j][static_cast<std::size_t>(d)] > 0))
          support = true;
      if (support) results_.supports.push_back(static_cast<int>(j));
    }
    SolveCases(cases, SolveAll(cases));
    return std::move(results_);
  }

 private:
  // T^T k T of an element: its stiffness in global axes.
  static void GlobalStiffness(const Element& e, Mat12& g) {
    for (int bp = 0; bp < 4; ++bp)
      for (int bq = 0; bq < 4; ++bq)
        for (int r = 0; r < 3; ++r)
          for (int c = 0; c < 3; ++c) {
            double v = 0;
            for (int a = 0; a < 3; ++a)
              for (int b = 0; b < 3; ++b) {
                const double kab = At(e.k, bp * 3 + a, bq * 3 + b);
                if (kab != 0)
                  v += e.axes[static_cast<std::size_t>(a)][static_cast<std::size_t>(r)] * kab *
                       e.axes[static_cast<std::size_t>(b)][static_cast<std::size_t>(c)];
              }
            At(g, bp * 3 + r, bq * 3 + c) = v;
          }
  }

  void Note(std::string text) { results_.notes.push_back("NOTE: " + std::move(text)); }

  std::string JointName(int j) const {
    return "joint " + std::to_string(model_.joints[static_cast<std::size_t>(j)].label);
  }

  // The pattern of K: per joint, the sorted joints it shares an element with (itself included);
  // a column of K holds the active DOFs of these joints.
  void BuildPattern() {
    const std::size_t nj = model_.joints.size();
    std::vector<std::uint64_t> pairs;
    pairs.reserve(nj + 2 * elements_.size());
    auto key = [](int a, int b) {
      return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) |
             static_cast<std::uint32_t>(b);
    };
    for (std::size_t j = 0; j < nj; ++j) pairs.push_back(key(static_cast<int>(j), static_cast<int>(j)));
    for (const Element& e : elements_) {
      pairs.push_back(key(e.i, e.j));
      pairs.push_back(key(e.j, e.i));
    }
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    adjStart_.assign(nj + 1, 0);
    adj_.resize(pairs.size());
    for (std::size_t k = 0; k < pairs.size(); ++k) {
      ++adjStart_[static_cast<std::size_t>(pairs[k] >> 32) + 1];
      adj_[k] = static_cast<int>(pairs[k] & 0xffffffffu);
    }
    for (std::size_t j = 0; j < nj; ++j) adjStart_[j + 1] += adjStart_[j];

    k_.n = neq_;
    k_.colStart.assign(static_cast<std::size_t>(neq_) + 1, 0);
    const auto ndu = static_cast<std::size_t>(nd_);
    for (std::size_t j = 0; j < nj; ++j) {
      const auto count = static_cast<int>((adjStart_[j + 1] - adjStart_[j]) * ndu);
      for (std::size_t d = 0; d < ndu; ++d) k_.colStart[j * ndu + d + 1] = count;
    }
    for (std::size_t q = 0; q < static_cast<std::size_t>(neq_); ++q)
      k_.colStart[q + 1] += k_.colStart[q];
    k_.rows.resize(static_cast<std::size_t>(k_.colStart.back()));
    k_.values.assign(k_.rows.size(), 0.0);
    k_.touched.assign(k_.rows.size(), 0);
    for (std::size_t j = 0; j < nj; ++j)
      for (std::size_t d = 0; d < ndu; ++d) {
        auto at = static_cast<std::size_t>(k_.colStart[j * ndu + d]);
        for (int a = adjStart_[j]; a < adjStart_[j + 1]; ++a)
          for (std::size_t r = 0; r < ndu; ++r)
            k_.rows[at++] = adj_[static_cast<std::size_t>(a)] * nd_ + static_cast<int>(r);
      }
  }

  // Position of joint `row` in the adjacency list of joint `col`.
  int AdjOffset(int col, int row) const {
    const auto first = adj_.begin() + adjStart_[static_cast<std::size_t>(col)];
    const auto last = adj_.begin() + adjStart_[static_cast<std::size_t>(col) + 1];
    return static_cast<int>(std::lower_bound(first, last, row) - first);
  }

  // Adds the global stiffness g of element e into K.
  void Scatter(const Element& e, const Mat12& g) {
    // Start of the block of each end pair (column end, row end) in the values.
    const int ends[2] = {e.i, e.j};
    for (int bc = 0; bc < 2; ++bc)
      for (int br = 0; br < 2; ++br) {
        const int off = AdjOffset(ends[bc], ends[br]) * nd_;
        for (int dc = 0; dc < nd_; ++dc) {
          const int c = bc * 6 + activeDofs_[static_cast<std::size_t>(dc)];
          const int q = ends[bc] * nd_ + dc;
          const auto first = static_cast<std::size_t>(k_.colStart[static_cast<std::size_t>(q)] + off);
          double* col = k_.values.data() + first;
          unsigned char* touched = k_.touched.data() + first;
          for (int dr = 0; dr < nd_; ++dr) {
            const int r = br * 6 + activeDofs_[static_cast<std::size_t>(dr)];
            const double v = At(g, r, c);
            if (v != 0) {
              col[dr] += v;
              touched[dr] = 1;
            }
          }
        }
      }
  }

  void AssembleStiffness() {
    BuildPattern();
    // The global stiffness of a block of elements in parallel, scattered in element order.
    constexpr std::size_t kBlock = 4096;
    std::vector<Mat12> global(std::min(kBlock, elements_.size()));
    for (std::size_t first = 0; first < elements_.size(); first += kBlock) {
      const std::size_t count = std::min(kBlock, elements_.size() - first);
      ParallelFor(count, 128, [&](std::size_t begin, std::size_t end) {
        for (std::size_t b = begin; b < end; ++b) GlobalStiffness(elements_[first + b], global[b]);
      });
      for (std::size_t b = 0; b < count; ++b) Scatter(elements_[first + b], global[b]);
    }
    for (std::size_t j = 0; j < model_.joints.size(); ++j) {
      std::vector<int> ignored;
      for (int d = 0; d < 6; ++d) {
        const double k = model_.springs[j][static_cast<std::size_t>(d)];
        if (k <= 0) continue;
        const int q = eqOf_[j * 6 + static_cast<std::size_t>(d)];
        if (q < 0) {
          ignored.push_back(d);
        } else {
          const int off = AdjOffset(static_cast<int>(j), static_cast<int>(j)) * nd_;
          const int dr = q - static_cast<int>(j) * nd_;
          const auto at = static_cast<std::size_t>(k_.colStart[static_cast<std::size_t>(q)] + off + dr);
          k_.values[at] += k;
          k_.touched[at] = 1;
        }
      }
      if (!ignored.empty())
        Note(JointName(static_cast<int>(j)) + ": springs on inactive degrees of freedom (" +
             DofList(ignored, kDofNames) + ") are ignored");
    }
  }

  // The span loads of a case in local axes, element after element; each element's loads in
  // the order of the input: self weight, gravity, distributed (lines); concentrated (points).
  SpanLoads CollectSpanLoads(const LoadCase& lc) const {
    const std::size_t ne = elements_.size();
    SpanLoads s;
    s.firstPoint.assign(ne + 1, 0);
    s.firstLine.assign(ne + 1, 0);
    auto selfWeight = [&](const Element& el) {
      return lc.selfWeight != 0 && !(el.weight[0] == 0 && el.weight[1] == 0);
    };
    auto gravity = [&](const GravityRecord& r, Vec3& g1, Vec3& g2) {
      const Element& el = elements_[static_cast<std::size_t>(r.element)];
      g1 = {};
      g2 = {};
      for (std::size_t k = 0; k < 3; ++k) {
        g1[k] = r.factors[k] * el.weight[0];
        g2[k] = r.factors[k] * el.weight[1];
      }
      return !(g1 == Vec3{} && g2 == Vec3{});
    };
    // Counts, then places.
    Vec3 g1, g2;
    for (std::size_t e = 0; e < ne; ++e)
      if (selfWeight(elements_[e])) ++s.firstLine[e + 1];
    for (const GravityRecord& r : lc.gravity)
      if (gravity(r, g1, g2)) ++s.firstLine[static_cast<std::size_t>(r.element) + 1];
    for (const DistributedRecord& r : lc.distributed) ++s.firstLine[static_cast<std::size_t>(r.element) + 1];
    for (const ConcentratedRecord& r : lc.concentrated)
      ++s.firstPoint[static_cast<std::size_t>(r.element) + 1];
    for (std::size_t e = 0; e < ne; ++e) {
      s.firstLine[e + 1] += s.firstLine[e];
      s.firstPoint[e + 1] += s.firstPoint[e];
    }
    s.lines.resize(s.firstLine[ne]);
    s.points.resize(s.firstPoint[ne]);
    std::vector<std::uint32_t> nextLine(s.firstLine.begin(), s.firstLine.end() - 1);
    std::vector<std::uint32_t> nextPoint(s.firstPoint.begin(), s.firstPoint.end() - 1);
    auto global = [&](std::size_t e, double a1, double a2, const Vec3& q1, const Vec3& q2) {
      const Element& el = elements_[e];
      LineLoad& w = s.lines[nextLine[e]++];
      w.a1 = a1;
      w.a2 = a2;
      w.q1 = el.ToLocal(q1);
      w.q2 = el.ToLocal(q2);
    };
    for (std::size_t e = 0; e < ne; ++e) {
      const Element& el = elements_[e];
      if (selfWeight(el))
        global(e, 0, el.length, {0, 0, -lc.selfWeight * el.weight[0]},
               {0, 0, -lc.selfWeight * el.weight[1]});
    }
    for (const GravityRecord& r : lc.gravity) {
      const auto e = static_cast<std::size_t>(r.element);
      if (gravity(r, g1, g2)) global(e, 0, elements_[e].length, g1, g2);
    }
    for (const ConcentratedRecord& r : lc.concentrated) {
      const auto e = static_cast<std::size_t>(r.element);
      const Element& el = elements_[e];
      PointLoad& p = s.points[nextPoint[e]++];
      p.a = r.rd * el.length;
      const Vec3 f{r.values[0], r.values[1], r.values[2]};
      const Vec3 m{r.values[3], r.values[4], r.values[5]};
      p.p = r.local ? f : el.ToLocal(f);
      p.m = r.local ? m : el.ToLocal(m);
    }
    for (const DistributedRecord& r : lc.distributed) {
      const auto e = static_cast<std::size_t>(r.element);
      const Element& el = elements_[e];
      const double a1 = r.r1 * el.length, a2 = r.r2 * el.length;
      if (r.direction < 3) {
        LineLoad& w = s.lines[nextLine[e]++];
        w = LineLoad{};
        w.a1 = a1;
        w.a2 = a2;
        w.q1[static_cast<std::size_t>(r.direction)] = r.v1;
        w.q2[static_cast<std::size_t>(r.direction)] = r.v2;
      } else {
        Vec3 q1{}, q2{};
        q1[static_cast<std::size_t>(r.direction - 3)] = r.v1;
        q2[static_cast<std::size_t>(r.direction - 3)] = r.v2;
        global(e, a1, a2, q1, q2);
      }
    }
    return s;
  }

  // The joint loads, prescribed values and span loads of every case, and the fixed-end forces
  // of the loaded elements (in parallel); the notes come in the order of the cases and, within
  // a case, of the elements.
  std::vector<PreparedCase> PrepareCases() {
    const std::size_t nc = model_.cases.size(), ne = elements_.size();
    std::vector<PreparedCase> cases(nc);
    std::vector<std::vector<std::string>> jointNotes(nc), elementNotes(nc);
    ParallelFor(nc, CaseGrain(), [&](std::size_t begin, std::size_t end) {
      for (std::size_t c = begin; c < end; ++c) {
        PreparedCase& pc = cases[c];
        JointLoads(static_cast<int>(c), pc, jointNotes[c]);
        pc.loads = CollectSpanLoads(model_.cases[c]);
        pc.fixedOf.assign(ne, kUnloaded);
        for (std::size_t e = 0; e < ne; ++e)
          if (pc.loads.Loaded(e)) {
            pc.fixedOf[e] = static_cast<std::uint32_t>(pc.fixedEnd.size());
            pc.fixedEnd.emplace_back();
          }
      }
    });
    // The loaded elements of every case: (case, element).
    std::vector<std::pair<std::uint32_t, std::uint32_t>> loaded;
    for (std::size_t c = 0; c < nc; ++c)
      for (std::size_t e = 0; e < ne; ++e)
        if (cases[c].fixedOf[e] != kUnloaded)
          loaded.emplace_back(static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(e));
    // Where the loaded elements of each case begin in `loaded`.
    std::vector<std::size_t> firstLoaded(nc + 1, 0);
    for (std::size_t c = 0; c < nc; ++c)
      firstLoaded[c + 1] = firstLoaded[c] + cases[c].fixedEnd.size();
    // Span-load components in a group without stiffness cannot be carried: they are dropped
    // (one bit per local DOF).
    std::vector<unsigned char> dropped(loaded.size(), 0);
    ParallelFor(loaded.size(), 64, [&](std::size_t begin, std::size_t end) {
      std::vector<double> cuts;
      for (std::size_t k = begin; k < end; ++k) {
        PreparedCase& pc = cases[loaded[k].first];
        const std::size_t e = loaded[k].second;
        const Element& el = elements_[e];
        SpanLoads& loads = pc.loads;
        const std::span<PointLoad> points(loads.points.data() + loads.firstPoint[e],
                                          loads.firstPoint[e + 1] - loads.firstPoint[e]);
        const std::span<LineLoad> lines(loads.lines.data() + loads.firstLine[e],
                                        loads.firstLine[e + 1] - loads.firstLine[e]);
        unsigned char mask = 0;
        auto drop = [&](double& v, int localDof) {
          if (el.stiff[static_cast<std::size_t>(kGroupOfDof[static_cast<std::size_t>(localDof)])]) return;
          if (v != 0) mask = static_cast<unsigned char>(mask | (1u << localDof));
          v = 0;
        };
        for (PointLoad& p : points)
          for (int d = 0; d < 3; ++d) {
            drop(p.p[static_cast<std::size_t>(d)], d);
            drop(p.m[static_cast<std::size_t>(d)], d + 3);
          }
        for (LineLoad& w : lines)
          for (int d = 0; d < 3; ++d) {
            drop(w.q1[static_cast<std::size_t>(d)], d);
            drop(w.q2[static_cast<std::size_t>(d)], d);
          }
        dropped[k] = mask;
        Vec12 r = FixedEndForces(el, points, lines, cuts);
        if (el.k0Index >= 0) {
          const Mat12& k0 = k0_[static_cast<std::size_t>(el.k0Index)];
          Mat12 kc = k0;
          Condense(el, k0, kc, &r);
        }
        pc.fixedEnd[pc.fixedOf[e]] = r;
      }
    });
    // Equivalent joint loads -T^T r, element after element within a case (cases in parallel).
    ParallelFor(nc, CaseGrain(), [&](std::size_t begin, std::size_t end) {
      for (std::size_t c = begin; c < end; ++c) EquivalentLoads(c, cases[c], loaded, dropped,
                                                                firstLoaded, elementNotes[c]);
    });
    for (std::size_t c = 0; c < nc; ++c) {
      for (std::string& note : jointNotes[c]) Note(std::move(note));
      for (std::string& note : elementNotes[c]) Note(std::move(note));
    }
    return cases;
  }

  // The equivalent joint loads of the loaded elements of case c into its load vector; the notes
  // of dropped components and of loads on inactive DOFs go to `notes`.
  void EquivalentLoads(std::size_t c, PreparedCase& pc,
                       const std::vector<std::pair<std::uint32_t, std::uint32_t>>& loaded,
                       const std::vector<unsigned char>& dropped,
                       const std::vector<std::size_t>& firstLoaded,
                       std::vector<std::string>& notes) const {
    const std::string caseName = "load case " + model_.cases[c].name;
    for (std::size_t k = firstLoaded[c]; k < firstLoaded[c + 1]; ++k) {
      const std::size_t e = loaded[k].second;
      const Element& el = elements_[e];
      if (dropped[k]) {
        std::vector<int> dofs;
        for (int d = 0; d < 6; ++d)
          if (dropped[k] & (1u << d)) dofs.push_back(d);
        notes.push_back(caseName + ", " + ElementName(model_, static_cast<int>(e)) +
                        ": span-load components without stiffness (" +
                        DofList(dofs, kLocalNames) + ") are dropped");
      }
      const Vec12& r = pc.fixedEnd[pc.fixedOf[e]];
      std::vector<int> inactive;
      double largest = 0;
      std::array<double, 12> eqv{};
      for (int b = 0; b < 4; ++b) {
        const Vec3 loc{r[static_cast<std::size_t>(b * 3)], r[static_cast<std::size_t>(b * 3 + 1)],
                       r[static_cast<std::size_t>(b * 3 + 2)]};
        const Vec3 g = el.ToGlobal(loc);
        for (int d = 0; d < 3; ++d) {
          eqv[static_cast<std::size_t>(b * 3 + d)] = -g[static_cast<std::size_t>(d)];
          largest = std::max(largest, std::fabs(g[static_cast<std::size_t>(d)]));
        }
      }
      for (int d = 0; d < 12; ++d) {
        const double v = eqv[static_cast<std::size_t>(d)];
        const int q = el.eq[static_cast<std::size_t>(d)];
        if (q >= 0) {
          pc.p[q] += v;
        } else if (std::fabs(v) > 1e-12 * largest &&
                   std::find(inactive.begin(), inactive.end(), d % 6) == inactive.end()) {
          inactive.push_back(d % 6);
        }
      }
      if (!inactive.empty()) {
        std::sort(inactive.begin(), inactive.end());
        notes.push_back(caseName + ", " + ElementName(model_, static_cast<int>(e)) +
                        ": joint loads from span loads on inactive degrees of freedom (" +
                        DofList(inactive, kDofNames) + ") are dropped");
      }
    }
  }

  // The joint forces and prescribed values of case ci; their notes go to `notes`.
  void JointLoads(int ci, PreparedCase& pc, std::vector<std::string>& notes) const {
    const LoadCase& lc = model_.cases[static_cast<std::size_t>(ci)];
    pc.p = Eigen::VectorXd::Zero(neq_);
    pc.prescribed = Eigen::VectorXd::Zero(neq_);
    pc.jointForces.assign(model_.joints.size(), Vec6{});
    const std::string caseName = "load case " + lc.name;
    for (const JointRecord& r : lc.forces) {
      std::vector<int> dropped;
      for (int d = 0; d < 6; ++d) {
        const double v = r.values[static_cast<std::size_t>(d)];
        const int q = eqOf_[static_cast<std::size_t>(r.joint) * 6 + static_cast<std::size_t>(d)];
        if (q < 0) {
          if (v != 0) dropped.push_back(d);
          continue;
        }
        pc.p[q] += v;
        pc.jointForces[static_cast<std::size_t>(r.joint)][static_cast<std::size_t>(d)] += v;
      }
      if (!dropped.empty())
        notes.push_back(caseName + ", line " + std::to_string(r.line) + ": joint loads on inactive " +
                        "degrees of freedom (" + DofList(dropped, kDofNames) + ") of " +
                        JointName(r.joint) + " are dropped");
    }
    for (const JointRecord& r : lc.displacements) {
      std::vector<int> ignored;
      for (int d = 0; d < 6; ++d) {
        const double v = r.values[static_cast<std::size_t>(d)];
        if (v == 0) continue;
        const int q = eqOf_[static_cast<std::size_t>(r.joint) * 6 + static_cast<std::size_t>(d)];
        if (q < 0 || !model_.restrained[static_cast<std::size_t>(r.joint)][static_cast<std::size_t>(d)])
          ignored.push_back(d);
        else
          pc.prescribed[q] += v;
      }
      if (!ignored.empty())
        notes.push_back(caseName + ", line " + std::to_string(r.line) + ": prescribed displacements of " +
                        JointName(r.joint) + " on free or inactive degrees of freedom (" +
                        DofList(ignored, kDofNames) + ") are ignored");
    }
  }

  void Partition(const std::vector<PreparedCase>& cases) {
    kind_.assign(static_cast<std::size_t>(neq_), Kind::kFree);
    std::vector<int> held;
    std::vector<double> largest;
    for (const PreparedCase& c : cases)
      largest.push_back(c.p.size() > 0 ? c.p.cwiseAbs().maxCoeff() : 0.0);
    for (int q = 0; q < neq_; ++q) {
      const int j = jointOfEq_[static_cast<std::size_t>(q)], d = dofOfEq_[static_cast<std::size_t>(q)];
      if (model_.restrained[static_cast<std::size_t>(j)][static_cast<std::size_t>(d)]) {
        kind_[static_cast<std::size_t>(q)] = Kind::kRestrained;
        ++results_.restrainedEquations;
        continue;
      }
      if (k_.Diagonal(q) != 0) continue;
      for (std::size_t c = 0; c < cases.size(); ++c) {
        if (std::fabs(cases[c].p[q]) > 1e-12 * largest[c] && cases[c].p[q] != 0)
          throw AnalysisError(JointName(j) + ", DOF " + kDofNames[static_cast<std::size_t>(d)] +
                              ": loaded in load case " + model_.cases[c].name +
                              " but no element or spring gives it stiffness");
      }
      kind_[static_cast<std::size_t>(q)] = Kind::kHeld;
      held.push_back(q);
    }
    results_.heldEquations = static_cast<int>(held.size());
    if (!held.empty()) {
      std::string list;
      for (int q : held) {
        if (!list.empty()) list += ", ";
        list += std::to_string(model_.joints[static_cast<std::size_t>(jointOfEq_[static_cast<std::size_t>(q)])].label) +
                " " + kDofNames[static_cast<std::size_t>(dofOfEq_[static_cast<std::size_t>(q)])];
      }
      Note("degrees of freedom without stiffness, held at 0: " + list);
    }
    freeIndex_.assign(static_cast<std::size_t>(neq_), -1);
    for (int q = 0; q < neq_; ++q)
      if (kind_[static_cast<std::size_t>(q)] == Kind::kFree) {
        freeIndex_[static_cast<std::size_t>(q)] = static_cast<int>(freeEqs_.size());
        freeEqs_.push_back(q);
      }
    results_.freeEquations = static_cast<int>(freeEqs_.size());
  }

  // The free part of K, lower triangle, on the entries something contributed to.
  LowerMatrix FreeLower() const {
    LowerMatrix m;
    m.n = static_cast<int>(freeEqs_.size());
    m.colStart.reserve(freeEqs_.size() + 1);
    m.rows.reserve(k_.values.size() / 2 + freeEqs_.size());
    m.values.reserve(m.rows.capacity());
    m.colStart.push_back(0);
    for (const int col : freeEqs_) {
      const int fc = freeIndex_[static_cast<std::size_t>(col)];
      for (int at = k_.colStart[static_cast<std::size_t>(col)];
           at < k_.colStart[static_cast<std::size_t>(col) + 1]; ++at) {
        if (!k_.touched[static_cast<std::size_t>(at)]) continue;
        const int fr = freeIndex_[static_cast<std::size_t>(k_.rows[static_cast<std::size_t>(at)])];
        if (fr < fc) continue;
        m.rows.push_back(fr);
        m.values.push_back(k_.values[static_cast<std::size_t>(at)]);
      }
      m.colStart.push_back(static_cast<int>(m.rows.size()));
    }
    return m;
  }

  void Factorize() {
    const auto nf = static_cast<Eigen::Index>(freeEqs_.size());
    if (nf == 0) return;
    LowerMatrix kff = FreeLower();
    std::vector<double> diag(freeEqs_.size());
    for (std::size_t c = 0; c < freeEqs_.size(); ++c)
      diag[c] = kff.values[static_cast<std::size_t>(kff.colStart[c])];  // rows sorted: first
#ifdef VEK_HAVE_CHOLMOD
    const CholmodLibrary* lib = nullptr;
    if (freeEqs_.size() >= kCholmodMinEquations && factorization_ == Factorization::kBest)
      lib = Cholmod();
    if (lib) {
      // A factorization whose every pivot stays far above the mechanism test is used; any
      // other (a mechanism, or a pivot near the test) is decided as by the simplicial LDLT, so
      // that a mechanism is always reported at the same joint and DOF.
      auto f = std::make_unique<CholmodFactor>(*lib);
      bool clear = f->Factorize(kff);
      for (std::size_t k = 0; clear && k < freeEqs_.size(); ++k) {
        const auto m = static_cast<std::size_t>(f->EquationOf(k));
        clear = f->Pivot(k) > kSuspectPivot * diag[m];
      }
      if (clear) {
        cholmod_ = std::move(f);
        results_.supernodal = true;
        return;
      }
    }
#endif
    const Eigen::Map<const Eigen::SparseMatrix<double>> lower(
        nf, nf, static_cast<Eigen::Index>(kff.values.size()), kff.colStart.data(),
        kff.rows.data(), kff.values.data());
    ldlt_ = std::make_unique<Ldlt>();
    ldlt_->compute(lower);
    const auto& pinv = ldlt_->permutationPinv().indices();
    const bool ok = ldlt_->info() == Eigen::Success;
    const Eigen::VectorXd dvec = ldlt_->vectorD();
    for (Eigen::Index k = 0; k < nf; ++k) {
      const Eigen::Index m = pinv(k);
      if (!(dvec(k) > 1e-10 * diag[static_cast<std::size_t>(m)])) MechanismAt(static_cast<int>(m));
    }
    if (!ok) throw AnalysisError("the stiffness matrix could not be factorized");
  }

  [[noreturn]] void MechanismAt(int freeEq) const {
    const int q = freeEqs_[static_cast<std::size_t>(freeEq)];
    throw AnalysisError("the structure is unstable (a mechanism) at " +
                        JointName(jointOfEq_[static_cast<std::size_t>(q)]) + ", DOF " +
                        kDofNames[static_cast<std::size_t>(dofOfEq_[static_cast<std::size_t>(q)])]);
  }

  // K u over all equations, column after column.
  Eigen::VectorXd Multiply(const Eigen::Ref<const Eigen::VectorXd>& u) const {
    Eigen::VectorXd r = Eigen::VectorXd::Zero(neq_);
    for (int col = 0; col < neq_; ++col) {
      const double uc = u[col];
      if (uc == 0) continue;
      for (int at = k_.colStart[static_cast<std::size_t>(col)];
           at < k_.colStart[static_cast<std::size_t>(col) + 1]; ++at)
        r[k_.rows[static_cast<std::size_t>(at)]] += k_.values[static_cast<std::size_t>(at)] * uc;
    }
    return r;
  }

  // The displacements of every case (column c: case c, all equations): prescribed at the
  // restrained equations, 0 at the held ones, all cases solved as one block.
  Eigen::MatrixXd SolveAll(const std::vector<PreparedCase>& cases) const {
    const auto nc = static_cast<Eigen::Index>(cases.size());
    const std::size_t nf = freeEqs_.size();
    Eigen::MatrixXd u = Eigen::MatrixXd::Zero(neq_, nc);
    Eigen::MatrixXd rhs(static_cast<Eigen::Index>(nf), nc);
    for (Eigen::Index c = 0; c < nc; ++c) {
      const PreparedCase& pc = cases[static_cast<std::size_t>(c)];
      bool anyPrescribed = false;
      for (int q = 0; q < neq_; ++q)
        if (kind_[static_cast<std::size_t>(q)] == Kind::kRestrained && pc.prescribed[q] != 0) {
          u(q, c) = pc.prescribed[q];
          anyPrescribed = true;
        }
      for (std::size_t f = 0; f < nf; ++f) rhs(static_cast<Eigen::Index>(f), c) = pc.p[freeEqs_[f]];
      if (anyPrescribed) {
        const Eigen::VectorXd kr = Multiply(u.col(c));  // K_fr u_r on the free rows
        for (std::size_t f = 0; f < nf; ++f) rhs(static_cast<Eigen::Index>(f), c) -= kr[freeEqs_[f]];
      }
    }
    if (nf == 0 || nc == 0) return u;
#ifdef VEK_HAVE_CHOLMOD
    if (cholmod_) cholmod_->Solve(rhs.data(), nf, static_cast<std::size_t>(nc));
#endif
    if (ldlt_)
      for (Eigen::Index c = 0; c < nc; ++c) {
        const Eigen::VectorXd b = rhs.col(c);
        rhs.col(c) = ldlt_->solve(b);
      }
    for (std::size_t f = 0; f < nf; ++f) u.row(freeEqs_[f]) = rhs.row(static_cast<Eigen::Index>(f));
    return u;
  }

  // The end forces of every element in every case and the largest station forces (in
  // parallel), then case after case the reactions and the equilibrium. A case whose results are
  // not finite fails, the first one (and within it the first element) in order.
  void SolveCases(std::vector<PreparedCase>& cases, const Eigen::MatrixXd& u) {
    const std::size_t nc = cases.size(), nj = model_.joints.size(), ne = elements_.size();
    auto notFinite = [&](std::size_t c) {
      return AnalysisError("load case " + model_.cases[c].name + ": the displacements are not finite");
    };
    results_.cases.resize(nc);
    for (std::size_t c = 0; c < nc; ++c) {
      CaseResult& res = results_.cases[c];
      res.spans = spans_;
      res.displacements.assign(nj, Vec6{});
      for (int q = 0; q < neq_; ++q)
        res.displacements[static_cast<std::size_t>(jointOfEq_[static_cast<std::size_t>(q)])]
                         [static_cast<std::size_t>(dofOfEq_[static_cast<std::size_t>(q)])] =
            u(q, static_cast<Eigen::Index>(c));
      res.endForces.resize(ne);
      if (ne == 0 && !u.col(static_cast<Eigen::Index>(c)).allFinite()) throw notFinite(c);
    }
    std::vector<std::array<double, 2>> largest(nc * ne);  // force, moment per case and element
    ParallelFor(nc * ne, 256, [&](std::size_t begin, std::size_t end) {
      std::vector<Station> stations;
      for (std::size_t item = begin; item < end; ++item) {
        const std::size_t c = item / ne, e = item % ne;
        if (e == 0 && !u.col(static_cast<Eigen::Index>(c)).allFinite()) throw notFinite(c);
        const PreparedCase& pc = cases[c];
        CaseResult& res = results_.cases[c];
        const Element& el = elements_[e];
        Vec12 ul{};
        for (int b = 0; b < 4; ++b) {
          const int joint = b < 2 ? el.i : el.j;
          const auto& dj = res.displacements[static_cast<std::size_t>(joint)];
          const Vec3 g{dj[static_cast<std::size_t>((b % 2) * 3)], dj[static_cast<std::size_t>((b % 2) * 3 + 1)],
                       dj[static_cast<std::size_t>((b % 2) * 3 + 2)]};
          const Vec3 l = el.ToLocal(g);
          for (int d = 0; d < 3; ++d) ul[static_cast<std::size_t>(b * 3 + d)] = l[static_cast<std::size_t>(d)];
        }
        Vec12 f = pc.fixedOf[e] == kUnloaded ? Vec12{} : pc.fixedEnd[pc.fixedOf[e]];
        for (int r = 0; r < 12; ++r) {
          double v = 0;
          for (int d = 0; d < 12; ++d) v += At(el.k, r, d) * ul[static_cast<std::size_t>(d)];
          f[static_cast<std::size_t>(r)] += v;
        }
        for (double v : f)
          if (!std::isfinite(v))
            throw AnalysisError("load case " + model_.cases[c].name + ": the forces of " +
                                ElementName(model_, static_cast<int>(e)) + " are not finite");
        res.endForces[e] = f;
        const int nseg = model_.frames[e].nseg;
        stations.resize(static_cast<std::size_t>(nseg) + 1);
        StationForces(el.length, nseg, f, pc.loads.Points(e), pc.loads.Lines(e), stations.data());
        std::array<double, 2>& m = largest[item];
        m = {0, 0};
        for (const Station& st : stations)
          for (std::size_t k = 0; k < 3; ++k) {
            m[0] = std::max(m[0], std::fabs(st.forces[k]));
            m[1] = std::max(m[1], std::fabs(st.forces[k + 3]));
          }
      }
    });
    ParallelFor(nc, CaseGrain(), [&](std::size_t begin, std::size_t end) {
      for (std::size_t c = begin; c < end; ++c) {
        CaseResult& res = results_.cases[c];
        for (std::size_t e = 0; e < ne; ++e) {
          res.largestStationForce = std::max(res.largestStationForce, largest[c * ne + e][0]);
          res.largestStationMoment = std::max(res.largestStationMoment, largest[c * ne + e][1]);
        }
        ReactionsAndEquilibrium(cases[c], res);
        res.loads = std::move(cases[c].loads);
        cases[c] = PreparedCase{};
      }
    });
  }

  // Cases one by one on threads when there is enough work in each (else all on this thread).
  std::size_t CaseGrain() const {
    const std::size_t nc = std::max<std::size_t>(model_.cases.size(), 1);
    return elements_.size() * nc < 4096 ? nc : 1;
  }

  // The reactions of a case from its end forces, and its equilibrium.
  void ReactionsAndEquilibrium(const PreparedCase& pc, CaseResult& res) const {
    const std::size_t nj = model_.joints.size(), ne = elements_.size();
    // The element forces gathered at the joints.
    std::vector<Vec6> jointSum(nj, Vec6{});
    for (std::size_t e = 0; e < ne; ++e) {
      const Element& el = elements_[e];
      const Vec12& f = res.endForces[e];
      for (int b = 0; b < 4; ++b) {
        const int joint = b < 2 ? el.i : el.j;
        const Vec3 g = el.ToGlobal({f[static_cast<std::size_t>(b * 3)], f[static_cast<std::size_t>(b * 3 + 1)],
                                    f[static_cast<std::size_t>(b * 3 + 2)]});
        for (int c = 0; c < 3; ++c)
          jointSum[static_cast<std::size_t>(joint)][static_cast<std::size_t>((b % 2) * 3 + c)] +=
              g[static_cast<std::size_t>(c)];
      }
    }

    // Reactions: restraint forces plus spring forces, at active DOFs.
    for (int j : results_.supports) {
      const auto ju = static_cast<std::size_t>(j);
      Vec6 r{};
      for (std::size_t d = 0; d < 6; ++d) {
        if (!model_.active[d]) continue;
        if (model_.restrained[ju][d])
          r[d] = jointSum[ju][d] - pc.jointForces[ju][d];
        else if (model_.springs[ju][d] > 0)
          r[d] = -model_.springs[ju][d] * res.displacements[ju][d];
      }
      res.reactions.push_back(r);
    }

    // Equilibrium of the whole structure about the origin.
    Equilibrium& eq = res.equilibrium;
    for (const Joint& jt : model_.joints)
      for (double x : jt.x) eq.extent = std::max(eq.extent, std::fabs(x));
    auto add = [](Vec6& sum, Vec6& scale, const Vec3& at, const Vec3& f, const Vec3& m) {
      const Vec3 mm = Cross(at, f);
      for (std::size_t k = 0; k < 3; ++k) {
        sum[k] += f[k];
        scale[k] += std::fabs(f[k]);
        sum[k + 3] += mm[k] + m[k];
        scale[k + 3] += std::fabs(mm[k] + m[k]);
      }
    };
    for (std::size_t j = 0; j < nj; ++j) {
      const Vec6& p = pc.jointForces[j];
      if (p == Vec6{}) continue;
      add(eq.applied, eq.scale, model_.joints[j].x, {p[0], p[1], p[2]}, {p[3], p[4], p[5]});
    }
    for (std::size_t e = 0; e < ne; ++e) {
      if (!pc.loads.Loaded(e)) continue;
      const Element& el = elements_[e];
      for (const PointLoad& p : pc.loads.Points(e)) {
        const Vec3 at{el.origin[0] + p.a * el.axes[0][0], el.origin[1] + p.a * el.axes[0][1],
                      el.origin[2] + p.a * el.axes[0][2]};
        add(eq.applied, eq.scale, at, el.ToGlobal(p.p), el.ToGlobal(p.m));
      }
      for (const LineLoad& w : pc.loads.Lines(e)) {
        Vec3 f, s;
        LineResultant(w, w.a1, w.a2, 0, f, s);
        const Vec3 fg = el.ToGlobal(f);
        const Vec3 sg = el.ToGlobal(s);
        // The force acts at its centroid: origin x F + e1 x int t q.
        const Vec3 m = Cross(el.axes[0], sg);
        add(eq.applied, eq.scale, el.origin, fg, m);
      }
    }
    for (std::size_t s = 0; s < results_.supports.size(); ++s) {
      const Vec6& r = res.reactions[s];
      add(eq.reactions, eq.scale, model_.joints[static_cast<std::size_t>(results_.supports[s])].x,
          {r[0], r[1], r[2]}, {r[3], r[4], r[5]});
    }
  }

  enum class Kind { kFree, kRestrained, kHeld };

  const Model& model_;
  Results results_;
  std::vector<Element> elements_;
  std::vector<Mat12> k0_;
  std::shared_ptr<const ElementSpans> spans_;
  std::vector<int> activeDofs_;
  int nd_ = 0;
  std::vector<int> eqOf_;
  std::vector<int> jointOfEq_, dofOfEq_;
  int neq_ = 0;
  std::vector<int> adjStart_, adj_;
  SparseStiffness k_;
  std::vector<Kind> kind_;
  std::vector<int> freeEqs_, freeIndex_;
  using Ldlt =
      Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>, Eigen::Lower, Eigen::AMDOrdering<int>>;
  std::unique_ptr<Ldlt> ldlt_;
  [[maybe_unused]] Factorization factorization_;  // (read only where CHOLMOD is built in)
#ifdef VEK_HAVE_CHOLMOD
  std::unique_ptr<CholmodFactor> cholmod_;
#endif
};

}  // namespace

void CaseResult::StationsInto(std::size_t e, Station* out) const {
  StationForces(spans->lengths[e], spans->nseg[e], endForces[e], loads.Points(e), loads.Lines(e),
                out);
}

std::vector<Station> CaseResult::Stations(std::size_t e) const {
  std::vector<Station> s(StationCount(e));
  StationsInto(e, s.data());
  return s;
}

Results Analyze(const Model& model, Factorization factorization) {
  return Analysis(model, factorization).Run();
}

bool HasSupernodalFactorization() {
#ifdef VEK_HAVE_CHOLMOD
  return Cholmod() != nullptr;
#else
  return false;
#endif
}

}  // namespace sapsolver
