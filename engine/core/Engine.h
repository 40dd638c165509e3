// The engine object: one per running app (two can live side by side in a test). It owns the core
// services (time, log, trace, random numbers, preferences, folders, requests, routines, tweens,
// scenes), the scene graph, and the services that higher layers add (renderer, event system,
// platform). RunFrame() is the one place the frame order is written down: input, pointer events,
// Update, finished requests and waiting routines, tweens, LateUpdate, cameras and canvases,
// end-of-frame routines, destroys, then a finished scene load.
//
// Start here: make an Engine, give the scene manager a build list, load a scene, call RunFrame()
// once a frame. Components reach everything through engine().
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/CoreParts.h"
#include "engine/core/EngineService.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/Tween.h"
#include "engine/core/WallClock.h"
#include "engine/core/WebRequest.h"
#include "engine/core/WebTransport.h"

namespace cb {

// A function that builds an object tree under `parent` and returns its root.
using ObjectTemplate = std::function<GameObject*(Engine& engine, GameObject* parent)>;

struct EngineOptions {
  std::unique_ptr<Clock> clock;      // default: the fixed 1/60 s clock
  AppFolders folders;
  std::string tracePath;             // empty: no trace
  std::string prefsPath;             // empty: folders.persistent + "/prefs.sqlite3"; ":memory:" for tests
  uint32_t randomSeed = 0;           // 0: seeded from the machine
  bool logToStderr = true;
  // This engine's own store and transport in place of the program's (CoreParts).
  std::unique_ptr<PreferenceStore> preferenceStore;
  std::unique_ptr<WebTransport> webTransport;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Core services.
  Time time;
  WallClock wallClock{time};
  Trace trace{time};
  Log log{&trace};
  Random random;

 private:
  std::unique_ptr<PreferenceStore> prefsStore_;

 public:
  PreferenceStore& prefs;
  AppFolders folders;
  WebRequests requests;
  RoutineScheduler routines{time, log};
  Tweens tweens{random};
  SceneManager scenes{*this};
  Clock& clock() { return *clock_; }

  // What has changed in this engine's scene, counted, so that what depends only on the scene (a
  // canvas's layout) is worked out again only when a count has moved.
  struct SceneChanges {
    // Objects made, gone or going, moved, reordered, shown or hidden; components added, removed,
    // enabled or disabled.
    uint64_t structure = 0;
    uint64_t rects = 0;         // anchors, pivot, position or size of a layout rectangle
    uint64_t rectsRemoved = 0;  // layout rectangles gone
  };
  SceneChanges changes;

  // Services of higher layers, one per type. The same rule for every service:
  // - Get<T>() is the one service of type T; an engine without one writes one log line naming
  //   the type and stops the program (a missing service is a fault of the set-up, not a state
  //   the app handles);
  // - GetService<T>() is the same service or null, for code that also works without it;
  // - AddService<T>() of a type already there writes one log line and stops the program too.
  template <class T, class... Args>
  T& AddService(Args&&... args) {
    const std::type_index type(typeid(T));
    if (services_.count(type)) ServiceFault("a second service of type ", type);
    auto service = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *service;
    services_[type] = service.get();
    byTypeInfo_.push_back({&typeid(T), service.get()});
    serviceOrder_.push_back(std::move(service));
    return ref;
  }
  template <class T>
  T& Get() const {
    if (T* service = GetService<T>()) return *service;
    ServiceFault("no service of type ", std::type_index(typeid(T)));
  }
  template <class T>
  T* GetService() const {
    // Draws ask for the renderer thousands of times a frame: the type's own record is looked for
    // first (one comparison of addresses each), the map only when it is not found that way.
    for (const auto& [info, service] : byTypeInfo_)
      if (info == &typeid(T)) return static_cast<T*>(service);
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // Objects. A new object is a root of the active scene unless a parent is given. Components
  // added while a template or a scene is being built wake (Awake, OnEnable) when the build ends,
  // so their fields are filled in first; outside a build they wake at once.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  GameObject* Instantiate(const ObjectTemplate& objectTemplate, GameObject* parent = nullptr);
  // Destroys at the end of this frame (or `delay` seconds later); until then it still counts.
  void Destroy(GameObject* object, float delay = 0);
  void Destroy(Component* component);
  // The object (a root) survives scene changes.
  void DontDestroyOnLoad(GameObject* object);

  // An active object by name, or by path "A/B/C" (A anywhere, then direct children), in the
  // active scene and then among the persistent objects.
  GameObject* Find(std::string_view path, bool includeInactive = false) const;
  // Every object that `path` names, as Find matches them, in the order Find meets them (names
  // repeat: each swatch has its CoinsIcon).
  std::vector<GameObject*> FindAll(std::string_view path, bool includeInactive = false) const;
  const std::vector<std::unique_ptr<GameObject>>& sceneRoots() const { return sceneRoots_; }
  const std::vector<std::unique_ptr<GameObject>>& persistentRoots() const { return persistentRoots_; }

  // Runs one frame, in the order above.
  void RunFrame();
  // Runs frames until `seconds` of app time have passed.
  void RunFor(double seconds);
  bool quitRequested = false;

  // The process is about to end (the window closed, a signal, the platform's quit, the run is
  // over). Work still in hand (a picture being coloured) is kept by a hook; Quit() runs each hook
  // once. Whoever adds a hook removes it when it goes.
  int AddQuitHook(std::function<void()> hook) { return quitHooks_.Add(std::move(hook)); }
  void RemoveQuitHook(int id) { quitHooks_.Remove(id); }
  void Quit();
  // The app goes out of sight (a phone's home button), where the platform may end it without a
  // word: each hook keeps the work in hand now, and the app carries on as it was when it is back.
  int AddBackgroundHook(std::function<void()> hook) { return backgroundHooks_.Add(std::move(hook)); }
  void RemoveBackgroundHook(int id) { backgroundHooks_.Remove(id); }
  void EnterBackground();
  // Hands the allocator's free room back to the system, after letting go of much at once.
  void ReturnFreeMemory();

  // Build scope: components created inside wake together when the outermost scope ends.
  class BuildScope {
   public:
    explicit BuildScope(Engine& engine);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Engine& engine_;
  };

 private:
  [[noreturn]] void ServiceFault(const char* what, std::type_index type) const;
  // The search of Find and FindAll: calls `found` with each match in turn until it returns true.
  template <class Found>
  void VisitMatches(std::string_view path, bool includeInactive, Found&& found) const;

  friend class GameObject;
  friend class Component;
  friend class SceneManager;

  void WakeComponent(Component* component);
  void ComponentAttached(Component* component);
  void EnableComponent(Component* component);
  void DisableComponent(Component* component, bool stopRoutines);
  void DestroyNow(GameObject* object);
  void DestroyComponentsOf(GameObject* object);
  void DestroyComponentNow(Component* component);
  void ProcessDestroys();
  void UnloadScene();
  void RunUpdates(bool late);
  std::unique_ptr<GameObject> Detach(GameObject* object);
  std::vector<std::unique_ptr<GameObject>>& OwnerList(GameObject* object);

  std::unique_ptr<Clock> clock_;
  std::unordered_map<std::type_index, EngineService*> services_;
  std::vector<std::pair<const std::type_info*, EngineService*>> byTypeInfo_;
  std::vector<std::unique_ptr<EngineService>> serviceOrder_;

  std::vector<std::unique_ptr<GameObject>> sceneRoots_;
  std::vector<std::unique_ptr<GameObject>> persistentRoots_;

  int buildDepth_ = 0;
  std::vector<Ref<Component>> pendingWake_;
  struct PendingDestroy {
    Ref<GameObject> object;
    Ref<Component> component;
    double at;
  };
  std::vector<PendingDestroy> pendingDestroys_;
  std::vector<Ref<Component>> updateList_;  // reused every frame
  std::vector<GameObject*> walkStack_;
  // Callbacks by id; a hook may add or remove hooks while the list runs.
  class HookList {
   public:
    int Add(std::function<void()> hook) {
      hooks_.emplace_back(++next_, std::move(hook));
      return next_;
    }
    void Remove(int id) {
      std::erase_if(hooks_, [id](const auto& entry) { return entry.first == id; });
    }
    void Run(bool once) {
      auto hooks = once ? std::move(hooks_) : hooks_;
      if (once) hooks_.clear();
      for (auto& [id, hook] : hooks)
        if (hook) hook();
    }

   private:
    std::vector<std::pair<int, std::function<void()>>> hooks_;
    int next_ = 0;
  };
  HookList quitHooks_, backgroundHooks_;
};

}  // namespace cb
