// The engine: object creation and destruction, the lifecycle calls, and the frame loop.
#include "engine/core/Engine.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace cb {

namespace {

// The options' store, else the program's; a program that gave neither cannot keep anything.
std::unique_ptr<PreferenceStore> TakeStore(EngineOptions& options, Log& log) {
  if (options.preferenceStore) return std::move(options.preferenceStore);
  if (auto make = UsedCoreParts().makePreferenceStore) return make(log);
  std::fprintf(stderr, "Engine: no preference store (the program sets its parts with UseCoreParts before its first Engine)\n");
  std::abort();
}

}  // namespace

Engine::Engine(EngineOptions options)
    : prefsStore_(TakeStore(options, log)),
      prefs(*prefsStore_),
      folders(std::move(options.folders)),
      requests(log, trace, std::move(options.webTransport)),
      clock_(options.clock ? std::move(options.clock) : std::make_unique<FixedClock>()) {
  if (options.randomSeed != 0) random.Seed(options.randomSeed);
  // A run on a fixed clock reaches the same frames whatever the machine does meanwhile.
  requests.WaitForFileReads(clock_->IsFixed());
  log.SetEchoToStderr(options.logToStderr);
  if (!options.tracePath.empty() && !trace.Open(options.tracePath))
    log.Info("Could not open the trace file " + options.tracePath);
  // Before anything is read or written there: a link in the place of one of the app's folders is
  // set aside for a real folder, never followed.
  for (const std::string* folder : {&folders.temporaryCache, &folders.persistent}) {
    std::error_code ec;
    if (!folder->empty() && std::filesystem::is_symlink(*folder, ec)) folders.MakeReal(*folder, log);
  }
  std::string prefsPath = options.prefsPath;
  if (prefsPath.empty() && !folders.persistent.empty()) prefsPath = files::Join(folders.persistent, "prefs.sqlite3");
  if (prefsPath.empty()) prefsPath = ":memory:";
  prefs.Open(prefsPath);
}

Engine::~Engine() {
  UnloadScene();
  while (!persistentRoots_.empty()) DestroyNow(persistentRoots_.back().get());
  serviceOrder_.clear();
  services_.clear();
  byTypeInfo_.clear();
}

// The parent's child list or the scene's root list owns the object; the returned pointer is only
// borrowed.
GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = object.get();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(object));
  } else {
    sceneRoots_.push_back(std::move(object));
  }
  return raw;
}

GameObject* Engine::Instantiate(const ObjectTemplate& objectTemplate, GameObject* parent) {
  // The scope closes after the template has returned, so components wake with their fields filled
  // in, yet before the caller gets the object.
  BuildScope scope(*this);
  return objectTemplate ? objectTemplate(*this, parent) : nullptr;
}

Engine::BuildScope::BuildScope(Engine& engine) : engine_(engine) { ++engine_.buildDepth_; }

Engine::BuildScope::~BuildScope() {
  // Only the outermost scope wakes anything; an inner one just lowers the depth.
  if (--engine_.buildDepth_ > 0) return;
  // Wake in creation order; a component's Awake may start more builds, which append here.
  for (size_t i = 0; i < engine_.pendingWake_.size(); ++i) {
    Component* c = engine_.pendingWake_[i].get();
    // The reference is null if the component died during the build. A component on an inactive
    // object is passed over, and the list is cleared afterwards, so this pass does not wake it
    // later.
    if (!c || c->destroyed_ || !c->gameObject().activeInHierarchy()) continue;
    engine_.WakeComponent(c);
    // Checked again because Awake may have disabled the component or deactivated its object.
    if (c->enabled_ && c->gameObject().activeInHierarchy()) engine_.EnableComponent(c);
  }
  engine_.pendingWake_.clear();
}

void Engine::ComponentAttached(Component* c) {
  if (buildDepth_ > 0) {
    pendingWake_.emplace_back(c);
    return;
  }
  if (!c->gameObject().activeInHierarchy()) return;
  WakeComponent(c);
  if (c->enabled_) EnableComponent(c);
}

// Does nothing during a build, so activating an object halfway through cannot wake components
// early. The flag is set before the call, so an Awake that leads back here does not run twice.
void Engine::WakeComponent(Component* c) {
  if (c->awoken_ || c->destroyed_ || buildDepth_ > 0) return;
  c->awoken_ = true;
  c->Awake();
}

// `enabledCalled_` keeps OnEnable and OnDisable in strict alternation: neither runs twice in a
// row, and OnDisable runs only after an OnEnable.
void Engine::EnableComponent(Component* c) {
  if (c->enabledCalled_ || !c->awoken_ || c->destroyed_) return;
  c->enabledCalled_ = true;
  c->OnEnable();
}

void Engine::DisableComponent(Component* c, bool stopRoutines) {
  if (stopRoutines) routines.StopAll(c);
  if (!c->enabledCalled_) return;
  c->enabledCalled_ = false;
  c->OnDisable();
}

void Engine::Destroy(GameObject* object, float delay) {
  if (!object) return;
  if (delay <= 0) {
    object->destroyRequested_ = true;
    ++changes.structure;
  }
  pendingDestroys_.push_back({Ref<GameObject>(object), nullptr, time.time() + delay});
}

// A single component gets no mark, so it may still be updated until ProcessDestroys() runs.
void Engine::Destroy(Component* component) {
  if (!component) return;
  pendingDestroys_.push_back({nullptr, Ref<Component>(component), time.time()});
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // Only a root survives on its own; as elsewhere, asking it of a child moves its root.
  while (object->parent_) object = object->parent_;
  if (object->persistent_) return;
  // Detach before setting the flag: OwnerList() picks the list by `persistent_`, and with the flag
  // already set it would search the wrong one and find nothing.
  std::unique_ptr<GameObject> owned = Detach(object);
  object->persistent_ = true;
  persistentRoots_.push_back(std::move(owned));
}

std::vector<std::unique_ptr<GameObject>>& Engine::OwnerList(GameObject* object) {
  if (object->parent_) return object->parent_->children_;
  return object->persistent_ ? persistentRoots_ : sceneRoots_;
}

std::unique_ptr<GameObject> Engine::Detach(GameObject* object) {
  auto& list = OwnerList(object);
  auto it = std::find_if(list.begin(), list.end(), [&](auto& o) { return o.get() == object; });
  if (it == list.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  list.erase(it);
  return owned;
}

// OnDisable runs before the component counts as destroyed, and OnDestroy only if Awake ran.
// Routines are stopped a second time at the end because either hook may have started new ones.
void Engine::DestroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  DisableComponent(c, true);
  c->destroyed_ = true;
  if (c->awoken_) c->OnDestroy();
  routines.StopAll(c);
}

void Engine::DestroyComponentsOf(GameObject* object) {
  // Children first, so a parent's OnDestroy comes after its whole subtree's. Index loops: a
  // hook may add components or children while we walk.
  for (size_t i = 0; i < object->children_.size(); ++i) DestroyComponentsOf(object->children_[i].get());
  for (size_t j = 0; j < object->components_.size(); ++j) DestroyComponentNow(object->components_[j].get());
}

// All hooks in the subtree run while its objects still exist; only then is the memory freed, in
// one go.
void Engine::DestroyNow(GameObject* object) {
  DestroyComponentsOf(object);
  Detach(object).reset();
}

void Engine::ProcessDestroys() {
  double now = time.time();
  // Destroying may queue more destroys; those wait for the next frame.
  std::vector<PendingDestroy> due;
  for (auto it = pendingDestroys_.begin(); it != pendingDestroys_.end();) {
    // The small tolerance lets a destroy through when rounding in the summed frame times leaves it
    // a hair short of its due time.
    if (it->at <= now + 1e-9) {
      due.push_back(std::move(*it));
      it = pendingDestroys_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& d : due) {
    // An earlier entry of the same batch may have destroyed this one's target; both references are
    // then null and the entry is skipped.
    if (GameObject* o = d.object.get()) {
      DestroyNow(o);
    } else if (Component* c = d.component.get()) {
      DestroyComponentNow(c);
      auto& list = c->gameObject().components_;
      auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
      if (it != list.end()) list.erase(it);
    }
  }
}

void Engine::UnloadScene() {
  for (auto& s : serviceOrder_) s->OnSceneUnloading();
  while (!sceneRoots_.empty()) DestroyNow(sceneRoots_.back().get());
  // What the scene held (its many small blocks among the rest) goes back to the system, so a
  // long session does not keep the high-water mark of every scene it went through.
  ReturnFreeMemory();
}

void Engine::ReturnFreeMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

// Walks the trees depth first with an explicit stack, pushing in reverse so that siblings come off
// in order. For "A/B/C" it looks for "A" at any depth and hands "B/C" to FindChild; if that fails,
// the walk goes on to the next "A".
template <class Found>
void Engine::VisitMatches(std::string_view path, bool includeInactive, Found&& found) const {
  if (path.empty()) return;
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  std::vector<const GameObject*> stack;
  auto search = [&](const std::vector<std::unique_ptr<GameObject>>& roots) -> bool {
    stack.clear();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
      const GameObject* o = stack.back();
      stack.pop_back();
      // Skipping an inactive object skips its whole subtree, so `activeSelf` is enough here. A
      // match further down the path needs the full check below.
      if (!includeInactive && !o->activeSelf()) continue;
      if (o->name == first) {
        GameObject* match = rest.empty() ? const_cast<GameObject*>(o) : o->FindChild(rest);
        if (match && (includeInactive || match->activeInHierarchy()) && found(match)) return true;
      }
      for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(it->get());
    }
    return false;
  };
  // The persistent objects are searched only if `found` did not end the search in the scene.
  if (!search(sceneRoots_)) search(persistentRoots_);
}

GameObject* Engine::Find(std::string_view path, bool includeInactive) const {
  GameObject* first = nullptr;
  VisitMatches(path, includeInactive, [&first](GameObject* match) {
    first = match;
    return true;
  });
  return first;
}

std::vector<GameObject*> Engine::FindAll(std::string_view path, bool includeInactive) const {
  std::vector<GameObject*> all;
  VisitMatches(path, includeInactive, [&all](GameObject* match) {
    all.push_back(match);
    return false;
  });
  return all;
}

// Collects first and calls afterwards, so hooks may change the tree freely. A component added
// during the calls waits for a later pass.
void Engine::RunUpdates(bool late) {
  updateList_.clear();
  auto collect = [&](const std::vector<std::unique_ptr<GameObject>>& roots) {
    for (auto& root : roots) {
      if (!root->activeSelf()) continue;
      // Explicit stack of active objects, in tree order.
      std::vector<GameObject*>& stack = walkStack_;
      stack.clear();
      stack.push_back(root.get());
      while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components_)
          if (c->enabled_ && c->awoken_ && !c->destroyed_) updateList_.emplace_back(c.get());
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
          if ((*it)->activeSelf()) stack.push_back(it->get());
      }
    }
  };
  collect(sceneRoots_);
  collect(persistentRoots_);
  for (auto& ref : updateList_) {
    Component* c = ref.get();
    // Checked again just before the call, since an earlier component in this pass may have
    // destroyed or disabled this one.
    if (!c || c->destroyed_ || !c->isActiveAndEnabled() || c->gameObject().destroyRequested()) continue;
    if (late) {
      // A component that came after this frame's Update pass has not had its Start, so its
      // LateUpdate waits as well.
      if (c->started_) c->LateUpdate();
      continue;
    }
    if (!c->started_) {
      c->started_ = true;
      c->Start();
      // Start may switch its own component off, in which case Update must not follow.
      if (!c->isActiveAndEnabled()) continue;
    }
    c->Update();
  }
}

void Engine::ServiceFault(const char* what, std::type_index type) const {
  int status = 0;
  char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && readable ? readable : type.name();
  std::free(readable);
  // The log is the engine's own; writing the last line before stopping changes nothing else.
  const_cast<Log&>(log).Info(std::string("Engine: ") + what + name);
  // abort() need not flush open streams, so the last log line could be lost without this.
  std::fflush(nullptr);
  std::abort();
}

void Engine::RunFrame() {
  time.BeginFrame(clock_->NextFrameDelta());
  // A store read late, and the lines its writer has for the log.
  prefs.Poll();
  for (auto& s : serviceOrder_) s->OnFrameStart();
  for (auto& s : serviceOrder_) s->OnInput();
  for (auto& s : serviceOrder_) s->OnPointerEvents();
  RunUpdates(false);
  requests.Poll(time.frameCount());
  routines.ResumeWaiting();
  tweens.Advance(time.deltaTime());
  RunUpdates(true);
  for (auto& s : serviceOrder_) s->OnRender();
  routines.ResumeEndOfFrame();
  ProcessDestroys();
  scenes.ProcessLoads();
}

void Engine::RunFor(double seconds) {
  // The slack absorbs rounding: 60 frames of 1/60 s may sum to slightly under 1 s, and without it
  // a 61st frame would run. Zero seconds runs no frame.
  double end = time.time() + seconds - 1e-6;
  while (time.time() < end && !quitRequested) RunFrame();
}

void Engine::Quit() {
  quitRequested = true;
  // The list is emptied before the hooks run, so a second Quit() does not repeat them.
  quitHooks_.Run(/*once=*/true);
}

void Engine::EnterBackground() {
  log.Info("The app went to the background; keeping the work in hand");
  // The hooks stay registered and run again each time the app goes to the background, so they must
  // bear being repeated.
  backgroundHooks_.Run(/*once=*/false);
}

}  // namespace cb
