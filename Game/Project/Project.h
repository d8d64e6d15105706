#pragma once
// What the world asks of the loaded game project: to create the world-info
// entity of a world that became current without one.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/MemoryObjects.h"

class CWorld;

class CProject : public CMemoryObject {
public:
  virtual ~CProject() = default;
  // Creates the world-info entity of the (current) world from the project's
  // default world-info properties. A project without world-info properties
  // creates nothing.
  virtual void CreateWorldInfo(CWorld *pwo, BOOL bActivate) = 0;
};

// The loaded project (not owned), or null while none is loaded.
CProject *prjGetProject(void);
void prjSetProject(CProject *pprj);
