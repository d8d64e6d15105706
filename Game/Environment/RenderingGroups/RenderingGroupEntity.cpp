#include "Game/Environment/RenderingGroups/RenderingGroupEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/ModelGroups/ModelGroupRenderable.h"

CDataType *CRenderingGroupProperties::mdGetDataType(void) const { return mdTypeOf<CRenderingGroupProperties>(); }
CDataType *CRenderingGroupEntity::mdGetDataType(void) const { return mdTypeOf<CRenderingGroupEntity>(); }

CRenderingGroupEntity::~CRenderingGroupEntity() { OnDelete(); }

void CRenderingGroupEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  if (en_pmgrModelGroup != nullptr) return;
  CModelGroupRenderable *pmgr = new (mdTypeOf<CModelGroupRenderable>()) CModelGroupRenderable;
  pmgr->as_penOwner = this;
  pmgr->SetAbsolutePlacement(pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity());
  en_pmgrModelGroup = pmgr;
  pmgr->Activate();
}

void CRenderingGroupEntity::OnDelete(void) {
  if (en_pmgrModelGroup != nullptr) {
    // Its destructor gives the members back to the world; they are not
    // its children to delete.
    obDeleteObject(en_pmgrModelGroup);
    en_pmgrModelGroup = nullptr;
  }
  SBaseEntity::OnDelete();
}

void CRenderingGroupEntity::GetPlacement(QuatVect &qvPlacement) const {
  qvPlacement = en_pmgrModelGroup != nullptr ? en_pmgrModelGroup->GetAbsolutePlacement() : QuatVect::Identity();
}

void CRenderingGroupEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  if (en_pmgrModelGroup != nullptr) caAspects.Add(en_pmgrModelGroup);
}

namespace {
constexpr SDeclMember _admRenderingGroupEntity[] = {
  MD_MEMBER(CRenderingGroupEntity, en_pmgrModelGroup, mdByIndex(0)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
};
constexpr SDeclRecord _adrRenderingGroupEntity[] = {
  mdPointerType(0, "CModelGroupRenderable*", "CModelGroupRenderable"),
  mdStruct<CRenderingGroupProperties>("CRenderingGroupProperties").Base("SBaseProperties").Display("Rendering group"),
  mdStruct<CRenderingGroupEntity>("CRenderingGroupEntity").Base("SBaseEntity").Members(_admRenderingGroupEntity),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/RenderingGroups/RenderingGroupEntity", _adrRenderingGroupEntity);
