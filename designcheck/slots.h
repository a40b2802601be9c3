// Storage helpers of the design-check library: tables indexed from 1 (slot 0 unused), lists that
// grow and keep a zero record in slot 0, and fixed-capacity short strings of the record files.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/resultrecords.h"

namespace vek::dc {

// A fixed table of N entries used from index 1 to N; index 0 exists and stays unused.
template <class T, std::size_t N>
using Slots = std::array<T, N + 1>;

// A fixed table of N entries used from index 1 to N like Slots, without Slots' unused entry 0:
// for tables inside records held many times over (the positions of every element of a frame),
// where the spare entry would be a sixth of the record. An index outside 1..N throws
// std::out_of_range. Iteration covers entries 1..N.
template <class T, std::size_t N>
class PackedSlots {
 public:
  T& operator[](std::size_t i) { return items_[Index(i)]; }
  const T& operator[](std::size_t i) const { return items_[Index(i)]; }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  static std::size_t Index(std::size_t i) {
    if (i < 1 || i > N)
      throw std::out_of_range("entry " + std::to_string(i) + " of a table of 1.." + std::to_string(N));
    return i - 1;
  }
  std::array<T, N> items_{};
};

// A table of N entries used from index 1 to N that keeps storage only up to the highest entry
// written: an entry never written reads as a default (zero) record. For tables sized for the most
// a file may hold of which a pass fills a few (the load cases of a node or a member), where fixed
// room would make every record large. Writing through operator[] may move the stored entries, so
// a reference to an entry holds only until the next write to another; an index above N throws
// std::out_of_range. Iteration covers the stored entries (slot 0 first).
template <class T, std::size_t N>
class GrowingSlots {
 public:
  T& operator[](std::size_t i) {
    Check(i);
    if (i >= items_.size()) items_.resize(i + 1);
    return items_[i];
  }
  const T& operator[](std::size_t i) const {
    Check(i);
    return i < items_.size() ? items_[i] : Zero();
  }
  // Room for entries 0..count without moving them again.
  void Reserve(std::size_t count) { items_.reserve((count < N ? count : N) + 1); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  static void Check(std::size_t i) {
    if (i > N) throw std::out_of_range("entry " + std::to_string(i) + " of a table of " + std::to_string(N));
  }
  static const T& Zero() {
    static const T zero{};
    return zero;
  }
  std::vector<T> items_;
};

// A growing list used from index 1 to Count(). Slot 0 holds a default (zero) record, so a look-up
// that finds nothing (index 0) reads zeros. Indexes outside 0..Count() throw std::out_of_range.
//
// Generation() is a stamp that changes whenever records are added or removed (not when a record
// is changed in place), unique over all lists, so that a look-up index knows when to rebuild.
inline std::uint64_t NextListGeneration() {
  static std::uint64_t last = 0;
  return ++last;
}

template <class T>
class OneBasedList {
 public:
  OneBasedList() : items_(1) {}
  std::size_t Count() const { return items_.size() - 1; }
  bool Empty() const { return items_.size() == 1; }
  T& operator[](std::size_t i) { return items_.at(i); }
  const T& operator[](std::size_t i) const { return items_.at(i); }
  // Appends a zero record, or the given one, and returns it (its index is Count()).
  T& Add() {
    generation_ = NextListGeneration();
    return items_.emplace_back();
  }
  T& Add(T item) {
    generation_ = NextListGeneration();
    return items_.emplace_back(std::move(item));
  }
  // Sets the count; new records are default (zero) records.
  void Resize(std::size_t count) {
    generation_ = NextListGeneration();
    items_.resize(count + 1);
  }
  // Makes room for `count` records without moving them again.
  void Reserve(std::size_t count) { items_.reserve(count + 1); }
  void Clear() {
    generation_ = NextListGeneration();
    items_.resize(1);
  }
  std::uint64_t Generation() const { return generation_; }

 private:
  std::vector<T> items_;
  std::uint64_t generation_ = NextListGeneration();
};

// A string of at most Cap bytes stored as a length byte followed by the bytes (8-bit TCVN3), the
// form the record files hold.
template <std::size_t Cap>
using ShortString = rec::ShortString<Cap>;

}  // namespace vek::dc
