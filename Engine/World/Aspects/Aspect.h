#pragma once
// CAspect: something an entity keeps at a place in the world: a renderable,
// a light, a body, a hull, a sound or a vibration source. Aspects form a tree
// under their entity: each stores its offset from its parent and caches
// where it lies in the world, so moving an aspect carries its children along.
//
//   CMyAspect *pas = new (mdTypeOf<CMyAspect>()) CMyAspect;
//   pas->as_penOwner = pen;
//   pas->SetParent(pasBody);            // keeps pas where it is
//   pas->SetRelativePlacement(qv);      // moves pas and its children
//   pas->DeleteSubtree();               // pas and the children pen owns
//
// Children form a singly linked list from as_pasFirstChild through
// as_pasNextSibling; a newly attached child goes to the head. Main thread
// only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/MetaAllocated.h"

class CDataType;
class CEntity;
class CAspect;
class CCollisionRayCaster;
struct SContactNotification;
struct SPairNotification;
template<class T> class CStaticStackArray;

// AspectFlags (as_ulFlags).
enum AspectFlags : ULONG {
  ASF_INITIALIZED = 1,    // activated: placement changes are announced
  ASF_ACTIVE = 2,         // awake (children attached to it wake up)
  ASF_ADDEDTODOMAIN = 4,  // registered with its domain
  ASF_OWNERLESS = 8,      // belongs to no entity
};

// The placement of a child placed by qvRelative inside qvParent.
inline QuatVect asComposePlacement(const QuatVect &qvParent, const QuatVect &qvRelative) { return qvParent * qvRelative; }
// The placement relative to qvParent that puts a child at qvAbsolute.
QuatVect asRelativePlacement(const QuatVect &qvParent, const QuatVect &qvAbsolute);
// Every aspect of the tree that the owner owns and that is set up but not
// registered with its domain (as a read leaves it: the domains' lists are
// not stored) registers again.
void asRejoinDomains(CAspect *pasRoot, const CEntity *penOwner);

class CAspect : public CMetaAllocated {
public:
  CAspect *as_pasParent = nullptr;
  CAspect *as_pasFirstChild = nullptr;
  CAspect *as_pasNextSibling = nullptr;
  QuatVect as_qvRelPlacement = QuatVect::Identity();  // absolute for a root
  QuatVect as_qvAbsPlacement = QuatVect::Identity();  // cached
  CEntity *as_penOwner = nullptr;
  ULONG as_ulFlags = 0;                                // AspectFlags

  CAspect() = default;
  CAspect(const CAspect &) = delete;
  CAspect &operator=(const CAspect &) = delete;

  virtual CDataType *mdGetDataType(void) const = 0;
  // Clears ASF_ADDEDTODOMAIN, then Activate (derived aspects first leave
  // their domain).
  virtual void Reactivate(void);
  // Recomputes as_qvAbsPlacement from the root down, recomputing (not
  // reading) the parents' absolute placements on the way.
  virtual void UpdateAbsolutePlacement(void);
  // The relative placement becomes the absolute one and the aspect leaves
  // its parent; every child becomes a root at its absolute placement.
  virtual ~CAspect();
  // Sets ASF_INITIALIZED and recomputes the absolute placement (derived
  // aspects then join their domain and set ASF_ADDEDTODOMAIN).
  virtual void Activate(void);
  // Heard before the parent changes; nothing here (hulls follow their body).
  virtual void OnParentChanging(CAspect *pasOldParent, CAspect *pasNewParent);
  // This aspect moved from qvOld to qvNew (absolute): every child's absolute
  // placement is recomputed, and initialised children hear it in turn.
  virtual void OnPlacementChanged(const QuatVect &qvOld, const QuatVect &qvNew);
  // A move of this aspect from one placement to another, checked before it
  // is made: every initialised child gets the move composed with its
  // relative placement. The ray caster, the contact and the hit list belong
  // to the hulls that test moves; they are passed on.
  virtual void CheckMove(const QuatVect &qvOld, const QuatVect &qvNew, CCollisionRayCaster *prc,
                         SContactNotification *pcnContact, CStaticStackArray<SPairNotification> *pacnHits);
  // The parent's velocity, zero for a root (bodies answer their own).
  virtual Vector3f GetLinearVelocity(void) const;
  virtual Vector3f GetAngularVelocity(void) const;
  // Passed to every child (bodies register with the physics domain).
  virtual void WakeUp(void);
  virtual void Sleep(void);
  virtual void WakeUpSurroundings(void);

  // Attaches to a new parent (none: becomes a root) keeping the absolute
  // placement; wakes up when the new parent is active.
  void SetParent(CAspect *pasNewParent);
  // Stores the placement relative to the parent and recomputes the absolute
  // one from the parent's cached placement; an initialised aspect announces
  // the change (OnPlacementChanged).
  void SetRelativePlacement(const QuatVect &qvRelative);
  // The same for a placement given in absolute space.
  void SetAbsolutePlacement(const QuatVect &qvAbsolute);
  // Deletes this aspect and every descendant with the same owner; children
  // of other owners are detached and stay where they are.
  void DeleteSubtree(void);
  // Every child owned by another entity leaves this aspect (it becomes a
  // root where it is).
  void DetachForeignChildren(void);

  CEntity *GetOwner(void) const { return as_penOwner; }
  const QuatVect &GetAbsolutePlacement(void) const { return as_qvAbsPlacement; }
  const QuatVect &GetRelativePlacement(void) const { return as_qvRelPlacement; }
  BOOL IsInitialized(void) const { return (as_ulFlags & ASF_INITIALIZED) != 0; }

  // A read or copied aspect is in no domain of this run yet.
  void mdPostRead(void);
  void mdPostCopy(void);

private:
  // Takes this aspect out of its parent's child list (nothing else changes).
  void UnlinkFromParent(void);
  // The absolute placement computed from the root down.
  QuatVect ComputeAbsolutePlacement(void) const;
};
