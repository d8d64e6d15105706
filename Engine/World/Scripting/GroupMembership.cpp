/*
 * Answers script questions about group membership by turning the group value into a list of live
 * objects and searching it for the entity. IsMember is the index search with its result reduced to
 * yes or no, and the declaration block at the end makes both callable from scripts.
 */
#include "Engine/World/Scripting/GroupMembership.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/Reflection/Declare/Declare.h"

// The live objects of a group value, in order; anything but a handle or a
// handle array gives none.
static void CollectGroupObjects(const CVariant &vntGroup, CStaticStackArray<void *> &apv) {
  if (vntGroup.IsHandle()) {
    void *pv = vntGroup.GetMetaHandle().GetObject();
    if (pv != nullptr) apv.Push(pv);
  } else if (vntGroup.IsMetaHandleArray()) {
    const CStaticStackArray<CMetaHandle> amh = vntGroup.GetMetaHandleArray();
    for (INDEX i = 0; i < amh.Count(); i++) {
      void *pv = amh[i].GetObject();
      // Dead handles leave no gap: for a live A, a dead handle and a live B, B has index 1.
      if (pv != nullptr) apv.Push(pv);
    }
  }
}

INDEX GetMemberIndexImp(CVariant vntGroup, CEntity *pen) {
  if (pen == nullptr) return -1;
  CStaticStackArray<void *> apv;
  CollectGroupObjects(vntGroup, apv);
  // Handles give untyped object addresses, so the entity is brought to its block address before
  // comparing.
  void *pvEntity = memGetObjectBlock(pen);
  for (INDEX i = 0; i < apv.Count(); i++) {
    if (apv[i] == pvEntity) return i;
  }
  return -1;
}

BOOL IsMemberImp(CVariant vntGroup, CEntity *pen) { return GetMemberIndexImp(vntGroup, pen) >= 0; }

namespace {

constexpr SDeclArgument _adaGroupAndEntity[] = {{"CVariant", "vntGroup"}, {mdByIndex(0), "pen"}};

// The leading numbers are what mdByIndex and the function globals refer to, so they must change
// together.
constexpr SDeclRecord _adrGroupMembership[] = {
  mdPointerType(0, "CEntity*", "CEntity"),
  mdFunctionType<&IsMemberImp, _adaGroupAndEntity>(1, "", "IsMember", "BOOL").Flags(DTF_WORLDDATA),
  mdFunctionGlobal<&IsMemberImp>("IsMember", 1),
  mdFunctionType<&GetMemberIndexImp, _adaGroupAndEntity>(2, "", "GetMemberIndex", "INDEX").Flags(DTF_WORLDDATA),
  mdFunctionGlobal<&GetMemberIndexImp>("GetMemberIndex", 2),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "World/GroupMembership", _adrGroupMembership);
