/*
 * Declares pairs of classes for the power-up items, where the entity of each pair differs from the
 * others only in the power-up its constructor stores. The picking itself is left to
 * CPowerUpItemEntity, which holds the field en_puiPowerUp. A new kind needs both classes, a
 * power-up index set in the constructor, and a record in the table of the .cpp file.
 */
#pragma once
// The power-up items besides the jump one: each kind starts its own
// power-up when picked. Their properties carry nothing of their own; a
// player dropping a running power-up creates the item from them.

#include "Game/Items/BaseItemEntity.h"

class CStrengthItemProperties : public CPowerUpItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CStrengthItemEntity : public CPowerUpItemEntity {
public:
  // The field belongs to the base class, so it can't stand in the initializer list. The assignment
  // runs after the base constructor and replaces whatever value that one left.
  CStrengthItemEntity() { en_puiPowerUp = PUI_BROVIK_STRENGTH; }
  CDataType *mdGetDataType(void) const override;
};

class CSpeedPowerUpItemProperties : public CPowerUpItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CSpeedPowerUpItemEntity : public CPowerUpItemEntity {
public:
  CSpeedPowerUpItemEntity() { en_puiPowerUp = PUI_BROVIK_SPEED; }
  CDataType *mdGetDataType(void) const override;
};

class CBrovikDamageItemProperties : public CPowerUpItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CBrovikDamageItemEntity : public CPowerUpItemEntity {
public:
  CBrovikDamageItemEntity() { en_puiPowerUp = PUI_BROVIK_DAMAGE; }
  CDataType *mdGetDataType(void) const override;
};

class CBrovikScoreItemProperties : public CPowerUpItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CBrovikScoreItemEntity : public CPowerUpItemEntity {
public:
  CBrovikScoreItemEntity() { en_puiPowerUp = PUI_BROVIK_SCORE; }
  CDataType *mdGetDataType(void) const override;
};

class CInvulnerabilityPowerUpItemProperties : public CPowerUpItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CInvulnerabilityPowerUpItemEntity : public CPowerUpItemEntity {
public:
  // Unlike the four kinds above, this index and the invisibility one carry no BROVIK in their
  // names.
  CInvulnerabilityPowerUpItemEntity() { en_puiPowerUp = PUI_INVULNERABILITY; }
  CDataType *mdGetDataType(void) const override;
};

class CInvisibilityPowerUpItemProperties : public CPowerUpItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CInvisibilityPowerUpItemEntity : public CPowerUpItemEntity {
public:
  CInvisibilityPowerUpItemEntity() { en_puiPowerUp = PUI_INVISIBILITY; }
  CDataType *mdGetDataType(void) const override;
};
