#include "Engine/Input/Devices/GamepadSlots.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Platform/PlatformSDL.h"
#include <SDL2/SDL.h>

// Where reading a pad that is not there is slow, missing pads are looked for
// only this many seconds after start-up or a change of devices. SDL learns of
// pads without such reads, so here every poll looks for them; the setting is
// kept so that settings files naming it load as they were written.
FLOAT inp_fGamepadDetectionTime = 5.0f;

static constexpr SDeclRecord _adrGamepadSlots[] = {
  MD_GLOBAL(inp_fGamepadDetectionTime, "FLOAT").Flags(MDGF_CONSOLEVAR | MDGF_SAVED | MDGF_CONSOLEMARK),
};
MD_DECLARE_BLOCK("Input", "Input/GamepadSlots", _adrGamepadSlots);

static BOOL gps_bStarted = FALSE;
static BOOL gps_bFailed = FALSE;
static SDL_GameController *gps_apgc[GPS_SLOTS] = {};
static Time gps_tmRecheck = Time{0};

BOOL gpsStart(void) {
  if (gps_bStarted) return TRUE;
  if (gps_bFailed) return FALSE;
  if (!pltInitSDLSubSystem(SDL_INIT_GAMECONTROLLER)) {
    conWarning("Gamepads are not available: %1\n", pltGetSDLError());
    gps_bFailed = TRUE;
    return FALSE;
  }
  // The pads are read by polling; their events would only pile up in a queue
  // that nobody reads when there is no window.
  SDL_GameControllerEventState(SDL_IGNORE);
  SDL_JoystickEventState(SDL_IGNORE);
  gps_bStarted = TRUE;
  gps_tmRecheck = timGetRealTime();
  return TRUE;
}

static void NoteDeviceChange(void) {
  const Time tmNow = timGetRealTime();
  if ((tmNow - gps_tmRecheck).value > TIM_ONESECOND) conLog("WM_DEVICECHANGE received. Rechecking gamepads...\n");
  gps_tmRecheck = tmNow;
}

static BOOL IsInSlots(SDL_JoystickID id) {
  for (INDEX i = 0; i < GPS_SLOTS; i++) {
    if (gps_apgc[i] != nullptr && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gps_apgc[i])) == id) {
      return TRUE;
    }
  }
  return FALSE;
}

void gpsUpdate(void) {
  if (!gps_bStarted) return;
  SDL_GameControllerUpdate();
  BOOL bChanged = FALSE;
  for (INDEX i = 0; i < GPS_SLOTS; i++) {
    if (gps_apgc[i] == nullptr || SDL_GameControllerGetAttached(gps_apgc[i])) continue;
    SDL_GameControllerClose(gps_apgc[i]);
    gps_apgc[i] = nullptr;
    bChanged = TRUE;
  }
  const int ctJoysticks = SDL_NumJoysticks();
  for (int iJoystick = 0; iJoystick < ctJoysticks; iJoystick++) {
    if (!SDL_IsGameController(iJoystick) || IsInSlots(SDL_JoystickGetDeviceInstanceID(iJoystick))) continue;
    INDEX iFree = -1;
    for (INDEX i = 0; i < GPS_SLOTS && iFree < 0; i++) {
      if (gps_apgc[i] == nullptr) iFree = i;
    }
    if (iFree < 0) break;
    gps_apgc[iFree] = SDL_GameControllerOpen(iJoystick);
    if (gps_apgc[iFree] != nullptr) bChanged = TRUE;
  }
  if (bChanged) {
    NoteDeviceChange();
    SDL_GameControllerUpdate();
  }
}

SDL_GameController *gpsGetController(INDEX iSlot) {
  if (iSlot < 0 || iSlot >= GPS_SLOTS) return nullptr;
  return gps_apgc[iSlot];
}
