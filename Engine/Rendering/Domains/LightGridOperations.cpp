// The light grid's registration and query. Scene rendering's branch brings
// the same operations with the rendering domain; the two give way to it.

#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/Lights/LightSource.h"

namespace {

// Height is dropped: a box from (1, 5, 2) to (3, 9, 4) becomes (1, 2, 3, 4), so lights one above
// the other share the same area.
Box2f LightGridBoxOf(const Box3f &box) { return Box2f(box.x0, box.z0, box.x1, box.z1); }

}  // namespace

CLightGrid::CLightGrid() { lg_clsLights.SetAllocationStep(16); }

// The id from the grid is also the light's slot in the table. Id 5 in an empty table first adds
// six null slots, then fills the last.
void CLightGrid::AddLight(CLightSource *pls) {
  pls->ls_iEntry = AddItem(LightGridBoxOf(pls->GetInfluenceBoxAbs()));
  while (lg_clsLights.Count() <= pls->ls_iEntry) lg_clsLights.Push() = nullptr;
  lg_clsLights[pls->ls_iEntry] = pls;
}

void CLightGrid::UpdateLight(CLightSource *pls) {
  if (pls->ls_iEntry == -1) {
    AddLight(pls);
    return;
  }
  // The entry keeps its id when it moves, so the table needs no change.
  MoveItem(pls->ls_iEntry, LightGridBoxOf(pls->GetInfluenceBoxAbs()));
}

void CLightGrid::RemoveLight(CLightSource *pls) {
  const INDEX iEntry = pls->ls_iEntry;
  if (iEntry == -1) return;
  RemoveItem(iEntry);
  if (iEntry >= 0 && iEntry < lg_clsLights.Count()) lg_clsLights[iEntry] = nullptr;
  // Back at -1, a second removal does nothing and a later update adds the light afresh.
  pls->ls_iEntry = -1;
}

void CLightGrid::FindLightsInBox(CDynamicContainer<CLightSource> &cOut, const Box3f &box) {
  CStaticStackArray<INDEX> aiFound;
  FindItemsInBox(aiFound, LightGridBoxOf(box));
  for (INDEX i = 0; i < aiFound.Count(); i++) {
    const INDEX iEntry = aiFound[i];
    // Null slots are skipped, and results are appended to what the container already holds.
    if (iEntry >= 0 && iEntry < lg_clsLights.Count() && lg_clsLights[iEntry] != nullptr) cOut.Add(lg_clsLights[iEntry]);
  }
}
