/*
 * Holds the current project by reference and supplies its title, product folder, world info
 * entity, instance and post-process handler. Fetching the current project also swaps in the
 * successor of a replaced one, so the getter can change what is held. The project owns its
 * post-process handler while the renderer only points to it, so both replacing and destroying it
 * uninstall first and delete afterwards.
 */
#include "Game/Project/Project.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Passes/DrawPortPasses.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "ProcRender/PostProcessing/PostProcessHandler.h"

static CProject *prj_pprjCurrent = nullptr;

CProject *prjGetCurrentProject(void) {
  CProject *pprj = prj_pprjCurrent;
  if (pprj == nullptr) return nullptr;
  // A replaced project gives its successor, which then is the one held.
  if (pprj->NeedsResolving()) {
    CProject *pprjNew = dynamic_cast<CProject *>(pprj->Resolve());
    if (pprjNew != nullptr && pprjNew != prj_pprjCurrent) prjSetCurrentProject(pprjNew);
  }
  // Read the static again, since the switch above may have released the project the local pointer
  // names.
  return prj_pprjCurrent;
}

void prjSetCurrentProject(CProject *pprj) {
  if (pprj == prj_pprjCurrent) return;
  // The new project is referenced before the old one is released, and the static already points to
  // the new one should that release destroy the old.
  CSmartObject::AddReference(pprj);
  CProject *pprjOld = prj_pprjCurrent;
  prj_pprjCurrent = pprj;
  CSmartObject::RemoveReference(pprjOld);
}

CProject::~CProject() {
  if (prj_ppphPostProcess == nullptr) return;
  // Another handler may have been installed since; only this project's own is taken out.
  if (renGetPostProcessHandler() == prj_ppphPostProcess) renSetPostProcessHandler(nullptr);
  memDeleteObject(prj_ppphPostProcess);
  prj_ppphPostProcess = nullptr;
}

CWString CProject::GetTitle(void) { return CWString::FromUTF8(strTranslate("RORUProject.Title=Brovik Jorr HD")); }

CString CProject::GetProductFolder(void) { return CString("BrovikVimo"); }

void CProject::CreateWorldInfoEntity(void) {
  if (wldGetCurrentWorld() == nullptr) return;
  CResourceFile *prf = GetFile();
  if (prf == nullptr) return;
  // A missing file, or a resource under this ID that is no entity class, ends the call without an
  // entity.
  Ptr<CResource> pres = prf->GetResourceByID(2);
  CResource *presClass = pres.Get();
  if (presClass != nullptr && presClass->NeedsResolving()) presClass = static_cast<CResource *>(presClass->Resolve());
  CEntityClass *pec = dynamic_cast<CEntityClass *>(presClass);
  if (pec == nullptr) return;
  // The class logs why it could not make the properties.
  CEntityProperties *pep = pec->CreateProperties();
  if (pep == nullptr) return;
  pep->CreateEntity();
}

IProjectInstance *CProject::CreateProjectInstance(void) { return memNewObject<CProjectInstance>(); }

void CProject::CreatePostProcessHandler(void) {
  CPostProcessHandler *ppph = memNewObject<CPostProcessHandler>();
  if (prj_ppphPostProcess != nullptr) {
    if (renGetPostProcessHandler() == prj_ppphPostProcess) renSetPostProcessHandler(nullptr);
    memDeleteObject(prj_ppphPostProcess);
  }
  prj_ppphPostProcess = ppph;
  renSetPostProcessHandler(ppph);
}

CDataType *IProject::mdGetDataType(void) const { return mdTypeOf<IProject>(); }
CDataType *CProject::mdGetDataType(void) const { return mdTypeOf<CProject>(); }

static constexpr SDeclRecord _adrProject[] = {
  mdStruct<IProject>("IProject").Base("CResource"),
  mdStruct<CProject>("CProject").Base("IProject"),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Project/Project", _adrProject);
