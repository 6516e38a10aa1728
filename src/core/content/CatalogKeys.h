#pragma once
// Tracks the keys of one catalog array: each key once, and (at the end) every key present.
#include <map>
#include <string>

#include "core/EnumText.h"
#include "core/content/ContentProblems.h"

namespace Korvel {

template <class E>
class CatalogKeys {
 public:
  CatalogKeys(std::string file, std::string arrayPath, ContentProblems& problems)
      : file_(std::move(file)), arrayPath_(std::move(arrayPath)), problems_(problems) {}

  // False (with a problem naming the first entry) when the key was already given.
  bool Add(E key, const std::string& path) {
    auto [it, added] = first_.emplace(key, path);
    if (!added) problems_.Add(file_, path, "duplicate key " + EnumName(key) + " (first given at " + it->second + ")");
    return added;
  }
  void RequireAll() const {
    for (int i = 0; i < EnumCount<E>(); ++i)
      if (!first_.count(E(i))) problems_.Add(file_, arrayPath_, "no entry for " + EnumName(E(i)));
  }

 private:
  std::string file_;
  std::string arrayPath_;
  ContentProblems& problems_;
  std::map<E, std::string> first_;
};

}  // namespace Korvel
