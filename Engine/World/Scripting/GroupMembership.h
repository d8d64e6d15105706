#pragma once
// Whether an entity belongs to a group value: a single object handle, or an
// array of meta handles (the members that still live, in order). Scripts
// call them as IsMember(group, entity) and GetMemberIndex(group, entity).

#include "Engine/Base/Types.h"
#include "Engine/Reflection/Variant/Variant.h"

class CEntity;

BOOL IsMemberImp(CVariant vntGroup, CEntity *pen);
// The entity's position among the group's live members; -1 when absent.
INDEX GetMemberIndexImp(CVariant vntGroup, CEntity *pen);
