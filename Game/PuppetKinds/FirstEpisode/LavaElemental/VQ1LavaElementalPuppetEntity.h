#pragma once
// The first-episode lava elemental: a walking monster that splits. Wounded
// and dying, it throws smaller elementals out of the bones "Spawnee1" and
// "Spawnee2" as projectiles: "LavaElementalLarge" throws "LavaElementalBig"
// ones, "LavaElementalBig" throws "LavaElementalSmall" ones, the small one
// throws nothing. It may start as a puddle that rises once its brain finds
// a foe, or as a projectile that lands; both play "Born" and then walk.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Time/Time.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetProperties.h"

class CVQ1LavaElementalProjectileProperties;

enum LavaElementalState : INDEX {
  LES_NORMAL = 0,
  LES_PUDDLE = 1,
  LES_PROJECTILE = 2,
};

class CVQ1LavaElementalPuppetProperties : public CLeggedCharacterProperties {
public:
  BOOL ep_bSpawnOnWound = TRUE;
  BOOL ep_bSpawnOnDeath = TRUE;
  LavaElementalState ep_lesStartState = LES_NORMAL;
  BOOL ep_bAddedToKilledCount = TRUE;

  CDataType *mdGetDataType(void) const override;
  // A start state outside its values is LES_NORMAL.
  void mdPostRead(void) override;
};

class CVQ1LavaElementalPuppetEntity : public CLeggedCharacterEntity {
public:
  BOOL en_bSpawnOnWound = TRUE;
  BOOL en_bSpawnOnDeath = TRUE;
  LavaElementalState en_lesCurrentState = LES_NORMAL;
  BOOL en_bAddedToKilledCount = TRUE;
  // The end of "Born"; all bits set while no transition runs.
  Time en_tmTransitionToNormalEnd{-1};
  // The server started the transition; clients follow it.
  BOOL en_bNetStartTransitionToNormal = FALSE;
  // Owned, never saved: what carries the next smaller elemental, and (the
  // large one only) the size after that, which keeps the small elemental's
  // resources loaded.
  CVQ1LavaElementalProjectileProperties *en_pepSmallerLavaElementalProjectile = nullptr;
  CVQ1LavaElementalProjectileProperties *en_pepNextSmallerLavaElementalProjectile = nullptr;

  ~CVQ1LavaElementalPuppetEntity() override;
  CDataType *mdGetDataType(void) const override;

  // ---- Lifecycle ----
  // The properties' switches and start state, the legged creation, the
  // projectile records of its size, and no ambient shadow.
  void OnCreate(CEntityProperties *pep) override;
  // Both projectile records go, then the puppet's deletion.
  void OnDelete(void) override;
  // A puddle or projectile boots undrawn (the puddle) and invulnerable,
  // with the brain only looking for foes; the projectile rises at once.
  void OnBoot(void) override;
  // The end of "Born" makes it normal; a puddle whose brain has a foe rises.
  void OnStep(void) override;
  // A state outside its values is LES_NORMAL.
  void mdPostRead(void) override;
  // The projectile records again, which a saved game does not keep.
  void OnAfterRestore(void) override;

  // ---- What the puppet kind answers ----
  // Only a normal elemental is among the world's puppets.
  void RegisterWithWorldInfo(void) override;
  // "ignoreall" for a puddle.
  IDENT GetCollisionCategoryName(void) override;
  // "Default", "Puddle" or "Projectile" by the state.
  IDENT GetDefaultMechanismName(void) override;
  // The legged reaction, then a smaller elemental from the bone of the
  // wound count.
  void OnDamageReceived(const Handle<CEntity> &henSourceBrain, SLONG slDamage) override;
  BOOL CountsAsKill(void) override { return en_bAddedToKilledCount; }
  // Two smaller elementals, then the puppet's death.
  void OnDeath(void) override;

  // ---- Its own ----
  // "Born" plays from a clear state and the model is drawn again.
  virtual void StartBornTransition(void);
  // Normal: registered, vulnerable, default mechanism, full brain, moving
  // animations.
  virtual void TransitionToNormal(void);
  // One smaller elemental thrown out of the bone within 59.4 degrees of
  // its -z axis; nothing for the small one, nor where another peer has the
  // authority.
  virtual void SpawnSmallerElemental(const IDENT &idBone);
  // The bone for the health lost so far: "Spawnee1" for an even count of
  // wound damages, "Spawnee2" for an odd one.
  IDENT GetWoundSpawnBone(void);
  BOOL IsTransitionRunning(void) const { return en_tmTransitionToNormalEnd != Time{-1}; }
  // The records of the sizes below its own, made anew.
  void CreateProjectileRecords(void);
  // The character's name: the base name of en_idPuppet, which holds the
  // parameters' file name.
  CString GetCharacterName(void) const;
};

// The launch direction of a throw from a bone: the bone's rotation applied
// to the negated cone direction, normalised.
Vector3f vq1LavaLaunchDirection(const Matrix33f &mBone, const Vector3f &vCone);
