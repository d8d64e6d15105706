// Names, scan codes and display texts of the keyboard-and-mouse controls.
#include "Engine/Input/Devices/KbdMouseInputDevice.h"
#include "Engine/Input/WindowSystem/KeyboardTable.h"
#include <SDL2/SDL_keyboard.h>
#include <array>
#include <cctype>

namespace {

// A key's position in _akcKeys is its control index, so each entry ties a control to its name and
// to the scan code that the key's transitions carry.
struct SKeyControl {
  const char *kc_strName;
  // Must stay within 0..511, the range of ks_aiControlOfScan. No entry uses 0, so
  // inpScanCodeOfKeyControl can return 0 for "no key".
  INDEX kc_iScanCode;
};

// The order is the control numbering: "1" is control 0, "Q" is 12 and "Num Enter" is 100, so
// moving an entry renumbers the controls around it. Some keys differ only by 0x100, such as Enter
// 0x1C and Num Enter 0x11C, so a scan code must not be cut to eight bits.
constexpr SKeyControl _akcKeys[KMC_KEYS] = {
  {"1", 0x02}, {"2", 0x03}, {"3", 0x04}, {"4", 0x05}, {"5", 0x06}, {"6", 0x07}, {"7", 0x08}, {"8", 0x09},
  {"9", 0x0A}, {"0", 0x0B}, {"-", 0x0C}, {"=", 0x0D}, {"Q", 0x10}, {"W", 0x11}, {"E", 0x12}, {"R", 0x13},
  {"T", 0x14}, {"Y", 0x15}, {"U", 0x16}, {"I", 0x17}, {"O", 0x18}, {"P", 0x19}, {"[", 0x1A}, {"]", 0x1B},
  {"\\", 0x2B}, {"A", 0x1E}, {"S", 0x1F}, {"D", 0x20}, {"F", 0x21}, {"G", 0x22}, {"H", 0x23}, {"J", 0x24},
  {"K", 0x25}, {"L", 0x26}, {";", 0x27}, {"'", 0x28}, {"Z", 0x2C}, {"X", 0x2D}, {"C", 0x2E}, {"V", 0x2F},
  {"B", 0x30}, {"N", 0x31}, {"M", 0x32}, {",", 0x33}, {".", 0x34}, {"/", 0x35}, {"F1", 0x3B}, {"F2", 0x3C},
  {"F3", 0x3D}, {"F4", 0x3E}, {"F5", 0x3F}, {"F6", 0x40}, {"F7", 0x41}, {"F8", 0x42}, {"F9", 0x43},
  {"F10", 0x44}, {"F11", 0x57}, {"F12", 0x58}, {"Escape", 0x01}, {"Tilde", 0x29}, {"Backspace", 0x0E},
  {"Tab", 0x0F}, {"Caps Lock", 0x3A}, {"Enter", 0x1C}, {"Space", 0x39}, {"Left Shift", 0x2A},
  {"Right Shift", 0x36}, {"Left Control", 0x1D}, {"Right Control", 0x11D}, {"Left Alt", 0x38},
  {"Right Alt", 0x138}, {"Arrow Up", 0x148}, {"Arrow Down", 0x150}, {"Arrow Left", 0x14B},
  {"Arrow Right", 0x14D}, {"Insert", 0x152}, {"Delete", 0x153}, {"Home", 0x147}, {"End", 0x14F},
  {"Page Up", 0x149}, {"Page Down", 0x151}, {"Print Screen", 0x137}, {"Scroll Lock", 0x46}, {"Pause", 0x45},
  {"Num 0", 0x52}, {"Num 1", 0x4F}, {"Num 2", 0x50}, {"Num 3", 0x51}, {"Num 4", 0x4B}, {"Num 5", 0x4C},
  {"Num 6", 0x4D}, {"Num 7", 0x47}, {"Num 8", 0x48}, {"Num 9", 0x49}, {"Num .", 0x53}, {"Num Lock", 0x145},
  {"Num /", 0x135}, {"Num *", 0x37}, {"Num -", 0x4A}, {"Num +", 0x4E}, {"Num Enter", 0x11C},
};

// These follow the keys in the numbering and are reached with iControl - KMC_KEYS. Entry 5, the
// wheel up, is therefore control 106 and must stay in step with KMC_WHEELUP.
struct SMouseControl {
  const char *mc_strName;
  const char *mc_strDisplay;
};

constexpr SMouseControl _amcMouse[KMC_CONTROLS - KMC_KEYS] = {
  {"Mouse Button 1", "RORUKbdMInput.MouseButton1=Left Mouse Button"},
  {"Mouse Button 2", "RORUKbdMInput.MouseButton2=Right Mouse Button"},
  {"Mouse Button 3", "RORUKbdMInput.MouseButton3=Middle Mouse Button"},
  {"Mouse Button 4", "RORUKbdMInput.MouseButton4=Mouse Button 4"},
  {"Mouse Button 5", "RORUKbdMInput.MouseButton5=Mouse Button 5"},
  {"Mouse Wheel Up", "RORUKbdMInput.MouseWheelUp=Mouse Wheel Up"},
  {"Mouse Wheel Down", "RORUKbdMInput.MouseWheelDown=Mouse Wheel Down"},
  {"Mouse X+", "RORUKbdMInput.MouseX+=Mouse X+"},
  {"Mouse X-", "RORUKbdMInput.MouseX-=Mouse X-"},
  {"Mouse Y+", "RORUKbdMInput.MouseY+=Mouse Y+"},
  {"Mouse Y-", "RORUKbdMInput.MouseY-=Mouse Y-"},
};

// The display texts by slot (virtual-key numbers, plus 256 Delete and 257
// Num Enter); unlisted slots are empty.
struct SKeySlots {
  // Slot 46 is taken by "Num ." and slot 13 by the main Enter, which is why Delete and Num Enter
  // have slots past 255.
  std::array<CString, 258> ks_astr;
  // The reverse of _akcKeys: the control index by scan code, or -1 where no key has that code.
  std::array<INDEX, 512> ks_aiControlOfScan;

  SKeySlots() {
    struct SSlot { INDEX s_i; const char *s_str; };
    static constexpr SSlot _as[] = {
      {8, "RORUKbdMInput.Backspace=Backspace"}, {9, "RORUKbdMInput.Tab=Tab"}, {13, "RORUKbdMInput.Enter=Enter"},
      {19, "RORUKbdMInput.Pause=Pause"}, {20, "RORUKbdMInput.CapsLock=Caps Lock"},
      {27, "RORUKbdMInput.Escape=Escape"}, {32, "RORUKbdMInput.Space=Space"},
      {33, "RORUKbdMInput.PageUp=Page Up"}, {34, "RORUKbdMInput.PageDown=Page Down"},
      {35, "RORUKbdMInput.End=End"}, {36, "RORUKbdMInput.Home=Home"}, {37, "RORUKbdMInput.ArrowLeft=Arrow Left"},
      {38, "RORUKbdMInput.ArrowUp=Arrow Up"}, {39, "RORUKbdMInput.ArrowRight=Arrow Right"},
      {40, "RORUKbdMInput.ArrowDown=Arrow Down"}, {44, "RORUKbdMInput.PrintScreen=Print Screen"},
      {45, "RORUKbdMInput.Insert=Insert"}, {46, "RORUKbdMInput.Num.=Num ."},
      {106, "RORUKbdMInput.Num*=Num *"}, {107, "RORUKbdMInput.Num+=Num +"}, {109, "RORUKbdMInput.Num-=Num -"},
      {144, "RORUKbdMInput.NumLock=Num Lock"}, {145, "RORUKbdMInput.ScrollLock=Scroll Lock"},
      {160, "RORUKbdMInput.LeftShift=Left Shift"}, {161, "RORUKbdMInput.RightShift=Right Shift"},
      {162, "RORUKbdMInput.LeftControl=Left Control"}, {163, "RORUKbdMInput.RightControl=Right Control"},
      {164, "RORUKbdMInput.LeftAlt=Left Alt"}, {165, "RORUKbdMInput.RightAlt=Right Alt"},
      {186, ";"}, {187, "="}, {188, ","}, {189, "-"}, {190, "."}, {191, "/"},
      {192, "RORUKbdMInput.Tilde=Tilde"}, {219, "["}, {220, "\\"}, {221, "]"}, {222, "'"},
      {223, "RORUKbdMInput.Num/=Num /"}, {256, "RORUKbdMInput.Delete=Delete"},
      {257, "RORUKbdMInput.NumEnter=Num Enter"},
    };
    for (const SSlot &s : _as) ks_astr[s.s_i] = s.s_str;
    for (INDEX i = 0; i < 10; i++) {
      // A one-character string with its terminating zero.
      const char ach[2] = {(char)('0' + i), 0};
      ks_astr[48 + i] = ach;
      // Fills slots 96..105; i = 7 gives slot 103, the one FixedSlot returns for scan code 0x47.
      ks_astr[96 + i] = CString::PrintF("RORUKbdMInput.Num%1=Num %1", i);
    }
    for (INDEX i = 0; i < 26; i++) {
      const char ach[2] = {(char)('A' + i), 0};
      ks_astr[65 + i] = ach;
    }
    // Function keys count from 1 while slots count from 0, so F1 is slot 112 and F12 is slot 123.
    for (INDEX i = 0; i < 12; i++) ks_astr[112 + i] = CString::PrintF("RORUKbdMInput.F%1=F%1", i + 1);
    // The array has no initial values of its own, and a stray 0 would read as control 0, the key
    // "1". The fill must come before the loop that enters the real keys.
    ks_aiControlOfScan.fill(-1);
    for (INDEX i = 0; i < KMC_KEYS; i++) ks_aiControlOfScan[_akcKeys[i].kc_iScanCode] = i;
  }
};

const SKeySlots &Slots(void) {
  // Built on the first call and shared, unchanged, by later ones.
  static const SKeySlots ks;
  return ks;
}

// Keys whose text does not depend on the layout, and their slots.
INDEX FixedSlot(INDEX iScanCode) {
  // Keypad digits are settled here because SlotOfKeycode has no case for their SDL key codes. The
  // keypad's *, + and - are left out and take the layout path to slots 106, 107 and 109.
  switch (iScanCode) {
    case 0x45: return 19;
    case 0x47: return 103; case 0x48: return 104; case 0x49: return 105;
    case 0x4B: return 100; case 0x4C: return 101; case 0x4D: return 102;
    case 0x4F: return 97; case 0x50: return 98; case 0x51: return 99;
    case 0x52: return 96; case 0x53: return 46;
    case 0x11C: return 257; case 0x11D: return 163; case 0x135: return 223; case 0x137: return 44;
    case 0x138: return 165; case 0x145: return 144;
    case 0x147: return 36; case 0x148: return 38; case 0x149: return 33; case 0x14B: return 37;
    case 0x14D: return 39; case 0x14F: return 35; case 0x150: return 40; case 0x151: return 34;
    case 0x152: return 45; case 0x153: return 256;
    // Sends the caller on to ask the keyboard layout.
    default: return -1;
  }
}

// The slot of a key of the current layout that is not a character.
INDEX SlotOfKeycode(SDL_Keycode kc) {
  switch (kc) {
    case SDLK_BACKSPACE: return 8; case SDLK_TAB: return 9; case SDLK_RETURN: return 13;
    case SDLK_CAPSLOCK: return 20; case SDLK_ESCAPE: return 27; case SDLK_SPACE: return 32;
    case SDLK_KP_MULTIPLY: return 106; case SDLK_KP_PLUS: return 107; case SDLK_KP_MINUS: return 109;
    case SDLK_SCROLLLOCK: return 145; case SDLK_LSHIFT: return 160; case SDLK_RSHIFT: return 161;
    case SDLK_LCTRL: return 162; case SDLK_RCTRL: return 163; case SDLK_LALT: return 164; case SDLK_RALT: return 165;
    case SDLK_SEMICOLON: return 186; case SDLK_EQUALS: return 187; case SDLK_COMMA: return 188;
    case SDLK_MINUS: return 189; case SDLK_PERIOD: return 190; case SDLK_SLASH: return 191;
    case SDLK_BACKQUOTE: return 192; case SDLK_LEFTBRACKET: return 219; case SDLK_BACKSLASH: return 220;
    case SDLK_RIGHTBRACKET: return 221; case SDLK_QUOTE: return 222;
    default: break;
  }
  // SDL numbers F1 to F12 consecutively, so F5 gives 112 + 4 = 116.
  if (kc >= SDLK_F1 && kc <= SDLK_F12) return 112 + (kc - SDLK_F1);
  if (kc >= SDLK_0 && kc <= SDLK_9) return 48 + (kc - SDLK_0);
  // SDL's letter key codes are the lower-case characters, while the slots sit at the upper-case
  // ones: q gives 65 + 16 = 81, the text "Q".
  if (kc >= SDLK_a && kc <= SDLK_z) return 65 + (kc - SDLK_a);
  return -1;
}

// The key of a scan code on the standard US layout, for when no layout is
// known (SDL's video not started).
SDL_Keycode StandardKeycode(SDL_Scancode sc) {
  // These five have SDL key codes that are control characters or a space, but scan code names of
  // several letters. Without the cases they would fall through to the last line and get a code
  // that SlotOfKeycode does not match.
  switch (sc) {
    case SDL_SCANCODE_RETURN: return SDLK_RETURN;
    case SDL_SCANCODE_ESCAPE: return SDLK_ESCAPE;
    case SDL_SCANCODE_BACKSPACE: return SDLK_BACKSPACE;
    case SDL_SCANCODE_TAB: return SDLK_TAB;
    case SDL_SCANCODE_SPACE: return SDLK_SPACE;
    default: break;
  }
  const char *strName = SDL_GetScancodeName(sc);
  // A one-character name is the character on the key. Lower case is needed to match SDL's letter
  // codes: "A" becomes SDLK_a.
  if (strName[0] != 0 && strName[1] == 0) return (SDL_Keycode)std::tolower((unsigned char)strName[0]);
  // Keys without a character, such as F1 or Left Shift, have key codes made from the scan code in
  // just this way.
  return SDL_SCANCODE_TO_KEYCODE(sc);
}

}  // namespace

INDEX inpKeyControlFromScanCode(INDEX iScanCode) {
  // The bound is the size of ks_aiControlOfScan, so an odd code from the platform layer gives -1
  // instead of a read past the array.
  if (iScanCode < 0 || iScanCode >= 512) return -1;
  return Slots().ks_aiControlOfScan[iScanCode];
}

INDEX inpScanCodeOfKeyControl(INDEX iControl) {
  if (iControl < 0 || iControl >= KMC_KEYS) return 0;
  return _akcKeys[iControl].kc_iScanCode;
}

CString CKbdMouseInputDevice::GetControlName(INDEX iControl) {
  // The name does not depend on the layout, unlike the text from GetControlDisplayName.
  if (iControl >= 0 && iControl < KMC_KEYS) return _akcKeys[iControl].kc_strName;
  if (iControl >= KMC_KEYS && iControl < KMC_CONTROLS) return _amcMouse[iControl - KMC_KEYS].mc_strName;
  return "<error>";
}

// A key's text is looked for in order: a fixed slot, a slot for the layout's key code, SDL's own
// name for a character, and last an empty string. If the layout puts the letter a on the key named
// "Q", the result is "A" while GetControlName still returns "Q".
CString CKbdMouseInputDevice::GetControlDisplayName(INDEX iControl) {
  if (iControl >= KMC_KEYS && iControl < KMC_CONTROLS) return _amcMouse[iControl - KMC_KEYS].mc_strDisplay;
  if (iControl < 0 || iControl >= KMC_CONTROLS) return "<error>";
  // The index is 0..100 here, since mouse controls and bad indices have already returned.
  const INDEX iScanCode = _akcKeys[iControl].kc_iScanCode;
  const INDEX iFixed = FixedSlot(iScanCode);
  if (iFixed >= 0) return Slots().ks_astr[iFixed];
  // Letters and punctuation show the character of the user's layout.
  const SDL_Scancode sc = (SDL_Scancode)wndSDLFromScanCode(iScanCode);
  SDL_Keycode kc = SDL_GetKeyFromScancode(sc);
  // Must come before the slot lookup, which knows no slot for SDLK_UNKNOWN.
  if (kc == SDLK_UNKNOWN) kc = StandardKeycode(sc);
  const INDEX iSlot = SlotOfKeycode(kc);
  if (iSlot >= 0) return Slots().ks_astr[iSlot];
  // Characters without a slot, such as an accented letter, get SDL's name. The mask test keeps out
  // key codes made from scan codes, which stand for no character.
  if (kc > 0x20 && (kc & SDLK_SCANCODE_MASK) == 0) return SDL_GetKeyName(kc);
  return CString();
}
