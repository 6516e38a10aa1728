#pragma once
// A growable list that behaves like the .NET generic list the save files come from: besides its
// elements it keeps a capacity that grows 0, 4, 8, 16, … (doubling when full) and a change counter
// bumped by every change of the list itself (not of its elements). Both are written to the files,
// so a record read and written again gives the same bytes.
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class List {
 public:
  using value_type = T;
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;

  List() = default;

  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  int32_t Count() const { return int32_t(items_.size()); }
  int32_t Capacity() const { return capacity_; }
  int32_t Version() const { return version_; }

  T& operator[](size_t i) { return items_[i]; }
  const T& operator[](size_t i) const { return items_[i]; }
  T& back() { return items_.back(); }
  const T& back() const { return items_.back(); }
  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

  void Add(T item) {
    if (Count() == capacity_) capacity_ = capacity_ == 0 ? 4 : capacity_ * 2;
    items_.push_back(std::move(item));
    Bump();
  }
  void push_back(T item) { Add(std::move(item)); }
  void Clear() {
    items_.clear();
    Bump();
  }

  // Puts back a list exactly as it was stored.
  void Restore(std::vector<T> items, int32_t capacity, int32_t version) {
    items_ = std::move(items);
    capacity_ = capacity < Count() ? Count() : capacity;
    version_ = version;
  }

  friend bool operator==(const List&, const List&) = default;

 private:
  void Bump() { version_ = int32_t(uint32_t(version_) + 1u); }  // wraps like .NET's counter

  std::vector<T> items_;
  int32_t capacity_ = 0;
  int32_t version_ = 0;
};

}  // namespace engine
