#pragma once
// The weapons list of the player's HUD: eight slots of two weapons each,
// shown as two rows of cells centred at the top of the screen or, for a
// player on the game pad, as a star of eight directions around the screen's
// centre with the D-pad in the middle. The slot commands (HC_SLOT_1 to
// HC_SLOT_8) choose weapons: a slot's first weapon, or its second when the
// first is already held or cannot be used. The list shows for the stay time
// after every weapon change and every slot press.
//
//   phud->SendCommand(HC_SLOT_2);  // the colt, or the two colts

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Game/Hud/Core/HudElementParams.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Weapons/AmmoTypes.h"

class CPlayerPuppetEntity;

// Slots of the list (and slot commands it takes).
#define HWL_SLOT_COUNT 8
// The D-pad glyphs of the HUD font: the pad alone, then the pad with one
// direction pressed (eight of them).
#define HWL_DPAD_GLYPH 0xE06C
#define HWL_DPAD_PRESSED_GLYPH 0xE06D
// How long the pressed direction shows on the D-pad, in seconds.
#define HWL_DPAD_PRESS_SECONDS 0.5f

class CHorizontalWeaponsListHudElementParams : public CHudElementParams {
public:
  FLOAT hep_fStayTime = 2.0f;  // seconds
  // Kept for the content; the list draws none of the three.
  Ptr<CTexture> hep_ptxButton;
  Ptr<CTexture> hep_ptxButtonSelected;
  Ptr<CTexture> hep_ptxNoAmmo;
  // The size of a cell.
  FLOAT hep_fButtonOffsetX = 27.0f;
  FLOAT hep_fButtonOffsetY = 32.0f;
  FLOAT hep_fIconStretch = 1.0f;
  FLOAT hep_fIconOffsetX = 0.0f;
  FLOAT hep_fIconOffsetY = 0.0f;
  FLOAT hep_fButtonStretch = 1.0f;  // kept for the content, not used
  FLOAT hep_fAmmoBarOffsetX = 24.0f;
  FLOAT hep_fAmmoBarOffsetY = 4.0f;
  FLOAT hep_fAmmoBarW = 4.0f;
  FLOAT hep_fAmmoBarH = 32.0f;
  COLOR hep_colActive = 0xFFFFFFFFUL;    // the last selected weapon
  COLOR hep_colInactive = 0xFF00FF00UL;  // one the player can use
  COLOR hep_colDisabled = 0xFF7F7F7FUL;  // one without ammunition
  FLOAT hep_fStarRadius = 50.0f;
  FLOAT hep_fStarDiagonalAngle = 45.0f;  // degrees
  FLOAT hep_fCentralDpadStretch = 1.0f;
  Ptr<CTexture> hep_ptxCentralDpadBackground;
  FLOAT hep_fCentralDpadBackgroundMargin = 2.0f;
  Ptr<CBaseSound> hep_pbsSwitchSound;
  Ptr<CBaseSound> hep_pbsDisabledSound;

  CDataType *mdGetDataType(void) const override;
  // A number a file holds that is not finite takes its default, with a
  // warning.
  void mdPostRead(void);
};

class CHorizontalWeaponsListHudElement : public CHudElement {
public:
  // The weapons each slot shows, rebuilt from the owner's inventory before
  // every use.
  WeaponIndex hwlhe_awiFirstRow[HWL_SLOT_COUNT];
  WeaponIndex hwlhe_awiSecondRow[HWL_SLOT_COUNT];
  // The fixed assignment of weapons to slots, set by Initialize.
  WeaponIndex hwlhe_awiDefaultFirstRow[HWL_SLOT_COUNT];
  WeaponIndex hwlhe_awiDefaultSecondRow[HWL_SLOT_COUNT];
  Time hwlhe_tmLastNumberPressed{-100 * TIM_ONESECOND};  // simulation time
  INDEX hwlhe_iLastNumberPressed = -1;                   // 1..8, -1 for none

  CHorizontalWeaponsListHudElement();
  CDataType *mdGetDataType(void) const override;

  // Takes the parameters and the fixed slots; without the list's record it
  // logs an error and the list stays empty.
  void Initialize(const Handle<CHUD> &hhud) override;
  // Shows when the owner asks to show weapon changes (and the HUD rules
  // allow it).
  void Step(void) override;
  // Draws the list; the running layout state stays as it is.
  INDEX Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset) override;
  // Slot commands 1 to 8, unless the owner is dead or shows the player list
  // (which takes them for itself): the list shows, the slot is chosen and
  // the switch sound (chosen) or the disabled sound (nothing to choose)
  // plays for the local player.
  void OnHudCommand(INDEX iCommand) override;
  // The switch sound, for the owner's next and previous weapon commands.
  void PlayChangeSound(void) override;

  // Chooses a weapon of the slot (1 to 8) for the owner; FALSE when neither
  // of its weapons can be used.
  virtual BOOL SelectSlot(INDEX iSlot);
  // Each slot's weapons from the fixed slots: those the owner has, a lone
  // second one moved up into the first row.
  virtual void RebuildRows(void);
  // Active for the owner's last selected weapon, inactive for one it can
  // use, else disabled.
  virtual COLOR GetWeaponColor(WeaponIndex wi);

  // Draws the list; FALSE when it draws nothing (no record, the stay time
  // over, or no weapon wanted in the right hand).
  BOOL RenderList(void);
  // Where the cell of the slot (0..7) and row (0 first, 1 second) has its
  // top-left corner on the current draw port: in the two rows, or in the
  // star when the owner uses the star-shaped list.
  Vector2f GetCellCorner(INDEX iSlot, INDEX iRow) const;
  // The character the central D-pad shows now.
  INDEX GetDpadGlyph(void) const;

  CHorizontalWeaponsListHudElementParams *GetParams(void) const;
  CPlayerPuppetEntity *GetOwner(void) const;

private:
  void PlayOwnerSound(CBaseSound *pbs);
  void RenderDpad(const Vector2f &vCentre);
  void RenderCell(const Vector2f &vCorner, WeaponIndex wi);
};
