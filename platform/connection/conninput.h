// The input of the connection calculation: the frame and settings of ".vel", the member sizes of
// ".tdt" and the combined member-end forces of ".th", converted to N, mm and MPa.
#pragma once
#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/connectiondefaults.h"
#include "common/fieldranges.h"
#include "common/units.h"

namespace vek::connection {

// A failure of the calculation: a file that does not read, a setting out of its range.
class ConnectionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Node {
  int Number = 0;
  double X = 0, Z = 0;  // mm
  int Type = 0;         // 0 none, 1 to 25
  double Rb = 0;        // foundation concrete strength (MPa), bases only
};

struct Bar {
  int Number = 0, Start = 0, End = 0;
};

struct CraneBeam {
  double Dmax = 0;          // N
  double Eccentricity = 0;  // mm, crane axis to column axis
  double FlangeWidth = 0, WebHeight = 0, FlangeThickness = 0, WebThickness = 0;  // mm
};

// A crane-beam position: a beam i that ends at the node (KIEU=i,0) and one that starts there
// (KIEU=0,j); 0 when none.
struct CraneBeamAt {
  int Ending = 0, Starting = 0;
};

// Strengths in MPa, factors as they stand. Made by default, the settings of a new model's lines
// (common/connectiondefaults.h) as Convert takes them: f 215, fv 125, (beta f_w)min
// min(0.7 x 180, 1 x 164.25) = 126, the bolts' 255.5, 190 and 370, the anchors' 146 MPa.
struct Settings {
  static constexpr double kMpa = units::kMpaPerTonnePerSquareMetre;
  double Hf0 = kResetWeldLeg;  // starting weld leg (mm)
  double f = kResetWeldRn * kMpa, fv = kResetWeldRc * kMpa;
  double Weld = std::min(kResetWeldBh * kResetWeldRgh, kResetWeldBb * kResetWeldRgt) *
                kMpa;  // (beta f_w)min
  double GammaC = ranges::kWeldConditionFactors[kResetWeldCondition];
  std::vector<int> Bolts = std::vector<int>(std::begin(kResetBoltDiameters),
                                            std::end(kResetBoltDiameters));
  int BoltKind = kResetBoltKind;
  double BoltTension = kResetBoltRk * kMpa, BoltShear = kResetBoltRc * kMpa,
         BoltBearing = kResetBoltRem * kMpa, GammaB = kResetBoltCondition;
  double Friction = kResetFriction, GammaB2 = kResetBoltHstc;
  std::vector<int> Anchors = std::vector<int>(std::begin(kResetAnchorDiameters),
                                              std::end(kResetAnchorDiameters));
  double AnchorTension = kResetAnchorRk * kMpa, GammaBa = kResetAnchorCondition;
};

struct FrameInput {
  double LengthFactor = 1, ForceFactor = 1;  // Lf, F of the model's units
  std::vector<Node> Nodes;
  std::vector<Bar> Bars;
  std::vector<CraneBeam> CraneBeams;           // crane beam i at index i - 1
  std::vector<std::pair<int, CraneBeamAt>> CranePositions;  // node, beams, in file order
  bool HasCranePositions = false;              // "VITRIDAM" present
  Settings Set;
};

// h, b, tw, tf in mm.
struct Section {
  double h = 0, b = 0, tw = 0, tf = 0;
};

// Q, M, N of one force set (N, N mm); N > 0 compression.
struct ForceSet {
  double Q = 0, M = 0, N = 0;
};
using ForceSets = std::array<ForceSet, 6>;  // Qmax, Qmin, Mmax, Mmin, Nmax, Nmin

struct MemberData {
  std::optional<Section> AtStart, AtEnd;
  std::optional<ForceSets> StartForces, EndForces;
};

// Reads the bytes of ".vel" (8-bit text). Throws ConnectionError naming the file (fileName, as
// the messages give it) and the line of what does not read or which setting is outside its range:
// a coordinate, force or size that is not a number or beyond single precision, a size or weld
// size HHAN of 0 or less, a node or bar number given twice, a bar, crane position or type on a
// node that is not in NUT, a type code outside its section's types, "DONVI=" after "NUT" and a
// file that does not end with "KET THUC".
FrameInput ParseFrameInput(const std::string& bytes, const std::string& fileName = ".vel");

// Reads ".tdt" and ".th" into the members by number; throws ConnectionError naming the file and
// the line when a file is empty, cut short (its last line without its line end) or has CR-only
// line ends, a member number is below 1, a size is 0 or less, or a size or force is not a number
// or beyond single precision.
void ReadMemberSizes(const std::string& bytes, std::map<int, MemberData>& members,
                     const std::string& fileName = ".tdt");
void ReadMemberForces(const std::string& bytes, std::map<int, MemberData>& members,
                      const std::string& fileName = ".th");

}  // namespace vek::connection
