#include "Engine/Model/ModelComponent.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CModelComponent::mdGetDataType(void) const { return mdTypeOf<CModelComponent>(); }

CAspect *CModelComponent::GetMechanismPartAspect(const IDENT &idPart) const {
  if (mc_pmchMechanism != nullptr) {
    const CStaticStackArray<CMechanismPart> &apt = mc_pmchMechanism->mch_aptMechanismParts;
    for (INDEX i = 0; i < apt.Count(); i++) {
      if (!idPart.IsEmpty() && apt[i].mp_idPartName != idPart) continue;
      if (apt[i].mp_pboBody != nullptr) return apt[i].mp_pboBody;
      if (apt[i].mp_phuHull != nullptr) return apt[i].mp_phuHull;
      break;
    }
  }
  return mc_pasAspect;
}

static constexpr SDeclRecord _adrModelComponent[] = {
  mdStruct<CModelComponent>("CModelComponent").Base("CEntityComponent"),
};
MD_DECLARE_BLOCK("Engine", "Model/ModelComponent", _adrModelComponent);
