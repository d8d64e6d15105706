/*
 * Keeps a tree of aspects in which the relative placement is what counts and the absolute one is a
 * cache. A move enters through SetRelativePlacement, refreshes the aspect's own cache and then
 * runs down the tree through OnPlacementChanged, so a parent's cache must be right before its
 * children's are computed. Attaching and detaching instead rewrite the relative placement so that
 * the aspect stays where it is. The tables at the end declare the class to the reflection system.
 */
#include "Engine/World/Aspects/Aspect.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Reflection/Declare/Declare.h"

// Undoes asComposePlacement: the offset between the two is turned back into the parent's axes. The
// conjugate is the inverse for unit quaternions only, so the parent's rotation must be normalised.
// With an unrotated parent at (10, 0, 0), a child at (12, 0, 0) gets (2, 0, 0).
QuatVect asRelativePlacement(const QuatVect &qvParent, const QuatVect &qvAbsolute) {
  const Quaternion qInverse = qvParent.q.Conjugate();
  return QuatVect(qInverse * qvAbsolute.q, qInverse.Rotate(qvAbsolute.v - qvParent.v));
}

QuatVect CAspect::ComputeAbsolutePlacement(void) const {
  // From the root down, without reading any cached placement.
  CStaticStackArray<const CAspect *> apasChain;
  // The aspect itself is pushed first and the root last, so the chain is never empty and the loop
  // below composes from the end backwards.
  for (const CAspect *pas = this; pas != nullptr; pas = pas->as_pasParent) apasChain.Push(pas);
  QuatVect qv = apasChain[apasChain.Count() - 1]->as_qvRelPlacement;
  for (INDEX i = apasChain.Count() - 2; i >= 0; i--) qv = asComposePlacement(qv, apasChain[i]->as_qvRelPlacement);
  return qv;
}

void asRejoinDomains(CAspect *pasRoot, const CEntity *penOwner) {
  // A foreign aspect ends the descent, so nothing beneath it is visited either.
  if (pasRoot == nullptr || pasRoot->as_penOwner != penOwner) return;
  if (pasRoot->IsInitialized() && !(pasRoot->as_ulFlags & ASF_ADDEDTODOMAIN)) pasRoot->Reactivate();
  for (CAspect *pas = pasRoot->as_pasFirstChild; pas != nullptr; pas = pas->as_pasNextSibling) {
    asRejoinDomains(pas, penOwner);
  }
}

void CAspect::Reactivate(void) {
  as_ulFlags &= ~ASF_ADDEDTODOMAIN;
  Activate();
}

void CAspect::UpdateAbsolutePlacement(void) { as_qvAbsPlacement = ComputeAbsolutePlacement(); }

CAspect::~CAspect() {
  as_qvRelPlacement = as_qvAbsPlacement;
  UnlinkFromParent();
  CAspect *pasChild = as_pasFirstChild;
  // The list is taken off this aspect before it is walked. Children are not deleted with their
  // parent; they live on as roots, and no hook is called on them.
  as_pasFirstChild = nullptr;
  while (pasChild != nullptr) {
    CAspect *pasNext = pasChild->as_pasNextSibling;
    pasChild->as_qvAbsPlacement = asComposePlacement(as_qvAbsPlacement, pasChild->as_qvRelPlacement);
    pasChild->as_qvRelPlacement = pasChild->as_qvAbsPlacement;
    pasChild->as_pasParent = nullptr;
    pasChild->as_pasNextSibling = nullptr;
    pasChild = pasNext;
  }
}

void CAspect::Activate(void) {
  as_ulFlags |= ASF_INITIALIZED;
  // Refreshes this aspect's cache alone; the children's caches are left as they are.
  UpdateAbsolutePlacement();
}

void CAspect::OnParentChanging(CAspect *, CAspect *) {}

void CAspect::OnPlacementChanged(const QuatVect &, const QuatVect &qvNew) {
  for (CAspect *pasChild = as_pasFirstChild; pasChild != nullptr; pasChild = pasChild->as_pasNextSibling) {
    // Saved before the overwrite because the child's own hook needs both ends of the move. An
    // uninitialised child gets a fresh cache but passes nothing on, so its descendants keep their
    // old caches until they are recomputed, as Activate does.
    const QuatVect qvChildOld = pasChild->as_qvAbsPlacement;
    pasChild->as_qvAbsPlacement = asComposePlacement(qvNew, pasChild->as_qvRelPlacement);
    if (pasChild->IsInitialized()) pasChild->OnPlacementChanged(qvChildOld, pasChild->as_qvAbsPlacement);
  }
}

void CAspect::CheckMove(const QuatVect &qvOld, const QuatVect &qvNew, CCollisionRayCaster *prc,
                        SContactNotification *pcnContact, CStaticStackArray<SPairNotification> *pacnHits) {
  // Stores no placement, since the move is still a proposal. An uninitialised child takes its
  // whole branch out of the check.
  for (CAspect *pasChild = as_pasFirstChild; pasChild != nullptr; pasChild = pasChild->as_pasNextSibling) {
    if (!pasChild->IsInitialized()) continue;
    pasChild->CheckMove(asComposePlacement(qvOld, pasChild->as_qvRelPlacement),
                        asComposePlacement(qvNew, pasChild->as_qvRelPlacement), prc, pcnContact, pacnHits);
  }
}

Vector3f CAspect::GetLinearVelocity(void) const {
  return as_pasParent != nullptr ? as_pasParent->GetLinearVelocity() : Vector3f(0, 0, 0);
}

Vector3f CAspect::GetAngularVelocity(void) const {
  return as_pasParent != nullptr ? as_pasParent->GetAngularVelocity() : Vector3f(0, 0, 0);
}

void CAspect::WakeUp(void) {
  for (CAspect *pas = as_pasFirstChild; pas != nullptr; pas = pas->as_pasNextSibling) pas->WakeUp();
}

void CAspect::Sleep(void) {
  for (CAspect *pas = as_pasFirstChild; pas != nullptr; pas = pas->as_pasNextSibling) pas->Sleep();
}

void CAspect::WakeUpSurroundings(void) {
  for (CAspect *pas = as_pasFirstChild; pas != nullptr; pas = pas->as_pasNextSibling) pas->WakeUpSurroundings();
}

void CAspect::UnlinkFromParent(void) {
  if (as_pasParent == nullptr) return;
  // Walks the links rather than the nodes, so removing the head and removing a later child are the
  // same assignment.
  for (CAspect **ppas = &as_pasParent->as_pasFirstChild; *ppas != nullptr; ppas = &(*ppas)->as_pasNextSibling) {
    if (*ppas == this) {
      *ppas = as_pasNextSibling;
      break;
    }
  }
  as_pasParent = nullptr;
  as_pasNextSibling = nullptr;
}

void CAspect::SetParent(CAspect *pasNewParent) {
  // An aspect under itself would make its placement and every walk of the
  // tree loop: it is left a root.
  for (CAspect *pas = pasNewParent; pas != nullptr; pas = pas->as_pasParent) {
    if (CODEGUARD_CHECK(pas == this)) {
      pasNewParent = nullptr;
      break;
    }
  }
  CAspect *pasOldParent = as_pasParent;
  // Comes after the loop check, so the hook hears the parent that will really be set, and before
  // the relinking, while the old parent is still in place.
  OnParentChanging(pasOldParent, pasNewParent);
  if (pasOldParent != nullptr) {
    // A root's relative placement is its absolute one, so this holds if no new parent follows.
    as_qvRelPlacement = as_qvAbsPlacement;
    UnlinkFromParent();
  }
  if (pasNewParent != nullptr) {
    as_pasParent = pasNewParent;
    as_pasNextSibling = pasNewParent->as_pasFirstChild;
    pasNewParent->as_pasFirstChild = this;
    // Worked out from both cached placements, so these must be up to date when an aspect is
    // attached.
    as_qvRelPlacement = asRelativePlacement(pasNewParent->as_qvAbsPlacement, as_qvAbsPlacement);
    if (pasNewParent->as_ulFlags & ASF_ACTIVE) WakeUp();
  }
}

void CAspect::SetRelativePlacement(const QuatVect &qvRelative) {
  const QuatVect qvOld = as_qvAbsPlacement;
  as_qvRelPlacement = qvRelative;
  as_qvAbsPlacement =
    as_pasParent != nullptr ? asComposePlacement(as_pasParent->as_qvAbsPlacement, qvRelative) : qvRelative;
  // Before activation the aspect moves silently, and its children's caches are not touched.
  if (IsInitialized()) OnPlacementChanged(qvOld, as_qvAbsPlacement);
}

void CAspect::SetAbsolutePlacement(const QuatVect &qvAbsolute) {
  if (as_pasParent != nullptr) {
    // The absolute placement is composed again from this relative one, so the cached result can
    // differ from the argument by rounding.
    SetRelativePlacement(asRelativePlacement(as_pasParent->as_qvAbsPlacement, qvAbsolute));
  } else {
    SetRelativePlacement(qvAbsolute);
  }
}

void CAspect::DetachForeignChildren(void) {
  CAspect *pasChild = as_pasFirstChild;
  while (pasChild != nullptr) {
    // Read first because UnlinkFromParent clears the child's sibling link.
    CAspect *pasNext = pasChild->as_pasNextSibling;
    if (pasChild->as_penOwner != as_penOwner) {
      pasChild->OnParentChanging(this, nullptr);
      pasChild->as_qvRelPlacement = pasChild->as_qvAbsPlacement;
      pasChild->UnlinkFromParent();
    }
    pasChild = pasNext;
  }
}

void CAspect::DeleteSubtree(void) {
  // With foreign children gone, the loop meets only children of the same owner. A detached child
  // keeps its whole branch, including anything in it that this owner owns.
  DetachForeignChildren();
  CAspect *pasChild = as_pasFirstChild;
  while (pasChild != nullptr) {
    CAspect *pasNext = pasChild->as_pasNextSibling;
    pasChild->DeleteSubtree();
    pasChild = pasNext;
  }
  // Comes last, after the children, and no member may be touched once it has run.
  obDeleteObject(this);
}

// ASF_INITIALIZED is kept while this flag goes, and that is the pair asRejoinDomains looks for
// when it registers aspects again.
void CAspect::mdPostRead(void) { as_ulFlags &= ~ASF_ADDEDTODOMAIN; }
void CAspect::mdPostCopy(void) { as_ulFlags &= ~ASF_ADDEDTODOMAIN; }

static constexpr SDeclEnumEntry _adeeAspectFlags[] = {
  {ASF_INITIALIZED, "ASF_INITIALIZED", nullptr},
  {ASF_ACTIVE, "ASF_ACTIVE", nullptr},
  {ASF_ADDEDTODOMAIN, "ASF_ADDEDTODOMAIN", nullptr},
  {ASF_OWNERLESS, "ASF_OWNERLESS", nullptr},
};
// The numbers given to mdByIndex are those of the entries in _adrAspect: 0 is the aspect pointer,
// 1 the entity pointer, and 2 and 3 the methods linked below. Renumbering an entry there means
// changing its uses here too.
static constexpr SDeclMember _admAspect[] = {
  MD_MEMBER(CAspect, as_pasParent, mdByIndex(0)),
  MD_MEMBER(CAspect, as_pasFirstChild, mdByIndex(0)),
  MD_MEMBER(CAspect, as_pasNextSibling, mdByIndex(0)),
  MD_MEMBER(CAspect, as_qvRelPlacement, "QuatVect"),
  MD_MEMBER(CAspect, as_qvAbsPlacement, "QuatVect"),
  MD_MEMBER(CAspect, as_penOwner, mdByIndex(1)),
  MD_MEMBER(CAspect, as_ulFlags, "AspectFlags"),
};
static constexpr SDeclTypeLink _adtlAspectMethods[] = {mdByIndex(2), mdByIndex(3)};
static constexpr SDeclRecord _adrAspect[] = {
  mdPointerType(0, "CAspect*", "CAspect"),
  mdPointerType(1, "CEntity*", "CEntity"),
  MD_METHOD(2, CAspect, mdPostRead, "void"),
  MD_METHOD(3, CAspect, mdPostCopy, "void"),
  mdFlagSet<AspectFlags>("AspectFlags", _adeeAspectFlags),
  mdStruct<CAspect>("CAspect").Members(_admAspect).Methods(_adtlAspectMethods),
};
MD_DECLARE_BLOCK("Engine", "World/Aspect", _adrAspect);
