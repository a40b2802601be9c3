// The frame model as read from a ".S2K" solver input, with every reference resolved.
#pragma once
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace sapsolver {

// Global degrees of freedom of a joint, in the order of the input's DOF names.
enum Dof : int { kUX = 0, kUY, kUZ, kRX, kRY, kRZ };
inline constexpr std::array<const char*, 6> kDofNames = {"UX", "UY", "UZ", "RX", "RY", "RZ"};
// Local end DOFs of an element end, in the order of the release names.
inline constexpr std::array<const char*, 6> kLocalNames = {"U1", "U2", "U3", "R1", "R2", "R3"};

using Vec6 = std::array<double, 6>;

// Bad input: the reason and the 1-based line of the ".S2K" it concerns (0: no line).
class InputError : public std::runtime_error {
 public:
  InputError(int line, const std::string& what) : std::runtime_error(what), line_(line) {}
  int Line() const { return line_; }

 private:
  int line_;
};

// A model that reads well but cannot be analysed (a mechanism, a loaded joint without stiffness,
// a result that is not finite).
class AnalysisError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Joint {
  std::int64_t label = 0;
  std::array<double, 3> x{};
  int line = 0;
};

struct Material {
  std::string name;
  double e = 0, u = 0, w = 0;  // modulus, Poisson's ratio, weight per volume
  int line = 0;
};

// A frame section: a welded I (prismatic) or a non-prismatic one joining two welded I sections.
struct Section {
  std::string name;
  int line = 0;
  bool nonprismatic = false;
  // Welded I: depth, top flange b x tf, web tw, bottom flange bb x tfb; I= overrides.
  std::string material;
  int materialIndex = -1;
  double d = 0, b = 0, tf = 0, tw = 0, bb = 0, tfb = 0;
  bool hasI = false;
  double i33 = 0, i22 = 0;
  // Non-prismatic: the sections at the I and J ends, variation of EI33 and EI22, VL.
  std::string startName, endName;
  int startIndex = -1, endIndex = -1;
  int secLine = 0;
  std::array<int, 2> eiVariation{1, 1};
  double varLength = 1;
};

// Properties of a prismatic section in one material.
struct SectionProperties {
  double a = 0, as2 = 0, as3 = 0, j = 0, i33 = 0, i22 = 0;
};

struct Frame {
  std::int64_t label = 0;
  std::int64_t jointI = 0, jointJ = 0;
  int i = -1, j = -1;  // joint indexes
  std::string section;
  int sectionIndex = -1;
  int nseg = 4;
  double angle = 0;  // degrees
  std::array<bool, 6> releaseI{}, releaseJ{};
  int line = 0;
};

// FORCE and RESTRAINT DISPLACEMENT records: six global values on one joint.
struct JointRecord {
  int joint = -1;
  Vec6 values{};
  int line = 0;
};

// CONCENTRATED SPAN: force and moment at rd x L from the I end, local (U1..R3) or global.
struct ConcentratedRecord {
  int element = -1;
  double rd = 0;
  bool local = true;
  Vec6 values{};
  int line = 0;
};

// DISTRIBUTED SPAN: force per length in one direction (0..2 local 1..3, 3..5 global X..Z),
// linear from v1 at r1 to v2 at r2 (r1 < r2 after reading).
struct DistributedRecord {
  int element = -1;
  double r1 = 0, r2 = 1;
  int direction = 0;
  double v1 = 0, v2 = 0;
  int line = 0;
};

// GRAVITY: per length f x W x A(x) along each global axis.
struct GravityRecord {
  int element = -1;
  std::array<double, 3> factors{};
  int line = 0;
};

struct LoadCase {
  std::string name;
  double selfWeight = 0;
  int line = 0;
  std::vector<JointRecord> forces;
  std::vector<JointRecord> displacements;
  std::vector<ConcentratedRecord> concentrated;
  std::vector<DistributedRecord> distributed;
  std::vector<GravityRecord> gravity;
};

struct Model {
  std::array<bool, 6> active{};
  std::string lengthUnit, forceUnit;  // upper case, as given
  std::vector<Joint> joints;
  std::vector<std::array<bool, 6>> restrained;  // per joint
  std::vector<Vec6> springs;                     // per joint
  std::vector<Material> materials;
  std::vector<Section> sections;
  std::vector<Frame> frames;
  std::vector<LoadCase> cases;
  std::vector<std::string> notes;  // NOTE lines of the reading
};

}  // namespace sapsolver
