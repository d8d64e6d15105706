#pragma once
// The first episode's flame entity: the fire on one burning target. Its
// flame renderable hangs under the target's model (which is how a target
// that already burns is known) and draws over it; each burning spot holds a
// small light and a looping fire sound under the same model. While it burns
// the target takes burning damage every quarter second and its model
// darkens (when the fire spreads); 7.5 s after the last ignition, or once
// the target's model has let the renderable go, the flame deletes itself.
// Not replicated: the server burns, clients see the damage.
//
//   penFlame->Ignite(di, vHit, fSpread);
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Game/Projectiles/Bullets/DamageInfo.h"

class CBaseEntity;
class CFastLightRenderable;
class CModelRenderable;
class CSoundSource;
class CVQ1FlameRenderable;

// How long the fire burns after the last ignition, and a spot after it last
// caught fire (seconds).
#define VQ1_FLAME_BURN_TIME 7.5f
// Seconds between two damage ticks.
#define VQ1_FLAME_DAMAGE_PERIOD 0.25f
// The most damage one burn deals, and what a first ignition deals.
#define VQ1_FLAME_MAX_DAMAGE 80.0f
#define VQ1_FLAME_FIRST_DAMAGE 30.0f
// The darkest level the burning model reaches.
#define VQ1_FLAME_DARKEST_LEVEL 32

// One burning spot. The flame owns its light and sound; DeleteAspects lets
// both go (the array moves entries, so this is not a destructor's work).
struct CFlameHitData {
  Time fhd_tmStartTime{0};
  Time fhd_tmEndTime{0};
  CFastLightRenderable *fhd_preFastLight = nullptr;  // owned; its position is the spot's
  CSoundSource *fhd_pssBurning = nullptr;            // owned

  // The spot's absolute position: its light's (the origin without one).
  Vector3f GetPosition(void) const;
  void DeleteAspects(void);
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
  Time en_tmNextDamage{0};                 // the next tick; 0 until the first ignition
  FLOAT en_fDamageToApply = 0.0f;          // the whole damage of the current burn
  FLOAT en_fDamageStep = 0.0f;             // per-tick factor
  FLOAT en_fFlamePropagationSpeed = 0.0f;  // the largest spread seen; above 0 the fire spreads and darkens
  CStaticStackArray<CFlameHitData> en_cfhdHitPoints;

  CVQ1FlameEntity();
  CVQ1FlameEntity(const CVQ1FlameEntity &) = delete;
  CVQ1FlameEntity &operator=(const CVQ1FlameEntity &) = delete;
  ~CVQ1FlameEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Saved burns that are not finite burn as a fresh flame would.
  void mdPostRead(void) override;
  // The flame steps; with a target that has a model, the flame renderable
  // goes under it.
  void OnCreate(CEntityProperties *pep) override;
  // The spots and the renderable go.
  void OnDelete(void) override;
  // Damage ticks, the end of the burn and of the spots.
  void OnStep(void) override;

  // The target caught fire at the absolute point, by the inflictor, on a
  // surface whose fire spreads by the value: the burn restarts with more
  // damage (up to 80), and a spot near enough burns on while elsewhere a new
  // one is lit. A spread that is not finite counts as 0.
  void Ignite(const CDamageInflictor &di, const Vector3f &vPoint, FLOAT fSpread);

  // What burns: the owner of the renderable's parent aspect, or null once
  // the target's model has let it go.
  CBaseEntity *GetBurningEntity(void) const;
  // The target's model a shade darker for a tick of the amount.
  void DarkenModel(CBaseEntity *penTarget, FLOAT fAmount);
  // The spots within which a new hit burns on: 0.25, or half the largest
  // spread once that is above 0.5.
  FLOAT GetMergeRadius(void) const;
};

// The new level of a "base color" channel at level g after a tick of the
// amount on the target (its class decides the rule).
INDEX fxFlameDarkenedLevel(CEntity *penTarget, INDEX iLevel, FLOAT fAmount);
