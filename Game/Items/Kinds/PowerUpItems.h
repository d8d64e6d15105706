#pragma once
// Power-up items: a pick starts the item's timed power-up on the player,
// already run down by the item's wasted time (a dropped power-up keeps what
// it had left). The player keeps the start and the global game parameters
// give the duration; the jump item also carries the jump's tuning.

#include "Game/Items/BaseItemEntity.h"

class CPowerUpItemProperties : public CBaseItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CPowerUpItemEntity : public CBaseItemEntity {
public:
  PowerUpIndex en_puiPowerUp = PUI_NONE;  // started by a pick; each kind sets its own
  FLOAT en_fWastedTime = 0.0f;            // replicated; seconds of the duration already used

  CDataType *mdGetDataType(void) const override;
  // A power-up outside the enumeration gives nothing; a wasted time that is
  // negative or not finite counts as 0.
  void mdPostRead(void) override;
  // Marked so, or in a cooperative game without "Powerups Stay".
  BOOL OnlyFirstPlayerPicks(void) override;
  SLONG GetScoreValue(void) override { return 50; }
  void OnPicked(CPlayerPuppetEntity *ppup, BOOL bTakenForAll) override;

protected:
  void SetPowerUp(PowerUpIndex pui, const char *strModel);
};

class CStrengthItemProperties : public CPowerUpItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CStrengthItemEntity : public CPowerUpItemEntity {
public:
  CStrengthItemEntity();
  CDataType *mdGetDataType(void) const override;
};

class CSpeedPowerUpItemProperties : public CPowerUpItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CSpeedPowerUpItemEntity : public CPowerUpItemEntity {
public:
  CSpeedPowerUpItemEntity();
  CDataType *mdGetDataType(void) const override;
};

class CBrovikJumpItemProperties : public CPowerUpItemProperties {
public:
  FLOAT ep_fJumpMultiplier = 5.0f;
  FLOAT ep_fAirControlPeriod = 5.0f;
  FLOAT ep_fAirControlFactor = 0.5f;
  FLOAT ep_fAirControlVelocityMultiplier = 1.0f;

  CDataType *mdGetDataType(void) const override;
  // Values that are not finite take their defaults.
  void mdPostRead(void) override;
};

// The jump power-up: higher jumps and control in the air for a while.
class CBrovikJumpItemEntity : public CPowerUpItemEntity {
public:
  FLOAT en_fJumpMultiplier = 5.0f;
  FLOAT en_fAirControlPeriod = 5.0f;
  FLOAT en_fAirControlFactor = 0.5f;
  FLOAT en_fAirControlVelocityMultiplier = 1.0f;

  CBrovikJumpItemEntity();
  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void) override;
  // The jump values come from the item's properties.
  void OnCreate(CEntityProperties *pep) override;
};

class CBrovikDamageItemProperties : public CPowerUpItemProperties {
public:
  CBrovikDamageItemProperties() { ep_bOnlyFirstPlayerPicks = TRUE; }
  CDataType *mdGetDataType(void) const override;
};
// Taken away for everybody by its first pick, in every game type.
class CBrovikDamageItemEntity : public CPowerUpItemEntity {
public:
  CBrovikDamageItemEntity();
  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
};

class CBrovikScoreItemProperties : public CPowerUpItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CBrovikScoreItemEntity : public CPowerUpItemEntity {
public:
  CBrovikScoreItemEntity();
  CDataType *mdGetDataType(void) const override;
};

class CInvulnerabilityPowerUpItemProperties : public CPowerUpItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CInvulnerabilityPowerUpItemEntity : public CPowerUpItemEntity {
public:
  CInvulnerabilityPowerUpItemEntity();
  CDataType *mdGetDataType(void) const override;
};

class CInvisibilityPowerUpItemProperties : public CPowerUpItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CInvisibilityPowerUpItemEntity : public CPowerUpItemEntity {
public:
  CInvisibilityPowerUpItemEntity();
  CDataType *mdGetDataType(void) const override;
};
