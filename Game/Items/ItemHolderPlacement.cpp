// Where a hand that held an item puts it down.
#include "Game/Items/BaseItemEntity.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"

// Reads the model offset of an item from the first child of its model configuration, and sets an
// item down at a given placement. A missing instance, configuration or children holder, an empty
// list or a null child gives the identity matrix.
Matrix34f CBaseItemEntity::GetModelOffsetMatrix(void) {
  CModelInstance *pmi = GetModelInstance();
  CModelConfiguration *pmc = pmi != nullptr ? pmi->GetConfiguration() : nullptr;
  const CModelConfigChildrenHolder *pmcch = pmc != nullptr ? pmc->mc_pmcchChildrenHolder.Get() : nullptr;
  if (pmcch == nullptr || pmcch->mcch_cmiChildren.Count() == 0) return Matrix34f::Identity();
  const CModelConfigChild *pmcc = pmcch->mcch_cmiChildren[0];
  return pmcc != nullptr ? pmcc->mcc_qvTargetOffset.ToMatrix() : Matrix34f::Identity();
}

BOOL CBaseItemEntity::PlaceAt(const QuatVect &qvPlacement, BOOL) {
  SetPlacement(qvPlacement);
  // No test for room is made, so the answer is TRUE for every placement.
  return TRUE;
}
