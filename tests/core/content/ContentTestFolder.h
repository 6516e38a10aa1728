#pragma once
// A copy of the shipped content in a temporary folder, to break one piece of it at a time.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "EngineFixture.h"

class ContentTestFolder {
 public:
  static std::filesystem::path Shipped() { return std::filesystem::path(KORVEL_SOURCE_DIR) / "content"; }

  ContentTestFolder() { std::filesystem::copy(Shipped(), path(), std::filesystem::copy_options::recursive); }
  std::filesystem::path path() const { return temp_.path() / "content"; }

  std::string Text(const std::string& file) const {
    std::ifstream in(path() / file);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void Write(const std::string& file, const std::string& text) const { std::ofstream(path() / file) << text; }
  // Sets (or, with a null value and erase, removes) the value at a JSON pointer.
  void Patch(const std::string& file, const std::string& pointer, const nlohmann::ordered_json& value,
             bool erase = false) const {
    auto doc = nlohmann::ordered_json::parse(Text(file));
    nlohmann::ordered_json::json_pointer p(pointer);
    if (erase)
      doc[p.parent_pointer()].erase(p.back());
    else
      doc[p] = value;
    Write(file, doc.dump(2));
  }

 private:
  testing_support::TempFolder temp_;
};
