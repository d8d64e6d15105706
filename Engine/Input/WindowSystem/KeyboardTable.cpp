/*
 * Translates key codes between SDL, set-1 scan codes and key indices through lookup arrays. Two
 * constant lists hold the pairs; STables spreads them once into arrays indexed by code, and the
 * three wnd functions check the range and read one element. A key from SDL takes two steps:
 * SDL_SCANCODE_RETURN gives 0x1C in wndScanCodeFromSDL, and wndGetKeyIndexFromScanCode turns that
 * into 101, the value of WEKC_ENTER. SDL's keypad Enter goes through 0x11C to 165 instead.
 */
#include "Engine/Input/WindowSystem/KeyboardTable.h"
#include <SDL2/SDL_scancode.h>
#include <array>

namespace {

// One pair of a scan code and its key index. The scan code is used unchecked as an array subscript
// in STables, so it must stay within 0..511; the highest listed is 0x15D, or 349.
struct SKeyScan {
  INDEX ks_iScanCode;
  INDEX ks_iKeyIndex;
};

// Key index = key (scan code).
constexpr SKeyScan _aksKeys[] = {
  {0x02, 17}, {0x03, 18}, {0x04, 19}, {0x05, 20}, {0x06, 21}, {0x07, 22}, {0x08, 23}, {0x09, 24},
  {0x0A, 25}, {0x0B, 26}, {0x0C, 27}, {0x0D, 28},
  {0x10, 32}, {0x11, 33}, {0x12, 34}, {0x13, 35}, {0x14, 36}, {0x15, 37}, {0x16, 38}, {0x17, 39},
  {0x18, 40}, {0x19, 41}, {0x1A, 42}, {0x1B, 43}, {0x2B, 44},
  {0x1E, 48}, {0x1F, 49}, {0x20, 50}, {0x21, 51}, {0x22, 52}, {0x23, 53}, {0x24, 54}, {0x25, 55},
  {0x26, 56}, {0x27, 57}, {0x28, 58},
  {0x2C, 64}, {0x2D, 65}, {0x2E, 66}, {0x2F, 67}, {0x30, 68}, {0x31, 69}, {0x32, 70}, {0x33, 71},
  {0x34, 72}, {0x35, 73},
  {0x3B, 81}, {0x3C, 82}, {0x3D, 83}, {0x3E, 84}, {0x3F, 85}, {0x40, 86}, {0x41, 87}, {0x42, 88},
  {0x43, 89}, {0x44, 90}, {0x57, 91}, {0x58, 92},
  {0x01, 96}, {0x29, 97}, {0x0E, 98}, {0x0F, 99}, {0x3A, 100}, {0x1C, 101}, {0x39, 102},
  {0x2A, 112}, {0x36, 113}, {0x1D, 114}, {0x11D, 115}, {0x38, 116}, {0x138, 117}, {0x15B, 118},
  {0x15C, 119}, {0x15D, 120},
  {0x148, 128}, {0x150, 129}, {0x14B, 130}, {0x14D, 131}, {0x152, 132}, {0x153, 133}, {0x147, 134},
  {0x14F, 135}, {0x149, 136}, {0x151, 137}, {0x137, 138}, {0x46, 139}, {0x45, 140},
  {0x52, 144}, {0x4F, 145}, {0x50, 146}, {0x51, 147}, {0x4B, 148}, {0x4C, 149}, {0x4D, 150},
  {0x47, 151}, {0x48, 152}, {0x49, 153}, {0x53, 154},
  {0x145, 160}, {0x135, 161}, {0x37, 162}, {0x4A, 163}, {0x4E, 164}, {0x11C, 165},
};

struct SSDLScan {
  SDL_Scancode ss_sdl;
  INDEX ss_iScanCode;
};

// Codes here meet those of _aksKeys only by value, so a key needs an entry in both lists to reach
// a key index. 0x56 is listed here alone: it converts to and from SDL, while its key index is -1.
constexpr SSDLScan _assScanCodes[] = {
  {SDL_SCANCODE_1, 0x02}, {SDL_SCANCODE_2, 0x03}, {SDL_SCANCODE_3, 0x04}, {SDL_SCANCODE_4, 0x05},
  {SDL_SCANCODE_5, 0x06}, {SDL_SCANCODE_6, 0x07}, {SDL_SCANCODE_7, 0x08}, {SDL_SCANCODE_8, 0x09},
  {SDL_SCANCODE_9, 0x0A}, {SDL_SCANCODE_0, 0x0B}, {SDL_SCANCODE_MINUS, 0x0C}, {SDL_SCANCODE_EQUALS, 0x0D},
  {SDL_SCANCODE_Q, 0x10}, {SDL_SCANCODE_W, 0x11}, {SDL_SCANCODE_E, 0x12}, {SDL_SCANCODE_R, 0x13},
  {SDL_SCANCODE_T, 0x14}, {SDL_SCANCODE_Y, 0x15}, {SDL_SCANCODE_U, 0x16}, {SDL_SCANCODE_I, 0x17},
  {SDL_SCANCODE_O, 0x18}, {SDL_SCANCODE_P, 0x19}, {SDL_SCANCODE_LEFTBRACKET, 0x1A},
  {SDL_SCANCODE_RIGHTBRACKET, 0x1B}, {SDL_SCANCODE_BACKSLASH, 0x2B},
  {SDL_SCANCODE_A, 0x1E}, {SDL_SCANCODE_S, 0x1F}, {SDL_SCANCODE_D, 0x20}, {SDL_SCANCODE_F, 0x21},
  {SDL_SCANCODE_G, 0x22}, {SDL_SCANCODE_H, 0x23}, {SDL_SCANCODE_J, 0x24}, {SDL_SCANCODE_K, 0x25},
  {SDL_SCANCODE_L, 0x26}, {SDL_SCANCODE_SEMICOLON, 0x27}, {SDL_SCANCODE_APOSTROPHE, 0x28},
  {SDL_SCANCODE_GRAVE, 0x29},
  {SDL_SCANCODE_Z, 0x2C}, {SDL_SCANCODE_X, 0x2D}, {SDL_SCANCODE_C, 0x2E}, {SDL_SCANCODE_V, 0x2F},
  {SDL_SCANCODE_B, 0x30}, {SDL_SCANCODE_N, 0x31}, {SDL_SCANCODE_M, 0x32}, {SDL_SCANCODE_COMMA, 0x33},
  {SDL_SCANCODE_PERIOD, 0x34}, {SDL_SCANCODE_SLASH, 0x35}, {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
  {SDL_SCANCODE_F1, 0x3B}, {SDL_SCANCODE_F2, 0x3C}, {SDL_SCANCODE_F3, 0x3D}, {SDL_SCANCODE_F4, 0x3E},
  {SDL_SCANCODE_F5, 0x3F}, {SDL_SCANCODE_F6, 0x40}, {SDL_SCANCODE_F7, 0x41}, {SDL_SCANCODE_F8, 0x42},
  {SDL_SCANCODE_F9, 0x43}, {SDL_SCANCODE_F10, 0x44}, {SDL_SCANCODE_F11, 0x57}, {SDL_SCANCODE_F12, 0x58},
  {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_BACKSPACE, 0x0E}, {SDL_SCANCODE_TAB, 0x0F},
  {SDL_SCANCODE_CAPSLOCK, 0x3A}, {SDL_SCANCODE_RETURN, 0x1C}, {SDL_SCANCODE_SPACE, 0x39},
  {SDL_SCANCODE_LSHIFT, 0x2A}, {SDL_SCANCODE_RSHIFT, 0x36}, {SDL_SCANCODE_LCTRL, 0x1D},
  {SDL_SCANCODE_RCTRL, 0x11D}, {SDL_SCANCODE_LALT, 0x38}, {SDL_SCANCODE_RALT, 0x138},
  {SDL_SCANCODE_LGUI, 0x15B}, {SDL_SCANCODE_RGUI, 0x15C}, {SDL_SCANCODE_APPLICATION, 0x15D},
  {SDL_SCANCODE_UP, 0x148}, {SDL_SCANCODE_DOWN, 0x150}, {SDL_SCANCODE_LEFT, 0x14B},
  {SDL_SCANCODE_RIGHT, 0x14D}, {SDL_SCANCODE_INSERT, 0x152}, {SDL_SCANCODE_DELETE, 0x153},
  {SDL_SCANCODE_HOME, 0x147}, {SDL_SCANCODE_END, 0x14F}, {SDL_SCANCODE_PAGEUP, 0x149},
  {SDL_SCANCODE_PAGEDOWN, 0x151}, {SDL_SCANCODE_PRINTSCREEN, 0x137}, {SDL_SCANCODE_SCROLLLOCK, 0x46},
  {SDL_SCANCODE_PAUSE, 0x45},
  {SDL_SCANCODE_KP_0, 0x52}, {SDL_SCANCODE_KP_1, 0x4F}, {SDL_SCANCODE_KP_2, 0x50}, {SDL_SCANCODE_KP_3, 0x51},
  {SDL_SCANCODE_KP_4, 0x4B}, {SDL_SCANCODE_KP_5, 0x4C}, {SDL_SCANCODE_KP_6, 0x4D}, {SDL_SCANCODE_KP_7, 0x47},
  {SDL_SCANCODE_KP_8, 0x48}, {SDL_SCANCODE_KP_9, 0x49}, {SDL_SCANCODE_KP_PERIOD, 0x53},
  {SDL_SCANCODE_NUMLOCKCLEAR, 0x145}, {SDL_SCANCODE_KP_DIVIDE, 0x135}, {SDL_SCANCODE_KP_MULTIPLY, 0x37},
  {SDL_SCANCODE_KP_MINUS, 0x4A}, {SDL_SCANCODE_KP_PLUS, 0x4E}, {SDL_SCANCODE_KP_ENTER, 0x11C},
};

// The pairs spread out for lookup by subscript. Only the constructor writes them and Tables hands
// them out as const, so the arrays do not change after they are built.
struct STables {
  std::array<INDEX, 512> t_aiKeyIndex;
  std::array<INDEX, SDL_NUM_SCANCODES> t_aiFromSDL;
  std::array<INDEX, 512> t_aiToSDL;

  STables() {
    // -1 marks a scan code without a key; in the two SDL arrays 0 does, which is also the value of
    // SDL_SCANCODE_UNKNOWN.
    t_aiKeyIndex.fill(-1);
    t_aiFromSDL.fill(0);
    t_aiToSDL.fill(0);
    for (const SKeyScan &ks : _aksKeys) t_aiKeyIndex[ks.ks_iScanCode] = ks.ks_iKeyIndex;
    for (const SSDLScan &ss : _assScanCodes) {
      t_aiFromSDL[ss.ss_sdl] = ss.ss_iScanCode;
      // If two SDL keys shared a scan code, the later pair would win here, while both would still
      // convert in t_aiFromSDL.
      t_aiToSDL[ss.ss_iScanCode] = ss.ss_sdl;
    }
  }
};

const STables &Tables(void) {
  // Built on the first call; C++ runs the initialisation of a local static once even when threads
  // meet here.
  static const STables t;
  return t;
}

}  // namespace

INDEX wndGetKeyIndexFromScanCode(INDEX iScanCode) {
  if (iScanCode < 0 || iScanCode >= 512) return -1;
  return Tables().t_aiKeyIndex[iScanCode];
}

INDEX wndScanCodeFromSDL(INDEX iSDLScanCode) {
  // A result of 0 can go straight into wndGetKeyIndexFromScanCode, which gives -1 for it since no
  // key is listed under 0.
  if (iSDLScanCode < 0 || iSDLScanCode >= SDL_NUM_SCANCODES) return 0;
  return Tables().t_aiFromSDL[iSDLScanCode];
}

INDEX wndSDLFromScanCode(INDEX iScanCode) {
  if (iScanCode < 0 || iScanCode >= 512) return 0;
  return Tables().t_aiToSDL[iScanCode];
}
