#include "common/platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/companion.h"
#include "common/platform/scratchfiles.h"

namespace vek {

namespace {

std::string WriteWhole(const std::string& path, std::string_view bytes, WriteFailure* failure,
                       int* errorNumber, bool flush) {
  int error = 0;  // errno of the failing call, taken before the clean-up can change it
  const auto failed = [failure, errorNumber, &error](WriteFailure step, std::string why) {
    if (failure) *failure = step;
    if (errorNumber) *errorNumber = error;
    return why;
  };
  if (failure) *failure = WriteFailure::None;
  if (errorNumber) *errorNumber = 0;
  const std::string parent = DirOf(path);
  const std::string dir = parent.empty() ? std::string(".") : parent;
  std::string tmpl = JoinPath(dir, ".vek-XXXXXX");
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) {
    error = errno;
    return failed(WriteFailure::Create,
                  "cannot create a temporary file in " + dir + ": " + std::strerror(error));
  }
  const std::string tmp(name.data());
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      const std::string why = std::strerror(error);
      ::close(fd);
      ::unlink(tmp.c_str());
      return failed(WriteFailure::Write, "cannot write " + path + ": " + why);
    }
    done += static_cast<std::size_t>(n);
  }
  // Keep the permissions a new file would get.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  // The file is closed whether or not it could be flushed.
  if (flush && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    const std::string why = std::strerror(error);
    ::unlink(tmp.c_str());
    return failed(WriteFailure::Write, "cannot write " + path + ": " + why);
  }
  if (const std::string why = ReplaceFile(tmp, path); !why.empty()) {
    error = errno;
    ::unlink(tmp.c_str());
    return failed(WriteFailure::Replace, "cannot replace " + path + ": " + why);
  }
  return "";
}

}  // namespace

std::string WriteFileAtomically(const std::string& path, std::string_view bytes,
                                WriteFailure* failure, int* errorNumber) {
  return WriteWhole(path, bytes, failure, errorNumber, true);
}

std::string WriteScratchFile(const std::string& path, std::string_view bytes) {
  return WriteWhole(path, bytes, nullptr, nullptr, false);
}

std::string ReplaceFile(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) return std::strerror(errno);
  return "";
}

std::string RemoveFile(const std::string& path) {
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return "";
  return std::strerror(errno);
}

}  // namespace vek
