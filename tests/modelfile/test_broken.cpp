// Broken model files: each gets its message with the right line number, the read reports
// failure, the open model and the file stay as they were and no working copy is left. Failed
// saves leave the old file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <span>

#include "common/companion.h"
#include "common/messagesink.h"
#include "common/texts.h"
#include "model/modelupkeep.h"
#include "model/vekimport.h"
#include "tests/support/childprocess.h"
#include "modeltexts.h"

namespace vek {
namespace {

using namespace modelfiletest;

struct BrokenCase {
  const char* from;     // text of the golden file to replace (its first occurrence)
  const char* to;       // the replacement
  const char* message;  // the one message expected
};

constexpr const char* kBadMaterial =
    "Invalid material value: the modulus E must be above 0 and Poisson's ratio HSPX above -1, at "
    "line 72 (file %f)";

// Line numbers are those of tests/fixtures/modelfile/sections.vef.
const BrokenCase kCases[] = {
    {"HETHONG\r\n", "SYSTEM\r\n", "The data file has no system section (HETHONG) (file %f)"},
    {"DONVI=KN,CM", "DONVI=LB,M", "Invalid units (DONVI=) at line 4 (file %f)"},
    {"DONVI=KN,CM", "DONVI=KN,", "Invalid units (DONVI=) at line 4 (file %f)"},
    // A system line without DONVI=.
    {"DONVI=KN,CM BAITOAN=PHANG", "BAITOAN=PHANG", "Invalid units (DONVI=) at line 4 (file %f)"},
    {"\r\nNUT\r\n", "\r\nPTTAM\r\n", "The data file has no joint section (NUT) (file %f)"},
    {"NGAM=-1", "NGAM=X", "Invalid number at line 4 (file %f)"},
    {"       1       0.000", "   70000       0.000", "Data out of range at line 7 (file %f)"},
    {"      31      15.000       0.000   -1234.250", "      31      15.000       0.000",
     "Invalid joint data at line 37 (file %f)"},
    // Coordinates are held in single precision: a value beyond it is refused, not made infinite.
    {"   -1234.250", "   -3.5E38", "Data out of range at line 37 (file %f)"},
    {"      31      15.000", "      31       1E300", "Data out of range at line 37 (file %f)"},
    {"      30      14.500", "      29      14.500", "Node number used twice, at line 36 (file %f)"},
    {"      30        30        31", "      29        30        31",
     "Frame number used twice, at line 69 (file %f)"},
    {"       1         1         2", "       1         1         B",
     "Invalid frame data at line 40 (file %f)"},
    {"      30        30        31", "      30        30        32",
     "Node number does not exist, at line 69 (file %f)"},
    {"TLR=7.85", "TLR=7,85", "Invalid material data at line 72 (file %f)"},
    // A material the analysis cannot take: it divides by E and by 1 + HSPX.
    {"THEP1 E=2100000", "THEP1 E=0", kBadMaterial},
    {"THEP1 E=2100000", "THEP1 E=-2100000", kBadMaterial},
    {"THEP1 E=2100000", "THEP1 R=1", kBadMaterial},  // no E at all
    {"HSPX=0.3", "HSPX=-1", kBadMaterial},
    {" FIXH=0 FIXB=20 FIXD=TD", " FIXB=20 FIXD=TD", "Error reading define of steel design (line 77 of %f)"},
    {"KIEU=COT", "KIEU=", "Error reading define of steel design (line 77 of %f)"},
    {"MUY=1,0.8", "MUY=1", "Error reading define of steel design (line 79 of %f)"},
    {" BTD=20", "", "Error reading define of steel design (line 83 of %f)"},
    // A welded section's plates all have a size.
    {"KTD=I30 BTD=20", "KTD=ITH BTD=0", "Error reading define of steel design (line 83 of %f)"},
    {"KTD=I30 BTD=20 H1TD=60", "KTD=ITH BTD=20 H1TD=-60", "Error reading define of steel design (line 83 of %f)"},
    {"  30 TK=COT1", "  99 TK=COT1", "Frame number does not exist, at line 86 (file %f)"},
    {"24,25,26,27,28 TK", "24,25,X6,27,28 TK", "Invalid number at line 88 (file %f)"},
    {"  1,2,3 KT=KT1", "  1,2,3,0 KT=KT1", "Frame number does not exist, at line 91 (file %f)"},
    // A definition that the file does not define: the bars would lose it at the next save.
    {"  30 TK=COT1", "  30 TK=COT9", "Frame design definition is not defined (DNTHIETKE), at line 86 (file %f)"},
    {"  1,2,3 KT=KT1", "  1,2,3 KT=DAM1", "Frame check definition is not defined (DNKIEMTRA), at line 91 (file %f)"},
    {"DX=0.00333333333333333", "DX=A", "Invalid allowed displacement data at line 93 (file %f)"},
    {"DX=0.00333333333333333 DY", "DY", "Invalid allowed displacement data at line 93 (file %f)"},
    {"    1,5,31", "    1,5,32", "Node number does not exist, at line 97 (file %f)"},
    {"LKDAM=6", "LKDAM=300", "Data out of range at line 100 (file %f)"},
    // A code is a byte: below 0 or above 255 it is out of range.
    {"LKDAM=6", "LKDAM=-1", "Data out of range at line 100 (file %f)"},
    {"LKCOT=22", "LKCOT=256", "Data out of range at line 101 (file %f)"},
    {"RNBT=1300", "RNBT=X", "Invalid foundation concrete strength at line 102 (file %f)"},
    {" BB=1", "", "Invalid connection settings (weld, bolt, anchor bolt) at line 104 (file %f)"},
    {"LOAI=3", "LOAI=X", "Invalid connection settings (weld, bolt, anchor bolt) at line 106 (file %f)"},
    {" DKLV=1\r\nTRUCKT", "\r\nTRUCKT",
     "Invalid connection settings (weld, bolt, anchor bolt) at line 108 (file %f)"},
    {"     1 1 A", "     A 1 A", "invalid Architec Axis 110 (file %f)"},
    {"     30 2 TRUC B", "     31 2 TRUC B", "Frame number does not exist, at line 111 (file %f)"},
    {"       6\r\nLUOIZ", "       6X\r\nLUOIZ", "Invalid grid data of X at line 116 (file %f)"},
    {"LUOIZ\r\n     4.5", "LUOIZ\r\n     4,5", "Invalid grid data of Z at line 118 (file %f)"},
    // A section line twice: the search takes the first, and the items under the second would be
    // lost without a word.
    {"KETQUA\r\n", "CHUYENVICP\r\n    DX=0 DY=0\r\nKETQUA\r\n",
     "The section CHUYENVICP stands twice in %f, at line 92 and at line 94: the lines under one "
     "of them would be lost"},
    {"SL BULONG\r\n", "SL HAN\r\n   PPHAN=1\r\nSL BULONG\r\n",
     "The section SL HAN stands twice in %f, at line 103 and at line 105: the lines under one of "
     "them would be lost"},
    // A run option word no option has would turn its option off.
    {"PHANTICH=TH,TK,LK,CV", "PHANTICH=TH,TK,LK,C1",
     "Unknown run option C1 (PHANTICH=) at line 4 (file %f)"},
    // Effective-length factors beyond any frame, of a design and of a check definition.
    {"HSTD=1.2 PY=1 PX=2.5 KTD=ITH", "HSTD=1.2 PY=1E20 PX=2.5 KTD=ITH",
     "PY=1E20 is outside the range 0 to 100, at line 77 (file %f)"},
    {"PX=1.5 KTD=I30", "PX=-1.5 KTD=I30",
     "PX=-1.5 must be above 0, at line 83 (file %f)"},
    // A material's strengths, unit weight and expansion, in kN and cm: 1E8 T/m2 is 1E5 kN/cm2,
    // 1E6 T/m3 is 1E6 x 10 / 100^3 = 10 kN/cm3.
    {"RCHAY=24000", "RCHAY=-1", "RCHAY=-1 is outside the range 0 to 100000, at line 72 (file %f)"},
    {"R=21000 RC", "R=100001 RC",
     "R=100001 is outside the range 0 to 100000, at line 72 (file %f)"},
    {"TLR=7.85", "TLR=10.5", "TLR=10.5 is outside the range 0 to 10, at line 72 (file %f)"},
    {"ALP=1.2E-5", "ALP=0.002", "ALP=0.002 is outside the range 0 to 0.001, at line 72 (file %f)"},
    // A design type's fixed sizes (10 m is 1000 cm), proportions and plate thicknesses (mm).
    {"FIXB=20 FIXD=TD", "FIXB=1001 FIXD=TD",
     "FIXB=1001 is outside the range 0 to 1000, at line 77 (file %f)"},
    {"TLBH=0.4 TLDCH=0 ", "TLBH=1.5 TLDCH=0 ",
     "TLBH=1.5 is outside the range 0 to 1, at line 77 (file %f)"},
    {"FIXD=6,8,10", "FIXD=6,8,101", "FIXD=101 is outside the range 0 to 100, at line 78 (file %f)"},
    // A truss definition of the older form: its slenderness limit and its lengths (cm).
    {"AGY=150", "AGY=0", "AGY=0 must be above 0, at line 79 (file %f)"},
    {"LDG=3,6", "LDG=3,20000", "LDG=20000 is outside the range 0 to 10000, at line 79 (file %f)"},
    // A check type's plates, held when the section is built up.
    {"KTD=I30 BTD=20", "KTD=ITH BTD=1001",
     "BTD=1001 is outside the range 0 to 1000, at line 83 (file %f)"},
    // Its web and flanges are plates: 100 mm (10 cm) at most, not the 10 m of its sizes.
    {"KTD=I30 BTD=20 H1TD=60 H2TD=40 DBUNG=0.8 DCANH=1.2",
     "KTD=ITH BTD=20 H1TD=60 H2TD=40 DBUNG=0.8 DCANH=10.5",
     "DCANH=10.5 is outside the range 0 to 10, at line 83 (file %f)"},
    {"RNBT=1300", "RNBT=200", "RNBT=200 is outside the range 300 to 5000, at line 102 (file %f)"},
    {"PPHAN=1", "PPHAN=3", "PPHAN=3 is outside the range 0 to 2, at line 104 (file %f)"},
    {"LUOIZ\r\n     4.5", "LUOIZ\r\n     -20000000",
     "LUOIZ=-20000000 is outside the range -1E7 to 1E7, at line 118 (file %f)"},
};

// The bar properties and supports of tests/fixtures/modelfile/barprops.vef (tonnes, metres).
const BrokenCase kBarPropertyCases[] = {
    {"K=0,0,-5,", "K=0,0,-2E11,",
     "K=-200000000000 is outside the range -1E11 to 1E11, at line 84 (file %f)"},
    {"K=150,0,0,0,2000,", "K=150,0,0,0,2E11,",
     "K=200000000000 is outside the range -1E11 to 1E11, at line 85 (file %f)"},
    {"  24,25 BETA=30", "  24,25 BETA=361",
     "BETA=361 is outside the range -360 to 360, at line 106 (file %f)"},
    {"DP=1,2,3", "DP=1,2,300000",
     "DP=300000 is outside the range -100000 to 100000, at line 107 (file %f)"},
    {"LKC=0.2,0.3,0.5", "LKC=0.2,101,0.5",
     "LKC=101 is outside the range 0 to 100, at line 119 (file %f)"},
    {"LKC=0.2,0.3,0.5", "LKC=0.2,0.3,1.5",
     "LKC=1.5 is outside the range 0 to 1, at line 119 (file %f)"},
    {"KCCCT=0.5", "KCCCT=101", "KCCCT=101 is outside the range 0 to 100, at line 116 (file %f)"},
    {"ICCT=0.0025", "ICCT=-0.0025",
     "ICCT=-0.0025 is outside the range 0 to 10000, at line 116 (file %f)"},
    {"DAU=-0.1,0,0.05", "DAU=-100001,0,0.05",
     "DAU=-100001 is outside the range -100000 to 100000, at line 123 (file %f)"},
};

// The same for the load section and the run options of examples/portal-24m.vef (tonnes, metres).
const BrokenCase kExampleCases[] = {
    // The live load case twice: the second block's loads would be lost.
    {"THTAI 3 GIOX=> 0", "THTAI 2 HOATTAI1 0\r\nTAITHANH\r\n  2,3 QT=0,1,0,0,-0.5\r\nTHTAI 3 GIOX=> 0",
     "The section THTAI 2 HOATTAI1 0 stands twice in %f, at line 48 and at line 51: the lines "
     "under one of them would be lost"},
    {"TDTIETDIEN\r\n", "MCTHANH\r\n  2,3 MATCAT=4\r\nTDTIETDIEN\r\n",
     "The section MCTHANH stands twice in %f, at line 33 and at line 37: the lines under one of "
     "them would be lost"},
    {"KETQUA\r\n", "CHUYENVICP\r\n    DX=0 DY=0\r\nKETQUA\r\n",
     "The section CHUYENVICP stands twice in %f, at line 74 and at line 76: the lines under one "
     "of them would be lost"},
    {"ODTT,ODCB", "ODTT,OD1B", "Unknown run option OD1B (PHANTICH=) at line 4 (file %f)"},
    // A load beyond a million tonnes per metre.
    {"QT=0,1,0,0,-0.1", "QT=0,1,0,0,-1E20",
     "QT=-1E20 is outside the range -1000000 to 1000000, at line 47 (file %f)"},
    // A wind load takes its sign from its coefficient, never from the load factor.
    {"CSN=0 N=1.2", "CSN=0 N=-1.2", "N=-1.2 must be above 0, at line 43 (file %f)"},
    // A design code the program does not know would be designed to another.
    {"TKTHEP TCVN5575-91", "TKTHEP AISC LRFD",
     "Unknown design code AISC LRFD (the codes known: TCVN5575-91, AISC-ASD, AISC-LRFD) at line "
     "23 (file %f)"},
    // A name defined twice, or a bar or node given two values: one of them would be lost.
    {"  BCT3KPC61-T E=21000000 R=23000",
     "  BCT3KPC61-T E=21000000 R=33000 RC=13000 RCHAY=23500 TLR=7.85 HSPX=0.3 ALP=1E-6\r\n"
     "  BCT3KPC61-T E=21000000 R=23000",
     "Material BCT3KPC61-T is defined twice, at line 20 and at line 21: one of the two would be "
     "lost (file %f)"},
    {"  KEO1 KIEU=DAM", "  COT1 KIEU=DAM",
     "Type COT1 is defined twice, at line 24 and at line 25: one of the two would be lost (file "
     "%f)"},
    {"  1,4 BIENC=111111", "  1,4 BIENC=111111\r\n  4 BIENC=111000",
     "Node 4 (BIENC=) is given two values, at line 31 and at line 32: one of them would be lost "
     "(file %f)"},
    {"  2,3 MATCAT=5", "  2,3 MATCAT=5\r\n  3 MATCAT=3",
     "Bar 3 (MATCAT=) is given two values, at line 35 and at line 36: one of them would be lost "
     "(file %f)"},
    {"  2,3 NTD=2", "  2,3 NTD=2\r\n  2 NTD=1",
     "Bar 2 (NTD=) is given two values, at line 39 and at line 40: one of them would be lost "
     "(file %f)"},
    {"  2,3 TK=KEO1", "  2,3 TK=KEO1\r\n  3 TK=COT1",
     "Bar 3 (TK=) is given two values, at line 73 and at line 74: one of them would be lost (file "
     "%f)"},
    // A support code the run cannot take.
    {"  1,4 BIENC=111111", "  1,4 BIENC=99999999999999999999999",
     "BIENC=99999999999999999999999 is no support code (six places, each 0 free or 1 held), at "
     "line 31 (file %f)"},
    // A section of one line of settings given a second line: the run would take one of the two
    // and the save keep the other, or the second change what the first set (the units).
    {"NGAM=0 LAP=5\r\n", "NGAM=0 LAP=5\r\nDONVI=T,M BAITOAN=PHANG PHANTICH=TH,TK NGAM=0 LAP=2\r\n",
     "The section HETHONG holds one line: a second one at line 5 (file %f)"},
    {"NGAM=0 LAP=5\r\n", "NGAM=0 LAP=5\r\nDONVI=KN,CM\r\n",
     "The section HETHONG holds one line: a second one at line 5 (file %f)"},
    {"    DX=5 DY=10\r\n", "    DX=0.5 DY=10\r\n    DX=5 DY=10\r\n",
     "The section CHUYENVICP holds one line: a second one at line 76 (file %f)"},
    {"LANCHAY=0\r\n", "LANCHAY=0\r\n    PHANTICH= DAT LANCHAY=3\r\n",
     "The section KETQUA holds one line: a second one at line 78 (file %f)"},
    {"BH=0.7 BB=1\r\n", "BH=0.7 BB=1\r\n   HHAN=4\r\n",
     "The section SL HAN holds one line: a second one at line 85 (file %f)"},
    {"HSTC=1.02\r\n", "HSTC=1.02\r\n  20 LOAI=1\r\n",
     "The section SL BULONG holds one line: a second one at line 87 (file %f)"},
    {"RK=14600 DKLV=1\r\n", "RK=14600 DKLV=1\r\n  24 RK=14600 DKLV=1\r\n",
     "The section SL BLONGNEO holds one line: a second one at line 89 (file %f)"},
    {"    VAL=II,B DDH=B CSN=0 N=1.2\r\n",
     "    VAL=II,B DDH=B CSN=0 N=1.2\r\n    VAL=II,B DDH=B CSN=0 N=2\r\n",
     "DNTAIGIO does not take the line \"VAL=II,B DDH=B CSN=0 N=2\", at line 44 (file %f)"},
    // Text after the end line is refused where it stands, not taken for a file cut short.
    {"\r\nKETTHUC\r\n", "\r\nKETTHUC\r\n\r\nNUT\r\n  9 0 0 0\r\n",
     "%f: text after KETTHUC at line 92"},
    {"\r\nKETTHUC\r\n", "\r\nKETTHUC\r\n// a note\r\n", "%f: text after KETTHUC at line 91"},
};

// Replaces every "%f" of a message by the path.
std::string WithPath(std::string message, const std::string& path) {
  for (auto p = message.find("%f"); p != std::string::npos; p = message.find("%f", p + path.size()))
    message.replace(p, 2, path);
  return message;
}

// A model that a failed read must leave open: the golden file, opened under its own name.
TModel OpenGoldenModel() {
  RecordingMessageSink sink;
  EXPECT_TRUE(OpenModelFile(FixturePath("sections.vef")));
  return Model();
}

TEST(BrokenModelFiles, EachGetsItsMessageAndLeavesTheFile) {
  LoadLanguageTable(kTableEnglish);
  const std::string dir = FreshTestDir();
  const std::string path = dir + "/broken.vef";
  const TModel open = OpenGoldenModel();
  const struct {
    std::string golden;
    std::span<const BrokenCase> cases;
  } files[] = {{ReadBytes(FixturePath("sections.vef")), kCases},
               {ReadBytes(ExampleFile("portal-24m.vef")), kExampleCases},
               {ReadBytes(FixturePath("barprops.vef")), kBarPropertyCases}};
  for (const auto& file : files) {
    for (const BrokenCase& c : file.cases) {
      SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
      std::string text = file.golden;
      const auto p = text.find(c.from);
      ASSERT_NE(p, std::string::npos);
      text.replace(p, std::string_view(c.from).size(), c.to);
      WriteBytes(path, text);
      RecordingMessageSink sink;
      EXPECT_FALSE(OpenModelFile(path));
      EXPECT_EQ(sink.messages, std::vector<std::string>{WithPath(c.message, path)});
      EXPECT_TRUE(Model() == open);
      EXPECT_EQ(ReadBytes(path), text);
      EXPECT_FALSE(std::filesystem::exists(Companion(path, ".tmp")));
    }
  }
}

// Files that hold no model say so, in both languages, and the open model stays.
TEST(BrokenModelFiles, FilesThatHoldNoModelSayWhy) {
  const std::string dir = FreshTestDir();
  WriteBytes(dir + "/empty.vef", "");
  WriteBytes(dir + "/blank.vef", "  \r\n\r\n\t\r\n");
  std::filesystem::create_directories(dir + "/folder.vef");
  const struct {
    std::string path;
    int textId;
    const char* english;
    const char* vietnamese;
  } cases[] = {
      {dir + "/empty.vef", kMsgEmptyFile, "The data file is empty", "Tệp tin số liệu trống"},
      {dir + "/blank.vef", kMsgEmptyFile, "The data file is empty", "Tệp tin số liệu trống"},
      {dir + "/folder.vef", kMsgFolder, "This is a folder, not a data file",
       "Đây là thư mục, không phải tệp tin số liệu"},
      {dir + "/none.vef", kMsgCannotOpen, "Can not open data file",
       "Không mở được tệp tin số liệu"},
  };
  LoadLanguageTable(kTableEnglish);
  const TModel open = OpenGoldenModel();
  for (const auto& c : cases) {
    for (const auto& [table, text] :
         {std::pair{kTableEnglish, c.english}, {kTableVietnamese, c.vietnamese}}) {
      SCOPED_TRACE(c.path);
      LoadLanguageTable(table);
      RecordingMessageSink sink;
      EXPECT_FALSE(OpenModelFile(c.path));
      // The file is named; one that cannot be read with the system's reason.
      const std::string file = table == kTableEnglish ? " (file " : " (tệp ";
      const std::string said =
          c.textId == kMsgCannotOpen ? text + (" (" + c.path + ": No such file or directory)")
                                     : text + file + c.path + ")";
      EXPECT_EQ(sink.messages, std::vector<std::string>{said});
      EXPECT_EQ(GetText(c.textId), text);
      EXPECT_TRUE(Model() == open);
    }
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir + "/folder.vef"));
}

TEST(BrokenModelFiles, FullTablesAndMissingFiles) {
  LoadLanguageTable(kTableEnglish);
  const std::string golden = ReadBytes(FixturePath("sections.vef"));
  const std::string dir = FreshTestDir();
  {
    // A 21st material (line 92).
    std::string text = golden;
    std::string more;
    for (int i = 3; i <= 21; ++i) more += "  THEP" + std::to_string(i) + " E=1\r\n";
    text.insert(text.find("\r\n\r\nDNTHIETKE") + 2, more);
    WriteBytes(dir + "/m.vef", text);
    RecordingMessageSink sink;
    EXPECT_FALSE(OpenModelFile(dir + "/m.vef"));
    EXPECT_EQ(sink.messages, std::vector<std::string>{
                                 "Data out of range at line 92 (materials: at most 20 entries) (file " +
                                 dir + "/m.vef)"});
  }
  {
    RecordingMessageSink sink;
    EXPECT_FALSE(OpenModelFile(dir + "/none.vef"));
    EXPECT_EQ(sink.messages,
              std::vector<std::string>{"Can not open data file (" + dir +
                                       "/none.vef: No such file or directory)"});
  }
  if (::geteuid() != 0) {
    // A file this user may not read (root reads any).
    WriteBytes(dir + "/closed.vef", golden);
    std::filesystem::permissions(dir + "/closed.vef", std::filesystem::perms::none);
    RecordingMessageSink sink;
    EXPECT_FALSE(OpenModelFile(dir + "/closed.vef"));
    EXPECT_EQ(sink.messages, std::vector<std::string>{"Can not open data file (" + dir +
                                                      "/closed.vef: Permission denied)"});
  }
  {
    // The weld values read before the missing key do not reach the open model.
    const TModel open = OpenGoldenModel();
    std::string text = golden;
    text.replace(text.find(" BB=1"), 5, "");
    text.replace(text.find("HHAN=10"), 7, "HHAN=12");
    WriteBytes(dir + "/w.vef", text);
    RecordingMessageSink sink;
    EXPECT_FALSE(OpenModelFile(dir + "/w.vef"));
    EXPECT_EQ(Model().SlHan.HHAN, 10);
    EXPECT_TRUE(Model() == open);
  }
}

// A line longer than any line of a model file ends the read at that line, before anything after
// it is read: a file of one endless comment line costs the reader no more than the cap. A line of
// the cap's length (its CR LF apart) reads.
TEST(BrokenModelFiles, AnOverlongLineIsRefusedWhereItStands) {
  LoadLanguageTable(kTableEnglish);
  const std::string dir = FreshTestDir();
  const std::string path = dir + "/long.vef";
  const std::string head = "HETHONG\r\nDONVI=T,M\r\nNUT\r\n  1 0 0 0\r\n//";
  const TModel open = OpenGoldenModel();
  for (const std::size_t length : {kMaxModelLineBytes, kMaxModelLineBytes + 1}) {
    SCOPED_TRACE(length);
    WriteBytes(path, head + std::string(length - 2, 'x') + "\r\nKETTHUC\r\n");
    RecordingMessageSink sink;
    const bool read = OpenModelFile(path);
    EXPECT_EQ(read, length == kMaxModelLineBytes);
    if (read) {
      // The long line is a comment, which the read says is not written back.
      EXPECT_EQ(sink.messages,
                std::vector<std::string>{path + ": 1 comment(s) (\"// ...\") besides the title "
                                                "are not kept when the model is saved"});
      ASSERT_TRUE(OpenModelFile(FixturePath("sections.vef")));
      continue;
    }
    EXPECT_EQ(sink.messages,
              std::vector<std::string>{"Line 5 of " + path +
                                       " is longer than 65536 characters, more than any line of "
                                       "a model file holds: the file is not read"});
    EXPECT_TRUE(Model() == open);
  }
  // The last line, without a line end.
  WriteBytes(path, head + std::string(kMaxModelLineBytes, 'x'));
  RecordingMessageSink sink;
  EXPECT_FALSE(OpenModelFile(path));
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0].find("Line 5 of " + path + " is longer"), 0u) << sink.messages[0];
}

// What is no model file by its kind or its size is refused before a byte of it is read: a pipe
// (which would wait for a writer for ever), a device without end (/dev/zero), a file larger than
// any model (sparse here, so the test writes nothing). Each open runs in a child process bounded
// by an alarm, so that a reader that waits can only fail the test, never hang it.
TEST(BrokenModelFiles, WhatIsNoFileIsRefusedAtOnce) {
  LoadLanguageTable(kTableEnglish);
  const std::string dir = FreshTestDir();
  const std::string fifo = dir + "/pipe.vef";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
  const std::string large = dir + "/large.vef";
  WriteBytes(large, "");
  ASSERT_EQ(::truncate(large.c_str(), static_cast<off_t>(kMaxModelFileBytes) + 1), 0);
  const std::string notAFile =
      " is not a file but a device, a pipe or a socket: it is not read";
  struct Case {
    std::string path, message;
  };
  std::vector<Case> cases = {
      {fifo, fifo + notAFile},
      {large, large + " is larger than 256 MB, more than any model file holds: it is not read"}};
  if (std::filesystem::exists("/dev/zero")) cases.push_back({"/dev/zero", "/dev/zero" + notAFile});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const int result = testsupport::InChild([&] {
      ::alarm(20);
      const TModel open = OpenGoldenModel();
      RecordingMessageSink sink;
      const bool read = OpenModelFile(c.path);
      const bool said = sink.messages == std::vector<std::string>{c.message};
      return read ? 1 : !said ? 2 : !(Model() == open) ? 3 : 0;
    });
    EXPECT_EQ(result, 0) << "1 read, 2 another message, 3 the open model lost, -1 no end";
  }
  // The import of the older release's files takes no more than a model file either.
  const int imported = testsupport::InChild([&] {
    ::alarm(20);
    try {
      ImportOldReleaseFile(large);
    } catch (const OldReleaseImportError& e) {
      return std::string(e.what()).starts_with(large + " is larger than 256 MB") ? 0 : 2;
    }
    return 1;
  });
  EXPECT_EQ(imported, 0);
}

// A save that fails says why as every file written is said (the file and the system's reason),
// after the message in the language chosen; the old file stays whole and no temporary file is
// left.
TEST(BrokenModelFiles, FailedSaveReportsWhyAndKeepsTheOldFile) {
  LoadLanguageTable(kTableEnglish);
  RecordingMessageSink sink;
  const std::string dir = FreshTestDir();
  ASSERT_TRUE(OpenModelFile(FixturePath("sections.vef")));
  // A folder that does not exist.
  EXPECT_FALSE(WriteModelFile(dir + "/missing/frame.vef"));
  // A path through a file.
  WriteBytes(dir + "/notes.txt", "keep");
  EXPECT_FALSE(WriteModelFile(dir + "/notes.txt/frame.vef"));
  // A target that cannot be replaced: it stays as it was.
  const std::string target = dir + "/frame.vef";
  std::filesystem::create_directories(target + "/keep");
  EXPECT_FALSE(WriteModelFile(target));
  EXPECT_TRUE(std::filesystem::is_directory(target + "/keep"));
  EXPECT_EQ(ReadBytes(dir + "/notes.txt"), "keep");
  // A model file without write permission is refused, not replaced.
  const std::string readOnly = dir + "/read-only.vef";
  WriteBytes(readOnly, "old");
  std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
  EXPECT_FALSE(WriteModelFile(readOnly));
  EXPECT_EQ(ReadBytes(readOnly), "old");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 3);
  const std::string saveError =
      "The file could not be saved; check the folder and the disk, then save again (";
  // The file and the system's reason, as every file written is said.
  EXPECT_EQ(sink.messages,
            (std::vector<std::string>{
                saveError + dir + "/missing/frame.vef: " + std::strerror(ENOENT) + ")",
                saveError + dir + "/notes.txt/frame.vef: " + std::strerror(ENOTDIR) + ")",
                saveError + target + ": " + std::strerror(EISDIR) + ")",
                saveError + readOnly + ": " + std::strerror(EACCES) + ")"}));
  // In Vietnamese.
  LoadLanguageTable(kTableVietnamese);
  sink.messages.clear();
  EXPECT_FALSE(WriteModelFile(dir + "/missing/frame.vef"));
  EXPECT_EQ(sink.messages, std::vector<std::string>{
                               "Có lỗi khi ghi tệp tin, mời bạn kiểm tra lại trước khi thực hiện "
                               "ghi (" + dir + "/missing/frame.vef: " + std::strerror(ENOENT) +
                               ")"});
}

// The reasons a full or read-only disk gives (not made here: the tests may run as root).
TEST(BrokenModelFiles, WriteErrorsInBothLanguages) {
  const struct {
    int error;
    const char* english;
    const char* vietnamese;
  } cases[] = {
      {ENOSPC, "the disk is full", "đĩa đã đầy"},
      {EROFS, "the disk or the folder is read-only", "đĩa hoặc thư mục chỉ cho phép đọc"},
      {EACCES, "access is denied", "không có quyền ghi"},
      {ENOTDIR, "a part of the path is not a folder",
       "một phần của đường dẫn không phải là thư mục"},
  };
  for (const auto& c : cases) {
    LoadLanguageTable(kTableEnglish);
    EXPECT_EQ(WriteErrorText(c.error), c.english);
    LoadLanguageTable(kTableVietnamese);
    EXPECT_EQ(WriteErrorText(c.error), c.vietnamese);
  }
  // Any other error in the system's words.
  EXPECT_EQ(WriteErrorText(EIO), std::strerror(EIO));
}

// A model file cut short (here examples/portal-24m.vef cut at 1373 bytes, which would open with
// 5 nodes, 4 bars and no load case) is refused, naming the file and its last line, and the open
// model stays; so is every cut of the example, one every 40 bytes, and the whole file reads.
TEST(BrokenModelFiles, AFileCutShortIsRefused) {
  const std::string cut = FixturePath("cut-short.vef");
  const std::string example = ReadBytes(ExampleFile("portal-24m.vef"));
  ASSERT_EQ(ReadBytes(cut), example.substr(0, 1373));
  for (const auto table : {kTableEnglish, kTableVietnamese}) {
    LoadLanguageTable(table);
    const TModel open = OpenGoldenModel();
    RecordingMessageSink sink;
    EXPECT_FALSE(OpenModelFile(cut));
    EXPECT_EQ(sink.messages, std::vector<std::string>{FormatText(kMsgCutShort, {cut, "38"})});
    EXPECT_TRUE(Model() == open);
  }
  LoadLanguageTable(kTableEnglish);
  EXPECT_EQ(FormatText(kMsgCutShort, {"a.vef", "7"}),
            "a.vef is cut short: it does not end with KETTHUC (its last line is line 7)");

  const std::string dir = FreshTestDir();
  for (std::size_t size = 40; size < example.size(); size += 40) {
    SCOPED_TRACE(size);
    WriteBytes(dir + "/cut.vef", example.substr(0, size));
    RecordingMessageSink sink;
    EXPECT_FALSE(OpenModelFile(dir + "/cut.vef"));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_NE(sink.messages[0].find("is cut short"), std::string::npos) << sink.messages[0];
  }
  // Blank lines after KETTHUC and lower case do not count.
  std::string whole = example + "\r\n  \r\n";
  WriteBytes(dir + "/whole.vef", whole);
  EXPECT_TRUE(OpenModelFile(dir + "/whole.vef"));
  std::string lower = example;
  lower.replace(lower.rfind("KETTHUC"), 7, "ketthuc");
  WriteBytes(dir + "/lower.vef", lower);
  EXPECT_TRUE(OpenModelFile(dir + "/lower.vef"));
}

}  // namespace
}  // namespace vek
