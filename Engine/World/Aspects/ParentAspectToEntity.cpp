// Game entities that hang their aspect below another entity named by their
// properties (watchers, copiers, path markers, spawners).
#include "Engine/World/Aspects/Aspect.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

void SBaseEntity::ParentAspectToEntityOf(CAspect *pas, CEntityProperties *pep) {
  if (pas == nullptr) return;
  CBaseEntity *penParent = pep != nullptr ? dynamic_cast<CBaseEntity *>(pep->GetEntity()) : nullptr;
  pas->SetParent(penParent != nullptr ? penParent->GetAspect(IDENT()) : nullptr);
}

void SBaseEntity::ParentHandleAspectToEntityOf(const Handle<CAspect> &has, CEntityProperties *pep) {
  ParentAspectToEntityOf(has.Get(), pep);
}
