#pragma once
// The shipped content (the repository's content/ folder), read once per test program and shared
// by every test that plays the real catalog.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/content/Content.h"
#include "core/content/ContentLoader.h"

namespace test_support {

inline std::shared_ptr<const Korvel::Content> ShippedContent() {
  static const std::shared_ptr<const Korvel::Content> content = [] {
    auto c = std::make_shared<Korvel::Content>();
    const bool ok = Korvel::ContentLoader::LoadForGame(std::filesystem::path(KORVEL_SOURCE_DIR) / "content", *c);
    EXPECT_TRUE(ok) << "the shipped content has problems (korvel content check lists them)";
    return c;
  }();
  return content;
}

}  // namespace test_support

namespace mission_test {
using test_support::ShippedContent;
}  // namespace mission_test
