#pragma once
// Collision detection on the worker pool: every thread takes the next hull
// of the collision domain's active list, finds the hulls near it and hands
// each pair to the collider registered for the two hull kinds. Each thread
// writes only its own thread context; the main thread hands the contexts'
// contacts to the physics domain once all threads have finished.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Containers/BitArray.h"
#include <atomic>
#include "Engine/Core/Threads/WorkerThreadPool.h"
#include "Engine/Physics/Collision/ThreadContext.h"

class CCollisionDomain;
class CPhysicsDomain;
class CHull;
class CDataType;

// A pair test: 0 when the hulls do not touch.
typedef INDEX (*FPairCollider)(SCollisionThreadContext &ctc, SHullPair &hp);
// Registers the collider of hulls of type A (hull A) against type B, unless
// (A, B) or (B, A) has one already: the first registration of a pair wins.
// A null collider registers both types without a test between them.
void phyRegisterCollider(CDataType *pdtA, CDataType *pdtB, FPairCollider pfCollider);
// The collider registered for (A, B) as given; null when none.
FPairCollider phyGetCollider(CDataType *pdtA, CDataType *pdtB);
// Forgets every registration (the built-in colliders register again on the
// next start of their service).
void phyClearColliders(void);
// Runs the collider of the pair's two hull kinds; an entry only for (B, A)
// runs with the pair swapped; a kind never registered is reported
// "Unregistered hull type %1.\n" and the pair dropped.
void phyInvokeCollider(SCollisionThreadContext &ctc, SHullPair &hp);

// Asks the owners of the pair's hulls about a contact and sets CF_VALID,
// CF_SRC_NOTIFY and CF_DST_NOTIFY in the flags: owners are asked only while
// bNotify is on and a project timer exists; notification bits are set only
// with bWantNotifications.
void phyFilterContact(ULONG &ulFlags, const SHullPair &hp, CMaterialAttributes *pmaA, CMaterialAttributes *pmaB,
                      const Vector3f &vPoint, const Vector3f &vNormal, FLOAT fDepth, BOOL bNotify,
                      BOOL bWantNotifications);

// The largest number of threads, the main one included, of collision
// detection (INDEX, default 16).
extern INDEX cld_iMaxThreads;

class CCollisionThreadedWorker : public IThreadedWorker {
public:
  CCollisionDomain *ctw_pcdDomain = nullptr;
  // The last index of cd_chuActiveHulls taken; the threads share it.
  std::atomic<INDEX> ctw_iCursor{-1};

  CDataType *mdGetDataType(void) const override;
  // The detection loop over the domain's active hulls.
  void Work(INDEX iThread) override;
  // Hands the contacts of contexts 0..ctWorkers to the physics domain.
  void Collect(INDEX ctWorkers) override;
};
