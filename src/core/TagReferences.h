#pragma once
// The scene-object tags the game compares.
#include <string>

namespace Korvel {

class TagReferences {
 public:
  static const std::string& Entity();
  static const std::string& Player();
  static const std::string& Environment();
  static const std::string& Boundary();
  static const std::string& Bullet();
  static const std::string& Effect();
};

}  // namespace Korvel
