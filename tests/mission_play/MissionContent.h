#pragma once
// The shipped content, read once per test program.
#include <memory>

#include "core/content/Content.h"
#include "core/content/ContentLoader.h"

namespace mission_test {

inline std::shared_ptr<const Korvel::Content> ShippedContent() {
  static const std::shared_ptr<const Korvel::Content> content = [] {
    auto c = std::make_shared<Korvel::Content>();
    Korvel::ContentLoader::LoadForGame(std::filesystem::path(KORVEL_SOURCE_DIR) / "content", *c);
    return c;
  }();
  return content;
}

}  // namespace mission_test
