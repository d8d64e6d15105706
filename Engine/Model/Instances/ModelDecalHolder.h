#pragma once
// The decals stuck to a model instance, kept per mesh surface they lie on,
// and their removal from an instance and the child models below it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Memory/MetaAllocated.h"

struct CDecalHolder;
class CModelInstance;

class CSurfaceDecalHolder : public CMetaAllocated {
public:
  // Which level, surface and mesh instance of the model the decals lie on.
  INDEX sdh_iMeshLOD = -1;
  INDEX sdh_iMeshSurface = -1;
  INDEX sdh_iMeshInstance = -1;
  CDecalHolder *sdh_pdh = nullptr;  // owned

  CSurfaceDecalHolder() = default;
  CSurfaceDecalHolder(const CSurfaceDecalHolder &) = delete;
  CSurfaceDecalHolder &operator=(const CSurfaceDecalHolder &) = delete;
  ~CSurfaceDecalHolder();
  CDataType *mdGetDataType(void) const;
};

class CModelDecalHolder : public CMetaAllocated {
public:
  INDEX mdh_ctTriangles = 0;  // decal triangles on the instance
  CDynamicContainer<CSurfaceDecalHolder, true> mdh_csdh;  // owned
  // Format of the type in the file last read into this holder; the current
  // one for a holder made in memory.
  SLONG mdh_slReadFormat = 2;

  CModelDecalHolder() = default;
  CModelDecalHolder(const CModelDecalHolder &) = delete;
  CModelDecalHolder &operator=(const CModelDecalHolder &) = delete;
  CDataType *mdGetDataType(void) const;
  // Drops batches whose records do not fit their data, then counts the
  // triangles again unless the decal system's detail level is above 1
  // (holders written before the second format, or that lost batches, are
  // counted again in any case).
  void mdPostRead(void);
  // The holder of the surface with those keys (the first in order), or null.
  CSurfaceDecalHolder *FindSurface(INDEX iMeshInstance, INDEX iMeshLOD, INDEX iMeshSurface) const;
  // The sum of the triangles of every batch of every surface holder.
  INDEX CountTriangles(void) const;
};

// Removes the decals of the ID (every decal with bAll) from the instance's
// own surface holders, lowering its triangle count; returns the triangles
// removed. A null instance trips the code guard.
INDEX mdlRemoveInstanceDecal(CModelInstance *pmi, ULONG ulDecalID, BOOL bAll = FALSE);
// Removes every decal from the instance and from the instances of its
// configuration's children and its attached children, recursively. An
// instance without a configuration keeps its decals and its children's.
void mdlClearModelDecals(CModelInstance *pmi);
// The same for the decals of one ID only.
void mdlRemoveModelDecals(CModelInstance *pmi, ULONG ulDecalID);
