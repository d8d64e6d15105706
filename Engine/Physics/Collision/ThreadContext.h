#pragma once
// The narrow phase's per-thread record: one context per collision thread
// (index 0 the calling thread), each written only by its own thread. Pair
// tests find contacts and pass every one through EmitContact, which asks
// the hull owners about it and appends it to the context's list; the main
// thread hands the lists to the physics domain once the threads joined.
//
//   SCollisionThreadContext &ctc = phyGetCollisionThreadContext(iThread);
//   ctc.ctc_bQueryOnly = TRUE;               // only ask whether hulls touch
//   phyDispatchPrimitivePair(ctc, hp);
//   if (ctc.ctc_bTouched) ...

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Containers/BitArray.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Collision/MeshTests/MeshCandidates.h"
#include "Engine/Physics/Collision/FieldTests/FieldEntry.h"

class CPhysicsDomain;
class CHull;
class CMaterialAttributes;

// One context per worker-thread index.
#define PHY_MAX_COLLISION_THREADS 16

// Collision detection modes: 0 only finds the contacts (the contact display),
// 1 the physics step.
#define CLD_MODE_DISPLAY 0
#define CLD_MODE_STEP 1

struct SCollisionThreadContext {
  CPhysicsDomain *ctc_ppdPhysics = nullptr;   // receives the contacts
  INDEX ctc_iMode = CLD_MODE_STEP;
  INDEX ctc_ctPairs = 0;         // pairs handed to colliders in this detection
  INDEX ctc_ctContacts = 0;      // contacts stored in this detection
  BOOL ctc_bTouched = FALSE;     // set by every test that finds an overlap
  BOOL ctc_bQueryOnly = FALSE;   // tests stop at the overlap, emitting nothing
  BOOL ctc_bNotify = TRUE;       // owners are asked about contacts
  BOOL ctc_bWantNotifications = TRUE;  // owners may ask to be notified
  CDynamicContainer<CHull> ctc_chuCandidates;
  // Kept from step to step; grows by its allocation step (16).
  CStaticStackArray<SHullContact> ctc_ahcContacts;
  // One bit per hull of the collision domain, for the queries near a hull.
  CBitArray ctc_baVisited;
  // The collision-mesh triangles near a primitive (mdlGatherCollisionTriangles)
  // and one bit per triangle of the mesh gathered from.
  CStaticStackArray<INDEX> ctc_aiMeshTriangles;
  CBitArray ctc_baMeshTriangles;
  // What the mesh tests' per-triangle routines keep for the current pair:
  // the triangles facing the primitive and the candidate contacts.
  CStaticStackArray<SMeshTriangle> ctc_amtTriangles;
  CStaticStackArray<SContactCandidate> ctc_accCandidates;
  // What the field handlers leave for the main thread (force fields, fluids).
  CStaticStackArray<SFieldEntry> ctc_afeFieldEntries;
  // The touch notifications that owners asked for with the contacts stored
  // here, each seen from the side it goes to; the main thread queues them
  // with the contacts, for delivery at the end of the step.
  CStaticStackArray<SContactNotification> ctc_acnTouches;

  // Filters a contact through the hull owners and stores it when it is
  // valid or wanted by an owner: 1 when handled (stored or filtered away),
  // 0 in a query-only context, where calling it is a fault reported once.
  INDEX EmitContact(const SHullPair &hp, CMaterialAttributes *pmaA, CMaterialAttributes *pmaB,
                    const Vector3f &vPoint, const Vector3f &vNormal, FLOAT fDepth, ULONG ulFlags);
  // Notes the touches a stored contact's flags ask for: side A's record
  // with CF_SRC_NOTIFY, side B's (mirrored) with CF_DST_NOTIFY.
  void NoteTouches(const SHullContact &hc);
  // Counts and flags cleared, the output lists emptied, the bit set sized
  // for ctHulls and cleared.
  void Prepare(CPhysicsDomain *ppd, INDEX iMode, INDEX ctHulls);
};

// The context of a collision thread index below PHY_MAX_COLLISION_THREADS.
SCollisionThreadContext &phyGetCollisionThreadContext(INDEX iThread);

// Hands the contacts of contexts 0..iLastThread to their physics domain
// ("Generated contacts" counted once per context): pair by pair in the order
// of the pairs' hulls, each pair's contacts in the order they were emitted,
// whichever thread tested the pair. Then queues each context's touches on
// the domain, in thread order, and empties the lists; a context of the
// contact display hands over its contacts but queues no touch. With more
// contexts than there are, the code guard reports and nothing moves.
void phyHandOverContacts(INDEX iLastThread);
