#pragma once
// Object templates: a named builder that fills a fresh object tree with its components,
// children and authored values. The builder receives the root object, which stays asleep until
// the builder returns; then the whole tree awakes at once, parents before children.
#include <functional>
#include <string>

namespace engine {

class GameObject;

struct Template {
  std::string name;
  std::function<void(GameObject& root)> build;
  explicit operator bool() const { return bool(build); }
};

}  // namespace engine
