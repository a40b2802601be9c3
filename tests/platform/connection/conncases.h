// Small frames for the connection libraries: the connection input ".vel", the member sizes ".tdt"
// and the combined forces ".th" written as the run leaves them, and the libraries loaded by name.
#pragma once
#include <dlfcn.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "abi/libraryhost.h"
#include "abi/veklketdll.h"
#include "common/connresults.h"
#include "common/realformat.h"
#include "tests/support/bytes.h"
#include "tests/support/scratch.h"

namespace vek::testsupport {

// One force set Q, M, N in T and T m.
struct Qmn {
  // Q is the shear, M the moment and N the axial force; ThText writes them in that column order,
  // each with three decimals in twelve columns.
  double Q, M, N;
};
using SixSets = std::array<Qmn, 6>;

// TdtText writes atStart on a line headed by the number and atEnd on the line after it; ThText
// writes each forces entry as six rows at station 0.00 for code 1 and 6.00 for any other code.
struct MemberCase {
  int number;
  std::array<double, 4> atStart, atEnd;  // h b tw tf (mm)
  std::vector<std::pair<int, SixSets>> forces;  // code 1 (start) or 3 (end)
};

struct FrameCase {
  std::string units = "T,M";
  std::vector<std::array<double, 3>> nodes;  // number, X, Z
  std::vector<std::array<int, 3>> bars;      // number, start, end
  std::vector<std::pair<int, int>> types;    // node, code
  // Written only on the LK COT lines, that is for codes above 21.
  double rnbt = 900;
  std::string craneBeams;                    // DAMCAUTRUC and VITRIDAM lines as written
  std::string weldLine = "   PPHAN=0 HHAN=8 RK=18275 RN=21500 RC=12500 RGH=18000 RGT=16425 "
                         "DKLV=1 BH=0.7 BB=1";
  std::string boltLine = "  24,27,30 LOAI=3 RK=25550 RC=19000 REM=37000 DKLV=1 HSMS=0.5 HSTC=1.02";
  std::string anchorLine = "  24,36,42,48,64,72,90,100 RK=14600 DKLV=1";
  std::vector<MemberCase> members;
};

// Every line, the last one included, ends in CRLF, so an empty list gives an empty string.
inline std::string Crlf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// Right-aligns without cutting: Padded("12", 5) gives "   12", and text already at or over the
// width comes back unchanged.
inline std::string Padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// The sections come in a fixed order: header, NUT, PHAN TU, the crane-beam text as given, the
// design block only when some type is set, then KET THUC.
inline std::string VelText(const FrameCase& f) {
  std::vector<std::string> l = {"HE THONG", "DONVI=" + f.units + "  PHANTICH=TH,CT,BV", "", "NUT"};
  // The node number is truncated to an int and padded to 8; X and Z get three decimals, each
  // padded to 12.
  for (const auto& n : f.nodes)
    l.push_back(Padded(std::to_string(static_cast<int>(n[0])), 8) +
                Padded(FormatFixed(3, n[1]), 12) + Padded(FormatFixed(3, n[2]), 12));
  l.push_back("");
  l.push_back("PHAN TU");
  for (const auto& b : f.bars)
    l.push_back(Padded(std::to_string(b[0]), 8) + Padded(std::to_string(b[1]), 10) +
                Padded(std::to_string(b[2]), 10));
  // Pushed as one element holding its own CRLFs; Crlf adds only the final one after it.
  if (!f.craneBeams.empty()) l.push_back(f.craneBeams);
  if (!f.types.empty()) {
    l.insert(l.end(), {"", "TCVN 4", "TK LIEN KET"});
    bool bases = false, bars = false;
    // Codes above 21 go to LK COT, the rest to LK THANH, and LK COT is written first whatever the
    // order in types: {{1,22},{2,7}} gives node 1 under LK COT, then node 2 under LK THANH.
    for (const auto& [node, code] : f.types) (code > 21 ? bases : bars) = true;
    if (bases) {
      l.push_back("LK COT");
      for (const auto& [node, code] : f.types)
        if (code > 21)
          l.push_back("  " + std::to_string(node) + " KIEU=" + std::to_string(code) + " RNBT=" +
                      FormatRealTrimmed(f.rnbt));
    }
    if (bars) {
      l.push_back("LK THANH");
      for (const auto& [node, code] : f.types)
        if (code <= 21) l.push_back("  " + std::to_string(node) + " KIEU=" + std::to_string(code));
    }
    // The weld, bolt and anchor lines follow whenever any type is set, even if only one section
    // was written.
    l.insert(l.end(), {"SL HAN", f.weldLine, "SL BULONG", f.boltLine, "SL BLONGNEO", f.anchorLine});
  }
  l.insert(l.end(), {"", "KET THUC"});
  return Crlf(l);
}

inline std::string TdtText(const FrameCase& f) {
  std::vector<std::string> l;
  // Each of h b tw tf is written with no decimals, right-aligned in six columns.
  auto row = [](const std::array<double, 4>& s) {
    std::string out;
    for (double v : s) out += Padded(FormatFixed(0, v), 6);
    return out;
  };
  for (const MemberCase& m : f.members) {
    // The first line starts with the unpadded member number and the second with one space; both
    // end in " TH".
    l.push_back(std::to_string(m.number) + row(m.atStart) + " TH");
    l.push_back(" " + row(m.atEnd) + " TH");
  }
  return Crlf(l);
}

inline std::string ThText(const FrameCase& f) {
  // Row r of a six-row group gets label kRows[r] and takes its forces from sets[r], so the SixSets
  // order must follow this list.
  static const char* const kRows[] = {"Qln", "Qnn", "Mln", "Mnn", "Nln", "Nnn"};
  std::vector<std::string> l = {"PT    VT   TPTH      Luc cat       Mo men      Luc doc         To hop",
                                "                           Q            M            N"};
  for (const MemberCase& m : f.members) {
    l.push_back(std::to_string(m.number) + "---");
    for (const auto& [code, sets] : m.forces) {
      for (int r = 0; r < 6; ++r) {
        // Only the first of the six rows carries the code and the station; the other five carry
        // the label alone, right-aligned in 15.
        const std::string head = r == 0 ? Padded(std::to_string(code), 2) + " " +
                                              Padded(code == 1 ? "0.00" : "6.00", 6) +
                                              Padded(kRows[r], 7)
                                        : Padded(kRows[r], 15);
        const Qmn& s = sets[static_cast<std::size_t>(r)];
        // The combination "1." stands where a careless reader would take a fourth number.
        l.push_back(head + " " + Padded(FormatFixed(3, s.Q), 12) + " " +
                    Padded(FormatFixed(3, s.M), 12) + " " + Padded(FormatFixed(3, s.N), 12) +
                    Padded("1.", 14));
      }
      // An empty line closes each group of six rows.
      l.push_back("");
    }
  }
  return Crlf(l);
}

// The model "frame.vef" of a scratch folder with its run files, and "vekin.sys" naming it in the
// same folder (the program folder of the tests).
inline void WriteRunFiles(const ScratchDir& dir, const FrameCase& f, bool withVel = true) {
  // With withVel false, any frame.vel already in the folder is left as it is.
  if (withVel) WriteBytes(dir.File("frame.vel"), VelText(f));
  WriteBytes(dir.File("frame.tdt"), TdtText(f));
  WriteBytes(dir.File("frame.th"), ThText(f));
  // vekin.sys holds the path of frame.vef; that file itself is not written here.
  WriteBytes(dir.File("vekin.sys"), dir.File("frame.vef") + "\r\n");
}

// A joint the library told its host it did not pass (VekHostServices::jointVerdict).
struct ToldJoint {
  int node = 0, code = 0, status = 0;
  std::string factor;
  JointFailure why;
};

// A library of the build opened by its file name, with its host services lent for its lifetime.
class LoadedLibrary {
 public:
  // RTLD_NOW resolves every symbol at load, so a missing one fails dlopen; on failure handle_
  // stays null, Entry returns nullptr and Loaded is false.
  LoadedLibrary(const char* name, const std::string& programDir) : dir_(programDir) {
    handle_ = ::dlopen((std::string(VEK_BIN_DIR) + "/lib" + name + ".so").c_str(),
                       RTLD_NOW | RTLD_LOCAL);
    if (!handle_) return;
    attach_ = reinterpret_cast<void (*)(const VekHostServices*)>(::dlsym(handle_, "VekAttachHost"));
    // The services are filled before attach; context is this, which lets the captureless lambdas,
    // used as plain function pointers, reach the object.
    services_.size = sizeof services_;
    services_.context = this;
    services_.showMessage = [](void* self, const char* text) {
      static_cast<LoadedLibrary*>(self)->messages.emplace_back(text);
    };
    // Every question the library asks is answered 0.
    services_.askYesNo = [](void*, const char*) -> unsigned char { return 0; };
    services_.addRunLogLine = [](void* self, const char* line) {
      static_cast<LoadedLibrary*>(self)->runLog.emplace_back(line);
    };
    // Points into dir_, which lives as long as this object and so as long as the library is
    // attached.
    services_.programDir = dir_.c_str();
    services_.jointVerdict = [](void* self, const VekJointVerdict* v) {
      ToldJoint j{v->node, v->code, v->status, v->factor,
                  JointFailure(static_cast<JointPart>(v->part), static_cast<JointCause>(v->cause))};
      // Each value is copied into a string so that it outlives the call.
      for (int i = 0; i < v->valueCount; ++i) j.why.values.emplace_back(v->values[i]);
      static_cast<LoadedLibrary*>(self)->joints.push_back(std::move(j));
    };
    if (attach_) attach_(&services_);
  }
  // The host is detached with nullptr before the library is closed.
  ~LoadedLibrary() {
    if (attach_) attach_(nullptr);
    if (handle_) ::dlclose(handle_);
  }
  // The library holds pointers to services_ and to this; with copying deleted, no implicit move
  // exists either, so these pointers cannot be left pointing at an old object.
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  template <class Fn>
  Fn Entry(const char* name) const {
    // Gives nullptr when the library did not load or the symbol is missing; the callers here call
    // the result without checking it.
    return handle_ ? reinterpret_cast<Fn>(::dlsym(handle_, name)) : nullptr;
  }
  // Needs both the library and its VekAttachHost entry.
  bool Loaded() const { return handle_ && attach_; }

  std::vector<std::string> messages;
  std::vector<std::string> runLog;
  std::vector<ToldJoint> joints;

 private:
  std::string dir_;
  void* handle_ = nullptr;
  void (*attach_)(const VekHostServices*) = nullptr;
  VekHostServices services_{};
};

// Runs the four steps of the calculation as the run does; the messages the library showed (and
// the joints it told, when asked).
inline std::vector<std::string> RunConnections(const ScratchDir& dir, bool* readOk = nullptr,
                                               std::vector<ToldJoint>* told = nullptr) {
  namespace conn = abi::veklketdll;
  LoadedLibrary lib(conn::kLibrary, dir.Path().string());
  EXPECT_TRUE(lib.Loaded());
  lib.Entry<conn::StepFn>(conn::kAssignFiles)();
  // Prepare and Calculate run only when Read returns nonzero; readOk tells the caller which way it
  // went.
  const bool ok = lib.Entry<conn::ReadFn>(conn::kRead)() != 0;
  if (readOk) *readOk = ok;
  if (ok) {
    lib.Entry<conn::StepFn>(conn::kPrepare)();
    lib.Entry<conn::StepFn>(conn::kCalculate)();
  }
  // Copied out before lib is destroyed and the library unloaded.
  if (told) *told = lib.joints;
  return lib.messages;
}

// The ".con" of a scratch folder as the results mode reads it; it rewrites byte for byte.
inline TReadDataConjunction ResultsRewrittenIdentically(const ScratchDir& dir) {
  TReadDataConjunction c;
  // Given "frame" without an extension; the byte check then re-serializes what was read and
  // compares it with frame.con.
  LoadConnectionResults(c, dir.File("frame"));
  EXPECT_TRUE(c.Present);
  EXPECT_EQ(ConnectionResultsBytes(c), ReadBytes(dir.File("frame.con")));
  return c;
}

// The six force sets with every force times `f`.
inline SixSets Scaled(SixSets s, double f) {
  // s is taken by value, so the caller's sets are unchanged.
  for (Qmn& x : s) {
    x.Q *= f;
    x.M *= f;
    x.N *= f;
  }
  return s;
}

// The verification frames.
inline SixSets Negated(SixSets s) {
  // Only Q flips; M and N are kept, as the ridge uses for member 3's start against member 2's end.
  for (Qmn& x : s) x.Q = -x.Q;
  return s;
}

// Two sloped bars meet at node 3 (Z 7.2) with code 2 there; member 2 has forces at its end (3),
// member 3 at its start (1).
inline FrameCase RidgeCase() {  // type 2
  FrameCase f;
  f.nodes = {{2, 0, 6}, {3, 12, 7.2}, {4, 24, 6}};
  f.bars = {{2, 2, 3}, {3, 3, 4}};
  f.types = {{3, 2}};
  const SixSets sets = {{{1.2, 8, 3.5}, {-0.8, 5, 2.5}, {0.6, 9, 3.8}, {-0.4, -6, -1.2},
                         {0.6, 9, 3.8}, {-0.4, -6, -1.2}}};
  f.members = {{2, {400, 200, 8, 10}, {400, 200, 8, 10}, {{3, sets}}},
               {3, {400, 200, 8, 10}, {400, 200, 8, 10}, {{1, Negated(sets)}}}};
  return f;
}

// Column 4 runs from node 5 up to 4, where rafter 3 arrives; only the column has forces, at its
// end.
inline FrameCase KneeCase() {  // type 3
  FrameCase f;
  f.nodes = {{3, 12, 7.2}, {4, 24, 6}, {5, 24, 0}};
  f.bars = {{3, 3, 4}, {4, 5, 4}};
  f.types = {{4, 3}};
  f.members = {{3, {400, 200, 8, 10}, {400, 200, 8, 10}, {}},
               {4, {500, 200, 8, 12}, {500, 200, 8, 12},
                {{3, {{{4.2, -18, 6}, {-1.5, 7, 2}, {-1.8, 8.5, -1}, {4.5, -20, 6.5},
                       {4.5, -20, 6.5}, {-1.8, 8.5, -1}}}}}}};
  return f;
}

// Every moment is zero, and the member tapers from 400 at the base to 500.
inline FrameCase PinnedBaseCase() {  // type 22
  FrameCase f;
  f.nodes = {{1, 0, 0}, {2, 0, 6}};
  f.bars = {{1, 1, 2}};
  f.types = {{1, 22}};
  f.members = {{1, {400, 200, 8, 10}, {500, 200, 8, 12},
                {{1, {{{3, 0, 9}, {-2.2, 0, -2.5}, {1, 0, 12}, {-2.2, 0, -2.5}, {1, 0, 12},
                       {-2.2, 0, -2.5}}}}}}};
  return f;
}

inline FrameCase FixedBaseCase() {  // type 24
  FrameCase f;
  // Node 5 is listed before node 4, so bar 4 runs upward from the base.
  f.nodes = {{5, 24, 0}, {4, 24, 6}};
  f.bars = {{4, 5, 4}};
  f.types = {{5, 24}};
  f.members = {{4, {400, 200, 8, 10}, {500, 200, 8, 12},
                {{1, {{{3.5, 12, 10}, {-1, -4, 5}, {3.5, 14, 12}, {-2, -9, 3}, {3, 11, 15},
                       {-2, -9, 3}}}}}}};
  return f;
}

// Both columns are split at 4.5 m (nodes 6 and 7); types stays empty, so VelText writes no design
// block.
inline FrameCase BracketCase() {  // type 20 at both crane-beam ends
  FrameCase f;
  f.nodes = {{1, 0, 0}, {6, 0, 4.5}, {2, 0, 6}, {5, 24, 0}, {7, 24, 4.5}, {4, 24, 6}};
  f.bars = {{1, 1, 6}, {5, 6, 2}, {4, 5, 7}, {6, 7, 4}};
  f.craneBeams =
      "DAMCAUTRUC\r\n1  DMAX=35  DMIN=10  TMAX=1.2  LECHTAM=0.75  DAMDOC=0.3,0.6,0.014,0.008\r\n"
      "VITRIDAM\r\n6  KIEU=0,1\r\n7  KIEU=1,0";
  const std::array<double, 4> s = {450, 250, 8, 12};
  f.members = {{1, s, s, {}}, {5, s, s, {}}, {4, s, s, {}}, {6, s, s, {}}};
  return f;
}

}  // namespace vek::testsupport
