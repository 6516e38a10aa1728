#include "core/TagReferences.h"

namespace Korvel {

namespace {
// Built on first use, so tags read during static set-up elsewhere are never empty.
const std::string& Tag(int i) {
  static const std::string tags[] = {"Entity", "Player", "Environment", "Boundary", "Bullet", "Effect"};
  return tags[i];
}
}  // namespace

const std::string& TagReferences::Entity() { return Tag(0); }
const std::string& TagReferences::Player() { return Tag(1); }
const std::string& TagReferences::Environment() { return Tag(2); }
const std::string& TagReferences::Boundary() { return Tag(3); }
const std::string& TagReferences::Bullet() { return Tag(4); }
const std::string& TagReferences::Effect() { return Tag(5); }

}  // namespace Korvel
