#pragma once
// Copying what modifiers hold: a clone of a kind charged to its data type,
// and owned curves copied deeply so that copies never share one.

#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"

class CGraph;

// A new modifier of the kind T with the source's settings.
template<class T> T *shaCloneModifierOf(const T &smSource) {
  T *psm = memNewTypedObject<T>(mdTypeOf<T>());
  psm->CopyFrom(smSource);
  return psm;
}

// Deletes the owned curve, then takes a copy of the source's (none when the
// source has none).
void shaCopyOwnedGraph(CGraph *&pgrOwned, const CGraph *pgrSource);
