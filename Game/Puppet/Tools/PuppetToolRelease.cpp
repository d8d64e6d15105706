// A held tool let go into the world, the placement of a tool's hold point,
// and the tools a dying puppet throws away.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Tools/CharacterTool.h"
#include "Game/Puppet/Tools/PuppetToolSupport.h"
#include "Game/Puppet/Tools/Throwing/ThrowVelocity.h"
#include "Game/Weapons/ToolEntityCreators.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Network/NetworkState.h"

// Chooses between bone and attachment as ptlGetToolHold does, but gives an absolute placement.
// Without a tool it is the identity, without a renderable the puppet's own placement.
QuatVect CPuppetEntity::GetToolPlacement(CCharacterTool *pctTool) {
  if (pctTool == nullptr) return QuatVect::Identity();
  CModelRenderable *pmr = GetModelRenderable();
  if (pmr == nullptr) return GetPlacement();
  Matrix34f m = pmr->as_qvAbsPlacement.ToMatrix();
  if (pctTool->ct_idAttachment.IsEmpty()) {
    m = pmr->GetBoneAbsoluteMatrix(pctTool->ct_idTargetBone) * pctTool->ct_qvTargetOffset.ToMatrix();
  } else {
    pmr->GetAttachmentPlacement(pctTool->ct_idAttachment, m, TRUE);
  }
  // Bone and attachment matrices can carry the model's stretch, which a placement cannot hold.
  return ptlOrthonormalPlacement(m);
}

// Gives the tool its launch and marks the entry CTA_THROWN; the entry stays in the list until
// StepTools or ThrowToolsOnDeath detaches it.
void CPuppetEntity::ReleaseTool(CCharacterTool *pctTool) {
  CAttachedCharacterTool *pact = FindAttachedTool(pctTool);
  if (pact == nullptr) return;
  QuatVect qvPlacement = GetToolPlacement(pctTool);
  // Keeps the first angle alone: (30, 20, 10) becomes (30, 0, 0). Done before the launch is worked
  // out, so an aimed throw starts from the straightened placement.
  if (pctTool->ct_bStraightenUpWhenThrowing) {
    const Vector3f vAngles = mthQuaternionToAngles(qvPlacement.q);
    qvPlacement.q = mthAnglesToQuaternion(Vector3f(vAngles.x, 0.0f, 0.0f));
  }
  Vector3f vLinear(0, 0, 0);
  Vector3f vAngular(0, 0, 0);
  // An aimed throw leaves the spin at zero.
  if (CEntity *penTarget = pact->act_henTargetEntity.Get()) {
    vLinear = GetAimedThrowVelocity(*pact, penTarget, qvPlacement);
  } else {
    pctTool->ct_lvLaunchVelocities.GetLaunchVelocities(this, pctTool->ct_idAttachment, vLinear, vAngular);
  }

  if (CBaseEntity *penPicked = dynamic_cast<CBaseEntity *>(pact->act_henPickedEntity.Get())) {
    penPicked->OnReleasedAsTool();
    // The entity's model stands where the held one was.
    penPicked->PlaceAt(ptlPlacementForModelAt(qvPlacement, penPicked->GetModelOffsetMatrix()), FALSE);
    penPicked->SetLinearVelocity(vLinear.x, vLinear.y, vLinear.z);
    penPicked->SetAngularVelocity(vAngular.x, vAngular.y, vAngular.z);
    en_henLastThrownToolEntity = penPicked;
    pact->act_ctaAction = CTA_THROWN;
    return;
  }
  // A living puppet's throw makes its entity on the authority only; the
  // network brings it here.
  const BOOL bMadeElsewhere =
    (en_plfLocalFlags & PLF_EXPLODED) == 0 && (en_pnfNetFlags & PNF_ALIVE) != 0 && !netHasAuthority();
  if (!bMadeElsewhere && pctTool->ct_ptecToolEntityCreator != nullptr) {
    const FLOAT f = pctTool->ct_fStretch;
    Vector3f vStretch(f, f, f);
    // The new entity does not hang on the puppet, so the owner's stretch must be multiplied in:
    // 0.5 on an owner of 2 gives 1. Without the flag it stays 0.5.
    if (pctTool->ct_bStretchWithOwner) {
      const CModelRenderable *pmr = GetModelRenderable();
      const Vector3f vOwner = pmr != nullptr ? pmr->GetStretch() : Vector3f(1, 1, 1);
      vStretch = Vector3f(f * vOwner.x, f * vOwner.y, f * vOwner.z);
    }
    en_henLastThrownToolEntity = pctTool->ct_ptecToolEntityCreator->CreateEntity(
      this, pctTool->ct_pmcModel, qvPlacement, vLinear, vAngular, vStretch);
  }
  // The creator may have touched the list: find the entry again.
  if (CAttachedCharacterTool *pactAgain = FindAttachedTool(pctTool)) pactAgain->act_ctaAction = CTA_THROWN;
}

void CPuppetEntity::ThrowToolsOnDeath(void) {
  // Backwards, because detaching moves the last entry into the gap, and that one has been looked
  // at already.
  for (INDEX i = en_aactAttachedTools.Count() - 1; i >= 0; i--) {
    // A release may shorten the list by more than one entry.
    if (i >= en_aactAttachedTools.Count()) continue;
    const Ptr<CCharacterTool> pct = en_aactAttachedTools[i].act_pctTool;
    if (pct.Get() == nullptr || !pct->ct_bThrownWhenOwnerDies) continue;
    // The wish goes first, or UpdateToolActions would attach the tool again. The detach comes last
    // because ReleaseTool needs the entry.
    RemoveDesiredTool(pct.Get());
    ReleaseTool(pct.Get());
    DetachTool(pct.Get());
  }
}
