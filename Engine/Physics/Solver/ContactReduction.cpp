/*
 * Shrinks a list of hull contacts so that fewer of them reach later stages. Pointers to the
 * contacts are sorted by key, equal keys form runs, and each run is reduced in its own way:
 * walking runs to the deepest contact plus ledge walls, long runs by normal and then by extreme
 * points, short runs not at all. The result is built in a shared scratch array and swapped into
 * the caller's list at the end. The input must not grow or move before that, as the runs point
 * into it.
 */
#include "Engine/Physics/Solver/ContactReduction.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Materials/MaterialAttributes.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Core/Profiler/Profiler.h"
#include <algorithm>
#include <utility>

// Only the domain being stepped uses these, on the thread that steps it.
namespace {
// A slice of the sorted pointer array: cr_ct entries from cr_iFirst on, all with equal keys.
struct SContactRun {
  INDEX cr_iFirst = 0;
  INDEX cr_ct = 0;
};
// Scratch storage kept between calls so that its memory can be reused. Since it is shared,
// phyReduceContacts and phyGroupContactsByNormal must not be entered again while a call is still
// using it.
struct SReductionArrays {
  SReductionArrays() {
    ra_aphcSorted.SetAllocationStep(16);
    ra_acrRuns.SetAllocationStep(16);
    ra_acngGroups.SetAllocationStep(16);
    ra_ahcReduced.SetAllocationStep(16);
  }
  CStaticStackArray<SHullContact *> ra_aphcSorted;
  CStaticStackArray<SContactRun> ra_acrRuns;
  CStaticStackArray<SContactNormalGroup> ra_acngGroups;
  CStaticStackArray<SHullContact> ra_ahcReduced;
};
SReductionArrays &Arrays(void) {
  static SReductionArrays ra;
  return ra;
}
}  // namespace

// Groups of more than this many contacts are grouped by normal.
#define PHY_MAX_WHOLE_RUN 5
// Seeds of the normal groups: one per contact of the run up to this many.
#define PHY_NORMAL_GROUPS 16
#define PHY_GROUPING_PASSES 3
// Groups whose normals lie this close (squared distance) are merged.
#define PHY_GROUP_MERGE_DISTANCE_SQ 0.09f

// Compares instead of subtracting, because an unsigned difference wraps round and would lose its
// sign.
template<class T> static INDEX CompareUnsigned(T a, T b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Bodies by their creation, so that runs keep their order whatever addresses
// the bodies got; the address only parts a body from its copy.
static INDEX CompareContactBodies(const CBody *pboA, const CBody *pboB) {
  if (pboA == pboB) return 0;
  // A missing body counts as creation 0, so it sorts ahead of bodies with higher numbers.
  const UQUAD uqA = pboA != nullptr ? pboA->bo_uqCreation : 0;
  const UQUAD uqB = pboB != nullptr ? pboB->bo_uqCreation : 0;
  if (INDEX i = CompareUnsigned(uqA, uqB)) return i;
  return CompareUnsigned((uintptr_t)pboA, (uintptr_t)pboB);
}

// Serves both as the sort order and, when it returns 0, as the test for belonging to one run. It
// therefore has to stay a consistent ordering: the early return for walking contacts is sound
// because body A and the flags are already known to be equal there.
INDEX phyCompareContactKeys(const SHullContact &hcA, const SHullContact &hcB) {
  if (INDEX i = CompareContactBodies(hcA.hc_pboA, hcB.hc_pboA)) return i;
  // Contacts that differ only in their notify bits share a run. The bits stay in the contacts
  // themselves, so a kept contact carries just its own.
  const ULONG ulMask = ~(ULONG)(CF_SRC_NOTIFY | CF_DST_NOTIFY);
  if (INDEX i = CompareUnsigned(hcA.hc_ulFlags & ulMask, hcB.hc_ulFlags & ulMask)) return i;
  // Walking contacts of one body form one run, whatever they stand on.
  if (hcA.hc_ulFlags & CF_SRC_WALKING) return 0;
  if (INDEX i = CompareContactBodies(hcA.hc_pboB, hcB.hc_pboB)) return i;
  // Material addresses decide only the order of runs between the same bodies with the same flags,
  // not which contacts belong together.
  if (INDEX i = CompareUnsigned((uintptr_t)hcA.hc_pmaA, (uintptr_t)hcB.hc_pmaA)) return i;
  return CompareUnsigned((uintptr_t)hcA.hc_pmaB, (uintptr_t)hcB.hc_pmaB);
}

// A side counts as unsupported when its support reaches less than this short
// of its half size.
#define PHY_LEDGE_TOLERANCE 0.01f

static BOOL IsPrimitiveHull(CHull *phu) {
  // Looked up once, on the first call, and kept for all later ones.
  static CDataType *pdtPrimitive = mdFindDataTypeByName("CPrimitiveHull");
  return phu != nullptr && pdtPrimitive != nullptr && mdIsDerivedFrom(phu->mdGetDataType(), pdtPrimitive);
}

// Wall contacts at the sides of a walking box (hull A of the run) that hang
// over a ledge, so that the box does not walk off it.
static void AddFallProtection(SHullContact *const *pahcRun, INDEX ct, CStaticStackArray<SHullContact> &ahcOut) {
  const SHullContact &hcFirst = *pahcRun[0];
  CHull *phuBox = hcFirst.hc_phuA;
  if (phuBox == nullptr || hcFirst.hc_pboA == nullptr || !(hcFirst.hc_pboA->as_ulFlags & ASF_FALLPROTECTION)) return;
  // Support by primitive hulls is not protected.
  for (INDEX i = 0; i < ct; i++) {
    if (IsPrimitiveHull(pahcRun[i]->hc_phuB)) return;
  }
  const ULONG ulCorners = phuBox->as_ulFlags & ASF_SUPPORT_MASK;
  // The support bits are used up here: until they are set again, another call for this hull finds
  // none and adds no walls.
  phuBox->as_ulFlags &= ~(ULONG)ASF_SUPPORT_MASK;
  if (ulCorners == 0) return;
  Box3f boxLocal;
  phuBox->GetLocalBox(boxLocal);
  const FLOAT fHalfX = (boxLocal.x1 - boxLocal.x0) * 0.5f;
  const FLOAT fHalfZ = (boxLocal.z1 - boxLocal.z0) * 0.5f;
  const Vector3f avDirection[4] = {Vector3f(1, 0, 0), Vector3f(-1, 0, 0), Vector3f(0, 0, 1), Vector3f(0, 0, -1)};
  const FLOAT afHalf[4] = {fHalfX, fHalfX, fHalfZ, fHalfZ};
  // Entry k belongs to avDirection[k] and afHalf[k], so the three arrays must keep the same order.
  // A side qualifies when at least one bit of its mask is set.
  const ULONG aulSideCorners[4] = {0x130000, 0x1C0000, 0x150000, 0x1A0000};
  FLOAT afReach[4];
  // Starts at the opposite side, the least a support can reach, so any supporting point inside the
  // box raises it.
  for (INDEX k = 0; k < 4; k++) afReach[k] = -afHalf[k];
  const QuatVect &qvBox = phuBox->as_qvAbsPlacement;
  const Quaternion qInverse = qvBox.q.Conjugate();
  for (INDEX i = 0; i < ct; i++) {
    const SHullContact &hc = *pahcRun[i];
    const FLOAT fClimbCos = phyClimbSlopeCos(hc.hc_pmaB);
    // Only contacts whose normal points down steeply enough for the material's climb limit count
    // as support. Written as a negated >= so that a NaN is skipped too.
    if (!(-hc.hc_vNormal.y >= fClimbCos)) continue;
    const Vector3f vInBox = qInverse.Rotate(hc.hc_vPoint - qvBox.v);
    for (INDEX k = 0; k < 4; k++) afReach[k] = std::max(afReach[k], Dot(vInBox, avDirection[k]));
  }
  for (INDEX k = 0; k < 4; k++) {
    // With half size 0.5 and support up to 0.2, 0.2 < 0.49 holds, so a wall is placed at 0.2 with
    // depth 0.3. Support up to 0.495 is within the tolerance and adds none.
    if (!(afReach[k] < afHalf[k] - PHY_LEDGE_TOLERANCE) || !(ulCorners & aulSideCorners[k])) continue;
    SHullContact &hcWall = ahcOut.Push(hcFirst);
    const Vector3f vDirection = qvBox.q.Rotate(avDirection[k]);
    hcWall.hc_vNormal = vDirection;
    hcWall.hc_vPoint = qvBox.v + vDirection * afReach[k];
    hcWall.hc_fDepth = afHalf[k] - afReach[k];
    // Dropping the walking bits keeps the copied contact from being taken for a walking one.
    hcWall.hc_ulFlags = (hcFirst.hc_ulFlags & ~(ULONG)(CF_SRC_WALKING | CF_DST_WALKING)) | CF_FALLPROTECTION;
  }
}

// Any ledge walls go out first, then the deepest contact of the run; among equal depths the
// earliest stays. A run that is not empty thus yields at least one contact.
void phyReduceWalkingContacts(SHullContact *const *pahcRun, INDEX ct, CStaticStackArray<SHullContact> &ahcOut) {
  if (ct <= 0) return;
  AddFallProtection(pahcRun, ct, ahcOut);
  INDEX iDeepest = 0;
  for (INDEX i = 1; i < ct; i++) {
    if (pahcRun[i]->hc_fDepth > pahcRun[iDeepest]->hc_fDepth) iDeepest = i;
  }
  ahcOut.Push(*pahcRun[iDeepest]);
}

// Keeps at most five members: the outermost ones along two directions across the normal, which
// preserve the extent of the contact area, and the deepest one. For points in a straight line
// along t1 that can be just the two ends and the deepest.
void phyReduceContactGroup(SHullContact *const *pahcRun, const SContactNormalGroup &cng,
                           CStaticStackArray<SHullContact> &ahcOut) {
  const INDEX ctMembers = cng.cng_aiMembers.Count();
  if (ctMembers <= 0) return;
  const Vector3f &vN = cng.cng_vNormal;
  Vector3f vT1, vT2;
  mthMakePerpendicularVectors(vN, vT1, vT2);
  // Chosen: smallest and largest along t1, along t2, and the deepest.
  INDEX aiChosen[5];
  FLOAT afBest[5];
  for (INDEX k = 0; k < 5; k++) aiChosen[k] = cng.cng_aiMembers[0];
  for (INDEX iMember = 0; iMember < ctMembers; iMember++) {
    const INDEX iContact = cng.cng_aiMembers[iMember];
    const SHullContact &hc = *pahcRun[iContact];
    const Vector3f vP = hc.hc_vPoint - vN * Dot(vN, hc.hc_vPoint);
    const FLOAT f1 = Dot(vP, vT1);
    const FLOAT f2 = Dot(vP, vT2);
    // The first member sets all the best values, so no artificial start values are needed;
    // aiChosen already names it in every slot.
    if (iMember == 0) {
      afBest[0] = afBest[1] = f1;
      afBest[2] = afBest[3] = f2;
      afBest[4] = hc.hc_fDepth;
      continue;
    }
    // Strict comparisons: among equals the first member stays.
    if (f1 < afBest[0]) { afBest[0] = f1; aiChosen[0] = iContact; }
    if (f1 > afBest[1]) { afBest[1] = f1; aiChosen[1] = iContact; }
    if (f2 < afBest[2]) { afBest[2] = f2; aiChosen[2] = iContact; }
    if (f2 > afBest[3]) { afBest[3] = f2; aiChosen[3] = iContact; }
    if (hc.hc_fDepth > afBest[4]) { afBest[4] = hc.hc_fDepth; aiChosen[4] = iContact; }
  }
  for (INDEX k = 0; k < 5; k++) {
    BOOL bSeen = FALSE;
    // One contact may win several slots but goes out once: a group of one member wins all five and
    // yields a single contact.
    for (INDEX j = 0; j < k && !bSeen; j++) bSeen = aiChosen[j] == aiChosen[k];
    if (!bSeen) ahcOut.Push(*pahcRun[aiChosen[k]]);
  }
}

// Removes group i: the last group takes its place, the removed group's
// member list is freed.
static void RemoveGroup(CStaticStackArray<SContactNormalGroup> &acng, INDEX i) {
  const INDEX iLast = acng.Count() - 1;
  if (i != iLast) std::swap(acng[i], acng[iLast]);
  acng[iLast].cng_aiMembers.Clear();
  acng.RemoveAt(iLast);
}

// Empties the group list, freeing the member lists.
static void EmptyGroups(CStaticStackArray<SContactNormalGroup> &acng) {
  for (INDEX i = 0; i < acng.Count(); i++) acng[i].cng_aiMembers.Clear();
  acng.PopAll();
}

// Clusters the contacts by direction, much like k-means: contacts join the group with the closest
// normal, then each group takes the mean direction of its members. Empty groups are dropped,
// similar ones merged, and each remaining group is reduced by itself, so a corner touching two
// walls keeps contacts for both.
void phyGroupContactsByNormal(SHullContact *const *pahcRun, INDEX ct, CStaticStackArray<SHullContact> &ahcOut) {
  CStaticStackArray<SContactNormalGroup> &acng = Arrays().ra_acngGroups;
  EmptyGroups(acng);
  const INDEX ctGroups = std::min<INDEX>(ct, PHY_NORMAL_GROUPS);
  for (INDEX k = 0; k < ctGroups; k++) {
    SContactNormalGroup &cng = acng.Push();
    cng.cng_aiMembers.SetAllocationStep(16);
    cng.cng_vNormal = pahcRun[k]->hc_vNormal;
  }
  // The number of passes is fixed, with no test for convergence, so the cost is bounded by 3 x ct
  // x 16 dot products. Members are assigned afresh in each pass while the normals carry over.
  for (INDEX iPass = 0; iPass < PHY_GROUPING_PASSES; iPass++) {
    for (INDEX k = 0; k < ctGroups; k++) acng[k].cng_aiMembers.PopAll();
    for (INDEX i = 0; i < ct; i++) {
      const Vector3f &vN = pahcRun[i]->hc_vNormal;
      INDEX iBest = 0;
      FLOAT fBest = -3e38f;
      for (INDEX k = 0; k < ctGroups; k++) {
        const FLOAT fDot = Dot(acng[k].cng_vNormal, vN);
        // Strictly greater, so on a tie the lower group wins. Seeds with the same normal therefore
        // leave the later groups empty, and these are removed after the passes.
        if (fDot > fBest) { fBest = fDot; iBest = k; }
      }
      acng[iBest].cng_aiMembers.Push(i);
    }
    for (INDEX k = 0; k < ctGroups; k++) {
      SContactNormalGroup &cng = acng[k];
      if (cng.cng_aiMembers.Count() == 0) continue;
      Vector3f vSum(0, 0, 0);
      for (INDEX m = 0; m < cng.cng_aiMembers.Count(); m++) vSum += pahcRun[cng.cng_aiMembers[m]]->hc_vNormal;
      // Normals that cancel out give no direction: the group keeps the
      // normal it had, so the run still yields contacts.
      if (LengthSquared(vSum) > 0.0f) cng.cng_vNormal = Normalize(vSum);
    }
  }
  // Runs backwards because RemoveGroup moves the last group into slot k, and that group has
  // already been checked.
  for (INDEX k = acng.Count() - 1; k >= 0; k--) {
    if (acng[k].cng_aiMembers.Count() == 0) RemoveGroup(acng, k);
  }
  for (INDEX j = 0; j < acng.Count(); j++) {
    for (INDEX k = acng.Count() - 1; k > j; k--) {
      // A squared distance of 0.09 is a distance of 0.3, about 17 degrees between unit normals.
      // Group j keeps its normal while it absorbs others, so the merged groups are all measured
      // against the same direction.
      if (LengthSquared(acng[k].cng_vNormal - acng[j].cng_vNormal) > PHY_GROUP_MERGE_DISTANCE_SQ) continue;
      for (INDEX m = 0; m < acng[k].cng_aiMembers.Count(); m++) acng[j].cng_aiMembers.Push(acng[k].cng_aiMembers[m]);
      RemoveGroup(acng, k);
    }
  }
  for (INDEX k = 0; k < acng.Count(); k++) phyReduceContactGroup(pahcRun, acng[k], ahcOut);
  EmptyGroups(acng);
}

// Swaps the two arrays' buffers without copying items. Capacity and allocation step move along
// with the buffer they describe.
template<class T> static void ExchangeStorage(CStaticStackArray<T> &a, CStaticStackArray<T> &b) {
  std::swap(a.sa_pItems, b.sa_pItems);
  std::swap(a.sa_ctCount, b.sa_ctCount);
  std::swap(a.sa_ctCapacity, b.sa_ctCapacity);
  std::swap(a.sa_ctAllocationStep, b.sa_ctAllocationStep);
}

void phyReduceContacts(CStaticStackArray<SHullContact> &ahcContacts) {
  const INDEX ct = ahcContacts.Count();
  if (ct == 0) return;
  SReductionArrays &ra = Arrays();
  CStaticStackArray<SHullContact *> &aphc = ra.ra_aphcSorted;
  aphc.PopAll();
  aphc.Reserve(ct);
  // Sorting pointers avoids moving whole contacts about.
  for (INDEX i = 0; i < ct; i++) aphc.Push(&ahcContacts[i]);
  // std::sort does not promise to keep contacts with equal keys in their input order.
  std::sort(aphc.sa_pItems, aphc.sa_pItems + ct,
            [](const SHullContact *a, const SHullContact *b) { return phyCompareContactKeys(*a, *b) < 0; });

  CStaticStackArray<SContactRun> &acr = ra.ra_acrRuns;
  acr.PopAll();
  for (INDEX i = 0; i < ct; i++) {
    // Comparing with the run's first contact is enough, as equal keys lie next to each other after
    // the sort. Keys A, A, B give the runs (0, 2) and (2, 1), written as first index and count.
    if (i > 0 && phyCompareContactKeys(*aphc[acr[acr.Count() - 1].cr_iFirst], *aphc[i]) == 0) {
      acr[acr.Count() - 1].cr_ct++;
      continue;
    }
    SContactRun &cr = acr.Push();
    cr.cr_iFirst = i;
    cr.cr_ct = 1;
  }

  CStaticStackArray<SHullContact> &ahcReduced = ra.ra_ahcReduced;
  ahcReduced.PopAll();
  for (INDEX iRun = 0; iRun < acr.Count(); iRun++) {
    SHullContact *const *pahcRun = &aphc[acr[iRun].cr_iFirst];
    const INDEX ctRun = acr[iRun].cr_ct;
    // The flags are part of the key, so the first contact answers for the whole run.
    if (pahcRun[0]->hc_ulFlags & CF_SRC_WALKING) {
      phyReduceWalkingContacts(pahcRun, ctRun, ahcReduced);
    } else if (ctRun > PHY_MAX_WHOLE_RUN) {
      phyGroupContactsByNormal(pahcRun, ctRun, ahcReduced);
    } else {
      for (INDEX i = 0; i < ctRun; i++) ahcReduced.Push(*pahcRun[i]);
    }
  }
  // From here on the sorted pointers refer to the buffer now held by ahcReduced, so all the
  // scratch lists are emptied and not read again.
  ExchangeStorage(ahcContacts, ahcReduced);
  ahcReduced.PopAll();
  aphc.PopAll();
  acr.PopAll();
  if (prfIsProfilingActive()) {
    static const IDENT idTotal("Total contacts");
    // Counted after the exchange, so the profiler gets the reduced number.
    prfAddToScope(idTotal, (FLOAT)ahcContacts.Count());
  }
}
