#pragma once
// The Ved-Ozi: the giant walking devil that ends the first episode. Hidden
// and invulnerable until a trigger raises it, it walks a chain of its
// markers destroying the city, then hunts the players, regenerates in steps
// when hurt, and fights from the spire after a jump or a teleport. Its brain
// (VedOziBrainEntity.h) decides; this is the body: the devil state, the
// regeneration tick, the damage gate, its three puppet states and the
// network.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetProperties.h"
#include "Game/PuppetKinds/FirstEpisode/VedOzi/VedOziEnumerations.h"
#include "Game/AI/Navigation/Markers/VedOziMarkerEntity.h"

class CVQ1VedOziBrainEntity;
class CCharacterTool;

// One regeneration tick lasts this long (seconds).
#define VEDOZI_TICK 0.05f
// A regeneration impulse lasts this long (seconds).
#define VEDOZI_IMPULSE_SECONDS 4.0f
// The replicated copies of the desired tools.
#define VEDOZI_REPLICATED_TOOLS 4

class CVQ1VedOziPuppetProperties : public CLeggedPuppetProperties {
public:
  Handle<CEntityProperties> ep_pepAction;  // the first marker's properties

  CDataType *mdGetDataType(void) const override;
};

class CVQ1VedOziPuppetEntity : public CLeggedPuppetEntity {
public:
  // The marker whose command runs now (a CVQ1VedOziMarkerEntity; a link to
  // anything else counts as none).
  Handle<CEntity> en_penAction;
  DevilAttackPower en_dapAttackPower = DAP_NOT_ATTACKING;
  DevilState en_dsDevilState = DS_NOT_EXISTING;            // replicated
  DevilState en_dsLastDevilState = DS_NOT_EXISTING;        // as the last update saw it
  DevilState en_dsDevilStateBeforeRegeneration = DS_NOT_EXISTING;
  Vector3f en_vStartPoint = Vector3f(0, 0, 0);             // centre of en_fAllowedMovingRange
  Time en_tmLastTick{0};
  Time en_tmRegenerationEnds{0};
  Time en_tmHitBySpaceShipBeam{0};  // written by whoever fires the beam
  // Replicated copies of the first four desired tools.
  Ptr<CCharacterTool> en_pctDesiredTool0;
  Ptr<CCharacterTool> en_pctDesiredTool1;
  Ptr<CCharacterTool> en_pctDesiredTool2;
  Ptr<CCharacterTool> en_pctDesiredTool3;

  CDataType *mdGetDataType(void) const override;
  // Enumerations outside their values take their defaults.
  void mdPostRead(void) override;

  // ---- Entity operations ----
  // Numb (TS_DEADHORSE) by default, then the legged creation.
  void OnCreate(CEntityProperties *pep) override;
  // The puppet's (not the legged) properties, then the first marker.
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // Hidden until raised; the start point is where it boots.
  void OnBoot(void) override;
  void OnStep(void) override;
  // The spire space ship's beam hit it: the time is noted, and a brain
  // that is not being wounded yet makes its living puppet play "Wound"
  // without turning or moving by itself.
  void OnHitBySpaceShipBeam(void);
  // Taken only as the registered boss in DS_ENEMY (from health 1000 up) and
  // DS_SPIRE_FIGHT.
  void OnReceiveDamage(CDamage &dmg) override;
  // Only ETrigger, on the server, in DS_NOT_EXISTING: the devil rises.
  INDEX HandleEvent(const CEntityEvent &ee) override;
  // Listed among the existing puppets only in DS_ENEMY and DS_SPIRE_FIGHT.
  void RegisterWithWorldInfo(void) override;
  void ReenterServerState(void) override;
  // "BeforeAppear" in DS_NOT_EXISTING, else "Default".
  IDENT GetDefaultMechanismName(void) override;
  BOOL CreateBrain(void) override;
  void SetState(PuppetState ps) override;
  // 15 destroying the city, 16 without a look target, else 6 to 14 from 75
  // to 200 units from it.
  FLOAT GetCurrentMaxSpeed(void) override;
  void OnKnockOutAnimationStarted(void) override { DisableAutoAnimations(); }
  // The first four desired tools into their replicated copies.
  void PrepareNetSync(void) override;
  // The state change the update brought, then the desired tools rebuilt.
  void ApplyReceivedState(INDEX iArgument) override;
  // Gains this much replication priority every pass.
  FLOAT GetNetworkPriority(void) const override { return 8.0f; }
  // The centre of its allowed moving range.
  Vector3f GetHomePoint(void) override { return en_vStartPoint; }

  // ---- Script-callable ----
  void ApplyTickRegeneration(void);
  void StartSpireFightState(void);
  void AfterGrabingWeapons1(void);

  // ---- What the brain and the markers use ----
  void SetDevilState(DevilState ds);
  void StartLowPowerAttack(void);
  void StartJumpIntoSpireState(const QuatVect &qvPlacement);
  void TeleportIntoSpire(const QuatVect &qvPlacement);
  // The current marker's first (bTarget1) or second target is destroyed.
  void DestroyTarget(BOOL bTarget1);
  // Appended as a wish with its reference; null is ignored.
  void AddDesiredTool(CCharacterTool *pctTool);
  // The current marker, or null.
  CVQ1VedOziMarkerEntity *GetActionMarker(void) const;
  // The brain when it is the Ved-Ozi's, or null.
  CVQ1VedOziBrainEntity *GetVedOziBrain(void);
  // The world info's boss is this puppet.
  BOOL IsRegisteredBoss(void);

  // ---- Entry actions of its own puppet states (a client's too) ----
  void EnterLowPowerAttackState(void);
  void EnterJumpIntoSpireState(void);
  void EnterSpireFightState(void);

private:
  // One step while the model is hidden.
  void StepHidden(void);
  // The 0.05 s ticks that fell in this step (a long step holds several).
  INDEX CountDueTicks(const Time &tmNow, FLOAT fStep) const;
};
