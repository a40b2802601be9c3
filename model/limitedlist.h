// The two containers of the global model that enforce its limits.
//
// LimitedList<T, N, "label">: a list of at most N entries (the model's counted tables: materials,
// support codes, grid spacings, cranes, combinations, ...). It grows as entries are added, so a
// model does not pay for the maximum; the entry count of a table is its size(). Indices are
// 0-based as in std::vector; At1(k) takes the 1-based entry number used by the model file and
// the dialogs (a node's support code index, a definition number). Adding the (N+1)-th entry or
// touching an entry that does not exist throws ModelLimitError naming the table.
//
// CaseArray<T>: one T per load case 1..50, indexed by the load case number itself (1-based), as
// the per-case fields of nodes and bars and the load-case tables are. Nothing is allocated until a
// case is written; the first write allocates all 50 slots at once, so references into the array
// stay valid (a[k + 1] = a[k] is safe). Reading a case that was never written gives an empty T.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "model/modelerrors.h"

namespace vek {

inline constexpr int kMaxLoadCases = 50;

// A text usable as a template argument: the name of a table in its error messages.
template <std::size_t L>
struct ListLabel {
  char text[L]{};
  constexpr ListLabel(const char (&s)[L]) {
    for (std::size_t i = 0; i < L; ++i) text[i] = s[i];
  }
};

template <class T, std::size_t N, ListLabel Label>
class LimitedList {
 public:
  using value_type = T;
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;
  static constexpr std::size_t kCapacity = N;

  LimitedList() = default;
  LimitedList(std::initializer_list<T> items) {
    CheckRoom(items.size());
    items_.assign(items);
  }

  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  bool full() const { return items_.size() >= N; }
  static constexpr std::size_t capacity() { return N; }
  void clear() { items_.clear(); }

  void push_back(const T& v) {
    CheckRoom(items_.size() + 1);
    items_.push_back(v);
  }
  void push_back(T&& v) {
    CheckRoom(items_.size() + 1);
    items_.push_back(std::move(v));
  }
  template <class... A>
  T& emplace_back(A&&... a) {
    CheckRoom(items_.size() + 1);
    return items_.emplace_back(std::forward<A>(a)...);
  }
  // Room for n entries (at most N) without allocating again while they are added.
  void reserve(std::size_t n) { items_.reserve(n < N ? n : N); }
  // Entries beyond the old size are value-initialised.
  void resize(std::size_t n) {
    CheckRoom(n);
    items_.resize(n);
  }
  // Inserts before 0-based position pos (pos == size() appends).
  void insert(std::size_t pos, T v) {
    CheckRoom(items_.size() + 1);
    if (pos > items_.size()) ThrowNoEntry(pos);
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(pos), std::move(v));
  }
  // Removes the entry at 0-based position pos.
  void erase(std::size_t pos) {
    Check(pos);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(pos));
  }

  T& operator[](std::size_t i) {
    Check(i);
    return items_[i];
  }
  const T& operator[](std::size_t i) const {
    Check(i);
    return items_[i];
  }
  // Entry k counted from 1.
  T& At1(std::size_t k) {
    Check(k - 1);
    return items_[k - 1];
  }
  const T& At1(std::size_t k) const {
    Check(k - 1);
    return items_[k - 1];
  }
  T& front() { return (*this)[0]; }
  const T& front() const { return (*this)[0]; }
  T& back() { return (*this)[items_.size() - 1]; }
  const T& back() const { return (*this)[items_.size() - 1]; }

  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }
  const std::vector<T>& Items() const { return items_; }

  bool operator==(const LimitedList&) const = default;

 private:
  static void CheckRoom(std::size_t n) {
    if (n > N)
      throw ModelLimitError(std::string(Label.text) + ": at most " + std::to_string(N) +
                            " entries");
  }
  void Check(std::size_t i) const {
    if (i >= items_.size()) ThrowNoEntry(i);
  }
  void ThrowNoEntry(std::size_t i) const {
    throw ModelLimitError(std::string(Label.text) + ": there is no entry " + std::to_string(i + 1) +
                          " (" + std::to_string(items_.size()) + " in use)");
  }

  std::vector<T> items_;
};

template <class T>
class CaseArray {
 public:
  T& operator[](int loadCase) {
    Check(loadCase);
    if (items_.empty()) items_.resize(kMaxLoadCases);
    return items_[static_cast<std::size_t>(loadCase - 1)];
  }
  const T& operator[](int loadCase) const {
    Check(loadCase);
    if (items_.empty()) return Empty();
    return items_[static_cast<std::size_t>(loadCase - 1)];
  }
  // Every case back to an empty T (and the storage released).
  void Clear() { items_.clear(); }
  // True when no case was ever written since construction or Clear().
  bool Unallocated() const { return items_.empty(); }

  bool operator==(const CaseArray& o) const {
    for (int c = 1; c <= kMaxLoadCases; ++c)
      if (!((*this)[c] == o[c])) return false;
    return true;
  }

 private:
  static void Check(int loadCase) {
    if (loadCase < 1 || loadCase > kMaxLoadCases)
      throw ModelLimitError("load case " + std::to_string(loadCase) + " is outside 1 to " +
                            std::to_string(kMaxLoadCases));
  }
  static const T& Empty() {
    static const T empty{};
    return empty;
  }

  std::vector<T> items_;
};

}  // namespace vek
