#pragma once
// What the renderer and the saved-game picture use of items: the index of
// the player whose view is being drawn, by which items meant for some
// players only are shown or hidden.

#include "Engine/Base/Types.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Game/Weapons/AmmoTypes.h"

class CBaseItemProperties : public SBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

// An item a player picks up by touching it.
class CBaseItemEntity : public SBaseEntity {
public:
  CDataType *mdGetDataType(void) const override;
  // The player whose view is being drawn; -1 when no particular player's.
  static INDEX bie_iRenderedPlayer;
  // Whether an item with that per-player mask (bit i for player i) shows in
  // the view being drawn: always while no particular player's view is.
  static BOOL IsShownInRenderedView(ULONG ulPlayerMask);

  // ---- Placing by a holder (ItemHolderPlacement.cpp) ----
  // An item's model stands at its model's first attachment; the identity
  // without a model or attachment.
  Matrix34f GetModelOffsetMatrix(void) override;
  // Takes the placement; TRUE.
  BOOL PlaceAt(const QuatVect &qvPlacement, BOOL bFlag) override;

  // ---- Taken without a touch (ItemPicking.cpp) ----
  // The picker takes the item as on touching it: the item leaves the view
  // (its model is hidden). A null picker takes nothing.
  virtual void PickedBy(CEntity *penPicker, BOOL bAsTouched);
};

class CAmmoItemProperties : public CBaseItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CAmmoItemEntity : public CBaseItemEntity {
public:
  INDEX ai_ctAmount = 0;  // rounds it gives

  CDataType *mdGetDataType(void) const override;
};

class CPowerUpItemProperties : public CBaseItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CPowerUpItemEntity : public CBaseItemEntity {
public:
  PowerUpIndex en_puiPowerUp = PUI_NONE;  // started by a pick; each kind sets its own
  FLOAT en_fWastedTime = 0.0f;  // seconds of the power-up's duration already used
  BOOL en_bDynamicallyCreated = FALSE;

  CDataType *mdGetDataType(void) const override;
};

class CBrovikJumpItemProperties : public CPowerUpItemProperties {
public:
  FLOAT ep_fJumpMultiplier = 5.0f;
  FLOAT ep_fAirControlPeriod = 5.0f;
  FLOAT ep_fAirControlFactor = 0.5f;
  FLOAT ep_fAirControlVelocityMultiplier = 1.0f;

  CDataType *mdGetDataType(void) const override;
};

// The jump power-up: higher jumps and control in the air for a while.
class CBrovikJumpItemEntity : public CPowerUpItemEntity {
public:
  FLOAT en_fJumpMultiplier = 5.0f;
  FLOAT en_fAirControlPeriod = 5.0f;
  FLOAT en_fAirControlFactor = 0.5f;
  FLOAT en_fAirControlVelocityMultiplier = 1.0f;

  CBrovikJumpItemEntity() { en_puiPowerUp = PUI_BROVIK_JUMP; }
  CDataType *mdGetDataType(void) const override;
  // The jump values come from the item's properties.
  void OnCreate(CEntityProperties *pep) override;
};

// Sets the rendered-player index for a scope and puts the old one back.
class CRenderedPlayerScope {
public:
  explicit CRenderedPlayerScope(INDEX iPlayer) : rps_iSaved(CBaseItemEntity::bie_iRenderedPlayer) {
    CBaseItemEntity::bie_iRenderedPlayer = iPlayer;
  }
  ~CRenderedPlayerScope() { CBaseItemEntity::bie_iRenderedPlayer = rps_iSaved; }
  CRenderedPlayerScope(const CRenderedPlayerScope &) = delete;
  CRenderedPlayerScope &operator=(const CRenderedPlayerScope &) = delete;

private:
  INDEX rps_iSaved;
};
