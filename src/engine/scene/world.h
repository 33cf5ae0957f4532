// The loaded scenes and the frame that moves them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"

namespace engine::world {

// A scene is a function that builds its nodes under a root.
void RegisterScene(std::string name, std::function<void(Node& root)> build);
bool HasScene(std::string_view name);

struct SceneLoad {
  bool allowActivation = true;  // clear it to hold the scene back
  bool done = false;
};

// Both take effect at the start of a later frame and throw on an unknown name. Loading replaces every loaded scene;
// adding leaves them, and the active one stays active.
std::shared_ptr<SceneLoad> LoadScene(std::string_view name);
std::shared_ptr<SceneLoad> AddScene(std::string_view name);
const std::string& ActiveSceneName();

// A new node at the top of the active scene.
Node& NewNode(std::string name);
// The roots of what outlives scenes and of each loaded scene, in that order.
const std::vector<Node*>& Roots();

// The first active node of that name, or at the end of that path.
Node* Find(std::string_view path);

template <class T>
T* FindFirst(Search search = Search::Active) {
  for (const Node* root : Roots()) {
    if (T* found = root->GetInChildren<T>(search)) return found;
  }
  return nullptr;
}

template <class T>
Refs<T> FindAll(Search search = Search::Active) {
  Refs<T> all;
  for (const Node* root : Roots()) {
    for (const Ref<T>& found : root->GetAllInChildren<T>(search)) all.push_back(found);
  }
  return all;
}

// Runs the action in a later frame, after that many seconds of real time.
void Post(std::function<void()> action, float delaySeconds = 0);

// Asks the loop to close the game as closing the window does.
void RequestQuit();
bool QuitRequested();

// For whoever runs the loop. A step is: scene changes, starts, fixed steps, posted actions, frames, routines, tweens,
// late frames, the frame's end, destruction.
void Step(float seconds = 1.0f / 60);
void Pause();
void Resume();
void Quit();
// Destroys everything, what outlives scenes included.
void Clear();

}  // namespace engine::world
