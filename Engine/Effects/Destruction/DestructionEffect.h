#pragma once
// Destruction effects: the reactions of a destruction configuration when an
// object is destroyed. Each effect places its spawns with a distribution
// around the destroyed model and spawns its kind of thing at each; this is
// what the kinds share: the spawn parameters, the repeatable seed, the
// composition of a spawn placement and the editing interface's box and pick.
//
//   CJorrDFXParams dep;  dep.dep_pmrModelRenderable = pmr;
//   pdfx->Spawn(&dep, FALSE, pdfx);

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Effects/Destruction/DFXDistribution.h"

// The cube of edge 1 about the origin: what an effect covers without placements.
inline constexpr Box3f dfx_boxUnit(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f);

// The length of a box's diagonal; 0 for an empty box or one that is not finite.
FLOAT dfxBoxDiagonal(const Box3f &box);

class CEntity;
class CModelRenderable;
struct Ray3f;

// The empty base of spawn parameters.
class CDFXParams : public CObject {
public:
  ~CDFXParams() override = default;
  CDataType *mdGetDataType(void) const override;
};

// What the destroyed object hands to its destruction effects.
class CJorrDFXParams : public CDFXParams {
public:
  CModelRenderable *dep_pmrModelRenderable = nullptr;  // anchors every spawn; not owned
  FLOAT dep_fModelStretch = 1.0f;
  CEntity *dep_penOwner = nullptr;                     // not owned
  Vector3f dep_vVelocity = Vector3f(0, 0, 0);
  BOOL dep_bFirstLoopInCascade = FALSE;                // sounds play only then
  FLOAT dep_fGravityMultiplier = 1.0f;
  FLOAT dep_fMinDistanceToDisappear = 5.0f;

  CDataType *mdGetDataType(void) const override;
};

class CBaseDFX : public CObject {
public:
  IDENT bde_idName;
  IDENT bde_idMeaning;
  CDFXDistribution *bde_pdepDistribution = nullptr;  // owned; null: the default distribution
  BOOL bde_bTransferVelocity = TRUE;

  CBaseDFX();
  CBaseDFX(const CBaseDFX &) = delete;
  CBaseDFX &operator=(const CBaseDFX &) = delete;
  ~CBaseDFX() override;
  CDataType *mdGetDataType(void) const override;

  // Spawns the kind's objects at every placement; the substitute is this
  // effect or another of its class whose data some kinds take.
  virtual void Spawn(CDFXParams *pdp, BOOL bIgnoreCollisionWithOwner, CBaseDFX *pdfxSubstitute) = 0;
  // Markers for the editing interface; nothing in the base.
  virtual void RenderInEditor(CModelRenderable *pmr);
  // Picks the editor box: a hit nearer than the nearest so far and beyond
  // the near limit becomes the nearest, and the effect answers TRUE.
  virtual BOOL TestEditorRay(const Ray3f &ray, FLOAT fNearLimit, FLOAT &fNearestHit, INDEX iSeed,
                             const Box3f &boxModel);
  // What the effect covers about the destroyed model of that box: the unit
  // cube at every placement; the unit cube alone without any.
  virtual Box3f GetEditorBox(INDEX iSeed, const Box3f &boxModel);

  // The distribution in use.
  CDFXDistribution *GetDistribution(void) const;
  // The same for the same effect and renderable, and differs between them:
  // the sum of their stable serials.
  INDEX GetSeed(const CModelRenderable *pmr) const;
  // Spawn placement i in the world: the anchor (the renderable's absolute
  // placement) composed with the relative placement and the distribution's
  // placement; bStretch scales the local position by the model's stretch.
  QuatVect GetSpawnPlacement(const CJorrDFXParams &dep, INDEX iPlacement, INDEX iSeed, BOOL bStretch) const;

  // TRUE when the ray meets the editor box nearer than the nearest hit and
  // beyond the near limit, at the distance given.
  BOOL HitsEditorBox(const Ray3f &ray, FLOAT fNearLimit, FLOAT fNearestHit, INDEX iSeed, const Box3f &boxModel,
                     FLOAT &fHit);
  // The union of a box moved by every placement of the seed; empty without
  // placements.
  Box3f GetBoxAtPlacements(INDEX iSeed, const Box3f &boxAtEach) const;

  ULONG bde_ulSerial = 0;  // not reflected: stands for the effect in seeds
};
