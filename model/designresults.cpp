#include "model/designresults.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace vek {

struct TDesignResults::FileBytes {
  std::unique_ptr<char[]> bytes;
  std::size_t size = 0;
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
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) throw cannot();
  std::ifstream in(path, std::ios::binary);
  const std::uintmax_t total = std::filesystem::file_size(path, ec);
  if (!in || ec) throw cannot();
  constexpr std::size_t size = rec::kDesignResultRecSize;
  if (total % size != 0)
    throw rec::RecordFileError(path + ": " + std::to_string(total) +
                               " bytes are not a whole number of records of " +
                               std::to_string(size) + " bytes");
  // One read into a buffer of the file's size.
  auto file = std::make_shared<FileBytes>();
  file->size = static_cast<std::size_t>(total);
  file->bytes = std::make_unique_for_overwrite<char[]>(file->size);
  if (file->size > 0 && !in.read(file->bytes.get(), static_cast<std::streamsize>(file->size)))
    throw cannot();
  TDesignResults r;
  r.records_.resize(file->size / size);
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

std::string_view TDesignResults::FileRecord(std::size_t k) const {
  constexpr std::size_t size = rec::kDesignResultRecSize;
  return {file_->bytes.get() + k * size, size};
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
  const std::string_view bytes = FileRecord(k);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(
      static_cast<unsigned char>(bytes[0]) | (static_cast<unsigned char>(bytes[1]) << 8)));
}

rec::TDesignResultSummary TDesignResults::Summary(std::size_t k) const {
  if (const auto& r = records_[k]) return rec::SummaryOf(*r);
  return rec::DecodeDesignResultSummary(FileRecord(k));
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
