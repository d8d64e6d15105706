#pragma once
// CBaseEntity: the base of every concrete entity. It adds the spawn flags
// (the game types and difficulties the entity exists in) and the shut-down
// state, and gives the default placement, damage, model attachment, usage,
// velocity and destruction behaviour that entity kinds build on.

#include "Engine/World/Entities/Entity.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Physics/Rays/LOSRequestTypes.h"

class CChapterInfoEntity;
class CModelInstance;
class CModelRenderable;
class CEffectRenderable;
class CBody;
class CRelatedEntities;
struct CDamage;

// BaseEntityFlags (en_ulBaseFlags): set by the shut-down pass after
// OnShutDown, cleared by the boot pass after OnBoot.
#define BEF_SHUTEDDOWN 1UL

// SpawnFlags: the low 16 bits are difficulties, the high 16 game types.
#define SPF_DIFFICULTY_OBSOLETE       0x1UL
#define SPF_DIFFICULTY_EASY           0x2UL
#define SPF_DIFFICULTY_NORMAL         0x4UL
#define SPF_DIFFICULTY_HARD           0x8UL
#define SPF_DIFFICULTY_BROVIK         0x10UL
#define SPF_MASK_DIFFICULTY           0xFFFFUL
#define SPF_GAMETYPE_SINGLEPLAYER     0x10000UL
#define SPF_GAMETYPE_COOPERATIVE      0x20000UL
#define SPF_GAMETYPE_DEATHMATCH       0x40000UL
#define SPF_GAMETYPE_TEAMDEATHMATCH   0x80000UL
#define SPF_GAMETYPE_CAPTURETHEFLAG   0x100000UL
#define SPF_MASK_GAMETYPE             0xFFFF0000UL

// ObjectManipulationFlags: what a player can do with the entity.
#define OMF_CAN_BE_USED                     1UL
#define OMF_CAN_BE_TAKEN                    2UL
#define OMF_DISABLE_CENTERING               4UL
#define OMF_SHOW_MESSAGE                    8UL
#define OMF_CAN_BE_ANALYZED                 16UL
#define OMF_CAN_BE_ANALYZED_WITH_BLACKLIGHT 32UL
// The bits of the usage query that make an entity usable at all.
#define OMF_MASK_USABLE                     (OMF_CAN_BE_USED | OMF_CAN_BE_TAKEN | OMF_SHOW_MESSAGE)

// Whether an entity with these spawn flags exists under the filter: at least
// one of its difficulty bits and one of its game-type bits are active.
BOOL enSpawnFlagsPass(ULONG ulSpawnFlags, ULONG ulFilter);

class CBaseEntity : public CEntity {
public:
  ULONG en_ulBaseFlags = 0;                  // BaseEntityFlags
  ULONG en_ulSpawnFlags = 0xFFFFFFFFUL;      // SpawnFlags

  CDataType *mdGetDataType(void) const override;
  // Runs the rendering update first, then the CEntity behaviour.
  void mdPostCopy(void) override;
  // Runs the rendering update and mdScriptPostRead first.
  void mdPostRead(void) override;

  // Also takes the properties' spawn flags.
  void OnCreate(CEntityProperties *pep) override;
  // OnCreate again with the same properties.
  void Reinitialize(CEntityProperties *pep) override;
  void CheckSpawnFlags(void) override;
  ENetBehavior GetNetBehavior(void) const override;

  // ---- Models and attachments ----
  virtual CModelRenderable *GetModelRenderable(void);
  // Plays the game's appear effect where an entity comes in (spawned or
  // teleported): at the renderable, raised by 0.35 of its size and
  // stretched to it; nothing for a null renderable or without the game's
  // parameters. Defined with the game's effect entities.
  void SpawnAppearEffect(CModelRenderable *pmr);
  // Stops an effect the entity embeds (its "Alive" effect, say) at once:
  // emitting ends and every particle goes. Null does nothing.
  static void StopParticleEffect(CEffectRenderable *per);
  // The seconds the holder's effect runs: the longest of its emitters'
  // durations; 0 without a holder or an effect.
  static FLOAT GetParticleEffectDuration(CEffectRenderable *per);
  // Emission starts over from now at the holder's absolute placement; the
  // instance keeps whether it plays and its emitters (unlike a start, which
  // resets them). Null does nothing.
  static void RestartParticleEmission(CEffectRenderable *per, BOOL bStartValue);
  // The attachment's placement in absolute space / relative to the model;
  // FALSE without a model renderable or attachment of that name.
  virtual BOOL GetAttachmentAbsolutePlacement(const IDENT &idAttachment, Matrix34f &mPlacement);
  virtual BOOL GetAttachmentRelativePlacement(const IDENT &idAttachment, Matrix34f &mPlacement);
  // Adds an instance of the configuration's attachment to the model instance.
  virtual void ShowAttachment(const IDENT &idAttachment);
  // Removes and deletes the attachment instance of that name.
  virtual void HideAttachment(const IDENT &idAttachment);
  // The position of GetPlacement.
  virtual void GetThreatSoundOrigin(Vector3f &vOrigin) const;
  virtual BOOL IsAimable(void) const;
  virtual BOOL IsAutoAimable(void) const;
  // An impact of the amount straight to OnReceiveDamage; TRUE.
  virtual BOOL InflictDamage_EDT(SLONG slAmount);
  // Derived data computed after reading (script-callable).
  virtual void mdScriptPostRead(void);
  virtual void OnShutDown(void);
  virtual void OnBoot(void);
  // Debug drawing for an entity that asked the world information for it:
  // over the view in 2D, among the opaque and among the translucent objects.
  // Engine entities (roads, markers, volumes) draw their editing shapes here
  // too. Nothing by default.
  virtual void RenderDebug2D(void) {}
  virtual void RenderDebugOpaque3D(void) {}
  virtual void RenderDebugTranslucent3D(void) {}

  // ---- Damage ----
  // PreprocessDamage, then OnReceiveDamage unless the game is a client.
  virtual void ReceiveDamage(CDamage &dmg);
  virtual FLOAT GetDamageImpulseMultiplier(void) const;
  // Turns the damage into a push of the hit object's body.
  virtual void PreprocessDamage(CDamage &dmg);
  virtual void ApplyDamageImpulse(CBody *pbd, const Vector3f &vPosition, const Vector3f &vImpulse);
  virtual void OnReceiveDamage(CDamage &dmg);
  // Whether blows and blasts that hit all around deal damage to it; the
  // destructible kinds say so.
  virtual BOOL IsDamageable(void) const { return FALSE; }
  virtual CChapterInfoEntity *GetChapter(void);
  // Read and copied entities bring their rendering up to date here.
  virtual void UpdateRendering(void);

  // ---- Usage ----
  virtual ULONG GetManipulationFlags(void) const;  // ObjectManipulationFlags
  ULONG GetObjectManipulationFlags(void) const { return GetManipulationFlags(); }
  // What the player's use and analyse can do with the entity now: the use
  // bits (OMF_MASK_USABLE) and the two analyse bits of the manipulation flags.
  virtual ULONG GetUsageFlags(void) const;
  virtual void GetUsageMessage(CString &strMessage) const;
  virtual void EnableUsage(void);
  virtual void DisableUsage(void);
  // TRUE with a model renderable that is not hidden.
  virtual BOOL HasVisibleModel(void);
  virtual void HideItemToBeUsed(void);
  virtual CModelInstance *GetModelInstance(void);
  // GetPlacement as a 3x4 matrix.
  virtual void GetPlacementMatrix(Matrix34f &mPlacement) const;
  virtual void SetSpawnSource(CEntity *penSource);
  // A spawner asks the entity to release its spawnees; a plain entity
  // cannot.
  virtual void RequestSpawnSource(CEntity *penSpawner);
  // Finds again the camera entities the entity follows by name (after a
  // world change or a restore); a plain entity has none.
  virtual void RefindCameras(void);
  // Adds the entity and those that act for it (a character's brain and its
  // helpers) to the list, each when of the list's class.
  virtual void GatherRelatedEntities(CRelatedEntities &re);
  // Puts the entity at the placement (rotation and position); what the flag
  // asks (an arrival effect, a reset) is the class's. A plain entity stays
  // where it is and answers FALSE.
  virtual BOOL Teleport(const QuatVect &qvPlacement, BOOL bFlag);
  // Another entity (a detector's toucher, a trigger's causer) activates this
  // one; a plain entity does nothing.
  virtual void ActivateBy(CEntity *penActivator);
  // Shows or hides the entity (a static model its model); a plain entity
  // has nothing to show.
  virtual void Appear(void);
  virtual void Disappear(void);
  // The player finished analysing the entity; nothing for a plain entity.
  virtual void OnAfterBeingAnalyzed(void);
  // Whether an attached particle effect entity replicates with this one;
  // FALSE for a plain entity.
  virtual BOOL IsReplicationParent(void) const;

  // ---- Mechanism and velocities ----
  virtual CMechanism *GetMechanism(void);
  virtual FLOAT GetMechanismMass(void);
  // The box the entity's physical shape takes; the bounding box by default.
  virtual void GetMechanismBoundingBox(Box3f &boxBounds) const;
  virtual void GetLinearVelocity(Vector3f &vVelocity);
  virtual void GetAngularVelocity(Vector3f &vVelocity);
  virtual void SetLinearVelocity(FLOAT fX, FLOAT fY, FLOAT fZ);
  // Radians per second.
  virtual void SetAngularVelocity(FLOAT fX, FLOAT fY, FLOAT fZ);
  // A jump pad throws the entity: a plain entity only takes the velocity;
  // legged characters also take the air control they get meanwhile.
  virtual void Launch(const Vector3f &vVelocity, FLOAT fAirControlTime, FLOAT fAirControlFactor,
                      FLOAT fAirControlVelocityMultiplier, BOOL bUseAirControl);

  // ---- Placing by a holder ----
  // A holder (a puppet's hand) places the entity by where its model should
  // stand: this is the model's placement relative to the entity. A plain
  // entity's model sits at its origin (the identity).
  virtual Matrix34f GetModelOffsetMatrix(void);
  // Moves the entity to the placement; kinds that can be moved this way
  // answer TRUE (the flag is theirs to read; a released tool passes FALSE).
  // A plain entity stays where it is and answers FALSE.
  virtual BOOL PlaceAt(const QuatVect &qvPlacement, BOOL bFlag);

  // ---- Destruction ----
  // Destroy with 1.
  virtual void DestroySelf(void);
  virtual void OnDestroy(INDEX iReason);
  virtual void OnTaken(void);
  virtual void OnThrown(void);
  // A puppet picked the entity up as its tool, or let it go again.
  virtual void OnPickedAsTool(void);
  virtual void OnReleasedAsTool(void);
  virtual BOOL ForcesPiercingProjectileToExplode(void) const;
  // What a piercing projectile must spend to go through; negative: it
  // cannot.
  virtual FLOAT GetPiercingProjectileResilience(void) const;
  virtual void BeDestroyedByPeircingProjectile(CEntity *penProjectile, const Vector3f &vHitPoint,
                                               const Vector3f &vDirection, FLOAT fSpeed, INDEX iReason);
  // A piercing projectile went through the entity, flying along the
  // direction, fired with the weapon by the inflictor (may be null);
  // nothing by default.
  virtual void BeDestroyedByPeircingProjectile(const Vector3f &vDirection, const IDENT &idWeapon,
                                               CEntity *penInflictor);
  virtual BOOL IsDestroyed(void) const;
  // Whether a puppet that touches the entity reacts to it (kicks it, takes
  // it for a wall); TRUE by default.
  virtual BOOL AllowsPuppetTouchReaction(void) const { return TRUE; }
  // Kills the entity from the direction with the weapon, blamed on the
  // source (may be null); a plain entity cannot die.
  virtual void KillFromDirection(FLOAT fX, FLOAT fY, FLOAT fZ, const IDENT &idWeapon, CEntity *penSource);

  // ---- Line of sight ----
  // Where the entity looks (LRP_LOOK) or shoots (LRP_SHOOT) from; tests
  // start their ray at its position. The base gives the identity placement.
  virtual QuatVect GetLOSPlacement(LOSRequestPurpose lrpPurpose);
  // Where another entity's line of sight aims at it; the base gives the
  // origin.
  virtual Vector3f GetLOSTargetPoint(LOSRequestPurpose lrpPurpose);
  // The outcome of a request that names the entity to notify: seen / not.
  virtual void OnLOSClear(CLOSRequest &lrq);
  virtual void OnLOSBlocked(CLOSRequest &lrq);

  // ---- Non-virtual ----
  // Registers the entity as a stepper of the current world's scripting
  // domain with the precedence (lower first) / unregisters it.
  void StartStepping(INDEX iPrecedence);
  void StopStepping(void);
  BOOL IsStepping(void);
  // Children first, then OnDestroy and the script event "Destroyed"; nothing
  // when already destroyed.
  void Destroy(INDEX iReason);
  void DestroyChildren(INDEX iReason);
  // The other CBaseEntity owners met walking down the entity's aspects, each
  // once; the walk does not descend below them.
  void CollectChildEntities(CDynamicContainer<CBaseEntity> &cenChildren);

  // ---- Script-callable forms (names "CBaseEntity::...") ----
  void ScriptDelete(void);
  QuatVect ScriptGetPlacement(void);
  void ScriptSetPlacement(const QuatVect &qvPlacement);
  Vector3f ScriptGetLinearVelocity(void);
  Vector3f ScriptGetAngularVelocity(void);
  void ScriptSetLinearVelocity(const Vector3f &vVelocity);
  // Degrees per second.
  void ScriptSetAngularVelocity(const Vector3f &vAngVelocity);
  QuatVect ScriptGetAttachmentAbsolutePlacement(const IDENT &idAttachment);
  QuatVect ScriptGetAttachmentRelativePlacement(const IDENT &idAttachment);
  // The owner of the parent aspect of the named aspect when it is a
  // CBaseEntity; a null handle otherwise.
  Handle<CBaseEntity> GetParent(const IDENT &idName);
  // Damage of no type / of the type named by its display text (ASCII case
  // ignored) straight to OnReceiveDamage.
  void InflictDamage(SLONG slAmount);
  void InflictDamageOfType(const CString &strDamageType, SLONG slAmount);
  CString GetName(void);
};

// A matrix converted to a placement (the rotation taken as a unit quaternion).
QuatVect enMatrixToPlacement(const Matrix34f &m);
