// Making and undoing the addon data of a model renderable.

#include "Engine/Model/Addons/ModelAddonDataList.h"
#include "Engine/Model/Addons/ModelAddonHost.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"

// Walks host, sets and addons in nested loops and collects in the caller's list what each
// CreateData returns. The list holds bare pointers, so it must go through mdlDestroyModelAddonData
// before it is dropped, or the data and its effects on the world stay behind.
void mdlCreateModelAddonData(CModelRenderable *pmr, CModelAddonDataList &cbmad) {
  if (CODEGUARD_CHECK(pmr == nullptr)) return;
  CModelConfiguration *pmc = pmr->GetModelConfiguration();
  if (CODEGUARD_CHECK(pmc == nullptr)) return;
  CModelAddonHost *pmah = pmc->mc_pmaoshAddOns.Get();
  // A configuration may have no addons, so this returns quietly instead of tripping the guard.
  if (pmah == nullptr) return;
  const Handle<CModelRenderable> hmr(pmr);
  for (INDEX iSet = 0; iSet < pmah->mah_apmasAddonSets.Count(); iSet++) {
    CModelAddonSet *pmas = pmah->mah_apmasAddonSets[iSet].Get();
    if (pmas == nullptr) continue;
    for (INDEX iAddon = 0; iAddon < pmas->mas_cbmaAddons.Count(); iAddon++) {
      CBaseModelAddon *pbma = pmas->mas_cbmaAddons[iAddon];
      if (pbma == nullptr) continue;
      CBaseModelAddonData *pbmad = pbma->CreateData(pmr);
      if (pbmad == nullptr) continue;
      pbmad->bmad_hmr = hmr;
      cbmad.Add(pbmad);
    }
  }
}

void mdlDestroyModelAddonData(CModelAddonDataList &cbmad) {
  for (INDEX i = 0; i < cbmad.Count(); i++) {
    CBaseModelAddonData *pbmad = cbmad[i];
    if (CODEGUARD_CHECK(pbmad == nullptr)) continue;
    // Must precede the delete: the base destructor undoes nothing in the world.
    pbmad->Remove();
    obDeleteObject(pbmad);
  }
  // The entries dangle by now; emptying the list makes a second call harmless.
  cbmad.Clear();
}

void mdlRestartModelAddonData(const CModelAddonDataList &cbmad) {
  for (INDEX i = 0; i < cbmad.Count(); i++) {
    if (cbmad[i] != nullptr) cbmad[i]->Restart();
  }
}
