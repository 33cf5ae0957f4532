/*
 * Keeps the loaded scenes as a list of root nodes and moves them one frame at a time. Requests for
 * scenes and posted actions only join a list; Step swaps each list for an empty one before working
 * through it, so what is asked for meanwhile waits for a later frame. The place in the root list
 * carries meaning: 0 outlives scenes, 1 is the active scene, and added scenes follow.
 */
#include "engine/scene/world.h"

#include <map>
#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/fault.h"
#include "engine/scene/scheduler.h"
#include "engine/tween/tween.h"

namespace engine::world {
namespace {

struct PendingScene {
  std::string name;
  bool additive;
  std::shared_ptr<SceneLoad> load;
};

struct PostedAction {
  std::function<void()> action;
  double time;
};

struct State {
  // Both fixed places are filled from the start, so roots[1] can be read before any scene is
  // loaded.
  State() {
    AddRoot("");
    AddRoot("");
  }

  // Adds to both lists at once: UnloadFrom relies on owners[i] owning roots[i].
  Node& AddRoot(std::string name) {
    roots.push_back(owners.emplace_back(Scheduler::NewRoot(std::move(name))).get());
    return *roots.back();
  }

  std::map<std::string, std::function<void(Node&)>, std::less<>> builders;
  // What outlives scenes, the active scene, then the added ones.
  std::vector<std::unique_ptr<Node>> owners;
  std::vector<Node*> roots;
  std::vector<PendingScene> pending;
  std::vector<PostedAction> posted;
  float fixedBacklog = 0;
  bool quitRequested = false;
};

// Never destroyed: components must not be torn down after the statics that they use. Clear is the orderly way.
State& state() {
  static auto* const instance = new State;
  return *instance;
}

std::shared_ptr<SceneLoad> Request(std::string_view name, bool additive) {
  if (!HasScene(name)) throw std::invalid_argument("no scene is named \"" + std::string(name) + "\"");
  return state().pending.emplace_back(std::string(name), additive, std::make_shared<SceneLoad>()).load;
}

// Destroys the roots from firstRoot on, but hands their memory to the scheduler, which frees it in
// FinishFrame. After UnloadFrom(1) there is no roots[1], so the caller must add a root at once.
void UnloadFrom(std::size_t firstRoot) {
  State& s = state();
  for (std::size_t i = firstRoot; i < s.roots.size(); ++i) s.roots[i]->DestroyNow();
  for (std::size_t i = firstRoot; i < s.roots.size(); ++i) Scheduler::Get().Bury(std::move(s.owners[i]));
  s.owners.resize(firstRoot);
  s.roots.resize(firstRoot);
}

// Works through the requests in the order they were made. With roots {kept, A, B}, loading C
// leaves {kept, C}, and adding D then gives {kept, C, D}.
void ActivateScenes() {
  State& s = state();
  std::vector<PendingScene> held;
  // What a waking scene asks for goes into the fresh list, and so waits for the next frame.
  for (PendingScene& scene : std::exchange(s.pending, {})) {
    if (!scene.load->allowActivation) {
      held.push_back(std::move(scene));
      continue;
    }
    if (!scene.additive) UnloadFrom(1);
    Guard([&] {
      const BuildScope building;
      s.builders.at(scene.name)(s.AddRoot(scene.name));
    });
    scene.load->done = true;
  }
  // Held scenes go back in front of newer requests, so they keep their turn.
  s.pending.insert(s.pending.begin(), held.begin(), held.end());
}

// Due actions run in the order of posting, not of their times. Those not yet due return to the
// front, ahead of what was posted meanwhile.
void RunPosted(std::vector<PostedAction> posted) {
  std::vector<PostedAction> later;
  for (PostedAction& entry : posted) {
    if (entry.time <= clock::RealTime()) {
      Guard(entry.action);
    } else {
      later.push_back(std::move(entry));
    }
  }
  state().posted.insert(state().posted.begin(), std::move_iterator(later.begin()), std::move_iterator(later.end()));
}

// Tries the path from this node before going deeper, so with children A and X, where A has an X of
// its own, "X" finds the child and not the one inside A.
Node* FindBelow(const Node& node, std::string_view path) {
  if (Node* found = node.FindChild(path); found && found->activeInHierarchy()) return found;
  for (int i = 0; i < node.ChildCount(); ++i) {
    Node& child = node.Child(i);
    if (!child.activeSelf()) continue;
    if (child.name == path) return &child;  // an inactive sibling of the same name came first
    if (Node* found = FindBelow(child, path)) return found;
  }
  return nullptr;
}

}  // namespace

void RegisterScene(std::string name, std::function<void(Node&)> build) {
  // Registering a name again replaces its builder.
  state().builders[std::move(name)] = std::move(build);
}

bool HasScene(std::string_view name) { return state().builders.contains(name); }
std::shared_ptr<SceneLoad> LoadScene(std::string_view name) { return Request(name, false); }
std::shared_ptr<SceneLoad> AddScene(std::string_view name) { return Request(name, true); }
const std::string& ActiveSceneName() { return state().roots[1]->name; }
Node& NewNode(std::string name) { return state().roots[1]->AddChild(std::move(name)); }
const std::vector<Node*>& Roots() { return state().roots; }

Node* Find(std::string_view path) {
  for (const Node* root : Roots()) {
    if (Node* found = FindBelow(*root, path)) return found;
  }
  return nullptr;
}

void Post(std::function<void()> action, float delaySeconds) {
  state().posted.push_back({std::move(action), clock::RealTime() + delaySeconds});
}

void RequestQuit() { state().quitRequested = true; }
bool QuitRequested() { return state().quitRequested; }

void Step(float seconds) {
  using Phase = Scheduler::Phase;
  State& s = state();
  Scheduler& scheduler = Scheduler::Get();

  clock::Advance(seconds);
  // Taken before scenes wake, so an action posted from here on, even without delay, waits for the
  // next frame.
  std::vector<PostedAction> posted = std::exchange(s.posted, {});
  ActivateScenes();
  scheduler.RunStarts();
  // Time short of a whole fixed step is carried over: from an empty backlog, a frame worth 2.5
  // steps runs two and leaves half a step for the next.
  for (s.fixedBacklog += clock::Delta(); s.fixedBacklog >= clock::FixedSeconds; s.fixedBacklog -= clock::FixedSeconds) {
    scheduler.RunPhase(Phase::FixedStep);
  }
  RunPosted(std::move(posted));
  scheduler.RunPhase(Phase::Frame);
  scheduler.StepRoutines(false);
  tween::Step();
  scheduler.RunPhase(Phase::LateFrame);
  scheduler.RunPhase(Phase::EndOfFrame);
  scheduler.StepRoutines(true);
  scheduler.FinishFrame();
}

void Pause() { Scheduler::Get().Broadcast(Roots(), &Component::OnPause); }
void Resume() { Scheduler::Get().Broadcast(Roots(), &Component::OnResume); }
void Quit() { Scheduler::Get().Broadcast(Roots(), &Component::OnQuit); }

// Must not be called from a hook: FinishFrame frees the destroyed objects at once, while their
// code could still be running.
void Clear() {
  State& s = state();
  // The scenes go first, since their last hooks lean on what outlives them.
  UnloadFrom(1);
  // Stands in as the active scene, so that hooks run by the next unload can still use roots[1].
  s.AddRoot("");
  UnloadFrom(0);
  s.AddRoot("");
  s.AddRoot("");
  // Emptied only after both unloads, so that whatever their hooks requested or posted is dropped
  // too.
  s.pending.clear();
  s.posted.clear();
  s.quitRequested = false;
  Scheduler::Get().FinishFrame();
}

}  // namespace engine::world
