// The connection settings a new model starts from: the weld, bolt and anchor-bolt settings lines
// as the model keeps them (TSlHan, TSlBuLong, TSlBuLongNeo), the values the connection step takes
// where a frame's input leaves a line out, and the strengths whose settings line is read in T/m2
// whatever the model's units. Each is named here once; the model, the connection step and the
// dialogs read them from here. No Qt.
#pragma once
#include <span>
#include <string>

namespace vek {

// The welds: the starting fillet leg HHAN (mm), the factors BH and BB of the weld's metal and of
// its fusion boundary, and the working condition DKLV (1: a factor of 1).
inline constexpr double kResetWeldLeg = 10;
inline constexpr double kResetWeldBh = 0.7, kResetWeldBb = 1;
inline constexpr int kResetWeldCondition = 1;

// The bolts: their diameters (mm), their kind LOAI (3: high strength), the working condition DKLV,
// the friction coefficient HSMS and the factor HSTC of a friction-grip joint.
inline constexpr int kResetBoltDiameters[] = {24, 27, 30};
inline constexpr int kResetBoltKind = 3;
inline constexpr double kResetBoltCondition = 1, kResetFriction = 0.5, kResetBoltHstc = 1.02;
// The property class the bolt dialog starts from: 5.6, whose shear strength 19000 T/m2 is the
// bolts' RC (kResetBoltRc).
inline constexpr const char* kResetBoltClass = "5.6";

// The anchor bolts: their diameters (mm) and the working condition DKLV.
inline constexpr int kResetAnchorDiameters[] = {24, 36, 42, 48, 64, 72, 90, 100};
inline constexpr double kResetAnchorCondition = 1;

// The strengths of the settings lines of a new model, in T/m2: the welds' RK RN RC RGH RGT, the
// bolts' RK RC REM, the anchor bolts' RK.
inline constexpr double kResetWeldRk = 18275, kResetWeldRn = 21500, kResetWeldRc = 12500,
                        kResetWeldRgh = 18000, kResetWeldRgt = 16425;
inline constexpr double kResetBoltRk = 25550, kResetBoltRc = 19000, kResetBoltRem = 37000;
inline constexpr double kResetAnchorRk = 14600;

// A list of diameters as the settings line writes it: "24,27,30".
std::string DiameterListText(std::span<const int> diameters);

}  // namespace vek
