// The desktop window and its loop. It steps the game 60 times a second whatever the display does, draws the world
// between bars that keep it 3:5, and feeds the mouse and the keyboard to the input queue.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Renderer;
class Screen;
struct Image;

class Window {
 public:
  struct Hooks {
    std::function<void()> frame;
    std::function<void()> pause;  // Minimising is a pause; losing the focus is nothing.
    std::function<void(double secondsAway)> resume;
  };

  // Stays hidden until it first draws. Throws when there is no display. With a place file, it opens where it was
  // closed, fitted to the screen, and keeps its place there when Run returns.
  Window(const std::string& title, double shareOfScreenHeight, std::filesystem::path placeFile = {});
  ~Window();

  void SetIcon(const Image& icon);

  // Returns when the window is closed, the game asks to quit, or SIGINT, SIGTERM or SIGHUP arrives.
  void Run(const Hooks& hooks);
  // One picture of the world, for a loop other than Run.
  void Draw();
  // What the drawing's atlas holds; its pages are dropped as they lie unused.
  std::size_t textureBytes() const;

  // Holds off the screen saver while a window is open.
  static void KeepScreenAwake();
  // Puts the text on the clipboard while a window is open.
  static void CopyText(const std::string& text);
  // The last text copied, window or not.
  static const std::string& CopiedText();

 private:
  struct Close {
    void operator()(SDL_Window* window) const;
  };

  bool IsClosing() const;
  void KeepPlace() const;
  void Handle(const SDL_Event& event);
  void WaitWhileMinimised(const Hooks& hooks);
  void FollowTextField();
  // In the mouse's coordinates, which on a dense display are not pixels.
  glm::ivec2 Size() const;
  Vec2 ToScreenUnits(int x, int y) const;

  std::unique_ptr<SDL_Window, Close> window_;
  std::unique_ptr<Screen> screen_;
  std::unique_ptr<Renderer> renderer_;
  std::filesystem::path placeFile_;
  std::optional<std::string> shownScene_;
  bool minimised_ = false;
  bool closed_ = false;
};

}  // namespace engine
