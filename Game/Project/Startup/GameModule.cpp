#include "Game/Project/Startup/GameModule.h"
#include "Game/Project/CollisionCategories.h"
#include "Game/Project/ProjectEntityClasses.h"
#include "Game/AI/GenericBehaviors/Launches/LaunchTable.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Core/Services/ServiceGroup.h"
#include "Engine/Files/Archives/ZipFileSystem.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Modules/LoadedModules.h"
#include "Engine/Files/Modules/ModuleFiles.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/PretouchList.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/TypeCheck.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Graphics/Shader/Shader.h"
#include "Game/Project/Startup/ProjectEmbeddedFiles.h"
#include "Game/Project/Project.h"

#define PRJ_CONTENT_FOLDER "Content/BrovikVimo/"
#define PRJ_MODULE_NAME "BrovikVimo_Project"

static IDENT ProjectIdentity(void) { return IDENT::FromString("Ident.BrovikVimo_Project"); }

static CResourceFile *prj_prfProjectModule = nullptr;
static CCollisionCategory *prj_pcaBulletNoSolids = nullptr;

CResourceFile *prjGetProjectResourceFile(void) { return prj_prfProjectModule; }
const CCollisionCategory *prjGetBulletNoSolids(void) { return prj_pcaBulletNoSolids; }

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

const char *const *prjGetProjectModules(INDEX &ctModules) {
  // The post-processing programs of ProcRender before the shaders that use them.
  static const char *const astrModules[] = {
    "Bin/CodecAudio_Vorbis.module", "Bin/CodecVideo_Theora.module", "Bin/Input.module",
    "Bin/Game.module",              "Bin/ProcRender.module",        "Bin/Shaders.module",
  };
  ctModules = (INDEX)(sizeof(astrModules) / sizeof(astrModules[0]));
  return astrModules;
}

void prjAddProjectResource(CResourceFile *prfModule) {
  // The project first: the file's first resource is its default one.
  if (prfModule == nullptr || prfModule->GetResourceByID(1).Get() != nullptr) return;
  prfModule->AddResource(1, PRJ_MODULE_NAME, new (mdTypeOf<CProject>()) CProject);
}

// The replace history packed with the content is not read: only one kept
// beside the archives, on disk.
static void LoadReplaceHistory(void) {
  const char *strHistory = PRJ_CONTENT_FOLDER "ReplaceHistory.txt";
  if (filIsInGroupArchive(strHistory) || !filFileExists(strHistory)) return;
  resLoadReplaceHistory(strHistory);
}

// With a device running, the shader programs on the pretouch list are
// prepared with the others.
static void RestartShaders(void) {
  if (gfx_gaCurrentAPI == GFX_API_NULL) return;
  shaSetPretouchListFile(SHA_PRETOUCH_LIST_FILE);
  shaLoadPretouchList();
  shaClearSourceCache();
  svcSetGroupRunLevel(IDENT::FromString("Group.Shaders"), 10);
}

// Mounts the project's archives, reads its replace history, loads the
// modules the project is made of and declares the project's own module; then
// fills the module's file and declares the collision categories.
void BrovikVimo_Project_Startup_t(CExceptionContext &, CResourceFile *prfModule) {
  filLoadGroupFiles(PRJ_CONTENT_FOLDER);
  LoadReplaceHistory();
  RestartShaders();
  // Whatever names the game's module by either name finds the active one.
  resAddFileNameReplacement("Bin/Jorr2Game.module", "Bin/ActiveMod.module");
  resAddFileNameReplacement("Bin/BrovikVimo_Project.module", "Bin/ActiveMod.module");
  // The loaded modules are recorded by the service "ModuleLoader"; a start-up
  // called without it (outside the program's start) loads none.
  if (modGetLoadedModules() == nullptr) {
    conWarning("No module loader is running: the project's modules are not loaded.\n");
  } else {
    INDEX ctModules = 0;
    const char *const *astrModules = prjGetProjectModules(ctModules);
    for (INDEX i = 0; i < ctModules; i++) modLoadModule(ProjectIdentity(), astrModules[i], TRUE);
  }
  // The game's own types, globals and services, then the check of every type
  // declared so far (the engine's types name some of the game's).
  if (modFindModule(PRJ_MODULE_NAME) == nullptr) modDeclareProjectModule(PRJ_MODULE_NAME);
  mdUpdateDataTypes();
  prjRegisterEmbeddedFiles();
  prj_prfProjectModule = prfModule;
  prjAddProjectResource(prfModule);
  if (prfModule != nullptr) prfModule->AddResource(PRJ_BEACON_ID, MOD_BEACON_NAME, new (mdTypeOf<CModuleBeacon>()) CModuleBeacon);
  prjRegisterEntityClasses(prfModule);
  prjRegisterCollisionCategories();
  AddProjectShaders(prfModule);
  if (prj_pcaBulletNoSolids == nullptr) prj_pcaBulletNoSolids = new CCollisionCategory("bullet_no_solids");
}

void BrovikVimo_Project_Cleanup(void) {
  aiFreeLaunchTables();
  modUnloadModules(ProjectIdentity());
  // The start-up read the replace history and added the module's own pairs;
  // a core started again in this process reads them afresh.
  resClearReplaceHistory();
  delete prj_pcaBulletNoSolids;
  prj_pcaBulletNoSolids = nullptr;
  prj_prfProjectModule = nullptr;
}

void Game_Startup_t(CExceptionContext &, CResourceFile *) {}
