#pragma once
// The world's visibility domain: the visibility data scene rendering keeps
// per world. Created once per world; a rebuild of the world's domains only
// clears it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/DynamicContainer.h"

class CRenderable;
class CEntity;

// A renderable's own list of visibility sectors: their names separated by
// commas, and the build age its cached node list was made for (-1: build
// again).
class CVisSectorList {
public:
  CString vsl_strSectorList;
  INDEX vsl_iBuildAge = -1;
};

class CVisibilityDomain : public CObject {
public:
  // Bumped by every Reset and Clear, so users of older visibility data see
  // that it is gone.
  ULONG vd_ulGeneration = 0;
  // Not stored: the ASF_VIS_DONT_CLASSIFY renderables, collected by every
  // view (each removes itself before it goes).
  CDynamicContainer<CRenderable> vd_crePersistentRenderables;

  CVisibilityDomain();
  ~CVisibilityDomain() override;
  CVisibilityDomain(const CVisibilityDomain &) = delete;
  CVisibilityDomain &operator=(const CVisibilityDomain &) = delete;
  CDataType *mdGetDataType(void) const override;
  // Prepares a new domain.
  void Reset(void);
  // Forgets all visibility data, keeping the domain.
  void Clear(void);
  // Files a renderable by its flags: a persistent one into the persistent
  // list (once); one of the world-info entity, or a high-priority, child or
  // editor renderable out of the visibility lists. Sectors file the others.
  void ClassifyRenderable(CRenderable *pre, const CEntity *penWorldInfo);
  // Takes the renderable out of every visibility list.
  void RemoveRenderable(CRenderable *pre);
};
