#pragma once
// The decals stuck to a model instance, kept per mesh surface they lie on.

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
  INDEX mdh_ctTriangles = 0;
  CDynamicContainer<CSurfaceDecalHolder, true> mdh_csdh;  // owned

  CModelDecalHolder() = default;
  CModelDecalHolder(const CModelDecalHolder &) = delete;
  CModelDecalHolder &operator=(const CModelDecalHolder &) = delete;
  CDataType *mdGetDataType(void) const;
  // The holder of the surface with those keys (the first in order), or null.
  CSurfaceDecalHolder *FindSurface(INDEX iMeshInstance, INDEX iMeshLOD, INDEX iMeshSurface) const;
};

// Removes the geometry of the decal from every decal holder of the instance;
// returns the triangles removed. A null instance trips the code guard.
INDEX mdlRemoveInstanceDecal(CModelInstance *pmi, ULONG ulDecalID);
