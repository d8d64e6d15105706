#pragma once
// Groups: a variant that holds one handle or an array of handles, as macro
// variables hold sets of objects. The group functions that macros and
// scripts call by name (GetMember, AddToGroup, RemoveFromGroup,
// GetMembersCount) always give their groups back as handle arrays.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Variant/Variant.h"

class CObject;

// The handles of a group: the handle itself, or the array's elements.
// False (and no handles) for any other value.
BOOL macGroupToHandles(const CVariant &vntGroup, CStaticStackArray<CMetaHandle> &amh);
// The handle's object when its type is an object class and the object
// still exists; else null.
CObject *macObjectOfHandle(const CMetaHandle &mh);

// The group's objects in order: a handle gives one entry, an array one per
// element; an entry is null when it is not an object or no longer exists.
// Any other value gives no entries.
void macGroupToObjects(const CVariant &vntGroup, CStaticStackArray<CObject *> &apob);
// A handle array with one element per entry, each typed with its object's
// own class; a null entry gives the null meta handle.
CVariant macObjectsToGroup(const CStaticStackArray<CObject *> &apob);

// The handle of member iMember; outside [0, count) a warning and the null
// handle.
CMetaHandle GetMemberImp(CVariant vntGroup, INDEX iMember);
// The group's members followed by each new member not already among them.
CVariant AddToGroupImp(CVariant vntGroup, CVariant vntNewMembers);
// Removes the first occurrence of each given member, moving the last
// member into its place.
CVariant RemoveFromGroupImp(CVariant vntGroup, CVariant vntMembersToRemove);
// Entries counted with the gone ones.
INDEX GetMembersCountImp(CVariant vntGroup);
