/*
 * Throws debris pieces from the placements of a distribution, each with a model picked by weight.
 * Spawn works out where the effect stands, has PreparePiece fill the launch parameters for each
 * placement, and creates an entity for each piece the world info admits. The editor methods get
 * their pieces through the same PreparePiece and the same seed sums, but in the effect's own space
 * with no owner or parent velocity. Launch velocities are therefore expressed in the space of the
 * piece, not of the world.
 */
#include "Engine/Effects/Destruction/DFXDebris.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Geometry/Intersection.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Effects/DebugArrows.h"
#include "Engine/Effects/Destruction/Kinds/DFXEditorMarkers.h"
#include "Engine/Effects/Destruction/Kinds/DFXSpawnSupport.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/FastLights/FastLightParams.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Entities/Entity.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Rules/DebrisSettings.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/WorldObjects/Physical/DebrisEntity.h"
#include "Network/NetworkState.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

constexpr FLOAT DFXD_DEGREES = std::numbers::pi_v<FLOAT> / 180.0f;

// Does not clamp f: from 2 to 6, an f of 0.25 gives 3, and an f above 1 goes past fMax.
FLOAT DebrisLerp(FLOAT fMin, FLOAT fMax, FLOAT f) { return fMin + (fMax - fMin) * f; }

// The rotation of a frame made orthonormal: X normalised, Z = X x Y and
// Y = Z x X, normalised (inverse lengths held at 3e38).
QuatVect DebrisOrthonormalPlacement(const Matrix34f &m) {
  const Vector3f vX = Normalize(Vector3f(m.m00, m.m10, m.m20));
  const Vector3f vZ = Normalize(Cross(vX, Vector3f(m.m01, m.m11, m.m21)));
  const Vector3f vY = Normalize(Cross(vZ, vX));
  return QuatVect(mthMatrixToQuaternion(Matrix33f::FromColumns(vX, vY, vZ)), m.Translation());
}

}  // namespace

CWeightedModel::CWeightedModel() = default;
CWeightedModel::CWeightedModel(const CWeightedModel &wm) = default;
CWeightedModel &CWeightedModel::operator=(const CWeightedModel &wm) = default;
CWeightedModel::~CWeightedModel() = default;

void CWeightedModel::mdPostRead(void) {
  // From here on such pieces count as colliding with solids, which also lets a network client
  // spawn them, since Spawn stops clients just for values above that one.
  if (wm_dcCollision == DC_IGNORE_CHARACTERS_WHEN_STOPS) wm_dcCollision = DC_COLLIDE_WITH_SOLIDS;
}

CDebrisLaunchParams::CDebrisLaunchParams() = default;
CDebrisLaunchParams::~CDebrisLaunchParams() = default;

// Drops the resource references alone. The other fields, the owner handle among them, keep their
// last values until PreparePiece or Spawn writes them again.
void CDebrisLaunchParams::Clear(void) {
  dlp_pmcDebrisModel = nullptr;
  dlp_hfxTrail = nullptr;
  dlp_pflpFastLightParams = nullptr;
}

CDFXDebris::CDFXDebris() { dfxd_awmWeightedModels.SetAllocationStep(16); }
CDFXDebris::~CDFXDebris() = default;

SQUAD CDFXDebris::GetTotalWeight(void) const {
  return dfxTotalWeight(dfxd_awmWeightedModels.Count(), [&](INDEX i) { return dfxd_awmWeightedModels[i].wm_iWeight; });
}

// Takes the effect's random base and the placement index but not the seed of the instance, so the
// editor's box and its drawn pieces agree on the model. A negative result means no model; the
// total is passed in so that loops add up the weights once.
INDEX CDFXDebris::ChooseModel(INDEX iPlacement, SQUAD sqTotalWeight) const {
  return dfxChooseWeighted(dfxd_fRndBase, iPlacement, GetDistribution()->GetPlacementCount(), sqTotalWeight,
                           dfxd_awmWeightedModels.Count(), [&](INDEX i) { return dfxd_awmWeightedModels[i].wm_iWeight; });
}

// Fills dlp for one placement, or returns FALSE when no model can be chosen, with the references
// cleared and the other fields left as they were. The gravity multiplier is not set here; Spawn
// adds it.
BOOL CDFXDebris::PreparePiece(CDebrisLaunchParams &dlp, const Matrix34f &mParent, const Matrix34f &mPlacement,
                              INDEX iPlacement, SQUAD sqTotalWeight, FLOAT fModelStretch, CEntity *penOwner,
                              const Vector3f &vParentVelocity, BOOL bIgnoreCollisionWithOwner, INDEX iSeed) const {
  dlp.Clear();
  const INDEX iModel = ChooseModel(iPlacement, sqTotalWeight);
  if (iModel < 0) return FALSE;
  const CWeightedModel &wm = dfxd_awmWeightedModels[iModel];
  // r1 drives speed, stretch and life time, r2 the three spin axes. Both come from the placement's
  // seed, with different factors so that they do not repeat each other.
  const Vector3f r1 = mthGetRandomVectorShifted(dfxSeedSquare(iSeed, 11));
  const Vector3f r2 = mthGetRandomVectorShifted(dfxSeedSquare(iSeed, 9));
  const Matrix34f mPiece = mParent * mPlacement;
  // The transpose undoes the rotation as long as the matrix carries no scale; it takes directions
  // from the parent's outer space into the piece's.
  const Matrix33f mToPiece = mPiece.Rotation().Transposed();
  dlp.dlp_pmcDebrisModel = wm.wm_pmcModelConfiguration;

  const FLOAT fSpeed = DebrisLerp(wm.wm_fMinVelocity, wm.wm_fMaxVelocity, r1.x);
  Vector3f vDirection(0, 0, 0);
  // Here the default velocity supplies just the direction, and the speed still comes from the
  // range: (0, 3, 4) has length 5 and gives (0, 0.6, 0.8). A zero default leaves the direction
  // zero, so the piece gets no launch speed of its own.
  if (wm.wm_bResetVelocityToDefault) {
    const FLOAT fLength = Length(wm.wm_vDefaultVelocity);
    if (fLength > 0.0f) vDirection = wm.wm_vDefaultVelocity * (1.0f / fLength);
  } else {
    GetDistribution()->GetDirection(vDirection, mParent.Translation(), DebrisOrthonormalPlacement(mPiece), iSeed);
  }
  Vector3f vVelocity = mToPiece * vDirection * fSpeed;

  // The disturbance turns the launch about its own direction.
  Quaternion qDisturb;
  // Multiplied as unsigned, so a large seed wraps instead of overflowing a signed integer.
  wm.wm_doDisturbVelocity.GetRotation(qDisturb, (INDEX)((ULONG)iSeed * 14u));
  const FLOAT fLength = Length(vVelocity);
  Quaternion qLaunch = qDisturb;
  // The disturbance is applied first, around the forward axis -z, and the result is then turned
  // onto the launch direction; with no disturbance the velocity comes out unchanged. A velocity
  // close to zero has no direction to face, so that turn is left out.
  if (fLength > 1.2e-7f) qLaunch = mthFacingQuaternion(vVelocity * (1.0f / fLength)) * qDisturb;
  vVelocity = qLaunch.Rotate(Vector3f(0, 0, -1)) * fLength;
  // Added after the disturbance, so the inherited velocity is not turned with it.
  if (bde_bTransferVelocity) vVelocity += mToPiece * vParentVelocity;
  dlp.dlp_vLaunchVelocityRel = vVelocity;

  // Each axis gets its own value from the same range, converted from degrees to radians: 180
  // becomes about 3.14.
  dlp.dlp_vLaunchRotationEul = Vector3f(DebrisLerp(wm.wm_fMinRotation, wm.wm_fMaxRotation, r2.x),
                                        DebrisLerp(wm.wm_fMinRotation, wm.wm_fMaxRotation, r2.y),
                                        DebrisLerp(wm.wm_fMinRotation, wm.wm_fMaxRotation, r2.z)) *
                               DFXD_DEGREES;
  // A range of 1 to 2 with r1.y at 0.5 gives 1.5, and a model stretched by 2 then throws a piece
  // at 3.
  dlp.dlp_fStretch = DebrisLerp(wm.wm_fStretchMin, wm.wm_fStretchMax, r1.y) * fModelStretch;
  dlp.dlp_fLifeTime = DebrisLerp(wm.wm_fLifeMin, wm.wm_fLifeMax, r1.z);
  dlp.dlp_dcCollision = wm.wm_dcCollision;
  dlp.dlp_dtDebrisToughness = wm.wm_dtDebrisToughness;
  dlp.dlp_hfxTrail = wm.wm_hfxTrail;
  dlp.dlp_bExplodeOnTimer = wm.wm_bExplodeOnTimer;
  dlp.dlp_pflpFastLightParams = wm.wm_pflpFastLightParams;
  dlp.dlp_bNeverDisappears = wm.wm_bNeverDisappears;
  dlp.dlp_bFleshDebris = wm.wm_bFleshDebris;
  dlp.dlp_henOwner = penOwner != nullptr ? penOwner->GetHandle() : Handle<CEntity>();
  // The caller can switch the ignoring on but not off; without its request the effect's own
  // setting holds.
  dlp.dlp_bIgnoreCollisionWithOwner = bIgnoreCollisionWithOwner ? TRUE : dfxd_bIgnoreCollisionWithOwner;
  dlp.dlp_bEnableExplodingOnSubstitute = dfxd_bEnableExplodingOnSubstitute;
  return TRUE;
}

void CDFXDebris::Spawn(CDFXParams *pdp, BOOL bIgnoreCollisionWithOwner, CBaseDFX *pdfxSubstitute) {
  // Parameters of another type, or none at all, spawn nothing.
  const CJorrDFXParams *pdep = dynamic_cast<const CJorrDFXParams *>(pdp);
  if (pdep == nullptr) return;
  const CJorrDFXParams &dep = *pdep;
  // With gibs disallowed, an effect that has a meaning set is skipped as a whole; one without a
  // meaning still spawns.
  if (!prj_bAllowGibs && bde_idMeaning != IDENT()) return;
  if (prjGetMaxDebris() < 1) return;

  const SQUAD sqTotalWeight = GetTotalWeight();
  const INDEX iSeed = GetSeed(dep.dep_pmrModelRenderable);
  const CDFXDistribution *pdd = GetDistribution();
  QuatVect qvRelative;
  pdd->GetRelativePlacement(qvRelative, dep.dep_pmrModelRenderable);
  // Without a model renderable the effect is placed relative to the world's origin.
  const QuatVect qvAnchor =
    dep.dep_pmrModelRenderable != nullptr ? dep.dep_pmrModelRenderable->GetAbsolutePlacement() : QuatVect::Identity();
  const Matrix34f mParent = (qvAnchor * qvRelative).ToMatrix();
  const INDEX ctPlacements = pdd->GetPlacementCount();

  // Only the same kind can stand in; one named "Original" stands for this.
  const CDFXDebris *pdfxdOther = nullptr;
  if (pdfxSubstitute != nullptr && pdfxSubstitute != this &&
      strcmp(pdfxSubstitute->bde_idName.GetName(), "Original") != 0) {
    pdfxdOther = dynamic_cast<const CDFXDebris *>(pdfxSubstitute);
  }

  CDebrisLaunchParams dlp;
  for (INDEX i = 0; i < ctPlacements; i++) {
    // A seed of its own for each placement makes the pieces differ, while the same effect seed
    // gives the same set again.
    const INDEX iPlacementSeed = dfxSeedSum(iSeed, i);
    QuatVect qvPlacement;
    pdd->GetPlacement(qvPlacement, i, iPlacementSeed);
    QuatVect qvLocal = qvRelative * qvPlacement;
    // The model's stretch moves the piece's offset from the anchor, not its rotation: an offset of
    // (0, 1, 0) at stretch 2 becomes (0, 2, 0). The piece's own size is stretched in PreparePiece.
    qvLocal.v = qvLocal.v * dep.dep_fModelStretch;
    const QuatVect qvPiece = qvAnchor * qvLocal;

    // Without weighted models no piece is chosen: the placement is skipped.
    if (!PreparePiece(dlp, mParent, qvPlacement.ToMatrix(), i, sqTotalWeight, dep.dep_fModelStretch,
                      dep.dep_penOwner, dep.dep_vVelocity, bIgnoreCollisionWithOwner, iPlacementSeed)) {
      continue;
    }
    dlp.dlp_fGravityMultiplier = dep.dep_fGravityMultiplier;
    // Pieces that can hit characters come from the server.
    if (netIsClient() && dlp.dlp_dcCollision > DC_COLLIDE_WITH_SOLIDS) break;
    // The substitute lends just its model; speed, spin, life time and collision stay those
    // prepared from this effect.
    if (pdfxdOther != nullptr) {
      const INDEX iOther = pdfxdOther->ChooseModel(i, sqTotalWeight);
      if (iOther < 0) break;
      dlp.dlp_pmcDebrisModel = pdfxdOther->dfxd_awmWeightedModels[iOther].wm_pmcModelConfiguration;
    }
    CWorldInfoEntity *pwie = wldGetWorldInfo();
    if (pwie == nullptr) break;
    CModelConfiguration *pmc = dlp.dlp_pmcDebrisModel.Get();
    if (pwie->AdmitDebris(pwie->GetApparentSize(pmc, qvPiece.v, dlp.dlp_fStretch))) {
      // A temporary carrier for the placement and settings: CreateEffectEntity makes the entity
      // from it, and it is deleted right after.
      CDebrisProperties *pdp = new (mdTypeOf<CDebrisProperties>()) CDebrisProperties;
      pdp->SetPlacement(qvPiece);
      pdp->ep_fMinDistanceToDisappear = dep.dep_fMinDistanceToDisappear;
      pdp->ep_fGravityMultiplier = dep.dep_fGravityMultiplier;
      pdp->CreateEffectEntity(dlp);
      obDeleteObject(pdp);
    }
    dlp.Clear();
  }
  dlp.Clear();
}

Box3f CDFXDebris::GetEditorBox(INDEX iSeed, const Box3f &) {
  // With no models listed the effect still gets a unit box. With models listed but none that has a
  // configuration, the result stays empty.
  if (dfxd_awmWeightedModels.Count() == 0) return dfx_boxUnit;
  // Each placement holds the box of the model it throws.
  const SQUAD sqTotalWeight = GetTotalWeight();
  const CDFXDistribution *pdd = GetDistribution();
  Box3f box = Box3f::Empty();
  for (INDEX i = 0; i < pdd->GetPlacementCount(); i++) {
    const INDEX iModel = ChooseModel(i, sqTotalWeight);
    const CModelConfiguration *pmc = iModel < 0 ? nullptr : dfxd_awmWeightedModels[iModel].wm_pmcModelConfiguration.Get();
    if (pmc == nullptr) continue;
    QuatVect qv;
    pdd->GetPlacement(qv, i, dfxSeedSum(iSeed, i));
    box.Include(mthTransformBox(qv.ToMatrix(), pmc->GetBoundingBox()));
  }
  return box;
}

// The identity parent and stretch 1 make the piece's matrix equal to its placement. On TRUE the
// model is not null, so callers may use it unchecked; on FALSE mPiece may be unset.
BOOL CDFXDebris::PieceInEditor(CDebrisLaunchParams &dlp, Matrix34f &mPiece, INDEX iPlacement, SQUAD sqTotalWeight,
                               INDEX iSeed) const {
  QuatVect qvPlacement;
  GetDistribution()->GetPlacement(qvPlacement, iPlacement, dfxSeedSum(iSeed, iPlacement));
  const Matrix34f mPlacement = qvPlacement.ToMatrix();
  if (!PreparePiece(dlp, Matrix34f::Identity(), mPlacement, iPlacement, sqTotalWeight, 1.0f, nullptr,
                    Vector3f(0, 0, 0), FALSE, dfxSeedSum(iSeed, iPlacement))) {
    return FALSE;
  }
  mPiece = mPlacement;
  return dlp.dlp_pmcDebrisModel.Get() != nullptr;
}

BOOL CDFXDebris::TestEditorRay(const Ray3f &ray, FLOAT fNearLimit, FLOAT &fNearestHit, INDEX iSeed,
                               const Box3f &boxModel) {
  FLOAT fHit;
  // The box around the whole effect is tested first, which spares preparing pieces for rays that
  // miss it.
  if (!HitsEditorBox(ray, fNearLimit, fNearestHit, iSeed, boxModel, fHit)) return FALSE;
  // Only a piece the ray meets picks the effect: the ray in the piece's own
  // space (scaled by its stretch) against its model's box.
  const SQUAD sqTotalWeight = GetTotalWeight();
  CDebrisLaunchParams dlp;
  for (INDEX i = 0; i < GetDistribution()->GetPlacementCount(); i++) {
    Matrix34f mPiece;
    if (!PieceInEditor(dlp, mPiece, i, sqTotalWeight, iSeed)) continue;
    const FLOAT fStretch = dlp.dlp_fStretch;
    // A stretch of zero or one that is not finite gives a matrix that cannot be inverted.
    if (!std::isfinite(fStretch) || std::fabs(fStretch) < 1e-6f) continue;
    // Putting the stretch into the matrix lets the ray be tested against the unstretched box: at
    // stretch 2, a start 4 units from the piece lies 2 units away in its space.
    const Matrix34f mInverse = mthInvertAffineMatrix(Matrix34f(mPiece.Rotation() * fStretch, mPiece.Translation()));
    const Ray3f rayPiece(mInverse.TransformPoint(ray.pos), mInverse.TransformDirection(ray.dir));
    const Box1f boxPieceHit = mthIntersectRayBox(rayPiece, dlp.dlp_pmcDebrisModel->GetBoundingBox());
    // An interval that starts after it ends is empty, meaning the ray misses this piece.
    if (boxPieceHit.x0 > boxPieceHit.x1) continue;
    // The distance reported is that of the effect's box, not of the piece, and the first piece met
    // is enough.
    fNearestHit = fHit;
    return TRUE;
  }
  return FALSE;
}

void CDFXDebris::RenderInEditor(CModelRenderable *pmr) {
  const SQUAD sqTotalWeight = GetTotalWeight();
  const INDEX iSeed = GetSeed(pmr);
  CDebrisLaunchParams dlp;
  dfxDrawAtPlacements(*this, pmr, GFU_BT_OPAQUE, TRUE, [&](INDEX i) {
    Matrix34f mPiece;
    if (!PieceInEditor(dlp, mPiece, i, sqTotalWeight, iSeed)) return;
    // The piece's model as its box at its stretch, and where it flies.
    CGfxDevice *pgd = gfx_pGfxDevice;
    const Matrix34f mAt = pgd->gd_mObject;
    const Box3f box = dlp.dlp_pmcDebrisModel->GetBoundingBox();
    const FLOAT fStretch = dfxFiniteOrZero(dlp.dlp_fStretch);
    // The box shape is drawn around its centre, so it is moved to the middle of the stretched box:
    // from 0 to 2 at stretch 1.5 the centre is 1.5 and the size 3.
    pgd->SetObjectPlacement(mAt * Matrix34f(Matrix33f::Identity(), (box.Min() + box.Max()) * (0.5f * fStretch)));
    gfxDrawShape(SGfxShape{GFX_SHAPE_BOX, box.Size() * fStretch}, 0x80FFFFFFUL, FALSE);
    // Restored before the arrow, which starts at the piece's origin and not at the middle of its
    // box.
    pgd->SetObjectPlacement(mAt);
    // Drawn at a tenth of the velocity: a speed of 20 gives an arrow 2 units long.
    dbgDrawArrow(Vector3f(0, 0, 0), dlp.dlp_vLaunchVelocityRel * 0.1f, 0.03f, 0.1f, 1.0f, 0x80FF00FFUL, FALSE);
  });
}
