#pragma once
// Debris: one flying piece of a destroyed object. A model whose mechanism
// "Default" gives it a body that is launched with a velocity and a spin,
// falls under a scaled gravity, leaves stains where it lands and disappears
// when nobody looks at it. Destruction effects create it through the debris
// properties; the world information keeps the living pieces within the
// debris budget.
//
//   CDebrisProperties *pdp = new (mdTypeOf<CDebrisProperties>()) CDebrisProperties;
//   pdp->SetPlacement(qvPiece);
//   CDebrisEntity *pen = pdp->CreateEffectEntity(dlp);
//   obDeleteObject(pdp);
//
// Scripts call the same creation as "CDebrisProperties::CreateEffectEntity"
// with a pointer to the launch record; it answers the entity's handle.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Effects/Destruction/DFXDebris.h"
#include "Engine/Effects/Stains/StainEffectManager.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CBody;
class CDamage;
class CDebrisEntity;
class CEffectRenderable;
class CMechanism;
class CRenderable;
class CSoundSource;

class CDebrisProperties : public SBaseProperties {
public:
  Ptr<CModelConfiguration> ep_pmcDebrisModel;
  Vector3f ep_vLaunchVelocity = Vector3f(0, 0, 0);     // absolute, m/s
  Vector3f ep_vLaunchRotationEul = Vector3f(0, 0, 0);  // radians per second
  FLOAT ep_fStretch = 1.0f;
  FLOAT ep_fLifeTime = 0.0f;                           // seconds, beyond the least stay
  DebrisCollision ep_dcCollision = DC_IGNORE_ALL;
  DebrisToughness ep_dtDebrisToughness = DT_ALWAYS_BREAKS;
  Ptr<CEffect> ep_hfxTrail;
  BOOL ep_bExplodeOnTimer = FALSE;
  BOOL ep_bIgnoreCollisionWithOwner = FALSE;
  BOOL ep_bEnableExplodingOnSubstitute = FALSE;
  Handle<CEntity> ep_henOwner;
  FLOAT ep_fMinDistanceToDisappear = 5.0f;
  FLOAT ep_fGravityMultiplier = 1.0f;
  Ptr<CFastLightParams> ep_pflpFastLightParams;
  BOOL ep_bNeverDisappears = FALSE;
  COLOR ep_colColor = 0xFFFFFFFFUL;  // any other value tints the model's "base color"
  BOOL ep_bFleshDebris = FALSE;

  CDebrisProperties();
  ~CDebrisProperties() override;
  CDataType *mdGetDataType(void) const override;
  // Values from a world file or a saved game that the debris cannot use
  // take safe ones (an unknown collision class collides with nothing, an
  // unknown toughness never breaks, a broken number its default).
  void mdPostRead(void) override;

  // Takes the piece into these properties (its launch velocity turned into
  // world space by their rotation) and creates the debris in the current
  // world at their placement, two steps of its flight ahead, so that it
  // leaves the broken object at once; null without a model or when nothing
  // was made.
  CDebrisEntity *CreateEffectEntity(const CDebrisLaunchParams &dlp);
  // The script-callable form: an empty handle for a null record as well.
  Handle<CEntity> ScriptCreateEffectEntity(CDebrisLaunchParams *pdlp);
};

class CDebrisEntity : public SBaseEntity {
public:
  Time en_tmSpawnTime{0};
  // Owned aspects; never replicated.
  Handle<CMechanism> en_hmech;
  Handle<CBody> en_hbo;               // the mechanism's root body
  Handle<CModelRenderable> en_hre;
  Handle<CEffectRenderable> en_hreTrail;
  Handle<CSoundSource> en_hss;
  // Stored with the piece; only the range reaches its sound source.
  ULONG en_ulSoundFlags = 3;  // SndFlags: looping, 3D
  FLOAT en_fVolume = 1.0f;
  FLOAT en_fPitch = 1.0f;
  FLOAT en_fHotSpot = 10.0f;
  FLOAT en_fFallOff = 100.0f;
  INDEX en_iConeAngle = 360;
  INDEX en_iSoftAngle = 360;
  FLOAT en_fConeVolume = 1.0f;
  // Copies of the properties; replicated with pieces that can hit characters.
  FLOAT en_fStretch = 1.0f;
  FLOAT en_fLifeTime = -1.0f;
  DebrisCollision en_dcCollision = DC_INVALID;
  DebrisToughness en_dtDebrisToughness = DT_NEVER_BREAKS;
  Ptr<CEffect> en_hfxTrail;
  CStainEffectManager en_semStainEffectManager;
  BOOL en_bExplodeOnTimer = FALSE;
  Vector3f en_vLaunchVelocity = Vector3f(0, 0, 0);
  Vector3f en_vLaunchRotationEul = Vector3f(0, 0, 0);
  Handle<CEntity> en_henOwner;
  BOOL en_bIgnoreCollisionWithOwner = FALSE;
  BOOL en_bEnableExplodingOnSubstitute = FALSE;
  BOOL en_bNeverDisappears = FALSE;
  Ptr<CFastLightParams> en_pflpFastLightParams;
  QuatVect en_qvNetPlacement = QuatVect::Identity();  // the root body's, for clients
  QuatVect en_qvOriginalPlacement = QuatVect::Identity();
  Ptr<CModelConfiguration> en_pmcDebrisModel;
  COLOR en_colColor = 0xFFFFFFFFUL;
  BOOL en_bFleshDebris = FALSE;
  FLOAT en_fMinDistanceToDisappear = 5.0f;
  BOOL en_bRenderedSinceLastCheck = FALSE;  // drawn since the last disappearance check
  FLOAT en_fGravityMultiplier = 1.0f;
  BOOL en_bHitEffectCreated = FALSE;        // the one "Hit" was played

  CDebrisEntity() = default;
  CDebrisEntity(const CDebrisEntity &) = delete;
  CDebrisEntity &operator=(const CDebrisEntity &) = delete;
  // Also lets go of what a debris deleted outside its world still owns.
  ~CDebrisEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Saved values the debris cannot use take safe ones, as its properties'.
  void mdPostRead(void) override;

  // ---- life (DebrisEntity.cpp)
  // Takes the debris properties, shows the model with its light, trail and
  // tint, builds and launches its mechanism and joins the world's living
  // debris; a piece that cannot be built deletes itself on the next step.
  void OnCreate(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // The trail, the "Flying" sound and the disappearance or explosion timer.
  void OnBoot(void) override;
  void OnShutDown(void) override;
  void OnRendered(CRenderable *pre) override;
  // The root body's; the identity without one.
  void GetPlacement(QuatVect &qvPlacement) const override;
  // Replicated only when it can hit characters.
  ENetBehavior GetNetBehavior(void) const override;
  FLOAT GetRelevantDistance(void) const override;
  void PrepareNetSync(void) override;
  void ApplyReceivedState(INDEX iArgument) override;
  // Debris takes no damage.
  void PreprocessDamage(CDamage &dmg) override;
  CModelRenderable *GetModelRenderable(void) override;
  CMechanism *GetMechanism(void) override;
  // Clears and deletes the mechanism and deletes the model renderable.
  virtual void DestroyMechanismAndModel(void);

  // ---- impacts, explosion and disappearance (DebrisImpacts.cpp)
  // Stains where a solid is touched; a hard enough impact breaks the
  // piece, a first impact plays its "Hit".
  void OnTouch(const SContactNotification &cn) override;
  // Leaves the living debris, starts one of its model's destructions,
  // plays "Explode" and goes once its trail and sound are over.
  virtual void ExplodeAndDie(void);
  // Deleted when nobody saw it since the last check and the player is far
  // enough; else checked again later.
  void DisappearIfPosible(void);
  // How large the piece looks from the last view.
  FLOAT GetScreenSize(void);
};

// The collision layer of a debris collision class ("ignoreall" for the
// obsolete and invalid ones).
IDENT dbrGetCollisionLayerName(DebrisCollision dc);
// A collision class outside the known ones is DC_INVALID, a toughness
// outside them DT_NEVER_BREAKS.
DebrisCollision dbrSafeCollision(DebrisCollision dc);
DebrisToughness dbrSafeToughness(DebrisToughness dt);

// prj_bDebrisCastShadow: debris models cast dynamic shadows (saved).
extern BOOL prj_bDebrisCastShadow;
