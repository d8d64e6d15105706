/*
 * Gathers the aspects of a world's entities into one list and hands it to the generic forest
 * repair. The adapter passed along gives the repair access to the links of an aspect, the way to
 * make a cut aspect a root and the report of each cut.
 */
#include "Engine/World/Aspects/AspectTreeCheck.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Trees/ForestRepair.h"
#include "Engine/World/Aspects/Aspect.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/World/Worlds/World.h"

namespace {

struct SAspectLinks {
  // The link accessors return references, so code given this adapter can cut a link in place.
  CAspect *&Parent(CAspect *pas) { return pas->as_pasParent; }
  CAspect *&FirstChild(CAspect *pas) { return pas->as_pasFirstChild; }
  CAspect *&NextSibling(CAspect *pas) { return pas->as_pasNextSibling; }
  // A root is placed absolutely, where it was last seen.
  void MakeRoot(CAspect *pas) { pas->as_qvRelPlacement = pas->as_qvAbsPlacement; }
  void Report(CAspect *pas, EForestCut fc) {
    // Indexed by EForestCut: the texts must stay in the order of its values.
    static const char *const astrCut[] = {
      "a child chain that loops",
      "a child of another parent in its child chain",
      "a parent chain that loops",
      "a child missing from its parent's chain",
    };
    // An aspect without an owner is reported with the ID -1.
    const SLONG slEntityID = pas->as_penOwner != nullptr ? (SLONG)pas->as_penOwner->en_ulEntityID : -1;
    conError("wldCheckAspectTrees(): Aspect of entity (ID: %1) had %2; the link was cut.\n", slEntityID, astrCut[fc]);
  }
};

}  // namespace

INDEX asRepairAspectTrees(const CStaticStackArray<CAspect *> &apas) {
  SAspectLinks al;
  return frRepairForest(apas, al);
}

INDEX wldCheckAspectTrees(CWorld *pwo) {
  if (pwo == nullptr) return 0;
  CDynamicContainer<CAspect> caAspects;
  for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
    CEntity *pen = pwo->wo_cenEntities[i];
    if (pen != nullptr) pen->CollectAspects(caAspects);
  }
  return asRepairAspectTrees(caAspects);
}
