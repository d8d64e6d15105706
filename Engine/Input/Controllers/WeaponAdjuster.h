#pragma once
// The weapon-adjust mode of developers: while "Left Control" is held the
// mouse moves, turns and scales the local player's weapon model in the view,
// editing the weapon's rendering parameters: the single-weapon set, or the
// double-weapon set while both hands hold weapons.

#include "Engine/Input/Bindings/InputBindings.h"

class CPlayerPuppetEntity;

class CWeaponAdjuster {
public:
  CInputBindings wa_ibBindings;

  CWeaponAdjuster();
  // Edits the puppet's weapon from the adjuster's map and the player's mouse
  // commands; TRUE while adjusting is active.
  BOOL AdjustStep(CPlayerPuppetEntity *ppup, CInputBindings &ibPlayer);
  // The overlay texts of the puppet's current weapon; empty without one.
  CString GetOverlayText(CPlayerPuppetEntity *ppup);
};

CInputCommandDescTable *inpGetWeaponAdjustCommands(void);
