/*
 * Hooks joints into and out of the bodies they hold. A joint is a node in up to two singly linked
 * lists, one for each body, and the side a body takes decides which next pointer continues its
 * list. Attach and the contact's Setup share one order: detach, link, store the values, enable.
 * Unlink undoes this by leaving the lists before it forgets the bodies. The base's virtual methods
 * are neutral defaults, and the tables at the end describe both classes to reflection.
 */
#include "Engine/Physics/Joints/Joint.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/World/Aspects/Aspect.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Log/CodeGuard.h"

// Bodies, next pointers and the overload force keep their defaults, so the copy stands in no joint
// list and its destructor has no overload entry to look for.
CJoint::CJoint(const CJoint &jo)
    : jo_penOwner(jo.jo_penOwner), jo_ulFlags(jo.jo_ulFlags & ~JOF_CLOSED), jo_fBreakForce(jo.jo_fBreakForce) {}

// An owner told of an overload may delete the joint, or another listed one,
// before the rest of the list is told: the list then holds null in its place.
static void ForgetOverload(CJoint *pjo) {
  CPhysicsDomain *ppd = phyGetCurrentPhysicsDomain();
  if (ppd == nullptr) return;
  CSyncLock sl(ppd->pd_smOverloadLock);
  // The scan goes on after a match, so a joint listed twice is cleared twice. The count stays the
  // same, which keeps an index held by whoever is walking the list valid.
  for (INDEX i = 0; i < ppd->pd_ajoOverloadedJoints.Count(); i++) {
    if (ppd->pd_ajoOverloadedJoints[i] == pjo) ppd->pd_ajoOverloadedJoints[i] = nullptr;
  }
}

CJoint::~CJoint() {
  // Only a joint found overloaded at some time carries a load.
  if (jo_fOverloadForce != 0.0f) ForgetOverload(this);
  // The bodies lose what held them: they must move again.
  WakeBodies();
  // Unlink clears the body pointers, so the waking above has to come first.
  Unlink();
}

CDataType *CContactJoint::mdGetDataType(void) const { return mdTypeOf<CContactJoint>(); }

BOOL CJoint::SetAnchors(const QuatVect &, const QuatVect &) { return TRUE; }

void CJoint::GetAnchors(QuatVect &qvInSrc, QuatVect &qvInDst) const {
  qvInSrc = QuatVect::Identity();
  qvInDst = QuatVect::Identity();
}

QuatVect CJoint::GetPlacementInSource(void) const { return QuatVect::Identity(); }
INDEX CJoint::GetMaxEquations(void) const { return 0; }
INDEX CJoint::GetBilateralEquations(void) const { return 0; }
void CJoint::SetupEquations(SSolverEquations &) {}
void CJoint::RenderDebug(const QuatVect &, COLOR) {}
QuatVect CJoint::GetAnimationTarget(void) const { return QuatVect::Identity(); }
void CJoint::SetDesiredOrientation(const QuatVect &) {}
void CJoint::WakeIfTargetChanged(void) {}
void CJoint::ReadSolution(const FLOAT *, INDEX) {}
void CJoint::WriteWarmStart(FLOAT *, INDEX) {}

void CJoint::WakeBodies(void) {
  if (jo_pboSrc != nullptr) jo_pboSrc->WakeUp();
  if (jo_pboDst != nullptr) jo_pboDst->WakeUp();
}

void CJoint::MarkTargetChanged(void) {
  WakeBodies();
  const Time tmNow = prjGetCurrentTime();
  if (jo_pboSrc != nullptr) jo_pboSrc->bo_tmLastMove = tmNow;
  if (jo_pboDst != nullptr) jo_pboDst->bo_tmLastMove = tmNow;
}

// Removes this joint from the list that starts at *ppjoFirst, where each
// joint's next pointer is the one of that body's side.
static void RemoveFromJointList(CJoint *pjo, CBody *pbo) {
  // ppjo points at the link that leads to the current joint, so removing the head or a later joint
  // is the same write. In a list A, B, C, removing B stores C in A's next pointer for this body.
  CJoint **ppjo = &pbo->bo_pjoFirst;
  while (*ppjo != nullptr) {
    CJoint *pjoAt = *ppjo;
    // The side is looked up for each joint, since one body can be the source of one joint and the
    // destination of the next.
    CJoint **ppjoNext = (pjoAt->jo_pboSrc == pbo) ? &pjoAt->jo_pjoNextInSrc : &pjoAt->jo_pjoNextInDst;
    if (pjoAt == pjo) {
      *ppjo = *ppjoNext;
      return;
    }
    // A joint of a body that is neither of its sides would loop forever.
    if (pjoAt->jo_pboSrc != pbo && pjoAt->jo_pboDst != pbo) return;
    ppjo = ppjoNext;
  }
}

void CJoint::Unlink(void) {
  if (jo_pboSrc != nullptr) RemoveFromJointList(this, jo_pboSrc);
  // A joint with the same body on both sides is walked through its source pointer, so the first
  // removal has already taken it out.
  if (jo_pboDst != nullptr && jo_pboDst != jo_pboSrc) RemoveFromJointList(this, jo_pboDst);
  jo_ulFlags &= ~JOF_ENABLED;
  jo_pboSrc = nullptr;
  jo_pboDst = nullptr;
  jo_pjoNextInSrc = nullptr;
  jo_pjoNextInDst = nullptr;
}

void CJoint::Detach(void) {
  // A joint with no bodies is left untouched, flags included, so detaching twice does no harm.
  if (jo_pboSrc == nullptr && jo_pboDst == nullptr) return;
  WakeBodies();
  Unlink();
}

// The joint must be in no list when this is called: its next pointers are overwritten, and an old
// list still leading here would continue into the new one.
void CJoint::Link(CBody *pboSrc, CBody *pboDst) {
  if (pboSrc != nullptr) {
    jo_pjoNextInSrc = pboSrc->bo_pjoFirst;
    pboSrc->bo_pjoFirst = this;
  }
  if (pboDst != nullptr) {
    // If both sides are the same body, this pointer ends up at the joint itself. List walks must
    // therefore test the source side first, as RemoveFromJointList and GetNextJoint do.
    jo_pjoNextInDst = pboDst->bo_pjoFirst;
    pboDst->bo_pjoFirst = this;
  }
  jo_pboSrc = pboSrc;
  jo_pboDst = pboDst;
  if (pboSrc != nullptr) pboSrc->WakeUp();
  if (pboDst != nullptr) pboDst->WakeUp();
}

BOOL CJoint::Attach(CEntity *penOwner, CBody *pboSrc, CBody *pboDst, const QuatVect &qvAnchor) {
  // Only the destination may be the world.
  if (CODEGUARD_CHECK(pboSrc == nullptr)) return FALSE;
  jo_penOwner = penOwner;
  Detach();
  Link(pboSrc, pboDst);
  // One absolute anchor is expressed in both bodies' frames, so the two stored anchors coincide at
  // the moment of attaching. Without a destination the absolute placement itself serves.
  const QuatVect qvInSrc = asRelativePlacement(pboSrc->as_qvAbsPlacement, qvAnchor);
  const QuatVect qvInDst =
      pboDst != nullptr ? asRelativePlacement(pboDst->as_qvAbsPlacement, qvAnchor) : qvAnchor;
  const BOOL bResult = SetAnchors(qvInSrc, qvInDst);
  // The joint is enabled whatever SetAnchors answered; that answer only goes back to the caller.
  SetEnabled(TRUE);
  return bResult;
}

void CJoint::SetEnabled(BOOL bEnabled) {
  if (bEnabled) jo_ulFlags |= JOF_ENABLED;
  else jo_ulFlags &= ~JOF_ENABLED;
}

CJoint *CJoint::GetNextJoint(const CBody *pbo) const {
  if (pbo == jo_pboSrc) return jo_pjoNextInSrc;
  if (pbo == jo_pboDst) return jo_pjoNextInDst;
  return nullptr;
}

void CContactJoint::Detach(void) {
  // Testing the source is enough here, because Setup links nothing without one.
  if (jo_pboSrc != nullptr) Unlink();
}

void CContactJoint::Setup(CBody *pboSrc, CBody *pboDst, CHull *phuSrc, CHull *phuDst, CMaterialAttributes *pmaSrc,
                          CMaterialAttributes *pmaDst, const Vector3f &vPosition, const Vector3f &vNormal,
                          FLOAT fDepth, ULONG ulFlags) {
  // Detaching first lets one object be set up again for another contact. If the new source is
  // null, it stays unlinked and disabled, with the former contact's values still in it.
  Detach();
  if (pboSrc == nullptr) return;
  Link(pboSrc, pboDst);
  jo_vNormal = vNormal;
  jo_vPosition = vPosition;
  jo_pmaSrc = pmaSrc;
  jo_pmaDst = pmaDst;
  jo_phuSrc = phuSrc;
  jo_phuDst = phuDst;
  // This is the contact's own word, so the contact flags do not overwrite JOF_ENABLED, which
  // SetEnabled sets in the base's word.
  jo_ulFlags = ulFlags;
  jo_fDepth = fDepth;
  // The offset is a plain difference in world axes, not turned into the body's frame: a contact at
  // (3, 1, 0) on a body at (2, 0, 0) gives (1, 1, 0).
  jo_vInSrc = vPosition - pboSrc->as_qvAbsPlacement.v;
  jo_vInDst = pboDst != nullptr ? vPosition - pboDst->as_qvAbsPlacement.v : vPosition;
  SetEnabled(TRUE);
}

static constexpr SDeclEnumEntry _adeeJointFlags[] = {
  {JOF_ENABLED, "JOF_ENABLED", "Enabled"},
  {JOF_CLOSED, "JOF_CLOSED", "Closed"},
};
static constexpr SDeclEnumEntry _adeeContactFlags[] = {
  {CF_VALID, "CF_VALID", nullptr},
  {CF_USE_ROLLING_FRICTION, "CF_USE_ROLLING_FRICTION", nullptr},
  {CF_USE_ROLLING_FRICTION_TWIST, "CF_USE_ROLLING_FRICTION_TWIST", nullptr},
  {CF_SINGLE_SIDED, "CF_SINGLE_SIDED", nullptr},
  {CF_FALLPROTECTION, "CF_FALLPROTECTION", nullptr},
  {CF_SRC_NOTIFY, "CF_SRC_NOTIFY", nullptr},
  {CF_SRC_WALKING, "CF_SRC_WALKING", nullptr},
  {CF_DST_NOTIFY, "CF_DST_NOTIFY", nullptr},
  {CF_DST_WALKING, "CF_DST_WALKING", nullptr},
};
// The numbers given to mdByIndex are those of the pointer records in _adrJoints, such as 1 for
// CBody* and 2 for CJoint*, so the two tables must be changed together.
static constexpr SDeclMember _admJoint[] = {
  MD_MEMBER(CJoint, jo_penOwner, mdByIndex(0)),
  MD_MEMBER(CJoint, jo_ulFlags, "JointFlags"),
  MD_MEMBER(CJoint, jo_pboSrc, mdByIndex(1)),
  MD_MEMBER(CJoint, jo_pjoNextInSrc, mdByIndex(2)),
  MD_MEMBER(CJoint, jo_pboDst, mdByIndex(1)),
  MD_MEMBER(CJoint, jo_pjoNextInDst, mdByIndex(2)),
  MD_MEMBER(CJoint, jo_fBreakForce, "FLOAT"),
};
static constexpr SDeclMember _admContactJoint[] = {
  MD_MEMBER(CContactJoint, jo_vPosition, "Vector3f"),
  MD_MEMBER(CContactJoint, jo_vNormal, "Vector3f"),
  MD_MEMBER(CContactJoint, jo_fDepth, "FLOAT"),
  MD_MEMBER(CContactJoint, jo_pmaSrc, mdByIndex(3)),
  MD_MEMBER(CContactJoint, jo_pmaDst, mdByIndex(3)),
  MD_MEMBER(CContactJoint, jo_vInSrc, "Vector3f"),
  MD_MEMBER(CContactJoint, jo_vInDst, "Vector3f"),
  MD_MEMBER(CContactJoint, jo_ulFlags, "ContactFlags"),
  MD_MEMBER(CContactJoint, jo_phuSrc, mdByIndex(4)),
  MD_MEMBER(CContactJoint, jo_phuDst, mdByIndex(4)),
};
static constexpr SDeclRecord _adrJoints[] = {
  mdPointerType(0, "CEntity*", "CEntity"),
  mdPointerType(1, "CBody*", "CBody"),
  mdPointerType(2, "CJoint*", "CJoint"),
  mdPointerType(3, "CMaterialAttributes*", "CMaterialAttributes"),
  mdPointerType(4, "CHull*", "CHull"),
  mdFlagSet<JointFlags>("JointFlags", _adeeJointFlags),
  mdFlagSet<ContactFlags>("ContactFlags", _adeeContactFlags),
  mdStruct<CJoint>("CJoint").Members(_admJoint),
  mdStruct<CContactJoint>("CContactJoint").Base("CJoint").Members(_admContactJoint),
};
MD_DECLARE_BLOCK("Engine", "Physics/Joints", _adrJoints);
