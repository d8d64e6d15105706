#pragma once
// The contacts of the narrow phase: the flags and the record that collision
// detection hands to the physics domain, the pair of hulls a pair test
// works on, the notification record that hull owners receive, and the queue
// that holds notifications until the physics step delivers them.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CBody;
class CHull;
class CMaterialAttributes;

// ContactFlags (SHullContact::hc_ulFlags). Bits 16-23 belong to side A and
// bits 24-31 to side B, so exchanging the sides exchanges those two bytes.
enum ContactFlags : ULONG {
  CF_VALID = 0x1,                        // the contact becomes a contact joint
  CF_USE_ROLLING_FRICTION = 0x2,
  CF_USE_ROLLING_FRICTION_TWIST = 0x4,
  CF_SINGLE_SIDED = 0x8,                 // one side's body was dropped
  CF_FALLPROTECTION = 0x80,              // a wall at the ledge of a walking box
  CF_SRC_NOTIFY = 0x10000,               // side A's owner wants a notification
  CF_SRC_WALKING = 0x20000,              // walking support with hull A as the box
  CF_DST_NOTIFY = 0x1000000,
  CF_DST_WALKING = 0x2000000,
  CF_SRC_MASK = 0xFF0000,
  CF_DST_MASK = 0xFF000000,
};
#define CF_SRC_SHIFT 16
#define CF_DST_SHIFT 24

// The flags with the side bytes exchanged.
inline ULONG phySwapContactFlagSides(ULONG ulFlags) {
  return (ulFlags & 0xFFFFu) | ((ulFlags & CF_SRC_MASK) << 8) | ((ulFlags & CF_DST_MASK) >> 8);
}

// One contact between two hulls.
struct SHullContact {
  CBody *hc_pboA = nullptr;
  CBody *hc_pboB = nullptr;
  CHull *hc_phuA = nullptr;
  CHull *hc_phuB = nullptr;
  CMaterialAttributes *hc_pmaA = nullptr;
  CMaterialAttributes *hc_pmaB = nullptr;
  Vector3f hc_vPoint = Vector3f(0, 0, 0);   // absolute
  Vector3f hc_vNormal = Vector3f(0, 0, 0);  // from hull A towards hull B
  FLOAT hc_fDepth = 0.0f;
  ULONG hc_ulFlags = 0;                     // ContactFlags
};

// The two hulls of a pair test, with how each side treats the pair
// (HullCombinationFlags of its category towards the other's).
struct SHullPair {
  ULONG hp_ulFlagsA = 0;
  ULONG hp_ulFlagsB = 0;
  CHull *hp_phuA = nullptr;
  CHull *hp_phuB = nullptr;

  // Both hulls and their categories' relations.
  void Setup(CHull *phuA, CHull *phuB);
  // The pair with the hulls and the flag fields exchanged, in caller storage.
  SHullPair &Swapped(SHullPair &hpOut) const;
};

// What a hull owner hears of a contact or of a checked move. In a move
// check the depth carries the fraction of the move (0 at the old placement,
// 1 at the new one); a new record holds the farthest fraction, so any hit
// is nearer.
struct SContactNotification {
  ULONG cn_ulFlags = 0;                        // ContactFlags, seen from this side
  CHull *cn_phuThis = nullptr;
  CHull *cn_phuOther = nullptr;
  CMaterialAttributes *cn_pmaThis = nullptr;
  CMaterialAttributes *cn_pmaOther = nullptr;
  Vector3f cn_vVelocityThis = Vector3f(0, 0, 0);   // linear velocity of this side's body
  Vector3f cn_vVelocityOther = Vector3f(0, 0, 0);
  Vector3f cn_vPoint = Vector3f(3e38f, 3e38f, 3e38f);
  Vector3f cn_vNormal = Vector3f(3e38f, 3e38f, 3e38f);
  FLOAT cn_fDepth = 3e38f;
};

// The record of a contact as its side A sees it (velocities left zero).
SContactNotification phySourceNotification(const SHullContact &hc);
// The record of the other side of a contact: side bytes, hulls and materials
// exchanged, the normal negated; point and depth as they are.
SContactNotification phyMirrorNotification(const SContactNotification &cn);

// A notification waiting for delivery: the handles of its two hulls, so
// that hulls deleted meanwhile are noticed, and the record.
struct SPairNotification {
  ULONG cnqe_ulHullThis = 0;
  ULONG cnqe_ulHullOther = 0;
  SContactNotification cnqe_cn;
};

// A record with its two hulls' handles, and the current linear
// velocities of their bodies copied into it.
SPairNotification phyMakePairNotification(const SContactNotification &cn);

// Touch and blocked notifications waiting for delivery.
class CContactNotificationQueue {
public:
  typedef SPairNotification SEntry;
  CStaticStackArray<SEntry> cnq_aeTouch;
  CStaticStackArray<SEntry> cnq_aeBlocked;

  // Takes a record: the two hulls' handles, and the linear velocities of
  // their bodies copied into it.
  void AddTouch(const SContactNotification &cn);
  void AddBlocked(const SContactNotification &cn);
  // Every touch entry whose first hull still exists with an owner, and whose
  // second hull still exists, goes to the owner's OnTouch; then the blocked
  // entries likewise to OnBlocked. Both lists end empty.
  void Deliver(void);
  BOOL IsEmpty(void) const { return cnq_aeTouch.Count() == 0 && cnq_aeBlocked.Count() == 0; }
};
