// The services of the group "Application": raised to 20 by the engine's
// start-up, lowered to 10 at its end and to -1 at the core's end. Services
// whose owner has nothing to set up in this program hold the shared empty
// operations.
#include "Debug/Config/DebugConfig.h"
#include "Console/Clients/RConClientProtocol.h"
#include "Console/RConCommandHandlers.h"
#include "Console/RCon/RConLocalProtocol.h"
#include "Console/RCon/RConServer.h"
#include "Console/SharedFolder/FileServerService.h"
#include "Console/Telnet/TelnetServerService.h"
#include "Engine/Core/Signing/Cryptography.h"
#include "Engine/Core/Startup/ModdingSupport.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Core/Services/Service.h"
#include "Engine/Core/Signing/SignatureCatalog.h"
#include "Engine/Core/Signing/Signing.h"
#include "Engine/Core/Startup/StaticRegistration.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Modules/LoadedModules.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Core/Threads/WorkerThreadPool.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Particles/ParticleScheme.h"
#include "Engine/Sound/Schemes/SoundScheme.h"
#include "Engine/Graphics/Buffers/GfxLeasing.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Graphics/Movies/BaseMovie.h"
#include "Engine/Graphics/Shader/ShaderRegistry.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Device/GfxDeviceGlobals.h"
#include "Engine/Graphics/DeviceSoft/GfxDeviceSWR.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Graphics/Texture/TextureService.h"
#include "Engine/Rendering/Environment/RenderingEnvironment.h"
#include "Engine/Sound/Resources/SoundService.h"
#include "Engine/Rendering/Renderables/Flares/FlareRenderable.h"
#include "Engine/Rendering/Text/Font.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Model/Meshes/MeshService.h"
#include "Engine/Model/Precache/ModelInstanceCache.h"
#include "Engine/Model/Resources/AnimSetService.h"
#include "Engine/Model/Resources/Configurations/ModelConfigService.h"
#include "Engine/Model/Resources/Skeletons/SkeletonService.h"
#include "Engine/Physics/Collision/BuiltinColliders.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Input/Vibration/VibrationFX.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Game/AI/Behaviors/CharacterBehaviorFiles.h"
#include "Engine/Input/WindowSystem/WindowSystemRegistry.h"
#include "Engine/Reflection/Types/MetaIndex.h"
#include "Engine/World/Properties/EntityParams.h"
#include "Engine/World/Worlds/WorldFile.h"
#include "Game/Materials/JorrMaterial.h"
#include "Game/Loading/CharacterToolFiles.h"
#include "Game/Puppet/PuppetSpineData.h"
#include "Game/LevelLogic/Spawning/SpawnEffectConfiguration.h"
#include "Game/Hud/TextEffects/TextEffectConfigs.h"
#include "Macro/Program/MacroProgram.h"
#include "ScriptLua/Interface/ScriptInterfaceService.h"
#include "ScriptLua/Sources/ScriptSource.h"

// The main thread keeps its name: on this platform it is the process's name.
static void StartMainThread(void) {
  // The start operation of MultiThreading_System; its stop operation, svcStopMultiThreadingSystem,
  // undoes the service's work from elsewhere.
  thrRegisterMainThread();
}

// Level 0.
static SVC_REGISTER(Console,                        "Core",               "Application", 0,  0,   SST_AUTOMATIC, svcStartConsole, svcStopConsole);
// Work at the stop only: the start slot takes the shared empty operation, so the row still has
// both functions. A service runs while the group's level is at least its own, which is why -1 is
// needed to stop level 0.
static SVC_REGISTER(ModdingSupport,                 "Core",               "Application", 0,  0,   SST_AUTOMATIC, staEmptyOperation, svcStopModdingSupport);
// The reverse case, with work at the start only. MultiThreading_System in the next row has its own
// start and stop.
static SVC_REGISTER(MultiThreading,                 "Core",               "Application", 0,  0,   SST_AUTOMATIC, svcStartMultiThreading, staEmptyOperation);
// StartMainThread is static in this file and has to be declared above this row.
static SVC_REGISTER(MultiThreading_System,          "Core",               "Application", 0,  0,   SST_AUTOMATIC, StartMainThread, svcStopMultiThreadingSystem);
// Both operations are empty here, yet the row keeps the service's name, level and number
// registered.
static SVC_REGISTER(InitialInteraction,             "Engine",             "Application", 0,  0,   SST_AUTOMATIC, staEmptyOperation, staEmptyOperation);
// Rows are sorted by level, then by the number after it, then by module and by name; a new row
// belongs at its place in that order.
static SVC_REGISTER(Assert,                         "Core",               "Application", 0,  1,   SST_AUTOMATIC, staEmptyOperation, staEmptyOperation);
// Nothing happens at the start; filShutdown runs when the group falls below level 0, so the files
// outlast the services of higher levels.
static SVC_REGISTER(FileSystem,                     "Core",               "Application", 0,  1,   SST_AUTOMATIC, staEmptyOperation, filShutdown);
// Level 0 keeps this up after the level 11 resource services, such as Texture and Mesh, have
// stopped at the engine's end.
static SVC_REGISTER(ResourceLoader,                 "Core",               "Application", 0,  2,   SST_AUTOMATIC, svcStartResourceLoader, svcStopResourceLoader);
static SVC_REGISTER(Window,                         "Core",               "Application", 0,  2,   SST_AUTOMATIC, staEmptyOperation, staEmptyOperation);
// The window system takes three rows of level 0: this implementation with the number 2,
// WindowSystemImp_Std with 3 and WindowSystem itself with 10.
static SVC_REGISTER(WindowSystemImp_Null,           "Core",               "Application", 0,  2,   SST_AUTOMATIC, wndStartWindowSystemImpNull, wndStopWindowSystemImpNull);
static SVC_REGISTER(WorkerThreadPool,               "Core",               "Application", 0,  2,   SST_AUTOMATIC, svcStartWorkerThreadPool, svcStopWorkerThreadPool);
// A stop without a start, like StreamSigning at level 2; the two go down at different levels,
// StreamSigning first.
static SVC_REGISTER(SignatureCatalog,               "Core",               "Application", 0,  3,   SST_AUTOMATIC, staEmptyOperation, svcStopSignatureCatalog);
static SVC_REGISTER(WindowSystemImp_Std,            "Core",               "Application", 0,  3,   SST_AUTOMATIC, wndStartWindowSystemImpStd, wndStopWindowSystemImpStd);
static SVC_REGISTER(ExecutionEnvironment,           "Core",               "Application", 0,  10,  SST_AUTOMATIC, staEmptyOperation, staEmptyOperation);
static SVC_REGISTER(MemoryBlockInjectors,           "Core",               "Application", 0,  10,  SST_AUTOMATIC, staEmptyOperation, staEmptyOperation);
static SVC_REGISTER(MetaIndex,                      "Core",               "Application", 0,  10,  SST_AUTOMATIC, mdStartMetaIndexService, mdStopMetaIndexService);
// The two operations carry different prefixes, svc and mod, but form one pair.
static SVC_REGISTER(ModuleLoader,                   "Core",               "Application", 0,  10,  SST_AUTOMATIC, svcStartModuleLoader, modStopModuleLoader);
static SVC_REGISTER(StorageDevice_System,           "Core",               "Application", 0,  10,  SST_AUTOMATIC, staEmptyOperation, staEmptyOperation);
static SVC_REGISTER(WindowSystem,                   "Core",               "Application", 0,  10,  SST_AUTOMATIC, wndStartWindowSystem, wndStopWindowSystem);
// An Engine service at level 0, so it stays up when the engine's end lowers the group to 10 and
// stops only at the core's end.
static SVC_REGISTER(Renderer,                       "Engine",             "Application", 0,  10,  SST_AUTOMATIC, renStartRendererService, renStopRendererService);
// This pool and VertexBufferPool sit at level 0 and the Texture service at 11: going up the pools
// are there first, and going down they outlive it.
static SVC_REGISTER(TextureCanvasPool,              "Engine",             "Application", 0,  10,  SST_AUTOMATIC, texStartTextureCanvasPool, texStopTextureCanvasPool);
static SVC_REGISTER(VertexBufferPool,               "Engine",             "Application", 0,  10,  SST_AUTOMATIC, gfxStartVertexBufferPool, gfxStopVertexBufferPool);
static SVC_REGISTER(MetaClipboard,                  "Core",               "Application", 0,  100, SST_AUTOMATIC, staEmptyOperation, staEmptyOperation);
// Shares the number 100 with MetaClipboard, the highest in level 0, but has real work at both
// ends.
static SVC_REGISTER(ResourceBrowseInfo,             "Core",               "Application", 0,  100, SST_AUTOMATIC, svcStartResourceBrowseInfo, svcStopResourceBrowseInfo);

// Level 1.
static SVC_REGISTER(Input,                          "Input",              "Application", 1,  10,  SST_AUTOMATIC, inpStartInputDevices, inpStopInputDevices);
// Level 1 keeps this list up around VibrationFX, which is at level 11: lowering the group to 10
// stops VibrationFX and leaves the list.
static SVC_REGISTER(VibroSyncList,                  "Input",              "Application", 1,  10,  SST_AUTOMATIC, vibStartVibroSyncListService, vibStopVibroSyncListService);

// Level 2.
static SVC_REGISTER(DummyWrapper,                   "Engine",             "Application", 2,  10,  SST_AUTOMATIC, gfxStartDummyDevice, gfxStopDummyDevice);
// Creates a device at the start and deletes it at the stop. Its number 20 sets it apart from
// DummyWrapper, which has 10 in the same level.
static SVC_REGISTER(GfxSoftwareRenderer,            "Engine",             "Application", 2,  20,  SST_AUTOMATIC, gfxCreateSoftwareRendererDevice, gfxDeleteSoftwareRendererDevice);
// This row and the next three share level 2 and the number 100, so neither value ranks them
// against each other; a service that depends on another of them cannot rely on these columns.
static SVC_REGISTER(Cryptography,                   "Core",               "Application", 2,  100, SST_AUTOMATIC, svcStartCryptography, svcStopCryptography);
static SVC_REGISTER(DebugConfig,                    "Core",               "Application", 2,  100, SST_AUTOMATIC, svcStartDebugConfig, svcStopDebugConfig);
static SVC_REGISTER(PerFrameUpdates,                "Core",               "Application", 2,  100, SST_AUTOMATIC, staEmptyOperation, staEmptyOperation);
// The start is empty while the stop has work, so the stop operation runs without a start of its
// own having prepared anything.
static SVC_REGISTER(StreamSigning,                  "Core",               "Application", 2,  100, SST_AUTOMATIC, staEmptyOperation, svcStopStreamSigning);

// Level 10.
static SVC_REGISTER(DecalBuilder,                   "Engine",             "Application", 10, 100, SST_AUTOMATIC, dclStartDecalBuilder, dclStopDecalBuilder);
// A registration without work of its own, separate from RConServer below.
static SVC_REGISTER(RConDebugging,                  "Engine",             "Application", 10, 100, SST_AUTOMATIC, staEmptyOperation, staEmptyOperation);
// One level under its protocols, the RConServer_ rows of level 11. The server is up before the
// group reaches them, and at the engine's end, when the group falls to 10, they leave the running
// levels while the server stays until the core's end.
static SVC_REGISTER(RConServer,                     "Engine",             "Application", 10, 100, SST_AUTOMATIC, rconStartServer, rconStopServer);
// Level 10 puts the script interface under ScriptSource at 11, so it is there before script
// sources are and remains after them.
static SVC_REGISTER(ScriptInterface,                "Engine",             "Application", 10, 100, SST_AUTOMATIC, svcStartScriptInterface, svcStopScriptInterface);

// Level 11.
static SVC_REGISTER(RConServer_File,                "Engine",             "Application", 11, 90,  SST_MANUAL   , rconStartFileServerProtocol, rconStopFileServerProtocol);
// The three RConServer_ rows and the three RConClient_ rows are the ones marked SST_MANUAL; every
// other row is SST_AUTOMATIC. A new protocol needs the same choice made on purpose.
static SVC_REGISTER(RConServer_Local,               "Engine",             "Application", 11, 90,  SST_MANUAL   , rconStartLocalServerProtocol, rconStopLocalServerProtocol);
// The server protocols have the number 90, the rest of level 11 has 100, including the matching
// client protocols.
static SVC_REGISTER(RConServer_Telnet,              "Engine",             "Application", 11, 90,  SST_MANUAL   , rconStartTelnetServerProtocol, rconStopTelnetServerProtocol);
static SVC_REGISTER(AnimationScheme,                "BrovikVimo_Project", "Application", 11, 100, SST_AUTOMATIC, staEmptyOperation, staEmptyOperation);
// From level 11 upwards services belong to the engine's run: the start-up's 20 covers them, and
// the fall to 10 at its end leaves them out.
static SVC_REGISTER(CCharacterTool,                 "BrovikVimo_Project", "Application", 11, 100, SST_AUTOMATIC, svcStartCharacterTool, svcStopCharacterTool);
static SVC_REGISTER(CharacterBehavior,              "BrovikVimo_Project", "Application", 11, 100, SST_AUTOMATIC, svcStartCharacterBehavior, svcStopCharacterBehavior);
static SVC_REGISTER(EntityParams,                   "BrovikVimo_Project", "Application", 11, 100, SST_AUTOMATIC, svcStartEntityParams, svcStopEntityParams);
// Distinct from MaterialAttributes further down, which is registered for the Engine module with
// operations of its own.
static SVC_REGISTER(Material,                       "BrovikVimo_Project", "Application", 11, 100, SST_AUTOMATIC, svcStartMaterial, svcStopMaterial);
static SVC_REGISTER(MovingAnimationScheme,          "BrovikVimo_Project", "Application", 11, 100, SST_AUTOMATIC, staEmptyOperation, staEmptyOperation);
static SVC_REGISTER(ParticleScheme,                 "BrovikVimo_Project", "Application", 11, 100, SST_AUTOMATIC, svcStartParticleScheme, svcStopParticleScheme);
// Empty at both ends, as are AnimationScheme and MovingAnimationScheme of the same module.
static SVC_REGISTER(ProjectileBallisticTableHolder, "BrovikVimo_Project", "Application", 11, 100, SST_AUTOMATIC, staEmptyOperation, staEmptyOperation);
static SVC_REGISTER(PuppetSpine,                    "BrovikVimo_Project", "Application", 11, 100, SST_AUTOMATIC, svcStartPuppetSpine, svcStopPuppetSpine);
static SVC_REGISTER(SoundScheme,                    "BrovikVimo_Project", "Application", 11, 100, SST_AUTOMATIC, svcStartSoundScheme, svcStopSoundScheme);
static SVC_REGISTER(SpawnEffectConfig,              "BrovikVimo_Project", "Application", 11, 100, SST_AUTOMATIC, svcStartSpawnEffectConfig, svcStopSpawnEffectConfig);
// The Core row of this level has no work; the loader's own start and stop are in ResourceLoader at
// level 0.
static SVC_REGISTER(Resource,                       "Core",               "Application", 11, 100, SST_AUTOMATIC, staEmptyOperation, staEmptyOperation);
static SVC_REGISTER(AnimSet,                        "Engine",             "Application", 11, 100, SST_AUTOMATIC, svcStartAnimSet, svcStopAnimSet);
// The one row of level 11 that has a start operation but an empty stop, so what the start sets up
// is not undone by this service.
static SVC_REGISTER(BuiltinColliders,               "Engine",             "Application", 11, 100, SST_AUTOMATIC, svcStartBuiltinColliders, staEmptyOperation);
static SVC_REGISTER(Destruction,                    "Engine",             "Application", 11, 100, SST_AUTOMATIC, staEmptyOperation, staEmptyOperation);
static SVC_REGISTER(FlareConfiguration,             "Engine",             "Application", 11, 100, SST_AUTOMATIC, svcStartFlareConfiguration, svcStopFlareConfiguration);
static SVC_REGISTER(Font,                           "Engine",             "Application", 11, 100, SST_AUTOMATIC, svcStartFont, svcStopFont);
static SVC_REGISTER(MacroProgram,                   "Engine",             "Application", 11, 100, SST_AUTOMATIC, svcStartMacroProgram, svcStopMacroProgram);
// Shares its level and number with Shader and Texture, so the columns give no order among the
// three.
static SVC_REGISTER(MaterialAttributes,             "Engine",             "Application", 11, 100, SST_AUTOMATIC, svcStartMaterialAttributes, svcStopMaterialAttributes);
static SVC_REGISTER(MechanismTemplate,              "Engine",             "Application", 11, 100, SST_AUTOMATIC, svcStartMechanismTemplate, svcStopMechanismTemplate);
static SVC_REGISTER(Mesh,                           "Engine",             "Application", 11, 100, SST_AUTOMATIC, svcStartMesh, svcStopMesh);
// A cache at the same level and number as Mesh, ModelConfig and Skeleton; an order among them
// cannot be read from these values.
static SVC_REGISTER(ModelCache,                     "Engine",             "Application", 11, 100, SST_AUTOMATIC, svcStartModelCache, svcStopModelCache);
static SVC_REGISTER(ModelConfig,                    "Engine",             "Application", 11, 100, SST_AUTOMATIC, svcStartModelConfig, svcStopModelConfig);
static SVC_REGISTER(Movie,                          "Engine",             "Application", 11, 100, SST_AUTOMATIC, svcStartMovie, svcStopMovie);
// The client side of the protocols has its own start and stop per protocol, so a client can be
// registered and handled apart from the server of the same kind.
static SVC_REGISTER(RConClient_File,                "Engine",             "Application", 11, 100, SST_MANUAL   , rconStartFileClientProtocol, rconStopFileClientProtocol);
static SVC_REGISTER(RConClient_Local,               "Engine",             "Application", 11, 100, SST_MANUAL   , rconStartLocalClientProtocol, rconStopLocalClientProtocol);
static SVC_REGISTER(RConClient_Telnet,              "Engine",             "Application", 11, 100, SST_MANUAL   , rconStartTelnetClientProtocol, rconStopTelnetClientProtocol);
// Its level is above ScriptInterface's, which keeps the interface in place for the whole time this
// service runs.
static SVC_REGISTER(ScriptSource,                   "Engine",             "Application", 11, 100, SST_AUTOMATIC, svcStartScriptSource, svcStopScriptSource);
static SVC_REGISTER(Shader,                         "Engine",             "Application", 11, 100, SST_AUTOMATIC, svcStartShader, svcStopShader);
static SVC_REGISTER(Skeleton,                       "Engine",             "Application", 11, 100, SST_AUTOMATIC, svcStartSkeleton, svcStopSkeleton);
static SVC_REGISTER(Sound,                          "Engine",             "Application", 11, 100, SST_AUTOMATIC, svcStartSound, svcStopSound);
// This row and TextResource are registrations only; TextEffect at the end of the level is the one
// with operations.
static SVC_REGISTER(Text,                           "Engine",             "Application", 11, 100, SST_AUTOMATIC, staEmptyOperation, staEmptyOperation);
static SVC_REGISTER(TextResource,                   "Engine",             "Application", 11, 100, SST_AUTOMATIC, staEmptyOperation, staEmptyOperation);
static SVC_REGISTER(Texture,                        "Engine",             "Application", 11, 100, SST_AUTOMATIC, svcStartTexture, svcStopTexture);
// The start registers the world file type and the stop unregisters it, so the type is known only
// while the group is at level 11 or higher.
static SVC_REGISTER(World,                          "Engine",             "Application", 11, 100, SST_AUTOMATIC, wldRegisterWorldFileType, wldUnregisterWorldFileType);
static SVC_REGISTER(VoiceResource,                  "Game",               "Application", 11, 100, SST_AUTOMATIC, staEmptyOperation, staEmptyOperation);
// Belongs to the Input module like the level 1 rows, but stops with the engine rather than with
// the core.
static SVC_REGISTER(VibrationFX,                    "Input",              "Application", 11, 100, SST_AUTOMATIC, svcStartVibrationFX, svcStopVibrationFX);
static SVC_REGISTER(Effect,                         "ProcRender",         "Application", 11, 100, SST_AUTOMATIC, svcStartEffect, svcStopEffect);
// The last row of level 11. CvarsHelp follows at 18, still below the 20 of the start-up, so it is
// covered by the same raise and goes down with the same fall to 10.
static SVC_REGISTER(TextEffect,                     "ProcRender",         "Application", 11, 100, SST_AUTOMATIC, svcStartTextEffect, svcStopTextEffect);

// Level 18.
static SVC_REGISTER(CvarsHelp,                      "Engine",             "Application", 18, 100, SST_AUTOMATIC, cvarStartHelpService, cvarStopHelpService);
