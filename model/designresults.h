// The design results of the last run, one record per designed member, in the order of the design
// result file (".pt"). A file of a large frame runs to hundreds of megabytes (223,488 bytes a
// member) while the results view draws a few values of each member: opening the file reads the
// summary fields of each record (MemberNumber, Summary), and a member's whole record is read from
// the file, kept open, and decoded the first time it is asked for.
//
// It reads as a vector of rec::TDesignResultRec: size, empty, operator[] (record k counted from 0),
// iteration in file order, and clear, resize, push_back and emplace_back for results built in
// memory. Not for use from more than one thread (the first read of a record fills it in).
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/resultrecords.h"

namespace vek {

class TDesignResults {
 public:
  TDesignResults() = default;
  TDesignResults(const TDesignResults& other);
  TDesignResults& operator=(const TDesignResults& other);
  TDesignResults(TDesignResults&&) noexcept = default;
  TDesignResults& operator=(TDesignResults&&) noexcept = default;
  ~TDesignResults();

  // The records of a design result file. Throws rec::RecordFileError when the file cannot be
  // read or is not a whole number of records.
  static TDesignResults ReadFile(const std::string& path);

  std::size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }
  void clear();
  // Added records are empty (all zeros).
  void resize(std::size_t count);
  void push_back(const rec::TDesignResultRec& r);
  rec::TDesignResultRec& emplace_back();

  const rec::TDesignResultRec& operator[](std::size_t k) const;
  rec::TDesignResultRec& operator[](std::size_t k);

  // The member number of record k, and the fields the results view draws, without decoding
  // the record.
  std::int16_t MemberNumber(std::size_t k) const;
  rec::TDesignResultSummary Summary(std::size_t k) const;

  // Equal when they hold records of the same bytes.
  bool operator==(const TDesignResults& other) const;

  template <class Owner, class Record>
  class Iterator {
   public:
    Iterator(Owner* owner, std::size_t k) : owner_(owner), k_(k) {}
    Record& operator*() const { return (*owner_)[k_]; }
    Record* operator->() const { return &(*owner_)[k_]; }
    Iterator& operator++() {
      ++k_;
      return *this;
    }
    bool operator==(const Iterator& o) const { return k_ == o.k_ && owner_ == o.owner_; }

   private:
    Owner* owner_;
    std::size_t k_;
  };
  using iterator = Iterator<TDesignResults, rec::TDesignResultRec>;
  using const_iterator = Iterator<const TDesignResults, const rec::TDesignResultRec>;
  iterator begin() { return {this, 0}; }
  iterator end() { return {this, size()}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

 private:
  struct FileBytes;
  // The bytes of record k of the file read (k below the file's record count); throws
  // rec::RecordFileError when the file no longer holds them (cut short by another program).
  std::string FileRecord(std::size_t k) const;

  std::shared_ptr<const FileBytes> file_;  // shared by copies: it never changes
  // One entry per record: the record once decoded or added; null while it is only in file_.
  mutable std::vector<std::unique_ptr<rec::TDesignResultRec>> records_;
};

}  // namespace vek
