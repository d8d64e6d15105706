#pragma once
// The world's physics domain: its bodies, and the physics step that moves
// the awake ones once per simulation tick. The step finds contacts through
// the collision domain, reduces them, makes a contact joint of every valid
// one, wakes what touches awake bodies, solves the islands on the worker
// pool, reports overloaded joints, removes the contact joints again and
// delivers the touch and blocked notifications.
//
// The world makes the domain with its domains and deletes it with them.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Joints/Joint.h"
#include "Engine/Core/Threads/WorkerThreadPool.h"

class CBody;
class CEntity;
class CSoftBody;
class CHull;
#include <unordered_map>

class CMaterialAttributes;

// The most threads, the calling one included, that solve islands (INDEX,
// default 16); below 1 counts as 1.
extern INDEX phy_iMaxThreads;

class CPhysicsDomain : public CObject {
public:
  CDynamicContainer<CBody> pd_cboBodies;         // every activated body of the world
  CDynamicContainer<CBody> pd_cboActiveBodies;   // the awake ones
  CDynamicContainer<CSoftBody> pd_csbSoftBodies;

  CStaticStackArray<CContactJoint> pd_acjContactJoints;  // of the current step only
  CStaticStackArray<SHullContact> pd_ahcContacts;        // of the current step only
  CDynamicContainer<CBody> pd_cboBodiesToSolve;          // islands are taken out of it
  CSyncMutex pd_smSolveLock;                             // guards pd_cboBodiesToSolve
  INDEX pd_ctIslandsTaken = 0;                           // this step's, under pd_smSolveLock
  CStaticStackArray<CJoint *> pd_ajoOverloadedJoints;
  CSyncMutex pd_smOverloadLock;                          // guards pd_ajoOverloadedJoints
  CContactNotificationQueue *pd_pcnqNotifications = nullptr;  // owned
  // Not reflected: the solver contexts' notifications gathered in the
  // order of their islands by the collect step, which delivers them.
  CContactNotificationQueue pd_cnqSolved;
  // Owners of bodies the solver froze, each reported once; only the main
  // thread's collect step reads and appends.
  CStaticStackArray<Handle<CEntity>> pd_ahenFrozenEntities;
  // Contacts added to the domain wake both their bodies.
  BOOL pd_bWakeOnContact = TRUE;
  // Not reflected: each listed body's position in pd_cboBodies, so that a
  // level of many bodies joins and leaves in linear time. A list filled by
  // other means (reading, copying) is indexed anew at the next change.
  std::unordered_map<const CBody *, INDEX> pd_mapBodyPositions;

  CPhysicsDomain();
  ~CPhysicsDomain() override;
  CDataType *mdGetDataType(void) const override;
  // Null and repeated entries of the body lists are dropped.
  void mdPostRead(void);

  // One physics step of the current world's domain (the simulation tick).
  void Step(void);

  // Body lists. Removals are unordered (the last entry takes the place).
  void AddBody(CBody *pbo);                 // unless already there
  void RemoveBody(CBody *pbo);
  void AddActiveBody(CBody *pbo);
  void RemoveActiveBody(CBody *pbo);
  BOOL IsActiveBody(const CBody *pbo) const;
  void RemoveSoftBody(CSoftBody *psb);
  // Takes every listed body of the entity out of both lists and forgets its
  // owner (the bodies themselves stay with whoever holds them); the count.
  INDEX DropBodiesOwnedBy(const CEntity *penOwner);

private:
  // Indexes pd_cboBodies anew when the positions do not cover it.
  void IndexBodies(void);
public:

  // Appends a contact: a negative depth becomes 0 unless walking; without
  // bodies nothing; without body A (or walking on side B) the sides are
  // exchanged; the bodies are woken when pd_bWakeOnContact asks.
  void AddContact(CBody *pboA, CBody *pboB, CHull *phuA, CHull *phuB, CMaterialAttributes *pmaA,
                  CMaterialAttributes *pmaB, const Vector3f &vPoint, const Vector3f &vNormal, FLOAT fDepth,
                  ULONG ulFlags);

  // Resets the ray casters of solver contexts 0..ctWorkers.
  void PrepareThreadContextData(INDEX ctWorkers);
  // The physics job's work: takes islands out of pd_cboBodiesToSolve until
  // it is empty and solves each in the thread's solver context.
  void SolveIslands(INDEX iThread);
  // The awake bodies become the bodies left to solve, each remembering its
  // place in the list.
  void QueueBodiesToSolve(void);
  // Under pd_smSolveLock: the first body left to solve and everything
  // joined to it (JOF_CLOSED set on the joints taken, which the caller
  // clears after solving) into the lists; FALSE when nothing is left.
  BOOL TakeCluster(CStaticStackArray<CBody *> &apbo, CStaticStackArray<CJoint *> &apjo);
  // The physics job's collect: the results of contexts 0..ctWorkers applied
  // island by island in the order the islands were taken, then their
  // notifications delivered in that order.
  void ApplySolutionResults(INDEX ctWorkers);

  // The phases of the step.
  void ReduceContacts(void);
  void CreateContactJoints(void);
  void ActivateBodies(void);
  void Solve(void);
  void SendJointOverloads(void);
  void ResetContactJoints(void);
};

// The physics job: islands on every thread, results applied in Collect.
class CPhysicsThreadedWorker : public IThreadedWorker {
public:
  CPhysicsDomain *ptw_ppdDomain = nullptr;

  CDataType *mdGetDataType(void) const override;
  void Work(INDEX iThread) override;
  void Collect(INDEX ctWorkers) override;
};
