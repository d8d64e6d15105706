#include "Engine/Model/Resources/Schemes/SchemeChain.h"
#include <vector>

namespace {
// The scheme whose destructor releases the chain on this thread, and the
// references that the destructors it set off handed over.
thread_local CSmartObject *_psoReleasing = nullptr;
thread_local std::vector<CSmartObject *> _apsoHandedOver;
}  // namespace

void mdlReleaseBaseReference(CSmartObject *psoDying, CSmartObject *psoBase) {
  if (_psoReleasing != nullptr) {
    if (psoBase != nullptr) _apsoHandedOver.push_back(psoBase);
    return;
  }
  _psoReleasing = psoDying;
  for (CSmartObject *pso = psoBase;;) {
    // A chain looping back to the dying scheme: its reference is dropped.
    if (pso != nullptr && pso != psoDying) CSmartObject::RemoveReference(pso);
    if (_apsoHandedOver.empty()) break;
    pso = _apsoHandedOver.back();
    _apsoHandedOver.pop_back();
  }
  _psoReleasing = nullptr;
}
