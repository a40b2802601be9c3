// A model file is read whole or refused: copies of an example with one line damaged as an office
// would damage it by hand each get one read error naming the file, the line and what was
// expected there, and the file and the open model stay as they were. Comments, byte-order marks
// and other encodings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/messagesink.h"
#include "common/texts.h"
#include "modeltexts.h"

namespace vek {
namespace {

using namespace modelfiletest;

struct Damage {
  const char* from;     // text of examples/portal-24m.vef to replace (its first occurrence)
  const char* to;       // the replacement
  const char* message;  // the one message expected; %f is the file
  bool everywhere = false;  // every occurrence replaced
};

// Line numbers are those of examples/portal-24m.vef: HETHONG's line 4, COT1's definition 24,
// TAITRONG 41, the case blocks at 44, 48, 51 and 57, TOHOPTAI 64, KIEULK 79.
const Damage kDamages[] = {
    // A case block's line written otherwise: the block would be lost with its loads.
    {"THTAI 2 HOATTAI1 0", "THTAI  2 HOATTAI1 0", "THTAI 2 expected after THTAI 1, at line 48 (file %f)"},
    {"THTAI 2 HOATTAI1 0", "THTAI\t2 HOATTAI1 0", "THTAI 2 expected after THTAI 1, at line 48 (file %f)"},
    {"THTAI 2 HOATTAI1 0", "THTAI 02 HOATTAI1 0", "THTAI 2 expected after THTAI 1, at line 48 (file %f)"},
    {"THTAI 2 HOATTAI1 0", "THTAI +2 HOATTAI1 0", "THTAI 2 expected after THTAI 1, at line 48 (file %f)"},
    {"THTAI 1 TINHTAI 0", "THTAI 7 TINHTAI 0", "THTAI 1 expected after TAITRONG 4, at line 41 (file %f)"},
    // The count of TAITRONG and the blocks disagree.
    {"TAITRONG 4", "TAITRONG 3",
     "THTAI 4 stands beyond the number of load cases of TAITRONG (3), at line 57 (file %f)"},
    {"THTAI 4 GIOX<=", "THTAI 5 GIOX<=", "THTAI 4 expected after THTAI 3, at line 57 (file %f)"},
    {"TAITRONG 4", "TAITRONG 5", "THTAI 5 expected after THTAI 4, at line 64 (file %f)"},
    // Blocks out of their order.
    {"THTAI 2 HOATTAI1 0", "THTAI 3 HOATTAI1 0", "THTAI 2 expected after THTAI 1, at line 48 (file %f)"},
    // Sections misspelt: their lines would be lost.
    {"KIEULK", "KlEULK", "Unknown section KlEULK at line 79 (file %f)"},
    {"TKTHANH", "TKTHANHH", "Unknown section TKTHANHH at line 71 (file %f)"},
    {"DNTAIGIO", "DNTAIGl0", "Unknown section DNTAIGl0 at line 42 (file %f)"},
    // Keys a section does not have, and a key twice.
    {"PHANTICH=TH", "PHANTlCH=TH", "HETHONG has no key PHANTlCH=, at line 4 (file %f)"},
    {"LAP=5", "LAP=5 FOO=1", "HETHONG has no key FOO=, at line 4 (file %f)"},
    {"PX=1.3", "PX=1.3 PX=1.3", "PX= stands twice on one line, at line 24 (file %f)"},
    {"  1,4 TK=COT1", "  1,4 TK=COT1 TK=KEO1", "TK= stands twice on one line, at line 72 (file %f)"},
    {"RK=56000", "RK=56000 RX=1", "SL BULONG has no key RX=, at line 86 (file %f)"},
    // A word that no key takes, and a line that its place does not take.
    {"  3 LKDAM=2", "  3 LKDAM=2 4", "KIEULK does not take the line \"3 LKDAM=2 4\", at line 80 (file %f)"},
    {"N=1.2\r\n", "N=1.2\r\n  GIO 2\r\n", "DNTAIGIO does not take the line \"GIO 2\", at line 44 (file %f)"},
    {"KTH=1\r\n", "KTH=1\r\nC  the factors\r\n    5=TT       HSTH=1.00,1.00,1.00,0.95\r\n",
     "Invalid load combination data at line 67 (file %f)"},
    // A load line whose key no load has, and a terrain the wind pressure does not take: the
    // loads of the line, or the whole wind definition, would be lost.
    {"  2,3 QT=0,1,0,0,-0.234", "  2,3 OT=0,1,0,0,-0.234",
     "TAITHANH does not take the line \"2,3 OT=0,1,0,0,-0.234\", at line 50 (file %f)"},
    {"DDH=B", "DDH=D", "DDH=D is none of the letters A, B, C, at line 43 (file %f)"},
    // Comma decimals: one value too many.
    {"GX=6,0.8", "GX=6,0,8", "GX takes 2 values, found 3, at line 53 (file %f)"},
    {"TL=0,0,-1.1", "TL=0,0,-1,1", "TL takes 3 values, found 4, at line 46 (file %f)"},
    // Values outside what the dialogs take.
    {"LAP=5", "LAP=-3", "LAP=-3 is outside the range 1 to 20, at line 4 (file %f)"},
    {"LAP=5", "LAP=1000000000", "LAP=1000000000 is outside the range 1 to 20, at line 4 (file %f)"},
    {"LAP=5", "LAP=X", "Invalid number at line 4 (file %f)"},
    {"HSTH=1.00,1.00,1.00,0.95", "HSTH=1E9,1.00,1.00,0.95",
     "HSTH=1000000000 is outside the range -100 to 100, at line 66 (file %f)"},
    {"PX=1.3", "PX=0", "PX=0 must be above 0, at line 24 (file %f)"},
    {"PY=0.25", "PY=-0.25", "PY=-0.25 must be above 0, at line 25 (file %f)"},
    // A combination line of a case the model does not have.
    {"    4=GX2", "    5=GX2", "Invalid load combination data at line 69 (file %f)"},
    // An older release's sub-block ends at the next case line: a load line that follows that line
    // bare is no line of the sub-block, read over, but a load line outside any sub-block.
    {"  2,3 QT=0,1,0,0,-0.1\r\nTHTAI 2 HOATTAI1 0\r\nTAITHANH\r\n",
     "  2,3 QT=0,1,0,0,-0.1\r\nTAITAM\r\n  1 P=0.05\r\nTHTAI 2 HOATTAI1 0\r\n",
     "Invalid Load at line 51 (file %f)"},
    {"  2,3 QT=0,1,0,0,-0.1\r\nTHTAI 2 HOATTAI1 0\r\nTAITHANH\r\n",
     "  2,3 QT=0,1,0,0,-0.1\r\nTRUYENTAISAN\r\n  2,3 0.5\r\nTHTAI 2 HOATTAI1 0\r\n",
     "Invalid Load at line 51 (file %f)"},
    // A case's combination line twice: the second would replace the first.
    {"    2=HT1      HSTH=1.00,0.90,1.00,0.80\r\n",
     "    2=HT1      HSTH=1.00,0.90,1.00,0.80\r\n    2=HT1      HSTH=1.00,0.10,0.00,0.00\r\n",
     "Combination 2 stands twice, lines 67 and 68: one of the two would be lost (file %f)"},
    // The working-condition factor: above 0, at most 1.2.
    {"COT1 KIEU=COT GM=1", "COT1 KIEU=COT GM=0", "GM=0 must be above 0, at line 24 (file %f)"},
    {"COT1 KIEU=COT GM=1", "COT1 KIEU=COT GM=1.21",
     "GM=1.21 is outside the range 0 to 1.2, at line 24 (file %f)"},
    {"KEO1 KIEU=DAM GM=1", "KEO1 KIEU=DAM GM=10",
     "GM=10 is outside the range 0 to 1.2, at line 25 (file %f)"},
    // Values the run would refuse later, naming its own files.
    {"FIXD=6,8,10,12", "FIXD=0,-8", "FIXD=0,-8 must be above 0, at line 25 (file %f)"},
    {"FIXD=6,8,10,12", "FIXD=6,8,X", "Invalid number at line 25 (file %f)"},
    {"HHAN=10", "HHAN=0", "HHAN=0 must be above 0, at line 84 (file %f)"},
    {"DX=5 DY=10", "DX=-5 DY=10", "DX=-5 must not be below 0, at line 75 (file %f)"},
    {"DX=5 DY=10", "DX=5 DY=-0.1", "DY=-0.1 must not be below 0, at line 75 (file %f)"},
    // A load case name beyond its 20 characters would be cut on save.
    {"THTAI 2 HOATTAI1 0", "THTAI 2 HOATTAI1234567890ABCD 0",
     "The name of load case 2 is longer than 20 characters, at line 48 (file %f)"},
    // Line ends of CR alone or CR CR LF, in the whole file or on one line.
    {"\r\n", "\r",
     "Line 1 of %f ends with CR alone or with CR CR LF: the lines of a model file end with CR LF",
     true},
    {"\r\n", "\r\r\n",
     "Line 1 of %f ends with CR alone or with CR CR LF: the lines of a model file end with CR LF",
     true},
    {"LAP=5\r\n", "LAP=5\r\r\n",
     "Line 4 of %f ends with CR alone or with CR CR LF: the lines of a model file end with CR LF"},
    // A text of another kind (a README) is no model cut short.
    {"// Khung 24 m", "# VEK\r\n\r\nDesign of frames.\r\n// Khung 24 m",
     "%f is not a model file (its first line is \"# VEK\", neither a comment (\"// ...\") nor a "
     "section's line)"},
};

std::string WithPath(std::string message, const std::string& path) {
  for (auto p = message.find("%f"); p != std::string::npos; p = message.find("%f", p + path.size()))
    message.replace(p, 2, path);
  return message;
}

TEST(WholeModelFile, EachDamagedLineIsAReadErrorAndTheFileStays) {
  LoadLanguageTable(kTableEnglish);
  const std::string golden = ReadBytes(ExampleFile("portal-24m.vef"));
  const std::string path = FreshTestDir() + "/damaged.vef";
  {
    RecordingMessageSink sink;
    ASSERT_TRUE(OpenModelFile(ExampleFile("two-span-kn-cm.vef")));
  }
  const TModel open = Model();
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(std::string(d.from) + " -> " + d.to);
    std::string text = golden;
    const std::string_view from(d.from), to(d.to);
    auto p = text.find(from);
    ASSERT_NE(p, std::string::npos);
    do {
      text.replace(p, from.size(), to);
      p = d.everywhere ? text.find(from, p + to.size()) : std::string::npos;
    } while (p != std::string::npos);
    WriteBytes(path, text);
    RecordingMessageSink sink;
    EXPECT_FALSE(OpenModelFile(path));
    EXPECT_EQ(sink.messages, std::vector<std::string>{WithPath(d.message, path)});
    EXPECT_TRUE(Model() == open);
    EXPECT_EQ(ReadBytes(path), text);
  }
}

// A byte-order mark of UTF-8 is skipped (the title stays the first line); text of two or four
// bytes a character, or with zero bytes, is no model file.
TEST(WholeModelFile, ByteOrderMarksAndOtherEncodings) {
  LoadLanguageTable(kTableEnglish);
  const std::string golden = ReadBytes(ExampleFile("portal-24m.vef"));
  const std::string dir = FreshTestDir();
  {
    RecordingMessageSink sink;
    ASSERT_TRUE(OpenModelFile(ExampleFile("portal-24m.vef")));
  }
  const TModel expected = Model();
  WriteBytes(dir + "/bom.vef", "\xEF\xBB\xBF" + golden);
  RecordingMessageSink sink;
  ASSERT_TRUE(OpenModelFile(dir + "/bom.vef"));
  EXPECT_TRUE(sink.messages.empty());
  EXPECT_EQ(Model().ModelTitle, expected.ModelTitle);
  EXPECT_EQ(ModelFileBytes("portal-24m.vef"), golden);

  // The ASCII example as UTF-16 (both byte orders, with and without a mark) and UTF-32.
  std::string ascii = golden.substr(golden.find("HETHONG"));
  auto wide = [&](bool bigEndian, std::size_t width, const std::string& mark) {
    std::string out = mark;
    for (char c : ascii) {
      std::string unit(width, '\0');
      unit[bigEndian ? width - 1 : 0] = c;
      out += unit;
    }
    return out;
  };
  // Named with where it shows: its mark, else its first zero byte (the byte offset and the line).
  const std::string lineOfByte100 =
      std::to_string(1 + std::count(ascii.begin(), ascii.begin() + 100, '\n'));
  const struct {
    std::string bytes;
    const char* encoding;
    std::string at;
  } cases[] = {
      {wide(false, 2, "\xFF\xFE"), "UTF-16", "0, line 1"},
      {wide(true, 2, "\xFE\xFF"), "UTF-16", "0, line 1"},
      {wide(false, 2, ""), "UTF-16", "1, line 1"},
      {wide(true, 2, ""), "UTF-16", "0, line 1"},
      {wide(false, 4, std::string("\xFF\xFE\0\0", 4)), "UTF-32", "0, line 1"},
      {ascii.substr(0, 100) + std::string(1, '\0') + ascii.substr(100), "binary data",
       "100, line " + lineOfByte100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.encoding);
    WriteBytes(dir + "/wide.vef", c.bytes);
    sink.messages.clear();
    EXPECT_FALSE(OpenModelFile(dir + "/wide.vef"));
    EXPECT_EQ(sink.messages, std::vector<std::string>{dir + "/wide.vef is not a model file (" +
                                                      c.encoding + " at byte offset " + c.at + ")"});
    EXPECT_EQ(Model().DataFileName, dir + "/bom.vef");
  }
}

// Comments are not written back: a file with comments of its own reads, and the read says how
// many will not be kept; the writer's own two comment lines are not counted.
TEST(WholeModelFile, CommentsNotKeptAreAnnounced) {
  LoadLanguageTable(kTableEnglish);
  const std::string golden = ReadBytes(ExampleFile("portal-24m.vef"));
  const std::string path = FreshTestDir() + "/commented.vef";
  std::string text = golden;
  text.replace(text.find("NUT\r\n"), 5, "// the frame's joints\r\nNUT\r\n");
  text.replace(text.find("  1 GX=6,0.8"), 12, "  1 GX=6,0.8 // windward column");
  WriteBytes(path, text);
  RecordingMessageSink sink;
  ASSERT_TRUE(OpenModelFile(path));
  EXPECT_EQ(sink.messages, std::vector<std::string>{
                               path + ": 2 comment(s) (\"// ...\") besides the title are not "
                                      "kept when the model is saved"});
  // The trailing comment is no part of the values.
  EXPECT_EQ(ModelFileBytes("portal-24m.vef"), golden);
}

// An older release's sub-blocks (TRUYENTAISAN, TAITAM) are read over, each to the next case or
// sub-block line: the read says how many lines will not be kept, and every load of the cases
// around them is kept.
TEST(WholeModelFile, OlderSubBlocksAreReadOverAndAnnounced) {
  LoadLanguageTable(kTableEnglish);
  const std::string golden = ReadBytes(ExampleFile("portal-24m.vef"));
  const std::string path = FreshTestDir() + "/older.vef";
  std::string text = golden;
  text.replace(text.find("THTAI 2 HOATTAI1 0\r\n"), 0,
               "TRUYENTAISAN\r\n  2,3 0.5 1\r\n  2,3 0.5 2\r\n");
  text.replace(text.find("THTAI 4 GIOX<= 0\r\n"), 0, "TAITAM\r\n  1 P=0.05\r\n");
  WriteBytes(path, text);
  RecordingMessageSink sink;
  ASSERT_TRUE(OpenModelFile(path));
  EXPECT_EQ(sink.messages,
            std::vector<std::string>{path + ": 5 lines of older-release sub-blocks (TRUYENTAISAN, "
                                            "TAITAM) are not kept when the model is saved"});
  EXPECT_EQ(ModelFileBytes("portal-24m.vef"), golden);
}

// Values at the ends of what the reader takes read without a word and are written back as they
// stand: the working-condition factor 1.2, a name of 20 characters, allowed displacements of 0
// (no test).
TEST(WholeModelFile, ValuesAtTheirBoundsReadAndRoundTrip) {
  LoadLanguageTable(kTableEnglish);
  const std::string golden = ReadBytes(ExampleFile("portal-24m.vef"));
  const std::string path = FreshTestDir() + "/bounds.vef";
  const std::pair<const char*, const char*> cases[] = {
      {"COT1 KIEU=COT GM=1", "COT1 KIEU=COT GM=1.2"},
      {"KEO1 KIEU=DAM GM=1", "KEO1 KIEU=DAM GM=0.05"},
      {"THTAI 2 HOATTAI1 0", "THTAI 2 HOATTAI1234567890ABC 0"},
      {"DX=5 DY=10", "DX=0 DY=0"},
      {"FIXD=6,8,10,12", "FIXD=6"},
  };
  for (const auto& [from, to] : cases) {
    SCOPED_TRACE(to);
    std::string text = golden;
    text.replace(text.find(from), std::string_view(from).size(), to);
    WriteBytes(path, text);
    RecordingMessageSink sink;
    ASSERT_TRUE(OpenModelFile(path));
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(ModelFileBytes("portal-24m.vef"), text);
  }
}

}  // namespace
}  // namespace vek
