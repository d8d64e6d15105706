#pragma once
// The first-episode summoner: a boss that never walks. Triggered, it
// materialises around one of its teleport markers, taunts, throws
// projectiles that carry enemy templates to its spawn markers, idles,
// vanishes and materialises elsewhere, over and over. Its health picks how
// many enemies a wave holds and the score of the enemies already in its yard
// (the fuss) holds waves back. Dying, it plays a scripted sequence at its
// death marker and fires three triggers.
//
// Every step is a think of its own; the steps others see run on the
// authority, which sends them to the clients first.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/World/Properties/EntityParams.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Entity/PuppetProperties.h"

class CVQ1SummonerMarkerEntity;
class CVQ1EnemyMarkerEntity;

#define VQ1SUMMONER_GROUP_TEMPLATES 6
#define VQ1SUMMONER_GROUPS 3
// Where the summoning projectiles' parameters are read from.
#define VQ1SUMMONER_PROJECTILE_PARAMS "Content/BrovikVimo/Databases/Projectiles/SummonerProjectile.ep"
// Set on the model renderable while the summoner is not to be seen.
#define VQ1SUMMONER_HIDDEN_FLAG 0x200000UL

class CVQ1SummonerPuppetProperties : public CPuppetProperties {
public:
  Handle<CEntityProperties> ep_hepBeginDeathTarget;
  Handle<CEntityProperties> ep_hepEndDeathTarget;
  Handle<CEntityProperties> ep_hepExplodeDeathTarget;
  Box3f ep_boxControlArea = Box3f(0, 0, 0, 0, 0, 0);
  Handle<CEntityProperties> ep_ahepGroup01Templates[VQ1SUMMONER_GROUP_TEMPLATES];
  Handle<CEntityProperties> ep_ahepGroup02Templates[VQ1SUMMONER_GROUP_TEMPLATES];
  Handle<CEntityProperties> ep_ahepGroup03Templates[VQ1SUMMONER_GROUP_TEMPLATES];
  Handle<CEntityProperties> ep_hepTeleportMarker;  // a summoner marker, the first of a chain
  Handle<CEntityProperties> ep_hepSpawnMarker;     // an enemy marker, the first of a chain
  Handle<CEntityProperties> ep_hepDeathMarker;     // a summoner marker

  CDataType *mdGetDataType(void) const override;
  // The group's six handles; group 0, 1 or 2.
  Handle<CEntityProperties> *GetGroupTemplates(INDEX iGroup);
};

class CVQ1SummonerPuppetEntity : public CPuppetEntity {
public:
  Handle<CEntity> en_henBeginDeathTarget;
  Handle<CEntity> en_henEndDeathTarget;
  Handle<CEntity> en_henExplodeDeathTarget;
  Box3f en_boxControlArea = Box3f(0, 0, 0, 0, 0, 0);
  CStaticStackArray<Handle<CPuppetProperties>> en_cenGroup01Templates;
  CStaticStackArray<Handle<CPuppetProperties>> en_cenGroup02Templates;
  CStaticStackArray<Handle<CPuppetProperties>> en_cenGroup03Templates;
  CStaticStackArray<Handle<CVQ1SummonerMarkerEntity>> en_cenTeleportMarkers;
  CStaticStackArray<Handle<CVQ1EnemyMarkerEntity>> en_cenSpawnMarkers;
  Handle<CEntity> en_henDeathMarker;
  BOOL en_bCorporeal = FALSE;
  BOOL en_bNetCorporeal = FALSE;  // replicated
  Vector3f en_vTeleportPos = Vector3f(0, 0, 0);  // replicated
  INDEX en_iTaunt = 0;
  Ptr<CEntityParams> ep_pgppSummonerProjectileParams;
  FLOAT en_fFuss = 0.0f;
  INDEX en_ctEnemyCount = 0;
  Time en_tmNextFussRecalculate{-1};
  FLOAT en_fMaxCurrentFuss = 8000.0f;
  SLONG en_slDamageSinceLastSpawn = 0;
  BOOL en_bFireOK = TRUE;
  INDEX en_iSpawnScheme = 0;

  CDataType *mdGetDataType(void) const override;
  // A scheme row outside the table is row 0.
  void mdPostRead(void) override;

  // ---- Lifecycle ----
  // The puppet's creation, the yard from the properties (ordered per axis),
  // incorporeal, and the projectile parameters.
  void OnCreate(CEntityProperties *pep) override;
  // Death targets, death marker, marker chains and templates.
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // Hidden, invulnerable and not stepping until it first appears.
  void OnBoot(void) override;
  // The puppet's step, then the fuss measured once a second.
  void OnStep(void) override;
  ENetBehavior GetNetBehavior(void) const override { return NEB_STATIC; }
  void PrepareNetSync(void) override;
  void ApplyReceivedState(INDEX iUnused) override;
  // Only ETrigger starts it, and only when CanStart holds.
  INDEX HandleEvent(const CEntityEvent &ee) override;
  // Piercing counts half; health picks the scheme row and the fuss ceiling.
  void OnReceiveDamage(CDamage &dmg) override;
  // "character" while corporeal, "ignoreall" otherwise.
  IDENT GetCollisionCategoryName(void) override;
  // The death sequence instead of a lying corpse.
  void DisposeCorpse(void) override;
  // It only turns, at most 100 degrees a second.
  void LerpToDesiredVelocityAndLook(void) override;

  // ---- Its cycle (think functions) ----
  virtual void InitialAppear(void);
  virtual void OnInitialAppearingFinished(void);
  virtual void OnAppearingFinished(void);
  virtual void StartAttack(void);
  virtual void Attack(void);
  // The idle pose, then (with authority) the vanishing after 3 to 4 s.
  virtual void EndAttack(void);
  // "Teleport" and "Vanishing"; out of sight just before it ends.
  virtual void StartVanish(void);
  virtual void Vanish(void);
  virtual void StartAppear(void);
  virtual void Appear(void);

  // ---- Its death (think functions) ----
  virtual void DoDeathSequenceEffects(void);
  // The vanishing, then DeathSequence1.
  virtual void DeathSequence0(void);
  virtual void DeathSequence1(void);
  virtual void DeathSequence2(void);
  virtual void DeathSequence3(void);
  virtual void DeathSequence4(void);
  virtual void DeathSequence5(void);

  // ---- Its own ----
  // Corporeal at en_vTeleportPos, facing the foe when it has one.
  void BecomeCorporeal(void);
  // Not drawn and not solid.
  void BecomeIncorporeal(void);
  // Kills the yard's evil puppets and removes the summoning projectiles.
  void PurgeControlArea(void);
  // The living evil puppets in the yard (the summoner aside) and their
  // summed score.
  void MeasureFuss(INDEX &ctEnemies, FLOAT &fFuss);
  void RecalculateFuss(void);
  // The wave of the current scheme row, or the few of a held-back wave.
  void SummonWave(void);
  void FireSummonerProjectile(CPuppetProperties *pprTemplate);
  // A random template of group 0, 1 or 2; null for an empty group.
  CPuppetProperties *PickTemplate(INDEX iGroup);
  // A random point around a random spawn marker, 0.05 above it.
  Vector3f PickSpawnPoint(void);
  // A random point around a teleport marker, away from players when it can.
  Vector3f PickAppearingPoint(void);
  // Plays the animation on channel 3 (removing what played there, or on a
  // clear state); its length in seconds, 0 without it.
  FLOAT PlayAnimationGetLength(const IDENT &idAnim, ULONG ulFlags, BOOL bClearState, BOOL bResolve);
  // The report of what keeps the summoner from starting; empty when it may.
  CString GetStartErrors(void);
  BOOL CanStart(void);
  CStaticStackArray<Handle<CPuppetProperties>> &GetGroup(INDEX iGroup);
  // A draw in [0, 1) of the engine's generator.
  static FLOAT RandomUnit(void);
  // A draw below the count (0 for none).
  static INDEX RandomIndex(INDEX ct);

private:
  void PlaySound(const char *strSound);
  // Whether a replicated step runs here; the authority sends it on first.
  BOOL RunsReplicated(const char *strStep);
};
