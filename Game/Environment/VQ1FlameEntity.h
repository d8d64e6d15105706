#pragma once
// The first episode's flame entity: the fire on one burning target. Its
// flame renderable hangs under the target's model (which is how a target
// that already burns is known), and draws what it reads here: the flames
// start where the target caught fire and spread over it at the propagation
// speed; each burning point burns from its hit time to its end.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Game/Projectiles/Bullets/DamageInfo.h"

class CVQ1FlameRenderable;

// How long a burning point burns after it last caught fire (seconds).
#define VQ1_FLAME_BURN_TIME 7.5f

struct CVQ1FlameHitPoint {
  Vector3f fhp_vPosition = Vector3f(0, 0, 0);  // absolute
  Time fhp_tmHit{0};
  Time fhp_tmEnd{0};
};

class CVQ1FlameProperties : public SBaseProperties {
public:
  CEntity *ep_penTarget = nullptr;  // what burns; not owned

  CDataType *mdGetDataType(void) const override;
};

class CVQ1FlameEntity : public SBaseEntity {
public:
  CVQ1FlameRenderable *en_pre = nullptr;   // owned, under the target's model
  CDamageInflictor en_diInflictor;         // who set the fire last
  Time en_tmStart{0};                      // the last ignition
  FLOAT en_fFlamePropagationSpeed = 0.0f;  // metres per second; 0 or less: flames stay on the hits
  CStaticStackArray<CVQ1FlameHitPoint> en_cfhdHitPoints;

  CVQ1FlameEntity();
  CDataType *mdGetDataType(void) const override;
  // With a target that has a model, the flame renderable goes under it.
  void OnCreate(CEntityProperties *pep) override;
  void OnDelete(void) override;

  // The target caught fire at the absolute point, by the inflictor, on a
  // surface whose fire spreads at the speed: a burning point near enough
  // burns on from now, otherwise a new one starts there.
  void AddBurningPoint(const CDamageInflictor &di, const Vector3f &vPoint, FLOAT fPropagationSpeed);
};
