// The shared libraries in a bare host: this program links nothing of the project, so a library
// that left a symbol for its host to supply would not load here (every symbol is bound at load).
// The crane runway beam library then sizes a beam with the host's services lent through its
// attach entry: its messages reach the host's recorder, its tables come from the host's folder.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "libraries.h"

namespace vek::abitest {
namespace {

namespace fs = std::filesystem;

class BareLibrary {
 public:
  explicit BareLibrary(const char* name)
      : handle_(::dlopen(LibraryPath(name).c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) error_ = ::dlerror();
  }
  ~BareLibrary() {
    if (handle_) ::dlclose(handle_);
  }
  BareLibrary(const BareLibrary&) = delete;
  BareLibrary& operator=(const BareLibrary&) = delete;

  bool Loaded() const { return handle_ != nullptr; }
  const std::string& Error() const { return error_; }
  template <typename Fn>
  Fn Entry(const char* name) const {
    return handle_ ? reinterpret_cast<Fn>(::dlsym(handle_, name)) : nullptr;
  }

 private:
  void* handle_;
  std::string error_;
};

TEST(BareHost, EveryLibraryLoadsWithAllItsSymbolsBoundAndShowsItsEntries) {
  for (const LibraryEntries& lib : BuiltLibraries()) {
    const BareLibrary loaded(lib.name);
    ASSERT_TRUE(loaded.Loaded()) << lib.name << ": " << loaded.Error();
    for (const std::string& entry : lib.entries)
      EXPECT_NE(loaded.Entry<void*>(entry.c_str()), nullptr) << lib.name << ": " << entry;
  }
}

// What the host lends: a recorder of messages and questions, and a program folder.
struct Recorder {
  std::vector<std::string> messages;
  std::vector<std::string> questions;
  static void Show(void* self, const char* text) {
    static_cast<Recorder*>(self)->messages.emplace_back(text);
  }
  static unsigned char Ask(void* self, const char* text) {
    static_cast<Recorder*>(self)->questions.emplace_back(text);
    return 0;
  }
};

class CraneBeamInBareHost : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(lib_.Loaded()) << lib_.Error();
    attach_ = lib_.Entry<abi::AttachHostFn>(abi::kAttachHost);
    size_ = lib_.Entry<abi::vekbeam::TinhDamCauTrucFn>(abi::vekbeam::kSizeBeam);
    ASSERT_NE(attach_, nullptr);
    ASSERT_NE(size_, nullptr);
    std::string tmpl = (fs::temp_directory_path() / "vek-barehost-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    if (attach_) attach_(nullptr);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // Lends the library the recorder and the folder.
  void Attach(const fs::path& programDir) {
    folder_ = programDir.string();
    services_ = {sizeof(VekHostServices), &recorder_, &Recorder::Show, &Recorder::Ask,
                 folder_.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                 nullptr, nullptr};
    attach_(&services_);
  }
  void ShipTables() {
    fs::copy(fs::path(VEK_FIXTURES_DIR) / "cranebeam" / "bangtra", dir_ / "bangtra",
             fs::copy_options::recursive);
  }

  struct Call {
    double capacity = 10, craneSpan = 12, beamSpan = 6, duty = 1;
    double Hw = 0, Tw = 0, Bf = 0, Tf = 0, Dmax = 0, Dmin = 0, T = 0;
  };
  bool Size(Call& c) const {
    const double steps = 20;
    return size_(1, c.capacity, c.craneSpan, c.beamSpan, c.duty, 2100000, 2100, 1250, c.Hw, c.Tw,
                 c.Bf, c.Tf, c.Dmax, c.Dmin, c.T, steps);
  }

  BareLibrary lib_{abi::vekbeam::kLibrary};
  abi::AttachHostFn attach_ = nullptr;
  abi::vekbeam::TinhDamCauTrucFn size_ = nullptr;
  fs::path dir_;
  std::string folder_;
  Recorder recorder_;
  VekHostServices services_{};
};

// The fixture crane of 10 t on a 6 m beam, light duty: the section and reactions worked out by
// hand for the library's own tests (web 53.8 x 0.8 cm, flanges 18 x 1.6 cm; reactions in kG).
TEST_F(CraneBeamInBareHost, SizesWithTheHostsTablesAndShowsItsMessagesInTheHostsBox) {
  ShipTables();
  Attach(dir_);
  Call c;
  ASSERT_TRUE(Size(c));
  EXPECT_NEAR(c.Hw, 53.8, 1e-12);
  EXPECT_EQ(c.Tw, 0.8);
  EXPECT_EQ(c.Bf, 18);
  EXPECT_EQ(c.Tf, 1.6);
  EXPECT_NEAR(c.Dmax, 19890, 1e-6);
  EXPECT_NEAR(c.Dmin, 5967, 1e-6);
  EXPECT_NEAR(c.T, 696.15, 1e-6);
  EXPECT_TRUE(recorder_.messages.empty());

  Call unknown;
  unknown.capacity = 10.0000001;  // no crane of exactly this capacity in the table
  EXPECT_FALSE(Size(unknown));
  // With the id of its text ("#id:"), which a host with the text tables shows in its language.
  EXPECT_EQ(recorder_.messages,
            std::vector<std::string>{
                "#18971:Loại cầu trục này không tồn tại. Xin kiểm tra lại số liệu."});
  EXPECT_TRUE(recorder_.questions.empty());

  // Detached, the library keeps its messages from the host.
  attach_(nullptr);
  Call bad;
  bad.beamSpan = -6;
  EXPECT_FALSE(Size(bad));
  EXPECT_EQ(recorder_.messages.size(), 1u);
}

// A folder without the tables: the library's failure reaches the host as an exception it can
// catch by the standard type, naming the file.
TEST_F(CraneBeamInBareHost, AMissingTableReachesTheHostAsAnException) {
  Attach(dir_);
  Call c;
  try {
    Size(c);
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("CAU TRUC.txt"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace vek::abitest
