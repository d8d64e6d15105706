/*
 * Holds the stateless helpers behind a puppet's tool handling. The hold and stretch functions say
 * where and how large a tool sits on its holder, and the event search decides whether a tool
 * animation may play. The placement functions turn stretched matrices into plain placements, which
 * picking and releasing both rely on.
 */
#include "Game/Puppet/Tools/PuppetToolSupport.h"
#include "Game/Puppet/Tools/CharacterTool.h"
#include "Game/Puppet/Animation/PuppetAnimEventEffects.h"
#include "Game/Loading/CharacterToolFiles.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Model/AnimEvents/AnimEvent.h"
#include "Engine/Model/AnimEvents/AnimEventHolder.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <cmath>

void ptlGetToolHold(const CCharacterTool *pctTool, CModelConfiguration *pmcHolder, IDENT &idBone, QuatVect &qvOffset) {
  // Set before any return, so the caller gets defined results even when nothing is found.
  idBone = IDENT();
  qvOffset = QuatVect::Identity();
  if (pctTool == nullptr) return;
  if (pctTool->ct_idAttachment.IsEmpty()) {
    idBone = pctTool->ct_idTargetBone;
    qvOffset = pctTool->ct_qvTargetOffset;
    return;
  }
  if (const CModelConfigChild *pmcc = CModelConfiguration::FindAttachment(pmcHolder, pctTool->ct_idAttachment)) {
    idBone = pmcc->GetTargetBone();
    qvOffset = pmcc->GetTargetOffset();
  }
}

Vector3f ptlFullToolStretch(const CCharacterTool *pctTool, const CModelRenderable *pmrHolder) {
  const FLOAT f = pctTool != nullptr ? pctTool->ct_fStretch : 1.0f;
  const Vector3f vFull(f, f, f);
  if (pctTool == nullptr || pctTool->ct_bStretchWithOwner || pmrHolder == nullptr) return vFull;
  const Vector3f vOwner = pmrHolder->GetStretch();
  // Cancels the holder's stretch: a tool of 1 on a holder of 2 gets 0.5 and appears at 1.
  return Vector3f(vFull.x / vOwner.x, vFull.y / vOwner.y, vFull.z / vOwner.z);
}

CAnimEvent *ptlFindAnimEvent(CModelConfiguration *pmc, const IDENT &idAnimation, CDataType *pdtEvent) {
  if (CODEGUARD_CHECK(pmc == nullptr)) return nullptr;
  const CAnimation *pan = CAnimHost::FindAnimation(pmc->GetAnimHost(), idAnimation);
  if (pan == nullptr || pan->an_paehHolder == nullptr) return nullptr;
  const auto &caeEvents = pan->an_paehHolder->aeh_caeEvents;
  for (INDEX i = 0; i < caeEvents.Count(); i++) {
    CAnimEvent *pae = caeEvents[i];
    // The type must match exactly; an event of a derived type is passed over.
    if (pae != nullptr && pae->mdGetDataType() == pdtEvent) return pae;
  }
  return nullptr;
}

QuatVect ptlOrthonormalPlacement(const Matrix34f &m) { return mthMatrixToPlacement(pfxOrthonormalized(m)); }

QuatVect ptlPlacementForModelAt(const QuatVect &qvModel, const Matrix34f &mModelOffset) {
  const FLOAT fDet = mModelOffset.Rotation().Determinant();
  // The negated comparison also catches NaN. A mirrored offset, with a negative determinant, still
  // passes.
  if (!(std::fabs(fDet) > 0.0f) || !std::isfinite(fDet)) return qvModel;
  // Model equals entity times offset, so entity equals model times inverse offset. With an
  // unrotated offset of 1 up, a model wanted at height 5 puts the entity at 4.
  return ptlOrthonormalPlacement(qvModel.ToMatrix() * mthInvertAffineMatrix(mModelOffset));
}

Ptr<CCharacterTool> ptlLoadToolByIdentifier(const IDENT &idTool) {
  const CString strFile = resGetCharacterToolFileName(idTool.GetName());
  if (strFile.IsEmpty()) return Ptr<CCharacterTool>();
  Ptr<CResource> pres;
  resObtainResource(pres, mdTypeOf<CCharacterTool>(), 0, TRUE, TRUE, 3, strFile.ConstData(), "");
  // A failed load or a resource of another type gives null through the cast.
  return Ptr<CCharacterTool>(dynamic_cast<CCharacterTool *>(pres.Get()));
}
