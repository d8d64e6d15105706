#pragma once
// The gauges of the player's state, each a simple element that computes its
// text, bar, blinking and visibility from the HUD's owner and the running
// game every frame: health, armour, the world's timer, points, lives, the
// current weapon's ammunition, the flashlight and the power-ups.

#include "Game/Hud/Elements/SimpleHudElement.h"
#include "Game/Weapons/AmmoTypes.h"

class CPlayerPuppetEntity;

// The player character that owns the element's HUD; null without one.
CPlayerPuppetEntity *hudGetOwnerPlayer(const CHudElement *phe);
// A count of seconds or a value as the gauges print it: truncated toward 0,
// and 0 for a value that gives no number.
CString hudIntegerText(DOUBLE dValue);

class CHealthSimpleHudElementParams : public CSimpleHudElementParams {
public:
  CDataType *mdGetDataType(void) const override;
};
// Health up to half the limit in the first phase, the rest in the second;
// blinks below a tenth (fast) and a fifth (slowly) of the limit.
class CHealthSimpleHudElement : public CSimpleHudElement {
public:
  CDataType *mdGetDataType(void) const override;
  void Step(void) override;
};

class CArmorSimpleHudElementParams : public CSimpleHudElementParams {
public:
  CDataType *mdGetDataType(void) const override;
};
// Armour in two phases of half the puppet's maximal armour; needed while
// there is any.
class CArmorSimpleHudElement : public CSimpleHudElement {
public:
  CDataType *mdGetDataType(void) const override;
  void Step(void) override;
};

class CTimeSimpleHudElementParams : public CSimpleHudElementParams {
public:
  CDataType *mdGetDataType(void) const override;
};
// The world's timer: whole seconds left, rounded up, and "s"; hidden without
// a timer (duration -1).
class CTimeSimpleHudElement : public CSimpleHudElement {
public:
  CDataType *mdGetDataType(void) const override;
  void Step(void) override;
};

class CPointsSimpleHudElementParams : public CSimpleHudElementParams {
public:
  CDataType *mdGetDataType(void) const override;
};
// The game's score with digit grouping; not in death match or while the
// statistics are frozen.
class CPointsSimpleHudElement : public CSimpleHudElement {
public:
  CDataType *mdGetDataType(void) const override;
  void Step(void) override;
};

class CLivesSimpleHudElementParams : public CSimpleHudElementParams {
public:
  CDataType *mdGetDataType(void) const override;
};
// The game's respawn credits; not in single player, death match or while
// the statistics are frozen, and not without credits (negative).
class CLivesSimpleHudElement : public CSimpleHudElement {
public:
  CDataType *mdGetDataType(void) const override;
  void Step(void) override;
};

class CCurrentAmmoHudElementParams : public CSimpleHudElementParams {
public:
  CDataType *mdGetDataType(void) const override;
};
// The ammunition of the weapon in the right hand, with its type's icon;
// empty and hidden for a weapon without ammunition.
class CCurrentAmmoHudElement : public CSimpleHudElement {
public:
  CDataType *mdGetDataType(void) const override;
  void Step(void) override;
  CTexture *GetIconTexture(void) override;
};

class CFlashlightHudElementParams : public CSimpleHudElementParams {
public:
  Ptr<CTexture> hep_ptxBlackLightIcon;  // shown in black-light mode

  CDataType *mdGetDataType(void) const override;
};
// Shown while the owner's flashlight is on; its icon tells the mode.
class CFlashlightHudElement : public CSimpleHudElement {
public:
  CDataType *mdGetDataType(void) const override;
  void Step(void) override;
  CTexture *GetIconTexture(void) override;
};

// A running power-up: whole seconds left, rounded up, and the time left over
// its duration as the bar.
class CPowerUpHudElement : public CSimpleHudElement {
public:
  PowerUpIndex puhe_puiPowerUp = PUI_NONE;

  CDataType *mdGetDataType(void) const override;
  void Step(void) override;
};

class CBrovikSpeedHudElementParams : public CSimpleHudElementParams {
public:
  CDataType *mdGetDataType(void) const override;
};
class CBrovikSpeedHudElement : public CPowerUpHudElement {
public:
  CBrovikSpeedHudElement() { puhe_puiPowerUp = PUI_BROVIK_SPEED; }
  CDataType *mdGetDataType(void) const override;
};

class CBrovikDamageHudElementParams : public CSimpleHudElementParams {
public:
  CDataType *mdGetDataType(void) const override;
};
class CBrovikDamageHudElement : public CPowerUpHudElement {
public:
  CBrovikDamageHudElement() { puhe_puiPowerUp = PUI_BROVIK_DAMAGE; }
  CDataType *mdGetDataType(void) const override;
};

class CInvulnerabilityHudElementParams : public CSimpleHudElementParams {
public:
  CDataType *mdGetDataType(void) const override;
};
class CInvulnerabilityHudElement : public CPowerUpHudElement {
public:
  CInvulnerabilityHudElement() { puhe_puiPowerUp = PUI_INVULNERABILITY; }
  CDataType *mdGetDataType(void) const override;
};

class CInvisibilityHudElementParams : public CSimpleHudElementParams {
public:
  CDataType *mdGetDataType(void) const override;
};
class CInvisibilityHudElement : public CPowerUpHudElement {
public:
  CInvisibilityHudElement() { puhe_puiPowerUp = PUI_INVISIBILITY; }
  CDataType *mdGetDataType(void) const override;
};
