// The entries of a folder, read with calls that are safe in a signal handler, and the temporary
// files of whole-file writes (common/platform/files.h) among them.
#pragma once
#include <dirent.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <ctime>
#include <string>

namespace vek {

// The temporary file of a whole-file write: ".vek-" and mkstemp's six characters.
inline constexpr char kTemporaryPrefix[] = ".vek-";
inline constexpr std::size_t kTemporaryPrefixLength = sizeof kTemporaryPrefix - 1;
inline constexpr std::size_t kTemporaryNameLength = kTemporaryPrefixLength + 6;
// The same with the folder's '/' before it, as a path ends.
inline constexpr std::size_t kTemporaryPathTailLength = kTemporaryNameLength + 1;

// Calls visit(name, type) for every entry of the folder open as `dir` but "." and ".." (type is
// the d_type of the entry, DT_UNKNOWN where the file system does not tell); visit returns whether
// it removed the entry. The folder is read again from its start until a reading removes nothing
// (a removal may move entries not yet read before the reading point), at most 64 times. Entries
// are read with getdents64: no allocation, safe in a signal handler.
template <class Visit>
void VisitEntries(int dir, Visit visit) {
  alignas(8) char entries[4096];
  for (int round = 0; round < 64; ++round) {
    if (::lseek(dir, 0, SEEK_SET) != 0) return;
    bool removed = false;
    for (;;) {
      const ssize_t n = ::getdents64(dir, entries, sizeof entries);
      if (n <= 0) break;
      for (ssize_t at = 0; at < n;) {
        unsigned short length = 0;
        unsigned char type = DT_UNKNOWN;
        std::memcpy(&length, entries + at + offsetof(struct dirent64, d_reclen), sizeof length);
        std::memcpy(&type, entries + at + offsetof(struct dirent64, d_type), sizeof type);
        const char* name = entries + at + offsetof(struct dirent64, d_name);
        if (length == 0) return;
        at += length;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        if (visit(name, type)) removed = true;
      }
    }
    if (!removed) return;
  }
}

// Removes the temporary files of whole-file writes in `dir` ("" the current folder) that no
// process holds (a write holds its temporary file locked from its making to its rename) and that
// nobody has touched for `age` seconds (0: whatever their age); only this user's own (another user's
// are theirs to remove).
void RemoveUnheldTemporaries(const std::string& dir, std::time_t age);

}  // namespace vek
