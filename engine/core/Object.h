// Scene objects and their components: names, the active flag, parent and ordered children, the
// transform, components by type, and weak references that go empty when an object goes away.
// Objects are made and destroyed through the Engine (Engine.h), which runs their lifecycle.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace cb {

class Engine;
class GameObject;
class Component;

// Shared by an object and every weak reference to it; cleared when the object goes away.
struct ObjectLife {
  bool alive = true;
};

// Base of GameObject and Component: identity and liveness.
class Object {
 public:
  Object() : life_(std::make_shared<ObjectLife>()) {}
  virtual ~Object() { life_->alive = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  const std::shared_ptr<ObjectLife>& life() const { return life_; }

 private:
  std::shared_ptr<ObjectLife> life_;
};

// A weak reference to an object or component: empty once its target has been destroyed, so a
// field can be tested for "still there" the way the app's coordinators test their references.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target), life_(target ? target->life() : nullptr) {}
  T* get() const {
    auto life = life_.lock();
    return life && life->alive ? target_ : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

 private:
  T* target_ = nullptr;
  std::weak_ptr<ObjectLife> life_;
};

// Position, z rotation (degrees) and scale relative to the parent; y up.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vector3 localPosition;
  float localRotationZ = 0;
  Vector3 localScale{1, 1, 1};

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  // World values, through every parent.
  Vector3 position() const { return TransformPoint({0, 0, 0}); }
  void SetPosition(Vector3 world);
  float rotationZ() const;
  Vector3 lossyScale() const;
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

 private:
  GameObject& owner_;
};

class GameObject final : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  std::string name;
  // Drawing layer (0 to 31) that cameras cull by.
  int layer = 0;

  Engine& engine() const { return engine_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  // Runs OnEnable or OnDisable (and Awake on first activation) down the hierarchy, and stops the
  // routines of components that become inactive.
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  // Moves the object under a new parent (nullptr: a root of the active scene). The local
  // transform is kept unless `keepWorldPosition`.
  void SetParent(GameObject* newParent, bool keepWorldPosition = false);
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t index) const { return children_[index].get(); }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // The direct child of that name, or a path "A/B" of direct children; nullptr when absent.
  GameObject* FindChild(std::string_view path) const;
  // Depth-first search of this object's descendants by name.
  GameObject* FindDescendant(std::string_view name) const;
  bool IsChildOf(const GameObject* ancestor) const;
  // "Root/Child/..." from the root of its tree, for messages and the trace.
  std::string Path() const;
  bool persistent() const { return persistent_; }
  bool destroyRequested() const { return destroyRequested_; }
  // Counts a change of this engine's trees (Engine::changes.structure).
  void NoteStructureChange();

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_) {
      if (!includeInactive && !child->activeSelf()) continue;
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& child : children_)
      if (includeInactive || child->activeSelf()) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  friend class Component;
  void Attach(std::unique_ptr<Component> component);
  void PropagateActive(bool becameActive);

  Engine& engine_;
  Transform transform_;
  bool activeSelf_ = true;
  bool persistent_ = false;
  bool destroyRequested_ = false;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Behaviour attached to a GameObject. Override the lifecycle hooks you need; the engine calls
// them in the frame order Engine::RunFrame() writes down.
class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const { return gameObject_->transform(); }
  Engine& engine() const { return gameObject_->engine(); }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

  // Routines are owned by this component: they stop when it is destroyed or its object becomes
  // inactive. Starting one on an inactive object does nothing and returns an empty handle.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // The kinds a walk over many components looks for (a bit each, named by the layer that has
  // them), set once by the kind's constructor: tested in place of a dynamic_cast per component.
  uint32_t kinds() const { return kinds_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 protected:
  void AddKind(uint32_t kind) { kinds_ |= kind; }

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* gameObject_ = nullptr;
  uint32_t kinds_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool destroyed_ = false;
};

}  // namespace cb
