#pragma once
// Base chains of schemes. Releasing a scheme's base may free the base, whose
// destructor releases its own base, and so on down the chain: a long chain
// read from a file would nest one destructor in the next. Instead, the first
// destructor on a thread takes over the base references that the ones it
// sets off let go, and releases them one after another.
//
// A file may also make a chain loop back to a scheme that is deleted
// outright (read as the wrong kind, for instance): that reference back to it
// is dropped, not released, or the scheme would be freed again from inside
// its own destructor.

#include "Engine/Base/Memory/Ptr.h"

// Lets go of the dying scheme's base reference, which it no longer holds.
void mdlReleaseBaseReference(CSmartObject *psoDying, CSmartObject *psoBase);

template<class T> void mdlReleaseBase(T *pDying, Ptr<T> &ptrBase) {
  CSmartObject *psoBase = ptrBase.ptr_pso;
  ptrBase.ptr_pso = nullptr;
  mdlReleaseBaseReference(pDying, psoBase);
}
