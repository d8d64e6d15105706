#pragma once
// Keys of a program test as the player presses them: SDL events put in the
// window's queue, which the window system reads in the next frame's pump
// (the key down, the text it typed, the key up).

#include <SDL2/SDL.h>

namespace prg {

inline void PushKey(Uint32 ulType, SDL_Scancode sc) {
  SDL_Window *pwnd = SDL_GL_GetCurrentWindow();
  SDL_Event e = {};
  e.type = ulType;
  e.key.windowID = pwnd != nullptr ? SDL_GetWindowID(pwnd) : 0;
  e.key.state = ulType == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = sc;
  SDL_PushEvent(&e);
}

// The text a key typed, right after its key down.
inline void PushText(char ch) {
  SDL_Window *pwnd = SDL_GL_GetCurrentWindow();
  SDL_Event e = {};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = pwnd != nullptr ? SDL_GetWindowID(pwnd) : 0;
  e.text.text[0] = ch;
  SDL_PushEvent(&e);
}

// The key of a letter, a digit 0, "_", "=" or the space bar (else A).
inline SDL_Scancode ScanCodeOf(char ch) {
  if (ch >= 'a' && ch <= 'z') return (SDL_Scancode)(SDL_SCANCODE_A + (ch - 'a'));
  if (ch >= 'A' && ch <= 'Z') return (SDL_Scancode)(SDL_SCANCODE_A + (ch - 'A'));
  if (ch == '0') return SDL_SCANCODE_0;
  if (ch == '_') return SDL_SCANCODE_MINUS;
  if (ch == '=') return SDL_SCANCODE_EQUALS;
  if (ch == ' ') return SDL_SCANCODE_SPACE;
  return SDL_SCANCODE_A;
}

// A key that types a character: down, the text it typed, up.
inline void PushTypedKey(char ch) {
  const SDL_Scancode sc = ScanCodeOf(ch);
  PushKey(SDL_KEYDOWN, sc);
  PushText(ch);
  PushKey(SDL_KEYUP, sc);
}

}  // namespace prg
