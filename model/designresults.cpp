#include "model/designresults.h"

#include <cstddef>
#include <fstream>
#include <utility>

#include "common/platform/files.h"

namespace vek {

// The file read, kept open: a record is read from it when it is first asked for. The run
// replaces the file by renaming a new one over it, so the open file keeps the records it had.
struct TDesignResults::FileBytes {
  std::string path;
  mutable std::ifstream in;
  std::size_t count = 0;                            // records in the file
  std::vector<rec::TDesignResultSummary> summaries;  // read when the file is opened

  // Reads `size` bytes at `offset` into `out`; false when the file no longer holds them.
  bool ReadAt(std::size_t offset, char* out, std::size_t size) const {
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    return static_cast<bool>(in.read(out, static_cast<std::streamsize>(size)));
  }
};

TDesignResults::TDesignResults(const TDesignResults& other) : file_(other.file_) {
  records_.reserve(other.records_.size());
  for (const auto& r : other.records_)
    records_.push_back(r ? std::make_unique<rec::TDesignResultRec>(*r) : nullptr);
}

TDesignResults& TDesignResults::operator=(const TDesignResults& other) {
  if (this != &other) *this = TDesignResults(other);
  return *this;
}

TDesignResults::~TDesignResults() = default;

TDesignResults TDesignResults::ReadFile(const std::string& path) {
  const auto cannot = [&path] { return rec::RecordFileError("cannot read " + path); };
  // (Opened in the folder a run holds.)
  std::ifstream in;
  std::uint64_t total = 0;
  if (!OpenStreamToRead(path, in, total)) throw cannot();
  constexpr std::size_t size = rec::kDesignResultRecSize;
  if (total % size != 0)
    throw rec::RecordFileError(path + ": " + std::to_string(total) +
                               " bytes are not a whole number of records of " +
                               std::to_string(size) + " bytes");
  auto file = std::make_shared<FileBytes>();
  file->path = path;
  file->in = std::move(in);
  file->count = static_cast<std::size_t>(total / size);
  // The summaries take a few pieces of each record (its head, the marks of its stations, its
  // values A and B and its tail): the rest of the record stays in the file until asked for.
  using rec::TDesignResultRec;
  struct Piece {
    std::size_t offset, size;
  };
  static constexpr Piece kPieces[] = {
      {offsetof(TDesignResultRec, MemberNumber), 2 * sizeof(std::int16_t)},
      {offsetof(TDesignResultRec, Stations), rec::kMaxStations * rec::kPositionRecSize},
      {offsetof(TDesignResultRec, ValueA),
       offsetof(TDesignResultRec, ValueB) + sizeof(float) * rec::kMaxStations -
           offsetof(TDesignResultRec, ValueA)},
      {offsetof(TDesignResultRec, MemberKind), 8}};
  std::string bytes(size, '\0');
  file->summaries.reserve(file->count);
  for (std::size_t k = 0; k < file->count; ++k) {
    for (const Piece& p : kPieces)
      if (!file->ReadAt(k * size + p.offset, bytes.data() + p.offset, p.size)) throw cannot();
    file->summaries.push_back(rec::DecodeDesignResultSummary(bytes));
  }
  TDesignResults r;
  r.records_.resize(file->count);
  r.file_ = std::move(file);
  return r;
}

void TDesignResults::clear() {
  records_.clear();
  file_.reset();
}

void TDesignResults::resize(std::size_t count) {
  const std::size_t old = records_.size();
  records_.resize(count);
  for (std::size_t k = old; k < count; ++k) records_[k] = std::make_unique<rec::TDesignResultRec>();
}

void TDesignResults::push_back(const rec::TDesignResultRec& r) {
  records_.push_back(std::make_unique<rec::TDesignResultRec>(r));
}

rec::TDesignResultRec& TDesignResults::emplace_back() {
  return *records_.emplace_back(std::make_unique<rec::TDesignResultRec>());
}

std::string TDesignResults::FileRecord(std::size_t k) const {
  constexpr std::size_t size = rec::kDesignResultRecSize;
  std::string bytes(size, '\0');
  if (!file_->ReadAt(k * size, bytes.data(), size))
    throw rec::RecordFileError("cannot read " + file_->path);
  return bytes;
}

const rec::TDesignResultRec& TDesignResults::operator[](std::size_t k) const {
  std::unique_ptr<rec::TDesignResultRec>& r = records_[k];
  if (!r) {
    auto decoded = std::make_unique<rec::TDesignResultRec>();
    rec::DecodeRecord(FileRecord(k), *decoded);
    r = std::move(decoded);
  }
  return *r;
}

rec::TDesignResultRec& TDesignResults::operator[](std::size_t k) {
  return const_cast<rec::TDesignResultRec&>(std::as_const(*this)[k]);
}

std::int16_t TDesignResults::MemberNumber(std::size_t k) const {
  if (const auto& r = records_[k]) return r->MemberNumber;
  return file_->summaries[k].MemberNumber;
}

rec::TDesignResultSummary TDesignResults::Summary(std::size_t k) const {
  if (const auto& r = records_[k]) return rec::SummaryOf(*r);
  return file_->summaries[k];
}

bool TDesignResults::operator==(const TDesignResults& other) const {
  if (size() != other.size()) return false;
  for (std::size_t k = 0; k < size(); ++k) {
    // Records of one file read, neither decoded, are the same bytes.
    if (!records_[k] && !other.records_[k] && file_ == other.file_) continue;
    if (!((*this)[k] == other[k])) return false;
  }
  return true;
}

}  // namespace vek
