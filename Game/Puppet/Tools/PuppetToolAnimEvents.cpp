// What the tool events of a puppet's animations do: the draw and store
// events start the tool's resizing, the attach event moves a picked
// entity's model into the hand, the detach event throws the tool.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Tools/CharacterTool.h"
#include "Game/Puppet/Tools/PuppetToolSupport.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

void CPuppetEntity::OnDrawToolAnimEvent(FLOAT fDrawingPeriod, ULONG ulAnim, CCharacterTool *pctSpecificTool) {
  if (pctSpecificTool != nullptr) {
    SetDesiredTool(pctSpecificTool, TRUE, nullptr);
    return;
  }
  CCharacterTool *pct = GetToolOfAnim(ulAnim);
  if (pct == nullptr) return;
  if (CAttachedCharacterTool *pact = FindAttachedTool(pct)) {
    pact->act_ctaAction = CTA_DRAWING_AND_RESIZING;
    pact->act_fActionLength = fDrawingPeriod;
    pact->act_tmActionStarted = prjGetCurrentTime();
  }
  // Key items drawn by animation are known by this name to whoever asks
  // for the dynamic identifier; a tool from a file keeps its file's name.
  static const IDENT _idKeyItem("KeyItem");
  pct->ct_idDynamicID = _idKeyItem;
}

void CPuppetEntity::OnStoreToolAnimEvent(FLOAT fStoringPeriod, ULONG ulAnim) {
  CCharacterTool *pct = GetToolOfAnim(ulAnim);
  if (CAttachedCharacterTool *pact = pct != nullptr ? FindAttachedTool(pct) : nullptr) {
    pact->act_ctaAction = CTA_STORING_AND_RESIZING;
    pact->act_fActionLength = fStoringPeriod;
    pact->act_tmActionStarted = prjGetCurrentTime();
  }
  RemoveToolAnimRelation(ulAnim);
}

void CPuppetEntity::OnAttachToolAnimEvent(FLOAT fLerpPeriod, ULONG ulAnim) {
  CBaseEntity *penPicked = dynamic_cast<CBaseEntity *>(en_henToolEntityToPick.Get());
  if (penPicked == nullptr) return;
  CModelInstance *pmiPicked = penPicked->GetModelInstance();
  if (pmiPicked == nullptr) return;
  CModelConfiguration *pmcPicked = pmiPicked->GetConfiguration();
  if (pmcPicked == nullptr) return;
  CModelInstance *pmi = GetModelInstance();
  if (pmi == nullptr) return;
  CCharacterTool *pct = GetToolOfAnim(ulAnim);
  if (pct == nullptr) return;
  CModelConfigChild *pmcc = pmi->FindAttachedChild(pct->GetToolID());
  if (pmcc == nullptr) return;

  IDENT idBone;
  QuatVect qvFinal;
  ptlGetToolHold(pct, pmi->GetConfiguration(), idBone, qvFinal);
  // Where the entity's model stands now, relative to the bone: the pick
  // starts there so that the model does not jump.
  CModelRenderable *pmr = GetModelRenderable();
  const Matrix34f mBone = pmr != nullptr ? pmr->GetBoneAbsoluteMatrix(idBone) : Matrix34f::Identity();
  Matrix34f mEntity;
  penPicked->GetPlacementMatrix(mEntity);
  const QuatVect qvInitial = ptlOrthonormalPlacement(mthInvertAffineMatrix(mBone) * mEntity);

  pmcc->SetTargetBone(idBone);
  pmcc->SetTargetOffset(qvInitial);
  pmcc->SetConfiguration(pmcPicked);
  if (CModelConfigChild::IsHidden(pmcc)) CModelConfigChild::Show(pmcc);
  const Vector3f vPicked = pmiPicked->GetStretch();
  const Vector3f vOwner = pmr != nullptr ? pmr->GetStretch() : Vector3f(1, 1, 1);
  pmcc->SetStretch(Vector3f(vPicked.x / vOwner.x, vPicked.y / vOwner.y, vPicked.z / vOwner.z));

  if (CAttachedCharacterTool *pact = FindAttachedTool(pct)) {
    pact->act_henPickedEntity = en_henToolEntityToPick;
    pact->act_ctaAction = CTA_PICKING_AND_LERPING;
    pact->act_tmActionStarted = prjGetCurrentTime();
    pact->act_fActionLength = fLerpPeriod;
    pact->act_qvInitialTargetOffset = qvInitial;
    pact->act_qvFinalTargetOffset = qvFinal;
  }
  penPicked->OnPickedAsTool();
  RemoveToolAnimRelation(ulAnim);
}

void CPuppetEntity::OnDetachToolAnimEvent(ULONG ulAnim) {
  // Held: letting the desire go may drop the last other reference.
  const Ptr<CCharacterTool> pct = GetToolOfAnim(ulAnim);
  RemoveDesiredTool(pct.Get());
  ReleaseTool(pct.Get());
  RemoveToolAnimRelation(ulAnim);
}
