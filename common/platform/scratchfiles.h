// A run's scratch files (solver and design input, result records, hand-over files: made again by
// the next run) are written whole as the user's files are (common/platform/files.h), but not
// flushed to the disk one by one: flushing every file of a pass costs more than the pass. The
// run's journal flushes them all at once before it lets the earlier run's files go
// (common/platform/filejournal.h), and rolls them back after a crash before that.
#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace vek {

// WriteFileAtomically without the flush to the disk. Returns "" on success, else the reason.
std::string WriteScratchFile(const std::string& path, std::string_view bytes);

// A scratch file written piece by piece, for files too large to hold whole in memory: the bytes
// go to a temporary file in the target's folder a few megabytes at a time, renamed over the target
// by Commit, so that, as with WriteScratchFile, a failure leaves the old file as it was. A stream
// dropped without Commit removes its temporary file and leaves the target alone.
class ScratchFileStream {
 public:
  explicit ScratchFileStream(std::string path);
  ~ScratchFileStream();
  ScratchFileStream(const ScratchFileStream&) = delete;
  ScratchFileStream& operator=(const ScratchFileStream&) = delete;

  // Where Append collects the bytes; call Written() after appending.
  std::string& Buffer() { return buffer_; }
  void Append(std::string_view bytes) {
    buffer_ += bytes;
    Written();
  }
  // Appends bytes that are not collected first: the collected bytes and these go to the file at
  // once (for pieces large enough that a copy costs more than a write of their own).
  void AppendUncollected(std::string_view bytes);
  // Room for the bytes collected before the first write when the file is to be about `bytes`
  // long (records appended one by one would otherwise grow the buffer twice over).
  void Expect(std::size_t bytes) { buffer_.reserve(bytes < kChunk ? bytes : kChunk + kChunk / 4); }
  // Passes the collected bytes on to the file once there are enough of them.
  void Written() {
    if (buffer_.size() >= kChunk) Flush();
  }
  // Writes the rest and replaces the target. Returns "" on success, else the reason (the texts of
  // WriteScratchFile); a fault of an earlier write is reported here.
  std::string Commit();

 private:
  static constexpr std::size_t kChunk = std::size_t{4} << 20;
  void Flush();
  struct File;
  std::string path_;
  std::string buffer_;
  std::unique_ptr<File> file_;
  std::string why_;  // the first fault
};

}  // namespace vek
