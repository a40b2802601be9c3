// libVEKKTRADLL.so, the design-check library. The host opens the library by its file name in the
// program folder, finds the entries with dlsym, lends it its message box and program folder with
// VekAttachHost (abi/libraryhost.h) for the pass, and calls the steps in this order in every
// design pass:
//   DocTepTinCauHinhDLL, DocSoDoKetCauDLL, ToHopNoiLucThanhDLL, ToHopChuyenViDLL,
//   ToHopPhanLucDLL, and with design or check chosen DocSoLieuThietKeKiemTraDLL,
//   ThietKeKiemTraCauKienDLL, LuuTruKetQuaDLL, TimTietDienDLL;
// then the five flag functions knclsdx, odttsdx, odcbsdx, Dxsdx, dysdx, and the record of the
// pass's check, VekCheckRecord. KiemTraSoDoDLL empties the structure lists; the host does not
// call it.
//
// A step that fails throws (a std::exception; catch it around each call). No entry returns an
// error code. The first step resets everything the library holds, so a library that stays loaded
// between passes starts every pass clean. The library finds "vekin.sys" in the program folder the
// host lent it (without one, the folder of the running program); its messages go to the host's
// message box (without one, to standard error).
#pragma once

#include "abi/libraryhost.h"

extern "C" {

void DocTepTinCauHinhDLL();         // read "vekin.sys", the run configuration and steel tables
void DocSoDoKetCauDLL();            // read the solver input and output
void ToHopNoiLucThanhDLL();         // combine member forces
void ToHopChuyenViDLL();            // combine node displacements
void ToHopPhanLucDLL();             // combine support reactions
void DocSoLieuThietKeKiemTraDLL();  // read the design input
void ThietKeKiemTraCauKienDLL();    // design or check every member, set the flags
void LuuTruKetQuaDLL();             // write the result files of the pass
void TimTietDienDLL();              // re-size members, write the sections for the next pass
void KiemTraSoDoDLL();              // empty the structure lists

// Each returns one byte: 0 false, 1 true. A flag is true only when its check ran in this pass and
// held: a pass that checked no position, or no displacement against a given limit, reports that
// check false.
unsigned char knclsdx();  // strength of every treated position satisfied
unsigned char odttsdx();  // overall stability satisfied
unsigned char odcbsdx();  // local stability satisfied
unsigned char Dxsdx();    // horizontal node displacements within the allowed value
unsigned char dysdx();    // vertical node displacements within the allowed value

// The check a failing member's ratio comes from (VekFailingMember::check).
enum VekFailedCheck : int {
  kVekCheckUnnamed = 0,      // the code gives no ratio (a section it could not evaluate)
  kVekCheckBending,          // M/Wx to gamma_c R
  kVekCheckShear,            // the shear stress to its limit
  kVekCheckReducedStress,    // the reduced stress at the web's edge to 1.15 gamma_c R
  kVekCheckAxialAndBending,  // N/A + M/Wx to gamma_c R
  kVekCheckLateralBuckling,  // a beam's sigma/phi_b to 0.95 gamma_c R
  kVekCheckFlange,           // the flange outstand's slenderness to its limit
  kVekCheckWebSlenderness,   // the web's slenderness to its limit
  kVekCheckWebBuckling,      // the web's buckling interaction to 1
  kVekCheckInPlane,          // a column's stability in the frame plane
  kVekCheckOutOfPlane,       // a column's stability out of the frame plane
  kVekCheckSlenderness,      // a column's slenderness to the limit of a main column
  kVekCheckInteraction,      // AISC: the interaction of axial force and bending
  kVekCheckAiscShear,        // AISC: the shear
  kVekCheckAiscFlange,       // AISC: the flange's b/(2 tf) to the code's noncompact limit
  kVekCheckAiscWeb,          // AISC: the web's h/tw to the code's noncompact limit
};

// kVekCheckInteraction may carry above its code (its low byte) what gave the ratio: the formula
// (bits 8 to 11: VekInteractionFormula) and the limit state of the bending strength in it (bits
// 12 to 15: VekBendingLimit); 0 in either names none.
enum VekInteractionFormula : int {
  kVekFormulaNone = 0,
  kVekFormulaH1_1,   // ASD H1-1: fa/Fa + Cm fb/((1 - fa/F'e) Fb)
  kVekFormulaH1_2,   // ASD H1-2: fa/(0.6 Fy) + fb/Fb
  kVekFormulaH1_3,   // ASD H1-3: fa/Fa + fb/Fb (fa/Fa <= 0.15)
  kVekFormulaH2_1,   // ASD H2-1: fa/Ft + fb/Fb (tension)
  kVekFormulaH1_1a,  // LRFD H1-1a: Pu/(phi Pn) + 8/9 Mu/(phi_b Mn) (Pu/(phi Pn) >= 0.2)
  kVekFormulaH1_1b,  // LRFD H1-1b: Pu/(2 phi Pn) + Mu/(phi_b Mn)
};
enum VekBendingLimit : int {
  kVekBendingNone = 0,
  kVekBendingYielding,          // the section's yield (plastic) strength
  kVekBendingLateralTorsional,  // lateral-torsional buckling
  kVekBendingFlangeLocal,       // the compression flange's local buckling
  kVekBendingWebLocal,          // the web's local buckling
};
// A member (its number in ".tdt") failing the check of the pass, with the largest ratio of its
// checks (0 where the design code gives none) and the check that ratio comes from.
struct VekFailingMember {
  int member;
  double ratio;
  int check;  // VekFailedCheck
};

// The largest displacement of one direction over the combined nodes (the larger in absolute value
// of the structure's two extremes), in centimetres, and the model's limit for it.
struct VekDisplacementRecord {
  int node;              // 0: no displacement was combined
  double value;          // signed, cm
  double limit;          // cm; 0: the model gives none (the direction is not tested)
  char combination[32];  // the name of the combination that gives it, null-terminated
};

// An element (its number in the solver input) whose section the search of a pass changed: the
// ratio its new section has under that pass's forces, and the ratio it failed that pass's check
// with (0 where it passed: a narrowed column, a section a displacement grew). A column whose flange
// the pass narrowed (or widened again after a narrowing that cost a displacement limit) also
// carries the widest flange it had before that narrowing, in the model's length unit, with the
// largest horizontal and vertical displacements of the pass that narrowed it, each over its limit
// (0 without a limit); and a column whose narrowing was given back carries the width its flange
// is never narrowed below (0: none), also in the passes after, where nothing else changed it.
struct VekSearchedElement {
  int element;
  double ratio;
  double failedAt;
  double narrowedFrom = 0;
  double dxBefore = 0;
  double dyBefore = 0;
  double heldAt = 0;
};

// What the check of a pass found (ThietKeKiemTraCauKienDLL), for the host to read after the flags:
// the failing members in ascending order of number, each once, and the largest horizontal and
// vertical displacement; and the members (numbers of ".tdt", ascending, each once) whose sections
// the design of the pass took otherwise than the pass analysed them (a width or depth fixed by the
// design type, a rolled member's positions made uniform): their checks did not take the forces of
// the sections they hold, and the pass's ".td" holds those sections for the next pass to analyse.
// The record and its lists belong to the library and stay valid until its next step or until it
// is unloaded; before a check the lists are empty, and without combined displacements both nodes
// are 0.
struct VekCheckRecordData {
  const VekFailingMember* failing;
  int failingCount;
  VekDisplacementRecord horizontal;
  VekDisplacementRecord vertical;
  const int* changed;
  int changedCount;
  // The elements the search of the pass changed, for the host to tell the next pass
  // (VekDesignSearchedBefore).
  const VekSearchedElement* searched;
  int searchedCount;
};
const VekCheckRecordData* VekCheckRecord();

// The passes the run may still make after this one, told before the pass's steps. A section
// search with none left changes no section that passes (it narrows no flange): the last pass's
// sections are then the ones it analysed. Untold (a negative number, and again after each
// section search) the library takes more passes to come.
void VekDesignPassesLeft(int passes);

// What the search of the pass before changed (its record's `searched`), told before a pass's
// steps. An element that search grew after failing by a little (a ratio up to 1.25), which now
// fails again with a ratio above the one its new section had then, has drawn more force with its
// stiffness: this pass's search grows it for its forces risen by that much (at most 1.25), so the
// design converges instead of creeping a millimetre a pass. A pass whose analysis exceeds DX or
// DY after the pass before narrowed column flanges gives back the part of that narrowing the
// displacement asks for and holds those flanges there, or, where the growth for the displacement
// costs less steel, keeps the narrowing with that growth and holds the flanges at their narrowed
// widths; the flanges held stay held in the passes after. Untold, and again after each section
// search, nothing is known of the pass before.
void VekDesignSearchedBefore(const VekSearchedElement* searched, int count);

}  // extern "C"

// kVekCheckInteraction with the formula and the limit of its bending that gave its ratio.
inline constexpr int VekInteractionCheck(int formula, int limit) {
  return kVekCheckInteraction | ((formula & 15) << 8) | ((limit & 15) << 12);
}

namespace vek::abi::vekktradll {

inline constexpr const char* kLibrary = "VEKKTRADLL";

// The marker files the library leaves in the folder of the model when its force combination and
// its design step have run.
inline constexpr const char* kForceMarkerFile = "XONGTH.TXT";
inline constexpr const char* kDesignMarkerFile = "XONGTD.TXT";

// The run log line of the section search step that names the members (the numbers of ".tdt")
// failing the check of the pass: this text, then each number, followed where the code gives one
// by the largest ratio of the member's checks with three decimals and the check it comes from
// (" (k=1.003, ổn định tổng thể ngoài mặt phẳng)"), separated by ", ", then ".". It is
// for the reader of the log; the host takes the members from VekCheckRecord.
inline constexpr const char* kFailingMembersLine = " + Phần tử chưa đạt: ";

using StepFn = decltype(&DocTepTinCauHinhDLL);
using FlagFn = decltype(&knclsdx);
using CheckRecordFn = decltype(&VekCheckRecord);
inline constexpr const char* kCheckRecord = VEK_ABI_ENTRY_NAME(VekCheckRecord);
using PassesLeftFn = decltype(&VekDesignPassesLeft);
inline constexpr const char* kPassesLeft = VEK_ABI_ENTRY_NAME(VekDesignPassesLeft);
using SearchedBeforeFn = decltype(&VekDesignSearchedBefore);
inline constexpr const char* kSearchedBefore = VEK_ABI_ENTRY_NAME(VekDesignSearchedBefore);

// The steps in the host's order: the first five in every pass, the next four only with design or
// check chosen; the last one is not called by the host.
inline constexpr const char* kSteps[] = {
    VEK_ABI_ENTRY_NAME(DocTepTinCauHinhDLL),      VEK_ABI_ENTRY_NAME(DocSoDoKetCauDLL),
    VEK_ABI_ENTRY_NAME(ToHopNoiLucThanhDLL),      VEK_ABI_ENTRY_NAME(ToHopChuyenViDLL),
    VEK_ABI_ENTRY_NAME(ToHopPhanLucDLL),          VEK_ABI_ENTRY_NAME(DocSoLieuThietKeKiemTraDLL),
    VEK_ABI_ENTRY_NAME(ThietKeKiemTraCauKienDLL), VEK_ABI_ENTRY_NAME(LuuTruKetQuaDLL),
    VEK_ABI_ENTRY_NAME(TimTietDienDLL),           VEK_ABI_ENTRY_NAME(KiemTraSoDoDLL)};
inline constexpr int kStepsWithoutDesign = 5;
inline constexpr int kHostSteps = 9;

// The flags, in the order of RunResultFlags: capacity, overall stability, local stability,
// horizontal and vertical displacements.
inline constexpr const char* kFlags[] = {
    VEK_ABI_ENTRY_NAME(knclsdx), VEK_ABI_ENTRY_NAME(odttsdx), VEK_ABI_ENTRY_NAME(odcbsdx),
    VEK_ABI_ENTRY_NAME(Dxsdx), VEK_ABI_ENTRY_NAME(dysdx)};

// Every entry of the library: the steps, the flags, the check record, the attach entry, the
// passes left and what the passes before found.
inline constexpr const char* kExports[] = {
    kSteps[0], kSteps[1], kSteps[2], kSteps[3], kSteps[4], kSteps[5], kSteps[6],  kSteps[7],
    kSteps[8], kSteps[9], kFlags[0], kFlags[1], kFlags[2], kFlags[3], kFlags[4], kCheckRecord,
    kAttachHost, kPassesLeft, kSearchedBefore};

}  // namespace vek::abi::vekktradll
