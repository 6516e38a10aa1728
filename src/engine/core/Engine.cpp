/*
 * Runs the game's frame: it advances time, calls components and systems in a fixed order, and
 * applies destroys and scene changes at the end. Components wait in pendingJoin_ until JoinPending
 * calls their Start and puts them in live_, the list the per-frame calls walk. Destroy and
 * LoadScene only record a request, because objects must not vanish while those lists are being
 * walked. Two scenes own the objects: the active one, replaced on a scene change, and a persistent
 * one that stays. One engine exists at a time and is reached through Engine::Current().
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/log/Log.h"

namespace engine {
namespace {
Engine* gCurrent = nullptr;

// A static inside the function exists from its first use, so other files can register resets
// during static initialisation, whatever order the files are initialised in.
std::vector<std::function<void()>>& ClassResets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

Time& GameTime() { return Engine::Current().time(); }

// The constant result lets a registration be the initialiser of a static variable.
bool Engine::RegisterClassReset(std::function<void()> reset) {
  ClassResets().push_back(std::move(reset));
  return true;
}

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(Options options) : options_(options), random_(options.seed) {
  assert(!gCurrent && "only one Engine may exist at a time");
  // Set before the resets and the scenes, so code they run can already call Current().
  gCurrent = this;
  for (auto& reset : ClassResets()) reset();
  active_ = std::make_unique<Scene>("");
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
}

Engine::~Engine() {
  // Scenes go first (their components may still reach the engine), then the systems.
  live_.clear();
  pendingJoin_.clear();
  active_.reset();
  persistent_.reset();
  systems_.clear();
  // Cleared last, since destructors run above may still call Current().
  gCurrent = nullptr;
}

Engine& Engine::Current() {
  assert(gCurrent && "no Engine is running");
  return *gCurrent;
}
bool Engine::HasCurrent() { return gCurrent != nullptr; }

// ---- per-frame lists ----------------------------------------------------------------------

void Engine::QueueJoin(Component* c) {
  // A component is either waiting or listed, never queued twice. One that wants no frame calls
  // still passes through the queue once, for its Start.
  if (c->pendingJoin_ || c->listIndex_ >= 0) return;
  if (!c->wantsFrameCalls_ && c->started_) return;
  c->pendingJoin_ = true;
  pendingJoin_.push_back(c);
}

void Engine::Leave(Component* c) {
  if (c->pendingJoin_) {
    c->pendingJoin_ = false;
    pendingJoin_.erase(std::find(pendingJoin_.begin(), pendingJoin_.end(), c));
  }
  // The slot is emptied, not erased, because a component may leave while ForEachLive is walking
  // the list. With A, B, C listed and B leaving, C keeps index 2 until CompactLive moves it to 1.
  if (c->listIndex_ >= 0) {
    live_[size_t(c->listIndex_)] = nullptr;
    c->listIndex_ = -1;
    liveHasHoles_ = true;
  }
}

void Engine::JoinPending() {
  // Start may enable further components; they join in this same pass.
  for (size_t i = 0; i < pendingJoin_.size(); ++i) {
    Component* c = pendingJoin_[i];
    // Cleared before Start, so a component that disables itself there is not erased from the queue
    // being walked. If it enables itself again it is queued a second time, and the listIndex_ test
    // below keeps it from being listed twice.
    c->pendingJoin_ = false;
    if (!c->enabledDelivered_) continue;
    if (!c->started_) {
      c->started_ = true;
      c->Start();
      // Start may have disabled the component, which then must not enter the frame list.
      if (!c->enabledDelivered_) continue;
    }
    if (c->wantsFrameCalls_ && c->listIndex_ < 0) {
      c->listIndex_ = int32_t(live_.size());
      live_.push_back(c);
    }
  }
  pendingJoin_.clear();
}

void Engine::CompactLive() {
  // Must run outside ForEachLive, as it moves entries and renumbers them.
  if (!liveHasHoles_) return;
  liveHasHoles_ = false;
  std::erase(live_, nullptr);
  for (size_t i = 0; i < live_.size(); ++i) live_[i]->listIndex_ = int32_t(i);
}

template <class F>
void Engine::ForEachLive(F&& f) {
  // The count is fixed up front, so a component added during a pass waits for the next one. Slots
  // emptied during the pass are skipped.
  const size_t count = live_.size();
  for (size_t i = 0; i < count; ++i)
    if (Component* c = live_[i]) f(*c);
}

size_t Engine::liveComponentCount() const {
  size_t n = 0;
  for (Component* c : live_) n += c != nullptr;
  return n;
}

// ---- systems -----------------------------------------------------------------------------

void Engine::InsertSystem(std::unique_ptr<EngineSystem> system) {
  // upper_bound puts a system after those with the same turn, so equals run in the order they were
  // added.
  auto at = std::upper_bound(systems_.begin(), systems_.end(), system->turn(),
                             [](SystemTurn turn, const auto& s) { return turn < s->turn(); });
  systems_.insert(at, std::move(system));
}

template <class F>
void Engine::ForEachSystem(F&& f) {
  // A system may join during another's turn (the first particle effect taken from a pool inside
  // a contact call adds the particle updater). It goes to its place in the order: placed after
  // the running system it still takes this turn, placed before it waits for the next. Systems
  // only leave with the engine.
  for (size_t i = 0; i < systems_.size(); ++i) {
    // The pointer identifies the running system even when its index changes. If C runs at index 1
    // and B is inserted before it, C moves to 2; the loop below follows it there, so C is not run
    // twice.
    EngineSystem* running = systems_[i].get();
    f(*running);
    while (systems_[i].get() != running) ++i;  // pushed along by systems placed before it
  }
}

std::vector<SystemTurn> Engine::systemOrder() const {
  std::vector<SystemTurn> out;
  for (auto& s : systems_) out.push_back(s->turn());
  return out;
}

// ---- the frame ---------------------------------------------------------------------------

void Engine::Frame(float realDeltaSeconds) {
  Time& t = time_;
  // A negative delta counts as 0. The upper limit keeps one long stall from causing a flood of
  // fixed steps: with a maximum of 0.1, a 3 s stall advances the game by at most 0.1 s of unscaled
  // time.
  const float realDt = std::clamp(realDeltaSeconds, 0.0f, t.maximumDeltaTime);
  t.unscaledDeltaTime = realDt;
  t.deltaTime = realDt * t.timeScale;
  t.unscaledTime += realDt;
  t.realtimeSinceStartup += realDt;
  t.time += t.deltaTime;
  t.frameCount += 1;
  auto& clock = scheduler_.clock();
  // The scheduler works from its own clock, which must be current before any process resumes.
  clock.frame = t.frameCount;
  clock.realTime = t.unscaledTime;

  input_.BeginFrame();
  AdvanceSceneLoads();
  JoinPending();
  ForEachSystem([](EngineSystem& s) { s.InputStep(); });

  // Fixed steps replay the game time of this frame in 0.02 s pieces.
  fixedAccumulator_ += t.deltaTime;
  // The fixed steps overwrite deltaTime and time with their own values, so the frame's values are
  // kept here and put back after the loop.
  const float frameDelta = t.deltaTime;
  const double frameTime = t.time;
  // The small tolerance keeps a rounding error from postponing a step that is due. With a step of
  // 0.02 and 0.05 accumulated, two steps run and 0.01 carries over to the next frame. At a time
  // scale of 0 nothing accumulates.
  while (fixedAccumulator_ >= t.fixedDeltaTime - 1e-7) {
    fixedAccumulator_ -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    t.deltaTime = t.fixedDeltaTime;
    t.time = t.fixedTime;
    clock.gameTime = t.fixedTime;
    ForEachLive([](Component& c) { c.FixedUpdate(); });
    ForEachSystem([&](EngineSystem& s) { s.FixedStep(t.fixedDeltaTime); });
    scheduler_.ResumeFixedStep();
    t.inFixedStep = false;
    // Components enabled during this step get their Start before the next step's FixedUpdate.
    JoinPending();
  }
  t.deltaTime = frameDelta;
  t.time = frameTime;
  clock.gameTime = frameTime;

  // Needed even when no fixed step ran: a system's InputStep may have enabled components since the
  // first join, and their Start must come before Update.
  JoinPending();
  ForEachLive([](Component& c) { c.Update(); });
  scheduler_.ResumeAfterUpdate();
  ForEachSystem([&](EngineSystem& s) { s.AfterUpdate(t.deltaTime); });
  ForEachLive([](Component& c) { c.LateUpdate(); });
  ForEachSystem([](EngineSystem& s) { s.Render(); });
  scheduler_.ResumeEndOfFrame();

  // By now no pass over components or systems is running, so objects can be freed and the holes in
  // live_ closed.
  RunDestroys();
  CompactLive();
  if (sceneRequest_) {
    // The request is taken out before the change, so a LoadScene made while the new scene is built
    // or woken is kept for a later frame instead of being wiped.
    std::string name = std::move(*sceneRequest_);
    sceneRequest_.reset();
    ChangeSceneNow(name);
  }
}

void Engine::SendApplicationPause(bool paused) {
  ForEachSystem([&](EngineSystem& s) { s.OnApplicationPause(paused); });
  for (Scene* s : {persistent_.get(), active_.get()})
    for (auto& o : s->objects_)
      if (o->activeInHierarchy())
        for (auto& c : o->components_)
          if (c->isActiveAndEnabled()) c->OnApplicationPause(paused);
}

// Unlike pause, quit also reaches disabled components and inactive objects, provided the component
// has awoken.
void Engine::SendApplicationQuit() {
  for (Scene* s : {persistent_.get(), active_.get()})
    for (auto& o : s->objects_)
      for (auto& c : o->components_)
        if (c->awoken_ && !c->destroyed_) c->OnApplicationQuit();
}

// ---- objects -----------------------------------------------------------------------------

GameObject& Engine::CreateGameObject(std::string name, Transform* parent) {
  // A child goes to its parent's scene, so a child of a persistent object is persistent too.
  Scene& scene = parent ? parent->gameObject().scene() : CreationScene();
  return scene.CreateGameObject(std::move(name), parent);
}

GameObject* Engine::Instantiate(const Template& tmpl, Transform* parent) {
  if (!tmpl) {
    log::Error("cannot instantiate the template \"", tmpl.name, "\": it has no builder");
    return nullptr;
  }
  Scene& scene = parent ? parent->gameObject().scene() : CreationScene();
  GameObject& root = scene.CreateGameObject(tmpl.name);
  // Build asleep, then wake the whole tree at once.
  root.building_ = true;
  root.RefreshActive(false);
  if (parent) root.transform().SetParent(parent, false);
  tmpl.build(root);
  root.building_ = false;
  // The parent is read again because the builder may have moved the root. A root without a parent,
  // made while its scene is being built, stays asleep until ChangeSceneNow wakes the scene.
  Transform* p = root.transform().parent();
  root.RefreshActive(p ? p->gameObject().activeInHierarchy() : !scene.isBuilding());
  return &root;
}

GameObject* Engine::Instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation, Transform* parent) {
  // Passed on unwrapped so the missing builder is reported; the wrapper below always has a builder
  // and would hide it.
  if (!tmpl) return Instantiate(tmpl, parent);
  // Place the root before it wakes, so Awake and OnEnable see the final pose.
  Template placed{tmpl.name, [&](GameObject& root) {
                    root.transform().SetPositionAndRotation(position, rotation);
                    tmpl.build(root);
                  }};
  return Instantiate(placed, parent);
}

GameObject* Engine::Instantiate(const std::string& templateName, const Vec3& position, const Quat& rotation,
                                Transform* parent) {
  const Template* t = FindTemplate(templateName);
  if (!t) {
    log::Error("cannot instantiate \"", templateName, "\": no template has that name");
    return nullptr;
  }
  return Instantiate(*t, position, rotation, parent);
}

void Engine::RegisterTemplate(Template tmpl) {
  // The name is copied first because the template is moved from. Registering a name again replaces
  // its template.
  std::string name = tmpl.name;
  templates_[name] = std::move(tmpl);
}

const Template* Engine::FindTemplate(const std::string& name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : &it->second;
}

// Only queues the object, which stays usable until RunDestroys. The flag makes repeated calls in
// the same frame harmless.
void Engine::Destroy(GameObject* object) {
  if (!object) {
    log::Warning("Destroy was called on an object that no longer exists");
    return;
  }
  if (object->destroyQueued_) return;
  object->destroyQueued_ = true;
  destroyQueue_.push_back(object);
}

void Engine::Destroy(Component* component) {
  if (!component) {
    log::Warning("Destroy was called on a component that no longer exists");
    return;
  }
  // Components keep a plain pointer to the transform, which has to live as long as the object.
  if (dynamic_cast<Transform*>(component)) {
    log::Error("a Transform cannot be destroyed; destroy its object instead");
    return;
  }
  if (component->destroyQueued_) return;
  component->destroyQueued_ = true;
  componentDestroyQueue_.push_back(component);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  if (object.transform().parent()) {
    log::Warning("DontDestroyOnLoad only works for root objects: \"", object.name(), "\" has a parent");
    return;
  }
  if (&object.scene() == persistent_.get()) return;
  Scene& from = object.scene();
  // A scene holds children as well as roots in its object list, so the whole tree changes owner.
  // Moving the root alone would leave its children to be freed with the old scene.
  std::vector<GameObject*> tree;
  std::vector<Transform*> stack{&object.transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    tree.push_back(&t->gameObject());
    for (Transform* c : t->children()) stack.push_back(c);
  }
  from.RemoveRoot(&object.transform());
  for (GameObject* g : tree) {
    persistent_->Put(from.Take(g));
    g->scene_ = persistent_.get();
  }
  persistent_->AddRoot(&object.transform());
}

void Engine::RunDestroys() {
  if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;
  // Dead components are only collected here and freed after the scheduler's sweep, since stopped
  // processes may still refer to them.
  std::vector<Component*> deadComponents;
  bool objectsDied = false;
  // Destroys queued by OnDisable/OnDestroy calls are handled in the same pass.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // The queue is moved out before it is walked, so a Destroy made in a callback fills a fresh
    // queue and is handled by the next turn of the loop.
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& ref : components)
      if (Component* c = ref.Get(); c && !c->destroyed_) {
        DestroyComponentNow(c);
        deadComponents.push_back(c);
      }
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : objects)
      if (GameObject* o = ref.Get(); o && !o->dead_) {
        DestroyTreeNow(o);
        objectsDied = true;
      }
  }
  // No coroutine runs here, so the frames of stopped processes can go before their owners.
  scheduler_.Sweep();
  for (Component* c : deadComponents) {
    GameObject* owner = c->gameObject_;
    if (owner->dead_) continue;  // goes with its object below
    std::erase_if(owner->components_, [c](auto& p) { return p.get() == c; });
  }
  if (objectsDied)
    for (Scene* s : {active_.get(), persistent_.get()}) {
      // Roots go first: the test reads each root's object, which the next line frees.
      std::erase_if(s->roots_, [](Transform* t) { return t->gameObject().dead_; });
      std::erase_if(s->objects_, [](auto& o) { return o->dead_; });
    }
}

void Engine::DestroyComponentNow(Component* c) {
  if (c->enabledDelivered_) {
    // Cleared before OnDisable, so a SetEnabled(false) inside the callback does not deliver it
    // again.
    c->enabledDelivered_ = false;
    Leave(c);
    c->OnDisable();
  }
  if (c->awoken_) c->OnDestroy();
  // Set after the callbacks; from here SetEnabled, StartProcess and ScheduleInvoke refuse. The
  // scheduler is cleared afterwards, which also catches whatever OnDisable or OnDestroy started.
  c->destroyed_ = true;
  if (c->gameObject_->hadProcesses_) scheduler_.StopAllOfComponent(c->Id());
  if (c->hasInvokes_) scheduler_.CancelInvokes(c->Id());
}

void Engine::DestroyTreeNow(GameObject* object) {
  // Switch the whole tree off first (OnDisable everywhere), then OnDestroy, parents first.
  object->destroyQueued_ = true;
  object->RefreshActive(false);
  KillTree(object);
  // A dead root leaves its scene's root list in the batch pass of RunDestroys: removing each one
  // here would cost a scan of the list per object.
  if (object->transform().parent()) object->transform().DetachFromParent();
}

void Engine::KillTree(GameObject* g) {
  g->destroyQueued_ = true;
  // Marked before any callback runs, so a Destroy made on this object from one of them is ignored.
  g->dead_ = true;
  // Walked by index with the size read each time, so a component added by a callback does not
  // break the loop.
  for (size_t i = 0; i < g->components_.size(); ++i) {
    Component* c = g->components_[i].get();
    if (c->destroyed_) continue;
    if (c->enabledDelivered_) {  // a child that a callback switched back on
      c->enabledDelivered_ = false;
      Leave(c);
      c->OnDisable();
    }
    if (c->awoken_ && c != g->transform_) c->OnDestroy();
    c->destroyed_ = true;
    if (c->hasInvokes_) scheduler_.CancelInvokes(c->Id());
  }
  // Processes of any component here are owned by the object too.
  if (g->hadProcesses_) scheduler_.StopAllOfObject(g->Id());
  for (Transform* child : g->transform().children()) KillTree(&child->gameObject());
}

void Engine::ChangeSceneNow(const std::string& name) {
  // Only the active scene's roots are queued; persistent objects survive. Destroying them before
  // active_ is replaced lets their callbacks run while the old scene still exists.
  for (Transform* root : std::vector<Transform*>(active_->roots())) Destroy(&root->gameObject());
  RunDestroys();
  CompactLive();
  active_ = std::make_unique<Scene>(name);
  active_->building_ = true;
  building_ = active_.get();
  sceneBuilders_.at(name)(*active_);
  building_ = nullptr;
  active_->building_ = false;
  // Woken only after the builder has finished, so Awake can find every object it made. The list is
  // copied because waking code may add or remove roots.
  for (Transform* root : std::vector<Transform*>(active_->roots())) root->gameObject().RefreshActive(true);
  for (auto& op : loads_)
    if (op->name_ == name && op->progress_ >= 0.9f) {
      op->progress_ = 1;
      op->done_ = true;
    }
  std::erase_if(loads_, [](auto& op) { return op->done_; });
  log::Info("scene \"", name, "\" loaded");
  sceneLoaded.Invoke(name);
}

// ---- scenes ------------------------------------------------------------------------------

void Engine::RegisterScene(const std::string& name, std::function<void(Scene&)> builder) {
  sceneBuilders_[name] = std::move(builder);
}

bool Engine::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    log::Error("cannot load the scene \"", name, "\": no scene has that name");
    return false;
  }
  // The change happens at the end of the frame; a later call before then replaces the name.
  sceneRequest_ = name;
  return true;
}

std::shared_ptr<SceneLoadOperation> Engine::LoadSceneAsync(const std::string& name) {
  if (!HasScene(name)) {
    log::Error("cannot load the scene \"", name, "\": no scene has that name");
    return nullptr;
  }
  auto op = std::make_shared<SceneLoadOperation>();
  op->name_ = name;
  loads_.push_back(op);
  return op;
}

void Engine::AdvanceSceneLoads() {
  // One load at a time, in the order asked.
  if (loads_.empty() || sceneRequest_) return;
  SceneLoadOperation& op = *loads_.front();
  if (op.progress_ < 0.9f) {
    op.framesLoading_++;
    // With sceneLoadFrames at 2, progress goes 0.45, then 0.9. The max avoids a division by zero.
    op.progress_ = std::min(0.9f, 0.9f * float(op.framesLoading_) / float(std::max(1, options_.sceneLoadFrames)));
  }
  // While activation is not allowed the load stays at 0.9, and those behind it wait too.
  if (op.progress_ >= 0.9f && op.allowSceneActivation) sceneRequest_ = op.name_;
}

GameObject* Engine::Find(const std::string& name) const {
  // The active scene wins when both scenes hold the name.
  if (GameObject* g = active_->Find(name)) return g;
  return persistent_->Find(name);
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(const std::string& tag) const {
  auto out = active_->FindAllWithTag(tag);
  auto more = persistent_->FindAllWithTag(tag);
  out.insert(out.end(), more.begin(), more.end());
  return out;
}

}  // namespace engine
