// Scene objects: hierarchy, activation and the transform's arithmetic. The lifecycle calls
// themselves are made by the Engine, which knows about build scopes and the frame.
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace cb {

namespace {
// Keeps the object tree consistent while it is moved, switched on or off and searched. Transforms
// store only local values, so world values are worked out on each call by recursing through the
// parents. Changes to the tree or to active and enabled flags bump the engine's structure counter.
// Activation compares the effective state before and after a change and walks down the tree only
// when it differs, leaving the hooks themselves to the engine.
Vector3 Rotate(Vector3 p, float degrees) {
  if (degrees == 0) return p;
  float r = degrees * kPi / 180.0f;
  float c = std::cos(r), s = std::sin(r);
  return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}
}  // namespace

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

// Scale, then rotation, then offset, one level at a time. With scale 2, rotation 90 and position
// (10, 0), the local point (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p{local.x * localScale.x, local.y * localScale.y, local.z * localScale.z};
  p = Rotate(p, localRotationZ) + localPosition;
  const Transform* up = parent();
  return up ? up->TransformPoint(p) : p;
}

// Undoes TransformPoint in the opposite order, outermost parent first. An axis with zero scale is
// divided by 1 instead, which keeps the result free of a division by zero.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Transform* up = parent();
  Vector3 p = up ? up->InverseTransformPoint(world) : world;
  p = Rotate(p - localPosition, -localRotationZ);
  auto safe = [](float v) { return v == 0 ? 1.0f : v; };
  return {p.x / safe(localScale.x), p.y / safe(localScale.y), p.z / safe(localScale.z)};
}

void Transform::SetPosition(Vector3 world) {
  const Transform* up = parent();
  localPosition = up ? up->InverseTransformPoint(world) : world;
}

float Transform::rotationZ() const {
  const Transform* up = parent();
  return localRotationZ + (up ? up->rotationZ() : 0.0f);
}

Vector3 Transform::lossyScale() const {
  const Transform* up = parent();
  Vector3 s = up ? up->lossyScale() : Vector3{1, 1, 1};
  return {s.x * localScale.x, s.y * localScale.y, s.z * localScale.z};
}

GameObject::GameObject(Engine& engine, std::string name_)
    : name(std::move(name_)), engine_(engine), transform_(*this) {
  NoteStructureChange();
}

// The members are destroyed after this body, so component destructors can still reach the engine
// through this object; the engine must outlive it.
GameObject::~GameObject() { NoteStructureChange(); }

void GameObject::NoteStructureChange() { ++engine_.changes.structure; }

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  NoteStructureChange();
  // Under an inactive parent both values are false, so only the flag changes and no hook runs
  // until the parent is activated.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  bool now = activeInHierarchy();
  if (was != now) PropagateActive(now);
}

void GameObject::PropagateActive(bool becameActive) {
  // Index loops: a hook may add components or children while we walk.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (becameActive) {
      engine_.WakeComponent(c);
      // Tested again after waking, because a hook may have disabled the component or deactivated
      // the object.
      if (c->awoken_ && c->enabled_ && activeInHierarchy()) engine_.EnableComponent(c);
    } else {
      engine_.DisableComponent(c, /*stopRoutines=*/true);
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    GameObject* child = children_[i].get();
    // A child whose own flag is off was inactive before and stays so. On activation the walk also
    // stops descending once a hook has switched this object off again.
    if (child->activeSelf_ && (!becameActive || activeInHierarchy())) child->PropagateActive(becameActive);
  }
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPosition) {
  // Moving an object under itself or a descendant would close a loop, and the walks up through the
  // parents would never end.
  if (newParent == parent_ || newParent == this || (newParent && newParent->IsChildOf(this))) return;
  // Both values depend on the old parent, so they are read before the move.
  Vector3 world = transform_.position();
  bool was = activeInHierarchy();
  NoteStructureChange();
  std::unique_ptr<GameObject> self = engine_.Detach(this);
  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(std::move(self));
  } else {
    persistent_ = false;
    engine_.sceneRoots_.push_back(std::move(self));
  }
  // Restores the position only; rotation and scale stay local. It comes before the hooks, so they
  // see the final place.
  if (keepWorldPosition) transform_.SetPosition(world);
  bool now = activeInHierarchy();
  if (was != now) PropagateActive(now);
}

int GameObject::siblingIndex() const {
  const auto& list = engine_.OwnerList(const_cast<GameObject*>(this));
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = engine_.OwnerList(this);
  int from = siblingIndex();
  if (from < 0) return;
  int to = ClampInt(index, 0, static_cast<int>(list.size()) - 1);
  if (from == to) return;
  NoteStructureChange();
  // The index counts positions after removal: in A, B, C, D, moving A to 2 leaves B, C, D and then
  // gives B, C, A, D.
  std::unique_ptr<GameObject> self = std::move(list[from]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(self));
}

void GameObject::SetAsLastSibling() {
  SetSiblingIndex(static_cast<int>(engine_.OwnerList(this).size()) - 1);
}

// An empty path gives this object. The first child with a matching name is taken at each step,
// with no return to a later namesake if the rest of the path fails.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& child : at->children_)
      if (child->name == part) { next = child.get(); break; }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at);
}

// A child's whole subtree is searched before its next sibling.
GameObject* GameObject::FindDescendant(std::string_view childName) const {
  for (auto& child : children_) {
    if (child->name == childName) return child.get();
    if (GameObject* found = child->FindDescendant(childName)) return found;
  }
  return nullptr;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* o = parent_; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

std::string GameObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name : name;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // Set before the engine is told, since the component reaches its engine through this pointer.
  raw->gameObject_ = this;
  NoteStructureChange();
  components_.push_back(std::move(component));
  engine_.ComponentAttached(raw);
}

Component::~Component() {
  // A component that was never attached has no engine to notify.
  if (!gameObject_) return;
  gameObject_->NoteStructureChange();
  gameObject_->engine().routines.StopAll(this);
}

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  gameObject_->NoteStructureChange();
  enabled_ = enabled;
  // On an inactive object the flag is only stored; PropagateActive reads it at the next
  // activation.
  if (!gameObject_->activeInHierarchy()) return;
  if (enabled) {
    engine().WakeComponent(this);
    if (awoken_) engine().EnableComponent(this);
  } else {
    // Disabling a component leaves its routines running, unlike deactivating its object.
    engine().DisableComponent(this, /*stopRoutines=*/false);
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return engine().routines.Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { engine().routines.Stop(handle); }

void Component::StopAllRoutines() { engine().routines.StopAll(this); }

}  // namespace cb
