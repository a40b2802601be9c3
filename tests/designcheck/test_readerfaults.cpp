// Broken inputs of the readers and the errors they give: each names its file and line or the
// limit of the library's table, shows its text through the host's message sink and fails the
// step with an exception; nothing is taken from a neighbouring record.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "designcheck/datamodel.h"
#include "designcheck/designinput.h"
#include "designcheck/errors.h"
#include "designcheck/modelsettings.h"
#include "designcheck/schemereader.h"
#include "designcheck/solveroutput.h"
#include "readers_support.h"
#include "scratchdir.h"

namespace vek::dc {
namespace {

using dctest::Fixture;
using dctest::ReadBytes;
using dctest::Replaced;
using dctest::ScratchDir;
using dctest::WriteBytes;

// n load cases in the LOAD block of the portal.
std::string WithCases(std::string s2k, int n) {
  std::string cases;
  for (int k = 1; k <= n; ++k) cases += "  NAME=LOAD" + std::to_string(k) + "  SW=0  CSYS=0\r\n";
  const auto a = s2k.find("LOAD\r\n") + 6;
  const auto b = s2k.find("\r\nOUTPUT");
  return s2k.replace(a, b - a, cases);
}

std::string Repeat(const std::string& line, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += line;
  return r;
}

struct Fault {
  const char* what;
  std::function<void()> run;  // writes the broken input and reads it
  std::string message;        // a part of the error text
};

TEST(ReaderFaults, EachBrokenInputGivesItsError) {
  ScratchDir dir;
  const std::string s2k = ReadBytes(Fixture("portal/portal.S2K"));
  const std::string vef = ReadBytes(Fixture("portal/portal-user.vef"));
  const std::string tat = ReadBytes(Fixture("portal/portal.tat"));
  auto scheme = [&](const std::string& text) {
    return [&dir, text] {
      ResetLibraryState();
      Lib.S2kPath = dir.File("frame.S2K");
      WriteBytes(Lib.S2kPath, text);
      ReadStructureScheme();
    };
  };
  // The model file's TOHOPTAI section in place of the fixture's combinations.
  auto combinations = [&](const std::string& section) {
    const auto a = vef.find("\r\nTOHOPTAI\r\n") + 2;
    const auto b = vef.find("\r\nTKTHANH\r\n") + 2;
    std::string text = vef;
    text.replace(a, b - a, "TOHOPTAI\r\n" + section);
    return [&dir, text] {
      ResetLibraryState();
      Lib.SchemeLoadCaseCount = 6;
      Lib.ModelPath = dir.File("frame.vef");
      WriteBytes(Lib.ModelPath, text);
      ReadLoadCombinationSettings();
    };
  };
  const std::string hsth = "   1      HSTH=1.00,1.00,1.00,1.00\r\n";
  std::string terms31 = "   1";
  for (int i = 0; i < 31; ++i) terms31 += "  1,1.00";

  const Fault faults[] = {
      // The solver input.
      {"frame naming no section (the frame before it has one)",
       scheme(Replaced(s2k, "SEC=II3", "SEC=II9")), "line 58: element 3: section \"II9\" is not defined"},
      {"non-prismatic section naming no section", scheme(Replaced(s2k, "SEC=I6,I7", "SEC=I6,I77")),
       "line 49: section II3: SEC= must name two sections defined before it"},
      {"negative flange thickness",
       scheme(Replaced(s2k, "NAME=I4 MAT=THEP SH=I T=0.45,0.18,0.008",
                       "NAME=I4 MAT=THEP SH=I T=0.45,0.18,-0.008")),
       "line 33: section I4: size 3 of T= is not a positive number"},
      {"zero depth", scheme(Replaced(s2k, "T=0.3,0.2,0.01", "T=0,0.2,0.01")),
       "section I0: size 1 of T= is not a positive number"},
      {"five sizes of an I", scheme(Replaced(s2k, "T=0.6,0.2,0.01,0.006,0.2,0.01,0.01", "T=0.6,0.2,0.01,0.006,0.2")),
       "section I1: size 6 of T= is not a positive number"},
      {"joint without Z", scheme(Replaced(s2k, "  Z=6.59999990463257", "")),
       "line 13: joint 6 has no number after Z="},
      {"coordinate 1.2.3", scheme(Replaced(s2k, "X=12  Y=0  Z=6", "X=1.2.3  Y=0  Z=6")),
       "line 11: joint 4 has no number after X="},
      {"joint number out of range", scheme(Replaced(s2k, "  7  X=9", "  40000  X=9")),
       "joint number 40000 is outside 1..32767"},
      {"frame to a joint that is not there", scheme(Replaced(s2k, "J=7,4", "J=7,8")),
       "element 6: J= must name two joints of the JOINT block"},
      {"more stations than a member keeps", scheme(Replaced(s2k, "SEC=II0  NSEG=4", "SEC=II0  NSEG=5")),
       "NSEG must be a whole number from 1 to 4 (the library keeps 5 stations per element)"},
      {"no segment", scheme(Replaced(s2k, "SEC=II5  NSEG=4", "SEC=II5  NSEG=0")),
       "line 60: NSEG must be a whole number"},
      {"a frame with another NSEG", scheme(Replaced(s2k, "SEC=II5  NSEG=4", "SEC=II5  NSEG=2")),
       "line 60: element 4: NSEG must be 4 as on the first frame line"},
      {"31 load cases", scheme(WithCases(s2k, 31)),
       "the library keeps at most 30 load cases; this is load case 31"},
      {"no JOINT block", scheme(Replaced(s2k, "\r\nJOINT\r\n", "\r\n")),
       "the solver input has no JOINT block"},
      {"no SYSTEM block", scheme(Replaced(s2k, "\r\nSYSTEM\r\n", "\r\n")),
       "the solver input has no SYSTEM block"},
      {"no FRAME block", scheme(Replaced(s2k, "\r\nFRAME\r\n", "\r\n")),
       "the solver input has no FRAME block"},
      // The model file's combinations.
      {"combination term of a case the analysis has not",
       combinations("KTH=3\r\n   1=TT\r\n   1  1,1.00  7,1.00\r\n\r\n"),
       "combination 1: \"7,1.00\" names no load case 1..6 of the analysis"},
      {"31 terms in a combination", combinations("KTH=3\r\n   1=TT\r\n" + terms31 + "\r\n\r\n"),
       "combination 1 has more than 30 terms"},
      {"31 load cases in a group", combinations("KTH=2\r\n  HTDL\r\n" + Repeat(hsth, 31) + "\r\n"),
       "the load group HTDL holds more than 30 load cases"},
      {"11 rows of groups", combinations("KTH=2\r\n  QHNT\r\n" + Repeat("   HTDL  HTXK\r\n", 11) + "\r\n"),
       "more than 10 rows of groups that do not act together"},
      {"6 groups in a row", combinations("KTH=2\r\n  QHNT\r\n   TT HTDL HTXK HTDT HTDB TT\r\n\r\n"),
       "names more than 5 groups"},
      // The design input.
      {"23 elements in one member",
       [&dir, tat] {
         ResetLibraryState();
         Lib.TatPath = dir.File("frame.tat");
         std::string list = "1";
         for (int i = 2; i <= 23; ++i) list += "," + std::to_string(i);
         WriteBytes(Lib.TatPath, Replaced(tat, "PTM=3 PTC=3,6", "PTM=3 PTC=" + list));
         ReadContinuousMembers();
       },
       "line 21: the library keeps at most 22 elements in one member; this member has 23"},
      // The solver output.
      {"a reaction line without its joint number",
       [&dir] {
         ResetLibraryState();
         Lib.SchemeLoadCaseCount = 1;
         Lib.OutPath = dir.File("frame.OUT");
         WriteBytes(Lib.OutPath,
                    " R E S T R A I N T   F O R C E S   ( R E A C T I O N S )\r\n\r\n LOAD CASE "
                    "LOAD1\r\n\r\n   JOINT  F1\r\n\r\n\r\n   X   1 2 3 4 5 6\r\n");
         ReadRestraintForces();
       },
       "\"X\" on the reaction page is no joint number"},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.what);
    RecordingMessageSink sink;
    try {
      f.run();
      ADD_FAILURE() << "no error";
    } catch (const DesignInputError& e) {
      EXPECT_NE(std::string(e.what()).find(f.message), std::string::npos) << e.what();
      EXPECT_EQ(sink.messages, std::vector<std::string>{e.what()});
    }
  }
  // A failed scheme leaves no members and no usable header behind.
  EXPECT_EQ(Lib.StructureRead, 0);
}

TEST(ReaderFaults, AFailedSchemeLeavesNothingBehind) {
  ScratchDir dir;
  RecordingMessageSink sink;
  ResetLibraryState();
  Lib.S2kPath = dir.File("frame.S2K");
  WriteBytes(Lib.S2kPath,
             Replaced(ReadBytes(Fixture("portal/portal.S2K")), "SEC=II5", "SEC=II55"));
  EXPECT_THROW(ReadStructureScheme(), std::exception);
  EXPECT_EQ(Lib.StructureRead, 0);
  EXPECT_EQ(Lib.Members.Count(), 0u);
  EXPECT_EQ(Lib.Nodes.Count(), 0u);
}

}  // namespace
}  // namespace vek::dc
