// The solver library as the run calls it: loaded by name, ".S2K" in, ".OUT" and ".LOG" out;
// input errors, mechanisms, the output layout and equilibrium of a tapered portal frame.
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "common/handover.h"
#include "platform/sapsolver/sapanalysis.h"
#include "platform/sapsolver/sapsolver.h"
#include "solver_support.h"

namespace sapsolver::test {
namespace {

int LineOf(const std::string& text, const std::string& part) {
  const auto at = text.find(part);
  EXPECT_NE(at, std::string::npos) << part;
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Two columns and a beam: the base of the error cases.
Input Portal() {
  Input in;
  in.Joint(1, 0, 0).Joint(2, 0, 6).Joint(3, 8, 6).Joint(4, 8, 0).Fixed(1).Fixed(4);
  in.Frame(1, 1, 2).Frame(2, 2, 3).Frame(3, 4, 3);
  in.Case("LOAD1").Load("    TYPE=FORCE").Load("      ADD=2  UX=1  UY=0  UZ=-1  RX=0  RY=0  RZ=0");
  in.Load("    TYPE=DISTRIBUTED SPAN").Load("      ADD=2  RD=0,1  UZ=-1,-1");
  return in;
}

struct ErrorCase {
  std::string name;
  std::string text;
  std::string marker;  // text of the line the error names ("" when none)
  std::string what;    // part of the error text
};

std::vector<ErrorCase> ErrorCases() {
  const std::string base = Portal().Text();
  std::vector<ErrorCase> c;
  auto add = [&](const std::string& name, const std::string& from, const std::string& to,
                 const std::string& what, bool lineOfChange = true) {
    const std::string text = Replace(base, from, to);
    c.push_back({name, text, lineOfChange ? to : std::string(), what});
  };
  add("undefined element", "      ADD=2  RD=0,1  UZ=-1,-1", "      ADD=99  RD=0,1  UZ=-1,-1",
      "element 99 is not defined");
  add("undefined section", " 2  J=2,3  SEC=II1", " 2  J=2,3  SEC=II9", "section \"II9\" is not defined");
  add("undefined section in NONPR", "    SEC=S1,S1 EIVAR=1,1", "    SEC=S1,S7 EIVAR=1,1",
      "section \"S7\" is not defined");
  add("undefined material", "NAME=S1 MAT=THEP", "NAME=S1 MAT=STEEL", "material \"STEEL\" is not defined");
  add("undefined joint", " 2  J=2,3  SEC", " 2  J=2,9  SEC", "joint 9 is not defined");
  add("duplicate joint", "  3  X=8", "  2  X=8", "joint 2 is defined twice");
  add("malformed coordinate", "  3  X=8", "  3  X=1.2.3", "malformed number \"1.2.3\"");
  add("malformed modulus", "E=21000000", "E=abc", "malformed number \"abc\"");
  add("unknown DOF", "DOF=UX,UZ,RY", "DOF=UX,UQ,RY", "unknown degree of freedom \"UQ\"");
  add("unknown shape", "SH=I", "SH=T", "unknown section shape SH=T");
  add("unknown load type", "TYPE=FORCE", "TYPE=WIND", "unknown load type TYPE=WIND");
  add("EIVAR out of range", "EIVAR=1,1", "EIVAR=4,1", "EIVAR must be 1, 2 or 3");
  add("CSYS other than 0", "CSYS=0", "CSYS=1", "CSYS=1 is not supported");
  add("unknown key", "  4  X=8  Y=0  Z=0", "  4  X=8  Y=0  Z=0  FOO=1", "unknown key FOO");
  add("flanges not thinner than the depth", "T=0.4,0.2,0.01,0.006,0.2,0.01,0.01",
      "T=0.02,0.2,0.01,0.006,0.2,0.01,0.01", "flanges (tf + tfb) are not thinner");
  add("zero-length element", "  3  X=8  Y=0  Z=6", "  3  X=0  Y=0  Z=6", "has zero length", false);
  c.back().marker = " 2  J=2,3";
  add("unstable releases", " 2  J=2,3  SEC=II1  NSEG=4  ANG=0 ",
      " 2  J=2,3  SEC=II1  NSEG=4  ANG=0   IREL=U2,R3  JREL=R3", "element 2 is unstable");
  {
    // Labels far beyond their count: looked up apart from the usual numbering.
    const std::string far = Replace(base, "  3  X=8", "  2000000000  X=8");
    const std::string twice = Replace(far, "  4  X=8", "  2000000000  X=8");
    c.push_back({"duplicate far joint", twice, "#" + std::to_string(LineOf(far, "  4  X=8")),
                 "joint 2000000000 is defined twice"});
    // Joint 3 and element 3 renumbered far off, found again by the elements and the loads: the
    // run goes on to the analysis, which names the far element.
    std::string renamed = Replace(far, "J=2,3", "J=2,2000000000");
    renamed = Replace(renamed, " 3  J=4,3  SEC=II1  NSEG=4  ANG=0 ",
                      " 1999999999  J=4,2000000000  SEC=II1  NSEG=4  ANG=0   IREL=U2,R3  JREL=R3");
    renamed = Replace(renamed, "ADD=2  RD", "ADD=1999999999  RD");
    c.push_back({"far labels", renamed, " 1999999999  J=4", "element 1999999999 is unstable"});
  }
  {
    std::string text = base.substr(0, base.rfind("END"));
    const int last = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    c.push_back({"no END", text, "#" + std::to_string(last), "END is missing"});
  }
  return c;
}

TEST(SolverLibrary, InputErrorsFailWithTheLineAndLeaveNoOutput) {
  SolverLibrary lib;
  ASSERT_TRUE(lib.Loaded()) << ::dlerror();
  ScratchDir dir;
  const std::string s2k = dir.File("model.S2K"), out = dir.File("model.OUT"),
                    tmp = dir.File("model.$OG"), log = dir.File("model.LOG");
  for (const ErrorCase& e : ErrorCases()) {
    SCOPED_TRACE(e.name);
    WriteBytes(s2k, e.text);
    WriteBytes(out, "stale");
    WriteBytes(tmp, "stale");
    EXPECT_EQ(lib.Call(s2k.c_str()), 0);
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(tmp));
    const std::string text = ReadBytes(log);
    int line = 0;
    if (e.marker.rfind('#', 0) == 0) line = std::stoi(e.marker.substr(1));
    else if (!e.marker.empty()) line = LineOf(e.text, e.marker);
    const std::string prefix = "ERROR line " + std::to_string(line) + ": ";
    EXPECT_NE(text.find(prefix), std::string::npos) << text;
    EXPECT_NE(text.find(e.what), std::string::npos) << text;
    EXPECT_NE(text.find("RESULT: failure\r\n"), std::string::npos) << text;
  }
}

TEST(SolverLibrary, UnstiffenedLoadedJointAndMechanismFail) {
  SolverLibrary lib;
  ScratchDir dir;
  const std::string s2k = dir.File("m.s2k");
  {  // An axial release at the base of a column under a vertical load.
    Input in;
    in.Joint(1, 0, 0).Joint(2, 0, 6).Fixed(1).Frame(1, 1, 2, "  IREL=U1");
    in.Case("LOAD1").Load("    TYPE=FORCE").Load("      ADD=2  UZ=-10");
    WriteBytes(s2k, in.Text());
    WriteBytes(dir.File("m.OUT"), "stale");
    EXPECT_EQ(lib.Call(s2k.c_str()), 0);
    EXPECT_FALSE(fs::exists(dir.File("m.OUT")));
    const std::string log = ReadBytes(dir.File("m.LOG"));
    EXPECT_NE(log.find("joint 2, DOF UZ"), std::string::npos) << log;
    EXPECT_NE(log.find("LOAD1"), std::string::npos) << log;
  }
  {  // A portal on pinned bases whose beam is pinned at both ends sways freely.
    Input in;
    in.Joint(1, 0, 0).Joint(2, 0, 6).Joint(3, 8, 6).Joint(4, 8, 0).Pinned(1).Pinned(4);
    in.Frame(1, 1, 2).Frame(2, 2, 3, "  IREL=R3  JREL=R3").Frame(3, 4, 3);
    in.Case("LOAD1").Load("    TYPE=FORCE").Load("      ADD=2  UX=1");
    WriteBytes(s2k, in.Text());
    EXPECT_EQ(lib.Call(s2k.c_str()), 0);
    EXPECT_FALSE(fs::exists(dir.File("m.OUT")));
    const std::string log = ReadBytes(dir.File("m.LOG"));
    EXPECT_NE(log.find("mechanism"), std::string::npos) << log;
    // The named DOF moves in the sway mode: a horizontal translation or a rotation.
    const bool sway = log.find("DOF UX") != std::string::npos || log.find("DOF RY") != std::string::npos;
    EXPECT_TRUE(sway) << log;
  }
}

// A frame of 12 bays and 30 storeys on pinned bases whose beams are pinned at both ends sways
// freely: 1,183 equations, factorized by CHOLMOD where the build has it, and the mechanism is
// named at the same joint and DOF as by the simplicial LDLT.
TEST(SolverLibrary, MechanismOfALargeFrameIsNamedAsBefore) {
  Input in = StoreyFrame(12, 30, true);
  in.Case("LOAD1").Load("    TYPE=FORCE").Load("      ADD=391  UX=1");  // the top left joint
  SolverLibrary lib;
  ScratchDir dir;
  const std::string s2k = dir.File("big.S2K");
  WriteBytes(s2k, in.Text());
  EXPECT_EQ(lib.Call(s2k.c_str()), 0);
  EXPECT_FALSE(fs::exists(dir.File("big.OUT")));
  const std::string log = ReadBytes(dir.File("big.LOG"));
  EXPECT_NE(log.find("ERROR: the structure is unstable (a mechanism) at joint 84, DOF UX\r\n"),
            std::string::npos)
      << log;
}

// The address space the process maps now, in bytes (VmSize of /proc/self/status).
std::size_t MappedBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmSize:", 0) == 0) return std::strtoull(line.c_str() + 7, nullptr, 10) * 1024;
  return 0;
}

// Out of memory (a process bounded as by `ulimit -v`), the analysis of a system that CHOLMOD
// factorizes ends with the reason in its log instead of waiting for ever on an allocation of its
// BLAS. Run in a child process of its own, bounded in time as well: a child that does not return
// is killed by its alarm and fails the test.
TEST(SolverLibrary, OutOfMemoryEndsTheAnalysisWithItsReason) {
  if (!HasSupernodalFactorization()) GTEST_SKIP() << "built without CHOLMOD";
  Input in = StoreyFrame(12, 30, false);
  in.Case("LOAD1").Load("    TYPE=FORCE").Load("      ADD=391  UX=1");  // the top left joint
  ScratchDir dir;
  const std::string s2k = dir.File("big.S2K");
  WriteBytes(s2k, in.Text());
  EXPECT_EXIT(
      {
        ::alarm(120);
        // Room for the input, the stiffness and the factor of this frame, not for a BLAS's
        // work space beside them.
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = MappedBytes() + (std::size_t{48} << 20);
        ::setrlimit(RLIMIT_AS, &limit);
        const bool analysed = AnalyzeFile(s2k.c_str());
        const bool named =
            ReadBytes(dir.File("big.LOG")).find("ERROR: out of memory\r\n") != std::string::npos;
        std::_Exit(!analysed && named ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_FALSE(fs::exists(dir.File("big.OUT")));
}

// A frame of 12 bays and 12 storeys under 30 cases: over 6 MB of output, formatted on several
// threads, in the strict layout, every element in FRAME order with all its cases, and the same
// bytes in a second run.
TEST(SolverLibrary, LargeOutputKeepsItsLayoutAndOrder) {
  Input in;
  const int bays = 12, storeys = 12, cases = 30;
  auto joint = [&](int storey, int col) { return storey * (bays + 1) + col + 1; };
  for (int st = 0; st <= storeys; ++st)
    for (int c = 0; c <= bays; ++c) in.Joint(joint(st, c), 6.0 * c, 4.0 * st);
  for (int c = 0; c <= bays; ++c) in.Fixed(joint(0, c));
  std::vector<std::int64_t> labels;
  int n = 0;
  for (int st = 1; st <= storeys; ++st) {
    for (int c = 0; c <= bays; ++c) in.Frame(labels.emplace_back(1000 - ++n), joint(st - 1, c), joint(st, c));
    for (int c = 0; c < bays; ++c) in.Frame(labels.emplace_back(1000 - ++n), joint(st, c), joint(st, c + 1));
  }
  for (int k = 1; k <= cases; ++k) {
    in.Case(std::string(1, 'C').append(std::to_string(k))).Load("    TYPE=FORCE");
    in.Load("      ADD=" + std::to_string(joint(storeys, 0)) + "  UX=" + std::to_string(k));
    in.Load("    TYPE=DISTRIBUTED SPAN");
    for (std::int64_t e : labels) in.Load("      ADD=" + std::to_string(e) + "  RD=0,1  UZ=-1,-1");
  }
  SolverLibrary lib;
  ScratchDir dir;
  WriteBytes(dir.File("big.S2K"), in.Text());
  ASSERT_EQ(lib.Call(dir.File("big.S2K").c_str()), 1) << ReadBytes(dir.File("big.LOG"));
  const std::string out = ReadBytes(dir.File("big.OUT"));
  EXPECT_GT(out.size(), 6u << 20);
  const OutFile o = ParseOut(out);
  ASSERT_EQ(o.caseNames.size(), static_cast<std::size_t>(cases));
  ASSERT_EQ(o.stations.size(), labels.size());
  for (const auto& [label, byCase] : o.stations) {
    ASSERT_EQ(byCase.size(), static_cast<std::size_t>(cases)) << label;
    for (const auto& [name, rows] : byCase) EXPECT_EQ(rows.size(), 5u) << label << " " << name;
  }
  // Element blocks in FRAME order (labels falling).
  std::size_t at = 0;
  for (std::int64_t e : labels) {
    at = out.find("\r\n ELEM " + std::to_string(e) + " ", at);
    ASSERT_NE(at, std::string::npos) << e;
  }
  ASSERT_EQ(lib.Call(dir.File("big.S2K").c_str()), 1);
  EXPECT_EQ(ReadBytes(dir.File("big.OUT")), out);
}

TEST(SolverLibrary, BadPathsTouchNothing) {
  SolverLibrary lib;
  ScratchDir dir;
  EXPECT_EQ(lib.Call(nullptr), 0);
  const std::string other = dir.File("model.txt");
  WriteBytes(other, Portal().Text());
  EXPECT_EQ(lib.Call(other.c_str()), 0);
  EXPECT_EQ(lib.Call(dir.File("S2K").c_str()), 0);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"model.txt"});
  // A missing input fails and says so.
  EXPECT_EQ(lib.Call(dir.File("absent.S2K").c_str()), 0);
  EXPECT_NE(ReadBytes(dir.File("absent.LOG")).find("cannot read the input file"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir.File("absent.OUT")));
}

TEST(SolverLibrary, FailureThenSuccessLeavesOnlyTheModelAndItsOutput) {
  SolverLibrary lib;
  ScratchDir dir;
  const std::string s2k = dir.File("frame.S2K");
  const std::string good = Portal().Text();
  WriteBytes(s2k, Replace(good, "SH=I", "SH=T"));
  EXPECT_EQ(lib.Call(s2k.c_str()), 0);
  WriteBytes(s2k, good);
  ASSERT_EQ(lib.Call(s2k.c_str()), 1);
  const std::string out = ReadBytes(dir.File("frame.OUT"));
  EXPECT_NE(ReadBytes(dir.File("frame.LOG")).find("RESULT: success"), std::string::npos);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"frame.LOG", "frame.OUT", "frame.S2K"}));
  // Non-zero trailing arguments change nothing.
  ASSERT_EQ(lib.Call(s2k.c_str(), 7), 1);
  EXPECT_EQ(ReadBytes(dir.File("frame.OUT")), out);
  // A log that cannot be written fails the call, as any file of it does, and leaves no output.
  fs::remove(dir.File("frame.LOG"));
  fs::create_directory(dir.File("frame.LOG"));
  EXPECT_EQ(lib.Call(s2k.c_str()), 0);
  EXPECT_FALSE(fs::exists(dir.File("frame.OUT")));
  // A stale output that cannot be removed fails the call.
  fs::remove(dir.File("frame.LOG"));
  fs::remove(dir.File("frame.OUT"));
  fs::create_directories(dir.File("frame.OUT") + "/inside");
  EXPECT_EQ(lib.Call(s2k.c_str()), 0);
  EXPECT_NE(ReadBytes(dir.File("frame.LOG")).find("cannot remove the stale file"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir.File("frame.$OG")));
}

// A log that cannot be written (a full disk; here a folder in its place) loses no reason: a host
// that lent its diagnostic lines gets the failure to write the log and every error of the call.
TEST(SolverLibrary, ErrorsOfALogThatCannotBeWrittenReachTheHost) {
  SolverLibrary lib;
  ScratchDir dir;
  const std::string s2k = dir.File("frame.S2K");
  WriteBytes(s2k, Portal().Text());
  fs::create_directory(dir.File("frame.LOG"));
  fs::create_directories(dir.File("frame.$OG") + "/inside");  // a stale output it cannot remove
  std::vector<std::string> lines;
  VekHostServices host{};
  host.size = sizeof host;
  host.context = &lines;
  host.addDiagnostic = [](void* context, const char* line) {
    static_cast<std::vector<std::string>*>(context)->push_back(line);
  };
  lib.Attach(&host);
  EXPECT_EQ(lib.Call(s2k.c_str()), 0);
  lib.Attach(nullptr);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "the frame solver cannot write its log " + dir.File("frame.LOG") +
                           ": Is a directory",
                       "ERROR: cannot remove the stale file " + dir.File("frame.$OG") +
                           ": Is a directory"}));
  // A log that is written carries them as before, and the host hears of the file that failed
  // with the system's reason (not of the model's errors, which the log gives).
  lines.clear();
  fs::remove(dir.File("frame.LOG"));
  lib.Attach(&host);
  EXPECT_EQ(lib.Call(s2k.c_str()), 0);
  lib.Attach(nullptr);
  EXPECT_EQ(lines, (std::vector<std::string>{"the frame solver: cannot remove the stale file " +
                                             dir.File("frame.$OG") + ": Is a directory"}));
  EXPECT_NE(ReadBytes(dir.File("frame.LOG")).find("cannot remove the stale file"), std::string::npos);
  // The output on a full disk: the file and the reason, and no part of it left.
  lines.clear();
  fs::remove_all(dir.File("frame.$OG"));
  // (Read as a run begins: a host's run of a model in the folder, lent by its hand-over file.)
  ::setenv("VEK_NO_SPACE_FOR", ".OUT", 1);
  const std::string handOver = dir.File("handover");
  fs::create_directory(handOver);
  ASSERT_EQ(vek::WriteHandOver(handOver, dir.File("frame.vef")), "");
  host.handOverDir = handOver.c_str();
  lib.Attach(&host);
  EXPECT_EQ(lib.Call(s2k.c_str()), 0);
  lib.Attach(nullptr);
  ::unsetenv("VEK_NO_SPACE_FOR");
  EXPECT_EQ(lines, (std::vector<std::string>{"the frame solver: cannot write " +
                                             dir.File("frame.OUT") + ": " + std::strerror(ENOSPC)}));
  for (const auto& entry : fs::directory_iterator(dir.Path()))
    EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
  EXPECT_FALSE(fs::exists(dir.File("frame.OUT")));
  // The next run, on a disk with room, writes it.
  lib.Attach(&host);
  EXPECT_EQ(lib.Call(s2k.c_str()), 1);
  lib.Attach(nullptr);
  EXPECT_NE(ReadBytes(dir.File("frame.OUT")).find("J O I N T"), std::string::npos);
}

// The solver's files in a host's run are the run's own, made anew beside their names, never
// written through what stands there: a link planted at the output's name, at its log's or at its
// old scratch name (".$OG") to another file leaves that file as it was; the output takes its name
// as a file of its own.
TEST(SolverLibrary, ALinkAtAnOutputsNameIsNeverWrittenThrough) {
  SolverLibrary lib;
  ScratchDir dir;
  const std::string s2k = dir.File("frame.S2K"), victim = dir.File("victim.txt");
  WriteBytes(s2k, Portal().Text());
  const std::string handOver = dir.File("handover");
  fs::create_directory(handOver);
  ASSERT_EQ(vek::WriteHandOver(handOver, dir.File("frame.vef")), "");
  VekHostServices host{};
  host.size = sizeof host;
  host.handOverDir = handOver.c_str();
  for (const char* ext : {".OUT", ".$OG", ".LOG"}) {
    SCOPED_TRACE(ext);
    WriteBytes(victim, "the victim's");
    for (const char* other : {".OUT", ".$OG", ".LOG"}) fs::remove(dir.File(std::string("frame") + other));
    fs::create_symlink(victim, dir.File(std::string("frame") + ext));
    lib.Attach(&host);
    EXPECT_EQ(lib.Call(s2k.c_str()), 1);
    lib.Attach(nullptr);
    EXPECT_EQ(ReadBytes(victim), "the victim's");
    EXPECT_EQ(fs::symlink_status(dir.File("frame.OUT")).type(), fs::file_type::regular);
    EXPECT_NE(ReadBytes(dir.File("frame.OUT")).find("J O I N T"), std::string::npos);
  }
}

TEST(SolverLibrary, UnknownBlockIsSkippedWithItsLine) {
  SolverLibrary lib;
  ScratchDir dir;
  Input in = Portal();
  in.extraBlocks = "\r\nCOMBO\r\n  NAME=COMB1  TYPE=ADD\r\n  LOAD=LOAD1  SF=1.2\r\n";
  const std::string text = in.Text();
  WriteBytes(dir.File("f.S2K"), text);
  ASSERT_EQ(lib.Call(dir.File("f.S2K").c_str()), 1);
  const std::string log = ReadBytes(dir.File("f.LOG"));
  EXPECT_NE(log.find("NOTE line " + std::to_string(LineOf(text, "COMBO")) + ": block \"COMBO\""),
            std::string::npos)
      << log;
}

// The output of a column under two cases, byte for byte (checked by hand once).
TEST(SolverLibrary, OutputLayoutMatchesTheGoldenFile) {
  SolverLibrary lib;
  ScratchDir dir;
  WriteBytes(dir.File("v1b.S2K"), ReadBytes(VEK_FIXTURES_DIR "/sapsolver/v1b.S2K"));
  ASSERT_EQ(lib.Call(dir.File("v1b.S2K").c_str()), 1);
  EXPECT_EQ(ReadBytes(dir.File("v1b.OUT")), ReadBytes(VEK_FIXTURES_DIR "/sapsolver/v1b.OUT"));
  // The reactions page: title, then six lines before the first support line.
  const std::string out = ReadBytes(dir.File("v1b.OUT"));
  const auto title = out.find(" R E S T R A I N T   F O R C E S   ( R E A C T I O N S )\r\n");
  ASSERT_NE(title, std::string::npos);
  std::size_t at = out.find("\r\n", title) + 2;
  for (int k = 0; k < 6; ++k) at = out.find("\r\n", at) + 2;
  EXPECT_EQ(out.substr(at, 8), "       1");
}

// Joint numbers out of order, an unused joint, a held rotation, an empty case, springs only.
TEST(SolverLibrary, LayoutAndRobustness) {
  SolverLibrary lib;
  ScratchDir dir;
  Input in;
  in.Joint(10001, 0, 0).Joint(10002, 0, 4).Joint(20000, 3, 9).Joint(10003, 6, 4).Joint(10004, 6, 0);
  in.Fixed(10001).Restraint(20000, "").Spring(10004, "U1=5000  U3=50000");
  in.Frame(1, 10001, 10002).Frame(2, 10002, 10003, "  JREL=R3").Frame(3, 10004, 10003, "  JREL=R3");
  in.Case("LOAD1").Load("    TYPE=FORCE").Load("      ADD=10002  UX=1  UY=0  UZ=0  RX=0  RY=0  RZ=0");
  in.Case("LOAD2");
  in.Case("LOAD3").Load("    TYPE=DISTRIBUTED SPAN").Load("      ADD=2  RD=0,1  UZ=-1,-1");
  in.Load("    TYPE=RESTRAINT DISPLACEMENT");
  in.Load("      ADD=10003  UX=0  UY=0  UZ=-0.01  RX=0  RY=0  RZ=0");
  const std::string text = in.Text();
  WriteBytes(dir.File("r.S2K"), text);
  ASSERT_EQ(lib.Call(dir.File("r.S2K").c_str()), 1) << ReadBytes(dir.File("r.LOG"));
  const OutFile o = ParseOut(ReadBytes(dir.File("r.OUT")));
  const std::string log = ReadBytes(dir.File("r.LOG"));
  ASSERT_EQ(o.caseNames, (std::vector<std::string>{"LOAD1", "LOAD2", "LOAD3"}));
  const std::vector<std::int64_t> order = {10001, 10002, 20000, 10003, 10004};
  for (const std::string& c : o.caseNames) {
    SCOPED_TRACE(c);
    ASSERT_EQ(o.displacements.at(c).size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(o.displacements.at(c)[k].first, order[k]);
    EXPECT_EQ(o.Disp(c, 20000), Vec6{});
    EXPECT_EQ(o.Disp(c, 10003)[4], 0);
    ASSERT_EQ(o.reactions.at(c).size(), 2u);
    EXPECT_EQ(o.reactions.at(c)[0].first, 10001);
    EXPECT_EQ(o.reactions.at(c)[1].first, 10004);
    const Vec6 u = o.Disp(c, 10004), f = o.Reaction(c, 10004);
    EXPECT_NEAR(f[0], -5000 * u[0], 1e-7 * std::fabs(f[0]) + 1e-12);
    EXPECT_NEAR(f[2], -50000 * u[2], 1e-7 * std::fabs(f[2]) + 1e-12);
    EXPECT_EQ(f[4], 0);
  }
  for (const auto& [joint, v] : o.displacements.at("LOAD2")) EXPECT_EQ(v, Vec6{}) << joint;
  for (const auto& [joint, v] : o.reactions.at("LOAD2")) EXPECT_EQ(v, Vec6{}) << joint;
  for (const auto& [elem, cases] : o.stations)
    for (const Row7& r : cases.at("LOAD2"))
      for (std::size_t k = 1; k < 7; ++k) EXPECT_EQ(r[k], 0) << elem;
  EXPECT_NEAR(o.Reaction("LOAD3", 10001)[2] + o.Reaction("LOAD3", 10004)[2], 6, 1e-6);
  EXPECT_NE(o.Disp("LOAD1", 10002)[0], 0);
  EXPECT_NE(log.find("held at 0: 20000 UX, 20000 UZ, 20000 RY, 10003 RY"), std::string::npos) << log;
  EXPECT_NE(log.find("line " + std::to_string(LineOf(text, "ADD=10003  UX=0")) +
                     ": prescribed displacements of joint 10003"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("WARNING"), std::string::npos) << log;
}

// A three-bay tapered gable frame under every kind of load: the reactions of each case balance
// the applied loads computed here from the input.
TEST(SolverLibrary, TaperedPortalFrameIsInEquilibriumInEveryCase) {
  struct Member {
    std::int64_t n, i, j;
  };
  std::map<std::int64_t, std::array<double, 2>> at;  // joint -> x, z
  Input in;
  auto joint = [&](std::int64_t n, double x, double z) {
    in.Joint(n, x, z);
    at[n] = {x, z};
  };
  std::vector<Member> members, columns, rafters;
  for (int k = 0; k < 4; ++k) {
    joint(1 + k, 8.0 * k, 0);
    joint(11 + k, 8.0 * k, 6);
  }
  for (int k = 0; k < 3; ++k) joint(21 + k, 8.0 * k + 4, 7.2);
  in.Pinned(1).Fixed(2).Fixed(3).Restraint(4, "U1,U3").Spring(4, "R2=20000");
  in.sections = {"  NAME=C0 MAT=THEP SH=I T=0.3,0.2,0.01,0.006,0.2,0.01,0.01",
                 "  NAME=C1 MAT=THEP SH=I T=0.6,0.2,0.012,0.006,0.2,0.012,0.012",
                 "  NAME=R0 MAT=THEP SH=I T=0.6,0.18,0.01,0.005,0.18,0.01,0.01",
                 "  NAME=R1 MAT=THEP SH=I T=0.35,0.18,0.01,0.005,0.18,0.01,0.01",
                 "  NAME=COL TYPE=NONPR", "    SEC=C0,C1 EIVAR=2,1 VL=1",
                 "  NAME=RAF TYPE=NONPR", "    SEC=R0,R1 EIVAR=3,1 VL=1"};
  std::int64_t n = 1;
  for (int k = 0; k < 4; ++k) {
    columns.push_back({n, 1 + k, 11 + k});
    in.Frame(n++, 1 + k, 11 + k, "", "COL");
  }
  for (int k = 0; k < 3; ++k) {
    rafters.push_back({n, 11 + k, 21 + k});
    in.Frame(n++, 11 + k, 21 + k, "", "RAF");
    rafters.push_back({n, 12 + k, 21 + k});
    in.Frame(n++, 12 + k, 21 + k, k == 1 ? "  JREL=R3" : "", "RAF");
  }
  members = columns;
  members.insert(members.end(), rafters.begin(), rafters.end());

  // Applied loads, summed independently: force X, force Z, moment Y about the origin.
  std::vector<std::array<double, 3>> applied;
  auto pointAt = [](std::array<double, 3>& s, double x, double z, double fx, double fz, double my) {
    s[0] += fx;
    s[1] += fz;
    s[2] += z * fx - x * fz + my;
  };
  auto axes = [&](const Member& m) {  // e1 and e2 in the X-Z plane
    const double dx = at[m.j][0] - at[m.i][0], dz = at[m.j][1] - at[m.i][1];
    const double len = std::hypot(dx, dz);
    std::array<double, 5> a{dx / len, dz / len, 0, 0, len};
    if (std::fabs(dx) < 1e-9) a[2] = 1, a[3] = 0;
    else if (dx > 0) a[2] = -dz / len, a[3] = dx / len;
    else a[2] = dz / len, a[3] = -dx / len;
    return a;
  };
  // A linear load of global direction (gx, gz) from v1 at r1 to v2 at r2, by Simpson's rule.
  auto line = [&](std::array<double, 3>& s, const Member& m, double r1, double r2, double v1,
                  double v2, double gx, double gz) {
    const auto a = axes(m);
    const int parts = 64;
    for (int k = 0; k <= parts; ++k) {
      const double t = static_cast<double>(k) / parts, r = r1 + (r2 - r1) * t;
      const double w = (k == 0 || k == parts ? 1 : (k % 2 ? 4 : 2)) * (r2 - r1) * a[4] / (3 * parts);
      const double q = (v1 + (v2 - v1) * t) * w;
      pointAt(s, at[m.i][0] + r * a[4] * a[0], at[m.i][1] + r * a[4] * a[1], q * gx, q * gz, 0);
    }
  };
  const double areaC0 = 2 * 0.2 * 0.01 + 0.28 * 0.006, areaC1 = 2 * 0.2 * 0.012 + 0.576 * 0.006;
  const double areaR0 = 2 * 0.18 * 0.01 + 0.58 * 0.005, areaR1 = 2 * 0.18 * 0.01 + 0.33 * 0.005;
  auto weight = [&](std::array<double, 3>& s, double factor) {
    for (const Member& m : columns) line(s, m, 0, 1, factor * 7.85 * areaC0, factor * 7.85 * areaC1, 0, 1);
    for (const Member& m : rafters) line(s, m, 0, 1, factor * 7.85 * areaR0, factor * 7.85 * areaR1, 0, 1);
  };
  {
    in.Case("DEAD").Load("    TYPE=GRAVITY  ELEM=FRAME");
    for (const Member& m : members) in.Load("      ADD=" + std::to_string(m.n) + "  UX=0  UY=0  UZ=-1.1");
    std::array<double, 3> s{};
    weight(s, -1.1);
    applied.push_back(s);
  }
  {
    in.loads.push_back("  NAME=SELF  SW=1  CSYS=0");
    std::array<double, 3> s{};
    weight(s, -1);
    applied.push_back(s);
  }
  {
    in.Case("ROOF").Load("    TYPE=DISTRIBUTED SPAN");
    std::array<double, 3> s{};
    for (const Member& m : rafters) {
      in.Load("      ADD=" + std::to_string(m.n) + "  RD=0,1  UZ=-0.5,-0.5");
      line(s, m, 0, 1, -0.5, -0.5, 0, 1);
    }
    in.Load("      ADD=5  RD=0.7,0.2  UZ=-0.3,-1.3");
    line(s, rafters[0], 0.2, 0.7, -1.3, -0.3, 0, 1);
    applied.push_back(s);
  }
  {
    in.Case("WIND").Load("    TYPE=DISTRIBUTED SPAN");
    std::array<double, 3> s{};
    const auto a0 = axes(columns[0]), a3 = axes(columns[3]), ar = axes(rafters[1]);
    in.Load("      ADD=1  RD=0,1  U2=0.4,0.6");
    line(s, columns[0], 0, 1, 0.4, 0.6, a0[2], a0[3]);
    in.Load("      ADD=4  RD=0,1  U2=0.3,0.3");
    line(s, columns[3], 0, 1, 0.3, 0.3, a3[2], a3[3]);
    in.Load("      ADD=6  RD=0.1,0.9  U2=0.7,0.2  U1=0.1,0.1");
    line(s, rafters[1], 0.1, 0.9, 0.7, 0.2, ar[2], ar[3]);
    line(s, rafters[1], 0.1, 0.9, 0.1, 0.1, ar[0], ar[1]);
    in.Load("      ADD=7  RD=0,1  UX=0.2,0.2");
    line(s, rafters[2], 0, 1, 0.2, 0.2, 1, 0);
    applied.push_back(s);
  }
  {
    in.Case("CRANE").Load("    TYPE=CONCENTRATED SPAN");
    std::array<double, 3> s{};
    const Member& c = columns[1];
    const auto ac = axes(c);
    in.Load("      ADD=2  RD=0.75  U1=-12  U2=0.8  U3=0  R1=0  R2=0  R3=1.5");
    // Local moment about axis 3 (+Y for an upward column) is a moment about +Y.
    pointAt(s, at[c.i][0], at[c.i][1] + 4.5, -12 * ac[0] + 0.8 * ac[2], -12 * ac[1] + 0.8 * ac[3], 1.5);
    in.Load("      ADD=8  RD=0.4  UX=0.5  UY=0  UZ=-3  RX=0  RY=-2  RZ=0");
    const auto ar = axes(rafters[3]);
    pointAt(s, at[rafters[3].i][0] + 0.4 * ar[4] * ar[0], at[rafters[3].i][1] + 0.4 * ar[4] * ar[1],
            0.5, -3, -2);
    in.Load("      ADD=9  RD=0  UX=0  UY=0  UZ=-1  RX=0  RY=0  RZ=0");
    pointAt(s, at[rafters[4].i][0], at[rafters[4].i][1], 0, -1, 0);
    applied.push_back(s);
  }
  {
    in.Case("NODES").Load("    TYPE=FORCE");
    std::array<double, 3> s{};
    in.Load("      ADD=11  UX=2  UY=0  UZ=-4  RX=0  RY=3  RZ=0");
    pointAt(s, 0, 6, 2, -4, 3);
    in.Load("      ADD=22  UX=0  UY=0  UZ=-6  RX=0  RY=0  RZ=0");
    pointAt(s, 12, 7.2, 0, -6, 0);
    in.Load("      ADD=3  UX=5  UY=0  UZ=0  RX=0  RY=0  RZ=0");  // straight into a support
    pointAt(s, 16, 0, 5, 0, 0);
    applied.push_back(s);
  }
  {
    in.Case("SETTLE").Load("    TYPE=RESTRAINT DISPLACEMENT");
    in.Load("      ADD=2  UX=0  UY=0  UZ=-0.02  RX=0  RY=0.001  RZ=0");
    applied.push_back({0, 0, 0});
  }

  SolverLibrary lib;
  ScratchDir dir;
  WriteBytes(dir.File("portal.S2K"), in.Text());
  ASSERT_EQ(lib.Call(dir.File("portal.S2K").c_str()), 1) << ReadBytes(dir.File("portal.LOG"));
  const std::string log = ReadBytes(dir.File("portal.LOG"));
  EXPECT_EQ(log.find("WARNING"), std::string::npos) << log;
  const OutFile o = ParseOut(ReadBytes(dir.File("portal.OUT")));
  ASSERT_EQ(o.caseNames.size(), applied.size());
  for (std::size_t c = 0; c < applied.size(); ++c) {
    SCOPED_TRACE(o.caseNames[c]);
    std::array<double, 3> react{}, scale{};
    for (const auto& [j, f] : o.reactions.at(o.caseNames[c])) {
      pointAt(react, at[j][0], at[j][1], f[0], f[2], f[4]);
      scale[0] += std::fabs(f[0]);
      scale[1] += std::fabs(f[2]);
      scale[2] += std::fabs(at[j][1] * f[0]) + std::fabs(at[j][0] * f[2]) + std::fabs(f[4]);
    }
    for (std::size_t k = 0; k < 3; ++k)
      EXPECT_NEAR(applied[c][k] + react[k], 0, 1e-7 * (scale[k] + 1)) << "component " << k;
  }
  // Prescribed values reach the output.
  EXPECT_NEAR(o.Disp("SETTLE", 2)[2], -0.02, 1e-12);
  EXPECT_NEAR(o.Disp("SETTLE", 2)[4], 0.001, 1e-12);
}

}  // namespace
}  // namespace sapsolver::test
