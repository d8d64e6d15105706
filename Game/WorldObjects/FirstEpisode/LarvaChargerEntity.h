#pragma once
// The larva boss's charger and its wall batteries: static models of the
// first episode. A charger names up to six batteries; the larva recharges
// at it only while one of them still holds charge.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"

#define LARVA_CHARGER_BATTERIES 6

class CVQ1RezorazLarvaBatteryProperties : public CStaticModelProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CVQ1RezorazLarvaBatteryEntity : public CStaticModelEntity {
public:
  SLONG en_slHealth = 750;  // its charge; nothing resets it at boot

  CDataType *mdGetDataType(void) const override;
  // Takes the hit from its charge, nothing else: each third of the full
  // charge it falls past breaks one destruction phase.
  void OnReceiveDamage(CDamage &dmg) override;
  BOOL ForcesPiercingProjectileToExplode(void) const override;
};

// The charges below which a battery has broken one and two phases; the
// third breaks at 0.
#define LARVA_BATTERY_FIRST_PHASE 495.0000196695328
#define LARVA_BATTERY_SECOND_PHASE 247.5000098347664

class CVQ1RezorazLarvaChargerProperties : public CStaticModelProperties {
public:
  Handle<CEntityProperties> ep_hepBattery01;
  Handle<CEntityProperties> ep_hepBattery02;
  Handle<CEntityProperties> ep_hepBattery03;
  Handle<CEntityProperties> ep_hepBattery04;
  Handle<CEntityProperties> ep_hepBattery05;
  Handle<CEntityProperties> ep_hepBattery06;

  CDataType *mdGetDataType(void) const override;
};

class CVQ1RezorazLarvaChargerEntity : public CStaticModelEntity {
public:
  // Any entity the properties name; only batteries count as charge.
  Handle<CEntity> en_ahenBatteries[LARVA_CHARGER_BATTERIES];

  CDataType *mdGetDataType(void) const override;
  // The six batteries, in order, from the properties' links (none where a
  // link does not resolve).
  void OnUpdateProperties(CEntityProperties *pep) override;
  // Whether one of its batteries still holds charge.
  BOOL HasCharge(void) const;
};
