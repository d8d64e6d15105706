// A thrown tool that becomes a prop: the creator's prop properties lend
// their settings, the tool lends its model for this one throw.
#include "Game/Weapons/ToolEntityCreators.h"
#include "Game/WorldObjects/Physical/PropEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Entities/BaseEntity.h"

CDataType *CPropItemToolEntityCreator::mdGetDataType(void) const { return mdTypeOf<CPropItemToolEntityCreator>(); }

CPropItemToolEntityCreator::~CPropItemToolEntityCreator() { delete pitec_pepPropProperties; }

Handle<CEntity> CPropItemToolEntityCreator::CreateEntity(CPuppetEntity *, const Ptr<CModelConfiguration> &pmcModel,
                                                         const QuatVect &qvPlacement, const Vector3f &vLinear,
                                                         const Vector3f &vAngular, const Vector3f &vStretch) {
  CPropProperties *ppp = dynamic_cast<CPropProperties *>(pitec_pepPropProperties);
  if (ppp == nullptr) return Handle<CEntity>();
  ppp->ep_pmcModel = pmcModel;
  // The template keeps its own placement for the next throw.
  const QuatVect qvTemplate = ppp->ep_qvPlacement;
  ppp->SetPlacement(qvPlacement);
  CEntity *pen = ppp->CreateEntity();
  ppp->ep_qvPlacement = qvTemplate;
  CPropEntity *penProp = dynamic_cast<CPropEntity *>(pen);
  if (penProp != nullptr) {
    if (CModelRenderable *pmr = penProp->GetModelRenderable()) pmr->SetStretch(vStretch);
  }
  // No model stays between throws: each throw brings its own.
  ppp->ep_pmcModel = nullptr;
  CBaseEntity *penBase = dynamic_cast<CBaseEntity *>(pen);
  if (penBase == nullptr) return Handle<CEntity>();
  penBase->SetLinearVelocity(vLinear.x, vLinear.y, vLinear.z);
  penBase->SetAngularVelocity(vAngular.x, vAngular.y, vAngular.z);
  // Made during play: the world's shut-down takes it.
  if (penProp != nullptr) penProp->en_bDynamicallyCreated = TRUE;
  return Handle<CEntity>(penBase);
}

namespace {
constexpr SDeclMember _admPropToolCreator[] = {
  MD_MEMBER(CPropItemToolEntityCreator, pitec_pepPropProperties, mdByIndex(0)).Display("Prop properties")
    .Flags(MDF_OWNS),
};
constexpr SDeclRecord _adrPropToolCreator[] = {
  mdPointerType(0, "CEntityProperties*", "CEntityProperties"),
  mdStruct<CPropItemToolEntityCreator>("CPropItemToolEntityCreator").Base("CToolEntityCreator")
    .Display("Prop creator").Members(_admPropToolCreator),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Debug/Editor/PropToolEntityCreator", _adrPropToolCreator);
