#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform* Transform::GetChild(int index) const {
  return index >= 0 && index < int(children_.size()) ? children_[size_t(index)] : nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::Find(const std::string& name) const {
  // Direct children are all checked before any deeper search, so a near match wins over a deeper
  // one in an earlier branch.
  for (Transform* c : children_)
    if (c->gameObject().name() == name) return c;
  for (Transform* c : children_)
    if (Transform* t = c->Find(name)) return t;
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : gameObject().scene().roots();
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : int(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : gameObject().scene().roots_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  // The range is taken after the erase, so index is the final position: moving A to 2 in A, B, C
  // leaves B, C and gives B, C, A.
  index = std::clamp(index, 0, int(list.size()));
  list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// True for the transform itself too, so SetParent also refuses to put a transform under itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::DetachFromParent() {
  if (parent_) {
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    parent_ = nullptr;
  } else {
    gameObject().scene().RemoveRoot(this);
  }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(*this)) return;  // would make a loop
  // The world pose depends on the old parents, so it must be read before the detach.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();

  DetachFromParent();
  GameObject& obj = gameObject();
  Scene& target = newParent ? newParent->gameObject().scene() : obj.scene();
  if (&target != &obj.scene()) {
    // Moving between scenes moves the object (and its subtree) into the new scene's ownership.
    std::vector<GameObject*> tree;
    std::vector<Transform*> stack{this};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      tree.push_back(&t->gameObject());
      for (Transform* c : t->children_) stack.push_back(c);
    }
    // Held before the loop because the first pass already changes this object's scene_. Only the
    // unique_ptrs move, so the raw pointers in the tree stay valid.
    Scene& from = obj.scene();
    for (GameObject* g : tree) {
      target.Put(from.Take(g));
      g->scene_ = &target;
    }
  }
  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(this);
  } else {
    target.AddRoot(this);
  }
  // Solves for the local values that give the saved world pose under the new parent. With an
  // unrotated parent at x 10 and scale 2, world x 14 becomes local 2. An axis where the parent's
  // scale is zero has no solution and gets 0.
  if (worldPositionStays) {
    if (newParent) {
      Quat pr = newParent->rotation();
      Vec3 ps = newParent->lossyScale();
      localPosition_ = newParent->InverseTransformPoint(worldPos);
      localRotation_ = glm::normalize(glm::inverse(pr) * worldRot);
      localScale_ = Vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                         ps.z != 0 ? worldScale.z / ps.z : 0);
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  Changed();
  // A root counts as having an active parent unless its scene is still being built.
  bool parentActive = newParent ? newParent->gameObject().activeInHierarchy() : !target.isBuilding();
  obj.RefreshActive(parentActive);
}

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  Changed();
}
void Transform::SetLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  Changed();
}
void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  Changed();
}

Vec3 Transform::ChainPosition() const { return parent_->TransformPoint(localPosition_); }
Quat Transform::ChainRotation() const { return parent_->rotation() * localRotation_; }
Vec3 Transform::ChainScale() const { return parent_->lossyScale() * localScale_; }

void Transform::SetPosition(const Vec3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Changed();
}
void Transform::SetRotation(const Quat& q) {
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  Changed();
}
void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  // As SetPosition then SetRotation, with one change notice for the subtree.
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  Changed();
}

Mat4 Transform::localToWorldMatrix() const {
  Mat4 local =
      glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1), localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}
Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::TransformPoint(const Vec3& p) const {
  Vec3 local = localPosition_ + localRotation_ * (localScale_ * p);
  return parent_ ? parent_->TransformPoint(local) : local;
}

// Undoes TransformPoint from the outermost parent inwards: position, then rotation, then scale.
// Unrotated, with local position 1 and scale 2, 5 becomes (5 - 1) / 2 = 2.
Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
  Vec3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
  Vec3 v = glm::inverse(localRotation_) * (inParent - localPosition_);
  return Vec3(localScale_.x != 0 ? v.x / localScale_.x : 0, localScale_.y != 0 ? v.y / localScale_.y : 0,
              localScale_.z != 0 ? v.z / localScale_.z : 0);
}

Vec3 Transform::TransformVector(const Vec3& v) const {
  Vec3 local = localRotation_ * (localScale_ * v);
  return parent_ ? parent_->TransformVector(local) : local;
}

void Transform::Translate(const Vec3& delta, bool worldSpace) {
  // A local delta is rotated but not scaled, so its length is in world units even under a scaled
  // parent.
  SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vec3& eulerDeg, bool worldSpace) {
  Quat q = math::Euler(eulerDeg);
  if (worldSpace) {
    // Multiplying q on the left turns about the world axes, on the right about the object's own.
    SetRotation(q * rotation());
  } else {
    SetLocalRotation(localRotation_ * q);
  }
}

void Transform::Rotate(const Vec3& axis, float degrees, bool worldSpace) {
  Quat q = math::AngleAxis(degrees, axis);
  if (worldSpace) {
    SetRotation(q * rotation());
  } else {
    SetLocalRotation(localRotation_ * q);
  }
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& up) {
  Vec3 d = worldPoint - position();
  if (glm::length(d) > math::kEpsilon) SetRotation(math::LookRotation(d, up));
}

void Transform::Changed() {
  ++version_;
  for (Transform* c : children_) c->Changed();
}

}  // namespace engine
