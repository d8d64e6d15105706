/*
 * Turns hull contacts into notifications for the hulls' owners and holds them until delivery. A
 * contact becomes side A's record, mirroring that gives side B's, and queuing adds hull handles
 * and current velocities. Deliver resolves the handles again and calls the owners, touches before
 * blocks.
 */
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/Base/Memory/HandleTable.h"

SContactNotification phySourceNotification(const SHullContact &hc) {
  SContactNotification cn;
  cn.cn_ulFlags = hc.hc_ulFlags;
  cn.cn_phuThis = hc.hc_phuA;
  cn.cn_phuOther = hc.hc_phuB;
  cn.cn_pmaThis = hc.hc_pmaA;
  cn.cn_pmaOther = hc.hc_pmaB;
  cn.cn_vPoint = hc.hc_vPoint;
  cn.cn_vNormal = hc.hc_vNormal;
  cn.cn_fDepth = hc.hc_fDepth;
  return cn;
}

SContactNotification phyMirrorNotification(const SContactNotification &cn) {
  SContactNotification cnMirror = cn;
  // A contact with CF_VALID and CF_SRC_NOTIFY, 0x10001, becomes 0x1000001: the low 16 bits stay
  // and the side bytes trade places.
  cnMirror.cn_ulFlags = phySwapContactFlagSides(cn.cn_ulFlags);
  cnMirror.cn_phuThis = cn.cn_phuOther;
  cnMirror.cn_phuOther = cn.cn_phuThis;
  cnMirror.cn_pmaThis = cn.cn_pmaOther;
  cnMirror.cn_pmaOther = cn.cn_pmaThis;
  cnMirror.cn_vVelocityThis = cn.cn_vVelocityOther;
  cnMirror.cn_vVelocityOther = cn.cn_vVelocityThis;
  // -0 - x: a zero component turns into -0 as well.
  cnMirror.cn_vNormal = Vector3f(-0.0f - cn.cn_vNormal.x, -0.0f - cn.cn_vNormal.y, -0.0f - cn.cn_vNormal.z);
  return cnMirror;
}

// hpOut must not be this pair itself: its A fields are written before its B fields are read from
// the old A, so both sides would end up as B.
SHullPair &SHullPair::Swapped(SHullPair &hpOut) const {
  hpOut.hp_ulFlagsA = hp_ulFlagsB;
  hpOut.hp_ulFlagsB = hp_ulFlagsA;
  hpOut.hp_phuA = hp_phuB;
  hpOut.hp_phuB = hp_phuA;
  return hpOut;
}

static CAspect *HullAspect(CHull *phu) { return phu; }

SPairNotification phyMakePairNotification(const SContactNotification &cn) {
  SPairNotification e;
  e.cnqe_ulHullThis = hndHandleFromObject(cn.cn_phuThis);
  e.cnqe_ulHullOther = hndHandleFromObject(cn.cn_phuOther);
  e.cnqe_cn = cn;
  CAspect *pasThis = HullAspect(cn.cn_phuThis);
  CAspect *pasOther = HullAspect(cn.cn_phuOther);
  // Velocities are taken now, not at delivery, so the owner hears of the motion at the time of
  // queuing; a null hull counts as at rest.
  e.cnqe_cn.cn_vVelocityThis = pasThis != nullptr ? pasThis->GetLinearVelocity() : Vector3f(0, 0, 0);
  e.cnqe_cn.cn_vVelocityOther = pasOther != nullptr ? pasOther->GetLinearVelocity() : Vector3f(0, 0, 0);
  return e;
}

static void AddEntry(CStaticStackArray<CContactNotificationQueue::SEntry> &ae, const SContactNotification &cn) {
  ae.Push() = phyMakePairNotification(cn);
}

void CContactNotificationQueue::AddTouch(const SContactNotification &cn) { AddEntry(cnq_aeTouch, cn); }
void CContactNotificationQueue::AddBlocked(const SContactNotification &cn) { AddEntry(cnq_aeBlocked, cn); }

// The owner of the entry's first hull when both hulls still exist.
static CEntity *ReceiverOf(const CContactNotificationQueue::SEntry &e) {
  CAspect *pasThis = static_cast<CAspect *>(hndObjectFromHandle(e.cnqe_ulHullThis));
  if (pasThis == nullptr || pasThis->as_penOwner == nullptr) return nullptr;
  // The record still carries a plain pointer to the other hull, so the entry is dropped once that
  // hull is gone.
  if (hndObjectFromHandle(e.cnqe_ulHullOther) == nullptr) return nullptr;
  return pasThis->as_penOwner;
}

void CContactNotificationQueue::Deliver(void) {
  // A receiver may add to the queue; entries appended meanwhile are
  // delivered in the same pass.
  for (INDEX i = 0; i < cnq_aeTouch.Count(); i++) {
    // Taken as a copy, because a receiver that adds an entry may make the array move its storage
    // while the record is in use.
    const CContactNotificationQueue::SEntry e = cnq_aeTouch[i];
    if (CEntity *pen = ReceiverOf(e)) pen->OnTouch(e.cnqe_cn);
  }
  cnq_aeTouch.PopAll();
  // This pass runs after the touches, so blocked entries queued by an OnTouch still go out in the
  // same call.
  for (INDEX i = 0; i < cnq_aeBlocked.Count(); i++) {
    const CContactNotificationQueue::SEntry e = cnq_aeBlocked[i];
    if (CEntity *pen = ReceiverOf(e)) pen->OnBlocked(e.cnqe_cn);
  }
  cnq_aeBlocked.PopAll();
}
