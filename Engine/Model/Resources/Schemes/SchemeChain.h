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

#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/Ident.h"

// The first entry of the array whose name member is the term, or null.
template<class Array, class Entry, class Name>
Entry *mdlFindNamedEntry(Array &aEntries, Name Entry::*pName, const IDENT &idTerm) {
  for (INDEX i = 0; i < aEntries.Count(); i++) {
    if (aEntries[i].*pName == idTerm) return &aEntries[i];
  }
  return nullptr;
}

// Searches a scheme and its chain of base schemes: fnFind(scheme) gives the
// result or null, fnBase(scheme) the next scheme (reading a reference
// follows a reload). A chain that comes back to a scheme would never end:
// the walk keeps one scheme as a mark, moved ahead at every power of two
// steps, so within twice a loop's length it meets the mark again, having
// searched every scheme of the loop; then it warns with strWarning ("%1" the
// scheme's file, "%2" the term) and gives null.
template<class T, class FnFind, class FnBase>
auto mdlSearchSchemeChain(T *p, const IDENT &idTerm, const char *strWarning, FnFind fnFind, FnBase fnBase)
    -> decltype(fnFind(p)) {
  const T *pMark = p;
  INDEX ctSteps = 0, ctNextMark = 1;
  while (p != nullptr) {
    if (auto pFound = fnFind(p); pFound != nullptr) return pFound;
    p = fnBase(p);
    if (p != nullptr && p == pMark) {
      conWarning(strWarning, p->GetFileName(), idTerm.GetName());
      return nullptr;
    }
    if (++ctSteps == ctNextMark) {
      pMark = p;
      ctSteps = 0;
      ctNextMark *= 2;
    }
  }
  return nullptr;
}
