// What the fuzz targets share: a scratch folder of their own, the input written into it as a
// file, and a message sink that drops the readers' messages (the fuzzer runs them by the million).
#pragma once
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/messagesink.h"
#include "common/texts.h"

namespace vek::fuzz {

class SilentMessageSink : public MessageSink {
 public:
  void ShowMessage(const std::string&) override {}
  bool AskYesNo(const std::string&) override { return false; }
};

// A folder of this process under TMPDIR (the fuzzer may run several processes side by side). It
// is not removed when the process ends: libFuzzer leaves without running exit handlers, so
// scripts/fuzz.sh gives the targets a TMPDIR of their own and removes it.
inline const std::filesystem::path& ScratchDir() {
  static const std::filesystem::path dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "vekfuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    return std::filesystem::path(pattern);
  }();
  return dir;
}

// Writes the input into the scratch folder under name and returns its path.
inline std::string WriteInput(const std::string& name, const std::uint8_t* data, std::size_t size) {
  const std::string path = (ScratchDir() / name).string();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr || (size > 0 && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0) {
    std::perror(path.c_str());
    std::abort();
  }
  return path;
}

// Whether the targets check the round trips of what they read (saved, read back, compared):
// on unless VEK_FUZZ_ROUNDTRIP=0.
inline bool CheckRoundTrips() {
  static const bool on = [] {
    const char* v = std::getenv("VEK_FUZZ_ROUNDTRIP");
    return v == nullptr || std::string(v) != "0";
  }();
  return on;
}

// A property of the reader that does not hold: reported like a crash, with the reason.
[[noreturn]] inline void Fault(const std::string& what) {
  std::fprintf(stderr, "==FAULT== %s\n", what.c_str());
  std::abort();
}

// Installs the silent sink once; with VEK_FUZZ_MESSAGES=1 the messages are written to standard
// error (to see why a reproduced input was refused).
inline void Silence() {
  static const bool silent = [] {
    const char* v = std::getenv("VEK_FUZZ_MESSAGES");
    return v == nullptr || std::string(v) != "1";
  }();
  static SilentMessageSink sink;
  if (silent) {
    InstallMessageSink(&sink);
  } else {
    static const bool loaded = (LoadLanguageTable(kTableEnglish), true);
    (void)loaded;
  }
}

}  // namespace vek::fuzz
