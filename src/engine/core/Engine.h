#pragma once
// Engine: the running world of one game (or one test). It owns the scenes, time, random numbers,
// input, timed processes and the engine systems (physics, animation, audio, interface...), and
// runs one frame at a time:
//
//   1. input: pointer and key events pushed since the last frame are applied; a background
//      scene load moves on
//   2. join point: components enabled since the last frame get Start and join the frame lists
//   3. systems' InputStep: the interface hands this frame's touches to its widgets, so pointer
//      handlers have run before anything of this frame reads what they set (a press is seen by
//      the Update of the frame in which it arrives)
//   4. fixed steps (0.02 s of game time each, as many as the game time owes): FixedUpdate,
//      systems' FixedStep (physics and its contact calls), processes waiting for NextFixedStep
//   5. join point, then Update
//   6. processes waiting on game time, real time, the next frame or a condition; delayed calls
//   7. systems' AfterUpdate (animation, particles, audio, interface layout, platform services),
//      then LateUpdate
//   8. systems' Render
//   9. processes waiting for EndOfFrame
//  10. deferred destroys (OnDisable, then OnDestroy, then the memory goes and Refs read null)
//  11. a requested scene change: the old scene's objects are destroyed, the new one is built
//      and awakes, then sceneLoaded is raised
//
// In each of its turns the systems go in the order of SystemTurn, whichever of them was created
// first.
//
// Only one Engine exists at a time; Engine::Current() reaches it.
#include <cassert>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/process/Scheduler.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"

namespace engine {

// The fixed order in which the engine systems take each of their turns, so that a frame runs
// the same whichever system was created first. In AfterUpdate: animation before particles and
// audio (an animation may start either), the interface after them (it lays out what animations
// moved), the platform services' answers last. Physics alone has fixed steps; the render lists
// take no turn.
enum class SystemTurn : uint8_t { Physics, Animation, Particles, Audio, Interface, Services, RenderWorld };

// A part of the engine that takes its turn in the frame (physics, animation, audio, ...).
class EngineSystem {
 public:
  explicit EngineSystem(SystemTurn turn) : turn_(turn) {}
  virtual ~EngineSystem() = default;
  SystemTurn turn() const { return turn_; }

  virtual void InputStep() {}
  virtual void FixedStep(float dt) {}
  virtual void AfterUpdate(float dt) {}
  virtual void Render() {}
  // The application went to the background (true) or came back (false), before the components
  // hear of it.
  virtual void OnApplicationPause(bool paused) {}

 private:
  SystemTurn turn_;
};

// A background scene load. progress runs up to 0.9 and stays there while activation is held;
// once allowed, the scene activates at the end of a frame, progress becomes 1 and isDone true.
class SceneLoadOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return name_; }

 private:
  friend class Engine;
  std::string name_;
  float progress_ = 0;
  int framesLoading_ = 0;
  bool done_ = false;
};

class Engine {
 public:
  struct Options {
    uint64_t seed = 0x4b6f7276656cULL;
    // Frames a background load takes to reach 0.9 (stands in for reading the scene's assets).
    int sceneLoadFrames = 6;
  };

  Engine();
  explicit Engine(Options options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  Time& time() { return time_; }
  Random& random() { return random_; }
  Scheduler& scheduler() { return scheduler_; }
  Input& input() { return input_; }
  Screen& screen() { return screen_; }

  // ---- frames ----
  // Runs one frame with this much real time passed (clamped to time.maximumDeltaTime).
  void Frame(float realDeltaSeconds);
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();

  // ---- objects ----
  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
  GameObject* Instantiate(const Template& tmpl, Transform* parent = nullptr);
  GameObject* Instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation,
                          Transform* parent = nullptr);
  GameObject* Instantiate(const std::string& templateName, const Vec3& position, const Quat& rotation,
                          Transform* parent = nullptr);
  // Queued to the end of the frame. A null or already-destroyed target logs a warning.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Moves the object's whole tree into the persistent scene (it must be a root).
  void DontDestroyOnLoad(GameObject& object);

  void RegisterTemplate(Template tmpl);
  const Template* FindTemplate(const std::string& name) const;

  // ---- scenes ----
  void RegisterScene(const std::string& name, std::function<void(Scene&)> builder);
  bool HasScene(const std::string& name) const { return sceneBuilders_.count(name) != 0; }
  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  // Changes scene at the end of this frame. An unknown name logs an error and changes nothing.
  bool LoadScene(const std::string& name);
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
  Event<const std::string&> sceneLoaded;
  // The first object with this name in the active scene, then in the persistent one.
  GameObject* Find(const std::string& name) const;
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;

  // ---- systems ----
  // Takes the system's place in the order of SystemTurn (after any of the same turn). One
  // system of a type: adding a second is a mistake.
  template <class T>
  T& AddSystem(std::unique_ptr<T> system) {
    assert(!GetSystem<T>() && "this engine already has a system of that type");
    T& ref = *system;
    systemsByType_[std::type_index(typeid(T))] = system.get();
    systemsSeen_.push_back({&typeid(T), system.get()});
    InsertSystem(std::move(system));
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    // The few systems there are, by the address of their type's record first (asked for on
    // every contact and every emitter switched on); by type name only when that finds none.
    for (const auto& [type, system] : systemsSeen_)
      if (type == &typeid(T)) return static_cast<T*>(system);
    auto it = systemsByType_.find(std::type_index(typeid(T)));
    return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
  }
  // The turns of the systems there are, in the order they take them.
  std::vector<SystemTurn> systemOrder() const;

  // ---- class-wide values ----
  // Game classes register how to put their class-wide values back; every new Engine runs them,
  // so each test starts clean. Returns true so it can initialise a static.
  static bool RegisterClassReset(std::function<void()> reset);

  // Counts for the demo and tests.
  size_t liveComponentCount() const;
  size_t pendingDestroyCount() const { return destroyQueue_.size() + componentDestroyQueue_.size(); }

 private:
  friend class GameObject;
  friend class Component;

  void JoinPending();
  void QueueJoin(Component* c);
  void Leave(Component* c);
  void CompactLive();
  void RunDestroys();
  void DestroyTreeNow(GameObject* object);
  void KillTree(GameObject* object);  // OnDestroy for the tree, parents first; marks it dead
  void DestroyComponentNow(Component* c);
  void ChangeSceneNow(const std::string& name);
  void AdvanceSceneLoads();
  void InsertSystem(std::unique_ptr<EngineSystem> system);
  template <class F>
  void ForEachSystem(F&& f);
  Scene& CreationScene() { return building_ ? *building_ : *active_; }
  template <class F>
  void ForEachLive(F&& f);

  Options options_;
  Time time_;
  Random random_;
  Scheduler scheduler_;
  Input input_;
  Screen screen_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  Scene* building_ = nullptr;
  std::map<std::string, std::function<void(Scene&)>> sceneBuilders_;
  std::map<std::string, Template> templates_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::map<std::type_index, EngineSystem*> systemsByType_;
  std::vector<std::pair<const std::type_info*, EngineSystem*>> systemsSeen_;

  std::vector<Component*> live_;
  std::vector<Component*> pendingJoin_;
  bool liveHasHoles_ = false;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::optional<std::string> sceneRequest_;
  std::vector<std::shared_ptr<SceneLoadOperation>> loads_;
  double fixedAccumulator_ = 0;
};

// Shorthands on the current engine.
inline GameObject* Instantiate(const Template& t, const Vec3& p, const Quat& r, Transform* parent = nullptr) {
  return Engine::Current().Instantiate(t, p, r, parent);
}
inline GameObject* Instantiate(const Template& t, Transform* parent = nullptr) {
  return Engine::Current().Instantiate(t, parent);
}
inline void Destroy(GameObject* o) { Engine::Current().Destroy(o); }
inline void Destroy(Component* c) { Engine::Current().Destroy(c); }
inline void DontDestroyOnLoad(GameObject& o) { Engine::Current().DontDestroyOnLoad(o); }

}  // namespace engine
