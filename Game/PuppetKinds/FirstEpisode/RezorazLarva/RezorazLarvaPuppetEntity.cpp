/*
 * Answers questions about the larva's two lasers by index and registers the class with the
 * reflection system. Whether a laser is on and where it ends come from per-laser arrays, while its
 * source is worked out anew from the model on each call. Indices outside 0 to LARVA_LASERS - 1 are
 * accepted everywhere and give an inactive laser, a zero target or no source.
 */
#include "Game/PuppetKinds/FirstEpisode/RezorazLarva/RezorazLarvaPuppetEntity.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CVQ1RezorazLarvaPuppetEntity::mdGetDataType(void) const {
  return mdTypeOf<CVQ1RezorazLarvaPuppetEntity>();
}

BOOL CVQ1RezorazLarvaPuppetEntity::IsLaserActive(INDEX iLaser) const {
  return iLaser >= 0 && iLaser < LARVA_LASERS && rlp_abLaserActive[iLaser];
}

Vector3f CVQ1RezorazLarvaPuppetEntity::GetLaserTarget(INDEX iLaser) const {
  if (iLaser < 0 || iLaser >= LARVA_LASERS) return Vector3f(0, 0, 0);
  return rlp_avLaserTarget[iLaser];
}

// vSource is written only on success, so a caller must check the result before using it.
BOOL CVQ1RezorazLarvaPuppetEntity::GetLaserSource(INDEX iLaser, Vector3f &vSource) {
  static const IDENT aidOrigins[LARVA_LASERS] = {IDENT::FromString("LeftLaserOrigin"),
                                                 IDENT::FromString("RightLaserOrigin")};
  if (iLaser < 0 || iLaser >= LARVA_LASERS) return FALSE;
  CModelRenderable *pmr = GetModelRenderable();
  CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr;
  if (pmi == nullptr) return FALSE;
  const CModelConfigChild *pmcc = CModelConfiguration::FindAttachment(pmi->GetConfiguration(), aidOrigins[iLaser]);
  if (pmcc == nullptr) return FALSE;
  // Model space: the target bone's placement (when the model has the bone),
  // then the attachment's offset.
  Matrix34f mAttachment = pmcc->mcc_qvTargetOffset.ToMatrix();
  Matrix34f mBone;
  // Without a usable bone the offset counts from the model's origin instead.
  if (!pmcc->mcc_idTargetBone.IsEmpty() && pmi->GetBonePlacement(pmcc->mcc_idTargetBone, mBone)) {
    mAttachment = mBone * mAttachment;
  }
  // Order matters: the attachment offset is applied first, then the bone, then the model's place
  // in the world.
  const Matrix34f mAbsolute = pmr->GetAbsolutePlacement().ToMatrix() * mAttachment;
  vSource = mAbsolute.Translation();
  return TRUE;
}

static constexpr SDeclRecord _adrLarva[] = {
  mdStruct<CVQ1RezorazLarvaPuppetEntity>("CVQ1RezorazLarvaPuppetEntity").Base("CPuppetEntity"),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Puppet/RezorazLarva", _adrLarva);
