// The system's services: every row present once with its values, in start
// order, and the application group brought up and down through its levels.
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Declare/DeclareProcess.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Core/Services/Service.h"
#include "Engine/Core/Services/ServiceGroup.h"
#include "Engine/Core/Startup/StaticRegistration.h"
#include "Engine/Physics/Collision/BuiltinColliders.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Core/Signing/CryptoLibrary.h"
#include "Debug/Config/DebugCategories.h"
#include "Debug/Config/DebugConfig.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Reflection/Types/MetaIndex.h"
#include "Engine/Files/Modules/ModuleFiles.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Tests/OwnProcess.h"
#include <gtest/gtest.h>
#include <cstring>

namespace {

// One expected service as its declaration must leave it. The first test compares the rows field by
// field with the registered services, and ExpectApplicationLevels uses the same rows to decide
// which services should be up.
struct SServiceRow {
  // Without the "Group." that GroupIdent puts in front; compared with strcmp, so the case counts.
  const char *sr_strGroup;
  // Without the "Service." prefix; the tests add it before they compare or look up the name.
  const char *sr_strName;
  // Compared with svc_idModule as it stands. Must be one of astrModules, or the tests do not
  // declare the service.
  const char *sr_strModule;
  // A group set to run level N has its automatic services of levels up to N running and those
  // above it down.
  INDEX sr_iRunLevel;
  // Orders the services of one run level, lower first: Assert (0, 1) comes after
  // InitialInteraction (0, 0). Rows equal in level and priority stand by module, then by name, so
  // Core's MultiThreading_System comes before Engine's InitialInteraction.
  INDEX sr_iPriority;
  // SST_MANUAL rows stay down when the group comes up and have to be started by name; the type
  // plays no part in the order.
  SvcStartType sr_sstType;
};

// Within each group in start order.
const SServiceRow asrRows[] = {
  {"Application", "Console",                        "Core",               0,  0,   SST_AUTOMATIC},
  {"Application", "ModdingSupport",                 "Core",               0,  0,   SST_AUTOMATIC},
  {"Application", "MultiThreading",                 "Core",               0,  0,   SST_AUTOMATIC},
  {"Application", "MultiThreading_System",          "Core",               0,  0,   SST_AUTOMATIC},
  {"Application", "InitialInteraction",             "Engine",             0,  0,   SST_AUTOMATIC},
  {"Application", "Assert",                         "Core",               0,  1,   SST_AUTOMATIC},
  {"Application", "FileSystem",                     "Core",               0,  1,   SST_AUTOMATIC},
  {"Application", "ResourceLoader",                 "Core",               0,  2,   SST_AUTOMATIC},
  {"Application", "Window",                         "Core",               0,  2,   SST_AUTOMATIC},
  {"Application", "WindowSystemImp_Null",           "Core",               0,  2,   SST_AUTOMATIC},
  {"Application", "WorkerThreadPool",               "Core",               0,  2,   SST_AUTOMATIC},
  {"Application", "SignatureCatalog",               "Core",               0,  3,   SST_AUTOMATIC},
  {"Application", "WindowSystemImp_Std",            "Core",               0,  3,   SST_AUTOMATIC},
  {"Application", "ExecutionEnvironment",           "Core",               0,  10,  SST_AUTOMATIC},
  {"Application", "MemoryBlockInjectors",           "Core",               0,  10,  SST_AUTOMATIC},
  {"Application", "MetaIndex",                      "Core",               0,  10,  SST_AUTOMATIC},
  {"Application", "ModuleLoader",                   "Core",               0,  10,  SST_AUTOMATIC},
  {"Application", "StorageDevice_System",           "Core",               0,  10,  SST_AUTOMATIC},
  {"Application", "WindowSystem",                   "Core",               0,  10,  SST_AUTOMATIC},
  {"Application", "Renderer",                       "Engine",             0,  10,  SST_AUTOMATIC},
  {"Application", "TextureCanvasPool",              "Engine",             0,  10,  SST_AUTOMATIC},
  {"Application", "VertexBufferPool",               "Engine",             0,  10,  SST_AUTOMATIC},
  {"Application", "MetaClipboard",                  "Core",               0,  100, SST_AUTOMATIC},
  {"Application", "ResourceBrowseInfo",             "Core",               0,  100, SST_AUTOMATIC},
  {"Application", "Input",                          "Input",              1,  10,  SST_AUTOMATIC},
  {"Application", "VibroSyncList",                  "Input",              1,  10,  SST_AUTOMATIC},
  {"Application", "DummyWrapper",                   "Engine",             2,  10,  SST_AUTOMATIC},
  {"Application", "GfxSoftwareRenderer",            "Engine",             2,  20,  SST_AUTOMATIC},
  {"Application", "Cryptography",                   "Core",               2,  100, SST_AUTOMATIC},
  {"Application", "DebugConfig",                    "Core",               2,  100, SST_AUTOMATIC},
  {"Application", "PerFrameUpdates",                "Core",               2,  100, SST_AUTOMATIC},
  {"Application", "StreamSigning",                  "Core",               2,  100, SST_AUTOMATIC},
  {"Application", "DecalBuilder",                   "Engine",             10, 100, SST_AUTOMATIC},
  {"Application", "RConDebugging",                  "Engine",             10, 100, SST_AUTOMATIC},
  {"Application", "RConServer",                     "Engine",             10, 100, SST_AUTOMATIC},
  {"Application", "ScriptInterface",                "Engine",             10, 100, SST_AUTOMATIC},
  {"Application", "RConServer_File",                "Engine",             11, 90,  SST_MANUAL},
  {"Application", "RConServer_Local",               "Engine",             11, 90,  SST_MANUAL},
  {"Application", "RConServer_Telnet",              "Engine",             11, 90,  SST_MANUAL},
  {"Application", "AnimationScheme",                "BrovikVimo_Project", 11, 100, SST_AUTOMATIC},
  {"Application", "CCharacterTool",                 "BrovikVimo_Project", 11, 100, SST_AUTOMATIC},
  {"Application", "CharacterBehavior",              "BrovikVimo_Project", 11, 100, SST_AUTOMATIC},
  {"Application", "EntityParams",                   "BrovikVimo_Project", 11, 100, SST_AUTOMATIC},
  {"Application", "Material",                       "BrovikVimo_Project", 11, 100, SST_AUTOMATIC},
  {"Application", "MovingAnimationScheme",          "BrovikVimo_Project", 11, 100, SST_AUTOMATIC},
  {"Application", "ParticleScheme",                 "BrovikVimo_Project", 11, 100, SST_AUTOMATIC},
  {"Application", "ProjectileBallisticTableHolder", "BrovikVimo_Project", 11, 100, SST_AUTOMATIC},
  {"Application", "PuppetSpine",                    "BrovikVimo_Project", 11, 100, SST_AUTOMATIC},
  {"Application", "SoundScheme",                    "BrovikVimo_Project", 11, 100, SST_AUTOMATIC},
  {"Application", "SpawnEffectConfig",              "BrovikVimo_Project", 11, 100, SST_AUTOMATIC},
  {"Application", "Resource",                       "Core",               11, 100, SST_AUTOMATIC},
  {"Application", "AnimSet",                        "Engine",             11, 100, SST_AUTOMATIC},
  {"Application", "BuiltinColliders",               "Engine",             11, 100, SST_AUTOMATIC},
  {"Application", "Destruction",                    "Engine",             11, 100, SST_AUTOMATIC},
  {"Application", "FlareConfiguration",             "Engine",             11, 100, SST_AUTOMATIC},
  {"Application", "Font",                           "Engine",             11, 100, SST_AUTOMATIC},
  {"Application", "MacroProgram",                   "Engine",             11, 100, SST_AUTOMATIC},
  {"Application", "MaterialAttributes",             "Engine",             11, 100, SST_AUTOMATIC},
  {"Application", "MechanismTemplate",              "Engine",             11, 100, SST_AUTOMATIC},
  {"Application", "Mesh",                           "Engine",             11, 100, SST_AUTOMATIC},
  {"Application", "ModelCache",                     "Engine",             11, 100, SST_AUTOMATIC},
  {"Application", "ModelConfig",                    "Engine",             11, 100, SST_AUTOMATIC},
  {"Application", "Movie",                          "Engine",             11, 100, SST_AUTOMATIC},
  {"Application", "RConClient_File",                "Engine",             11, 100, SST_MANUAL},
  {"Application", "RConClient_Local",               "Engine",             11, 100, SST_MANUAL},
  {"Application", "RConClient_Telnet",              "Engine",             11, 100, SST_MANUAL},
  {"Application", "ScriptSource",                   "Engine",             11, 100, SST_AUTOMATIC},
  {"Application", "Shader",                         "Engine",             11, 100, SST_AUTOMATIC},
  {"Application", "Skeleton",                       "Engine",             11, 100, SST_AUTOMATIC},
  {"Application", "Sound",                          "Engine",             11, 100, SST_AUTOMATIC},
  {"Application", "Text",                           "Engine",             11, 100, SST_AUTOMATIC},
  {"Application", "TextResource",                   "Engine",             11, 100, SST_AUTOMATIC},
  {"Application", "Texture",                        "Engine",             11, 100, SST_AUTOMATIC},
  {"Application", "World",                          "Engine",             11, 100, SST_AUTOMATIC},
  {"Application", "VoiceResource",                  "Game",               11, 100, SST_AUTOMATIC},
  {"Application", "VibrationFX",                    "Input",              11, 100, SST_AUTOMATIC},
  {"Application", "Effect",                         "ProcRender",         11, 100, SST_AUTOMATIC},
  {"Application", "TextEffect",                     "ProcRender",         11, 100, SST_AUTOMATIC},
  {"Application", "CvarsHelp",                      "Engine",             18, 100, SST_AUTOMATIC},
  {"GFX",         "LauncherCrashInterceptor",       "Launcher",           0,  0,   SST_AUTOMATIC},
  {"GFX",         "HDRRendering",                   "Engine",             2,  100, SST_AUTOMATIC},
  {"GFX",         "ResourceLeasing_GFX",            "Engine",             2,  100, SST_AUTOMATIC},
  {"GFX",         "WaterRippler",                   "ProcRender",         2,  100, SST_AUTOMATIC},
  {"Game",        "ProjectInitialInteractionSteps", "BrovikVimo_Project", 0,  0,   SST_AUTOMATIC},
  {"Game",        "GameDataJobs",                   "Engine",             0,  10,  SST_AUTOMATIC},
  {"Game",        "JorrProject",                    "BrovikVimo_Project", 0,  100, SST_AUTOMATIC},
  {"Game",        "AppInputDeviceRouter",           "BrovikVimo_Project", 1,  10,  SST_AUTOMATIC},
  {"Game",        "CameraDatabase",                 "BrovikVimo_Project", 1,  10,  SST_AUTOMATIC},
  {"Game",        "ConnectionQualityParams",        "BrovikVimo_Project", 1,  10,  SST_AUTOMATIC},
  {"Game",        "GamepadPresets",                 "BrovikVimo_Project", 1,  10,  SST_AUTOMATIC},
  {"Game",        "GlobalGameJorrParams",           "BrovikVimo_Project", 1,  10,  SST_AUTOMATIC},
  {"Game",        "HudElementParameters",           "BrovikVimo_Project", 1,  10,  SST_AUTOMATIC},
  {"Game",        "MenuPalette",                    "BrovikVimo_Project", 1,  10,  SST_AUTOMATIC},
  {"Game",        "MenuSystem",                     "BrovikVimo_Project", 1,  10,  SST_AUTOMATIC},
  {"Game",        "PauseAppState",                  "BrovikVimo_Project", 1,  10,  SST_AUTOMATIC},
  {"Game",        "PlayerProfiles",                 "BrovikVimo_Project", 1,  10,  SST_AUTOMATIC},
  {"Game",        "PowerUpManager",                 "BrovikVimo_Project", 1,  10,  SST_AUTOMATIC},
  {"Shaders",     "ArchitectureShader",             "BrovikVimo_Project", 2,  100, SST_AUTOMATIC},
  {"Shaders",     "GrassShader",                    "BrovikVimo_Project", 2,  100, SST_AUTOMATIC},
  {"Shaders",     "MultiLayerShader",               "BrovikVimo_Project", 2,  100, SST_AUTOMATIC},
  {"Shaders",     "ParticleShader",                 "BrovikVimo_Project", 2,  100, SST_AUTOMATIC},
  {"Shaders",     "VegetationShader",               "BrovikVimo_Project", 2,  100, SST_AUTOMATIC},
  {"Shaders",     "AmbientOcclusionShader",         "Engine",             2,  100, SST_AUTOMATIC},
  {"Shaders",     "AmbientShadowShader",            "Engine",             2,  100, SST_AUTOMATIC},
  {"Shaders",     "BlurShader",                     "Engine",             2,  100, SST_AUTOMATIC},
  {"Shaders",     "ColorConvShader",                "Engine",             2,  100, SST_AUTOMATIC},
  {"Shaders",     "DefaultShader",                  "Engine",             2,  100, SST_AUTOMATIC},
  {"Shaders",     "DepthRendering",                 "Engine",             2,  100, SST_AUTOMATIC},
  {"Shaders",     "DepthShader",                    "Engine",             2,  100, SST_AUTOMATIC},
  {"Shaders",     "EdgeAAShader",                   "Engine",             2,  100, SST_AUTOMATIC},
  {"Shaders",     "FastLightShader",                "Engine",             2,  100, SST_AUTOMATIC},
  {"Shaders",     "HeightShader",                   "Engine",             2,  100, SST_AUTOMATIC},
  {"Shaders",     "InverseRendering",               "Engine",             2,  100, SST_AUTOMATIC},
  {"Shaders",     "ProbeShader",                    "Engine",             2,  100, SST_AUTOMATIC},
  {"Shaders",     "RenderingCacheExpandEdges",      "Engine",             2,  100, SST_AUTOMATIC},
  {"Shaders",     "RescaleShader",                  "Engine",             2,  100, SST_AUTOMATIC},
  {"Shaders",     "SimpleShaders",                  "Engine",             2,  100, SST_AUTOMATIC},
  {"Shaders",     "SlopeShader",                    "Engine",             2,  100, SST_AUTOMATIC},
  {"Shaders",     "TextureMetricsShader",           "Engine",             2,  100, SST_AUTOMATIC},
  {"Shaders",     "CrumbsBakerShader",              "ProcRender",         2,  100, SST_AUTOMATIC},
  {"Shaders",     "PostProcessingShader",           "ProcRender",         2,  100, SST_AUTOMATIC},
  {"Shaders",     "WaterMapAnimatorShader",         "ProcRender",         2,  100, SST_AUTOMATIC},
  {"Shaders",     "WaterMapDisruptorShader",        "ProcRender",         2,  100, SST_AUTOMATIC},
  {"Shaders",     "WaterMapToBumpMapShader",        "ProcRender",         2,  100, SST_AUTOMATIC},
  {"Shaders",     "BillBoardShader",                "Shaders",            2,  100, SST_AUTOMATIC},
  {"Shaders",     "BitmapShader",                   "Shaders",            2,  100, SST_AUTOMATIC},
  {"Shaders",     "BlendLayersShader",              "Shaders",            2,  100, SST_AUTOMATIC},
  {"Shaders",     "CubeReflectionShader",           "Shaders",            2,  100, SST_AUTOMATIC},
  {"Shaders",     "PlainShader",                    "Shaders",            2,  100, SST_AUTOMATIC},
  {"Shaders",     "PolyBumpShader",                 "Shaders",            2,  100, SST_AUTOMATIC},
  {"Shaders",     "ReflectionShader",               "Shaders",            2,  100, SST_AUTOMATIC},
  {"Shaders",     "RefractionShader",               "Shaders",            2,  100, SST_AUTOMATIC},
  {"Shaders",     "RippleShader",                   "Shaders",            2,  100, SST_AUTOMATIC},
  {"Shaders",     "ShadeShader",                    "Shaders",            2,  100, SST_AUTOMATIC},
  {"Shaders",     "SpecularShader",                 "Shaders",            2,  100, SST_AUTOMATIC},
  {"Shaders",     "StainShader",                    "Shaders",            2,  100, SST_AUTOMATIC},
  {"Shaders",     "StandardShader",                 "Shaders",            2,  100, SST_AUTOMATIC},
  {"Shaders",     "SubSurfaceShader",               "Shaders",            2,  100, SST_AUTOMATIC},
  {"Shaders",     "TerrainShader",                  "Shaders",            2,  100, SST_AUTOMATIC},
  {"Shaders",     "WaterShader",                    "Shaders",            2,  100, SST_AUTOMATIC},
  {"Shaders",     "ZoomShader",                     "Shaders",            2,  100, SST_AUTOMATIC},
};

// The eight modules that occur in asrRows. A row from a new module needs its name added here too.
const char *const astrModules[] = {
  "BrovikVimo_Project", "Core", "Engine", "Game", "Input", "Launcher", "ProcRender", "Shaders",
};

// The tests that need the services call this themselves, so that each can run alone. In one
// process it may therefore run several times, and the first test still expects each service once.
void DeclareAllModules(void) {
  for (const char *strModule : astrModules) svcDeclareModuleServices(IDENT(strModule));
}

// Turns a row's short name into the registered one: "Application" gives "Group.Application".
IDENT GroupIdent(const char *strGroup) {
  return IDENT::FromString(CString::PrintF("Group.%1", strGroup));
}

TEST(RegisteredServices, EveryRowOnceWithItsValues) {
  // Adding or removing a row stops the build until this number is changed; the total at the end of
  // the test must be changed with it.
  static_assert(sizeof(asrRows) / sizeof(asrRows[0]) == 141);
  DeclareAllModules();
  INDEX ctChecked = 0;
  // The four groups in the table. They hold 79, 4, 14 and 44 rows; a row with a misspelt group
  // would be visited by no pass and leave ctChecked short.
  for (const char *strGroup : {"Application", "GFX", "Game", "Shaders"}) {
    SCOPED_TRACE(strGroup);
    CStaticStackArray<CService *> apsvc;
    // The default IDENT and the -1 narrow nothing down: the array must receive the group's
    // services of every module and run level, manual ones included, in start order.
    svcGatherServices(apsvc, GroupIdent(strGroup), IDENT(), -1);
    INDEX iService = 0;
    for (const SServiceRow &sr : asrRows) {
      // Rows of other groups are passed over without moving iService, so rows and services stay in
      // step.
      if (strcmp(sr.sr_strGroup, strGroup) != 0) continue;
      SCOPED_TRACE(sr.sr_strName);
      // Fatal, because the next line would read past the end if the group has fewer services than
      // rows.
      ASSERT_LT(iService, apsvc.Count());
      // The n-th row of the group is held against the n-th service, so a wrong start order shows
      // up as wrong names even when all the services are there.
      const CService *psvc = apsvc[iService++];
      EXPECT_STREQ(psvc->svc_idName.GetName(), CString::PrintF("Service.%1", sr.sr_strName).ConstData());
      EXPECT_STREQ(psvc->svc_idModule.GetName(), sr.sr_strModule);
      EXPECT_EQ(psvc->svc_iRunLevel, sr.sr_iRunLevel);
      EXPECT_EQ(psvc->svc_iPriority, sr.sr_iPriority);
      EXPECT_EQ(psvc->svc_sstType, sr.sr_sstType);
      // Both pointers are required even of a service with nothing to do; BuiltinColliders, for
      // one, stops with staEmptyOperation.
      EXPECT_NE(psvc->svc_pfStart, nullptr);
      EXPECT_NE(psvc->svc_pfStop, nullptr);
      // The look-up by name must come back to this very object, so two services sharing a name
      // would fail here for one of them.
      EXPECT_EQ(svcFindService(psvc->svc_idName), psvc);
    }
    // The loop finds missing services; this finds extra ones, which the group holds and the table
    // does not.
    EXPECT_EQ(apsvc.Count(), iService);
    ctChecked += iService;
  }
  // 79 + 4 + 14 + 44 = 141, so every row was checked in the pass of its group.
  EXPECT_EQ(ctChecked, 141);
}

// Whether every service of the application group at levels within
// [iFirstLevel, iLastLevel] is running, except that manual ones are down.
void ExpectApplicationLevels(INDEX iFirstLevel, INDEX iLastLevel, BOOL bRunning) {
  for (const SServiceRow &sr : asrRows) {
    if (strcmp(sr.sr_strGroup, "Application") != 0) continue;
    // Both ends are included, and levels without rows are allowed: the application group has
    // levels 0, 1, 2, 10, 11 and 18, so asking for 12 to 20 checks CvarsHelp alone.
    if (sr.sr_iRunLevel < iFirstLevel || sr.sr_iRunLevel > iLastLevel) continue;
    const CService *psvc = svcFindService(IDENT::FromString(CString::PrintF("Service.%1", sr.sr_strName)));
    // In a helper a fatal check returns only from the helper: the rows after it are left out, but
    // the calling test goes on.
    ASSERT_NE(psvc, nullptr) << sr.sr_strName;
    // With bRunning FALSE everything must be down; with TRUE the manual rows must still be down. A
    // range with a manually started service in it therefore cannot be checked with TRUE.
    const BOOL bExpected = bRunning && sr.sr_sstType == SST_AUTOMATIC;
    EXPECT_EQ(psvc->IsRunning(), bExpected) << sr.sr_strName;
  }
}

TEST(RegisteredServices, BuiltinCollidersStartTheEngineCollidersAndStopWithNothing) {
  DeclareAllModules();
  const CService *psvc = svcFindService(IDENT("Service.BuiltinColliders"));
  ASSERT_NE(psvc, nullptr);
  // Compares addresses and starts nothing: the service must call the colliders' start function
  // itself, with no wrapper in between.
  EXPECT_EQ(psvc->svc_pfStart, &svcStartBuiltinColliders);
  // The stop operation is still set, since the first test wants it non-null, but it points to the
  // empty one.
  EXPECT_EQ(psvc->svc_pfStop, &staEmptyOperation);
}

TEST(RegisteredServices, ServiceTypesAndTheScriptStartAreReflected) {
  mdDeclareBuiltinTypes();
  CStaticStackArray<const SDeclBlock *> apdb;
  mdGetModuleBlocks("Core", apdb);
  for (INDEX i = 0; i < apdb.Count(); i++) {
    // Only the Core/Service unit is processed, so the test rests on that block and the built-in
    // types rather than on all of Core's declarations.
    if (strcmp(apdb[i]->db_strUnit, "Core/Service") == 0) mdProcessDeclarations(apdb[i]);
  }
  // The cast is unchecked and relies on CService being declared as a struct; a null result stays
  // null through it and is caught by the next line.
  const CDataType_Struct *pdtService = static_cast<const CDataType_Struct *>(mdFindDataTypeByName("CService"));
  ASSERT_NE(pdtService, nullptr);
  ASSERT_EQ(pdtService->dtst_ctMembers, 7);
  // Index 6 is the last of the seven members; its alias is the text "7", one above the index.
  EXPECT_STREQ(pdtService->dtst_astmMembers[6].stm_idName.GetName(), "svc_sstType");
  EXPECT_STREQ(pdtService->dtst_astmMembers[6].stm_idAlias.GetName(), "7");
  // Compares type objects, not names: the member must refer to the very SvcStartType that a
  // look-up by name finds.
  EXPECT_EQ(pdtService->dtst_astmMembers[6].stm_dtlType.GetDataType(), mdFindDataTypeByName("SvcStartType"));
  ASSERT_NE(mdFindGlobal("svcStartService_script"), nullptr);
  // Starts listening just before the call, so that the count covers only what the call logs.
  CLogLines ll(LL_ERROR);
  svcStartService_script("Service.NoSuchService");
  // Exactly one error is expected for a name no service has; the call itself must return normally.
  EXPECT_EQ(ll.Count(LL_ERROR, "Can't start service 'Service.NoSuchService' because it isn't registered properly.\n"), 1);
}

// Lowering the application's services ends what other tests of this process
// take from the program's start (static registrations, the cryptography
// library), so the test runs in a process of its own.
TEST(RegisteredServices, ApplicationGroupUpAndDown) {
  tstRunInOwnProcess([] {
    DeclareAllModules();
    // The core's start-up registers the ".module" type the script module loads with.
    modRegisterCoreResourceTypes();
    const IDENT idApplication("Group.Application");
    // Run levels start at 0, so -1 stops the whole group. What the program's start had already
    // brought up goes down here, and the test begins from a known state.
    svcSetGroupRunLevel(idApplication, -1);

    // Level 18 comes up only after all of level 11.
    svcSetGroupRunLevel(idApplication, 11);
    // Levels 0 to 11 are up except for the six manual rows, which all sit at level 11 and are
    // expected down.
    ExpectApplicationLevels(0, 11, TRUE);
    ExpectApplicationLevels(12, 20, FALSE);

    // No manual service starts with the group; the empty ones start like any.
    svcSetGroupRunLevel(idApplication, 20);
    // The highest level in the table is 18, so 20 brings up all of the group's automatic services.
    ExpectApplicationLevels(0, 20, TRUE);
    // The answer depends on the services, not on the thread alone: after the group is down the
    // same thread gets FALSE.
    EXPECT_TRUE(thrIsMainThread());
    // Services with operations of their own did their work.
    EXPECT_NE(conGetCurrentRecentReports(), nullptr);
    // This pool pointer and the getters around it are null again once the group is down, which the
    // end of the test checks.
    EXPECT_NE(md_pmcpContextPool, nullptr);
    EXPECT_NE(dbgGetDebugConfig(), nullptr);
    EXPECT_TRUE(sgnIsCryptographyReady());
    // Each is declared to the reflection as "_svc_<name>".
    const CDeclaredGlobal *pdgMetaIndex = mdFindGlobal("_svc_MetaIndex");
    ASSERT_NE(pdgMetaIndex, nullptr);
    // The reflected global is the service object itself, not a copy: its address equals what the
    // look-up by name returns.
    EXPECT_EQ(pdgMetaIndex->dg_pvAddress, svcFindService(IDENT("Service.MetaIndex")));
    EXPECT_STREQ(pdgMetaIndex->dg_dtlType.dtl_idName.GetName(), "CService");

    // A manual service started by name goes down with its level, and level 18
    // goes down before level 11.
    svcStartServiceByName("Service.RConClient_Telnet");
    // Level 11 was already up, and the service stayed down until it was asked for by name.
    EXPECT_TRUE(svcFindService(IDENT("Service.RConClient_Telnet"))->IsRunning());
    // Lowering stops only the levels above the new one. Level 11 stays, and with it the manual
    // service just started.
    svcSetGroupRunLevel(idApplication, 11);
    // Levels 0 to 11 are not checked with TRUE at this point, because the helper would expect the
    // running RConClient_Telnet to be down.
    ExpectApplicationLevels(18, 18, FALSE);
    EXPECT_TRUE(svcFindService(IDENT("Service.RConClient_Telnet"))->IsRunning());
    // Now level 11 goes, manual service included; the check from 11 to 20 covers it, as every row
    // there must be down.
    svcSetGroupRunLevel(idApplication, 10);
    // No manual row lies at 10 or below, so everything in this range is expected up.
    ExpectApplicationLevels(0, 10, TRUE);
    ExpectApplicationLevels(11, 20, FALSE);

    // Takes down what is left, levels 0 to 10, and the checks below mirror those made when the
    // group was up.
    svcSetGroupRunLevel(idApplication, -1);
    ExpectApplicationLevels(0, 20, FALSE);
    EXPECT_FALSE(thrIsMainThread());
    EXPECT_EQ(conGetCurrentRecentReports(), nullptr);
    EXPECT_EQ(md_pmcpContextPool, nullptr);
    EXPECT_EQ(dbgGetDebugConfig(), nullptr);
    // The categories go with the configuration: none may be left once dbgGetDebugConfig returns
    // null.
    EXPECT_EQ(dbgGetDebugCategoryCount(), 0);
    EXPECT_FALSE(sgnIsCryptographyReady());
    // Undoes the set-up in this order: the stock is freed while the module type is still
    // registered, then the registration from the top of the test is taken back.
    resFreeAllStock();
    modUnregisterCoreResourceTypes();
  });
}

}  // namespace
