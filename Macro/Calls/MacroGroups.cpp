/*
 * Implements the macro group functions as operations on values: a variant is unpacked to meta
 * handles, those to object pointers, the pointer list is read or edited, and the result is packed
 * into a handle or a fresh handle array. No state is kept between calls and the caller's group is
 * left as it was, so a macro has to use the returned group. The table at the end registers the
 * functions by name.
 */
#include "Macro/Calls/MacroGroups.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Reflection/Types/TypeRelations.h"

namespace {

CMetaHandle HandleOfObject(CObject *pob) {
  // The type comes from the object itself, so a handle declared for a base class comes back typed
  // as the actual class.
  return pob != nullptr ? CMetaHandle(memGetObjectBlock(pob), pob->mdGetDataType()) : CMetaHandle();
}

INDEX FindObject(const CStaticStackArray<CObject *> &apob, CObject *pob) {
  // Compares pointers, so two null entries count as the same member.
  for (INDEX i = 0; i < apob.Count(); i++) {
    if (apob[i] == pob) return i;
  }
  return -1;
}

}  // namespace

BOOL macGroupToHandles(const CVariant &vntGroup, CStaticStackArray<CMetaHandle> &amh) {
  amh.Clear();
  if (vntGroup.IsHandle()) {
    amh.Push(vntGroup.GetMetaHandle());
    return TRUE;
  }
  if (vntGroup.IsMetaHandleArray()) {
    amh = vntGroup.GetMetaHandleArray();
    return TRUE;
  }
  return FALSE;
}

CObject *macObjectOfHandle(const CMetaHandle &mh) {
  if (!mdIsDerivedFrom(mh.mh_pdtDataType, mdTypeOf<CObject>())) return nullptr;
  return static_cast<CObject *>(mh.GetObject());
}

void macGroupToObjects(const CVariant &vntGroup, CStaticStackArray<CObject *> &apob) {
  apob.Clear();
  CStaticStackArray<CMetaHandle> amh;
  // The result can be ignored: for an unsupported value amh stays empty, and so does apob.
  macGroupToHandles(vntGroup, amh);
  // Nulls are pushed too, which keeps entry i of apob matched to handle i.
  for (INDEX i = 0; i < amh.Count(); i++) apob.Push(macObjectOfHandle(amh[i]));
}

CVariant macObjectsToGroup(const CStaticStackArray<CObject *> &apob) {
  CStaticStackArray<CMetaHandle> amh;
  amh.SetAllocationStep(16);
  for (INDEX i = 0; i < apob.Count(); i++) amh.Push(HandleOfObject(apob[i]));
  return CVariant::FromMetaHandleArray(amh);
}

CMetaHandle GetMemberImp(CVariant vntGroup, INDEX iMember) {
  CStaticStackArray<CObject *> apob;
  macGroupToObjects(vntGroup, apob);
  if (iMember < 0 || iMember >= apob.Count()) {
    conWarning("GetMember() macro function called on variable with member index out of range (=%1)\n", iMember);
    return CMetaHandle();
  }
  return HandleOfObject(apob[iMember]);
}

CVariant AddToGroupImp(CVariant vntGroup, CVariant vntNewMembers) {
  CStaticStackArray<CObject *> apob, apobNew;
  macGroupToObjects(vntGroup, apob);
  macGroupToObjects(vntNewMembers, apobNew);
  for (INDEX i = 0; i < apobNew.Count(); i++) {
    // Searches the list as it grows, so a member repeated among the new ones is added once: [A, B]
    // with [B, C, C] gives [A, B, C]. Duplicates already in the group stay.
    if (FindObject(apob, apobNew[i]) < 0) apob.Push(apobNew[i]);
  }
  return macObjectsToGroup(apob);
}

CVariant RemoveFromGroupImp(CVariant vntGroup, CVariant vntMembersToRemove) {
  CStaticStackArray<CObject *> apob, apobRemove;
  macGroupToObjects(vntGroup, apob);
  macGroupToObjects(vntMembersToRemove, apobRemove);
  for (INDEX i = 0; i < apobRemove.Count(); i++) {
    const INDEX iFound = FindObject(apob, apobRemove[i]);
    if (iFound < 0) continue;
    // Order is not kept: taking B from [A, B, C, D] gives [A, D, C]. When the match is the last
    // entry, it is copied onto itself and then popped.
    apob[iFound] = apob[apob.Count() - 1];
    apob.Pop();
  }
  return macObjectsToGroup(apob);
}

INDEX GetMembersCountImp(CVariant vntGroup) {
  CStaticStackArray<CObject *> apob;
  macGroupToObjects(vntGroup, apob);
  return apob.Count();
}

namespace {

constexpr SDeclArgument _adaGetMember[] = {{"CVariant", "vntGroup"}, {"INDEX", "iMember"}};
constexpr SDeclArgument _adaAddToGroup[] = {{"CVariant", "vntGroup"}, {"CVariant", "vntNewMembers"}};
constexpr SDeclArgument _adaRemoveFromGroup[] = {{"CVariant", "vntGroup"}, {"CVariant", "vntMembersToRemove"}};
constexpr SDeclArgument _adaGetMembersCount[] = {{"CVariant", "vntGroup"}};

// Each global carries the number of the function type declared just before it, so the two must be
// renumbered together.
constexpr SDeclRecord _adrMacroGroups[] = {
  mdHandleType(0, "Handle<CObject>", "CObject"),
  mdFunctionType<&GetMemberImp, _adaGetMember>(1, "", "GetMember", mdByIndex(0)).Flags(DTF_WORLDDATA),
  mdFunctionGlobal<&GetMemberImp>("GetMember", 1),
  mdFunctionType<&AddToGroupImp, _adaAddToGroup>(2, "", "AddToGroup", "CVariant").Flags(DTF_WORLDDATA),
  mdFunctionGlobal<&AddToGroupImp>("AddToGroup", 2),
  mdFunctionType<&RemoveFromGroupImp, _adaRemoveFromGroup>(3, "", "RemoveFromGroup", "CVariant").Flags(DTF_WORLDDATA),
  mdFunctionGlobal<&RemoveFromGroupImp>("RemoveFromGroup", 3),
  mdFunctionType<&GetMembersCountImp, _adaGetMembersCount>(4, "", "GetMembersCount", "INDEX").Flags(DTF_WORLDDATA),
  mdFunctionGlobal<&GetMembersCountImp>("GetMembersCount", 4),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Macro/Calls/Groups", _adrMacroGroups);
