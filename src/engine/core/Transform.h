#pragma once
// Transform: position, rotation and scale relative to the parent, and the tree of children.
// World values are computed from the chain of parents on demand (trees are shallow).
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Transform final : public Component {
 public:
  Transform() { wantsFrameCalls_ = false; }
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return int(children_.size()); }
  Transform* GetChild(int index) const;
  Transform* root();
  // A direct or deeper child of this transform with the given object name, or null.
  Transform* Find(const std::string& name) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  bool IsChildOf(const Transform& other) const;

  // worldPositionStays: keep the world pose (local values recomputed) or keep the local values.
  // A null parent puts the object at its scene's root.
  void SetParent(Transform* parent, bool worldPositionStays = true);

  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
  void SetLocalEulerAngles(const Vec3& deg) { SetLocalRotation(math::Euler(deg)); }

  // A root's world pose is its local one, read here; a child's is worked out up the chain.
  Vec3 position() const { return parent_ ? ChainPosition() : localPosition_; }
  Quat rotation() const { return parent_ ? ChainRotation() : localRotation_; }
  Vec3 lossyScale() const { return parent_ ? ChainScale() : localScale_; }
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  void SetPositionAndRotation(const Vec3& p, const Quat& q);
  Vec3 eulerAngles() const { return math::EulerAngles(rotation()); }
  void SetEulerAngles(const Vec3& deg) { SetRotation(math::Euler(deg)); }

  Vec3 forward() const { return rotation() * math::kForward; }
  Vec3 right() const { return rotation() * math::kRight; }
  Vec3 up() const { return rotation() * math::kUp; }
  void SetForward(const Vec3& f) { SetRotation(math::LookRotation(f)); }

  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;
  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
  Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
  Vec3 TransformVector(const Vec3& v) const;

  void Translate(const Vec3& delta, bool worldSpace = false);
  // Euler degrees, about the local axes unless worldSpace.
  void Rotate(const Vec3& eulerDeg, bool worldSpace = false);
  void Rotate(const Vec3& axis, float degrees, bool worldSpace = false);
  void LookAt(const Vec3& worldPoint, const Vec3& up = math::kUp);

  // Bumped whenever this transform's or an ancestor's pose changes (systems may poll it).
  uint32_t version() const { return version_; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;
  void Changed();
  void DetachFromParent();
  Vec3 ChainPosition() const;
  Quat ChainRotation() const;
  Vec3 ChainScale() const;

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};
  uint32_t version_ = 0;
};

}  // namespace engine
