#pragma once
// The narrow phase's dispatch by hull kinds. Every pair of two primitive
// hulls goes through phyDispatchPrimitivePair, which picks the pair test of
// (kind of hull A, kind of hull B) for spheres, boxes, capsules and
// cylinders, swapping the pair where the test is named the other way round.
// The tests themselves are registered by the code that brings them:
//
//   phyRegisterPrimitivePairTest(PRT_SPHERE, PRT_SPHERE, phyCollideSphereSphere);
//
// A slot without a registered test produces nothing, as do cones and
// ellipsoids. The tests run on the collision threads, each on its own
// context; registration happens at start-up.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Physics/Collision/ThreadContext.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"

class CPrimitiveHull;

// A pair test: 0 when the hulls do not touch, non-zero otherwise.
typedef INDEX (*FPrimitivePairTest)(SCollisionThreadContext &ctc, SHullPair &hp);

// The slots of the table: the kind each named test takes as hull A, and
// whether the dispatch swaps the pair for it.
struct SPrimitivePairSlot {
  const char *pps_strTest;     // the test's name
  PrimitiveType pps_prtTestA;  // the kind the test takes as hull A
  BOOL pps_bSwapped;
  BOOL pps_bOwnScope;          // the test opens "prim-prim" itself
};
// The slot of (kind A, kind B) for kinds 0..3; null for other kinds.
const SPrimitivePairSlot *phyGetPrimitivePairSlot(INDEX iKindA, INDEX iKindB);

// Registers the test named for kind A against kind B (hull A of kind A);
// the dispatch uses it for both orders. Null unregisters.
void phyRegisterPrimitivePairTest(PrimitiveType prtA, PrimitiveType prtB, FPrimitivePairTest pfTest);
// The test registered for (A, B) as named; null when none.
FPrimitivePairTest phyGetPrimitivePairTest(PrimitiveType prtA, PrimitiveType prtB);

// Nothing when both hulls are walking supports; else the test of the two
// kinds (swapped where the table says) inside the scope "prim-prim"; its
// result, 0 without a test.
INDEX phyDispatchPrimitivePair(SCollisionThreadContext &ctc, SHullPair &hp);

// The handler of primitive hulls against primitive hulls for the hull-kind
// registry of collision detection (registered once at start-up).
void phyRegisterPairHandlers(void);

// True when two oriented boxes certainly do not intersect: centres further
// apart (squared) than twice the summed squared half-size lengths, else
// the separating-axis test.
BOOL phyBoxBoxTrivialRejection(const OBox3f &boxA, const OBox3f &boxB);

// The steps every pair test shares once it found an overlap: "Not trivial"
// counted (unless the test counts it elsewhere), the touched flag set;
// FALSE in a query-only context (the test returns non-zero at once), else
// both hulls marked ASF_WASTESTED.
BOOL phyBeginPairContacts(SCollisionThreadContext &ctc, SHullPair &hp, BOOL bCountNotTrivial = TRUE);
// Marks both hulls ASF_WASTESTED (safe from any collision thread).
void phyMarkPairTested(SHullPair &hp);
// Counts "Not trivial" while profiling.
void phyCountNotTrivial(void);
