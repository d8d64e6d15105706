#pragma once
// Base chains of schemes. A file may make a chain loop back to a scheme;
// when that scheme is destroyed, the reference back to it is dropped, not
// released, or the scheme would be freed again from inside its destructor.

#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/Ptr.h"

template<class T> void mdlDropBaseReferencesTo(T *pDying, Ptr<T> T::*pBase) {
  CStaticStackArray<CSmartObject *> apsoSeen;
  apsoSeen.SetAllocationStep(8);
  for (T *p = pDying;;) {
    CSmartObject *psoNext = (p->*pBase).ptr_pso;
    if (psoNext == nullptr) return;
    if (psoNext == static_cast<CSmartObject *>(pDying)) {
      (p->*pBase).ptr_pso = nullptr;
      return;
    }
    // A loop that does not pass the dying scheme keeps its own references.
    for (INDEX i = 0; i < apsoSeen.Count(); i++) {
      if (apsoSeen[i] == psoNext) return;
    }
    apsoSeen.Push(psoNext);
    p = static_cast<T *>(psoNext);
  }
}
