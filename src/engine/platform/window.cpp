#include "engine/platform/window.h"

#include <SDL.h>
#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <sstream>
#include <thread>

#include "engine/art/image.h"
#include "engine/core/clock.h"
#include "engine/draw/screen.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/io/log.h"
#include "engine/platform/heap.h"
#include "engine/scene/world.h"
#include "engine/ui/renderer.h"
#include "engine/ui/text_field.h"

namespace engine {
namespace {

using Steady = std::chrono::steady_clock;
using InSeconds = std::chrono::duration<double>;

constexpr std::chrono::nanoseconds FrameStep{1'000'000'000 / 60};
// After a longer stall the game goes on from where it was rather than race to catch up.
constexpr int MostStepsAtOnce = 6;

std::atomic<bool> signalled = false;

void OpenVideo() {
  // Left to itself SDL settles for a driver that shows nothing, and the game would seem to hang.
  if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER")) {
    throw std::runtime_error("there is no display");
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw std::runtime_error(fmt::format("cannot open the display: {}", SDL_GetError()));
  }
}

std::optional<Key> KeyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_ESCAPE: return Key::Back;
    case SDLK_F10: return Key::Menu;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    default: return std::nullopt;
  }
}

void HandleKey(const SDL_KeyboardEvent& event) {
  const bool down = event.state == SDL_PRESSED;
  if (down && event.keysym.sym == SDLK_v && (event.keysym.mod & KMOD_CTRL) && SDL_IsTextInputActive()) {
    const std::unique_ptr<char, void (*)(void*)> pasted(SDL_GetClipboardText(), SDL_free);
    if (pasted) input::Type(pasted.get());
  }
  const auto key = KeyOf(event.keysym.sym);
  if (!key || (event.repeat && key != Key::Backspace)) return;
  if (!down || event.repeat) input::ReleaseKey(*key);
  if (down) input::PressKey(*key);
}

constexpr glm::ivec2 MinimumSize{120, 200};

SDL_Rect UsableBounds(int display) {
  SDL_Rect bounds{0, 0, 1280, 900};
  SDL_GetDisplayUsableBounds(display, &bounds);
  return bounds;
}

// In fifths of the height, so that both sides come out whole and the window opens without bars.
SDL_Rect DefaultPlace(double shareOfScreenHeight) {
  const SDL_Rect desktop = UsableBounds(0);
  const int fifth = Truncate(std::min(desktop.h * std::clamp(shareOfScreenHeight, 0.2, 1.0) / 5, desktop.w / 3.0));
  return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 3 * fifth, 5 * fifth};
}

// Four numbers on a line.
constexpr size_t LongestPlaceFile = 1 << 10;

// None when no place was kept, and none when the file is damaged, which is set aside rather than overwritten at the
// close. A window is never smaller than its minimum, so a smaller size is damage too.
std::optional<SDL_Rect> KeptPlace(const std::filesystem::path& file) {
  if (file.empty()) return std::nullopt;
  const SmallFile kept = ReadSmallFile(file, LongestPlaceFile);
  if (!kept.bytes && !kept.tooLarge) return std::nullopt;
  SDL_Rect place;
  std::istringstream words(kept.bytes.value_or(""));
  if (kept.bytes && words >> place.x >> place.y >> place.w >> place.h && place.w >= MinimumSize.x &&
      place.h >= MinimumSize.y)
    return place;
  SetAside(file, false);
  return std::nullopt;
}

// Where it was closed, on the display that holds its centre, or else the first; never larger than that display, and
// wholly on it.
SDL_Rect PlaceOnScreen(const std::filesystem::path& file, double shareOfScreenHeight) {
  const std::optional<SDL_Rect> kept = KeptPlace(file);
  if (!kept) return DefaultPlace(shareOfScreenHeight);
  const SDL_Point centre{kept->x + kept->w / 2, kept->y + kept->h / 2};
  SDL_Rect bounds = UsableBounds(0);
  for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
    if (const SDL_Rect other = UsableBounds(display); SDL_PointInRect(&centre, &other)) bounds = other;
  }
  SDL_Rect place;
  place.w = std::clamp(kept->w, MinimumSize.x, std::max(bounds.w, MinimumSize.x));
  place.h = std::clamp(kept->h, MinimumSize.y, std::max(bounds.h, MinimumSize.y));
  place.x = std::clamp(kept->x, bounds.x, std::max(bounds.x, bounds.x + bounds.w - place.w));
  place.y = std::clamp(kept->y, bounds.y, std::max(bounds.y, bounds.y + bounds.h - place.h));
  return place;
}

}  // namespace

Window::Window(const std::string& title, double shareOfScreenHeight, std::filesystem::path placeFile)
    : renderer_(std::make_unique<Renderer>()), placeFile_(std::move(placeFile)) {
  OpenVideo();
  const SDL_Rect place = PlaceOnScreen(placeFile_, shareOfScreenHeight);
  window_.reset(SDL_CreateWindow(title.c_str(), place.x, place.y, place.w, place.h,
                                 SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) throw std::runtime_error(fmt::format("cannot open a window: {}", SDL_GetError()));
  SDL_SetWindowMinimumSize(window_.get(), MinimumSize.x, MinimumSize.y);
  screen_ = Screen::Open(window_.get());
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, [](int) { signalled = true; });
}

Window::~Window() = default;

void Window::Close::operator()(SDL_Window* window) const {
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::SetIcon(const Image& icon) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(icon.pixels.data()), icon.width,
                                                            icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_SetWindowIcon(window_.get(), surface);
  SDL_FreeSurface(surface);
}

void Window::Run(const Hooks& hooks) {
  auto due = Steady::now();
  while (!IsClosing()) {
    std::this_thread::sleep_until(due);
    for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
    if (minimised_) {
      WaitWhileMinimised(hooks);
      due = Steady::now();
      continue;
    }

    // A second step is taken only when a whole one behind, so that a display's jitter never doubles a frame.
    const auto now = Steady::now();
    int steps = 0;
    do {
      hooks.frame();
      due += FrameStep;
    } while (now - due > FrameStep && ++steps < MostStepsAtOnce && !IsClosing());
    if (now - due > FrameStep) clock::Skip(InSeconds(now - std::exchange(due, now)).count());

    FollowTextField();
    Draw();
  }
  KeepPlace();
  SDL_HideWindow(window_.get());
}

void Window::Draw() {
  if (!shownScene_) SDL_ShowWindow(window_.get());
  screen_->Present(renderer_->Draw(screen_->PixelSize()));
  if (!shownScene_) WarmUpMemory();
  if (shownScene_ != world::ActiveSceneName()) {
    if (shownScene_) ReturnFreedMemory();
    LogInfo("showing the scene {}", shownScene_.emplace(world::ActiveSceneName()));
  }
}

std::size_t Window::textureBytes() const { return renderer_->textureBytes(); }

void Window::KeepScreenAwake() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_DisableScreenSaver();
}

namespace {
std::string copied;
}  // namespace

void Window::CopyText(const std::string& text) {
  copied = text;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
}

const std::string& Window::CopiedText() { return copied; }

// Not while minimised, which would keep a place of the taskbar's.
void Window::KeepPlace() const {
  if (placeFile_.empty() || (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED)) return;
  SDL_Rect place;
  SDL_GetWindowPosition(window_.get(), &place.x, &place.y);
  SDL_GetWindowSize(window_.get(), &place.w, &place.h);
  // A window manager puts a new window's frame where it is asked, and its inside a border further: the frame's corner
  // is what comes back.
  int top = 0, left = 0;
  if (SDL_GetWindowBordersSize(window_.get(), &top, &left, nullptr, nullptr) == 0) {
    place.x -= left;
    place.y -= top;
  }
  WriteFile(placeFile_, fmt::format("{} {} {} {}\n", place.x, place.y, place.w, place.h));
}

bool Window::IsClosing() const { return closed_ || signalled || world::QuitRequested(); }

void Window::WaitWhileMinimised(const Hooks& hooks) {
  const auto since = Steady::now();
  hooks.pause();
  while (minimised_ && !IsClosing()) {
    // A signal is no event, so the wait has to end now and then.
    if (SDL_Event event; SDL_WaitEventTimeout(&event, 200)) Handle(event);
  }
  // A close from here is no return: the game saved at the pause, and its quit follows that pause directly.
  if (!IsClosing()) hooks.resume(InSeconds(Steady::now() - since).count());
}

void Window::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: closed_ = true; break;
    case SDL_WINDOWEVENT: minimised_ = SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED; break;
    case SDL_MOUSEMOTION: input::MovePointer(ToScreenUnits(event.motion.x, event.motion.y)); break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) input::PressPointer(ToScreenUnits(event.button.x, event.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) input::ReleasePointer(ToScreenUnits(event.button.x, event.button.y));
      break;
    case SDL_MOUSEWHEEL: input::TurnWheel(event.wheel.preciseY); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: HandleKey(event.key); break;
    case SDL_TEXTINPUT: input::Type(event.text.text); break;
    case SDL_TEXTEDITING: input::Compose(event.edit.text); break;
    default: break;
  }
}

// The input method is on only while a field has the keyboard, with its candidates shown beside that field.
void Window::FollowTextField() {
  const TextField* field = TextField::Selected();
  if ((field != nullptr) == (SDL_IsTextInputActive() == SDL_TRUE)) return;
  if (!field) return SDL_StopTextInput();
  const Vec2 units = NodeToScreen(field->node()).origin;
  const PixelRect area = ScreenArea(Size());
  const Vec2 at = Vec2(area.left, area.bottom) + Vec2(units.x, -units.y) * (area.height() / ScreenHeight);
  SDL_Rect beside{Truncate(at.x), Truncate(at.y), 1, 24};
  SDL_StartTextInput();
  SDL_SetTextInputRect(&beside);
}

glm::ivec2 Window::Size() const {
  glm::ivec2 size;
  SDL_GetWindowSize(window_.get(), &size.x, &size.y);
  return size;
}

Vec2 Window::ToScreenUnits(int x, int y) const { return WindowToScreen(Vec2(x, y) + 0.5f, Size()); }

}  // namespace engine
