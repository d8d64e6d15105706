#include "Game/Puppet/AI/PuppetsInRange.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Hulls/Hull.h"
#include <algorithm>

namespace {

constexpr INDEX PIR_MAX_KEPT = 6;

struct SPuppetDistance {
  CEntity *pd_pen;
  FLOAT pd_fDistance;
};

// Shared by every call for the run of the program, so that a frame of
// flocking allocates nothing once the lists have grown.
struct SPuppetsInRangeScratch {
  CDynamicContainer<CHull> pirs_chuNear;
  CStaticStackArray<SPuppetDistance> pirs_apd;
};
SPuppetsInRangeScratch &Scratch(void) {
  static SPuppetsInRangeScratch *ppirs = new SPuppetsInRangeScratch;
  return *ppirs;
}

Vector3f PositionOf(const CEntity *pen) {
  QuatVect qv;
  pen->GetPlacement(qv);
  return qv.v;
}

// Whether the puppet was gathered already (a puppet may have many hulls).
BOOL IsGathered(const CStaticStackArray<SPuppetDistance> &apd, const CEntity *pen) {
  for (INDEX i = 0; i < apd.Count(); i++) {
    if (apd[i].pd_pen == pen) return TRUE;
  }
  return FALSE;
}

}  // namespace

void jorrGetPuppetsInRange(CEntity *penCenter, CEntityArray &aenResult, const Vector3f &vPoint, FLOAT fRange) {
  static const IDENT idScope("jorrGetPuppetsInRange()");
  CProfileScope ps(idScope);
  if (penCenter == nullptr) return;
  aenResult.PopAll();
  SPuppetsInRangeScratch &pirs = Scratch();
  pirs.pirs_chuNear.PopAll();
  const Vector3f vRange(fRange, fRange, fRange);
  wldFindHullsNearBox(pirs.pirs_chuNear, Box3f(vPoint - vRange, vPoint + vRange));
  pirs.pirs_apd.PopAll();
  const Vector3f vCenter = PositionOf(penCenter);
  // The result's handles are made only for what it keeps.
  for (INDEX i = 0; i < pirs.pirs_chuNear.Count(); i++) {
    CPuppetEntity *pen = dynamic_cast<CPuppetEntity *>(pirs.pirs_chuNear[i]->as_penOwner);
    if (pen == nullptr || pen == penCenter || IsGathered(pirs.pirs_apd, pen)) continue;
    pirs.pirs_apd.Push(SPuppetDistance{pen, Length(PositionOf(pen) - vCenter)});
  }
  const INDEX ctFound = pirs.pirs_apd.Count();
  if (ctFound > PIR_MAX_KEPT) {
    // The farthest first; only the kept ones need their places.
    SPuppetDistance *ppd = &pirs.pirs_apd[0];
    std::partial_sort(ppd, ppd + PIR_MAX_KEPT, ppd + ctFound, [](const SPuppetDistance &pd1, const SPuppetDistance &pd2) {
      return pd2.pd_fDistance < pd1.pd_fDistance;
    });
  }
  const INDEX ctKept = ctFound < PIR_MAX_KEPT ? ctFound : PIR_MAX_KEPT;
  for (INDEX i = 0; i < ctKept; i++) aenResult.Push(Handle<CEntity>(pirs.pirs_apd[i].pd_pen));
}
