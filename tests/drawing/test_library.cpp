// libvekdwg.so loaded by name as the run loads it: the host lends its message box and program
// folder through the attach entry, the library reads the fixture trio of a small portal frame and
// sets up the document of a drawing control in memory, then zooms it to the drawing's extents;
// its failures reach the host as exceptions.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "abi/vekdwg.h"
#include "drawingfolder.h"
#include "platform/vdraw/vdrawcontrol.h"

namespace vek::dwgtest {
namespace {

class DrawingLibrary : public testing::Test {
 protected:
  void SetUp() override {
    handle_ = ::dlopen((std::string(VEK_BIN_DIR) + "/lib" + abi::vekdwg::kLibrary + ".so").c_str(),
                       RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << ::dlerror();
    attach_ = reinterpret_cast<abi::AttachHostFn>(::dlsym(handle_, abi::kAttachHost));
    read_ = reinterpret_cast<abi::vekdwg::ReadFn>(::dlsym(handle_, abi::vekdwg::kRead));
    draw_ = reinterpret_cast<abi::vekdwg::DrawFn>(::dlsym(handle_, abi::vekdwg::kDraw));
    ASSERT_NE(attach_, nullptr);
    ASSERT_NE(read_, nullptr);
    ASSERT_NE(draw_, nullptr);
    folderText_ = folder_.Prog();
    services_ = {sizeof(VekHostServices), this, &DrawingLibrary::Show, &DrawingLibrary::Ask,
                 folderText_.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                 nullptr, nullptr};
    attach_(&services_);
  }
  void TearDown() override {
    if (attach_) attach_(nullptr);
    if (handle_) ::dlclose(handle_);
  }
  static void Show(void* self, const char* text) {
    static_cast<DrawingLibrary*>(self)->messages_.emplace_back(text);
  }
  static void ShowWithButton(void* self, const char* text, const char* button) {
    static_cast<DrawingLibrary*>(self)->messages_.emplace_back(text);
    static_cast<DrawingLibrary*>(self)->buttons_.emplace_back(button);
  }
  static unsigned char Ask(void*, const char*) { return 0; }
  // The files in the folder read and drawn through the entries, the drawing saved as DXF in the
  // build folder to be looked at; returns the drawing's texts.
  std::vector<std::string> DrawAndSave(const std::string& dxf) {
    std::vector<std::string> texts;
    if (read_() != 1) {
      ADD_FAILURE() << "the drawing data were not read";
      return texts;
    }
    vdraw::VdrawControl control;
    draw_(control.Lent());
    for (const vdraw::Figure& f : control.Document().Figures())
      if (f.kind == vdraw::FigureKind::Text) texts.push_back(f.text);
    const std::string path = std::string(VEK_DRAWING_OUTPUT_DIR) + "/" + dxf;
    std::int32_t result = 0;
    EXPECT_EQ(control.Document().SaveAs(path.c_str(), 100, &result), 0);
    EXPECT_GE(result, 1);
    return texts;
  }
  // The portal's trio with the connections of a ".lke" fixture, drawn and saved (DrawAndSave).
  std::vector<std::string> DrawDetails(const std::string& lke, const std::string& dxf) {
    folder_.PortalTrio();
    std::filesystem::copy_file(testsupport::FixtureFile("drawing/" + lke), folder_.File(".lke"),
                               std::filesystem::copy_options::overwrite_existing);
    return DrawAndSave(dxf);
  }

  DrawingFolder folder_;
  void* handle_ = nullptr;
  abi::AttachHostFn attach_ = nullptr;
  abi::vekdwg::ReadFn read_ = nullptr;
  abi::vekdwg::DrawFn draw_ = nullptr;
  std::string folderText_;
  VekHostServices services_{};
  std::vector<std::string> messages_;
  std::vector<std::string> buttons_;
};

TEST_F(DrawingLibrary, ReadsTheTrioAndSetsUpTheLentControl) {
  folder_.PortalTrio();
  EXPECT_EQ(read_(), 1);
  vdraw::VdrawControl control;
  draw_(control.Lent());
  const vdraw::VdrawDocument& doc = control.Document();
  ASSERT_EQ(doc.Layers().size(), 9u);
  EXPECT_EQ(doc.Layers()[0].name, "DuongBao");
  EXPECT_EQ(doc.Layers()[8].name, "TextBTK");
  EXPECT_NE(doc.FindDimStyle("DIM11"), nullptr);
  EXPECT_EQ(doc.Current().textStyle, "Arial");
  ASSERT_FALSE(doc.OperationLog().empty());
  EXPECT_EQ(doc.OperationLog().back(), "CommandAction \"E\" 0 0");
  EXPECT_TRUE(messages_.empty());
  // The sheet: the elevation with its marks and levels, the plate callouts, the section views and
  // the schedule; saved as DXF to be looked at.
  std::vector<std::string> texts;
  for (const vdraw::Figure& f : doc.Figures())
    if (f.kind == vdraw::FigureKind::Text) texts.push_back(f.text);
  for (const char* text : {"A", "B", "1", "2", "3", "i=10%", "+6.000", "+7.200", "1-1",
                           "Bảng thống kê thép"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
  const std::string path = std::string(VEK_DRAWING_OUTPUT_DIR) + "/portal_sheet.dxf";
  std::int32_t result = 0;
  ASSERT_EQ(control.Document().SaveAs(path.c_str(), 100, &result), 0);
  EXPECT_GE(result, 1);
}

// The portal's connections as details of types 1, 2, 3 and 6: each with its title, plates,
// bolts, holes and callouts, and the schedule listing their plates and bolts; saved as DXF.
TEST_F(DrawingLibrary, DrawsTheDetailsOfFourTypes) {
  const std::vector<std::string> texts = DrawDetails("details.lke", "portal_details.dxf");
  auto count = [&](const std::string& text) {
    return std::count(texts.begin(), texts.end(), text);
  };
  EXPECT_EQ(count("-20x250x700"), 4);  // two type-1 plates, each in two views
  EXPECT_EQ(count("-16x250x600"), 3);  // the type-2 pair: side view and both front views
  EXPECT_EQ(count("-20x250x600"), 5);  // the type-3 pair (three callouts) and the type-6 plate
  // The portal's settings: high-strength bolts designed with f_hb = RK = 25550 T/m2 = 255.5 MPa,
  // no bolt class's (8.8: 560, 10.9: 700), called out with their lengths: through two 16 mm
  // plates 32 + 2 x 3 + 16 + 5 = 59, to 60; through two 20 mm plates 67, to 70.
  EXPECT_EQ(count("8 BULONG CĐC 8.8 M20x60"), 1);
  EXPECT_EQ(count("6 BULONG CĐC 8.8 M20x70"), 1);
  EXPECT_EQ(count("LO %%c22"), 2);
  EXPECT_EQ(count("BU LONG CĐC 8.8 %%c20"), 2);  // the schedule's bolt rows
  EXPECT_TRUE(messages_.empty());
}

// The portal's connections as details of types 4, 5, 13 and 7: each with its plates, angles,
// bolts, holes and callouts, and the schedule listing their plates, angles and bolts; saved as DXF.
TEST_F(DrawingLibrary, DrawsTheDetailsOfAnglesStepsAndHangers) {
  const std::vector<std::string> texts = DrawDetails("details45713.lke", "portal_details45713.dxf");
  auto count = [&](const std::string& text) {
    return std::count(texts.begin(), texts.end(), text);
  };
  EXPECT_EQ(count("L63x63x6"), 4);  // types 4 and 5: callout and schedule row each
  EXPECT_EQ(count("-20x250x600"), 5);  // the type-4 plate in two views, the type-5 in three
  EXPECT_EQ(count("6 BULONG CĐC 8.8 M20x55"), 1);
  EXPECT_EQ(count("-20x250x500"), 9);  // the type-7 end plate and both type-13 plate pairs
  EXPECT_EQ(count("8 BULONG CĐC 8.8 M20x60"), 1);
  EXPECT_EQ(count("8 BULONG CĐC 8.8 M20x80"), 2);
  EXPECT_EQ(count("LO %%c22"), 4);
  EXPECT_EQ(count("BU LONG CĐC 8.8 %%c20"), 4);  // the schedule's bolt rows
  EXPECT_TRUE(messages_.empty());
}

// The connections of beams at column flanges as details of types 8, 9, 10 and 17: their views,
// callouts and bolts, and the schedule listing their stiffeners, angles, plates and bolts; saved
// as DXF.
TEST_F(DrawingLibrary, DrawsTheDetailsAtColumnFlanges) {
  const std::vector<std::string> texts = DrawDetails("columns.lke", "portal_column_details.dxf");
  auto count = [&](const std::string& text) {
    return std::count(texts.begin(), texts.end(), text);
  };
  // The stiffeners of types 8 and 9 across the clear depth of the 600 column under the joint,
  // 600 - 2 x 12 = 576: both pairs of each called out with one mark.
  EXPECT_EQ(count("-10x95x576"), 2 + 2);
  EXPECT_EQ(count("-10x100x250"), 2);  // the flange plates of types 8 and 9
  EXPECT_EQ(count("L63x63x6"), 2 + 2);  // two cleat callouts and two schedule rows
  EXPECT_EQ(count("-20x250x600"), 9);  // three views of each of three end plates
  EXPECT_EQ(count("-16x250x500"), 3);
  EXPECT_EQ(count("8 BULONG CĐC 8.8 M20x60"), 3);
  EXPECT_EQ(count("6 BULONG CĐC 8.8 M20x45"), 1);
  EXPECT_EQ(count("6 BULONG CĐC 8.8 M20x55"), 1);
  EXPECT_EQ(count("LO %%c22"), 4);
  EXPECT_EQ(count("BU LONG CĐC 8.8 %%c20"), 5);
  EXPECT_TRUE(messages_.empty());
}

// A three-span frame with crane brackets on its columns and the four kinds of column base: the
// corbels on the frame, the bracket details with their crane beams, the bases in plan and
// elevation, and the schedule listing the anchor bolts with their lengths; saved as DXF.
TEST_F(DrawingLibrary, DrawsTheCraneBracketsAndTheColumnBases) {
  for (const char* ext : {".vel", ".khu", ".lke"})
    std::filesystem::copy_file(testsupport::FixtureFile(std::string("drawing/crane") + ext),
                               folder_.File(ext),
                               std::filesystem::copy_options::overwrite_existing);
  folder_.HandOver();
  const std::vector<std::string> texts = DrawAndSave("crane_details.dxf");
  auto count = [&](const std::string& text) {
    return std::count(texts.begin(), texts.end(), text);
  };
  EXPECT_EQ(count("-20x250x968"), 4);   // the type-20 top plates: elevation and apart
  EXPECT_EQ(count("-20x250x1410"), 2);  // the first type-21 top plate
  EXPECT_EQ(count("2 BULONG NEO %%c24 CT38 REN 100 NHÔ 48 TRÊN BẢN ĐẾ"), 1);
  EXPECT_EQ(count("4 BULONG NEO %%c24 CT38 REN 100 NHÔ 48 TRÊN BẢN ĐẾ"), 1);
  EXPECT_EQ(count("4 BULONG NEO %%c30 CT38 REN 120 NHÔ 60 TRÊN BẢN ĐẾ"), 1);
  EXPECT_EQ(count("4 BULONG NEO %%c36 CT38 REN 260 NHÔ 622 TRÊN BẢN ĐẾ"), 1);
  EXPECT_EQ(count("BU LONG NEO %%c24 CT38"), 2);  // the schedule's anchor-bolt rows
  EXPECT_EQ(count("BU LONG NEO %%c30 CT38"), 1);
  EXPECT_EQ(count("BU LONG NEO %%c36 CT38"), 1);
  EXPECT_TRUE(messages_.empty());
}

TEST_F(DrawingLibrary, FindsNothingWithoutVekinSysAndShowsItsMessagesInTheHostsBox) {
  // Without "vekin.sys" in the lent folder the read is false.
  EXPECT_EQ(read_(), 0);
  folder_.PortalTrio();
  folder_.Write(".vel", CrLf({"NUT", "1 0 0", "2 0 6,5"}));
  EXPECT_EQ(read_(), 1);
  EXPECT_EQ(messages_, std::vector<std::string>{"Có ký tự lạ ở dòng : 2 0 6,5"});
  // A host that shows the caller's button gets the box's own: "&Thoát" by its text id.
  messages_.clear();
  services_.showMessageWithButton = &DrawingLibrary::ShowWithButton;
  attach_(&services_);
  EXPECT_EQ(read_(), 1);
  EXPECT_EQ(messages_, std::vector<std::string>{"Có ký tự lạ ở dòng : 2 0 6,5"});
  EXPECT_EQ(buttons_, std::vector<std::string>{"#26:&Thoát"});
}

TEST_F(DrawingLibrary, FailuresReachTheHostAsExceptions) {
  folder_.PortalTrio();
  std::filesystem::remove(folder_.File(".vel"));
  EXPECT_THROW(read_(), std::runtime_error);
  vdraw::VdrawControl control;
  control.Document().FailFrom(1);
  EXPECT_THROW(draw_(control.Lent()), std::runtime_error);
  EXPECT_THROW(draw_(nullptr), std::runtime_error);
}

}  // namespace
}  // namespace vek::dwgtest
