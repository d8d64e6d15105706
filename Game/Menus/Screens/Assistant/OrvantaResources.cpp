#include "Game/Menus/Screens/Assistant/OrvantaResources.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include <algorithm>

COrvantaResourceHolder::COrvantaResourceHolder(INDEX ctEntries) : orh_ctEntries(std::max<INDEX>(ctEntries, 1)) {
  orh_apresHeld.reserve((size_t)orh_ctEntries);
}

void COrvantaResourceHolder::Clear(void) {
  // The newest goes first, as the holder took them.
  while (!orh_apresHeld.empty()) orh_apresHeld.pop_back();
}

CResource *COrvantaResourceHolder::ObtainObject(CSmartObject *pso) {
  if (pso == nullptr) return nullptr;
  // A proxy still loading would make the frame wait for it.
  if (CResourceProxy *prp = dynamic_cast<CResourceProxy *>(pso)) {
    if (prp->IsUnresolvable()) return nullptr;
    if (!prp->IsLoaded()) {
      resStartProxyLoading(prp, 1);
      return nullptr;
    }
  }
  Ptr<CSmartObject> psoRead(pso);
  CResource *pres = dynamic_cast<CResource *>(psoRead.Get());
  if (pres == nullptr) return nullptr;
  for (size_t i = 0; i < orh_apresHeld.size(); i++) {
    if (orh_apresHeld[i].Get() != pres) continue;
    // Used again: the most recent now.
    Ptr<CResource> presHeld = orh_apresHeld[i];
    orh_apresHeld.erase(orh_apresHeld.begin() + (ptrdiff_t)i);
    orh_apresHeld.push_back(presHeld);
    return pres;
  }
  if ((INDEX)orh_apresHeld.size() >= orh_ctEntries) orh_apresHeld.erase(orh_apresHeld.begin());
  orh_apresHeld.push_back(Ptr<CResource>(pres));
  return pres;
}
