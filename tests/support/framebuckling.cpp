/*
 * Finds the elastic critical load factor of a plane frame by linear buckling analysis. A
 * PlaneFrame collects joints and pieces, and AddMember splits a member into pieces joined at new
 * joints, taking area and inertia at each piece's middle. CriticalLoadFactor numbers the free
 * degrees of freedom, assembles the elastic stiffness K and the geometric stiffness G scaled by
 * each piece's compression N, and finds the least positive alpha at which K − alpha·G turns
 * singular. BucklingLengthFactor turns that factor into an effective length factor through Euler's
 * formula.
 */
#include "tests/support/framebuckling.h"

#include <Eigen/Cholesky>
#include <Eigen/Dense>
#include <Eigen/Eigenvalues>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace vek::testsupport {

std::size_t PlaneFrame::AddJoint(double x, double z) {
  joints.push_back({x, z});
  return joints.size() - 1;
}

std::vector<std::size_t> PlaneFrame::AddMember(std::size_t start, std::size_t end, int count,
                                               double E,
                                               const std::function<double(double)>& area,
                                               const std::function<double(double)>& inertia,
                                               bool hingeStart, bool hingeEnd) {
  // Copies, not references, because AddJoint below can grow joints and move its elements.
  const Joint a = joints.at(start), b = joints.at(end);
  std::vector<std::size_t> made;
  std::size_t from = start;
  for (int k = 0; k < count; ++k) {
    // t1 is where this piece ends along the member, and mid is its middle: with count 4 and k 0,
    // t1 = 0.25 and mid = 0.125.
    const double t1 = static_cast<double>(k + 1) / count, mid = (k + 0.5) / count;
    // The last piece reuses the given end joint, so that a count of 1 adds no joint.
    const std::size_t to = k + 1 == count ? end : AddJoint(a.x + (b.x - a.x) * t1,
                                                           a.z + (b.z - a.z) * t1);
    Piece p;
    p.start = from;
    p.end = to;
    p.E = E;
    p.A = area(mid);
    p.I = inertia(mid);
    // A hinge belongs only to the member's outer ends, never to the joints between its pieces.
    p.hingeStart = hingeStart && k == 0;
    p.hingeEnd = hingeEnd && k + 1 == count;
    pieces.push_back(p);
    made.push_back(pieces.size() - 1);
    from = to;
  }
  return made;
}

namespace {

using Matrix6 = Eigen::Matrix<double, 6, 6>;

// The stiffness and the geometric stiffness (per unit compression) of a piece in its own axes:
// axial, transverse and rotation at each end.
void LocalMatrices(double E, double A, double I, double L, Matrix6& k, Matrix6& g) {
  k.setZero();
  g.setZero();
  const double ea = E * A / L, ei = E * I;
  k(0, 0) = k(3, 3) = ea;
  k(0, 3) = k(3, 0) = -ea;
  const std::array<int, 4> b{1, 2, 4, 5};
  const double kb[4][4] = {{12 * ei / (L * L * L), 6 * ei / (L * L), -12 * ei / (L * L * L), 6 * ei / (L * L)},
                           {6 * ei / (L * L), 4 * ei / L, -6 * ei / (L * L), 2 * ei / L},
                           {-12 * ei / (L * L * L), -6 * ei / (L * L), 12 * ei / (L * L * L), -6 * ei / (L * L)},
                           {6 * ei / (L * L), 2 * ei / L, -6 * ei / (L * L), 4 * ei / L}};
  const double gb[4][4] = {{36, 3 * L, -36, 3 * L},
                           {3 * L, 4 * L * L, -3 * L, -L * L},
                           {-36, -3 * L, 36, -3 * L},
                           {3 * L, -L * L, -3 * L, 4 * L * L}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      k(b[r], b[c]) = kb[r][c];
      // The geometric terms share the factor 1/(30L); for L = 2 the first becomes 36/60 = 0.6.
      g(b[r], b[c]) = gb[r][c] / (30 * L);
    }
}

}  // namespace

double CriticalLoadFactor(const PlaneFrame& frame) {
  // Equation numbers: three per joint, and a rotation of its own for each hinged piece end; a
  // joint rotation that only hinged ends meet has no stiffness and is left out.
  const std::size_t nj = frame.joints.size();
  // A joint rotation counts once any piece meets the joint without a hinge there.
  std::vector<bool> rotationUsed(nj, false);
  for (const auto& p : frame.pieces) {
    if (!p.hingeStart) rotationUsed.at(p.start) = true;
    if (!p.hingeEnd) rotationUsed.at(p.end) = true;
  }
  std::vector<std::array<int, 3>> jointEq(nj);
  int n = 0;
  for (std::size_t j = 0; j < nj; ++j) {
    const auto& joint = frame.joints[j];
    // -1 marks a held or dropped freedom, which the assembly below skips.
    jointEq[j][0] = joint.holdX ? -1 : n++;
    jointEq[j][1] = joint.holdZ ? -1 : n++;
    jointEq[j][2] = joint.holdRotation || !rotationUsed[j] ? -1 : n++;
  }
  std::vector<std::array<int, 6>> pieceEq;
  for (const auto& p : frame.pieces) {
    std::array<int, 6> e{jointEq[p.start][0], jointEq[p.start][1], jointEq[p.start][2],
                         jointEq[p.end][0],   jointEq[p.end][1],   jointEq[p.end][2]};
    // A hinged end turns on its own, apart from the joint and from any other hinged end there.
    if (p.hingeStart) e[2] = n++;
    if (p.hingeEnd) e[5] = n++;
    pieceEq.push_back(e);
  }
  // With no free freedom at all, the result is 0, the same as for no buckling.
  if (n == 0) return 0;

  Eigen::MatrixXd K = Eigen::MatrixXd::Zero(n, n), G = Eigen::MatrixXd::Zero(n, n);
  for (std::size_t i = 0; i < frame.pieces.size(); ++i) {
    const auto& p = frame.pieces[i];
    const auto& a = frame.joints[p.start];
    const auto& b = frame.joints[p.end];
    const double dx = b.x - a.x, dz = b.z - a.z, L = std::hypot(dx, dz);
    if (!(L > 0)) throw std::runtime_error("a piece of no length");
    const double c = dx / L, s = dz / L;
    Matrix6 k, g, T = Matrix6::Zero();
    LocalMatrices(p.E, p.A, p.I, L, k, g);
    for (int e = 0; e < 2; ++e) {
      T(3 * e, 3 * e) = c;
      T(3 * e, 3 * e + 1) = s;
      T(3 * e + 1, 3 * e) = -s;
      T(3 * e + 1, 3 * e + 1) = c;
      T(3 * e + 2, 3 * e + 2) = 1;
    }
    // T turns global displacements into the piece's axes, so the product puts the local matrices
    // into global axes; a piece with N = 0 adds nothing to G.
    const Matrix6 kg = T.transpose() * k * T, gg = T.transpose() * (p.N * g) * T;
    for (int r = 0; r < 6; ++r) {
      if (pieceEq[i][r] < 0) continue;
      for (int q = 0; q < 6; ++q) {
        if (pieceEq[i][q] < 0) continue;
        K(pieceEq[i][r], pieceEq[i][q]) += kg(r, q);
        G(pieceEq[i][r], pieceEq[i][q]) += gg(r, q);
      }
    }
  }
  // Cholesky succeeds only for a positive definite K, so a free freedom with no stiffness fails
  // here before the eigen solve.
  if (Eigen::LLT<Eigen::MatrixXd>(K).info() != Eigen::Success)
    throw std::runtime_error("the frame is a mechanism");
  // G u = (1 / alpha) K u: the largest positive eigenvalue gives the least positive alpha.
  const Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::MatrixXd> solver(G, K,
                                                                         Eigen::EigenvaluesOnly);
  if (solver.info() != Eigen::Success) throw std::runtime_error("no eigenvalues");
  // (An eigenvalue of the order of round-off against the largest magnitude counts as none.)
  const double largest = solver.eigenvalues().maxCoeff();
  const double scale = solver.eigenvalues().cwiseAbs().maxCoeff();
  // Without compression all eigenvalues are about 0, and the result is 0.
  return largest > 1e-9 * scale ? 1 / largest : 0;
}

double BucklingLengthFactor(double E, double I, double N, double alphaCr, double H) {
  // From alpha·N = π²EI/(μH)²: with EI = 1, alpha·N = π² and H = 1, μ = 1.
  return std::numbers::pi / H * std::sqrt(E * I / (alphaCr * N));
}

}  // namespace vek::testsupport
