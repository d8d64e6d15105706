#pragma once
// What the world asks of the loaded game project: to create the world-info
// entity of a world that became current without one.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "ProcRender/PostProcessing/PostProcessParams.h"

class CWorld;
class CPostProcessHandler;

class CProject : public CMemoryObject {
public:
  // How the project's frames are post-processed (owned); given by the game
  // data's start-up, null before.
  CPostProcessHandler *prj_ppphPostProcess = nullptr;
  // The post-processing of simulation views that bring none of their own,
  // and the background colour (0xRRGGBB) of views drawn without HDR.
  CPostProcessParams prj_pppDefault;
  COLOR prj_colBackground = 0;

  CProject() = default;
  CProject(const CProject &) = delete;
  CProject &operator=(const CProject &) = delete;
  virtual ~CProject();
  // Takes the handler, deleting the one held before.
  void SetPostProcessHandler(CPostProcessHandler *ppph);
  // Creates the world-info entity of the (current) world from the project's
  // default world-info properties. A project without world-info properties
  // creates nothing.
  virtual void CreateWorldInfo(CWorld *pwo, BOOL bActivate) = 0;
};

// The loaded project (not owned), or null while none is loaded.
CProject *prjGetProject(void);
void prjSetProject(CProject *pprj);
