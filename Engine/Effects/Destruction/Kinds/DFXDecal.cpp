/*
 * Casts one ray per spawn placement and leaves decals where it meets a static model. Spawn walks
 * the placements itself, with the seed and placement functions of the base class, and SchemeDecal
 * looks up the extra decal that the model's own scheme gives for a term. A single hit can
 * therefore leave two decals at the same matrix and in the same group, first the scheme's and then
 * the effect's own.
 */
#include "Engine/Effects/Destruction/Kinds/DFXDecal.h"
#include "Engine/Effects/Destruction/Kinds/DFXSpawnSupport.h"
#include "Engine/Effects/Destruction/Kinds/DFXEditorMarkers.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/Rendering/Decals/DynamicDecalSpawn.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

namespace {

// A decal of the term of the renderable's decal scheme; null when the model
// has no scheme or the scheme no such term.
CDecalSpawnConfig *SchemeDecal(CModelRenderable *pmr, const IDENT &idTerm) {
  CModelConfiguration *pmc = pmr != nullptr ? pmr->GetModelConfiguration() : nullptr;
  if (pmc == nullptr) return nullptr;
  // The cast answers null both for a model without custom data and for custom data of another
  // class, so the one test below covers both.
  CJorrCustomModelData *pcmd = dynamic_cast<CJorrCustomModelData *>(pmc->mc_pcmdScheme.Get());
  if (pcmd == nullptr) return nullptr;
  return CDecalScheme::ChooseDecal(pcmd->jcmd_pdsDecalScheme.Get(), idTerm);
}

}  // namespace

void CDFXDecal::Spawn(CDFXParams *pdp, BOOL bIgnoreCollisionWithOwner, CBaseDFX *) {
  CJorrDFXParams *pdep = dfxJorrParams(pdp);
  if (pdep == nullptr) return;
  CModelRenderable *pmr = pdep->dep_pmrModelRenderable;
  const FLOAT fDistance = dfxFiniteOrZero(dfxs_fSprayDistance);
  const INDEX iSeed = GetSeed(pmr);
  for (INDEX i = 0; i < GetDistribution()->GetPlacementCount(); i++) {
    // FALSE keeps the model's stretch out of the positions.
    const QuatVect qvPlacement = GetSpawnPlacement(*pdep, i, iSeed, FALSE);
    CCollisionRayCaster crc;
    // The ray follows the placement's own forward axis: an unrotated placement looks along (0, 0,
    // -1), for 10 units at the default distance. The owner is passed on only when its collision is
    // to be ignored.
    if (!dfxCastToStaticModel(crc, qvPlacement.v, qvPlacement.q.Rotate(Vector3f(0, 0, -1)), fDistance, "decal",
                              bIgnoreCollisionWithOwner ? pdep->dep_penOwner : nullptr)) {
      // A miss costs only this placement its decals; the rest are still tried.
      continue;
    }
    // The position comes from the hit, but the rotation is the placement's, not one taken from the
    // surface.
    const Matrix34f mDecal(mthQuaternionToMatrix(qvPlacement.q), crc.GetHitPoint());
    if (dfxs_idFromScheme != IDENT()) {
      // A term asks for the model's scheme: without a model there is none.
      if (pmr == nullptr || pmr->GetModelConfiguration() == nullptr) return;
      CDecalSpawnConfig *pdscScheme = SchemeDecal(pmr, dfxs_idFromScheme);
      if (pdscScheme != nullptr) renAddDynamicDecal(pdscScheme, mDecal, dfxs_idDecalGroup, TRUE, 1.0f, 1.0f);
    }
    CDecalSpawnConfig *pdsc = dfxs_pdscDecalSpwanConfig.Get();
    if (pdsc != nullptr) renAddDynamicDecal(pdsc, mDecal, dfxs_idDecalGroup, TRUE, 1.0f, 1.0f);
  }
}

void CDFXDecal::RenderInEditor(CModelRenderable *pmr) { dfxRenderForwardArrows(*this, pmr); }
