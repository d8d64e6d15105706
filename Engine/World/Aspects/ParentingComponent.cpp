/*
 * Reads the parent entity and part name from the owner's properties, then hangs the owner's chosen
 * aspect below that part. Reading and attaching are separate steps: new properties change the
 * stored target, but the aspect moves only when Attach is called again. The parent is held by
 * handle, so Attach can tell when it is gone.
 */
#include "Engine/World/Aspects/ParentingComponent.h"
#include "Engine/Model/FindAttribute.h"
#include "Engine/Model/ModelComponent.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/World/Aspects/Aspect.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

CDataType *CParentingComponent::mdGetDataType(void) const { return mdTypeOf<CParentingComponent>(); }

void CParentingComponent::InitializeFromProperties(CBaseProperties *pbpOwner) { ReadProperties(pbpOwner); }
void CParentingComponent::UpdateFromProperties(CBaseProperties *pbpOwner) { ReadProperties(pbpOwner); }

void CParentingComponent::ReadProperties(CBaseProperties *pbpOwner) {
  // Both values are cleared first, so a repeated read with missing attributes leaves no target
  // from the earlier one.
  eco_henParent = nullptr;
  eco_idParentPart = IDENT();
  if (pbpOwner == nullptr) return;
  // The attributes are found by name and data type, so properties that lack them are accepted too.
  CEntityProperties **ppepParent =
    mdFindAttribute<CEntityProperties *>(pbpOwner, "ep_pepParent", mdFindDataTypeByName("CEntityProperties*"));
  if (ppepParent != nullptr && *ppepParent != nullptr) eco_henParent = (*ppepParent)->GetEntity();
  IDENT *pidPart = mdFindAttribute<IDENT>(pbpOwner, "ep_idParentPart", mdFindDataTypeByName("IDENT"));
  if (pidPart != nullptr) eco_idParentPart = *pidPart;
}

BOOL CParentingComponent::Attach(void) {
  CEntity *penParent = eco_henParent.Get();
  CAspect *pasPart = nullptr;
  if (penParent != nullptr) {
    // A model component has precedence: when it lacks the part, GetAspect is not tried as a second
    // choice.
    CModelComponent *pmc = static_cast<CModelComponent *>(penParent->FindComponent(mdTypeOf<CModelComponent>()));
    if (pmc != nullptr) {
      pasPart = pmc->GetMechanismPartAspect(eco_idParentPart);
    } else if (dynamic_cast<CBaseEntity *>(penParent) != nullptr) {
      pasPart = penParent->GetAspect(eco_idParentPart);
    }
  }
  // Checked before the first change, so a failed call leaves the hull's body and the aspect's
  // parent as they were.
  if (pasPart == nullptr || eco_pasAttachedAspect == nullptr) return FALSE;
  // A hull also has to join the body of the part it hangs from. Below another hull it takes that
  // hull's body; other aspects are just parented.
  if (CHull *phu = dynamic_cast<CHull *>(eco_pasAttachedAspect)) {
    if (CBody *pbd = dynamic_cast<CBody *>(pasPart)) {
      phu->SetBody(pbd);
    } else if (CHull *phuPart = dynamic_cast<CHull *>(pasPart)) {
      phu->SetBody(phuPart->GetBody());
    }
  }
  eco_pasAttachedAspect->SetParent(pasPart);
  return TRUE;
}

static constexpr SDeclMember _admParentingComponent[] = {
  MD_MEMBER(CParentingComponent, eco_henParent, mdByIndex(0)),
  MD_MEMBER(CParentingComponent, eco_idParentPart, "IDENT"),
  MD_MEMBER(CParentingComponent, eco_pasAttachedAspect, mdByIndex(1)),
};
static constexpr SDeclRecord _adrParentingComponent[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdPointerType(1, "CAspect*", "CAspect"),
  mdStruct<CParentingComponent>("CParentingComponent").Base("CEntityComponent").Members(_admParentingComponent),
};
MD_DECLARE_BLOCK("Engine", "World/ParentingComponent", _adrParentingComponent);
