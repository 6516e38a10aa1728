#pragma once
// A map from stream object ids to numbers. Ids are usually small and dense (1, 2, 3, …), so those
// live in a plain vector; any other id the format allows (negative, huge) goes to an open-
// addressing table of id/value pairs. Both are a few bytes an entry and never a node allocation
// each, so a stream of a million objects with scattered ids costs megabytes, not a gigabyte.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine::serial {

class IdIndex {
 public:
  static constexpr int32_t kDenseLimit = 1 << 16;

  void Reserve(size_t n) { dense_.reserve(n < size_t(kDenseLimit) ? n + 1 : size_t(kDenseLimit)); }
  // Forgets every id; the storage stays, unless it grew large.
  void Clear() {
    if (dense_.size() > 4096) dense_ = {};
    std::fill(dense_.begin(), dense_.end(), kNone);
    if (sparse_.size() > 4096) sparse_ = {};
    std::fill(sparse_.begin(), sparse_.end(), Slot{});
    sparseCount_ = 0;
    zero_ = kNone;
  }

  // Stores `value` for `id` unless it has one; returns false (keeping the old one) if it had.
  bool Insert(int32_t id, int32_t value) {
    if (id > 0 && id < kDenseLimit) {
      // Ids mostly come in order: grown by half at a time, not by one.
      if (size_t(id) >= dense_.size())
        dense_.resize(std::min(std::max(size_t(id) + 1, dense_.size() * 3 / 2), size_t(kDenseLimit)), kNone);
      if (dense_[size_t(id)] != kNone) return false;
      dense_[size_t(id)] = value;
      return true;
    }
    if (id == 0) {
      if (zero_ != kNone) return false;
      zero_ = value;
      return true;
    }
    if ((sparseCount_ + 1) * 4 > sparse_.size() * 3) Grow();
    Slot& slot = sparse_[Probe(id)];
    if (slot.id != 0) return false;
    slot = {id, value};
    ++sparseCount_;
    return true;
  }

  // The value for `id`, or -1.
  int32_t Find(int32_t id) const {
    if (id > 0 && id < kDenseLimit) return size_t(id) < dense_.size() ? dense_[size_t(id)] : kNone;
    if (id == 0) return zero_;
    if (sparse_.empty()) return kNone;
    const Slot& slot = sparse_[Probe(id)];
    return slot.id != 0 ? slot.value : kNone;
  }

 private:
  static constexpr int32_t kNone = -1;
  struct Slot {
    int32_t id = 0;  // 0: empty (id 0 itself is kept apart)
    int32_t value = 0;
  };

  // The slot holding `id`, or the empty one where it would go (the table is never full).
  size_t Probe(int32_t id) const {
    const size_t mask = sparse_.size() - 1;
    // Fibonacci hashing spreads ids that differ only in their high bits.
    size_t i = size_t((uint64_t(uint32_t(id)) * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    while (sparse_[i].id != 0 && sparse_[i].id != id) i = (i + 1) & mask;
    return i;
  }

  void Grow() {
    std::vector<Slot> old = std::move(sparse_);
    sparse_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
    for (const Slot& s : old)
      if (s.id != 0) sparse_[Probe(s.id)] = s;
  }

  std::vector<int32_t> dense_;
  std::vector<Slot> sparse_;  // size a power of two, at most three quarters full
  size_t sparseCount_ = 0;
  int32_t zero_ = kNone;
};

}  // namespace engine::serial
