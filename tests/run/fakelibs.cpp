// Stand-ins for the outside libraries, built only for the failure paths of the run driver tests:
// each behaves as the environment of the test process tells it.
//   solver (FAKE_SOLVER): VEK_FAKE_SOLVER "fail" returns 0, "noout" returns 1 without output.
//   design-check library (FAKE_DESIGNCHECK, FAKE_OMIT_ENTRY leaves one entry out): the step named
//     by VEK_FAKE_THROW throws; VEK_FAKE_FLAGS ("10000" ...) gives the five flags; the calls are
//     appended to the file VEK_FAKE_CALLS when set. The section search copies the file
//     VEK_FAKE_TD to the ".td" of the model named by "vekin.sys" (in the folder the host lends, or
//     else VEK_FAKE_PROGRAM_DIR) in the
//     passes marked '1' in VEK_FAKE_TD_PASSES ("100": the first pass only; the passes are counted
//     in VEK_FAKE_CALLS), before it throws when told to. VekCheckRecord gives the record that
//     VEK_FAKE_FAILING, VEK_FAKE_DX and VEK_FAKE_DY describe.
//   connection library (FAKE_CONNECTION): DocSoDoVELKDLL returns VEK_FAKE_READ != "0"; the
//     calculation writes the connection results beside the model named by "vekin.sys" and, with
//     VEK_FAKE_JOINTS=1, tells the host two joints it did not pass: node 3, a base 24 not computed
//     for want of forces, and node 7, a knee 3 not satisfied at k 1.048 by its member's weld at
//     the 9 mm cap of an 8 mm web.
//   conversion library (FAKE_CONVERSION): both steps succeed; the second writes the connection
//     drawing data ".lke" of no connections beside the model named by "vekin.sys".
//   drawing library (FAKE_DRAWING): DocSoLieuDWGDLL returns VEK_FAKE_DWG_READ != "0";
//     XuatBanVeDWGDLL sets up a layer, draws the line (0, 0)-(120, 45) on it and zooms to the
//     extents through the lent control, throwing at the first operation that fails.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "abi/dllsaputility.h"
#include "abi/libraryhost.h"
#include "abi/vekktradll.h"
#include "abi/veklketdll.h"
#include "common/jointfailure.h"

#define FAKE_EXPORT extern "C" VEK_ABI_EXPORT

namespace {
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}
[[maybe_unused]] void Called(const char* name) {
  const std::string calls = Env("VEK_FAKE_CALLS");
  if (!calls.empty()) std::ofstream(calls, std::ios::app) << name << "\n";
  if (Env("VEK_FAKE_THROW") == name) throw std::runtime_error(std::string(name) + " failed");
}
// The folder of "vekin.sys" the host lent through the attach entry, and its services.
std::string gHandOverDir;
VekHostServices gHost{};
[[maybe_unused]] void Attach(const VekHostServices* host) {
  gHandOverDir = host && host->handOverDir ? host->handOverDir : "";
  gHost = host ? *host : VekHostServices{};
}
// The model path of "vekin.sys" in the lent folder, else in the program folder of the test.
[[maybe_unused]] std::string HandedOverModel() {
  const std::string dir = gHandOverDir.empty() ? Env("VEK_FAKE_PROGRAM_DIR") : gHandOverDir;
  std::ifstream in(dir + "/vekin.sys");
  std::string model;
  std::getline(in, model);
  if (!model.empty() && model.back() == '\r') model.pop_back();
  return model;
}
[[maybe_unused]] unsigned char Flag(int i) {
  const std::string f = Env("VEK_FAKE_FLAGS");
  return static_cast<std::size_t>(i) < f.size() && f[static_cast<std::size_t>(i)] == '1';
}
}  // namespace

#ifdef FAKE_SOLVER
FAKE_EXPORT unsigned char AnlSapFile(const char* path, unsigned char, unsigned char, std::int32_t,
                                     std::int32_t, unsigned char, unsigned char) {
  const std::string mode = Env("VEK_FAKE_SOLVER");
  if (mode == "fail") return 0;
  if (mode == "noout") return 1;
  if (mode == "refuse") {  // as the solver refuses its input: the reason in its log
    std::string log(path);
    log.replace(log.size() - 4, 4, ".LOG");
    std::ofstream(log) << "dllSapUtility\r\nERROR line 134: the six values of T= must be "
                          "positive\r\nRESULT: failure\r\n";
    return 0;
  }
  std::string out(path);
  out.replace(out.size() - 4, 4, ".OUT");
  std::ofstream(out) << "fake\n";
  return 1;
}
FAKE_EXPORT void VekAttachHost(const VekHostServices* host) { Attach(host); }
#endif

#ifdef FAKE_DESIGNCHECK
#define STEP(name) \
  FAKE_EXPORT void name() { Called(#name); }
STEP(DocTepTinCauHinhDLL)
STEP(DocSoDoKetCauDLL)
STEP(ToHopNoiLucThanhDLL)
#ifndef FAKE_OMIT_ENTRY
STEP(ToHopChuyenViDLL)
#endif
STEP(ToHopPhanLucDLL)
STEP(DocSoLieuThietKeKiemTraDLL)
STEP(ThietKeKiemTraCauKienDLL)
STEP(LuuTruKetQuaDLL)
FAKE_EXPORT void TimTietDienDLL() {
  const std::string td = Env("VEK_FAKE_TD");
  if (!td.empty()) {
    std::size_t pass = 1;
    std::ifstream calls(Env("VEK_FAKE_CALLS"));
    for (std::string line; std::getline(calls, line);) pass += line == "TimTietDienDLL";
    const std::string passes = Env("VEK_FAKE_TD_PASSES");
    if (pass <= passes.size() && passes[pass - 1] == '1') {
      std::string out = HandedOverModel();
      out.replace(out.size() - 4, 4, ".td");
      std::ifstream in(td, std::ios::binary);
      std::ofstream(out, std::ios::binary) << in.rdbuf();
    }
  }
  Called("TimTietDienDLL");
}
STEP(KiemTraSoDoDLL)
FAKE_EXPORT unsigned char knclsdx() { return Flag(0); }
FAKE_EXPORT unsigned char odttsdx() { return Flag(1); }
FAKE_EXPORT unsigned char odcbsdx() { return Flag(2); }
FAKE_EXPORT unsigned char Dxsdx() { return Flag(3); }
FAKE_EXPORT unsigned char dysdx() { return Flag(4); }
// VEK_FAKE_FAILING "3:1.25:10,7:0" gives the failing members with their ratios (and the checks
// they come from, VekFailedCheck, where a third field gives one); VEK_FAKE_DX and
// VEK_FAKE_DY "node:value:limit:combination" the largest displacements (cm).
FAKE_EXPORT const VekCheckRecordData* VekCheckRecord() {
  static std::vector<VekFailingMember> failing;
  static VekCheckRecordData record;
  failing.clear();
  const std::string list = Env("VEK_FAKE_FAILING");
  for (std::size_t at = 0; at < list.size();) {
    const std::size_t end = std::min(list.find(',', at), list.size());
    const std::string item = list.substr(at, end - at);
    const std::size_t colon = item.find(':'), check = item.find(':', colon + 1);
    failing.push_back({std::stoi(item.substr(0, colon)),
                       std::stod(item.substr(colon + 1, check - colon - 1)),
                       check == std::string::npos ? 0 : std::stoi(item.substr(check + 1))});
    at = end + 1;
  }
  const auto displacement = [](const char* name) {
    VekDisplacementRecord r{};
    const std::string v = Env(name);
    if (v.empty()) return r;
    const std::size_t a = v.find(':'), b = v.find(':', a + 1), c = v.find(':', b + 1);
    r.node = std::stoi(v.substr(0, a));
    r.value = std::stod(v.substr(a + 1, b - a - 1));
    r.limit = std::stod(v.substr(b + 1, c - b - 1));
    std::snprintf(r.combination, sizeof r.combination, "%s", v.substr(c + 1).c_str());
    return r;
  };
  record = VekCheckRecordData{failing.data(), static_cast<int>(failing.size()),
                              displacement("VEK_FAKE_DX"), displacement("VEK_FAKE_DY"), nullptr,
                              0, nullptr, 0};
  return &record;
}
FAKE_EXPORT void VekAttachHost(const VekHostServices* host) { Attach(host); }
#endif

#ifdef FAKE_CONNECTION
FAKE_EXPORT void VekAttachHost(const VekHostServices* host) { Attach(host); }
FAKE_EXPORT void GanTenFileDLL() { Called("GanTenFileDLL"); }
FAKE_EXPORT unsigned char DocSoDoVELKDLL() { return Env("VEK_FAKE_READ") != "0"; }
FAKE_EXPORT void SuLySoLieu() { Called("SuLySoLieu"); }
FAKE_EXPORT void TinhToanLienKet() {
  Called("TinhToanLienKet");
  std::string model = HandedOverModel();
  model.replace(model.size() - 4, 4, ".con");
  std::ofstream(model) << "KET QUA LIEN KET\r\nCHAN COT   0  0\r\n\r\nLIEN KET   0  0\r\n";
  if (Env("VEK_FAKE_JOINTS") != "1" || !gHost.jointVerdict) return;
  using vek::JointCause;
  using vek::JointPart;
  const VekJointVerdict base{3, 24, 2, "0.000", 0, static_cast<int>(JointCause::NoForces), 0,
                             nullptr};
  const char* const capped[] = {"9", "8"};
  const VekJointVerdict knee{7,
                             3,
                             1,
                             "1.048",
                             static_cast<int>(JointPart::MemberWeld),
                             static_cast<int>(JointCause::WeldCapWeb),
                             2,
                             capped};
  gHost.jointVerdict(gHost.context, &base);
  gHost.jointVerdict(gHost.context, &knee);
}
#endif

#ifdef FAKE_CONVERSION
FAKE_EXPORT void VekAttachHost(const VekHostServices* host) { Attach(host); }
FAKE_EXPORT void GanTenFileSLLKetDLL() { Called("GanTenFileSLLKetDLL"); }
FAKE_EXPORT unsigned char DocSoDoSLLKetDLL() { return 1; }
FAKE_EXPORT unsigned char ChuyenSLLKetDLL() {
  std::string model = HandedOverModel();
  model.replace(model.size() - 4, 4, ".lke");
  std::ofstream(model) << "SO LIEU VE LIEN KET\r\n8 6\r\nSO LIEN KET\r\n0\r\n";
  return 1;
}
#endif

#ifdef FAKE_DRAWING
#include "abi/vdrawlib.h"

FAKE_EXPORT unsigned char DocSoLieuDWGDLL() { return Env("VEK_FAKE_DWG_READ") != "0"; }
FAKE_EXPORT void XuatBanVeDWGDLL(void* control) {
  using namespace vek::abi::vdraw;
  auto* ctl = static_cast<TVDRAW4*>(control);
  const auto check = [](VdStatus s) {
    if (!VdSucceeded(s)) throw std::runtime_error("the drawing control failed");
  };
  IinterfaceVDRAWDocument* doc = nullptr;
  check(ctl->ActiveDocument(&doc));
  VdId layer = -1, line = -1;
  check(doc->AddLayer("DuongBao", &layer));
  check(doc->SetLayerColor(layer, 3));
  check(doc->AddLine(VdPoint{0, 0, 0}, VdPoint{120, 45, 0}, &line));
  check(doc->SetFigureLayer(line, "DuongBao"));
  IVdCommand* command = nullptr;
  check(ctl->CommandAction(&command));
  check(command->CommandAction("E", 0, 0));
}
#endif
