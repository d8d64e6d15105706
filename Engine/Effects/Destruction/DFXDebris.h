#pragma once
// The debris kind of destruction effect: at each spawn placement it picks
// one of its weighted models, works out the piece's launch velocity, spin,
// size and life from the model's entry and the repeatable random table,
// asks the world whether another piece of that apparent size is worth
// having, and creates a debris entity for it.
//
//   CDFXDebris *pdfx = ...;  // read with a destruction configuration
//   pdfx->Spawn(&dep, FALSE, pdfx);

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Effects/Destruction/DestructionEffect.h"

class CEffect;
class CFastLightParams;
class CModelConfiguration;

enum DebrisCollision : INDEX {
  DC_INVALID = -1,
  DC_IGNORE_ALL = 0,
  DC_COLLIDE_WITH_SOLIDS = 1,
  DC_IGNORE_CHARACTERS_WHEN_STOPS = 2,
  DC_COLLIDE_WITH_EVERYTHING = 3,
};

enum DebrisToughness : INDEX {
  DT_ALWAYS_BREAKS = 0,
  DT_EASY_TO_BREAK = 1,
  DT_NORMAL_TO_BREAK = 2,
  DT_TOUGH_TO_BREAK = 3,
  DT_NEVER_BREAKS = 4,
};

// One kind of piece a debris effect throws, chosen in proportion to its
// weight.
class CWeightedModel {
public:
  INDEX wm_iWeight = 1;
  Ptr<CModelConfiguration> wm_pmcModelConfiguration;
  FLOAT wm_fStretchMin = 1.0f, wm_fStretchMax = 1.0f;
  FLOAT wm_fMinVelocity = 10.0f, wm_fMaxVelocity = 15.0f;
  Vector3f wm_vDefaultVelocity = Vector3f(0, 0, -1);
  BOOL wm_bResetVelocityToDefault = FALSE;  // launch along the default direction
  CDisturbOrientation wm_doDisturbVelocity;
  FLOAT wm_fMinRotation = -180.0f, wm_fMaxRotation = 180.0f;  // degrees per second
  DebrisCollision wm_dcCollision = DC_COLLIDE_WITH_SOLIDS;
  DebrisToughness wm_dtDebrisToughness = DT_NORMAL_TO_BREAK;
  FLOAT wm_fLifeMin = -1.0f, wm_fLifeMax = -1.0f;  // seconds; below 0 counts as 0
  BOOL wm_bExplodeOnTimer = FALSE;
  Ptr<CEffect> wm_hfxTrail;
  Ptr<CFastLightParams> wm_pflpFastLightParams;
  BOOL wm_bNeverDisappears = FALSE;
  BOOL wm_bFleshDebris = FALSE;

  // Out of line: the referenced types are only declared here.
  CWeightedModel();
  CWeightedModel(const CWeightedModel &wm);
  CWeightedModel &operator=(const CWeightedModel &wm);
  ~CWeightedModel();
  // The obsolete class that ignored characters once a piece stopped reads
  // as colliding with solids.
  void mdPostRead(void);
};

// One piece as the effect worked it out, handed to the debris properties.
// It holds its three references until it is cleared.
class CDebrisLaunchParams {
public:
  Ptr<CModelConfiguration> dlp_pmcDebrisModel;
  Vector3f dlp_vLaunchVelocityRel = Vector3f(0, 0, 0);  // in the piece's own frame
  Vector3f dlp_vLaunchRotationEul = Vector3f(0, 0, 0);  // radians per second
  FLOAT dlp_fStretch = 1.0f;
  FLOAT dlp_fLifeTime = 1.0f;
  DebrisCollision dlp_dcCollision = DC_IGNORE_ALL;
  DebrisToughness dlp_dtDebrisToughness = DT_ALWAYS_BREAKS;
  Ptr<CEffect> dlp_hfxTrail;
  BOOL dlp_bExplodeOnTimer = TRUE;
  Handle<CEntity> dlp_henOwner;
  BOOL dlp_bIgnoreCollisionWithOwner = FALSE;
  BOOL dlp_bEnableExplodingOnSubstitute = FALSE;
  Ptr<CFastLightParams> dlp_pflpFastLightParams;
  BOOL dlp_bNeverDisappears = FALSE;
  BOOL dlp_bFleshDebris = FALSE;
  FLOAT dlp_fGravityMultiplier = 1.0f;

  CDebrisLaunchParams();
  CDebrisLaunchParams(const CDebrisLaunchParams &) = delete;
  CDebrisLaunchParams &operator=(const CDebrisLaunchParams &) = delete;
  ~CDebrisLaunchParams();
  // Releases the model, trail and fast-light references.
  void Clear(void);
};

class CDFXDebris : public CBaseDFX {
public:
  CStaticStackArray<CWeightedModel> dfxd_awmWeightedModels;
  FLOAT dfxd_fRndBase = 0.0f;
  BOOL dfxd_bIgnoreCollisionWithOwner = FALSE;
  BOOL dfxd_bEnableExplodingOnSubstitute = FALSE;

  CDFXDebris();
  ~CDFXDebris() override;
  CDataType *mdGetDataType(void) const override;

  void Spawn(CDFXParams *pdp, BOOL bIgnoreCollisionWithOwner, CBaseDFX *pdfxSubstitute) override;
  // The box of the model chosen for each placement, moved by the placement;
  // the unit cube without weighted models.
  Box3f GetEditorBox(INDEX iSeed, const Box3f &boxModel) override;
  // Picks only where the ray meets a piece's model as launched.
  BOOL TestEditorRay(const Ray3f &ray, FLOAT fNearLimit, FLOAT &fNearestHit, INDEX iSeed,
                     const Box3f &boxModel) override;
  // Each piece's model box at its stretch and an arrow along its launch.
  void RenderInEditor(CModelRenderable *pmr) override;

  // The sum of the weights, in 64 bits.
  SQUAD GetTotalWeight(void) const;
  // The entry for a placement: the placements shuffled by the random base
  // take the weight units in turn; -1 without entries or weights.
  INDEX ChooseModel(INDEX iPlacement, SQUAD sqTotalWeight) const;
  // Works out the piece of one placement. The parent frame is the anchor
  // composed with the relative placement, the distribution placement is
  // relative to it. FALSE (and an empty record) when no model is chosen.
  // The piece of placement i as the editor shows it (the model's own frame,
  // stretch 1, no parent motion) and its placement; FALSE without a model.
  BOOL PieceInEditor(CDebrisLaunchParams &dlp, Matrix34f &mPiece, INDEX iPlacement, SQUAD sqTotalWeight,
                     INDEX iSeed) const;
  BOOL PreparePiece(CDebrisLaunchParams &dlp, const Matrix34f &mParent, const Matrix34f &mPlacement,
                    INDEX iPlacement, SQUAD sqTotalWeight, FLOAT fModelStretch, CEntity *penOwner,
                    const Vector3f &vParentVelocity, BOOL bIgnoreCollisionWithOwner, INDEX iSeed) const;
};
