#pragma once
// The ammunition list of the player's HUD: every type the player can carry,
// each as its icon with a vertical fill bar to its right. The record's
// position is the list's top right corner; the list grows to the left and
// reads shells, bullets, rockets, grenades, napalm, sniper bullets,
// electricity, cannon balls and bombs from left to right. A type the player
// has never held is left out; an empty one shows its icon dimmed. An icon
// shakes for a moment whenever its amount changes.
//
//   he_aAmmoQuantityChanges[HUD_AMMO_PLACE_ROCKETS].tmLastChange  // when the rockets last changed

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Time/Time.h"
#include "Game/Hud/Core/HudElementParams.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Weapons/AmmoTypes.h"

class CTexture;

// Places of the list, one per ammunition type.
#define HUD_AMMO_LIST_LENGTH 9
// Where the rockets stand in the list.
#define HUD_AMMO_PLACE_ROCKETS 2

// The ammunition type at each place of the list, from left to right.
inline constexpr AmmoIndex hud_aaiAmmoListOrder[HUD_AMMO_LIST_LENGTH] = {
  AI_SHELLS,         AI_BULLETS,     AI_ROCKETS,      AI_GRENADES,     AI_NAPALM,
  AI_SNIPER_BULLETS, AI_ELECTRICITY, AI_CANNON_BALLS, AI_BROVIK_BOMBS,
};

class CAmmoHudElementParams : public CHudElementParams {
public:
  FLOAT hep_fIconStretch = 1.0f;
  Vector2f hep_vFilterMargins = Vector2f(4.0f, 4.0f);  // around the whole list
  FLOAT hep_fIconBarSpacing = 1.0f;                    // on both sides of a bar
  FLOAT hep_fBarWidth = 3.0f;

  CDataType *mdGetDataType(void) const override;
};

// The amount of one place as last drawn, and when it last changed.
class CAmmoQuantityChange {
public:
  SLONG slLastQuantity = -1;
  Time tmLastChange = Time{-1};  // never
};

class CAmmoHudElement : public CHudElement {
public:
  // One entry per place of the list.
  CStaticArray<CAmmoQuantityChange> he_aAmmoQuantityChanges;

  CAmmoHudElement();
  CDataType *mdGetDataType(void) const override;

  // Shows by the record's rendering choice; never without a record.
  void Step(void) override;
  // Draws the list at the record's position; the running layout state stays
  // as it is. 1 when drawn.
  INDEX Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset) override;

  // The icon of the ammunition type (the game data's icon table).
  virtual CTexture *GetAmmoIcon(INDEX iAmmoType);
  CAmmoHudElementParams *GetParams(void) const;
};
