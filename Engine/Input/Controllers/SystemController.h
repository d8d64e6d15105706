#pragma once
// The system controller: menu, console, pause, screenshot, screen ratios,
// the developer camera, cheats and the weapon-adjust mode, from the system
// binding map that the project updates every step.

#include "Engine/Input/Controllers/InputController.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Text/String.h"

class CWeaponAdjuster;
class CPlayerPuppetEntity;

// The developer camera: a free camera that replaces the view while on.
struct SManualCamera {
  BOOL mc_bOn = FALSE;
  Vector3f mc_vPosition = Vector3f(0, 0, 0);
  Vector3f mc_vAngles = Vector3f(0, 0, 0);  // heading, pitch, bank in radians
  FLOAT mc_fFOV = 60.0f;                    // degrees
};
extern SManualCamera inp_mcManualCamera;

class CSystemController : public CInputController {
public:
  INDEX sc_iReserved = 0;
  CWeaponAdjuster *sc_pwaAdjuster = nullptr;  // owned; null while the mode is off

  ~CSystemController() override;
  const char *GetTypeName(void) const override { return "CSystemController"; }
  void Update(CInputBindings &ib) override;
  // The weapon-adjust texts the project's render step prints; empty while
  // the mode is off or no player's view is current.
  CString GetWeaponAdjustOverlay(void);

private:
  void HandleMenus(CInputBindings &ib);
  BOOL HandleWeaponAdjust(CInputBindings &ib);
  void HandleCheats(CInputBindings &ib);
  void HandleManualCamera(CInputBindings &ib);
};

// The puppet of the local player (the network client's, else the local
// game's player); null when there is none.
CPlayerPuppetEntity *inpGetLocalPlayerPuppet(void);
// The player's binding map of the signed-in profile; null without one.
CInputBindings *inpGetPlayerBindings(void);
