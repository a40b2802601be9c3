// The connection input as the library reads it: ".vel", ".tdt" and ".th" that are whole read, and
// every damaged one is refused with a message naming the file and the line, the same line in the
// run log, and no results.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/idtext.h"
#include "common/texts.h"
#include "platform/connection/conninput.h"
#include "tests/platform/connection/conncases.h"

namespace vek::connection {
namespace {

using testsupport::FixtureFile;
using testsupport::ReadBytes;
using testsupport::ScratchDir;
using testsupport::WriteBytes;

std::string Fixture(const std::string& name) {
  return ReadBytes(FixtureFile("platform/connection/" + name));
}

// The message a reader throws for bytes as an English user reads it; "" when they read.
template <class Read>
std::string Refusal(Read read) {
  try {
    read();
  } catch (const ConnectionError& e) {
    LoadLanguageTable(kTableEnglish);
    const std::string shown = ShownTaggedText(e.what());
    LoadLanguageTable(0);
    return shown;
  }
  return "";
}

TEST(ConnectionInput, TheWholeFilesRead) {
  const FrameInput in = ParseFrameInput(Fixture("frame.vel"), "frame.vel");
  ASSERT_EQ(in.Nodes.size(), 6u);
  EXPECT_EQ(in.Nodes[2].X, 12000);  // metres into millimetres
  EXPECT_EQ(in.Nodes[2].Type, 2);
  EXPECT_EQ(in.Nodes[0].Type, 22);
  EXPECT_DOUBLE_EQ(in.Nodes[0].Rb, 9);  // 900 T/m2
  EXPECT_EQ(in.Bars.size(), 5u);
  ASSERT_EQ(in.CraneBeams.size(), 1u);
  EXPECT_DOUBLE_EQ(in.CraneBeams[0].WebHeight, 538);
  EXPECT_EQ(in.Set.Hf0, 8);
  // A line of other blanks (a vertical tab, a form feed) is a blank line.
  std::string blanks = Fixture("frame.vel");
  blanks.insert(blanks.find("NUT\r\n") + 5, "\v\f\r\n");
  EXPECT_EQ(ParseFrameInput(blanks, "frame.vel").Nodes.size(), 6u);
  // The nodes a run computes no joint at for want of a type, listed last, are the drawing's: the
  // frame reads as without them, its settings whole.
  std::string untyped = Fixture("frame.vel");
  untyped.insert(untyped.find("\r\nKET THUC"), "\r\nLK CHUA CO KIEU\r\n  4,5\r\n");
  const FrameInput listed = ParseFrameInput(untyped, "frame.vel");
  ASSERT_EQ(listed.Nodes.size(), 6u);
  for (std::size_t i = 0; i < listed.Nodes.size(); ++i)
    EXPECT_EQ(listed.Nodes[i].Type, in.Nodes[i].Type) << i;
  EXPECT_EQ(listed.Set.Anchors, in.Set.Anchors);
  EXPECT_DOUBLE_EQ(listed.Set.AnchorTension, in.Set.AnchorTension);
  std::map<int, MemberData> members;
  ReadMemberSizes(Fixture("frame.tdt"), members, "frame.tdt");
  ReadMemberForces(Fixture("frame.th"), members, "frame.th");
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[1].AtEnd->h, 500);
  EXPECT_DOUBLE_EQ((*members[2].EndForces)[0].M, 8e7);  // T m into N mm
}

// Each damaged file beside the good ones: refused, naming the file and the line.
// A frame whose settings lines are left out is designed with a new model's settings, as a
// default-made Settings holds them: f = 21500 x 0.01 = 215 MPa, fv 125, (beta f_w)min =
// min(0.7 x 180, 1 x 164.25) = 126, the bolts 255.5, 190 and 370, the anchors 146 MPa.
TEST(ConnectionInput, SettingsLeftOutAreANewModelsSettings) {
  std::string vel = Fixture("frame.vel");
  vel.erase(vel.find("SL HAN\r\n"), vel.find("\r\nKET THUC") - vel.find("SL HAN\r\n"));
  const Settings read = ParseFrameInput(vel, "frame.vel").Set;
  const Settings made;
  for (const Settings& s : {read, made}) {
    EXPECT_EQ(s.Hf0, 10);
    EXPECT_DOUBLE_EQ(s.f, 215);
    EXPECT_DOUBLE_EQ(s.fv, 125);
    EXPECT_DOUBLE_EQ(s.Weld, 126);
    EXPECT_EQ(s.GammaC, 1);
    EXPECT_EQ(s.Bolts, (std::vector<int>{24, 27, 30}));
    EXPECT_EQ(s.BoltKind, 3);
    EXPECT_DOUBLE_EQ(s.BoltTension, 255.5);
    EXPECT_DOUBLE_EQ(s.BoltShear, 190);
    EXPECT_DOUBLE_EQ(s.BoltBearing, 370);
    EXPECT_EQ(s.GammaB, 1);
    EXPECT_EQ(s.Friction, 0.5);
    EXPECT_EQ(s.GammaB2, 1.02);
    EXPECT_EQ(s.Anchors, (std::vector<int>{24, 36, 42, 48, 64, 72, 90, 100}));
    EXPECT_DOUBLE_EQ(s.AnchorTension, 146);
    EXPECT_EQ(s.GammaBa, 1);
  }
}

TEST(ConnectionInput, DamagedFilesAreRefusedWithTheirLine) {
  struct Case {
    const char* file;
    std::string fault;  // what follows the file's name in the message
  };
  const Case cases[] = {
      {"coordinate-beyond-single.vel", "\" line 8: '1E39' is beyond single precision"},
      {"coordinate-not-finite.vel", "\" line 8: '1E400' is not a number"},
      {"force-beyond-single.vel", "\" line 20 DMAX=: '4E38' is beyond single precision"},
      {"weld-size-negative.vel", "\" line 31: the weld size HHAN=-10 is not above 0"},
      {"weld-size-zero.vel", "\" line 31: the weld size HHAN=0 is not above 0"},
      {"depth-zero.vel", "\" line 20 DAMDOC=: the size '0' is not above 0"},
      {"bar-to-missing-node.vel", "\" line 17: node 9 is not in NUT"},
      {"node-twice.vel", "\" line 10: node 4 given twice"},
      {"bar-type-unknown.vel", "\" line 29: type 26 is not a type of LK THANH (1 to 21)"},
      {"base-type-unknown.vel", "\" line 27: type 21 is not a type of LK COT (22 to 25)"},
      {"type-on-missing-node.vel", "\" line 29: node 9 is not in NUT"},
      {"units-after-nodes.vel", "\" line 12: DONVI= after NUT"},
      {"cut-short.vel", "\" line 31: the file ends here without KET THUC (cut short)"},
      {"empty.tdt", "\": the file is empty"},
      {"cut-short.tdt", "\" line 6: the file is cut short: its last line has no line end"},
      {"cr-only.tdt", "\" line 1: a carriage return ends the line without a line feed"},
      {"depth-zero.tdt", "\" line 3: the size '0' is not above 0"},
      {"member-zero.tdt", "\" line 5: member number 0 below 1"},
      {"force-beyond-single.th", "\" line 12: '4E39' is beyond single precision"},
      {"member-zero.th", "\" line 11: member number 0 below 1"},
      {"cut-short.th", "\" line 23: the file is cut short: its last line has no line end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string name = c.file;
    const std::string bytes = Fixture(name);
    const std::string ext = std::filesystem::path(name).extension().string();
    std::map<int, MemberData> members;
    const std::string message = Refusal([&] {
      if (ext == ".vel") ParseFrameInput(bytes, name);
      if (ext == ".tdt") ReadMemberSizes(bytes, members, name);
      if (ext == ".th") ReadMemberForces(bytes, members, name);
    });
    EXPECT_EQ(message, "\"" + name + c.fault);
  }
}

// A setting out of its range, as the user reads it in either language: the file's keywords stand.
TEST(ConnectionInput, ASettingOutOfItsRangeIsSaidInTheUsersLanguage) {
  std::string bytes = Fixture("frame.vel");
  bytes.replace(bytes.find("RC=19000"), 8, "RC=2000");  // 2000 T/m2 = 20 MPa
  std::string message;
  try {
    ParseFrameInput(bytes, "frame.vel");
  } catch (const ConnectionError& e) {
    message = e.what();
  }
  LoadLanguageTable(kTableVietnamese);
  EXPECT_EQ(ShownTaggedText(message),
            "thông số SL BULONG RC = 20 MPa ngoài khoảng 50 đến 1000 MPa");
  LoadLanguageTable(kTableEnglish);
  EXPECT_EQ(ShownTaggedText(message), "setting SL BULONG RC = 20 MPa outside 50 to 1000 MPa");
  LoadLanguageTable(0);
}

// The settings are held to the ranges the model's dialogs and reader keep: a value at a bound is
// taken, one beyond it refused with the bounds.
TEST(ConnectionInput, SettingsKeepTheRangesOfTheModelsDialogs) {
  const struct {
    const char* was;
    const char* now;
    const char* refusal;  // "" when taken
  } cases[] = {
      {"HSMS=0.5", "HSMS=0.9", ""},
      {"HSMS=0.5", "HSMS=0.95", "setting SL BULONG HSMS = 0.95 outside (0, 0.9]"},
      {"HSMS=0.5", "HSMS=0", "setting SL BULONG HSMS = 0 outside (0, 0.9]"},
      {"HSTC=1.02", "HSTC=2", ""},
      {"HSTC=1.02", "HSTC=2.5", "setting SL BULONG HSTC = 2.5 outside (0, 2]"},
      {"24,27,30", "24,27,121", "SL BULONG diameter '121' outside 10 to 120 mm"},
      {"RK=14600", "RK=100100", "setting SL BLONGNEO RK = 1001 MPa outside 50 to 1000 MPa"},
  };
  LoadLanguageTable(kTableEnglish);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.now);
    std::string bytes = Fixture("frame.vel");
    bytes.replace(bytes.find(c.was), std::string(c.was).size(), c.now);
    std::string message;
    try {
      ParseFrameInput(bytes, "frame.vel");
    } catch (const ConnectionError& e) {
      message = ShownTaggedText(e.what());
    }
    EXPECT_EQ(message, c.refusal);
  }
  LoadLanguageTable(0);
}

// Through the library as the run calls it: the message and the run log name the file and the
// line, and no results file is left; the whole files compute.
TEST(ConnectionInput, TheLibraryRefusesDamagedInputInItsMessageAndTheRunLog) {
  namespace conn = abi::veklketdll;
  struct Case {
    const char* vel;
    const char* tdt;
    std::string named;
  };
  // In English and in Vietnamese (the run log stays Vietnamese).
  struct Said {
    std::string english, vietnamese;
  };
  const Case cases[] = {{"frame.vel", "frame.tdt", ""},
                        {"weld-size-negative.vel", "frame.tdt", "weld"},
                        {"frame.vel", "depth-zero.tdt", "depth"}};
  const std::map<std::string, Said> said{
      {"weld",
       {"\"frame.vel\" line 31: the weld size HHAN=-10 is not above 0",
        "\"frame.vel\" dòng 31: chiều cao đường hàn HHAN=-10 không lớn hơn 0"}},
      {"depth",
       {"\"frame.tdt\" line 3: the size '0' is not above 0",
        "\"frame.tdt\" dòng 3: kích thước '0' không lớn hơn 0"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.vel) + " " + c.tdt);
    ScratchDir dir;
    WriteBytes(dir.File("frame.vel"), Fixture(c.vel));
    WriteBytes(dir.File("frame.tdt"), Fixture(c.tdt));
    WriteBytes(dir.File("frame.th"), Fixture("frame.th"));
    WriteBytes(dir.File("vekin.sys"), dir.File("frame.vef") + "\r\n");
    testsupport::LoadedLibrary lib(conn::kLibrary, dir.Path().string());
    ASSERT_TRUE(lib.Loaded());
    lib.Entry<conn::StepFn>(conn::kAssignFiles)();
    bool failed = lib.Entry<conn::ReadFn>(conn::kRead)() == 0;
    if (!failed) {
      try {
        lib.Entry<conn::StepFn>(conn::kPrepare)();
        lib.Entry<conn::StepFn>(conn::kCalculate)();
      } catch (const std::exception&) {
        failed = true;
      }
    }
    EXPECT_EQ(failed, !c.named.empty());
    EXPECT_EQ(std::filesystem::exists(dir.File("frame.con")), c.named.empty());
    if (c.named.empty()) continue;
    ASSERT_EQ(lib.messages.size(), 1u);
    const Said& s = said.at(c.named);
    for (const std::uint8_t table : {kTableEnglish, kTableVietnamese}) {
      LoadLanguageTable(table);
      EXPECT_EQ(ShownTaggedText(lib.messages[0]),
                table == kTableEnglish ? s.english : s.vietnamese);
    }
    LoadLanguageTable(0);
    ASSERT_EQ(lib.runLog.size(), 1u);
    EXPECT_EQ(lib.runLog[0], " + " + s.vietnamese);
  }
}

}  // namespace
}  // namespace vek::connection
