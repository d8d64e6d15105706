#pragma once
// The auto-aim marker of the player's HUD: while the game pad's auto-aim
// (prj_iGamepadAutoAiming 2) holds a target, a marker pulses over the
// middle of the target's bounding box, sized to the box as the player sees
// it and coloured by the target's health (light blue for what is no
// puppet).
//
//   prj_iGamepadAutoAiming = 2;  // the brain's en_henAutoAimed gets a marker

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Game/Hud/Core/HudElementParams.h"
#include "Game/Hud/Core/HudEntity.h"

class CEntity;
class CPlayerBrainEntity;

// The pulse of the marker: its period in seconds and its size between 0.6
// and 0.8 of its base size; the base size within these (640-unit screen).
#define HUD_AUTOAIM_PULSE_SECONDS 1.4f
#define HUD_AUTOAIM_MIN_SIZE 40.0f
#define HUD_AUTOAIM_MAX_SIZE 200.0f
// The marker of what is no puppet.
#define HUD_AUTOAIM_OTHER_COLOR 0xFF60C0FFUL

class CAutoAimHudElementParams : public CHudElementParams {
public:
  Ptr<CTexture> aahep_ptxTexture;  // none: no marker

  CDataType *mdGetDataType(void) const override;
};

class CAutoAimHudElement : public CHudElement {
public:
  CDataType *mdGetDataType(void) const override;

  // Visible while the owner's brain has a target and the game pad's
  // auto-aim is the one that marks it.
  void Step(void) override;
  // The marker over the target, when the owner, its brain, the target, the
  // record and its texture are there and the target is in front of the
  // view. Always 1.
  INDEX Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset) override;

  CAutoAimHudElementParams *GetParams(void) const;
  // The owner's brain; null without one.
  CPlayerBrainEntity *GetBrain(void) const;
  // The marker's colour for the target.
  static COLOR GetMarkerColor(CEntity *penTarget);
  // The marker's size on a 640-unit screen, a seconds after the target was
  // found, for the base size.
  static FLOAT GetPulsedSize(FLOAT fBase, FLOAT fSeconds);
};
