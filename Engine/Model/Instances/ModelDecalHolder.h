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
  INDEX sdh_iMeshLOD = 0;
  INDEX sdh_iMeshSurface = 0;
  INDEX sdh_iMeshInstance = 0;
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

  CModelDecalHolder() = default;
  CModelDecalHolder(const CModelDecalHolder &) = delete;
  CModelDecalHolder &operator=(const CModelDecalHolder &) = delete;
  CDataType *mdGetDataType(void) const;
  // The holder of the surface with those keys (the first in order), or null.
  CSurfaceDecalHolder *FindSurface(INDEX iMeshInstance, INDEX iMeshLOD, INDEX iMeshSurface) const;
  // The sum of the triangles of every batch of every surface holder.
  INDEX CountTriangles(void) const;
};

// Removes every decal from the instance and from the instances of its
// configuration's children and its attached children, recursively. An
// instance without a configuration keeps its decals and its children's.
void mdlClearModelDecals(CModelInstance *pmi);
// The same for the decals of one ID only.
void mdlRemoveModelDecals(CModelInstance *pmi, ULONG ulDecalID);
