#pragma once
// The first-episode flying boss Rezaradu. Its model is never drawn: a
// particle renderable of its own lies over the animated pose. It waits
// invisible and invulnerable until triggered, rises while it grows from a
// tenth of its size, then fights with volleys of five wind blasts and with
// groups of three twisters thrown in arcs. Losing health it grows in three
// stages (12.5 to 25, 50, 100) and triggers level entities at ten health
// thresholds; dying, it takes every monster within 500 m with it.
//
// Its steps are script-callable methods that it also schedules on itself
// as thinks, one pending at a time (a later schedule replaces the earlier);
// the presentation steps go from the server to the clients as remote calls.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/World/Properties/EntityParams.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Entity/PuppetProperties.h"

class CVQ1RezaraduRenderable;

#define REZARADU_TRIGGERS 10
#define REZARADU_STAGES 3

// The wind blast's parameters.
#define REZARADU_WIND_PARAMS_FILE "Content/BrovikVimo/Databases/Projectiles/WindBlast.ep"

constexpr FLOAT REZARADU_BASE_SIZE = 12.5f;
constexpr FLOAT REZARADU_RISE_SIZE = 1.25f;
constexpr FLOAT REZARADU_RISE_SECONDS = 5.0f;
// Beyond it the boss neither fires nor takes monsters with it.
constexpr FLOAT REZARADU_RANGE = 500.0f;
constexpr Time REZARADU_NO_TIME{-1};

class CVQ1RezaraduPuppetProperties : public CPuppetProperties {
public:
  // The entities to trigger below 90 %, 80 %, ..., 10 % and 5 % health.
  Handle<CEntityProperties> ep_hepTrigger01;
  Handle<CEntityProperties> ep_hepTrigger02;
  Handle<CEntityProperties> ep_hepTrigger03;
  Handle<CEntityProperties> ep_hepTrigger04;
  Handle<CEntityProperties> ep_hepTrigger05;
  Handle<CEntityProperties> ep_hepTrigger06;
  Handle<CEntityProperties> ep_hepTrigger07;
  Handle<CEntityProperties> ep_hepTrigger08;
  Handle<CEntityProperties> ep_hepTrigger09;
  Handle<CEntityProperties> ep_hepTrigger10;

  CDataType *mdGetDataType(void) const override;
  // The link of trigger i (0..9); null outside.
  Handle<CEntityProperties> *GetTriggerLink(INDEX iTrigger);
};

class CVQ1RezaraduPuppetEntity : public CPuppetEntity {
public:
  Handle<CEntity> en_ahenHealthTriggers[REZARADU_TRIGGERS];
  FLOAT en_fCurrentSize = REZARADU_BASE_SIZE;
  FLOAT en_fNetCurrentSize = REZARADU_BASE_SIZE;
  FLOAT en_fClientCurrentSizeError = 0.0f;
  Time en_tmGrowthStart = REZARADU_NO_TIME;
  FLOAT en_fGrowthStartSize = REZARADU_BASE_SIZE;
  FLOAT en_fGrowthEndSize = REZARADU_BASE_SIZE;
  Time en_tmNextFireTime = REZARADU_NO_TIME;
  Time en_tmWindNextFire = REZARADU_NO_TIME;
  INDEX en_iWind = 0;
  Ptr<CEntityParams> en_pgppWindProjectileParams;
  // Filled and emptied by the twisters and what they spin.
  CStaticStackArray<Handle<CEntity>> en_ahenSpinnedEntities;
  // Owned; a handle, since it hangs under the model renderable.
  Handle<CVQ1RezaraduRenderable> en_preRezaradu;
  BOOL en_bTriggered = FALSE;
  BOOL en_bNetTriggered = FALSE;
  BOOL en_bAliveOnClient = TRUE;
  // The size the mechanism was last built for; none (-1) forces a build.
  // Not saved: a restored boss builds again.
  FLOAT en_fBuiltSize = -1.0f;

  ~CVQ1RezaraduPuppetEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Sizes that are not finite count as 0, as a file may hold them.
  void mdPostRead(void) override;

  // ---- Lifecycle and size (RezaraduLifecycle.cpp) ----
  // Not stepping, invulnerable, the model undrawn, sized, with the wind
  // parameters loaded (a missing file leaves none: no blasts).
  void OnCreate(CEntityProperties *pep) override;
  // The trigger links of the properties as entities, in threshold order.
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void OnBoot(void) override;
  // Only ETrigger, and only the first one.
  INDEX HandleEvent(const CEntityEvent &ee) override;
  // "ignoreall" while invulnerable or dead, else "rezaradu".
  IDENT GetCollisionCategoryName(void) override;
  // The growth, the next attack decision, the size.
  void OnStep(void) override;
  // Only the heading turns, at most 100 degrees a second.
  void LerpToDesiredVelocityAndLook(void) override;
  // The stretch, the mechanism and the particle size of the current size;
  // the mechanism is built again only when the size changed since the last
  // build.
  void ApplySize(void);
  // The wind blast's parameters; none (logged) when the file is missing.
  void LoadWindParams(void);
  // Size units a second of the running growth.
  FLOAT GetGrowthRate(void) const;
  // Stepping, the particle renderable and the trigger flag; the rise is a
  // separate step.
  void ShowTriggered(void);
  // The animation helpers: a new clear state with the fade, then the
  // animation on channel 0, looping or once; the animation's length.
  FLOAT PlayBossAnimation(const char *strAnimation, FLOAT fFade, BOOL bLooping);
  // The scheme sound on the next sound source.
  void PlayBossSound(const char *strSound);
  // The only way the boss schedules: a pending think is replaced.
  void ScheduleStep(FLOAT fDelay, FFunctionThunk pfThink);

  // ---- What the twisters spin (RezaraduLifecycle.cpp); handles compare
  // as values, the order is not kept.
  BOOL IsSpinnedEntity(const Handle<CEntity> &hen) const;
  void AddSpinnedEntity(const Handle<CEntity> &hen);
  // The first equal handle goes, the last one taking its place; an absent
  // handle changes nothing.
  void RemoveSpinnedEntity(const Handle<CEntity> &hen);

  // Script-callable steps.
  void StartRising(void);     // replicated
  void StartBoss(void);       // replicated
  void GoToIdle(void);
  void PlayGrowthEffects(void);  // replicated

  // ---- Attacks (RezaraduAttacks.cpp) ----
  // The puppet of the foe manager's current foe, or null.
  CPuppetEntity *GetCurrentFoePuppet(void);
  // Nothing on a client or without a foe.
  void DecideAttack(void);
  void FireWind(void);
  void FireTwister(void);
  // A twister thrown at the foe's position plus the offset.
  void SpawnTwister(CPuppetEntity *penFoe, const Vector3f &vOffset);
  void PlayWindBlastFiringEffects(void);  // replicated
  void PlayTwisterFiringEffects(void);    // replicated

  // ---- Damage and triggers (RezaraduDamage.cpp) ----
  void OnReceiveDamage(CDamage &dmg) override;

  // ---- Death (RezaraduDeath.cpp) ----
  // The corpse is the death sequence.
  void DisposeCorpse(void) override { PlayDeathAnimation(); }
  // The death sound comes with the death effects.
  void PlayDeathSound(void) override {}
  virtual void PlayDeathAnimation(void);
  void PlayDeathEffects(void);
  void KillMonstersAround(void);
  void DeathSequence0(void);
  void DeathSequence1(void);
  void DeathSequence2(void);

  // ---- Network (RezaraduNetwork.cpp) ----
  void PrepareNetSync(void) override;
  void ApplyReceivedState(INDEX iArgument) override;
  ENetBehavior GetNetBehavior(void) const override;
  void MeltClientSizeError(void);
  // A replicated step: with authority it is sent to the clients first
  // (TRUE); elsewhere TRUE only while it runs as a call from the server.
  BOOL RelayToClients(const char *strFunction);
};

// ---- The boss's rules, apart from any entity (RezaraduRules.cpp) ----
// A value that is not finite counts as 0.
FLOAT rzdFinite(FLOAT f);
// Units a second of a growth between the sizes: the rise (from below 12.5)
// takes 5 s; afterwards 2, doubled from 25 and again from 50. Never 0 nor
// a number that is not finite: an empty rise grows at 1 unit a second.
FLOAT rzdGrowthRate(FLOAT fStartSize, FLOAT fEndSize);
// The fraction of a growth after the seconds; a growth between equal
// sizes (or at no usable rate) is complete at once.
FLOAT rzdGrowthFraction(DOUBLE dSeconds, FLOAT fStartSize, FLOAT fEndSize);
// 1 at size 12.5, 7 at size 100, linear in between and beyond.
FLOAT rzdParticleSizeFactor(FLOAT fSize);
// The stage the health is in: the last row of the table (0.8 → 25,
// 0.6 → 50, 0.4 → 100) whose ratio × maximum exceeds the health; without
// one the current size and ratio 1. 64-bit products.
struct SRezaraduStage {
  FLOAT rs_fSize;
  FLOAT rs_fRatio;
};
SRezaraduStage rzdStageForHealth(SLONG slHealth, SLONG slMaxHealth, FLOAT fCurrentSize);
// The health threshold i (0..9) of the maximum, rounded as the products
// are compared: whether it lies in [after, before).
BOOL rzdThresholdCrossed(INDEX iThreshold, SLONG slBefore, SLONG slAfter, SLONG slMaxHealth);
// The maximum × ratio as a health value, clamped into SLONG.
SLONG rzdHealthAtRatio(SLONG slMaxHealth, FLOAT fRatio);
// The twister's target: never higher than 1 m below the origin.
Vector3f rzdTwisterTarget(const Vector3f &vTarget, const Vector3f &vOrigin);
// The heading wrapped into [-pi, pi).
FLOAT rzdWrapAngle(FLOAT fAngle);
