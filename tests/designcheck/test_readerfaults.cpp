// Broken inputs of the readers and the errors they give: each names its file and line or the
// limit of the library's table, shows its text through the host's message sink and fails the
// step with an exception; nothing is taken from a neighbouring record.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "designcheck/datamodel.h"
#include "designcheck/designinput.h"
#include "designcheck/errors.h"
#include "designcheck/forcecombination.h"
#include "designcheck/modelsettings.h"
#include "designcheck/schemereader.h"
#include "designcheck/solveroutput.h"
#include "platform/sapsolver/sapoutput.h"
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
  // Builds one line per case, named LOAD1 to LOADn with the same SW and CSYS; with n = 31 the
  // block holds one case more than the library's 30.
  std::string cases;
  for (int k = 1; k <= n; ++k) cases += "  NAME=LOAD" + std::to_string(k) + "  SW=0  CSYS=0\r\n";
  // The span to replace starts just past "LOAD\r\n" (6 characters) and ends at the line break
  // before OUTPUT. The fixture's own case lines are dropped and only the n built ones remain. Both
  // markers must be in the text.
  const auto a = s2k.find("LOAD\r\n") + 6;
  const auto b = s2k.find("\r\nOUTPUT");
  return s2k.replace(a, b - a, cases);
}

// Concatenates n copies of the line; n of 0 or less gives an empty text.
std::string Repeat(const std::string& line, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += line;
  return r;
}

using testsupport::Lines;

// Lines joined back into a text (the first `count` of them).
std::string Joined(const std::vector<std::string>& lines, std::size_t count = std::string::npos) {
  std::string text;
  for (std::size_t i = 0; i < lines.size() && i < count; ++i) text += lines[i] + "\r\n";
  return text;
}

// The index of the first line from `from` on that holds `what`.
std::size_t Find(const std::vector<std::string>& lines, const std::string& what,
                 std::size_t from = 0) {
  // The search starts at `from`, so a heading can be found after an earlier one, as with the LOAD
  // CASE after disp1.
  for (std::size_t i = from; i < lines.size(); ++i)
    if (lines[i].find(what) != std::string::npos) return i;
  // A missing text is a non-fatal failure: the test goes on, and the returned end index marks the
  // spot as not found.
  ADD_FAILURE() << what;
  return lines.size();
}

// The index of the first data line (one that begins with a number) after line i.
std::size_t DataAfter(const std::vector<std::string>& lines, std::size_t i) {
  // Starts at the line after i. Lines of only blanks are skipped, and a leading '-' counts so that
  // negative values open a data line.
  for (++i; i < lines.size(); ++i) {
    const auto p = lines[i].find_first_not_of(' ');
    if (p != std::string::npos &&
        (std::isdigit(static_cast<unsigned char>(lines[i][p])) || lines[i][p] == '-'))
      return i;
  }
  // As in Find, the end index comes back together with a recorded failure.
  ADD_FAILURE() << "no data line";
  return lines.size();
}

// Line i with its blank-separated item k (0-based) replaced by `item` ("" leaves it and the
// later items out).
std::vector<std::string> WithItem(std::vector<std::string> lines, std::size_t i, std::size_t k,
                                  const std::string& item) {
  // Splits the line on whitespace, so runs of blanks between items count once.
  std::istringstream in(lines.at(i));
  std::vector<std::string> items;
  for (std::string w; in >> w;) items.push_back(w);
  // An empty item cuts the line to its first k items. With k = 3 the line keeps items 0 to 2 and
  // loses the rest.
  if (item.empty())
    items.resize(k);
  else
    items.at(k) = item;
  // Every item is written back with three blanks in front. The column widths of the solver's
  // output are lost, so these cases only suit readers that split on blanks.
  std::string line;
  for (const std::string& w : items) line += "   " + w;
  lines[i] = line;
  return lines;
}

std::string LineNo(std::size_t i) { return ", line " + std::to_string(i + 1) + ": "; }

struct Fault {
  // The label that SCOPED_TRACE shows when this fault's checks fail.
  const char* what;
  std::function<void()> run;  // writes the broken input and reads it
  std::string message;        // a part of the error text
};

// Each fault builds its broken text from a fixture and reads it from a fresh library state. The
// fault must throw a DesignInputError whose text holds the expected part and is also the only
// message sent to the sink.
TEST(ReaderFaults, EachBrokenInputGivesItsError) {
  ScratchDir dir;
  const std::string s2k = ReadBytes(Fixture("portal/portal.S2K"));
  const std::string vef = ReadBytes(Fixture("portal/portal-user.vef"));
  const std::string tat = ReadBytes(Fixture("portal/portal.tat"));
  // Returns a closure rather than reading at once. The text is copied into it, so each fault keeps
  // its own broken input until the loop below runs it.
  auto scheme = [&](const std::string& text) {
    return [&dir, text] {
      // Every closure resets the library first, so nothing read by an earlier fault is left over
      // for this one.
      ResetLibraryState();
      Lib.S2kPath = dir.File("frame.S2K");
      WriteBytes(Lib.S2kPath, text);
      ReadStructureScheme();
    };
  };
  // The model file's TOHOPTAI section in place of the fixture's combinations.
  auto combinations = [&](const std::string& section) {
    // a points at "TOHOPTAI" itself and b at "TKTHANH". The whole combinations section, header
    // included, is replaced by a new header and the given section, and the section that follows is
    // kept.
    const auto a = vef.find("\r\nTOHOPTAI\r\n") + 2;
    const auto b = vef.find("\r\nTKTHANH\r\n") + 2;
    std::string text = vef;
    text.replace(a, b - a, "TOHOPTAI\r\n" + section);
    return [&dir, text] {
      ResetLibraryState();
      // No scheme is read here, so the case count is set directly. Terms may name load cases 1 to
      // 6, which is why a term naming case 7 fails.
      Lib.SchemeLoadCaseCount = 6;
      Lib.ModelPath = dir.File("frame.vef");
      WriteBytes(Lib.ModelPath, text);
      ReadLoadCombinationSettings();
    };
  };
  // The solver output of the portal, as the frame solver writes it, read by one of its readers
  // after the portal's scheme: the displacements, the reactions, or the member forces combined
  // over the model file's combinations.
  const std::string out = [] {
    // The output is made by solving the portal fixture, not read from a file. Its line positions
    // are therefore looked up by their headings below rather than fixed.
    const dctest::Reference r = dctest::Solve(Fixture("portal/portal.S2K"));
    return sapsolver::FormatOut(r.model, r.results);
  }();
  const std::vector<std::string> outLines = Lines(out);
  enum class Page { Displacements, Reactions, MemberForces };
  // The text is copied and the page chosen when the fault is built; dir and the model file text
  // are shared by reference.
  auto output = [&](const std::string& text, Page page) {
    return [&dir, &vef, text, page] {
      ResetLibraryState();
      // The fixture's scheme is read first, so the output readers work against the portal's own
      // joints, elements and load cases.
      Lib.S2kPath = Fixture("portal/portal.S2K");
      ReadStructureScheme();
      Lib.ModelPath = dir.File("forces.vef");
      // The model file is written on every page, but only the member-forces page reads its
      // combinations.
      WriteBytes(Lib.ModelPath, vef);
      Lib.OutPath = dir.File("frame.OUT");
      WriteBytes(Lib.OutPath, text);  // nothing is written over a folder
      switch (page) {
        case Page::Displacements:
          ReadJointDisplacements();
          break;
        case Page::Reactions:
          ReadRestraintForces();
          break;
        case Page::MemberForces:
          // The combinations are read before the forces are combined over them.
          ReadLoadCombinationSettings();
          CombineMemberForces();
          break;
      }
    };
  };
  // The heading of the displacement page; the data searches below start from it.
  const std::size_t disp = Find(outLines, "J O I N T");
  const std::size_t disp1 = DataAfter(outLines, disp);  // joint 1 of load case 1
  // The first data line after the LOAD CASE heading that follows joint 1 of case 1, so joint 1 of
  // load case 2.
  const std::size_t disp2 = DataAfter(outLines, Find(outLines, "LOAD CASE", disp1));
  // The blanks on both sides keep "ELEM 3" from matching element 30 or 31.
  const std::size_t elem3 = Find(outLines, " ELEM 3 ");
  const std::size_t elem3Data = DataAfter(outLines, elem3);
  const std::size_t elem5 = Find(outLines, " ELEM 5 ");  // the element after element 2
  const std::size_t reac = Find(outLines, "R E S T R A I N T");
  const std::size_t reac1 = DataAfter(outLines, reac);
  // The search for LOAD4 starts at the reaction page, so a LOAD4 heading of an earlier page is not
  // taken.
  const std::size_t reac4 = DataAfter(outLines, Find(outLines, "LOAD CASE LOAD4", reac));
  // Removes element 3's heading and all its lines, up to but not including the next element
  // heading.
  std::vector<std::string> withoutElem3 = outLines;
  withoutElem3.erase(
      withoutElem3.begin() + static_cast<std::ptrdiff_t>(elem3),
      withoutElem3.begin() + static_cast<std::ptrdiff_t>(Find(outLines, " ELEM ", elem3 + 1)));
  std::vector<std::string> shortElem2 = outLines;  // element 2 loses its last station
  // Removes the line two above element 5's heading. After the removal that heading sits at index
  // elem5 - 1, so the reader takes "ELEM" as the first field of element 2's missing station.
  shortElem2.erase(shortElem2.begin() + static_cast<std::ptrdiff_t>(elem5) - 2);

  // The design input read by all its readers in their order.
  auto design = [&](const std::string& text) {
    return [&dir, text] {
      ResetLibraryState();
      Lib.TatPath = dir.File("frame.tat");
      WriteBytes(Lib.TatPath, text);
      ReadMaterials();
      ReadDesignProblem();
      ReadCheckProblem();
      ReadContinuousMembers();
      ReadCornerNodes();
    };
  };
  const std::vector<std::string> tatLines = Lines(tat);
  // The portal's design input lines that the faults below expect in their error texts: the first
  // material, the first beam's KTK line and the corner nodes.
  const std::size_t material1 = Find(tatLines, "E=21000000");
  const std::size_t beam1 = Find(tatLines, "KTK=2,0.6");
  const std::size_t cornerNodes = Find(tatLines, "1,2,3,4,5,");

  // The model file's settings and allowed displacements (2 and 3 cm in a model in metres).
  auto limits = [&](const std::string& text) {
    return [&dir, text] {
      ResetLibraryState();
      // Both model paths name the same file, so the settings and the allowed displacements come
      // from one text.
      Lib.ModelPath = Lib.SecondModelPath = dir.File("limits.vef");
      WriteBytes(Lib.ModelPath, text);
      // The allowed displacements are read only when ReadSystemSettings returns true.
      if (ReadSystemSettings()) ReadAllowedDisplacements();
    };
  };
  const std::vector<std::string> vefLines = Lines(vef);
  const std::size_t vefLimits = Find(vefLines, "DX=2 DY=3");
  // Adds CV to the list of analyses, which asks for the displacement check. The last two limit
  // faults need it to be on.
  const std::string cv = Replaced(vef, "PHANTICH=TH,TK,ODTT,ODCB", "PHANTICH=TH,TK,CV");

  // A folder in place of each file the library reads.
  auto folder = [&](const std::string& name, const std::function<void()>& read) {
    return [&dir, name, read] {
      // A file may be left under this name by an earlier fault, and create_directory does not
      // replace a file, so the old entry is removed first.
      std::filesystem::remove(dir.File(name));
      std::filesystem::create_directory(dir.File(name));
      // The reader closure then runs with the folder where its file should be.
      read();
    };
  };
  const std::string isFolder = " is a folder, not a file";

  // One load-case line of a load group; 31 copies go over the 30 a group may hold.
  const std::string hsth = "   1      HSTH=1.00,1.00,1.00,1.00\r\n";
  std::string terms31 = "   1";
  // Combination 1 with 31 terms of load case 1 at factor 1.00, one over the limit of 30.
  for (int i = 0; i < 31; ++i) terms31 += "  1,1.00";

  // Each entry names the fault, builds the read that should fail, and gives a part of the expected
  // error text. Many parts include the line number, so the text must point at the broken line.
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
      // Beyond the range of the library's single-precision lengths (an infinite member length).
      {"coordinate 3.5E38", scheme(Replaced(s2k, "X=12  Y=0  Z=6", "X=3.5E38  Y=0  Z=6")),
       "line 11: joint 4: X= is beyond the library's range of coordinates (1E30)"},
      {"coordinate -1E31", scheme(Replaced(s2k, "X=12  Y=0  Z=6", "X=12  Y=-1E31  Z=6")),
       "line 11: joint 4: Y= is beyond the library's range of coordinates (1E30)"},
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
         // Only the continuous-member reader runs, so the error comes from the member list and not
         // from a reader before it.
         ResetLibraryState();
         Lib.TatPath = dir.File("frame.tat");
         std::string list = "1";
         // Builds the list "1,2,...,23": 23 elements, one more than the library keeps in a member.
         for (int i = 2; i <= 23; ++i) list.append(1, ',').append(std::to_string(i));
         WriteBytes(Lib.TatPath, Replaced(tat, "PTM=3 PTC=3,6", "PTM=3 PTC=" + list));
         ReadContinuousMembers();
       },
       "line 21: the library keeps at most 22 elements in one member; this member has 23"},
      // The solver output.
      {"a reaction line without its joint number",
       [&dir] {
         ResetLibraryState();
         // The case count is set by hand. The one-case page written below is then enough for the
         // reader, with no scheme read.
         Lib.SchemeLoadCaseCount = 1;
         Lib.OutPath = dir.File("frame.OUT");
         WriteBytes(Lib.OutPath,
                    " R E S T R A I N T   F O R C E S   ( R E A C T I O N S )\r\n\r\n LOAD CASE "
                    "LOAD1\r\n\r\n   JOINT  F1\r\n\r\n\r\n   X   1 2 3 4 5 6\r\n");
         // The data line begins with "X" where the joint number belongs.
         ReadRestraintForces();
       },
       "\"X\" on the reaction page is no joint number"},
      // The solver output: empty, cut short, or text, NAN or INF where a number belongs.
      {"empty output: displacements", output("", Page::Displacements),
       "frame.OUT: the solver output has no joint displacements"},
      {"empty output: reactions", output("", Page::Reactions),
       "frame.OUT: the solver output has no restraint forces"},
      {"empty output: member forces", output("", Page::MemberForces),
       "frame.OUT: the solver output is empty"},
      {"cut inside the displacements of case 2",
       output(Joined(outLines, disp2 + 3), Page::Displacements),
       LineNo(disp2 + 2) + "the solver output ends inside the joint displacements of load case 2 "
                           "(3 of 7 joints read)"},
      {"NAN displacement", output(Joined(WithItem(outLines, disp1, 3, "nan")), Page::Displacements),
       LineNo(disp1) + "field 4 \"NAN\" is not a number"},
      {"INF displacement",
       output(Joined(WithItem(outLines, disp2, 1, "-inf")), Page::Displacements),
       LineNo(disp2) + "field 2 \"-INF\" is not a number"},
      {"displacement beyond single precision",
       output(Joined(WithItem(outLines, disp1, 6, "1E+39")), Page::Displacements),
       LineNo(disp1) + "field 7 \"1E+39\" is not a number"},
      {"displacement line cut short",
       output(Joined(WithItem(outLines, disp1, 3, "")), Page::Displacements),
       LineNo(disp1) + "field 3 \"\" is not a number"},
      {"joint number that is text",
       output(Joined(WithItem(outLines, disp2, 0, "J1")), Page::Displacements),
       LineNo(disp2) + "\"J1\" on the displacement page is no joint number"},
      {"INF element force",
       output(Joined(WithItem(outLines, elem3Data, 6, "inf")), Page::MemberForces),
       LineNo(elem3Data) + "field 7 \"INF\" is not a number"},
      {"element forces as text",
       output(Joined(WithItem(outLines, elem3Data, 0, "x")), Page::MemberForces),
       LineNo(elem3Data) + "field 1 \"X\" is not a number"},
      {"cut inside the forces of element 3",
       output(Joined(outLines, elem3Data + 2), Page::MemberForces),
       LineNo(elem3Data + 1) +
           "the solver output ends inside the forces of element 3 (load case 1, station 3)"},
      {"element 2 a station short: the next header is no data line",
       output(Joined(shortElem2), Page::MemberForces),
       LineNo(elem5 - 1) + "field 1 \"ELEM\" is not a number"},
      {"no block of element 3", output(Joined(withoutElem3), Page::MemberForces),
       "frame.OUT: the solver output holds no forces of element 3"},
      {"cut before the reactions", output(Joined(outLines, reac), Page::Reactions),
       "the solver output has no restraint forces"},
      {"cut inside the reactions of case 4", output(Joined(outLines, reac4 + 1), Page::Reactions),
       LineNo(reac4) + "the solver output ends inside the restraint forces of load case 4 "
                       "(1 of 2 supports read)"},
      {"reaction as text", output(Joined(WithItem(outLines, reac1, 3, "abc")), Page::Reactions),
       LineNo(reac1) + "field 4 \"ABC\" is not a number"},
      // The design input: empty, cut short, or text, NAN or INF where a number belongs.
      {"empty design input", design(""), "frame.tat: the design input is empty"},
      {"design input cut short", design(Joined(tatLines, cornerNodes)),
       LineNo(cornerNodes - 1) + "the design input ends before its last line KET THUC"},
      {"NAN modulus", design(Replaced(tat, "E=21000000 R=21000", "E=NAN R=21000")),
       LineNo(material1) + "E=NAN: \"NAN\" is not a number"},
      {"strength as text", design(Replaced(tat, "R=21000 RC", "R=2100O RC")),
       LineNo(material1) + "R=2100O: \"2100O\" is not a number"},
      {"working-condition factor with a decimal comma", design(Replaced(tat, "GM=0.95", "GM=0,95")),
       LineNo(beam1) + "GM=0,95: \"0,95\" is not a number"},
      {"one effective-length factor", design(Replaced(tat, "MUY=2,4", "MUY=2")),
       LineNo(beam1) + "MUY= gives one effective-length factor"},
      {"INF effective-length factor", design(Replaced(tat, "MUY=2,4", "MUY=inf,4")),
       LineNo(beam1) + "MUY=INF,4: \"INF\" is not a number"},
      {"growth factor as text", design(Replaced(tat, "HSTD=1.1", "HSTD=1.1.1")),
       "HSTD=1.1.1: \"1.1.1\" is not a number"},
      {"plate thickness as text", design(Replaced(tat, "CDT=6,8,10,12", "CDT=6,X,10,12")),
       LineNo(beam1) + "CDT=6,X,10,12: \"X\" is not a plate thickness"},
      {"plate thickness 0", design(Replaced(tat, "CDT=6,8,10,12", "CDT=6,0,10,12")),
       LineNo(beam1) + "CDT=6,0,10,12: \"0\" is not a plate thickness"},
      {"fixed depth left out", design(Replaced(tat, "KTK=2,0.6", "KTK=2")),
       LineNo(beam1) + "KTK=2: growth mode 2 needs its fixed depth"},
      {"element of a member as text", design(Replaced(tat, "PTC=3,6", "PTC=3,X")),
       "the element number \"X\" is not a whole number"},
      {"corner node as text", design(Replaced(tat, "1,2,3,4,5,", "1,2,A,4,5,")),
       LineNo(cornerNodes) + "the node number \"A\" is not a whole number"},
      // The allowed displacements: a number of centimetres, 0 (or none) only without CV.
      {"NAN drift", limits(Replaced(vef, "DX=2 DY=3", "DX=NAN DY=3")),
       LineNo(vefLimits) + "DX=NAN is not a number of centimetres"},
      {"negative drift", limits(Replaced(vef, "DX=2 DY=3", "DX=2 DY=-3")),
       LineNo(vefLimits) + "DY=-3: an allowed displacement is not negative"},
      {"drift too small to test", limits(Replaced(vef, "DX=2 DY=3", "DX=0.0001 DY=3")),
       LineNo(vefLimits) + "DX=0.0001 is too small to test"},
      {"no drift limit with the displacement check", limits(Replaced(cv, "DX=2 DY=3", "DX=0 DY=3")),
       LineNo(vefLimits) + "the displacement check (CV) is asked for, but CHUYENVICP gives no "
                           "DX= limit"},
      {"no section of limits with the displacement check",
       limits(Replaced(cv, "CHUYENVICP\r\n    DX=2 DY=3\r\n", "")),
       "limits.vef: the displacement check (CV) is asked for"},
      // A folder in place of a file, in every reader.
      {"folder for the solver input", folder("frame.S2K", scheme("")), "frame.S2K" + isFolder},
      {"folder for the solver output: displacements",
       folder("frame.OUT", output("", Page::Displacements)), "frame.OUT" + isFolder},
      {"folder for the solver output: reactions", folder("frame.OUT", output("", Page::Reactions)),
       "frame.OUT" + isFolder},
      {"folder for the solver output: member forces",
       folder("frame.OUT", output("", Page::MemberForces)), "frame.OUT" + isFolder},
      {"folder for the design input", folder("frame.tat", design("")), "frame.tat" + isFolder},
      {"folder for the model file: settings", folder("limits.vef", limits("")),
       "limits.vef" + isFolder},
      {"folder for the model file: combinations",
       folder("combinations.vef",
              [&dir] {
                ResetLibraryState();
                Lib.ModelPath = dir.File("combinations.vef");
                // Only the combination reader runs against the folder.
                ReadLoadCombinationSettings();
              }),
       "combinations.vef" + isFolder},
      {"folder for the model file: allowed displacements",
       folder("displacements.vef",
              [&dir] {
                ResetLibraryState();
                Lib.ModelPath = dir.File("displacements.vef");
                // The allowed-displacement reader runs alone, with no settings read first.
                ReadAllowedDisplacements();
              }),
       "displacements.vef" + isFolder},
  };
  // The faults run one after another in a single test, each starting from the reset done inside
  // its closure.
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.what);
    // A new sink for each fault, made before the read, so it holds only the messages of this
    // fault.
    RecordingMessageSink sink;
    try {
      f.run();
      // A read that returns normally means the broken input was accepted.
      ADD_FAILURE() << "no error";
    } catch (const DesignInputError& e) {
      // The expected text only has to appear somewhere in the error, so the file name or line
      // number in front of it may vary.
      EXPECT_NE(std::string(e.what()).find(f.message), std::string::npos) << e.what();
      // The error must also reach the host as exactly one message with the same text: one message,
      // not several, and no other.
      EXPECT_EQ(sink.messages, std::vector<std::string>{e.what()});
    }
  }
  // A failed scheme leaves no members and no usable header behind.
  EXPECT_EQ(Lib.StructureRead, 0);
}

// Checks that the scheme reader leaves the library's structure empty after a failed read.
TEST(ReaderFaults, AFailedSchemeLeavesNothingBehind) {
  ScratchDir dir;
  RecordingMessageSink sink;
  ResetLibraryState();
  Lib.S2kPath = dir.File("frame.S2K");
  // The scheme names a section that is not defined, so the read fails partway through.
  WriteBytes(Lib.S2kPath,
             Replaced(ReadBytes(Fixture("portal/portal.S2K")), "SEC=II5", "SEC=II55"));
  // Any exception type is accepted here; the checks that follow are about the state left behind.
  EXPECT_THROW(ReadStructureScheme(), std::exception);
  // After the failure no structure is marked as read, and neither members nor nodes are kept.
  EXPECT_EQ(Lib.StructureRead, 0);
  EXPECT_EQ(Lib.Members.Count(), 0u);
  EXPECT_EQ(Lib.Nodes.Count(), 0u);

  // So does a folder in place of the file.
  ResetLibraryState();
  Lib.S2kPath = dir.File("folder.S2K");
  // A folder stands where the solver input should be.
  std::filesystem::create_directory(Lib.S2kPath);
  // Here the type must be DesignInputError, as in the folder faults of the first test.
  EXPECT_THROW(ReadStructureScheme(), DesignInputError);
  EXPECT_EQ(Lib.StructureRead, 0);
}

}  // namespace
}  // namespace vek::dc
