#pragma once
// Contact reduction: the contacts of a step are sorted so that contacts
// between the same bodies with the same flags and materials form runs, and
// every run is replaced by a few representative contacts before contact
// joints are made of them. Main thread only: the working arrays exist once
// for the program.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Physics/Collision/Contacts.h"

// The contact order: body A, the flags without the notify bits, then (unless
// the first has CF_SRC_WALKING) body B, material A, material B; each as an
// unsigned value. Negative, 0 or positive.
INDEX phyCompareContactKeys(const SHullContact &hcA, const SHullContact &hcB);

// The walking contacts of one body (a run of pahcRun[0..ct)): the deepest,
// and the wall contacts that keep a walking box from a ledge.
void phyReduceWalkingContacts(SHullContact *const *pahcRun, INDEX ct, CStaticStackArray<SHullContact> &ahcOut);

// A normal group of a long run: its normal and the indices of its members
// in the run.
struct SContactNormalGroup {
  Vector3f cng_vNormal = Vector3f(0, 0, 0);
  CStaticStackArray<INDEX> cng_aiMembers;
};

// Groups a run of more than 5 contacts by their normals (one group seeded
// by each of its first 16 contacts; groups whose normals end within 0.3 of
// each other merge) and appends the representative contacts of every group.
void phyGroupContactsByNormal(SHullContact *const *pahcRun, INDEX ct, CStaticStackArray<SHullContact> &ahcOut);

// The group reduction: the members furthest along two directions across
// the normal, both ways, and the deepest; each once.
void phyReduceContactGroup(SHullContact *const *pahcRun, const SContactNormalGroup &cng,
                           CStaticStackArray<SHullContact> &ahcOut);

// Reduces the contacts in place: the array ends holding the reduced list
// (its storage exchanged with the program's second contact array). Counts
// the result as "Total contacts"; nothing happens without contacts.
void phyReduceContacts(CStaticStackArray<SHullContact> &ahcContacts);
