#pragma once
// Debris: one flying piece of a destroyed object. A model whose mechanism
// "Default" gives it a body that is launched with a velocity and a spin,
// falls under a scaled gravity, leaves stains where it lands and disappears
// once its life is over. Destruction effects create it through the debris
// properties; the world information keeps the living pieces within the
// debris budget.
//
//   CDebrisProperties *pdp = new (mdTypeOf<CDebrisProperties>()) CDebrisProperties;
//   pdp->SetPlacement(qvPiece);
//   CDebrisEntity *pen = pdp->CreateEffectEntity(dlp);
//   obDeleteObject(pdp);
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Quaternion.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Effects/Destruction/DFXDebris.h"
#include "Engine/Effects/Stains/StainEffectManager.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CDebrisEntity;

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
  BOOL ep_bFleshDebris = FALSE;

  CDebrisProperties();
  ~CDebrisProperties() override;
  CDataType *mdGetDataType(void) const override;

  // Takes the piece into these properties (its launch velocity turned into
  // world space by their rotation) and creates the debris in the current
  // world at their placement; null without a model or when nothing was made.
  CDebrisEntity *CreateEffectEntity(const CDebrisLaunchParams &dlp);
};

class CDebrisEntity : public SBaseEntity {
public:
  Ptr<CModelConfiguration> en_pmcDebrisModel;
  Vector3f en_vLaunchVelocity = Vector3f(0, 0, 0);
  Vector3f en_vLaunchRotationEul = Vector3f(0, 0, 0);
  FLOAT en_fStretch = 1.0f;
  FLOAT en_fLifeTime = -1.0f;
  DebrisCollision en_dcCollision = DC_INVALID;
  DebrisToughness en_dtDebrisToughness = DT_NEVER_BREAKS;
  Ptr<CEffect> en_hfxTrail;
  BOOL en_bExplodeOnTimer = FALSE;
  Handle<CEntity> en_henOwner;
  BOOL en_bIgnoreCollisionWithOwner = FALSE;
  BOOL en_bEnableExplodingOnSubstitute = FALSE;
  BOOL en_bNeverDisappears = FALSE;
  Ptr<CFastLightParams> en_pflpFastLightParams;
  BOOL en_bFleshDebris = FALSE;
  FLOAT en_fMinDistanceToDisappear = 5.0f;
  FLOAT en_fGravityMultiplier = 1.0f;
  QuatVect en_qvOriginalPlacement = QuatVect::Identity();
  CStainEffectManager en_semStainEffectManager;
  CModelRenderable *en_pmrModel = nullptr;  // owned
  CMechanism *en_pmchMechanism = nullptr;   // owned
  Time en_tmSpawnTime{0};
  Time en_tmDisappear = TIME_NEVER;

  CDebrisEntity() = default;
  CDebrisEntity(const CDebrisEntity &) = delete;
  CDebrisEntity &operator=(const CDebrisEntity &) = delete;
  ~CDebrisEntity() override;
  CDataType *mdGetDataType(void) const override;

  // Takes the debris properties, shows the model, builds its mechanism and
  // launches it; a piece that cannot be built deletes itself at the end of
  // the step.
  void OnCreate(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // Disappears once its life is over.
  void OnStep(void) override;
  // Stains where a solid is touched: a rest stain while (almost) still, a
  // hit stain otherwise.
  void OnTouch(const SContactNotification &cn) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  CModelRenderable *GetModelRenderable(void) override;
  CMechanism *GetMechanism(void) override;

  // Leaves the world's living debris and goes at the end of the step.
  void Disappear(void);

private:
  BOOL BuildModelAndMechanism(void);
  void DeleteModelAndMechanism(void);
};

// The collision layer of a debris collision class ("ignoreall" for the
// obsolete and invalid ones).
IDENT dbrGetCollisionLayerName(DebrisCollision dc);
