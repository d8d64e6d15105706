#pragma once
// The aspect a placed entity hangs from: the named part of the live entity
// of its properties' parent.
//
//   pas->SetParent(FindParentPartAspect(pep, ep_idParentPart));

#include "Engine/Base/Text/Ident.h"

class CAspect;
class CEntityProperties;

// The parent entity's GetAspect of the part (the empty name: its main
// aspect); null without properties, a parent, its live entity, or when that
// entity is no CBaseEntity.
CAspect *FindParentPartAspect(CEntityProperties *pep, const IDENT &idPart);
