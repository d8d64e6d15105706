// Game entities that hang their aspect below another entity named by their
// properties (watchers, copiers, path markers, spawners, placed models).
#include "Engine/World/Aspects/ParentPartAspect.h"
#include "Engine/World/Aspects/Aspect.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

// The part's aspect of the live entity of the properties.
static CAspect *PartAspectOfEntityOf(CEntityProperties *pep, const IDENT &idPart) {
  CBaseEntity *pen = pep != nullptr ? dynamic_cast<CBaseEntity *>(pep->GetEntity()) : nullptr;
  return pen != nullptr ? pen->GetAspect(idPart) : nullptr;
}

CAspect *FindParentPartAspect(CEntityProperties *pep, const IDENT &idPart) {
  return pep != nullptr ? PartAspectOfEntityOf(pep->ep_pepParent, idPart) : nullptr;
}

void SBaseEntity::ParentAspectToEntityOf(CAspect *pas, CEntityProperties *pep) {
  if (pas == nullptr) return;
  pas->SetParent(PartAspectOfEntityOf(pep, IDENT()));
}

void SBaseEntity::ParentHandleAspectToEntityOf(const Handle<CAspect> &has, CEntityProperties *pep) {
  ParentAspectToEntityOf(has.Get(), pep);
}
