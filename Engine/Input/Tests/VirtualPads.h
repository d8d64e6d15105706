#pragma once
// Virtual game controllers for tests: SDL makes them without any hardware or
// display. Each records the last rumble asked of it.

#include "Engine/Input/Devices/GamepadSlots.h"
#include <SDL2/SDL.h>
#include <algorithm>
#include <vector>

struct SVirtualPad {
  int vp_iDevice = -1;
  SDL_Joystick *vp_pj = nullptr;
  Uint16 vp_uwLow = 0, vp_uwHigh = 0;
  int vp_ctRumbles = 0;

  static int Rumble(void *pvUser, Uint16 uwLow, Uint16 uwHigh) {
    SVirtualPad *pvp = (SVirtualPad *)pvUser;
    pvp->vp_uwLow = uwLow;
    pvp->vp_uwHigh = uwHigh;
    pvp->vp_ctRumbles++;
    return 0;
  }

  // FALSE when SDL cannot make one here.
  bool Attach(void) {
    if (!gpsStart()) return false;
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.userdata = this;
    desc.Rumble = Rumble;
    vp_iDevice = SDL_JoystickAttachVirtualEx(&desc);
    if (vp_iDevice < 0) return false;
    vp_pj = SDL_JoystickOpen(vp_iDevice);
    return vp_pj != nullptr;
  }
  void Detach(void) {
    if (vp_pj == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(vp_pj);
    SDL_JoystickClose(vp_pj);
    vp_pj = nullptr;
    // The device index may have moved since; find it by instance.
    for (int i = 0; i < SDL_NumJoysticks(); i++) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
  }
  void Axis(SDL_GameControllerAxis a, Sint16 sw) { SDL_JoystickSetVirtualAxis(vp_pj, a, sw); }
  // A trigger that the controller reads as t << 7.
  void Trigger(SDL_GameControllerAxis a, int t) {
    Axis(a, (Sint16)std::min(32767, 256 * t - 32768 + 8));
  }
  void Button(SDL_GameControllerButton b, bool bDown) { SDL_JoystickSetVirtualButton(vp_pj, b, bDown ? 1 : 0); }
};
