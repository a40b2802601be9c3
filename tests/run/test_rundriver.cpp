// The road of one run over the example models: the log the engineer reads, the result flags,
// the files left beside the model and the files cleaned, and every failure path with its line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/companion.h"
#include "common/connresults.h"
#include "common/messagesink.h"
#include "common/realformat.h"
#include "common/tcvn3.h"
#include "common/texts.h"
#include "common/handover.h"
#include "common/units.h"
#include "designcheck/combinations.h"
#include "designcheck/datamodel.h"
#include "designcheck/modelsettings.h"
#include "designcheck/runsteps.h"
#include "designcheck/sectionroutines.h"
#include "designcheck/steeltables.h"
#include "designcheck/tcvn5575.h"
#include "designcheck/units.h"
#include "model/cranebeamcall.h"
#include "model/cranereactions.h"
#include "model/designresults.h"
#include "model/globalmodel.h"
#include "model/membersizes.h"
#include "model/modelfile.h"
#include "model/modelupkeep.h"
#include "model/structurecodes.h"
#include "run/buildmodel.h"
#include "run/passrebuild.h"
#include "run/readiness.h"
#include "run/rundriver.h"
#include "run/runloglines.h"
#include "run/runtexts.h"
#include "runfolders.h"
#include "platform/sapsolver/sapanalysis.h"
#include "platform/sapsolver/sapreader.h"
#include "tests/support/bytes.h"
#include "tests/support/framebuckling.h"
#include "tests/support/modelbuilders.h"
#include "tests/support/runlog.h"
#include "tests/support/solverlibrary.h"

namespace vek {
namespace {

using namespace runtest;
using namespace testsupport;

const std::string kFakes = VEK_RUN_FAKES;

// A run to its end with its files let go, as a run whose model was saved ends: the files it made
// stand beside the model for the test to read (a driver dropped without its end puts the earlier
// files back).
RunOutcome RunAndLetGo() {
  RunDriver run;
  const RunOutcome outcome = run.Run();
  run.EndRun(true);
  return outcome;
}
const char* const kSteps[] = {" + Chuẩn bị số liệu tổ hợp và thiết kế.",
                              " + Tổ hợp nội lực thanh.",
                              " + Tổ hợp chuyển vị nút.",
                              " + Tính toán phản lực.",
                              " + Đọc và xử lý số liệu thiết kế kiểm tra.",
                              " + Thiết kế và kiểm tra tiết diện.",
                              " + Ghi các kết quả tính toán.",
                              " + Thiết kế xác định tiết diện cấu kiện."};
const std::string kAnalysisDone = "          Hoàn thành phân tích tính toán       ";
const std::string kAnalysisError = "          Có lỗi khi phân tích tính toán       ";
const std::string kMorePasses = "   Cần tăng thêm số lần lặp để thoả mãn các điều kiện!";
const std::string kTransferError = " + Có lỗi khi chuyển số liệu...";
const std::string kNoProgress = "   More passes would not help: the design no longer progresses.";
const std::string kSolverError = " + Có lỗi khi tính toán nội lực.";
const std::string kConnectionError = "          Có lỗi khi tính toán liên kết      ";
const std::string kConnectionDone = "          Hoàn thành tính toán liên kết       ";
// The connection library's message as the host shows it in English (the tests' language).
const std::string kConnectionsNotSatisfied = "Connections not satisfied or not computed at joints: ";

// Environment of the stand-in libraries, cleared at the end.
class FakeEnv {
 public:
  void Set(const char* name, const std::string& value) {
    ::setenv(name, value.c_str(), 1);
    names_.push_back(name);
  }
  ~FakeEnv() {
    for (const char* n : names_) ::unsetenv(n);
  }

 private:
  std::vector<const char*> names_;
};

class RunTest : public testing::Test {
 protected:
  void SetUp() override {
    previous_ = SetCraneBeamSizing(&ComputeCraneBeams);
    LoadLanguageTable(kTableEnglish);
  }
  void TearDown() override { SetCraneBeamSizing(previous_); }
  // Opens a copy of an example in the model folder, with the run options given (passes 0: the
  // example's own).
  std::string Open(const RunFolders& f, const std::string& name, bool scratch = true,
                   int passes = 1) {
    const std::string path = f.Model(name);
    fs::copy_file(std::string(VEK_EXAMPLES_DIR) + "/" + name, path);
    EXPECT_TRUE(OpenModelFile(path));
    EXPECT_TRUE(messages.messages.empty());
    Model().RunFromScratch = scratch;
    if (passes > 0) Model().IterationCount = passes;
    return path;
  }
  // Opens a copy of a frame of tests/fixtures/run in the model folder, to design from scratch.
  std::string OpenRunFixture(const RunFolders& f, const std::string& name) {
    const std::string path = f.Model(name);
    WriteBytes(path, ReadBytes(std::string(VEK_FIXTURES_DIR) + "/run/" + name));
    EXPECT_TRUE(OpenModelFile(path));
    Model().RunFromScratch = 1;
    return path;
  }
  bool Exists(const std::string& path, const char* ext) const {
    return fs::exists(Companion(path, ext));
  }
  RecordingMessageSink messages;
  RecordingRunLog log;
  CraneBeamSizing previous_ = nullptr;
};

// ---- The example models end to end -------------------------------------------------------

// The connection results beside the model as the results mode reads them: rewritten byte for
// byte, every member record computed (passed or not), and as many connections in the drawing data.
TReadDataConjunction CheckConnectionResults(const std::string& path) {
  TReadDataConjunction results;
  LoadConnectionResults(results, BaseNameOf(path));
  EXPECT_TRUE(results.Present);
  EXPECT_EQ(ConnectionResultsBytes(results), ReadBytes(Companion(path, ".con")));
  for (const TConjunction& r : results.Records) {
    if (r.Group == 1) {
      EXPECT_TRUE(r.Text.rfind("DAT k=", 0) == 0 || r.Text.rfind("KHONG DAT k=", 0) == 0)
          << r.Node << ": " << r.Text;
    }
  }
  const auto lke = Lines(ReadBytes(Companion(path, ".lke")));
  EXPECT_GE(lke.size(), 4u);
  if (lke.size() >= 4) {
    EXPECT_EQ(lke[3], std::to_string(results.Records.size()));
  }
  return results;
}



struct ExampleCase {
  const char* name;
  bool design;
};

class ExampleRun : public RunTest, public testing::WithParamInterface<ExampleCase> {};

// Every shipped example reaches acceptance with the passes its file gives.
TEST_P(ExampleRun, DesignRunWithItsOwnPassesIsAcceptedWithConnectionsAndDrawings) {
  RunFolders f;
  const std::string path = Open(f, GetParam().name, true, 0);
  const int passesOfTheFile = Model().IterationCount;
  // The file's own run options make its connections and drawing, for the joints it types.
  EXPECT_EQ(Model().RunConnections, 1);
  EXPECT_EQ(Model().RunDrawings, 1);
  std::size_t typed = 0;
  for (const TGraphPoint& n : Model().Nodes) typed += n.ConnectionType != 0;
  EXPECT_GE(typed, 5u);
  const std::size_t brackets = Model().CraneBeams.size() * 2;
  RunDriver run;
  ASSERT_EQ(run.Run(), RunOutcome::Finished);
  // No message: every joint passes.
  for (const std::string& m : messages.messages) ADD_FAILURE() << m;

  // Banner, readiness and the first pass with every library step, in order.
  const auto t = log.Texts();
  ASSERT_GT(t.size(), 30u);
  for (int row = kRunBannerFirstRow; row <= kRunBannerLastRow; ++row)
    EXPECT_EQ(t[static_cast<std::size_t>(row - kRunBannerFirstRow)], GetRunText(1, row));
  EXPECT_EQ(t[4], RunLogRuledLine());
  EXPECT_EQ(t[5], "");
  EXPECT_EQ(t[6], "Kiểm tra file số liệu");
  int at = log.IndexOf("Tính toán lần thứ 1");
  ASSERT_GT(at, 6);
  EXPECT_EQ(t[static_cast<std::size_t>(at + 1)], " + Tính toán nội lực.");
  for (const char* step : kSteps) {
    const int next = log.IndexOf(step);
    EXPECT_GT(next, at) << step;
    at = next;
  }
  EXPECT_FALSE(log.Has(kSolverError));

  const TModel& m = Model();
  if (!GetParam().design) {
    // A check problem runs one pass from scratch and counts as analysed.
    EXPECT_EQ(m.IterationCount, 1);
    EXPECT_EQ(m.RunFromScratch, 1);
    EXPECT_FALSE(log.Has("Tính toán lần thứ 2"));
  }
  EXPECT_TRUE(log.Has("Tính toán lần thứ " + std::to_string(m.RunCount)));
  EXPECT_FALSE(log.Has("Tính toán lần thứ " + std::to_string(m.RunCount + 1)));
  // Later passes start from the designed sections: the rebuild writes the drawing data, and the
  // depth trace in the run's own folder; a checked frame gets its drawing data from the checked
  // sections.
  EXPECT_FALSE(log.Has(kTransferError));
  EXPECT_TRUE(Exists(path, ".khu"));
  if (GetParam().design && log.Has("Tính toán lần thứ 2")) {
    EXPECT_FALSE(fs::exists(f.Model(kAfterTxt)));
    EXPECT_EQ(log.IndexOf("Tính toán lần thứ 2") - 2, log.IndexOf(RunLogRuledLine(), 7));
  }
  ASSERT_EQ(m.AnalysisPassed, 1) << "not accepted in " << passesOfTheFile << " passes";
  EXPECT_LE(m.RunCount, passesOfTheFile);
  EXPECT_TRUE(log.Has(kAnalysisDone));
  EXPECT_FALSE(log.Has(kMorePasses));
  EXPECT_EQ(m.ModelLocked, 1);
  if (GetParam().design) {
    EXPECT_TRUE(run.Flags().capacity);
  }
  // The build's connection libraries size the typed nodes and the crane brackets, and the
  // drawing step converts their results for the drawing library.
  EXPECT_TRUE(log.Has("Tính toán liên kết."));
  EXPECT_TRUE(log.Has(kConnectionDone));
  EXPECT_TRUE(log.Has(kLogConnectionDrawingSchemeRead));
  EXPECT_TRUE(log.Has(kLogConnectionDrawingConverted));
  EXPECT_TRUE(log.Has(kLogDrawingDataRead));
  EXPECT_EQ(CheckConnectionResults(path).Records.size(), typed + brackets);
  EXPECT_EQ(t.back(), RunLogRuledLine());

  // Files left beside the model, files cleaned; the hand-over file was the run's own: nothing in
  // the program folder.
  for (const char* ext : {".vel", ".s2k", ".tat", ".th", ".tdt", ".pt"})
    EXPECT_TRUE(Exists(path, ext)) << ext;
  for (const auto& ext : SolverWorkExtensions()) EXPECT_FALSE(Exists(path, ext.c_str())) << ext;
  EXPECT_FALSE(fs::exists(f.Prog(kVekinSys)));
}

// The columns of the sections a run ends with (".tdt", before any rounding) against the
// effective lengths of the file. In the frame's plane TCVN 5575 gives a column of a one-storey
// sway frame on pinned bases mu = 2 sqrt(1 + 0.38/n), n = (Ir/L)/(Ic/H): Ic the inertia of the
// governing section of the sway columns (their largest), Ir the mean of the rafter's end
// inertias (portal frames: rafters of one depth over their length, 450 mm, FIXH; a rafter
// haunched over a short length would take its smallest), L the span of the rafter between
// the columns that hold it from turning (two-span: 36 m, its middle column is pinned at both
// ends), H the eaves height; a column pinned at both ends that leans on the frame adds its load
// over its height (two-span: the reactions of a two-span beam 0.375, 1.25, 0.375 qL on columns of
// 6 and 7.8 m give the factor sqrt(1 + (1.25/7.8)/(0.75/6)) = 1.511). A stepped column on a fixed
// base (the crane frame) takes TCVN 5575's single-step column with a free upper end ("Table.txt",
// TABLE41): mu1 of the lower part by alpha1 = (l2/l1) sqrt(J1/(beta J2)) and n = J2 l1/(J1 l2),
// beta = N1/N2 (the forces at the frame's buckling), and mu2 = mu1/alpha1 of the upper part. The
// file's l0x = PX x bar length of each column bar must reach its mu times its length. TCVN 5575
// limits the slenderness of main columns to 180 - 60 alpha with alpha at least 0.5, so lambda =
// l0/i <= 150 always holds the limit: every column bar, both planes, at each of its design
// positions (the smallest radius of gyration of a member governs).
// The figures of each example are worked by hand in tests/modelfile/test_examples.cpp.
struct FrameOfExample {
  const char* name;
  std::vector<std::uint16_t> sway;     // the columns whose largest section gives Ic
  std::vector<std::uint16_t> rafters;  // the rafter bars between the sway columns, for Ir
  double span, eaves;                  // L and H in the model's length unit
  double lean;                         // factor of columns leaning on the frame, 1 when none
  std::vector<std::uint16_t> frameColumns;  // bars whose l0x must reach mu H
  // A stepped column on a fixed base: `sway` the lower bars, `frameColumns` the upper bars above
  // them, side by side.
  bool stepped = false;
  // Columns fixed at their bases: TCVN 5575's mu = sqrt((n + 0.56) / (n + 0.14)) in the place of
  // the pinned bases' 2 sqrt(1 + 0.38 / n).
  bool fixedBases = false;
};

// TCVN 5575's single-step column on a fixed base with a free upper end, as "Table.txt" carries
// it (TABLE41: a first row of "--" and the values of n, then rows of alpha1 and mu1 by n), read
// by linear interpolation in both directions.
class SteppedColumnTable {
 public:
  explicit SteppedColumnTable(const std::string& path) {
    std::istringstream in(ReadBytes(path));
    std::string line;
    bool inTable = false;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.rfind("TABLE", 0) == 0) {
        inTable = line == "TABLE41";
        continue;
      }
      if (!inTable || line.empty()) continue;
      std::istringstream cells(line);
      std::string cell;
      std::vector<double> row;
      while (std::getline(cells, cell, '\t')) row.push_back(cell == "--" ? 0 : std::stod(cell));
      rows_.push_back(row);
    }
    EXPECT_GE(rows_.size(), 2u) << path;
  }
  double Mu1(double alpha1, double n) const {
    const std::vector<double>& ns = rows_.at(0);
    const auto at = [](const std::vector<double>& xs, std::size_t from, double x) {
      std::size_t i = from;
      while (i + 2 < xs.size() && x > xs[i + 1]) ++i;
      return std::pair{i, (x - xs[i]) / (xs[i + 1] - xs[i])};
    };
    std::vector<double> alphas;
    for (std::size_t r = 1; r < rows_.size(); ++r) alphas.push_back(rows_[r][0]);
    const auto [r, tr] = at(alphas, 0, alpha1);
    const auto [c, tc] = at(ns, 1, n);
    const auto value = [&](std::size_t row, std::size_t col) { return rows_[row + 1][col]; };
    const double lo = value(r, c) + (value(r, c + 1) - value(r, c)) * tc;
    const double hi = value(r + 1, c) + (value(r + 1, c + 1) - value(r + 1, c)) * tc;
    return lo + (hi - lo) * tr;
  }

 private:
  std::vector<std::vector<double>> rows_;
};

// I, A and the radii of gyration of a welded I of h x b x tw x tf (mm).
struct IProperties {
  double Ix, ix, iy;
};
IProperties WeldedI(double h, double b, double tw, double tf) {
  const double hw = h - 2 * tf;
  const double A = 2 * b * tf + tw * hw;
  const double Ix =
      tw * hw * hw * hw / 12 + 2 * (b * tf * tf * tf / 12 + b * tf * (h - tf) * (h - tf) / 4);
  const double Iy = 2 * tf * b * b * b / 12 + hw * tw * tw * tw / 12;
  return {Ix, std::sqrt(Ix / A), std::sqrt(Iy / A)};
}

// Kind and effective-length factors of a bar from its design or check type.
struct Factors {
  bool column = false;
  double px = 0, py = 0;
};
Factors TypeFactors(const TModel& m, const TGraphLine& bar) {
  for (const TTKeThep& d : m.DesignDefs)
    if (d.Name == bar.DesignDef) return Factors{d.KIEU == "COT", d.PX, d.PY};
  for (const TKTraThep& d : m.CheckDefs)
    if (d.Name == bar.CheckDef) return Factors{d.KIEU == "COT", d.PX, d.PY};
  ADD_FAILURE() << "bar " << bar.Number << " has no type";
  return Factors{};
}

// The frame's own elastic buckling under the run's last analysis (".S2K": the sections the
// accepted pass analysed, which its design kept, tapered members in their elements of the solver
// input, each element at its middle inertia), with the axial forces of every combination of the
// pass as the design-check library builds them: the combination that buckles first governs. Each
// column bar buckles in the frame's plane over mu H = pi sqrt(E Ic / (alpha_cr N)), Ic its largest
// designed inertia (".tdt"), N its largest compression; the file's l0x may fall short of it by
// 2 % at most, and lambda = mu H / i_x at each end of the bar stays within the limiting
// slenderness the design gives its positions.
struct ColumnBuckling {
  std::uint16_t bar;
  double muH;  // the buckling length in the model's length unit
  double l0x;  // the file's
  double lambda, limit;
  double N, Ic;  // its largest compression at the frame's buckling, over alpha_cr, and inertia
};

std::vector<ColumnBuckling> ColumnBucklingOfTheRun(const std::string& path,
                                                   const std::string& progDir) {
  const TModel& m = Model();
  const sapsolver::Model sm = sapsolver::ReadS2k(ReadBytes(Companion(path, ".s2k")));
  const sapsolver::Results res = sapsolver::Analyze(sm);

  // The combinations of the pass, read by the design-check library's own steps.
  EXPECT_EQ(WriteHandOver(progDir, path), "");
  dc::StepReadConfiguration();
  dc::StepReadStructure();
  dc::ReadLoadCombinationSettings();
  dc::BuildCombinations();
  std::vector<std::vector<std::pair<int, double>>> combinations;
  for (std::size_t c = 1; c <= dc::Lib.Combinations.Count(); ++c) {
    const dc::Knhomtai& k = dc::Lib.Combinations[c];
    auto& terms = combinations.emplace_back();
    for (int t = 1; t <= k.TermCount; ++t)
      terms.emplace_back(k.Terms[static_cast<std::size_t>(t)].LoadCase,
                         k.Terms[static_cast<std::size_t>(t)].AppliedFactor);
  }
  dc::StepClearStructure();
  fs::remove(fs::path(progDir) / kVekinSys);
  EXPECT_FALSE(combinations.empty());

  // The frame of the solver input in the XZ plane.
  testsupport::PlaneFrame frame;
  for (std::size_t j = 0; j < sm.joints.size(); ++j) {
    frame.AddJoint(sm.joints[j].x[0], sm.joints[j].x[2]);
    frame.joints[j].holdX = sm.restrained[j][sapsolver::kUX];
    frame.joints[j].holdZ = sm.restrained[j][sapsolver::kUZ];
    frame.joints[j].holdRotation = sm.restrained[j][sapsolver::kRY];
  }
  const auto inertia = [&](const sapsolver::Section& s) {
    return sapsolver::WeldedIProperties(s).i33;
  };
  for (const sapsolver::Frame& e : sm.frames) {
    const sapsolver::Section& s = sm.sections[static_cast<std::size_t>(e.sectionIndex)];
    testsupport::PlaneFrame::Piece p;
    p.start = static_cast<std::size_t>(e.i);
    p.end = static_cast<std::size_t>(e.j);
    p.hingeStart = e.releaseI[5];
    p.hingeEnd = e.releaseJ[5];
    const sapsolver::Section& a =
        s.nonprismatic ? sm.sections[static_cast<std::size_t>(s.startIndex)] : s;
    const sapsolver::Section& b =
        s.nonprismatic ? sm.sections[static_cast<std::size_t>(s.endIndex)] : s;
    p.E = sm.materials[static_cast<std::size_t>(a.materialIndex)].e;
    p.A = (sapsolver::WeldedIProperties(a).a + sapsolver::WeldedIProperties(b).a) / 2;
    const double v = s.nonprismatic ? s.eiVariation[0] : 1;
    p.I = std::pow((std::pow(inertia(a), 1 / v) + std::pow(inertia(b), 1 / v)) / 2, v);
    frame.pieces.push_back(p);
  }
  // Compression of element e under combination c (the I end's local axial force).
  const auto compression = [&](std::size_t e, const std::vector<std::pair<int, double>>& c) {
    double n = 0;
    for (const auto& [loadCase, factor] : c)
      n += factor * res.cases.at(static_cast<std::size_t>(loadCase - 1)).endForces[e][0];
    return n;
  };
  double alpha = 0;
  std::size_t governing = 0;
  for (std::size_t c = 0; c < combinations.size(); ++c) {
    for (std::size_t e = 0; e < frame.pieces.size(); ++e)
      frame.pieces[e].N = compression(e, combinations[c]);
    const double a = testsupport::CriticalLoadFactor(frame);
    if (a > 0 && (alpha == 0 || a < alpha)) {
      alpha = a;
      governing = c;
    }
  }
  EXPECT_GT(alpha, 1) << "the frame buckles under its own loads";

  std::map<int, TMemberSizeRec> sizes;
  for (const TMemberSizeRec& r : ParseMemberSizes(ReadBytes(Companion(path, ".tdt"))))
    sizes[r.Number] = r;
  std::map<int, double> limits;  // the least limiting slenderness of each column's positions
  for (const rec::TDesignResultRec& r : TDesignResults::ReadFile(Companion(path, ".pt"))) {
    for (int s = 1; s <= r.StationCount; ++s) {
      const rec::PositionRec& p = r.Station(s);
      if (r.MemberKind != rec::kMemberColumn || !(p.lambdaMax > 0)) continue;
      const double limit = dc::TcvnColumnSlendernessLimit(p);
      auto [at, fresh] = limits.emplace(r.MemberNumber, limit);
      if (!fresh) at->second = std::min(at->second, limit);
    }
  }
  const double mmPerUnit = 1000.0 / m.LengthUnitFactor;
  std::vector<ColumnBuckling> out;
  for (const TGraphLine& bar : m.Bars) {
    if (bar.StartCode == kCraneRunwayBar) continue;
    const Factors k = TypeFactors(m, bar);
    if (!k.column) continue;
    // The elements of the bar: both joints on it.
    const TGraphPoint& a = StartNodeOf(bar);
    const TGraphPoint& b = EndNodeOf(bar);
    const double H = BarLength(bar);
    double N = 0;
    for (std::size_t e = 0; e < sm.frames.size(); ++e) {
      bool on = true;
      for (int end : {sm.frames[e].i, sm.frames[e].j}) {
        const auto& x = sm.joints[static_cast<std::size_t>(end)].x;
        const double ax = x[0] - a.X, az = x[2] - a.Z, bx = b.X - a.X, bz = b.Z - a.Z;
        const double t = (ax * bx + az * bz) / (H * H);
        on = on && std::fabs(ax * bz - az * bx) < 1e-6 * H * H && t > -1e-9 && t < 1 + 1e-9;
      }
      if (on) N = std::max(N, compression(e, combinations[governing]));
    }
    const TMemberSizeRec& r = sizes.at(bar.Number);
    const IProperties ends[] = {WeldedI(r.h1, r.b1, r.tw1, r.tf1),
                                WeldedI(r.h2, r.b2, r.tw2, r.tf2)};
    const double Ic = std::max(ends[0].Ix, ends[1].Ix) / std::pow(mmPerUnit, 4);
    const double E = frame.pieces.front().E;
    const double muH = N > 0 ? H * testsupport::BucklingLengthFactor(E, Ic, N, alpha, H) : 0;
    const double lambda = muH * mmPerUnit / std::min(ends[0].ix, ends[1].ix);
    out.push_back({bar.Number, muH, k.px * H, lambda,
                   limits.count(bar.Number) ? limits[bar.Number] : 150.0, N, Ic});
  }
  return out;
}

TEST_P(ExampleRun, ColumnsReachTheirFramesEffectiveLengthWithinTheSlendernessLimit) {
  const FrameOfExample frames[] = {
      {"portal-24m.vef", {1, 4}, {2, 3}, 24, 7.5, 1, {1, 4}, false, true},
      {"portal-24m-crane.vef", {1, 3}, {5, 6}, 24, 7.5, 1, {2, 4}, true},
      {"two-span-kn-cm.vef", {1, 3}, {4, 5, 6, 7}, 3600, 600,
       std::sqrt(1 + (1.25 / 7.8) / (0.75 / 6)), {1, 3}},
  };
  const FrameOfExample* frame = nullptr;
  for (const FrameOfExample& e : frames)
    if (std::string(e.name) == GetParam().name) frame = &e;
  ASSERT_NE(frame, nullptr);

  RunFolders f;
  const std::string path = Open(f, GetParam().name, true, 0);
  ASSERT_EQ(RunAndLetGo(), RunOutcome::Finished);
  const TModel& m = Model();
  ASSERT_EQ(m.AnalysisPassed, 1);
  std::map<int, TMemberSizeRec> sizes;
  for (const TMemberSizeRec& r : ParseMemberSizes(ReadBytes(Companion(path, ".tdt"))))
    sizes[r.Number] = r;
  RecordProperty("sections", ReadBytes(Companion(path, ".tdt")));
  const auto ends = [&](std::uint16_t bar) {
    const TMemberSizeRec& r = sizes.at(bar);
    return std::array<IProperties, 2>{WeldedI(r.h1, r.b1, r.tw1, r.tf1),
                                      WeldedI(r.h2, r.b2, r.tw2, r.tf2)};
  };
  const auto factors = [&](const TGraphLine& bar) { return TypeFactors(m, bar); };

  const auto largestI = [&](std::uint16_t bar) {
    return std::max(ends(bar)[0].Ix, ends(bar)[1].Ix);
  };
  const auto expectReaches = [&](std::uint16_t c, double l0, const std::string& how) {
    const TGraphLine& bar = m.Bars[BarIndexByNumber(c)];
    const Factors k = factors(bar);
    EXPECT_TRUE(k.column) << c;
    EXPECT_GE(k.px * BarLength(bar), l0 * (1 - 1e-9)) << "bar " << c << ": " << how;
    RecordProperty("rule" + std::to_string(c), how);
  };
  if (frame->stepped) {
    // Per side: the lower bar, the upper bar, their forces at the frame's buckling.
    const auto buckling = ColumnBucklingOfTheRun(path, f.Prog(""));
    const auto force = [&](std::uint16_t bar) {
      for (const ColumnBuckling& c : buckling)
        if (c.bar == bar) return c.N;
      ADD_FAILURE() << "no force of bar " << bar;
      return 1.0;
    };
    const SteppedColumnTable table(f.Prog("Table.txt"));
    for (std::size_t side = 0; side < frame->sway.size(); ++side) {
      const std::uint16_t lower = frame->sway[side], upper = frame->frameColumns[side];
      const double l1 = BarLength(m.Bars[BarIndexByNumber(lower)]);
      const double l2 = BarLength(m.Bars[BarIndexByNumber(upper)]);
      const double J1 = largestI(lower), J2 = largestI(upper);
      const double beta = force(lower) / force(upper);
      const double alpha1 = l2 / l1 * std::sqrt(J1 / (beta * J2));
      const double n = J2 * l1 / (J1 * l2);
      const double mu1 = table.Mu1(alpha1, n), mu2 = mu1 / alpha1;
      const std::string how = (testing::Message() << "alpha1 " << alpha1 << ", n " << n
                                                  << ", beta " << beta << ", mu1 " << mu1
                                                  << ", mu2 " << mu2).GetString();
      expectReaches(lower, mu1 * l1, how);
      expectReaches(upper, mu2 * l2, how);
    }
  } else {
    double Ic = 0, Ir = 0;
    for (std::uint16_t c : frame->sway) Ic = std::max(Ic, largestI(c));
    for (std::uint16_t r : frame->rafters)
      for (const IProperties& p : ends(r)) Ir += p.Ix / (2.0 * frame->rafters.size());
    const double n = (Ir / frame->span) / (Ic / frame->eaves);
    const double mu = (frame->fixedBases ? std::sqrt((n + 0.56) / (n + 0.14))
                                         : 2 * std::sqrt(1 + 0.38 / n)) *
                      frame->lean;
    for (std::uint16_t c : frame->frameColumns)
      expectReaches(c, mu * frame->eaves,
                    (testing::Message() << "Ic " << Ic << ", Ir " << Ir << ", n " << n
                                        << ", mu " << mu).GetString());
  }

  const double mmPerUnit = 1000.0 / m.LengthUnitFactor;
  int columns = 0;
  for (const TGraphLine& bar : m.Bars) {
    if (bar.StartCode == kCraneRunwayBar) continue;
    const Factors k = factors(bar);
    if (!k.column) continue;
    ++columns;
    for (const IProperties& p : ends(bar.Number)) {
      EXPECT_LE(k.px * BarLength(bar) * mmPerUnit / p.ix, 150) << "bar " << bar.Number;
      EXPECT_LE(k.py * BarLength(bar) * mmPerUnit / p.iy, 150) << "bar " << bar.Number;
    }
  }
  EXPECT_GE(columns, 2);
}

TEST_P(ExampleRun, ColumnsReachTheBucklingLengthOfTheirFrameWithinTheirLimitingSlenderness) {
  RunFolders f;
  const std::string path = Open(f, GetParam().name, true, 0);
  ASSERT_EQ(RunAndLetGo(), RunOutcome::Finished);
  ASSERT_EQ(Model().AnalysisPassed, 1);
  const auto columns = ColumnBucklingOfTheRun(path, f.Prog(""));
  EXPECT_GE(columns.size(), 2u);
  for (const ColumnBuckling& c : columns) {
    SCOPED_TRACE(testing::Message() << "bar " << c.bar << ": buckling length " << c.muH
                                    << ", l0x " << c.l0x << ", lambda " << c.lambda << " ["
                                    << c.limit << "]");
    EXPECT_GE(c.l0x, 0.98 * c.muH);
    EXPECT_LE(c.lambda, c.limit);
    // (The figures of each column in the XML report.)
    RecordProperty("bar" + std::to_string(c.bar),
                   (testing::Message() << "muH " << c.muH << " l0x " << c.l0x << " lambda "
                                       << c.lambda << " limit " << c.limit << " N " << c.N
                                       << " Ic " << c.Ic)
                       .GetString());
  }
}

// An example's design with its stability checks holds the limits its file states on its design
// combinations (the portal frame DX 5, DY 10 cm; the crane frame DX 5, DY 10 cm; the two-span
// frame DX 4, DY 7.2 cm): its log names both largest displacements within them, and a
// displacement check (CV alone, one pass, not from scratch) of the sections it ended with
// accepts them too.
TEST_P(ExampleRun, FinalSectionsHoldTheDisplacementLimitsOfTheFile) {
  RunFolders f;
  Open(f, GetParam().name, true, 0);
  ASSERT_EQ(RunAndLetGo(), RunOutcome::Finished);
  ASSERT_EQ(Model().AnalysisPassed, 1);
  const std::string dx = " cm <= DX = " + FormatFixed(2, Model().AllowedDriftX) + " cm.";
  const std::string dy = " cm <= DY = " + FormatFixed(2, Model().AllowedDriftY) + " cm.";
  EXPECT_TRUE(log.HasPart(dx)) << dx;
  EXPECT_TRUE(log.HasPart(dy)) << dy;
  Model().CheckDisplacements = 1;
  Model().CheckOverallStability = Model().CheckLocalStability = 0;
  Model().RunFromScratch = 0;
  Model().IterationCount = 1;
  log.lines.clear();
  RunDriver check;
  ASSERT_EQ(check.Run(), RunOutcome::Finished);
  EXPECT_EQ(Model().AnalysisPassed, 1);
  EXPECT_TRUE(log.Has(AcceptanceLine(2)));
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleRun,
                         testing::Values(ExampleCase{"portal-24m.vef", true},
                                         ExampleCase{"portal-24m-crane.vef", true},
                                         ExampleCase{"two-span-kn-cm.vef", false}),
                         [](const testing::TestParamInfo<ExampleCase>& p) {
                           std::string n = p.param.name;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

// The promise of the range table (common/fieldranges.h): a value the reader takes is one a run
// takes. A shipped example holding a field at each bound of its range (or, where the bound itself
// is refused, a value just inside it) runs through the analysis, its design and, for the
// connection settings, its connections, without a refusal or a failed step.
TEST_F(RunTest, EveryBoundOfTheRangeTableRunsThroughTheAnalysis) {
  struct Bound {
    const char* example;
    const char* from;  // the text of the example replaced (its first occurrence)
    std::vector<std::string> to;
    bool connections = false;
    int passes = 1;  // 0: the file's own
  };
  const char* const portal = "portal-24m.vef";
  const char* const crane = "portal-24m-crane.vef";
  const Bound bounds[] = {
      {portal, "PX=1.3", {"PX=100", "PX=0.001"}},
      {portal, "PY=0.334", {"PY=100", "PY=0.001"}},
      {portal, "GM=1 HSTD=1.05 PY=0.334", {"GM=1.2 HSTD=1.05 PY=0.334",
                                            "GM=0.001 HSTD=1.05 PY=0.334"}},
      {portal, "E=21000000", {"E=1E11", "E=0.001"}},
      {portal, "HSPX=0.3", {"HSPX=0", "HSPX=0.4999"}},
      {portal, "CSN=0 N=1.2", {"CSN=-100 N=3", "CSN=100 N=0.001"}},
      {portal, "NGAM=0 LAP=5", {"NGAM=-100 LAP=5", "NGAM=100 LAP=5"}},
      {portal, "NGAM=0 LAP=5", {"NGAM=0 LAP=1", "NGAM=0 LAP=20"}, false, 0},
      {portal, "DX=5 DY=10", {"DX=0 DY=0", "DX=1000 DY=1000"}},
      {portal, "HSTH=1.00,1.00,1.00,0.95", {"HSTH=100,100,100,100", "HSTH=-100,-100,-100,-100"}},
      {portal, "QT=0,1,0,0,-0.1", {"QT=0,1,0,0,-1000000", "QT=0,1,0,0,1000000"}},
      {portal, "2,3 NTD=2", {"2,3 NTD=1"}},
      {portal, "1,4 NTD=1", {"1,4 NTD=2"}},
      // The frame spacing of a crane: the runway beam sizes only over a span that its
      // capacity sets (5 t: 5 to 15 m), so its range cannot hold the promise at its bounds; the
      // crane dialog refuses a crane it cannot size and the run says which beam it could not size
      // (exit 4). Within that span the example runs at both ends.
      {crane, "CT5T    5    0.5    6", {"CT5T    5    0.5    5", "CT5T    5    0.5    15"}},
      {portal, "HHAN=10 RK=18275 RN=21500 RC=12500 RGH=18000 RGT=16425 DKLV=1 BH=0.7 BB=1",
       {"HHAN=100 RK=5000 RN=5000 RC=5000 RGH=5000 RGT=5000 DKLV=0 BH=2 BB=2",
        "HHAN=0.001 RK=100000 RN=100000 RC=100000 RGH=100000 RGT=100000 DKLV=1 BH=0.001 "
        "BB=0.001"}, true},
      {portal, "24,27,30 LOAI=3 RK=56000 RC=19000 REM=37000 DKLV=1 HSMS=0.5 HSTC=1.02",
       {"10,120 LOAI=1 RK=5000 RC=5000 REM=5000 DKLV=2 HSMS=0.9 HSTC=2",
        "24,27,30 LOAI=3 RK=100000 RC=100000 REM=100000 DKLV=0.001 HSMS=0.001 HSTC=0.001"},
       true},
      {portal, "RK=14600 DKLV=1", {"RK=5000 DKLV=2", "RK=100000 DKLV=0.001"}, true},
  };
  for (const Bound& b : bounds) {
    for (const std::string& to : b.to) {
      SCOPED_TRACE(to);
      RunFolders f;
      const std::string path = f.Model(b.example);
      std::string text = ReadBytes(std::string(VEK_EXAMPLES_DIR) + "/" + b.example);
      const auto at = text.find(b.from);
      ASSERT_NE(at, std::string::npos) << b.from;
      text.replace(at, std::string_view(b.from).size(), to);
      WriteBytes(path, text);
      messages.messages.clear();
      ASSERT_TRUE(OpenModelFile(path));
      TModel& m = Model();
      m.RunFromScratch = 1;
      if (b.passes > 0) m.IterationCount = b.passes;
      m.RunConnections = b.connections;
      m.RunDrawings = 0;
      RunDriver run;
      EXPECT_EQ(run.Run(), RunOutcome::Finished);
      EXPECT_EQ(run.Refusal(), RunRefusal::None) << run.RefusalReason();
      EXPECT_FALSE(run.StepFailed());
      EXPECT_FALSE(log.Has(kSolverError));
      EXPECT_FALSE(log.Has(kAnalysisError));
      log.lines.clear();
    }
  }
}

// The crane example with its columns' in-plane factors a little shorter (PX 5.3 and 10.6): the
// upper columns come to the limiting slenderness (l0x = 10.6 x 2.5 m = 26.5 m, ix of 442 x 200 x
// 9 x 10 mm 176.52 mm, lambda 150.1; of 442.5 mm 176.70 mm, lambda 149.97). The search, stepping
// by half a millimetre, hands on the section the ".td" writes in whole millimetres: 443, not
// 442.5, written as 442 and failed again in every later pass.
TEST_F(RunTest, ColumnJustPastTheSlendernessLimitIsAcceptedThroughTheWrittenSizes) {
  RunFolders f;
  const std::string path = Open(f, "portal-24m-crane.vef", true, 10);
  for (TTKeThep& d : Model().DesignDefs) {
    if (d.Name == "COTD") d.PX = 5.3;
    if (d.Name == "COTT") d.PX = 10.6;
  }
  ASSERT_EQ(RunAndLetGo(), RunOutcome::Finished);
  EXPECT_FALSE(log.Has(kMorePasses));
  ASSERT_EQ(Model().AnalysisPassed, 1) << "not accepted in " << Model().RunCount << " passes";
  EXPECT_LE(Model().RunCount, 4);
  for (const TMemberSizeRec& r : ParseMemberSizes(ReadBytes(Companion(path, ".tdt")))) {
    if (r.Number != 2 && r.Number != 4) continue;
    SCOPED_TRACE(r.Number);
    EXPECT_LE(10.6 * 2500 / WeldedI(r.h1, r.b1, r.tw1, r.tf1).ix, 150);
    EXPECT_LE(10.6 * 2500 / WeldedI(r.h2, r.b2, r.tw2, r.tf2).ix, 150);
  }
}

// The gable template's frame as the template dialog first gives it (span 18 m, columns of 8 m,
// ridge at 10 m), on pinned bases, -0.5 T/m on the rafters, designed with the stability checks in
// six passes. Its light columns are governed by their slenderness out of the frame plane
// (l0y = 8 m, lambda_y <= 150 asks i_y >= 53 mm), which a wider flange gives at little weight:
// 400 x 280 x 6 x 10 (79 cm2) has i_y = sqrt(2 x 10 x 280^3 / 12 / 7880) = 68 mm, lambda_y 117.
// A search that deepens the column to widen its flange with the depth ends near 773 x 271 x 15 x
// 18 (208 cm2) at a governing ratio of 0.12. The columns' largest designed section is held to 1.3
// times the lightest section of their design type that passes every check, found by trying the
// type's sections one by one (depth and width by 10 mm, plates of the type's list) under the
// final pass's forces at each designed column position.
const char kGableTemplateFrame[] =
    "// Gable template frame 18 m\r\n"
    "HETHONG\r\n"
    "DONVI=T,M BAITOAN=PHANG PHANTICH=TH,TK,ODTT,ODCB NGAM=0 LAP=6\r\n\r\n"
    "NUT\r\n"
    "       1       0.000       0.000       0.000\r\n"
    "       2       0.000       0.000       8.000\r\n"
    "       3       9.000       0.000      10.000\r\n"
    "       4      18.000       0.000       0.000\r\n"
    "       5      18.000       0.000       8.000\r\n\r\n"
    "PTTHANH\r\n"
    "       1         1         2\r\n"
    "       2         2         3\r\n"
    "       3         3         5\r\n"
    "       4         4         5\r\n\r\n"
    "DNVATLIEU\r\n"
    "  BCT3KPC61-T E=21000000 R=23000 RC=13000 RCHAY=23500 TLR=7.85 HSPX=0.3 ALP=1E-6\r\n\r\n"
    "DNTHIETKE\r\n"
    "TKTHEP TCVN5575-91\r\n"
    "  COT1 KIEU=COT GM=1 HSTD=1.05 PY=1 PX=2.5 KTD=ITH FIXH=0 FIXB=0 FIXD=TD TLBH=0 TLDCH=0 "
    "TLDBH=0\r\n"
    "  KEO1 KIEU=DAM GM=1 HSTD=1.05 PY=0.25 PX=1 KTD=ITH FIXH=0 FIXB=0 FIXD=6,8,10,12 TLBH=0 "
    "TLDCH=0 TLDBH=0\r\n\r\n"
    "VLTHANH\r\n"
    "  1,2,3,4 VL=BCT3KPC61-T\r\n\r\n"
    "DKBIEN\r\n"
    "  1,4 BIENC=111000\r\n\r\n"
    "TAITRONG 1\r\n"
    "THTAI 1 TINHTAI 0\r\n"
    "TAITHANH\r\n"
    "  2,3 QT=0,1,0,0,-0.5\r\n\r\n"
    "TOHOPTAI\r\n"
    "KTH=1\r\n"
    "    1=TT       HSTH=1.00,1.00,1.00,0.95\r\n\r\n"
    "TKTHANH\r\n"
    "  1,4 TK=COT1\r\n"
    "  2,3 TK=KEO1\r\n"
    "KETQUA\r\n"
    "    PHANTICH= KDAT LANCHAY=0\r\n\r\n"
    "KETTHUC\r\n";

TEST_F(RunTest, ColumnFailingOutOfItsPlaneGrowsItsFlangeWidthBeforeItsDepth) {
  RunFolders f;
  const std::string path = f.Model("gable-18m.vef");
  WriteBytes(path, kGableTemplateFrame);
  ASSERT_TRUE(OpenModelFile(path));
  for (const std::string& m : messages.messages) ADD_FAILURE() << m;
  ASSERT_EQ(Model().IterationCount, 6);
  Model().RunFromScratch = 1;
  ASSERT_EQ(RunAndLetGo(), RunOutcome::Finished);
  ASSERT_EQ(Model().AnalysisPassed, 1);

  const auto area = [](double h, double b, double tw, double tf) {
    return 2 * b * tf + tw * (h - 2 * tf);
  };
  std::vector<rec::PositionRec> positions;  // the designed column positions, as evaluated last
  const double mm = 0.001;  // the model's length unit is the metre
  double designed = 0;
  std::string designedText;
  const TDesignResults results = TDesignResults::ReadFile(Companion(path, ".pt"));
  for (const rec::TDesignResultRec& r : results) {
    if (r.MemberKind != rec::kMemberColumn) continue;
    for (int s = 1; s <= r.StationCount; ++s) {
      const rec::PositionRec& p = r.Station(s);
      if (p.PositionTask != rec::kTaskDesign || !(p.lambdaY > 0) || !(p.N > 0)) continue;
      positions.push_back(p);
      if (area(p.h, p.b, p.tw, p.tf) > designed) {
        designed = area(p.h, p.b, p.tw, p.tf);
        designedText = std::to_string(p.h / mm) + "x" + std::to_string(p.b / mm) + "x" +
                       std::to_string(p.tw / mm) + "x" + std::to_string(p.tf / mm);
      }
    }
  }
  ASSERT_GE(positions.size(), 2u);

  dc::UseEccentricityTable();
  const rec::PositionRec& type = positions.front();
  const std::vector<double> plates(type.Thicknesses, type.Thicknesses + type.ThicknessCount);
  ASSERT_FALSE(plates.empty());
  double lightest = 0;
  std::string lightestText;
  for (int h = 200; h <= 1000; h += 10) {
    for (int b = static_cast<int>(std::ceil(0.035 * h)) * 10; b <= h; b += 10) {
      for (double tw : plates) {
        for (double tf : plates) {
          // The plates the type's proportions allow a column of this depth (growth mode 1).
          if (tw < dc::WebThicknessMinimum(b * mm, h * mm, 1, true) ||
              tf < dc::FlangeThicknessMinimum(b * mm, h * mm, 1, true))
            continue;
          const double a = area(h * mm, b * mm, tw, tf);
          if (lightest > 0 && a >= lightest) continue;
          bool passes = true;
          for (rec::PositionRec p : positions) {
            p.h = static_cast<float>(h * mm);
            p.b = static_cast<float>(b * mm);
            p.tw = static_cast<float>(tw);
            p.tf = static_cast<float>(tf);
            passes = passes && dc::EvaluateTcvnColumn(p, true, true, units::kLengthM,
                                                      dc::SteelTables.Eccentricity)
                                   .Passes(true, true);
          }
          if (!passes) continue;
          lightest = a;
          lightestText = std::to_string(h) + "x" + std::to_string(b) + "x" +
                         std::to_string(tw / mm) + "x" + std::to_string(tf / mm);
        }
      }
    }
  }
  ASSERT_GT(lightest, 0);
  EXPECT_LE(designed, 1.3 * lightest)
      << "designed " << designedText << " " << designed / (mm * mm) << " mm2, lightest "
      << lightestText << " "
      << lightest / (mm * mm) << " mm2";
}

// The frame of 20 m of tests/fixtures/run/stepped-lean-to.vef: stepped columns under a 5 t crane
// and a 6 m lean-to whose beam frames into the left column at +5.5 m, 1.5 m below the eaves; that
// column's upper segments (bars 2 and 3) are free in depth (FIXH=0). Bar 2, 0.5 m long between the
// crane level and the lean-to beam, whose l0x runs over the upper column (2 m, the lean-to's joint
// gives it no sway restraint) with PX 1.1 of its own, 2.2 m, is a stocky column (lambda-bar 0.63) whose plate limits are
// the tightest of the code: under the compression of the wind sets its 273 x 200 x 6 x 7 section
// fails both
//   the web:    hw/tw = (273 - 2 x 7)/6 = 43.1 > 1.3 sqrt(E/R) = 1.3 x 30.2 = 39.3,
//   the flange: b0/tf = (200 - 6)/2/7 = 13.9 > (0.36 + 0.1 x 0.8) x 30.2 = 13.3,
// and a deeper section keeps plates of its depth's proportions, as slender. (Those limits are the
// code's before the raise of a member stressed below its stability, up to 25 %, which now holds
// both plates at their stresses.) `plates` is the column's thickness list ("TD": the standard
// list, 1 mm steps), `barTwo` bar 2's where given.
std::string SteppedFrameWithLeanTo(const std::string& plates, const std::string& barTwo = "") {
  std::string text = ReadBytes(std::string(VEK_FIXTURES_DIR) + "/run/stepped-lean-to.vef");
  for (const std::string px : {"4.4", "1.1"}) {  // bars 3 and 5; bar 2
    const std::string upper = "PX=" + px + " KTD=ITH FIXH=0 FIXB=0 FIXD=TD";
    const std::size_t at = text.find(upper);
    if (at == std::string::npos) return text;
    const std::string& list = px == "1.1" && !barTwo.empty() ? barTwo : plates;
    text.replace(at, upper.size(), "PX=" + px + " KTD=ITH FIXH=0 FIXB=0 FIXD=" + list);
  }
  return text;
}

// The stocky column's plates hold at its stresses: below its stability, the limits of a member in
// compression rise (by at most 25 %), and its 6 mm web and 7 mm flange pass (they took 7 and 8 mm
// from the standard list: hw/tw = 259/7 = 37.0, b0/tf = 193/2/8 = 12.1, before the raise); the
// frame is accepted once its sections, grown for the ridge's sag, also hold the model's DY 10 cm
// and the columns' flanges left wider than their force sets need (bars 2, 3, 5, narrowed in the
// seventh pass) are analysed at their narrowed widths (by its ninth pass: a narrowing is tried
// where the ridge is close to DY, and where it then sags past DY given back in part or kept with
// the rafters grown, whichever costs less).
TEST_F(RunTest, StockyColumnWithSlenderPlatesTakesThickerPlates) {
  RunFolders f;
  const std::string path = f.Model("stepped-lean-to.vef");
  WriteBytes(path, SteppedFrameWithLeanTo("TD"));
  ASSERT_TRUE(OpenModelFile(path));
  for (const std::string& m : messages.messages) ADD_FAILURE() << m;
  Model().RunFromScratch = 1;
  ASSERT_EQ(RunAndLetGo(), RunOutcome::Finished);
  EXPECT_EQ(Model().AnalysisPassed, 1) << "not accepted in " << Model().RunCount << " passes";
  EXPECT_LE(Model().RunCount, 9);
  bool found = false;
  for (const TMemberSizeRec& r : ParseMemberSizes(ReadBytes(Companion(path, ".tdt")))) {
    if (r.Number != 2) continue;
    found = true;
    EXPECT_EQ(r.tw1, 6);
    EXPECT_EQ(r.tf1, 7);
  }
  EXPECT_TRUE(found);
}

// With the column's plates held to 5 and 6 mm (the other upper columns' to 6 and 7) no plate mends
// its flange, 6 mm against its limit raised as far as its stresses allow: every pass names bar 2
// and why it cannot grow (with 6 and 7 mm, which failed before, the raised limits now hold it); the frame's sections grow for its ridge's sag (the model's DY 10 cm,
// which the stability design holds as well) until it stays within the limit (9.6 cm), then stop
// changing, and the design ends after three passes without a change above a millimetre (passes 8
// to 10; the sets that lift the columns take the plate limits of a member in tension with bending,
// the lower columns of fixed depth take the lightest sections that pass, and the flanges of bars 3
// and 5, wider than their force sets need, are narrowed on the way)
// instead of running its 20 passes, its last lines naming the member still failing and the
// largest displacements within their limits.
TEST_F(RunTest, DesignThatCannotGrowAMemberSaysWhyAndStops) {
  RunFolders f;
  const std::string path = f.Model("stepped-lean-to.vef");
  WriteBytes(path, SteppedFrameWithLeanTo("6,7", "5,6"));
  ASSERT_TRUE(OpenModelFile(path));
  for (const std::string& m : messages.messages) ADD_FAILURE() << m;
  Model().RunFromScratch = 1;
  ASSERT_EQ(Model().IterationCount, 20);
  RunDriver run;
  ASSERT_EQ(run.Run(), RunOutcome::Finished);
  EXPECT_EQ(Model().AnalysisPassed, 0);
  EXPECT_EQ(Model().RunCount, 10);
  EXPECT_TRUE(log.Has(" + Phần tử 2: không tăng được tiết diện, bản cánh dày 6 mm vẫn quá mảnh "
                      "(ổn định cục bộ) và không có bản dày hơn trong danh sách chiều dày (dày "
                      "nhất 6 mm)."));
  // The member with the largest ratio of its checks (above 1: it fails).
  EXPECT_TRUE(log.HasPart(" + Phần tử chưa đạt: 2 (k=1."));
  EXPECT_TRUE(log.HasPart(" + Design stopped: for 3 passes in a row no section changed by more "
                          "than 1 mm"));
  EXPECT_FALSE(log.Has(kMorePasses));
  const std::vector<std::string> t = log.Texts();
  ASSERT_GE(t.size(), 6u);
  EXPECT_EQ(t[t.size() - 6], "        Hoàn thành phân tích cho lần lặp thứ 10.");
  EXPECT_EQ(t[t.size() - 5], kNoProgress);
  EXPECT_EQ(t[t.size() - 4].rfind("   Members still failing: 2 (k=1.", 0), 0u) << t[t.size() - 4];
  // The horizontal one lies at the point the crane's load added on the right upper column: named
  // by the model's bar and the distance along it (in the model's metres) from its first node.
  EXPECT_EQ(t[t.size() - 3].rfind("   Largest horizontal displacement: bar 5, ", 0), 0u)
      << t[t.size() - 3];
  EXPECT_NE(t[t.size() - 3].find(" m from node 4, combination "), std::string::npos)
      << t[t.size() - 3];
  EXPECT_EQ(
      t[t.size() - 2].rfind("   Largest vertical displacement: node 8, combination 1,2: -9.", 0), 0u)
      << t[t.size() - 2];
  EXPECT_EQ(t.back(), RunLogRuledLine());
  EXPECT_TRUE(run.Parts().designStopped);
  EXPECT_EQ(run.Parts().failingMembers, std::vector<int>{2});
  ASSERT_EQ(run.Parts().failingRatios.size(), 1u);
  EXPECT_GT(run.Parts().failingRatios[0], 1);
}

// The flange widths (mm) of the last analysis of a model's run: the sections of its ".S2K"
// (metres), the second of "T=".
std::set<long> AnalysedFlangeWidths(const std::string& path) {
  std::set<long> widths;
  for (const std::string& line : Lines(ReadBytes(Companion(path, ".S2K")))) {
    const std::size_t at = line.find(" SH=I T=");
    if (at == std::string::npos) continue;
    const std::size_t comma = line.find(',', at);
    widths.insert(std::lround(1000 * std::stod(line.substr(comma + 1))));
  }
  return widths;
}

// tests/fixtures/run/two-span-fixed-widths.vef: two spans of 12 m on fixed bases, the middle
// column running on 1.8 m above the rafters (joint type 17), a 6 m lean-to on the right column,
// light loads, design types of fixed flange widths (outer columns 250, middle column 200, rafters
// and lean-to 180 mm), capacity only. The first pass analyses every member at the start section
// 200 x 200 x 6 x 6 mm, and its checks, which take the widths of the design types, pass: its
// flags hold, but on the forces of other sections. That pass says so and is not accepted; the
// second analyses the widths its checks take and is accepted. Its analysis, the member sizes and
// the drawing data then hold the same flanges, and the sheet is drawn. No member fails, so no
// "not satisfied" list is logged (the column stub's free top, without forces, was listed with
// k=0.00 by the marks of the local stability check, which the run does not make).
TEST_F(RunTest, SectionsTakenOtherwiseThanAnalysedAreAnalysedBeforeTheDesignIsAccepted) {
  RunFolders f;
  const std::string path = OpenRunFixture(f, "two-span-fixed-widths.vef");
  ASSERT_EQ(RunAndLetGo(), RunOutcome::Finished);
  EXPECT_EQ(Model().AnalysisPassed, 1);
  EXPECT_EQ(Model().RunCount, 2);
  const int second = log.IndexOf("Tính toán lần thứ 2");
  const int changed = log.IndexOf(
      " + Phần tử 1, 4, 5, 6, 7, 8, 9: tiết diện kiểm tra khác tiết diện đã phân tích (kích thước "
      "cố định của kiểu thiết kế): phân tích lại ở lần lặp sau.");
  EXPECT_GT(changed, 0);
  EXPECT_LT(changed, second);
  EXPECT_GT(log.IndexOf(AcceptanceLine(1)), second);
  EXPECT_FALSE(log.HasPart("Phần tử chưa đạt"));
  EXPECT_FALSE(log.HasPart("khác tiết diện đã kiểm tra"));
  EXPECT_TRUE(log.Has("          Hoàn thành xuất bản vẽ sang Autocad       "));
  EXPECT_TRUE(Exists(path, ".dxf"));

  // The flange widths the checks took (".tdt", mm), member by member, are the design types'.
  const std::map<int, double> widths = {{1, 250}, {2, 200}, {3, 200}, {4, 250}, {5, 250},
                                        {6, 180}, {7, 180}, {8, 180}, {9, 180}};
  std::set<long> checked;
  for (const TMemberSizeRec& r : ParseMemberSizes(ReadBytes(Companion(path, ".tdt")))) {
    SCOPED_TRACE(r.Number);
    ASSERT_TRUE(widths.count(r.Number));
    EXPECT_EQ(r.b1, widths.at(r.Number));
    EXPECT_EQ(r.b2, widths.at(r.Number));
    checked.insert(std::lround(r.b1));
  }
  const std::set<long> analysed = AnalysedFlangeWidths(path);
  EXPECT_EQ(analysed, (std::set<long>{180, 200, 250}));
  EXPECT_EQ(checked, analysed);
}

// tests/fixtures/drawing/span-26m-splice-plates.vef: a 26 m portal whose rafter runs on as one
// member over bars 3 to 6, of two design types that fix the flange width: 250 mm at the eaves (3,
// 6), 160 mm at the ridge (4, 5). Each element is analysed at its own type's width, so the pass
// after the first analyses the widths its checks take and is accepted without naming a member
// again; its analysis (".S2K", metres) and the member sizes (".tdt", mm) hold the same widths.
TEST_F(RunTest, RafterOfTwoFixedWidthsIsAnalysedAtEachWidth) {
  RunFolders f;
  const std::string path = f.Model("span-26m-splice-plates.vef");
  WriteBytes(path,
             ReadBytes(std::string(VEK_FIXTURES_DIR) + "/drawing/span-26m-splice-plates.vef"));
  ASSERT_TRUE(OpenModelFile(path));
  Model().RunFromScratch = 1;
  Model().IterationCount = 8;
  ASSERT_EQ(RunAndLetGo(), RunOutcome::Finished);
  EXPECT_EQ(Model().AnalysisPassed, 1);
  const int last = log.IndexOf("Tính toán lần thứ " + std::to_string(Model().RunCount));
  ASSERT_GT(last, 0);
  EXPECT_GT(log.IndexOf(" + Phần tử 3, 4, 5, 6: tiết diện kiểm tra khác tiết diện đã phân tích "
                        "(kích thước cố định của kiểu thiết kế): phân tích lại ở lần lặp sau."),
            0);
  for (std::size_t i = static_cast<std::size_t>(last); i < log.lines.size(); ++i)
    EXPECT_EQ(log.lines[i].find("khác tiết diện"), std::string::npos) << log.lines[i];

  std::set<long> checked;
  for (const TMemberSizeRec& r : ParseMemberSizes(ReadBytes(Companion(path, ".tdt")))) {
    SCOPED_TRACE(r.Number);
    if (r.Number >= 3 && r.Number <= 6) {
      EXPECT_EQ(r.b1, r.Number == 3 || r.Number == 6 ? 250 : 160);
    }
    EXPECT_EQ(r.b1, r.b2);
    checked.insert(std::lround(r.b1));
  }
  const std::set<long> analysed = AnalysedFlangeWidths(path);
  EXPECT_TRUE(analysed.count(160) && analysed.count(250));
  EXPECT_EQ(checked, analysed);
}

// tests/fixtures/run/stepped-rafter-lean-tos.vef: the left rafter runs on as one member over bars
// 5 and 6, of two design types that fix the depth: 600 mm (5) and 450 mm (6), stepped at the
// splice. Each element is analysed at its own type's depth. The member's taper line, which covers
// both, ran from 750 mm at the eaves to 450 at the ridge (600 at the splice): the check took 600
// and 450, named members 5, 6 as checked at other sections than analysed in every pass, and the
// design stopped after its sixth pass, never accepted. Now it is accepted within its six passes,
// no pass after the first names a member so, and the analysis (".S2K", metres) and the member
// sizes (".tdt", mm) hold 600 and 450 deep for the two, nothing deeper than 600.
TEST_F(RunTest, RafterOfTwoFixedDepthsIsAnalysedAtEachDepth) {
  RunFolders f;
  const std::string path = OpenRunFixture(f, "stepped-rafter-lean-tos.vef");
  ASSERT_EQ(RunAndLetGo(), RunOutcome::Finished);
  EXPECT_EQ(Model().AnalysisPassed, 1);
  ASSERT_GE(Model().RunCount, 2);
  for (std::size_t i = static_cast<std::size_t>(log.IndexOf("Tính toán lần thứ 2"));
       i < log.lines.size(); ++i)
    EXPECT_EQ(log.lines[i].find("khác tiết diện"), std::string::npos) << log.lines[i];
  for (const TMemberSizeRec& r : ParseMemberSizes(ReadBytes(Companion(path, ".tdt")))) {
    if (r.Number != 5 && r.Number != 6) continue;
    SCOPED_TRACE(r.Number);
    EXPECT_EQ(r.h1, r.Number == 5 ? 600 : 450);
    EXPECT_EQ(r.h2, r.h1);
  }
  std::set<long> depths;
  for (const std::string& line : Lines(ReadBytes(Companion(path, ".S2K")))) {
    const std::size_t at = line.find(" SH=I T=");
    if (at != std::string::npos) depths.insert(std::lround(1000 * std::stod(line.substr(at + 8))));
  }
  ASSERT_FALSE(depths.empty());
  EXPECT_TRUE(depths.count(600) && depths.count(450));
  EXPECT_EQ(*depths.rbegin(), 600);
}

// tests/fixtures/run/crane-30m-braced-7m.vef: a 30 m frame under a 20 t crane, its lower columns
// held out of their plane at the crane level (l0y 7 m). The first pass, on the forces of the start
// sections 200 x 200 x 6 x 6, grows the lower columns' flanges to 332 mm (the search only grows,
// and each member takes the widest of its elements); the later passes narrow a column's flange to
// the least width its force sets need, one growth step (HSTD 1.05) at a time, while the
// displacements keep room within DX 6 cm and DY 15 cm. Designed one at a time, the accepted pass
// (the ninth) left the lower columns 534-613 x 269 and 582-566 x 268 mm (10, 12 mm plates); on its
// forces the least whole-millimetre widths that pass every force set and combination set at every
// element end of those depths are 264 and 262 mm (each at the base, the deepest need), so both
// ended within one growth step of their least: 269 <= 1.05 x 264 = 277.2, 268 <= 1.05 x 262 =
// 275.1. The frame and its loads are symmetric, so its mirrored columns are now designed as pairs:
// both lower columns ended 554-583 x 270 (3.425 t), within those bounds. Before the narrowing, the
// design kept 332 and 338 mm (3.656 t). With the growth for its displacements sized from their
// excess (the sixth pass, after the narrowing of the fifth, at DX 6.09 and DY 16.31 cm) it is
// accepted in its ninth pass (its eighth ends a hair over DY 15 cm, at 15.01): lower columns
// 542-578 x 274 mm (3.416 t), within the same bounds.
// By hand, the left base (h 534.429, tw 10, tf 12 mm) out of the plane under the Mmax set of that
// pass, N 41.0773 T, M' 20.3008 T.m, l0y 7 m, R 23000 T/m2: at b 264, A 0.0114403 m2, Wx
// 0.0020329 m3, i_y 0.056748 m, lambda_y 123.35 (lambda-bar 4.0823), phi_y 0.420643, m_x 2.7812,
// beta sqrt(0.596131/0.420643) = 1.19046 (lambda_y above lambda_c 94.88), alpha 0.78906, c
// 0.372657: N/(c phi_y A) = 22905 T/m2 = 0.996 R; at b 263 (lambda_y 123.93, phi_y 0.417501, m_x
// 2.78377, c 0.373775) 23057 T/m2 = 1.0025 R: it fails.
TEST_F(RunTest, LowerColumnEndsWithinOneGrowthStepOfItsLeastWidth) {
  RunFolders f;
  const std::string path = OpenRunFixture(f, "crane-30m-braced-7m.vef");
  ASSERT_EQ(RunAndLetGo(), RunOutcome::Finished);
  EXPECT_EQ(Model().AnalysisPassed, 1);
  EXPECT_EQ(Model().RunCount, 9);
  EXPECT_GT(log.IndexOf(" + Cột 1, 2, 3, 4: thu hẹp cánh về bề rộng nhỏ nhất đạt mọi tổ hợp: "
                        "phân tích lại ở lần lặp sau."),
            log.IndexOf("Tính toán lần thứ 2"));
  struct Column {
    int member;
    double least;  // mm, on the accepted pass's forces
  };
  for (const Column c : {Column{1, 264}, Column{3, 262}}) {
    SCOPED_TRACE(c.member);
    bool found = false;
    for (const TMemberSizeRec& r : ParseMemberSizes(ReadBytes(Companion(path, ".tdt")))) {
      if (r.Number != c.member) continue;
      found = true;
      EXPECT_EQ(r.b1, r.b2);
      EXPECT_GE(r.b1, c.least);
      EXPECT_LE(r.b1, 1.05 * c.least);
    }
    EXPECT_TRUE(found);
  }
}

// examples/portal-24m.vef: its second pass finds the columns' flanges wider than their force sets
// need (the first pass's growth). A narrowing wants three passes after its own (the analysis of
// the narrower flanges, then, the ridge over DY 10 cm, the give-back of part of the narrowing or
// the growth of the rafters, and the analysis of that). In two, three or four passes no such
// passes are left, so the second pass narrows none: the design it analysed and checked passes and
// is accepted there. In five the second pass narrows them, the third finds the ridge over DY and
// gives back a quarter of the narrowing, and the fourth is accepted, on the sections it analysed.
TEST_F(RunTest, APassNarrowsNoFlangeWithoutThePassesToSettleIt) {
  struct Case {
    int passes, accepted;
    bool narrowed;
  };
  for (const Case& c : {Case{2, 2, false}, Case{3, 2, false}, Case{4, 2, false}, Case{5, 4, true}}) {
    SCOPED_TRACE(c.passes);
    log.lines.clear();
    RunFolders f;
    Open(f, "portal-24m.vef", true, c.passes);
    ASSERT_EQ(RunAndLetGo(), RunOutcome::Finished);
    EXPECT_EQ(Model().AnalysisPassed, 1);
    EXPECT_EQ(Model().RunCount, c.accepted);
    EXPECT_TRUE(log.Has(AcceptanceLine(3)));
    const int second = log.IndexOf("Tính toán lần thứ 2");
    ASSERT_GT(second, 0);
    // The accepted pass neither narrows nor checks sections other than it analysed.
    const int accepted = log.IndexOf("Tính toán lần thứ " + std::to_string(c.accepted));
    ASSERT_GE(accepted, second);
    bool narrowed = false;
    for (std::size_t i = static_cast<std::size_t>(second); i < log.lines.size(); ++i) {
      const bool narrows = log.lines[i].find("thu hẹp cánh") != std::string::npos;
      narrowed = narrowed || narrows;
      if (static_cast<int>(i) > accepted) {
        EXPECT_FALSE(narrows) << log.lines[i];
        EXPECT_EQ(log.lines[i].find("khác tiết diện"), std::string::npos) << log.lines[i];
      }
    }
    EXPECT_EQ(narrowed, c.narrowed);
  }
}

// tests/fixtures/run/pinned-portal-18m.vef: an 18 m portal on pinned bases, 6 m eaves, 0.9 m rise,
// columns and rafters free in depth, designed with the overall and local stability checks, its
// limits DX and DY replaced by `limits` and its checks ODTT, ODCB by `checks`.
std::string PinnedPortal(const std::string& limits, const std::string& checks = "ODTT,ODCB") {
  std::string text = ReadBytes(std::string(VEK_FIXTURES_DIR) + "/run/pinned-portal-18m.vef");
  for (const auto& [given, now] : {std::pair<std::string, std::string>{"DX=30 DY=40", limits},
                                   {"PHANTICH=TH,TK,ODTT,ODCB", "PHANTICH=TH,TK," + checks}}) {
    const std::size_t at = text.find(given);
    if (at != std::string::npos) text.replace(at, given.size(), now);
  }
  return text;
}

// A stability design holds the model's displacement limits on its final sections. Within DY 40 cm
// the frame is accepted in the pass where the same design without limits (DX = DY = 0) is, its
// ridge (node 3) sagging under dead and live load (combination "1,2"); with DY 13 cm the pass grows the
// sections for stiffness (depths by the growth factor 1.05) and a later pass, its members checked
// again (and its columns' flanges, narrowed in pass 5 to the least width their force sets need,
// analysed), is accepted within the limit; with DY 1 cm no growth meets the limit in the 8 passes and
// the design ends not accepted, its last lines naming the node, the combination, the value and the
// limit of the displacement that fails; a design with the displacement check alone (CV) the same.
TEST_F(RunTest, StabilityDesignHoldsTheModelsDisplacementLimits) {
  struct Case {
    const char* limits;
    const char* checks;
    int rule;
    bool accepted;
    int leastPasses, mostPasses;
    const char* verdict;  // the end of the line of the vertical displacement
  };
  const Case cases[] = {
      {"DX=30 DY=40", "ODTT,ODCB", 3, true, 0, 0, " <= DY = 40.00 cm."},  // 0: as without limits
      {"DX=30 DY=13", "ODTT,ODCB", 3, true, 3, 8, " <= DY = 13.00 cm."},
      {"DX=30 DY=0.1", "ODTT,ODCB", 3, false, 8, 8, " > DY = 0.10 cm."},
      {"DX=30 DY=0.1", "CV", 2, false, 8, 8, " > DY = 0.10 cm."},
  };
  int passesWithoutLimits = 0;
  {
    RunFolders f;
    const std::string path = f.Model("pinned-portal-18m.vef");
    WriteBytes(path, PinnedPortal("DX=0 DY=0"));
    ASSERT_TRUE(OpenModelFile(path));
    Model().RunFromScratch = 1;
    RunDriver run;
    ASSERT_EQ(run.Run(), RunOutcome::Finished);
    ASSERT_TRUE(run.EndedAccepted());
    passesWithoutLimits = Model().RunCount;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.limits) + " " + c.checks);
    RunFolders f;
    const std::string path = f.Model("pinned-portal-18m.vef");
    WriteBytes(path, PinnedPortal(c.limits, c.checks));
    ASSERT_TRUE(OpenModelFile(path));
    for (const std::string& m : messages.messages) ADD_FAILURE() << m;
    Model().RunFromScratch = 1;
    log.lines.clear();
    RunDriver run;
    ASSERT_EQ(run.Run(), RunOutcome::Finished);
    EXPECT_EQ(run.EndedAccepted(), c.accepted);
    EXPECT_EQ(log.Has(AcceptanceLine(c.rule)), c.accepted);
    EXPECT_GE(Model().RunCount, c.leastPasses ? c.leastPasses : passesWithoutLimits);
    EXPECT_LE(Model().RunCount, c.mostPasses ? c.mostPasses : passesWithoutLimits);
    // The line of the last pass, after the acceptance line or at the end of the passes.
    const auto t = log.Texts();
    const auto line = std::find_if(t.begin(), t.end(), [](const std::string& l) {
      return l.rfind("   Largest vertical displacement: node 3, combination 1,2: -", 0) == 0;
    });
    ASSERT_NE(line, t.end());
    EXPECT_EQ(line->substr(line->size() - std::string(c.verdict).size()), c.verdict) << *line;
    // At a node of the model, or at a point the analysis added, named by its bar.
    EXPECT_TRUE(log.HasPart("   Largest horizontal displacement: node ") ||
                log.HasPart("   Largest horizontal displacement: bar "));
    EXPECT_EQ(log.Has(kMorePasses), !c.accepted);
  }
}

// tests/fixtures/run/pinned-portal-24m-zone-v.vef: a 24 m portal on pinned bases in wind zone V
// whose horizontal displacement is held to DX 5 cm, designed over 20 passes: its columns grow deep
// for the drift and carry little axial force (the base at 4 % of R, the head at about a quarter:
// TSXM 0.05 and 0.24), and wind sets lift them in tension. Their webs were failed (ODBB) at such
// stresses; a compressed member's plate limits now rise as the member is stressed below its
// stability (by at most 25 %), a web beyond the limit of near-uniform compression is carried with
// its reduced section (the bases'), and a web bent more than it is compressed (the heads', alpha
// near 2) is held to the gradient formula, at most 3.8 sqrt(E/R) = 114.8 at R 23000. A set in
// tension holds the web to the same formula at its own edge stresses, the limit the growth for
// the drift then keeps the deeper web within: the 20 passes end on 13 mm head webs (1406 deep,
// 1382/13 = 106.3), no member failing its web, every column position within strength and
// stability. (The frame itself is not accepted: 20 passes leave its drift above DX.)
TEST_F(RunTest, LightlyStressedColumnsOfADriftDesignDoNotFailTheirWebs) {
  RunFolders f;
  const std::string path = OpenRunFixture(f, "pinned-portal-24m-zone-v.vef");
  for (const std::string& m : messages.messages) ADD_FAILURE() << m;
  ASSERT_EQ(Model().IterationCount, 20);
  RunDriver run;
  ASSERT_EQ(run.Run(), RunOutcome::Finished);
  EXPECT_TRUE(run.Parts().failingMembers.empty());
  int columns = 0, slenderWebs = 0;
  for (const rec::TDesignResultRec& r : TDesignResults::ReadFile(Companion(path, ".pt"))) {
    for (int s = 1; s <= r.StationCount; ++s) {
      const rec::PositionRec& p = r.Station(s);
      if (p.PositionTask == rec::kTaskNone || !(p.h > 0)) continue;
      const double ratio = r.ValueA[s - 1] / (p.gammaC * p.R);
      EXPECT_TRUE(p.WebMark == 1 || ratio >= 0.3)
          << "member " << r.MemberNumber << " station " << s << " TSXM " << ratio;
      if (r.MemberKind != rec::kMemberColumn || !(p.lambdaMax > 0)) continue;
      ++columns;
      EXPECT_LT(ratio, 0.3) << "member " << r.MemberNumber << " station " << s;
      EXPECT_EQ(p.StrengthMark, 1);
      EXPECT_EQ(p.OverallMark, 1);
      // (Slender webs: carried with their reduced section, or held to the gradient formula.)
      slenderWebs += static_cast<double>(p.hw) / p.tw > 2.2 * std::sqrt(p.E / p.R);
    }
  }
  EXPECT_GE(columns, 4);  // both ends of both columns
  EXPECT_GE(slenderWebs, 1);
}

// tests/fixtures/run/three-span-uplift.vef: three 20 m spans on pinned bases, eaves 7 m, light
// roof (0.05 T/m) under wind that lifts it, its sections checked as given; the interior columns
// (members 2, 3) 400 x 360 x 8 x 10 mm, l0x 7 m, l0y 3.5 m, R 23000, E 2.1e7 T/m2: A 102.40 cm2,
// Ix 31042.13 cm4, Wx 1552.107 cm3, i_x 17.411 cm, lambda-x 40.2043, lambda-bar-x 1.330536. Dead
// load and the wind from the left lift the head of member 2 in tension (N about -1.0 T, M about
// 0.8 T.m: M/Wx above N/A, its flange compressed). Its flange, b0/tf = 176/10 = 17.6, is held in
// every set to (0.36 + 0.1 x 1.330536) sqrt(E/R) = 0.493054 x 30.2166 = 14.8984, raised by 1.25
// (its stresses, in compression and as N tends to 0, far below gamma_c R / 1.25^2): 18.623009,
// ratio 0.945067 in tension as in compression. A beam's 0.5 sqrt(E/R) = 15.108 failed it at 1.165
// under the set in tension, so the frame was not accepted; it is now.
TEST_F(RunTest, AnInteriorColumnLiftedInTensionKeepsItsCompressedFlangeLimit) {
  RunFolders f;
  const std::string path = OpenRunFixture(f, "three-span-uplift.vef");
  for (const std::string& m : messages.messages) ADD_FAILURE() << m;
  RunDriver run;
  ASSERT_EQ(run.Run(), RunOutcome::Finished);
  EXPECT_TRUE(run.EndedAccepted());
  EXPECT_TRUE(run.Parts().failingMembers.empty());
  bool lifted = false;
  for (const rec::TDesignResultRec& r : TDesignResults::ReadFile(Companion(path, ".pt"))) {
    if (r.MemberNumber != 2 && r.MemberNumber != 3) continue;
    const int head = r.StationCount;  // (the columns run from their bases up)
    const rec::PositionRec& p = r.Station(head);
    EXPECT_NEAR(p.FlangeLimit, 18.623009, 1e-3) << "member " << r.MemberNumber;
    EXPECT_NEAR(static_cast<double>(p.b0) / p.tf / p.FlangeLimit, 0.945067, 1e-4);
    EXPECT_EQ(p.FlangeMark, 1);
    if (r.MemberNumber != 2) continue;
    for (int k = 1; k <= 6; ++k) {
      // (Components Q, M, N; N above 0 compresses; the flange is compressed where M/Wx exceeds
      // N/A.)
      const double M = r.ForceSet(head, k, 2), N = r.ForceSet(head, k, 3);
      if (N < 0 && std::fabs(M) / 1.552107e-3 > -N / 0.01024) lifted = true;
    }
  }
  EXPECT_TRUE(lifted) << "no set lifts member 2's head with its flange compressed";
}

// The crane example checked as it stands, with the node types set and its crane brackets: both
// steps done, the results file as the results mode reads and rewrites it, and the drawing library
// reads the drawing data with its brackets.
TEST_F(RunTest, CraneExampleWithConnectionsAndDrawings) {
  RunFolders f;
  // Its own passes (accepted at the third).
  const std::string path = Open(f, "portal-24m-crane.vef", true, 0);
  Model().RunConnections = Model().RunDrawings = 1;
  const std::size_t typed = SetConnectionTypes(Model());
  RunDriver run;
  ASSERT_EQ(run.Run(), RunOutcome::Finished);
  for (const std::string& m : messages.messages)
    if (m.rfind(kConnectionsNotSatisfied, 0) != 0) ADD_FAILURE() << m;
  ASSERT_EQ(Model().AnalysisPassed, 1);
  EXPECT_TRUE(run.EndedAccepted());
  EXPECT_TRUE(log.Has(kConnectionDone));
  EXPECT_TRUE(log.Has(kLogConnectionDrawingConverted));
  EXPECT_TRUE(log.Has(kLogDrawingDataRead));
  EXPECT_TRUE(log.Has(kLogDrawingDone));
  const TReadDataConjunction results = CheckConnectionResults(path);
  SaveConnectionResults(results);  // the detail dialogs' OK without changes
  TReadDataConjunction again;
  LoadConnectionResults(again, BaseNameOf(path));
  EXPECT_EQ(again.Records, results.Records);
  std::size_t brackets = 0;
  for (const TConjunction& r : results.Records) brackets += r.Group == 1 && r.TypeCode == 20;
  EXPECT_EQ(brackets, 2u);
  EXPECT_EQ(results.Records.size(), typed + brackets);
}

// The crane example designed with an empty or damaged "ldfilt.dat" beside the model: the
// design-check library says so in the run log in one line and writes its built-in table in its
// place, and the columns come out as with the good table.
TEST_F(RunTest, CraneColumnsDesignedWithADamagedEccentricityTable) {
  const auto columnReport = [&](const std::optional<std::string>& ldfilt) {
    RunFolders f;
    const std::string path = Open(f, "portal-24m-crane.vef", true, 20);
    // With the stability checks (as the example ships), where phi_e enters.
    EXPECT_EQ(Model().CheckOverallStability, 1);
    EXPECT_EQ(Model().CheckLocalStability, 1);
    Model().RunFromScratch = 1;
    Model().IterationCount = 20;
    if (ldfilt) WriteBytes(f.Model("ldfilt.dat"), *ldfilt);
    log.lines.clear();
    RunDriver run;
    EXPECT_EQ(run.Run(), RunOutcome::Finished);
    for (const std::string& m : messages.messages) ADD_FAILURE() << m;
    return Tcvn3ToUtf8(ReadBytes(Companion(path, ".ktc")));
  };
  const std::string good = columnReport(std::nullopt);
  EXPECT_FALSE(log.HasPart("ldfilt.dat"));
  // A column as the good table designs it, under both cranes (the lower column, of fixed depth:
  // its web, 580/9 = 64.4, bent more than compressed, holds by the gradient rule where the
  // table's limit of a strut grew it to 600x234x11x15; at about half of R under its stability its
  // plate limits take the raise of a member stressed below it, so 9 and 10 mm plates held where
  // 11 mm ones were taken, 600x200x11x11; the sets that lift it now take the plate limits of a
  // member in tension with bending, its compressed sets' as N tends to 0, where a beam's limits,
  // sqrt(10.3 E/R) = 97.0 and 0.5 sqrt(E/R) = 15.1, held it to 9 and 10 mm: 6 mm plates hold,
  // 600x200x6x6).
  EXPECT_NE(good.find("Ith(600x200x6x6)"), std::string::npos) << good;
  const std::pair<std::string, std::string> damaged[] = {
      {"", "ldfilt.dat: tệp rỗng"},
      {"0.1 0.25 0.5 x\r\n", "ldfilt.dat, dòng 1: \"x\" không phải số dương"}};
  for (const auto& [bytes, fault] : damaged) {
    SCOPED_TRACE(fault);
    EXPECT_EQ(columnReport(bytes), good);
    const auto texts = log.Texts();
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& l) { return l.find("ldfilt.dat") != l.npos; }),
              1);
    EXPECT_TRUE(log.Has(" + " + fault + "; dùng và ghi lại bảng mặc định."));
  }
}

// The station lines of the frame element forces of a solver output (LOC, P, V2, V3, T, M2, M3),
// element after element, by load case.
std::map<std::string, std::vector<std::array<double, 7>>> FrameForces(const std::string& out) {
  std::map<std::string, std::vector<std::array<double, 7>>> cases;
  bool frames = false;
  std::string current;
  for (const std::string& line : Lines(out)) {
    if (line.find("F R A M E   E L E M E N T   F O R C E S") != std::string::npos) frames = true;
    if (line.find("R E S T R A I N T") != std::string::npos) break;
    if (!frames) continue;
    if (line.rfind(" LOAD CASE ", 0) == 0) {
      std::istringstream heading(line.substr(11));
      heading >> current;
      continue;
    }
    std::istringstream in(line);
    std::array<double, 7> v{};
    std::size_t n = 0;
    while (n < v.size() && in >> v[n]) ++n;
    if (n == v.size() && !current.empty()) cases[current].push_back(v);
  }
  return cases;
}

// The solver input the run leaves beside the model is the frame it analysed. The two-span frame
// is a check problem: its columns 600 and 250 deep, its rafters 600 deep at the eaves and at the
// ridge, 500 at their middle (cm: KEODAU H1TD=60 H2TD=50, KEODINH 50 to 60, flanges 25 x 1, web
// 0.7). Analysed again by the frame solver, the written ".S2K" gives the forces of the run's own
// solver output (read by the design-check steps of its pass) within 0.1 % of the largest value of
// each force of each load case (the same file gives the same output). The file written again
// after the check pass from the checked sections had every element prismatic, the rafters 600
// deep over their whole length, and gave other forces (the dead-load axial force at the foot of
// the first column 21.85 kN against the run's 21.66).
TEST_F(RunTest, WrittenSolverInputAnalysesToTheRunsForces) {
  RunFolders f;
  const std::string path = Open(f, "two-span-kn-cm.vef", true, 1);
  RunHooks hooks = StandardRunHooks();
  std::string runOutput;
  const RunModelStep rebuild = hooks.rebuildAfterCheck;
  hooks.rebuildAfterCheck = [&](TModel& m, TTructure& model, const std::string& p) {
    runOutput = ReadBytes(Companion(p, ".OUT"));  // after the pass, before the clean-up
    rebuild(m, model, p);
  };
  RunDriver run(hooks);
  ASSERT_EQ(run.Run(), RunOutcome::Finished);
  ASSERT_FALSE(runOutput.empty());
  const std::string s2k = ReadBytes(Companion(path, ".s2k"));
  for (const char* section : {"SH=I T=60,25,1,0.7,25,1,1", "SH=I T=50,25,1,0.7,25,1,1",
                              "SH=I T=60,20,1,0.8,20,1,1", "SH=I T=25,24,1.4,0.6,24,1.4,1"})
    EXPECT_NE(s2k.find(section), std::string::npos) << section;

  testsupport::ScratchDir again;
  const std::string copy = (again.Path() / "again.S2K").string();
  WriteBytes(copy, s2k);
  const SolverLibrary solver;
  ASSERT_TRUE(solver.Analyse(copy));
  const auto run1 = FrameForces(runOutput);
  const auto run2 = FrameForces(ReadBytes(Companion(copy, ".OUT")));
  ASSERT_EQ(run1.size(), 5u);  // the five load cases
  ASSERT_EQ(run2.size(), run1.size());
  for (const auto& [name, rows] : run1) {
    SCOPED_TRACE(name);
    const auto& other = run2.at(name);
    ASSERT_EQ(other.size(), rows.size());
    for (std::size_t k = 1; k < 7; ++k) {
      double largest = 0;
      for (const auto& r : rows) largest = std::max(largest, std::fabs(r[k]));
      for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(other[i][0], rows[i][0]);
        EXPECT_NEAR(other[i][k], rows[i][k], 1e-3 * largest) << "station line " << i << ", " << k;
      }
    }
  }
}

// The two-span frame checked with its middle column top (node 8, under the ridge) a type-10
// joint, which its forces overload with the column's flanges 10 mm thick (the example's 14 mm
// carry the end plates) and bolts of the reset settings (255.5 MPa, not the example's 560 MPa):
// the run log names it by node and type with its k, and the sheet flags its detail.
TEST_F(RunTest, FailedJointIsNamedInTheLogAndFlaggedOnTheSheet) {
  RunFolders f;
  const std::string path = Open(f, "two-span-kn-cm.vef", true, 1);
  Model().RunConnections = Model().RunDrawings = 1;
  SetConnectionTypes(Model());
  Model().Nodes[NodeIndexByNumber(Model(), 8)].ConnectionType = 10;
  Model().SlBuLong = TSlBuLong{};
  for (TKTraThep& d : Model().CheckDefs)
    if (d.Name == "COTGIUA") d.DCANH = 1;
  RunDriver run;
  ASSERT_EQ(run.Run(), RunOutcome::Finished);
  ASSERT_EQ(Model().AnalysisPassed, 1);
  const TReadDataConjunction results = CheckConnectionResults(path);
  std::string text;
  for (const TConjunction& r : results.Records)
    if (r.Node == 8 && r.Group == 1 && r.TypeCode == 10) text = r.Text;
  ASSERT_EQ(text.rfind("KHONG DAT k=", 0), 0u) << text;
  const std::string k = text.substr(9, text.find(' ', 10) - 9);  // " k=3.148"
  // The check that governs, written after the verdict and said in the English table: the 10 mm
  // column flange in bending under the end plates' bolts, which no end plate mends: the joint
  // names the flange it needs.
  const std::string kNeeds = ") - CANH COT: CAN DAY UON 10 ";
  const std::size_t at = text.find(kNeeds);
  ASSERT_NE(at, std::string::npos) << text;
  const std::string needed = text.substr(at + kNeeds.size());
  EXPECT_GT(std::stoi(needed), 10) << text;
  EXPECT_TRUE(log.Has(" + Joint 8, type 10: not satisfied" + k + " (column flange: 10 mm, needs " +
                      needed + " mm (bending))"))
      << k;
  const std::string dxf = ReadBytes(Companion(path, ".dxf"));
  EXPECT_NE(dxf.find(k.substr(1)), std::string::npos) << k;
}

TEST_F(RunTest, AnalysisOnlyAsksForMorePassesAndLeavesTheModelOpen) {
  RunFolders f;
  const std::string path = Open(f, "portal-24m.vef");
  Model().RunDesign = 0;
  Model().RunConnections = 1;  // skipped: nothing accepted
  RunDriver run;
  ASSERT_EQ(run.Run(), RunOutcome::Finished);
  EXPECT_TRUE(log.Has(" + Tính toán phản lực."));
  EXPECT_FALSE(log.Has(" + Đọc và xử lý số liệu thiết kế kiểm tra."));
  const auto t = log.Texts();
  ASSERT_GE(t.size(), 4u);
  EXPECT_EQ(t[t.size() - 4], RunLogBlankLine());
  EXPECT_EQ(t[t.size() - 3], "        Hoàn thành phân tích cho lần lặp thứ 1.");
  EXPECT_EQ(t[t.size() - 2], kMorePasses);
  EXPECT_EQ(t.back(), RunLogRuledLine());
  EXPECT_EQ(run.Flags(), RunResultFlags{});
  EXPECT_EQ(Model().AnalysisPassed, 0);
  EXPECT_EQ(Model().ModelLocked, 0);
  EXPECT_TRUE(Exists(path, ".vel"));
  EXPECT_FALSE(Exists(path, ".OUT"));
  EXPECT_FALSE(Exists(path, ".th"));
}

// Files of the user beside the model under names of the solver's work files or of the reader's
// old working copy are neither read nor removed by a run from scratch, which removes the work
// files that its solver wrote.
TEST_F(RunTest, ARunRemovesOnlyTheWorkFilesItsSolverWrote) {
  RunFolders f;
  const std::string model = f.Model("portal-24m.vef");
  const char* kept[] = {".tmp", ".PDF", ".XYZ", ".JOB"};
  for (const char* ext : kept) WriteBytes(Companion(model, ext), std::string("user's ") + ext);
  const std::string path = Open(f, "portal-24m.vef");
  ASSERT_EQ(path, model);
  RunDriver run;
  ASSERT_EQ(run.Run(), RunOutcome::Finished);
  EXPECT_TRUE(log.Has(" + Tính toán phản lực."));
  for (const char* ext : kept) EXPECT_EQ(ReadBytes(Companion(path, ext)), std::string("user's ") + ext);
  for (const char* ext : {".LOG", ".OUT", ".$OG"}) EXPECT_FALSE(Exists(path, ext)) << ext;
}

TEST_F(RunTest, RunNotFromScratchContinuesFromTheDesignedSections) {
  RunFolders f;
  const std::string path = Open(f, "portal-24m.vef");
  {
    RunDriver first;
    ASSERT_EQ(first.Run(), RunOutcome::Finished);
    first.EndRun(true);
  }
  ASSERT_TRUE(Exists(path, ".td"));
  EXPECT_FALSE(Exists(path, ".khu"));  // the first preparation writes none
  EXPECT_EQ(Model().RunCount, 1);
  log.lines.clear();
  Model().RunFromScratch = 0;
  RunDriver second;
  ASSERT_EQ(second.Run(), RunOutcome::Finished);
  EXPECT_TRUE(log.Has("Tính toán lần thứ 2"));  // the count goes on
  EXPECT_FALSE(log.Has("Tính toán lần thứ 1"));
  EXPECT_FALSE(log.Has(kTransferError));
  EXPECT_EQ(Model().RunCount, 2);
  EXPECT_TRUE(Exists(path, ".khu"));  // the rebuild started the pass
  EXPECT_FALSE(fs::exists(f.Model(kAfterTxt)));  // its depth trace is in the run's folder
}

// A long design run in each design code: with the displacement check the passes go on after the
// sections stop changing (new sections are asked for only where strength or stability fails),
// each pass starting from the sections the library last chose, until the run stops three passes
// after the last change above a millimetre. The run ends normally, a second
// run without "from scratch" goes on from there, and the current folder of the program is left
// alone: the design-check library's steel tables and marker lie beside the model.
class LongDesignRun : public RunTest, public testing::WithParamInterface<std::uint8_t> {};

TEST_P(LongDesignRun, CraneFrameDesignedOverTwentyPassesEndsNormally) {
  RunFolders f;
  const std::string path = Open(f, "portal-24m-crane.vef", true, 20);
  Model().SteelCode = GetParam();
  // The displacement check takes no stability check with it (such a run is refused).
  Model().CheckDisplacements = 1;
  Model().CheckOverallStability = Model().CheckLocalStability = 0;
  const auto endsNormally = [&] {
    EXPECT_FALSE(log.Has(kTransferError));
    EXPECT_FALSE(log.Has(kAnalysisError));
    EXPECT_TRUE(log.Has(kAnalysisDone) || log.Has(kMorePasses) || log.Has(kNoProgress));
    EXPECT_EQ(log.Texts().back(), RunLogRuledLine());
    for (const std::string& m : messages.messages) ADD_FAILURE() << m;
  };
  {
    RunDriver run;
    ASSERT_EQ(run.Run(), RunOutcome::Finished);
    run.EndRun(true);
  }
  endsNormally();
  const int passes = Model().RunCount;
  EXPECT_TRUE(log.Has("Tính toán lần thứ " + std::to_string(passes)));
  // Accepted, or run to its last pass, or stopped where its sections no longer changed.
  EXPECT_TRUE(Model().AnalysisPassed || passes == 20 || log.Has(kNoProgress));

  log.lines.clear();
  Model().RunFromScratch = 0;
  Model().IterationCount = 2;
  {
    RunDriver second;
    ASSERT_EQ(second.Run(), RunOutcome::Finished);
    second.EndRun(true);
  }
  endsNormally();
  EXPECT_TRUE(log.Has("Tính toán lần thứ " + std::to_string(passes + 1)));

  EXPECT_TRUE(fs::is_empty(f.Root() / "work"));
  // The design-check library's steel tables and marker stay in the run's own folder.
  for (const char* file : {"theptam.dat", "thepI.dat", "XONGTD.TXT", "ldfilt.dat", "after.txt"})
    EXPECT_FALSE(fs::exists(f.Model(file))) << file;

  // The sections stay those of a 24 m portal frame: no pass grows them away. Every welded line of
  // ".td" (an element number and four sizes, or four sizes) has a depth under 1.5 m and a flange
  // under 0.5 m wide.
  int welded = 0;
  std::istringstream td(ReadBytes(Companion(path, ".td")));
  for (std::string line; std::getline(td, line);) {
    std::istringstream fields(line);
    std::vector<double> v;
    for (double x; fields >> x;) v.push_back(x);
    if (v.size() != 4 && v.size() != 5) continue;
    ++welded;
    const std::size_t h = v.size() - 4;
    EXPECT_GT(v[h], 0) << line;
    EXPECT_LT(v[h], 1500) << line;
    EXPECT_LT(v[h + 1], 500) << line;
  }
  EXPECT_GT(welded, 0);
}

INSTANTIATE_TEST_SUITE_P(Codes, LongDesignRun,
                         testing::Values(kSteelCodeTcvn5575, kSteelCodeAiscAsd, kSteelCodeAiscLrfd),
                         [](const testing::TestParamInfo<std::uint8_t>& code) {
                           return std::string(code.param == kSteelCodeTcvn5575 ? "Tcvn5575"
                                              : code.param == kSteelCodeAiscAsd ? "AiscAsd"
                                                                                : "AiscLrfd");
                         });

// ---- Passes with a stand-in design-check library that writes a given ".td" -------------------

class SectionResultsRun : public RunTest {
 protected:
  // The stand-in library in the program folder, the real solver; the flags accept nothing.
  explicit SectionResultsRun()
      : folders_({{"libVEKKTRADLL.so", kFakes + "/libVEKKTRADLL.so"},
                  {"libdllSapUtility.so", kFakes + "/libdllSapUtility.so"}}) {
    env_.Set("VEK_FAKE_FLAGS", "00000");
    env_.Set("VEK_FAKE_PROGRAM_DIR", folders_.Prog(""));
    env_.Set("VEK_FAKE_CALLS", folders_.Prog("calls.txt"));
    env_.Set("VEK_FAKE_TD", kTd);
  }
  const std::string kTd = std::string(VEK_FIXTURES_DIR) + "/run/portal-24m.td";
  FakeEnv env_;
  RunFolders folders_;
};

// A pass that asks for no new sections leaves ".td" as it was, and the next pass starts from the
// sections of the last pass that asked for some, or, before any did, from those of the first
// preparation: the solver input of every pass is that of its source pass.
TEST_F(SectionResultsRun, PassWithoutNewSectionsKeepsTheSectionsOfTheLast) {
  struct Row {
    const char* tdPasses;     // the passes whose section search writes ".td"
    std::vector<int> source;  // per pass: the pass whose solver input it repeats (itself: new)
  };
  const Row rows[] = {{"1000", {1, 2, 2, 2}}, {"0000", {1, 1, 1, 1}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.tdPasses);
    fs::remove(folders_.Prog("calls.txt"));
    env_.Set("VEK_FAKE_TD_PASSES", r.tdPasses);
    const std::string path = folders_.Model("portal-24m.vef");
    fs::remove(path);
    Open(folders_, "portal-24m.vef", true, 4);
    std::vector<std::string> inputs;
    log.lines.clear();
    log.onLine = [&](const std::string& line) {
      if (line.rfind("Tính toán lần thứ ", 0) == 0) inputs.push_back(ReadBytes(Companion(path, ".s2k")));
    };
    RunDriver run;
    ASSERT_EQ(run.Run(), RunOutcome::Finished);
    log.onLine = nullptr;
    EXPECT_FALSE(log.Has(kTransferError));
    EXPECT_EQ(log.Texts()[log.lines.size() - 2], kMorePasses);
    ASSERT_EQ(inputs.size(), 4u);
    for (std::size_t k = 1; k < 4; ++k) {
      const auto from = static_cast<std::size_t>(r.source[k] - 1);
      if (from == k)
        EXPECT_TRUE(inputs[k] != inputs[k - 1]) << "pass " << k + 1;
      else
        EXPECT_TRUE(inputs[k] == inputs[from]) << "pass " << k + 1;
    }
    EXPECT_EQ(Exists(path, ".td"), std::string(r.tdPasses) != "0000");
  }
}

// A failed pass removes ".td", so that no later run starts from sections it cannot trust; a
// checked frame gets no drawing data from the sections of a check that failed.
TEST_F(SectionResultsRun, FailedPassLeavesNoSectionResults) {
  // Design: the solver fails in the second pass, after the first wrote ".td".
  env_.Set("VEK_FAKE_TD_PASSES", "11");
  const std::string path = Open(folders_, "portal-24m.vef", true, 2);
  log.onLine = [&](const std::string& line) {
    if (line.rfind("Tính toán lần thứ 2", 0) == 0) env_.Set("VEK_FAKE_SOLVER", "fail");
  };
  {
    RunDriver run;
    ASSERT_EQ(run.Run(), RunOutcome::Finished);
  }
  log.onLine = nullptr;
  EXPECT_TRUE(log.Has(kSolverError));
  EXPECT_EQ(log.Texts()[log.lines.size() - 2], kAnalysisError);
  EXPECT_FALSE(Exists(path, ".td"));
  // The next run without "from scratch" starts from the first preparation.
  env_.Set("VEK_FAKE_SOLVER", "");
  env_.Set("VEK_FAKE_TD_PASSES", "");
  log.lines.clear();
  Model().RunFromScratch = 0;
  Model().IterationCount = 1;
  {
    RunDriver again;
    ASSERT_EQ(again.Run(), RunOutcome::Finished);
  }
  EXPECT_FALSE(log.Has(kTransferError));
  EXPECT_EQ(log.Texts()[log.lines.size() - 2], kMorePasses);

  // Check: the section search fails after ".td" was written.
  env_.Set("VEK_FAKE_TD_PASSES", "1");
  env_.Set("VEK_FAKE_THROW", "TimTietDienDLL");
  fs::remove(folders_.Prog("calls.txt"));
  const std::string checked = Open(folders_, "two-span-kn-cm.vef");
  int rebuilds = 0;
  RunHooks hooks = StandardRunHooks();
  hooks.rebuildAfterCheck = [&](TModel&, TTructure&, const std::string&) { ++rebuilds; };
  log.lines.clear();
  {
    RunDriver check(hooks);
    ASSERT_EQ(check.Run(), RunOutcome::Finished);
  }
  EXPECT_TRUE(log.Has(" + Có lỗi khi ghi các kết quả tính toán."));
  EXPECT_EQ(rebuilds, 0);
  EXPECT_FALSE(Exists(checked, ".td"));
  EXPECT_EQ(Model().AnalysisPassed, 0);
}

TEST_F(RunTest, ConnectionsOnlyRunNoPassAndNeedAnEarlierAnalysis) {
  RunFolders f;
  Open(f, "portal-24m.vef", false);
  Model().RunCombine = Model().RunDesign = 0;
  Model().CheckOverallStability = Model().CheckLocalStability = 0;
  Model().RunConnections = 1;
  Model().AnalysisPassed = 1;
  {
    RunDriver run;
    ASSERT_EQ(run.Run(), RunOutcome::Finished);
  }
  EXPECT_FALSE(log.Has("Tính toán lần thứ 1"));
  EXPECT_FALSE(log.Has(kAnalysisError));
  EXPECT_TRUE(log.Has(" + Thiếu số liệu để tính toán liên kết."));  // no ".th" yet
  EXPECT_TRUE(log.Has(kConnectionError));

  // From scratch the earlier analysis is cleared: the step is skipped without a line.
  log.lines.clear();
  Model().RunFromScratch = 1;
  RunDriver again;
  ASSERT_EQ(again.Run(), RunOutcome::Finished);
  EXPECT_FALSE(log.Has("Tính toán liên kết."));
  EXPECT_EQ(Model().AnalysisPassed, 0);
}

// ---- Failure paths -------------------------------------------------------------------------

struct FailureCase {
  const char* title;
  std::map<std::string, std::string> swap;  // program folder files replaced
  const char* solverMode;                   // VEK_FAKE_SOLVER
  const char* throwStep;                    // VEK_FAKE_THROW
  std::vector<std::string> lines;           // expected in this order, after the pass header
};

class FailureRun : public RunTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(FailureRun, EndsTheAnalysisWithItsLine) {
  const FailureCase& c = GetParam();
  FakeEnv env;
  env.Set("VEK_FAKE_SOLVER", c.solverMode);
  env.Set("VEK_FAKE_THROW", c.throwStep);
  RunFolders f(c.swap);
  const std::string path = Open(f, "portal-24m.vef");
  Model().RunConnections = 1;
  RunDriver run;
  ASSERT_EQ(run.Run(), RunOutcome::Finished);
  int at = log.IndexOf("Tính toán lần thứ 1");
  ASSERT_GE(at, 0);
  for (const std::string& line : c.lines) {
    const int next = log.IndexOf(line);
    EXPECT_GT(next, at) << line;
    at = next;
  }
  const auto t = log.Texts();
  ASSERT_GE(t.size(), 3u);
  EXPECT_EQ(t[t.size() - 2], kAnalysisError);
  EXPECT_EQ(t.back(), RunLogRuledLine());
  EXPECT_EQ(Model().AnalysisPassed, 0);
  EXPECT_FALSE(log.Has("Tính toán liên kết."));
  EXPECT_FALSE(Exists(path, ".OUT"));
  EXPECT_EQ(run.Flags(), RunResultFlags{});
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FailureRun,
    testing::Values(
        FailureCase{"MissingSolver", {{"libdllSapUtility.so", ""}}, "", "",
                    {" + Tính toán nội lực.", kSolverError}},
        FailureCase{"SolverFails",
                    {{"libdllSapUtility.so", kFakes + "/libdllSapUtility.so"}}, "fail", "",
                    {" + Tính toán nội lực.", kSolverError}},
        // Its reason reaches the run log before the log file goes with the work files.
        FailureCase{"SolverRefusesItsInput",
                    {{"libdllSapUtility.so", kFakes + "/libdllSapUtility.so"}}, "refuse", "",
                    {" + Tính toán nội lực.",
                     "   ERROR line 134: the six values of T= must be positive", kSolverError}},
        FailureCase{"SolverLeavesNoOutput",
                    {{"libdllSapUtility.so", kFakes + "/libdllSapUtility.so"}}, "noout", "",
                    {" + Tính toán nội lực.", kSolverError}},
        FailureCase{"MissingDesignCheckLibrary", {{"libVEKKTRADLL.so", ""}}, "", "",
                    {kSteps[0], " + Có lỗi khi đọc sơ đồ hình học kết cấu."}},
        FailureCase{"StepThrows",
                    {{"libVEKKTRADLL.so", kFakes + "/libVEKKTRADLL.so"}}, "", "ToHopPhanLucDLL",
                    {kSteps[3], " + Có lỗi khi tính toán phản lực."}},
        FailureCase{"SectionSearchThrows",
                    {{"libVEKKTRADLL.so", kFakes + "/libVEKKTRADLL.so"}}, "", "TimTietDienDLL",
                    {kSteps[6], kSteps[7], " + Có lỗi khi ghi các kết quả tính toán."}},
        FailureCase{"MissingEntry",
                    {{"libVEKKTRADLL.so", kFakes + "/libVEKKTRADLL_omit.so"}}, "", "",
                    {kSteps[2], " + Có lỗi khi tổ hợp chuyển vị nút."}}),
    [](const testing::TestParamInfo<FailureCase>& p) { return std::string(p.param.title); });

// The line of the failed connection input is followed by the file and the reason: a folder in the
// file's place (made once the run has started: one there before stops the run before it starts),
// or a model folder that is read-only (not for root, who writes in one).
TEST_F(RunTest, FailedConnectionInputEndsTheRunWithItsLine) {
  for (const bool readOnlyFolder : {false, true}) {
    if (readOnlyFolder && ::geteuid() == 0) continue;
    log.lines.clear();
    RunFolders f;
    const std::string path = Open(f, "portal-24m.vef");
    const std::string vel = Companion(path, ".vel");
    if (readOnlyFolder)
      fs::permissions(fs::path(path).parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    else
      log.OnceRunStarted([vel] { fs::create_directory(vel); });  // the file cannot take its place
    RunDriver run;
    ASSERT_EQ(run.Run(), RunOutcome::Finished);
    if (readOnlyFolder) fs::permissions(fs::path(path).parent_path(), fs::perms::owner_all);
    EXPECT_TRUE(log.Has(" + Có lỗi khi ghi tệp số liệu liên kết."));
    const std::string reason = readOnlyFolder ? "Permission denied" : "Is a directory";
    bool named = false;
    for (const std::string& line : log.Texts())
      named = named || (line.rfind("   " + vel + ": ", 0) == 0 &&
                        line.find(reason) != std::string::npos);
    EXPECT_TRUE(named) << reason;
    EXPECT_EQ(log.Texts()[log.lines.size() - 2], kAnalysisError);
    EXPECT_FALSE(log.Has("Tính toán lần thứ 1"));
    EXPECT_FALSE(Exists(path, ".s2k"));
  }
}

// The solver's reason reaches the run log also where its own log cannot be written (a full disk:
// here a folder in the log's place), through the diagnostic lines the run lends it; here a stale
// output it cannot remove (a folder with a file in it). Both made once the run has started.
TEST_F(RunTest, TheSolversReasonReachesTheRunLogWhenItsLogCannotBeWritten) {
  RunFolders f;
  const std::string path = Open(f, "portal-24m.vef");
  const std::string solverLog = Companion(path, ".LOG"), stale = Companion(path, ".$OG");
  // Folders with a file in them, which the run's clean-up leaves.
  log.OnceRunStarted([solverLog, stale] {
    fs::create_directories(solverLog + "/inside");
    fs::create_directories(stale + "/inside");
  });
  RunDriver run;
  ASSERT_EQ(run.Run(), RunOutcome::Finished);
  const auto lineWith = [this](const std::string& a, const std::string& b) {
    for (const std::string& line : log.Texts())
      if (line.find(a) != std::string::npos && line.find(b) != std::string::npos)
        return log.IndexOf(line);
    return -1;
  };
  const int cannotLog = lineWith("the frame solver cannot write its log " + solverLog, ": Is a directory");
  const int reason = lineWith("ERROR: cannot remove the stale file " + stale, ": Is a directory");
  EXPECT_GE(cannotLog, 0);
  EXPECT_GE(reason, 0);
  EXPECT_GT(log.IndexOf(kSolverError), reason);
  EXPECT_EQ(log.Texts()[log.lines.size() - 2], kAnalysisError);
}

// A run for which no work folder (of its hand-over file and work files) can be made is not
// started: it says why, logs nothing and writes nothing beside the model or in the current folder.
TEST_F(RunTest, ARunWithoutItsWorkFolderIsNotStarted) {
  RunFolders f;
  const std::string path = Open(f, "portal-24m.vef");
  const std::string model = ReadBytes(path);
  FakeEnv env;
  env.Set("TMPDIR", (f.Root() / "missing").string());
  RunDriver run;
  ASSERT_EQ(run.Run(), RunOutcome::NotStarted);
  EXPECT_NE(Say(run.NotStartedReason()).find((f.Root() / "missing").string()), std::string::npos)
      << Say(run.NotStartedReason());
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(ReadBytes(path), model);
  EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(path).parent_path()), {}), 1);
  EXPECT_TRUE(fs::is_empty(f.Root() / "work"));
}

// The model's mark of an earlier accepted run does not make this run end accepted.
TEST_F(RunTest, BlockingReadinessFailureEndsTheAnalysis) {
  RunFolders f;
  Open(f, "portal-24m.vef", false);
  Model().RunConnections = Model().RunDrawings = 0;
  Model().Bars.clear();
  Model().AnalysisPassed = 1;
  RunDriver run;
  ASSERT_EQ(run.Run(), RunOutcome::Finished);
  EXPECT_FALSE(log.Has("Tính toán lần thứ 1"));
  EXPECT_EQ(log.Texts()[log.lines.size() - 2], kAnalysisError);
  EXPECT_FALSE(run.EndedAccepted());
}

// The crane example with its one crane (CT5T on the crane bar 7) changed as the model file gives
// it, opened as the program opens it: the crane runway beam library sizes the beam then, and says
// what it cannot size in the program's boxes.
std::string OpenCraneExample(const RunFolders& f, const std::string& from, const std::string& to,
                             RecordingMessageSink& messages) {
  const std::string path = f.Model("portal-24m-crane.vef");
  std::string text = ReadBytes(std::string(VEK_EXAMPLES_DIR) + "/portal-24m-crane.vef");
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  WriteBytes(path, text);
  EXPECT_TRUE(OpenModelFile(path));
  messages.messages.clear();
  Model().RunFromScratch = 1;
  Model().RunConnections = Model().RunDrawings = 1;
  return path;
}

// A crane of 8 t, which the crane table (5, 10, 15, 20, 30, 50, 75, 100, 125, 150, 200, 250 t:
// the table "TU 5 DEN 250 TAN" of bangtra/CAU TRUC.txt) does not have: the library cannot size its
// runway beam, so the frame would be analysed with Dmax = Dmin = T = 0 on the crane columns. The
// run refuses the model at its readiness checks, before any pass and before any file is written,
// with a line naming the bar, the crane with its capacity and the table's capacities; it ends not
// accepted, without its connection and drawing steps, refused for its crane beams. The same
// crane of 5 t passes the checks.
TEST_F(RunTest, CraneNotInTheCraneTableIsRefusedAtTheReadinessChecks) {
  {
    RunFolders f;
    const std::string path =
        OpenCraneExample(f, "CT5T    5    0.5", "CT5T    8    0.5", messages);
    Model().AnalysisPassed = 1;  // an earlier analysis does not let the steps after it run
    RunDriver run;
    ASSERT_EQ(run.Run(), RunOutcome::Finished);
    EXPECT_TRUE(log.Has(" + Bar 7: crane CT5T of 8 t is not in the crane table " +
                        f.Prog("bangtra/CAU TRUC.txt") +
                        ", which has the capacities 5, 10, 15, 20, 30, 50, 75, 100, 125, 150, "
                        "200, 250 t. Its crane runway beam and crane loads cannot be computed: "
                        "choose a capacity of the table."))
        << testing::PrintToString(log.Texts());
    EXPECT_FALSE(log.HasPart("Tính toán lần thứ"));
    EXPECT_FALSE(log.Has(kLogConnectionsHeading));
    EXPECT_FALSE(log.Has(kLogDrawingHeading));
    const auto t = log.Texts();
    ASSERT_GE(t.size(), 2u);
    EXPECT_EQ(t[t.size() - 2], kAnalysisError);
    EXPECT_FALSE(run.EndedAccepted());
    EXPECT_EQ(run.Refusal(), RunRefusal::CraneBeams);
    for (const char* ext : {".vel", ".s2k", ".tat", ".khu", ".td"})
      EXPECT_FALSE(Exists(path, ext)) << ext;
  }
  RunFolders f;
  OpenCraneExample(f, "CT5T    5    0.5", "CT5T    5    0.5", messages);
  log.lines.clear();
  RunDriver run;
  Model().IterationCount = 1;
  Model().RunConnections = Model().RunDrawings = 0;
  ASSERT_EQ(run.Run(), RunOutcome::Finished);
  EXPECT_FALSE(log.HasPart("crane table"));
  EXPECT_TRUE(log.Has("Tính toán lần thứ 1"));
  EXPECT_EQ(run.Refusal(), RunRefusal::None);
}

// A crane runway beam that cannot be sized for another reason (the program folder's "bangtra"
// without the web stability tables "bang 3.7.txt", "bang 3.8.txt", "bang 3.9.txt" that the beam's
// checks read) refuses the run the same way, the reason named in the log.
TEST_F(RunTest, CraneBeamThatCannotBeSizedRefusesTheRunWithItsReason) {
  testsupport::ScratchDir tables;
  fs::create_directories(tables.Path() / "bangtra");
  fs::create_symlink(fs::path(VEK_BIN_DIR) / "bangtra" / "CAU TRUC.txt",
                     tables.Path() / "bangtra" / "CAU TRUC.txt");
  RunFolders f({{"bangtra", (tables.Path() / "bangtra").string()}});
  const std::string path = OpenCraneExample(f, "CT5T    5    0.5", "CT5T    5    0.5", messages);
  RunDriver run;
  ASSERT_EQ(run.Run(), RunOutcome::Finished);
  const std::string line = " + Bar 7: the crane runway beam of crane CT5T cannot be computed, so "
                           "the frame would lack its crane loads: ";
  EXPECT_TRUE(log.HasPart(line)) << testing::PrintToString(log.Texts());
  EXPECT_TRUE(log.HasPart("bang 3.")) << testing::PrintToString(log.Texts());
  EXPECT_FALSE(log.HasPart("Tính toán lần thứ"));
  EXPECT_FALSE(run.EndedAccepted());
  EXPECT_EQ(run.Refusal(), RunRefusal::CraneBeams);
  EXPECT_FALSE(Exists(path, ".s2k"));
}

// A joint number beyond the design-check library's 32767, in the model or made by the division of
// its bars, ends the analysis before anything is written, with the limit and the first number
// beyond it named; the reason is said again in whichever language is loaded afterwards.
TEST_F(RunTest, ModelBeyondTheLibraryNumbersEndsTheAnalysisBeforeAnything) {
  for (const std::uint16_t number : {std::uint16_t{40000}, std::uint16_t{32760}}) {
    SCOPED_TRACE(number);
    RunFolders f;
    const std::string path = Open(f, "portal-24m.vef");
    TModel& m = Model();
    for (TGraphLine& b : m.Bars) {
      if (b.StartNode == 5) b.StartNode = number;
      if (b.EndNode == 5) b.EndNode = number;
    }
    m.Nodes[NodeIndexByNumber(m, 5)].Number = number;
    m.LastNodeNumber = number;
    log.lines.clear();
    RunDriver run;
    ASSERT_EQ(run.Run(), RunOutcome::Finished);
    // 32760 is within the limit; the joints the division adds from it are not.
    const int first = number > kLibraryMaxNumber ? number : kLibraryMaxNumber + 1;
    EXPECT_TRUE(log.Has(" + " + GetText(kMsgTooManyJoints) + std::to_string(first)));
    EXPECT_EQ(run.RefusalReason(), GetText(kMsgTooManyJoints) + std::to_string(first));
    LoadLanguageTable(kTableEnglish);
    EXPECT_EQ(run.RefusalReasonSaid(),
              "The model is too large for the design-check library, which numbers at most 32767 "
              "joints: the analysis model has joint number " + std::to_string(first));
    LoadLanguageTable(kTableVietnamese);
    EXPECT_FALSE(log.Has("Tính toán lần thứ 1"));
    EXPECT_EQ(log.Texts()[log.lines.size() - 2], kAnalysisError);
    for (const char* ext : {".vel", ".s2k", ".tat"}) EXPECT_FALSE(Exists(path, ext)) << ext;
  }
}

// A run that does not start from scratch takes the ".td" beside the model only when it is the
// model's own: another model's (here stamped for the frame with one joint moved) is removed with
// a line in the log, and the run starts from the model's own sections.
TEST_F(RunTest, OnlyTheModelsOwnSectionResultsAreTaken) {
  for (const bool own : {true, false}) {
    SCOPED_TRACE(own);
    RunFolders f;
    const std::string path = Open(f, "portal-24m.vef", false);
    const std::string td = Companion(path, ".td");
    WriteBytes(td, ReadBytes(FixtureFile("run/portal-24m.td")));
    std::unique_ptr<TTructure> t;
    BuildAnalysisModel(Model(), t);
    if (!own) t->Joints[0].Coords[0] += 1;
    ASSERT_EQ(StampSectionResults(td, SectionResultsStamp(*t, DesignedModelDigest(Model()))), "");
    log.lines.clear();
    RunHooks hooks = StandardRunHooks();
    int rebuilds = 0;
    hooks.rebuildAfterDesign = [&](TModel& m, TTructure& model, const std::string& p) {
      ++rebuilds;
      RebuildAfterDesign(m, model, p);
    };
    RunDriver run(hooks);
    ASSERT_EQ(run.Run(), RunOutcome::Finished);
    EXPECT_EQ(log.Has(" + Tệp kết quả tiết diện " + td +
                      " không phải của mô hình này: tính từ tiết diện của mô hình."),
              !own);
    EXPECT_EQ(rebuilds, own ? 1 : 0);
    EXPECT_TRUE(log.Has("Tính toán lần thứ 1"));
  }
}

// A run of the connections only goes on from the analysis the model holds, but not from the
// sections of the model before it was changed (the crane frame's rafters made 550 deep in a file
// still marked analysed): its ".td" is another model's, no joint is computed from the older
// sections, the joint results stay the earlier run's and the model is no longer analysed.
TEST_F(RunTest, AConnectionsOnlyRunAfterAnEditComputesNoJointOfTheOlderSections) {
  RunFolders f;
  const std::string path = Open(f, "portal-24m-crane.vef", true, 0);
  ASSERT_EQ(RunAndLetGo(), RunOutcome::Finished);
  ASSERT_EQ(Model().AnalysisPassed, 1);
  ASSERT_TRUE(WriteModelFile(path));
  ASSERT_TRUE(Exists(path, ".td"));
  const std::string con = ReadBytes(Companion(path, ".con"));
  std::string text = ReadBytes(path);
  const std::size_t at = text.find("FIXH=0.45");
  ASSERT_NE(at, std::string::npos);
  WriteBytes(path, text.replace(at, 9, "FIXH=0.55"));
  ASSERT_TRUE(OpenModelFile(path));
  ASSERT_EQ(Model().AnalysisPassed, 1);
  TModel& m = Model();
  m.RunCombine = m.RunDesign = m.CheckOverallStability = m.CheckLocalStability = 0;
  m.RunFromScratch = 0;
  m.RunConnections = 1;
  m.RunDrawings = 0;
  log.lines.clear();
  RunDriver run;
  ASSERT_EQ(run.Run(), RunOutcome::Finished);
  EXPECT_TRUE(log.Has(" + Tệp kết quả tiết diện " + Companion(path, ".td") +
                      " không phải của mô hình này: tính từ tiết diện của mô hình."));
  EXPECT_FALSE(log.Has("Tính toán liên kết."));
  EXPECT_EQ(Model().AnalysisPassed, 0);
  EXPECT_FALSE(run.EndedAccepted());
  EXPECT_EQ(ReadBytes(Companion(path, ".con")), con);
}

// ---- Flags, acceptance, ".khu", connections with a stand-in library -------------------------

// The rules by the options ODTT, ODCB, CV and the model's limits DX, DY (cm, 0: none). A
// stability design also needs the displacement flag of each limit the model gives, and of both
// with CV; without limits it needs none.
TEST_F(RunTest, AcceptanceRuleTable) {
  struct Row {
    int tt, cb, cv;
    double dx, dy;
    RunResultFlags flags;
    int rule;
  };
  const RunResultFlags all{true, true, true, true, true};
  const Row rows[] = {
      {0, 0, 0, 0, 0, {true, false, false, false, false}, 1},
      {0, 0, 0, 0, 0, {false, true, true, true, true}, 0},  // capacity is always needed
      {0, 0, 0, 5, 10, {true, false, false, false, false}, 1},  // limits alone check nothing
      {0, 0, 1, 5, 10, {true, false, false, true, true}, 2},
      {0, 0, 1, 5, 10, {true, false, false, true, false}, 0},
      {1, 1, 0, 0, 0, {true, true, true, false, false}, 3},
      {1, 1, 0, 0, 0, {true, true, false, false, false}, 0},
      {1, 0, 0, 0, 0, {true, true, false, false, false}, 4},
      {0, 1, 0, 0, 0, {true, false, true, false, false}, 5},
      {0, 1, 0, 0, 0, {true, true, false, true, true}, 0},
      {1, 1, 0, 5, 10, {true, true, true, true, true}, 3},
      {1, 1, 0, 5, 10, {true, true, true, true, false}, 0},  // the ridge sags past DY
      {1, 1, 0, 5, 10, {true, true, true, false, true}, 0},  // the eaves sway past DX
      {1, 0, 0, 5, 0, {true, true, false, true, false}, 4},  // no DY: not tested
      {0, 1, 0, 0, 10, {true, false, true, false, true}, 5},
      {0, 1, 0, 0, 10, {true, false, true, true, false}, 0},
      {1, 0, 1, 5, 10, all, 4},  // displacements with a stability check: both hold
      {1, 0, 1, 5, 10, {true, true, false, true, false}, 0},
      {1, 1, 1, 5, 10, {true, true, false, true, true}, 0},
  };
  ResetModel();
  for (const Row& r : rows) {
    Model().RunDesign = 1;
    Model().CheckOverallStability = static_cast<std::uint8_t>(r.tt);
    Model().CheckLocalStability = static_cast<std::uint8_t>(r.cb);
    Model().CheckDisplacements = static_cast<std::uint8_t>(r.cv);
    Model().AllowedDriftX = r.dx;
    Model().AllowedDriftY = r.dy;
    EXPECT_EQ(AcceptanceRule(DesignChecksOf(Model()), r.flags), r.rule)
        << r.tt << r.cb << r.cv << " " << r.dx << r.dy;
    Model().RunDesign = 0;
    EXPECT_EQ(AcceptanceRule(DesignChecksOf(Model()), r.flags), 0);
  }
  EXPECT_EQ(AcceptanceLine(4), "Kết cấu thoả mãn điều kiện: Khả năng chịu lực + ổn địnhTT      ");
}

// The displacement check (CV) with a stability check (ODTT, ODCB) in a design run is run, not
// refused: its passes go through the library's steps, and the members and displacements that
// fail come from the library's record of the check (never from its log lines): the failing
// members with their ratios, the largest displacement of each direction with its node,
// combination, value and limit, at the end of the passes in the user's language.
TEST_F(RunTest, DisplacementCheckWithAStabilityCheckRunsAndNamesWhatFails) {
  for (const std::uint8_t table : {kTableEnglish, kTableVietnamese}) {
    SCOPED_TRACE(table == kTableEnglish ? "en" : "vi");
    LoadLanguageTable(table);
    FakeEnv env;
    RunFolders f({{"libVEKKTRADLL.so", kFakes + "/libVEKKTRADLL.so"}});
    env.Set("VEK_FAKE_FLAGS", "11110");
    env.Set("VEK_FAKE_PROGRAM_DIR", f.Prog(""));
    env.Set("VEK_FAKE_FAILING", "3:1.254,7:0");
    env.Set("VEK_FAKE_DX", "5:-4.12:5:GX1");
    env.Set("VEK_FAKE_DY", "3:-30.61:10:HT1");
    Open(f, "portal-24m.vef", true, 2);
    Model().CheckDisplacements = 1;  // with ODTT, ODCB as the example ships
    Model().RunConnections = Model().RunDrawings = 0;
    log.lines.clear();
    RunDriver run;
    ASSERT_EQ(run.Run(), RunOutcome::Finished);
    EXPECT_TRUE(log.Has("Tính toán lần thứ 2"));
    EXPECT_FALSE(run.EndedAccepted());
    EXPECT_EQ(run.Parts().failingMembers, (std::vector<int>{3, 7}));
    EXPECT_EQ(run.Parts().failingRatios, (std::vector<double>{1.254, 0}));
    const auto t = log.Texts();
    ASSERT_GE(t.size(), 4u);
    if (table == kTableEnglish) {
      EXPECT_EQ(t[t.size() - 4], "   Members still failing: 3 (k=1.254), 7.");
      EXPECT_EQ(t[t.size() - 3],
                "   Largest horizontal displacement: node 5, combination GX1: -4.12 cm <= DX = "
                "5.00 cm.");
      EXPECT_EQ(t[t.size() - 2],
                "   Largest vertical displacement: node 3, combination HT1: -30.61 cm > DY = "
                "10.00 cm.");
    } else {
      EXPECT_EQ(t[t.size() - 4], "   Phần tử chưa đạt: 3 (k=1.254), 7.");
      EXPECT_EQ(t[t.size() - 2],
                "   Chuyển vị đứng lớn nhất: nút 3, tổ hợp HT1: -30.61 cm > DY = 10.00 cm.");
    }
    EXPECT_EQ(t.back(), RunLogRuledLine());
  }
  LoadLanguageTable(kTableEnglish);
}

TEST_F(RunTest, AcceptedFirstPassWritesDrawingDataAndRunsTheConnectionStep) {
  FakeEnv env;
  RunFolders f({{"libVEKKTRADLL.so", kFakes + "/libVEKKTRADLL.so"},
                {"libVeklketDLL.so", kFakes + "/libVeklketDLL.so"}});
  env.Set("VEK_FAKE_FLAGS", "11011");  // the example's DX and DY hold as well
  env.Set("VEK_FAKE_PROGRAM_DIR", f.Prog(""));
  env.Set("VEK_FAKE_CALLS", f.Prog("calls.txt"));
  const std::string path = Open(f, "portal-24m.vef", true, 3);
  Model().CheckOverallStability = 1;
  Model().CheckLocalStability = 0;
  Model().RunConnections = 1;
  // The stand-in design-check library writes no results: give the connection step its inputs.
  int drawings = 0;
  RunHooks hooks = StandardRunHooks();
  hooks.writeFrameDrawing = [&](TModel&, TTructure& t, const std::string& p) {
    ++drawings;
    WriteStandardFrameDrawing(t, p);
    WriteBytes(Companion(p, ".th"), "");
    WriteBytes(Companion(p, ".tdt"), "     1       450       200         6        10 TH\r\n");
  };
  RunDriver run(hooks);
  ASSERT_EQ(run.Run(), RunOutcome::Finished);
  EXPECT_EQ(drawings, 1);
  EXPECT_EQ(ReadBytes(Companion(path, ".khu")).rfind("TEP TIN SO LIEU VE KHUNG\r\n", 0), 0u);
  EXPECT_TRUE(run.Flags().capacity && run.Flags().overall && !run.Flags().local);
  EXPECT_TRUE(log.Has(AcceptanceLine(4)));
  EXPECT_FALSE(log.Has("Tính toán lần thứ 2"));
  EXPECT_TRUE(log.Has(kAnalysisDone));
  EXPECT_TRUE(log.Has(" + Tính toán liên kết..."));
  EXPECT_TRUE(log.Has(kConnectionDone));
  EXPECT_TRUE(Exists(path, ".con"));
  EXPECT_EQ(Model().AnalysisPassed, 1);
  EXPECT_EQ(Model().ModelLocked, 1);
  // The size file was normalised before the connection library ran.
  EXPECT_EQ(ReadBytes(Companion(path, ".tdt")), "1   450   200     6    10 TH\r\n    450   200     6    10 TH\r\n");
  EXPECT_EQ(ReadBytes(f.Prog("calls.txt")).find("KiemTraSoDoDLL"), std::string::npos);
}

// An accepted structure is never shown alone: right under the acceptance line the log names the
// stability checks that the run options left out (none when both were made), in the user's
// language; the analysis then ends as always.
TEST_F(RunTest, AcceptanceLineNamesTheStabilityChecksNotMade) {
  struct Row {
    int tt, cb;
    const char* flags;
    int rule;
    const char* english;  // the line after the acceptance line
    const char* vietnamese;
  };
  const Row rows[] = {
      {0, 0, "10000", 1, "Not checked: overall stability, local stability.",
       "Chưa kiểm tra: ổn định tổng thể, ổn định cục bộ."},
      // (The example's DX and DY hold as well: a stability design tests them.)
      {1, 0, "11011", 4, "Not checked: local stability.", "Chưa kiểm tra: ổn định cục bộ."},
      {0, 1, "10111", 5, "Not checked: overall stability.", "Chưa kiểm tra: ổn định tổng thể."},
      {1, 1, "11111", 3, kAnalysisDone.c_str(), kAnalysisDone.c_str()},
  };
  for (const Row& r : rows) {
    for (const std::uint8_t table : {kTableEnglish, kTableVietnamese}) {
      SCOPED_TRACE(std::string(r.flags) + (table == kTableEnglish ? " en" : " vi"));
      LoadLanguageTable(table);
      FakeEnv env;
      RunFolders f({{"libVEKKTRADLL.so", kFakes + "/libVEKKTRADLL.so"}});
      env.Set("VEK_FAKE_FLAGS", r.flags);
      env.Set("VEK_FAKE_PROGRAM_DIR", f.Prog(""));
      Open(f, "portal-24m.vef", true, 1);
      Model().RunConnections = Model().RunDrawings = 0;
      Model().CheckOverallStability = static_cast<std::uint8_t>(r.tt);
      Model().CheckLocalStability = static_cast<std::uint8_t>(r.cb);
      Model().CheckDisplacements = 0;
      log.lines.clear();
      RunDriver run;
      ASSERT_EQ(run.Run(), RunOutcome::Finished);
      const int at = log.IndexOf(AcceptanceLine(r.rule));
      ASSERT_GT(at, 0);
      const auto t = log.Texts();
      ASSERT_GT(t.size(), static_cast<std::size_t>(at + 1));
      EXPECT_EQ(t[static_cast<std::size_t>(at + 1)],
                table == kTableEnglish ? r.english : r.vietnamese);
      EXPECT_EQ(t.back(), RunLogRuledLine());
      EXPECT_EQ(t[t.size() - 2], kAnalysisDone);
      EXPECT_EQ(Model().AnalysisPassed, 1);
    }
  }
  LoadLanguageTable(kTableEnglish);
}

// A drawing data writer that fails is not passed over in silence: the run log says so, the
// diagnostic log holds the reason, and the run goes on to its end.
TEST_F(RunTest, FailedFrameDrawingDataAreLogged) {
  FakeEnv env;
  RunFolders f({{"libVEKKTRADLL.so", kFakes + "/libVEKKTRADLL.so"}});
  env.Set("VEK_FAKE_FLAGS", "11011");  // the example's DX and DY hold as well
  env.Set("VEK_FAKE_PROGRAM_DIR", f.Prog(""));
  Open(f, "portal-24m.vef", true, 3);
  Model().CheckOverallStability = 1;
  Model().CheckLocalStability = 0;
  RecordingDiagnostics diagnostics;
  RunHooks hooks = StandardRunHooks();
  hooks.writeFrameDrawing = [](TModel&, TTructure&, const std::string&) {
    throw std::runtime_error("disk full");
  };
  RunDriver run(hooks);
  ASSERT_EQ(run.Run(), RunOutcome::Finished);
  EXPECT_TRUE(log.Has(kLogFrameDrawingError));
  EXPECT_TRUE(log.Has(AcceptanceLine(4)));
  EXPECT_EQ(diagnostics.lines, (std::vector<std::string>{"writing the frame drawing data: disk full"}));
}

// The step's line is said in the language of the run: in English no Vietnamese line among the
// English ones.
TEST_F(RunTest, ConnectionLibraryThatCannotReadItsInputFailsTheStep) {
  for (const auto& [table, line] :
       {std::pair{kTableVietnamese, " + Co loi khi doc so do lien ket."},
        std::pair{kTableEnglish, " + Error reading the connection scheme."}}) {
    SCOPED_TRACE(line);
    LoadLanguageTable(table);
    FakeEnv env;
    RunFolders f({{"libVeklketDLL.so", kFakes + "/libVeklketDLL.so"}});
    env.Set("VEK_FAKE_READ", "0");
    const std::string path = Open(f, "portal-24m.vef", false);
    Model().RunCombine = Model().RunDesign = 0;
    Model().CheckOverallStability = Model().CheckLocalStability = 0;
    Model().RunConnections = 1;
    Model().AnalysisPassed = 1;
    WriteBytes(Companion(path, ".th"), "");
    WriteBytes(Companion(path, ".tdt"), "     1       450       200         6        10 TH\r\n");
    log.lines.clear();
    RunDriver run;
    ASSERT_EQ(run.Run(), RunOutcome::Finished);
    EXPECT_TRUE(log.Has(line));
    EXPECT_TRUE(log.Has(kConnectionError));
    EXPECT_FALSE(Exists(path, ".con"));
  }
  LoadLanguageTable(kTableEnglish);
}

// The joints the connection library tells it did not pass are logged one line each, in the order
// told, in the user's language: the verdict, then the check that governs or the reason.
TEST_F(RunTest, TheJointsTheConnectionLibraryTellsAreLoggedWithTheirReasons) {
  FakeEnv env;
  RunFolders f({{"libVeklketDLL.so", kFakes + "/libVeklketDLL.so"}});
  env.Set("VEK_FAKE_JOINTS", "1");
  const std::string path = Open(f, "portal-24m.vef", false);
  Model().RunCombine = Model().RunDesign = 0;
  Model().CheckOverallStability = Model().CheckLocalStability = 0;
  Model().RunConnections = 1;
  Model().AnalysisPassed = 1;
  WriteBytes(Companion(path, ".th"), "");
  WriteBytes(Companion(path, ".tdt"), "     1       450       200         6        10 TH\r\n");
  RunDriver run;
  ASSERT_EQ(run.Run(), RunOutcome::Finished);
  const std::string base = " + Joint 3, type 24: not computed (a member at the joint has no forces)";
  const std::string knee =
      " + Joint 7, type 3: not satisfied k=1.048 (weld of the member: 9 mm cap of the 8 mm web)";
  EXPECT_TRUE(log.HasPart(base)) << testing::PrintToString(log.Texts());
  EXPECT_TRUE(log.HasPart(knee)) << testing::PrintToString(log.Texts());
  EXPECT_TRUE(run.Parts().jointsComputed);
  EXPECT_EQ(run.Parts().jointsFailed, 2);
  EXPECT_TRUE(Exists(path, ".con"));
}

// A member size file cut short (its last line without its line end) is refused before the
// connection library runs, with a run log line naming the file and the line; it stays as it was.
TEST_F(RunTest, CutShortMemberSizeFileFailsTheConnectionStepWithItsLine) {
  FakeEnv env;
  RunFolders f({{"libVeklketDLL.so", kFakes + "/libVeklketDLL.so"}});
  const std::string path = Open(f, "portal-24m.vef", false);
  Model().RunCombine = Model().RunDesign = 0;
  Model().CheckOverallStability = Model().CheckLocalStability = 0;
  Model().RunConnections = 1;
  Model().AnalysisPassed = 1;
  WriteBytes(Companion(path, ".th"), "");
  const std::string tdt = "     1       450       200         6        10 TH\r\n      450";
  WriteBytes(Companion(path, ".tdt"), tdt);
  RunDriver run;
  ASSERT_EQ(run.Run(), RunOutcome::Finished);
  EXPECT_TRUE(log.Has(" + " + Companion(path, ".tdt") +
                      ": member size file, line 2: the file is cut short: its last line has no "
                      "line end"));
  EXPECT_TRUE(log.Has(kConnectionError));
  EXPECT_FALSE(Exists(path, ".con"));
  EXPECT_EQ(ReadBytes(Companion(path, ".tdt")), tdt);
}

// A file the design-check library cannot write fails its step with the system's reason, the
// file named, in the run log just before the step's own line (and still in the diagnostic log).
// The folder in its place is made once the run has started.
TEST_F(RunTest, TheSystemsReasonForAFileReachesTheRunLog) {
  RunFolders f;
  const std::string path = Open(f, "portal-24m.vef");
  const std::string forces = Companion(path, ".tt");
  // No file can take its place.
  log.OnceRunStarted([forces] { fs::create_directories(fs::path(forces) / "keep"); });
  RecordingDiagnostics diagnostics;
  RunDriver run;
  ASSERT_EQ(run.Run(), RunOutcome::Finished);
  const auto t = log.Texts();
  const int failed = log.IndexOf(" + Có lỗi khi tổ hợp nội lực thanh.");
  ASSERT_GT(failed, 0);
  const std::string& reason = t[static_cast<std::size_t>(failed - 1)];
  EXPECT_NE(reason.find(forces), std::string::npos) << reason;
  EXPECT_NE(reason.find(std::strerror(EISDIR)), std::string::npos) << reason;
  ASSERT_EQ(diagnostics.lines.size(), 1u);
  EXPECT_EQ("   " + diagnostics.lines[0], reason);
}

TEST_F(RunTest, UnexpectedErrorEndsTheRunWithItsMessage) {
  RunFolders f;
  Open(f, "two-span-kn-cm.vef");
  RunHooks hooks = StandardRunHooks();
  hooks.rebuildAfterCheck = [](TModel&, TTructure&, const std::string&) {
    throw std::runtime_error("drawing data of the checked frame");
  };
  RunDriver run(hooks);
  EXPECT_EQ(run.Run(), RunOutcome::Aborted);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0], "drawing data of the checked frame");
  EXPECT_FALSE(log.Has(kAnalysisDone));
  EXPECT_FALSE(RunDriver::AnyRunning());
}

// ---- Old results of the connection and drawing steps -------------------------------------

// Each step first removes the file it makes, left by an earlier run: a step that fails before its
// library writes anything leaves no old results for the results mode or the drawing to take. A
// file that cannot be removed fails the step with its first error line, before any library call.
TEST_F(RunTest, ConnectionAndDrawingStepsFirstRemoveTheirOldResults) {
  const struct {
    const char* what;
    bool drawings;  // the drawing step, else the connection step
    std::map<std::string, std::string> swap;
    bool forces;  // ".th" and ".tdt" beside the model
    bool stuck;   // a folder stands where the old file is
    std::vector<std::string> lines;
  } cases[] = {
      {"no forces", false, {}, false, false, {kLogConnectionDataMissing, kConnectionError}},
      {"no connection library", false, {{"libVeklketDLL.so", ""}}, true, false,
       {kConnectionError}},
      {"results that stay", false, {{"libVeklketDLL.so", kFakes + "/libVeklketDLL.so"}}, true,
       true, {TextOf(kLogConnectionSchemeError), kConnectionError}},
      {"no conversion library", true, {{"libVekslvlkDll.so", ""}}, false, false,
       {kLogConnectionDrawingSchemeError, kLogDrawingFailed}},
      {"drawing data that stay", true, {{"libVekslvlkDll.so", kFakes + "/libVekslvlkDll.so"}},
       false, true, {kLogConnectionDrawingSchemeError, kLogDrawingFailed}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeEnv env;
    RunFolders f(c.swap);
    env.Set("VEK_FAKE_PROGRAM_DIR", f.Prog(""));
    env.Set("VEK_FAKE_CALLS", f.Prog("calls.txt"));
    const std::string path = Open(f, "portal-24m.vef", false);
    TModel& m = Model();
    m.RunCombine = m.RunDesign = m.CheckOverallStability = m.CheckLocalStability = 0;
    m.RunConnections = c.drawings ? 0 : 1;
    m.RunDrawings = c.drawings ? 1 : 0;
    m.AnalysisPassed = 1;
    if (c.forces) {
      WriteBytes(Companion(path, ".th"), "");
      WriteBytes(Companion(path, ".tdt"), "     1       450       200         6        10 TH\r\n");
    }
    const std::string old = Companion(path, c.drawings ? ".lke" : ".con");
    log.lines.clear();
    // A folder that cannot be removed, made once the run has started.
    if (c.stuck)
      log.OnceRunStarted([old] { fs::create_directories(fs::path(old) / "keep"); });
    else
      WriteBytes(old, "old\r\n");
    RecordingDiagnostics diagnostics;
    RunDriver run;
    ASSERT_EQ(run.Run(), RunOutcome::Finished);
    for (const std::string& line : c.lines) EXPECT_TRUE(log.Has(line)) << line;
    EXPECT_EQ(fs::exists(old), c.stuck);
    EXPECT_FALSE(fs::exists(f.Prog("calls.txt")));  // no library step ran
    if (c.stuck) {
      EXPECT_TRUE(diagnostics.lines.size() == 1 &&
                  diagnostics.lines[0].rfind("cannot remove " + old + ": ", 0) == 0)
          << testing::PrintToString(diagnostics.lines);
    }
  }
}

// ---- Cancel and re-entrancy ----------------------------------------------------------------

TEST_F(RunTest, CancelStopsBetweenStepsAndGivesTheModelBack) {
  RunFolders f;
  Open(f, "portal-24m.vef", false, 2);
  Model().RunCount = 7;
  const TModel before = Model();
  RunDriver run;
  RunOutcome nested = RunOutcome::Finished;
  log.onLine = [&](const std::string& line) {
    if (line.rfind(" + Tính toán nội lực.", 0) == 0) {
      EXPECT_TRUE(RunDriver::AnyRunning());
      RunDriver second;  // the window activated again while the run processes events
      nested = second.Run();
      run.RequestCancel();
    }
  };
  EXPECT_EQ(run.Run(), RunOutcome::Cancelled);
  log.onLine = nullptr;
  EXPECT_EQ(nested, RunOutcome::Busy);
  EXPECT_FALSE(RunDriver::AnyRunning());
  EXPECT_FALSE(log.Has(kSteps[0]));
  EXPECT_EQ(log.Texts()[log.lines.size() - 2], RunCancelledLine());
  EXPECT_TRUE(Model() == before);  // RunCount 8 of the started pass is given back
}

}  // namespace
}  // namespace vek

