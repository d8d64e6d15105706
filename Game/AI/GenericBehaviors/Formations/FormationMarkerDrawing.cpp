// The debug view of a formation marker: where the nearest path marker is,
// and how the properties around it are linked.
#include "Game/AI/GenericBehaviors/Formations/FormationMarkerEntity.h"
#include "Game/AI/Navigation/Markers/PathMarkerEntity.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/World/Passes/WorldPasses.h"
#include "Engine/World/Properties/WorldIndexTables.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <unordered_set>
#include <vector>

// The records the record links to, or that link to it.
static void FormationMarkerLinks(SWorldIndexTables *prt, CEntityProperties *pep, BOOL bLinkingTo,
                                 CStaticStackArray<void *> &apvOut) {
  // The callers reuse one array for many records, so what the last call collected is dropped
  // first.
  apvOut.PopAll();
  // In each pair of the table the first links to the second: the firsts are the records that link
  // to pep, the seconds those it links to.
  if (bLinkingTo) prt->CollectFirsts(pep, apvOut);
  else prt->CollectSeconds(pep, apvOut);
}

void frmCollectLinkedProperties(CEntityProperties *pep, CDynamicContainer<CEntityProperties> &cepOut) {
  SWorldIndexTables *prt = wldGetPropertiesReferences();
  // Without a record or a table nothing is added; what cepOut already holds stays in it.
  if (pep == nullptr || prt == nullptr) return;
  std::unordered_set<CEntityProperties *> setTaken;
  // Depth first without recursion: the next record to visit is on top, and
  // a record is taken only when it comes up and was not taken before.
  std::vector<CEntityProperties *> apepPending{pep};
  CStaticStackArray<void *> apvLinks;
  std::vector<CEntityProperties *> apepNext;
  while (!apepPending.empty()) {
    CEntityProperties *pepVisit = apepPending.back();
    apepPending.pop_back();
    // A record reached over several links can be pending more than once. The insert fails for the
    // later copies, which also ends a walk around a loop of links.
    if (!setTaken.insert(pepVisit).second) continue;
    cepOut.Add(pepVisit);
    apepNext.clear();
    FormationMarkerLinks(prt, pepVisit, FALSE, apvLinks);
    for (INDEX i = 0; i < apvLinks.Count(); i++) apepNext.push_back(static_cast<CEntityProperties *>(apvLinks[i]));
    FormationMarkerLinks(prt, pepVisit, TRUE, apvLinks);
    for (INDEX i = 0; i < apvLinks.Count(); i++) apepNext.push_back(static_cast<CEntityProperties *>(apvLinks[i]));
    // Pushed backwards so that the first link ends up on top: next records B, C, D go in as D, C,
    // B, and B is visited, with what is reached from it, before C.
    for (auto it = apepNext.rbegin(); it != apepNext.rend(); ++it) {
      if (setTaken.count(*it) == 0) apepPending.push_back(*it);
    }
  }
}

void CFormationMarkerEntity::RenderDebug(void) {
  gfuSetGizmoRenderStates();
  const Vector3f vMarker = CEntity::GetPlacement().v;
  CGetClosestEntityOfClass it;
  it.gce_vOrigin = vMarker;
  it.gce_idClassName = IDENT("CPathMarkerEntity");
  wldIterateEntities(it);
  if (CEntity *penPath = it.gce_henResult.Get()) {
    aiDrawArrow(vMarker, penPath->GetPlacement().v, FORMATION_MARKER_ARROW_HEAD_WIDTH,
                FORMATION_MARKER_ARROW_HEAD_LENGTH, FORMATION_MARKER_PATH_ARROW_COLOR);
  }
  SWorldIndexTables *prt = wldGetPropertiesReferences();
  if (prt == nullptr) return;
  CDynamicContainer<CEntityProperties> cepLinked;
  frmCollectLinkedProperties(wldFindEntityProperties(this), cepLinked);
  CStaticStackArray<void *> apvLinks;
  // Each record draws only the links that start at it. The collection follows links both ways, so
  // the start of an incoming link is in the list too: a link from A to B gives one arrow, drawn
  // for A.
  for (INDEX i = 0; i < cepLinked.Count(); i++) {
    CEntityProperties *pep = cepLinked[i];
    const Vector3f vFrom = pep->GetAbsolutePlacement().v;
    FormationMarkerLinks(prt, pep, FALSE, apvLinks);
    for (INDEX j = 0; j < apvLinks.Count(); j++) {
      const CEntityProperties *pepTo = static_cast<const CEntityProperties *>(apvLinks[j]);
      aiDrawArrow(vFrom, pepTo->GetAbsolutePlacement().v, FORMATION_MARKER_ARROW_HEAD_WIDTH,
                  FORMATION_MARKER_ARROW_HEAD_LENGTH, FORMATION_MARKER_LINK_ARROW_COLOR);
    }
  }
}
