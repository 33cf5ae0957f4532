// The yardstick for the game's start and its memory: a window of the game's size that is filled once. Like the game on
// a machine without a graphics card, it keeps the OpenGL emulator out, which would cost more than the game does.
#include <SDL.h>

int main() {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Rect desktop;
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || SDL_GetDisplayUsableBounds(0, &desktop) != 0) return 1;
  const int height = desktop.h * 88 / 100;
  SDL_Window* window = SDL_CreateWindow("Empty", 0, 0, height * 3 / 5, height, SDL_WINDOW_RESIZABLE);
  SDL_FillRect(SDL_GetWindowSurface(window), nullptr, 0);
  SDL_UpdateWindowSurface(window);
  SDL_Log("showing nothing");
  for (SDL_Event event; SDL_WaitEvent(&event) && event.type != SDL_QUIT;) continue;
}
