// Helpers of the model file tests: files in a scratch folder, fixtures, a sample model.
#pragma once
#include <filesystem>
#include <string>

#include "common/textfile.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"
#include "model/modelfile_sections.h"

namespace vek::testing_mf {

inline std::string FixturePath(const std::string& name) {
  return std::string(VEK_FIXTURES_DIR) + "/modelfile/" + name;
}

inline std::string ReadBytes(const std::string& path) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) throw std::runtime_error("cannot read " + path);
  return bytes;
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  const std::string err = WriteFileAtomically(path, bytes);
  if (!err.empty()) throw std::runtime_error(err);
}

// A fresh folder for one test.
inline std::string ScratchDir() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                    (std::string("vekmf_") + info->test_suite_name() + "_" +
                                     info->name());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

// The bytes that the writers of the system, grid, node, bar, axis, result, definition and
// connection sections give, in the file's order (the sections this test binary covers).
inline std::string OwnSectionsBytes(const std::string& fileName) {
  ModelWriteState w;
  w.FileName = fileName;
  WriteSystemSection(w);
  WriteNodeSection(w);
  WriteBarSection(w);
  WriteMaterialSection(w);
  WriteDesignDefinitionSection(w);
  WriteCheckDefinitionSection(w);
  WriteMemberDesignSection(w);
  WriteMemberCheckSection(w);
  WriteAllowedDisplacementSection(w);
  WriteResultSection(w);
  WriteRestraintPointSection(w);
  WriteConnectionTypeSection(w);
  WriteAxisSection(w);
  WriteGridSection(w);
  w.Line();
  w.Line("KETTHUC");
  return w.File.Bytes();
}

}  // namespace vek::testing_mf
