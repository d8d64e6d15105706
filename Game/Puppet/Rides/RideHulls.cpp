/*
 * Sends hulls that hang below another mechanism's parts back to the mechanism that owns them, and
 * finds a mechanism's main hull. Ownership is read from the hull's own mechanism pointer, not from
 * where it hangs. Both return functions first collect the matching hulls and then move them, one
 * starting from the host and the other from the rider.
 */
#include "Game/Puppet/Rides/RideHulls.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"

namespace {

// The hull returns under its mechanism's root body, or stands alone when
// the root has none (it is then the root part's own hull).
void GiveBack(CHull *phu) {
  // The pointer must not be null; both callers' tests ensure that.
  CMechanism *pmch = phu->hu_pmchMechanism;
  CBody *pboRoot = pmch->GetPartCount() > 0 ? pmch->mch_aptMechanismParts[0].mp_pboBody : nullptr;
  phu->SetBody(pboRoot);
  phu->SetParent(pboRoot);
}

// The hulls right below the mechanism's part aspects that the test picks.
template<class Pick> void CollectPartHulls(CMechanism &mch, CStaticStackArray<CHull *> &aphu, Pick pick) {
  // Looks only at direct children of each part. Hulls are gathered rather than moved here, because
  // a new parent would change the sibling chain during the walk.
  for (INDEX i = 0; i < mch.GetPartCount(); i++) {
    CAspect *pasPart = mch.GetPartAspect(i);
    if (pasPart == nullptr) continue;
    for (CAspect *pas = pasPart->as_pasFirstChild; pas != nullptr; pas = pas->as_pasNextSibling) {
      CHull *phu = dynamic_cast<CHull *>(pas);
      if (phu != nullptr && pick(phu)) aphu.Push() = phu;
    }
  }
}

}  // namespace

CHull *rideRootHull(const CMechanism &mch) {
  if (mch.GetPartCount() == 0) return nullptr;
  const CMechanismPart &mp = mch.mch_aptMechanismParts[0];
  if (mp.mp_phuHull != nullptr) return mp.mp_phuHull;
  if (mp.mp_pboBody == nullptr) return nullptr;
  for (CAspect *pas = mp.mp_pboBody->as_pasFirstChild; pas != nullptr; pas = pas->as_pasNextSibling) {
    // The first hull in child order wins.
    if (CHull *phu = dynamic_cast<CHull *>(pas)) return phu;
  }
  return nullptr;
}

void rideReturnForeignHulls(CMechanism &mchHost) {
  CStaticStackArray<CHull *> aphu;
  CollectPartHulls(mchHost, aphu,
                   [&](CHull *phu) { return phu->hu_pmchMechanism != nullptr && phu->hu_pmchMechanism != &mchHost; });
  for (INDEX i = 0; i < aphu.Count(); i++) GiveBack(aphu[i]);
}

void rideReturnOwnHull(CMechanism &mchRider) {
  CMechanism *pmchHost = mchRider.mch_hmchParentMechanism.Get();
  // A rider without a parent mechanism, or with itself as parent, has nothing hanging elsewhere.
  if (pmchHost == nullptr || pmchHost == &mchRider) return;
  CStaticStackArray<CHull *> aphu;
  CollectPartHulls(*pmchHost, aphu, [&](CHull *phu) { return phu->hu_pmchMechanism == &mchRider; });
  for (INDEX i = 0; i < aphu.Count(); i++) GiveBack(aphu[i]);
}
