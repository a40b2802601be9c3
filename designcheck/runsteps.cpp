#include "designcheck/runsteps.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "common/companion.h"
#include "common/handover.h"
#include "common/platform/files.h"
#include "common/messagesink.h"
#include "common/textfile.h"
#include "common/units.h"
#include "designcheck/checkreports.h"
#include "designcheck/datamodel.h"
#include "designcheck/designdriver.h"
#include "designcheck/designinput.h"
#include "designcheck/errors.h"
#include "designcheck/forcecombination.h"
#include "designcheck/forcereports.h"
#include "designcheck/linefile.h"
#include "designcheck/modelsettings.h"
#include "designcheck/columnsteps.h"
#include "designcheck/narrowing.h"
#include "designcheck/nodecombination.h"
#include "designcheck/noderesults.h"
#include "designcheck/resultfiles.h"
#include "designcheck/schemereader.h"
#include "designcheck/sectionfiles.h"
#include "designcheck/solveroutput.h"
#include "designcheck/steeltables.h"
#include "designcheck/units.h"

namespace vek::dc {
namespace {

// The first line of the hand-over file; false when the file cannot be read or names no model
// (an empty line, ".").
bool ReadHandOverLine(std::string& line) {
  TextFile f;
  if (!OpenTextFile(f, HandOverFile())) return false;
  line = f.Eof() ? std::string() : HandOverLineText(f.ReadLineBytes());
  return NamesAModel(line);
}

// Sets the marker name and deletes that file from the work folder when it exists.
void RemoveMarker(const char* name) {
  Lib.MarkerName = name;
  const auto path = WorkFile(name);
  if (!path) return;
  if (const std::string why = RemoveFile(*path); !why.empty())
    throw DesignIoError("cannot delete " + *path + ": " + why);
}

// True when the design driver has something to check: a position with design or check data under
// a code it knows.
bool AnyPositionToCheck() {
  if (Lib.DesignCode < 1 || Lib.DesignCode > 3) return false;
  const int positions = Lib.PositionCount < kMaxPositions ? Lib.PositionCount : kMaxPositions;
  for (std::size_t i = 1; i <= Lib.Members.Count(); ++i)
    for (int p = 1; p <= positions; ++p) {
      const std::uint8_t task = Lib.Members[i].Positions[p].PositionTask;
      if (task == kTaskDesign || task == kTaskCheck) return true;
    }
  return false;
}

void CreateMarker() {
  if (Lib.MarkerName.empty()) return;
  const auto path = WorkFile(Lib.MarkerName);
  if (!path) return;
  // Made anew under another name and renamed over the old one (a marker an earlier run of a
  // co-worker left may be replaced but not written), known to a run's journal before it takes its
  // name.
  std::string why;
  const int fd = CreateFileAnew(*path, &why);
  if (fd < 0) throw DesignIoError(why);
  if (::close(fd) != 0) throw DesignIoError("cannot write " + *path + ": " + std::strerror(errno));
}

}  // namespace

void StepReadConfiguration() {
  ResetLibraryState();
  Lib.HandOverFileOpen = ReadHandOverLine(Lib.ModelPath);
  if (!Lib.HandOverFileOpen) Lib.ModelPath.clear();
  // The tables and markers live in the folder the host lent (its run's own), else beside the
  // model; without a model the library has no work folder.
  const std::string lent = LentHandOverDir();
  SetWorkFolder(Lib.ModelPath.empty() ? std::nullopt
                                      : std::optional<std::string>(lent.empty() ? DirOf(Lib.ModelPath) : lent));
  LoadPlateGrades();
  LoadRolledSections();
}

void StepReadStructure() {
  Lib.Members.Clear();
  Lib.Nodes.Clear();
  Lib.ContinuousMembers.Clear();
  Lib.CornerNodes.Clear();
  Lib.Supports.Clear();
  Lib.S2kPath = CompanionPath(".S2K");
  Lib.OutPath = CompanionPath(".OUT");
  if (!Lib.HandOverFileOpen)
    throw DesignIoError(std::string("the hand-over file ") + kHandOverFile + " is not open");
  Lib.HandOverFileOpen = false;
  Lib.ForceComponentCount = 3;
  ReadStructureScheme();
}

void StepCombineMemberForces() {
  RemoveMarker(kForceMarkerFile);
  if (Lib.StructureRead != 1) return;
  ReadLoadCombinationSettings();
  CombineMemberForces();
}

void StepCombineDisplacements() {
  Lib.DisplacementsCombined = false;
  if (!ReadJointDisplacements()) return;
  CombineNodeDisplacements();
  Lib.DisplacementsCombined = !Lib.Nodes.Empty() && !Lib.Combinations.Empty();
}

void StepCombineReactions() {
  if (ReadRestraintForces()) CombineReactions();
}

void StepReadDesignData() {
  RemoveMarker(kDesignMarkerFile);
  if (!ReadHandOverLine(Lib.SecondModelPath))
    throw DesignIoError("cannot read " + HandOverFile());
  Lib.ThPath = CompanionPath(".th");
  Lib.TtPath = CompanionPath(".tt");
  Lib.ThcPath = CompanionPath(".thc");
  Lib.TatPath = CompanionPath(".tat");
  Lib.S2kPath = CompanionPath(".S2K");
  Lib.OutPath = CompanionPath(".OUT");
  if (!ReadSystemSettings()) return;
  ReadMaterials();
  ReadDesignProblem();
  ReadCheckProblem();
  ReadAllowedDisplacements();
  const int positions = Lib.PositionCount < kMaxPositions ? Lib.PositionCount : kMaxPositions;
  for (std::size_t i = 1; i <= Lib.Members.Count(); ++i) {
    Kpt& member = Lib.Members[i];
    for (int p = 1; p <= positions; ++p) {
      PositionRec& pos = member.Positions[p];
      pos.l0x = member.Length * pos.mu1;
      pos.l0y = member.Length * pos.mu2;
    }
  }
  ReadContinuousMembers();
  ReadCornerNodes();
}

void TestNodeDisplacements() {
  const auto& x = Lib.DisplacementExtremes;
  if (Lib.AllowedDy > kDisplacementLimitFloor &&
      (std::fabs(x[kDyMax].Dy) > Lib.AllowedDy || std::fabs(x[kDyMin].Dy) > Lib.AllowedDy)) {
    Lib.DyOk = false;
    if (Lib.DisplacementRedesignColumns) Lib.RedesignRequested = true;
  }
  if (Lib.AllowedDx > kDisplacementLimitFloor &&
      (std::fabs(x[kDxMax].Dx) > Lib.AllowedDx || std::fabs(x[kDxMin].Dx) > Lib.AllowedDx)) {
    Lib.DxOk = false;
    if (Lib.DisplacementRedesignBeams) Lib.RedesignRequested = true;
  }
}

void StepDesignCheckMembers() {
  ForgetEccentricityTable();
  CheckSectionData();
  if (!Lib.DataValid) return;
  // A flag holds only where its check runs: the member flags when a position is checked, a
  // displacement flag when the solver's displacements meet a limit. A pass that checks nothing
  // reports nothing as satisfied.
  if (AnyPositionToCheck()) {
    Lib.CapacityOk = Lib.OverallStabilityOk = Lib.LocalStabilityOk = true;
  } else {
    ShowMessageBox(Lib.TatPath +
                   ": the design input gives no member design or check data under a design code "
                   "of the library (TCVN, AISC-ASD, AISC-LRFD); nothing is checked.");
  }
  if (Lib.DisplacementsCombined) {
    Lib.DxOk = Lib.AllowedDx > kDisplacementLimitFloor;
    Lib.DyOk = Lib.AllowedDy > kDisplacementLimitFloor;
  }
  DesignCheckAllMembers(1);
  Lib.RedesignRequested = false;
  TestNodeDisplacements();
}

void StepStoreResults() {
  CreateMarker();
  WriteForceAndDesignRecordFiles();
  ReleaseElementCaseForces();
  WriteEnvelopeFile();
  WriteMemberForceReport();
  WriteDisplacementRecordFiles();
  WriteDisplacementReport();
  WriteCombinedDisplacementReport();
  WriteReactionFiles();
  WriteCombinedReactionReport();
  WriteCombinedForceReport();
  WriteBeamCheckReport();
  WriteColumnCheckReport();
  LogColumnsBeyondLimitingSlenderness();
  WriteSectionSizeFile();
  if (!Lib.IsDesignRun) WriteSectionResultFile();
}

namespace {

// The passes a narrowing of column flanges needs after its own: the analysis of the narrower
// flanges and two passes of growth for a displacement limit they may cost (examples/portal-24m.vef:
// narrowed in its second pass, its ridge then 10.19 cm over DY 10 cm, its rafters grown in the
// third and fourth, accepted in the fifth).
constexpr int kPassesToSettleANarrowing = 3;

// The passes the run may still make after this one (negative: untold). It outlives the reset of
// the first step, since the host tells it before the pass's steps.
int passesLeft = -1;

}  // namespace

// What the search of the pass before changed, told before the pass's steps, as passesLeft is.
std::vector<VekSearchedElement> searchedBefore;

void SetDesignPassesLeft(int passes) { passesLeft = passes; }

void SetSearchedBefore(const VekSearchedElement* searched, int count) {
  searchedBefore.clear();
  if (searched && count > 0) searchedBefore.assign(searched, searched + count);
}

void StepSearchSections() {
  // Told once, for this pass's search.
  const int left = std::exchange(passesLeft, -1);
  const std::vector<VekSearchedElement> before = std::exchange(searchedBefore, {});
  ForgetEccentricityTable();
  if (!Lib.IsDesignRun) return;
  // Without section or material data nothing was checked: name the position and search nothing.
  if (!Lib.DataValid) {
    ReportInvalidDesignData();
    return;
  }
  Lib.UngrownElements.clear();
  StartSectionSearch(before);
  DisplacementGrowthBefore(before);
  GiveBackOrKeepNarrowing(before);
  if (!Lib.CapacityOk) {
    DesignCheckAllMembers(1000);
    Lib.RedesignRequested = true;
  }
  if (((Lib.CheckOverallColumns || Lib.CheckOverallBeams) && !Lib.OverallStabilityOk) ||
      ((Lib.CheckLocalColumns || Lib.CheckLocalBeams) && !Lib.LocalStabilityOk)) {
    DesignCheckAllMembers(1000);
    Lib.RedesignRequested = true;
  }
  // A column flange the search left wider than every force set needs is narrowed; sections the
  // check took otherwise than the pass analysed them, and those narrowed, go to the next pass.
  // A narrowing wants passes to settle: one to analyse the narrower flanges and, where the softer
  // frame then misses a displacement limit, the passes that grow what stiffens it again. With
  // fewer passes left no flange is narrowed: a design that passes stays the one analysed, and a
  // run of a few passes is not spent on a saving it cannot finish.
  if (left < 0 || left >= kPassesToSettleANarrowing)
    NarrowTcvnColumnFlanges();
  else
    Lib.NarrowedElements.clear();
  // (The last pass pairs nothing either: the design it analysed and checked stands.)
  if (left != 0)
    PairMirroredSections();
  else
    Lib.PairedElements.clear();
  // A lower column shallower than the column it carries at a step takes that column's depth.
  KeepLowerColumnsAsDeep(left == 0);
  RecordSearchedElements();
  RecordNarrowings();
  RecordDisplacementGrowth();
  if (!Lib.ChangedElements.empty() || !Lib.NarrowedElements.empty() ||
      !Lib.GivenBackElements.empty() || !Lib.PairedElements.empty())
    Lib.RedesignRequested = true;
  if (Lib.RedesignRequested) WriteSectionResultFile();
  LogSearchFailures();
}

void StepClearStructure() {
  Lib.Members.Clear();
  Lib.Nodes.Clear();
  Lib.ContinuousMembers.Clear();
  Lib.CornerNodes.Clear();
}

bool CapacityFlag() { return Lib.CapacityOk; }
bool OverallStabilityFlag() { return Lib.OverallStabilityOk; }
bool LocalStabilityFlag() { return Lib.LocalStabilityOk; }
bool DxFlag() { return Lib.DxOk; }
bool DyFlag() { return Lib.DyOk; }

namespace {

// The larger in absolute value of a direction's two extremes, in centimetres, with its limit.
VekDisplacementRecord LargestDisplacement(int most, int least, float KCVNut::*value,
                                          double limit) {
  VekDisplacementRecord r{};
  if (!Lib.DisplacementsCombined) return r;
  // The factor from centimetres to the model's length unit.
  const double factor = units::LengthConversionFactor(units::kLengthCM, Lib.LengthUnitCode);
  const KCVNut& a = Lib.DisplacementExtremes[most];
  const KCVNut& b = Lib.DisplacementExtremes[least];
  const KCVNut& x = std::fabs(b.*value) > std::fabs(a.*value) ? b : a;
  r.node = x.Node;
  r.value = x.*value / factor;
  r.limit = limit > kDisplacementLimitFloor ? limit / factor : 0.0;
  std::snprintf(r.combination, sizeof r.combination, "%s", x.Name.c_str());
  return r;
}

}  // namespace

const VekCheckRecordData* CheckRecord() {
  Lib.RecordedFailing.clear();
  Lib.RecordedFailing = FailingMembers();
  VekCheckRecordData& r = Lib.Record;
  r.failing = Lib.RecordedFailing.data();
  r.failingCount = static_cast<int>(Lib.RecordedFailing.size());
  Lib.RecordedChanged = ChangedMembers();
  r.changed = Lib.RecordedChanged.data();
  r.changedCount = static_cast<int>(Lib.RecordedChanged.size());
  r.searched = Lib.Searched.data();
  r.searchedCount = static_cast<int>(Lib.Searched.size());
  r.horizontal = LargestDisplacement(kDxMax, kDxMin, &KCVNut::Dx, Lib.AllowedDx);
  r.vertical = LargestDisplacement(kDyMax, kDyMin, &KCVNut::Dy, Lib.AllowedDy);
  return &r;
}

}  // namespace vek::dc
