#pragma once
// The game project as a resource: the one object through which the engine
// reaches the game. The project module puts it into its resource file (ID 1,
// "BrovikVimo_Project"); the project service makes it current and gives it
// its post-process handler; the main loop asks it for the running game; a
// world made current asks it for the world's world-info entity.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/WString.h"
#include "Engine/Files/Resources/Resource.h"
#include "ProcRender/PostProcessing/PostProcessParams.h"

class CPostProcessHandler;
class IProjectInstance;

class IProject : public CResource {
public:
  CDataType *mdGetDataType(void) const override;
  virtual CWString GetTitle(void) = 0;
  virtual CString GetProductFolder(void) = 0;
  virtual void CreateWorldInfoEntity(void) = 0;
  virtual IProjectInstance *CreateProjectInstance(void) = 0;
};

class CProject : public IProject {
public:
  // How the project's frames are post-processed (owned); null until the
  // project service gives it one.
  CPostProcessHandler *prj_ppphPostProcess = nullptr;
  // The post-processing of simulation views that bring none of their own,
  // and the background colour (0xRRGGBB) of views drawn without HDR.
  CPostProcessParams prj_pppDefault;
  COLOR prj_colBackground = 0;

  CProject() = default;
  CProject(const CProject &) = delete;
  CProject &operator=(const CProject &) = delete;
  // Deletes the handler (uninstalled first when it is the renderer's).
  ~CProject() override;
  CDataType *mdGetDataType(void) const override;

  // The translation of "RORUProject.Title=Brovik Jorr HD", at the time of
  // the call.
  CWString GetTitle(void) override;
  // "BrovikVimo", the product's content folder.
  CString GetProductFolder(void) override;
  // The world-info entity of the current world, from the entity class of
  // ID 2 in the project's resource file; nothing without a current world or
  // without that class.
  void CreateWorldInfoEntity(void) override;
  // A new, unstarted running game, owned by the caller.
  IProjectInstance *CreateProjectInstance(void) override;
  // A new handler for the project, installed as the renderer's.
  void CreatePostProcessHandler(void);
};

// The current project (one counted reference; a replaced project is
// followed to its successor), or null.
CProject *prjGetCurrentProject(void);
void prjSetCurrentProject(CProject *pprj);
