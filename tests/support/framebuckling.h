// The elastic buckling of a plane frame: linear stiffness and the geometric stiffness of the
// members' axial forces, both of the cubic beam element, and the least factor on those forces at
// which the frame buckles (a generalized eigenvalue problem). Used by the tests to find what
// effective length a frame gives each column, independently of the code's rules.
#pragma once
#include <cstddef>
#include <functional>
#include <vector>

namespace vek::testsupport {

struct PlaneFrame {
  // A joint in the frame's plane (x across, z up) with the displacements held at it.
  struct Joint {
    double x = 0, z = 0;
    bool holdX = false, holdZ = false, holdRotation = false;
  };
  // A straight prismatic piece between two joints: modulus, area, inertia in the frame's plane,
  // hinges at its ends, and its axial force, compression positive.
  struct Piece {
    std::size_t start = 0, end = 0;
    double E = 0, A = 0, I = 0;
    bool hingeStart = false, hingeEnd = false;
    double N = 0;
  };
  std::vector<Joint> joints;
  std::vector<Piece> pieces;

  std::size_t AddJoint(double x, double z);
  // A member from joint `start` to joint `end` in `count` pieces, each piece with the area and
  // inertia that area(t) and inertia(t) give at its middle (t from 0 at the start to 1 at the
  // end); the hinges at the member's ends. The pieces' indexes, from the start.
  std::vector<std::size_t> AddMember(std::size_t start, std::size_t end, int count, double E,
                                     const std::function<double(double)>& area,
                                     const std::function<double(double)>& inertia,
                                     bool hingeStart = false, bool hingeEnd = false);
};

// The least positive factor alpha_cr on the pieces' axial forces at which the frame buckles:
// (K - alpha G) u = 0 over the free displacements. 0 when no compression can make it buckle.
// Throws std::runtime_error when the frame is a mechanism (K not positive definite).
double CriticalLoadFactor(const PlaneFrame& frame);

// The effective-length factor of a member of length H, modulus E and inertia I that carries N
// at the frame's buckling: mu = (pi / H) sqrt(E I / (alpha_cr N)).
double BucklingLengthFactor(double E, double I, double N, double alphaCr, double H);

}  // namespace vek::testsupport
