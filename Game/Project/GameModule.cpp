#include "Game/Project/GameModule.h"
#include "Game/Project/CollisionCategories.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/Archives/ZipFileSystem.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Modules/LoadedModules.h"
#include "Engine/Files/Modules/ModuleFiles.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/TypeCheck.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Graphics/Shader/Shader.h"
#include "Game/Project/ProjectEmbeddedFiles.h"
#include "Game/Project/Project.h"

#define PRJ_CONTENT_FOLDER "Content/BrovikVimo/"
#define PRJ_MODULE_NAME "BrovikVimo_Project"

static IDENT ProjectIdentity(void) { return IDENT::FromString("Ident.BrovikVimo_Project"); }

// The project's shaders under the identifiers other files name them by; a
// class that does not exist yet (or makes no shader) leaves its identifier
// empty.
static void AddProjectShaders(CResourceFile *prf) {
  static const struct {
    INDEX ps_iID;
    const char *ps_strClass;
    const char *ps_strName;
  } apsShaders[] = {
    {0x30000, "CArchitectureShader", "Architecture"}, {0x30001, "CGrassShader", "Grass"},
    {0x30002, "CParticleShader", "Particle"},         {0x30003, "CMultiLayerShader", "MultiLayer"},
    {0x30005, "CVegetationShader", "Vegetation"},
  };
  if (prf == nullptr) return;
  for (const auto &ps : apsShaders) {
    CDataType *pdt = mdFindDataType(IDENT::FromString(ps.ps_strClass));
    CObject *pob = shaCreateObjectDerivedFrom(pdt, mdTypeOf<CShader>());
    if (pob != nullptr) prf->AddResource(ps.ps_iID, ps.ps_strName, static_cast<CShader *>(pob));
  }
}

void prjAddProjectResource(CResourceFile *prfModule) {
  // The project first: the file's first resource is its default one.
  if (prfModule == nullptr || prfModule->GetResourceByID(1).Get() != nullptr) return;
  prfModule->AddResource(1, PRJ_MODULE_NAME, new (mdTypeOf<CProject>()) CProject);
}

// Mounts the project's archives, reads its replace history, loads the
// modules the project is made of and declares the project's own module.
void BrovikVimo_Project_Startup_t(CExceptionContext &, CResourceFile *prfModule) {
  filLoadGroupFiles(PRJ_CONTENT_FOLDER);
  const char *strHistory = PRJ_CONTENT_FOLDER "ReplaceHistory.txt";
  if (filFileExists(strHistory)) resLoadReplaceHistory(strHistory);
  static const char *const astrModules[] = {
    "Bin/CodecAudio_Vorbis.module", "Bin/CodecVideo_Theora.module", "Bin/Input.module",
    "Bin/Game.module",              "Bin/Shaders.module",           "Bin/ProcRender.module",
  };
  // The loaded modules are recorded by the service "ModuleLoader"; a start-up
  // called without it (outside the program's start) loads none.
  if (modGetLoadedModules() == nullptr) {
    conWarning("No module loader is running: the project's modules are not loaded.\n");
  } else {
    for (const char *strModule : astrModules) modLoadModule(ProjectIdentity(), strModule, TRUE);
  }
  // The game's own types, globals and services, then the check of every type
  // declared so far (the engine's types name some of the game's).
  if (modFindModule(PRJ_MODULE_NAME) == nullptr) modDeclareProjectModule(PRJ_MODULE_NAME);
  mdUpdateDataTypes();
  prjRegisterCollisionCategories();
  prjRegisterEmbeddedFiles();
  prjAddProjectResource(prfModule);
  modAddBeacon(prfModule);
  AddProjectShaders(prfModule);
}

// Linked-in modules are never unloaded, so this runs only for a module that
// was; it lets go of the modules the project loaded.
void BrovikVimo_Project_Cleanup(void) { modUnloadModules(ProjectIdentity()); }
void Game_Startup_t(CExceptionContext &, CResourceFile *) {}
