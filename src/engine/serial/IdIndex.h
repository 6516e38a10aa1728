#pragma once
// A map from stream object ids to numbers. Ids are usually small and dense (1, 2, 3, …), so those
// live in a plain vector; any other id the format allows (negative, huge) goes to a hash map.
// Saves hold a few hundred objects: this keeps their loading free of a node allocation each.
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine::serial {

class IdIndex {
 public:
  static constexpr int32_t kDenseLimit = 1 << 16;

  void Reserve(size_t n) { dense_.reserve(n + 1); }

  // Stores `value` for `id` unless it has one; returns false (keeping the old one) if it had.
  bool Insert(int32_t id, int32_t value) {
    if (id > 0 && id < kDenseLimit) {
      if (size_t(id) >= dense_.size()) dense_.resize(size_t(id) + 1, kNone);
      if (dense_[size_t(id)] != kNone) return false;
      dense_[size_t(id)] = value;
      return true;
    }
    return sparse_.emplace(id, value).second;
  }

  // The value for `id`, or -1.
  int32_t Find(int32_t id) const {
    if (id > 0 && id < kDenseLimit) return size_t(id) < dense_.size() ? dense_[size_t(id)] : kNone;
    auto it = sparse_.find(id);
    return it == sparse_.end() ? kNone : it->second;
  }

 private:
  static constexpr int32_t kNone = -1;
  std::vector<int32_t> dense_;
  std::unordered_map<int32_t, int32_t> sparse_;
};

}  // namespace engine::serial
