#include "common/platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "common/companion.h"
#include "common/platform/scratchfiles.h"

namespace vek {

namespace {

// A temporary file in the folder of `path`, written and then renamed over it.
class TemporaryFile {
 public:
  // Creates the temporary file; "" on success, else the reason (and error() the errno).
  std::string Create(const std::string& path) {
    path_ = path;
    const std::string parent = DirOf(path);
    const std::string dir = parent.empty() ? std::string(".") : parent;
    std::string tmpl = JoinPath(dir, ".vek-XXXXXX");
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    fd_ = mkstemp(name.data());
    if (fd_ < 0) {
      error_ = errno;
      return "cannot create a temporary file in " + dir + ": " + std::strerror(error_);
    }
    tmp_ = name.data();
    return "";
  }

  // Appends the bytes; "" on success, else the reason (the temporary file is gone then).
  std::string Write(std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        error_ = errno;
        const std::string why = std::strerror(error_);
        Discard();
        return "cannot write " + path_ + ": " + why;
      }
      done += static_cast<std::size_t>(n);
    }
    return "";
  }

  // Closes the file (flushed to the disk first with `flush`) and renames it over the target;
  // "" on success, else the reason, and `failure` the step that failed.
  std::string Finish(bool flush, WriteFailure& failure) {
    // Keep the permissions a new file would get.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd_, 0666 & ~mask);
    // The file is closed whether or not it could be flushed.
    if (flush && ::fsync(fd_) != 0) error_ = errno;
    if (::close(fd_) != 0 && error_ == 0) error_ = errno;
    fd_ = -1;
    if (error_ != 0) {
      const std::string why = std::strerror(error_);
      Discard();
      failure = WriteFailure::Write;
      return "cannot write " + path_ + ": " + why;
    }
    if (const std::string why = ReplaceFile(tmp_, path_); !why.empty()) {
      error_ = errno;
      Discard();
      failure = WriteFailure::Replace;
      return "cannot replace " + path_ + ": " + why;
    }
    tmp_.clear();
    return "";
  }

  // Closes and removes the temporary file, if any.
  void Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!tmp_.empty()) ::unlink(tmp_.c_str());
    tmp_.clear();
  }

  int error() const { return error_; }
  ~TemporaryFile() { Discard(); }

 private:
  std::string path_, tmp_;
  int fd_ = -1;
  int error_ = 0;  // errno of the failing call, taken before the clean-up can change it
};

std::string WriteWhole(const std::string& path, std::string_view bytes, WriteFailure* failure,
                       int* errorNumber, bool flush) {
  TemporaryFile file;
  WriteFailure step = WriteFailure::Create;
  std::string why = file.Create(path);
  if (why.empty()) {
    step = WriteFailure::Write;
    why = file.Write(bytes);
  }
  if (why.empty()) why = file.Finish(flush, step);
  if (why.empty()) step = WriteFailure::None;
  if (failure) *failure = step;
  if (errorNumber) *errorNumber = why.empty() ? 0 : file.error();
  return why;
}

}  // namespace

std::string WriteFileAtomically(const std::string& path, std::string_view bytes,
                                WriteFailure* failure, int* errorNumber) {
  return WriteWhole(path, bytes, failure, errorNumber, true);
}

std::string WriteScratchFile(const std::string& path, std::string_view bytes) {
  return WriteWhole(path, bytes, nullptr, nullptr, false);
}

struct ScratchFileStream::File : TemporaryFile {};

ScratchFileStream::ScratchFileStream(std::string path) : path_(std::move(path)) {}

ScratchFileStream::~ScratchFileStream() = default;

void ScratchFileStream::Flush() {
  if (!why_.empty() || buffer_.empty()) return;
  if (!file_) {
    file_ = std::make_unique<File>();
    why_ = file_->Create(path_);
  }
  if (why_.empty()) why_ = file_->Write(buffer_);
  buffer_.clear();
}

std::string ScratchFileStream::Commit() {
  if (!file_ && why_.empty()) {
    // Small enough to have stayed in memory: written whole.
    why_ = WriteScratchFile(path_, buffer_);
    buffer_.clear();
    buffer_.shrink_to_fit();
    return why_;
  }
  Flush();
  buffer_.shrink_to_fit();
  if (!why_.empty()) {
    file_->Discard();
    return why_;
  }
  WriteFailure step = WriteFailure::None;
  why_ = file_->Finish(false, step);
  return why_;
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
