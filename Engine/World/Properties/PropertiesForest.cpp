/*
 * Feeds entity properties to the shared forest repair. A small links object lends the repair the
 * parent, first child and next sibling fields, logs a cut and turns properties into a root. The
 * world variant gathers three lists into one array, so links that cross from one list to another
 * are checked in the same run.
 */
#include "Engine/World/Properties/PropertiesForest.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Base/Trees/ForestRepair.h"
#include "Engine/Base/Log/Log.h"

namespace {

struct SPropertiesLinks {
  // Carries the kind of cut from Report to MakeRoot, which is not told why it is called; Report
  // therefore has to run first for the same cut.
  EForestCut pl_fcLast = FC_SIBLINGLOOP;

  // The accessors answer references, so that a link can be cleared in place through them.
  CEntityProperties *&Parent(CEntityProperties *pep) { return pep->ep_pepParent; }
  CEntityProperties *&FirstChild(CEntityProperties *pep) { return pep->ep_pepFirstChild; }
  CEntityProperties *&NextSibling(CEntityProperties *pep) { return pep->ep_pepNextSibling; }
  // A child cut from a sound parent chain stays where it stands; in a loop
  // there is no absolute placement to keep.
  void MakeRoot(CEntityProperties *pep) {
    if (pl_fcLast == FC_MISSINGCHILD) pep->ep_qvPlacement = pep->GetAbsolutePlacement();
  }
  void Report(CEntityProperties *pep, EForestCut fc) {
    pl_fcLast = fc;
    // Indexed by the EForestCut value: the order of the texts must follow the enum, and a new kind
    // of cut needs a text here.
    static const char *const astrErrors[] = {
      "wldRepairPropertiesForest(): The child chain of entity properties (ID: %1) loops; the link is cut.\n",
      "wldRepairPropertiesForest(): Entity properties (ID: %1) are in the child chain of properties that are not their "
      "parent; they are taken out of it.\n",
      "wldRepairPropertiesForest(): The parent chain of entity properties (ID: %1) loops; its parent link is cut.\n",
      "wldRepairPropertiesForest(): Entity properties (ID: %1) are missing from their parent's child chain; they are made "
      "a root.\n",
    };
    conError(astrErrors[fc], pep->ep_ulEntityID);
  }
};

}  // namespace

INDEX epRepairPropertiesForest(const CStaticStackArray<CEntityProperties *> &apep) {
  SPropertiesLinks pl;
  return frRepairForest(apep, pl);
}

INDEX wldRepairPropertiesForest(CWorld *pwo) {
  if (pwo == nullptr) return 0;
  CStaticStackArray<CEntityProperties *> apep;
  for (const CDynamicContainer<CEntityProperties> *pcep : {&pwo->wo_cepProperties, &pwo->wo_cepHidden, &pwo->wo_cepPermanentlyHidden}) {
    for (INDEX i = 0; i < pcep->Count(); i++) apep.Push((*pcep)[i]);
  }
  return epRepairPropertiesForest(apep);
}
