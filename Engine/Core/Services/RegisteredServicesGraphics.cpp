// The services of the groups "GFX" and "Shaders", raised by the application's
// start-up once the graphics device exists. The shader services make their
// GPU programs on start and delete them on stop; the ones of BillBoardShader,
// BitmapShader, BlendLayersShader, PolyBumpShader, ReflectionShader,
// ShadeShader, SpecularShader, TerrainShader and WaterShader have no start
// (their programs are made on first use).
#include "Engine/Core/Services/Service.h"
#include "Engine/Graphics/Buffers/GfxLeasing.h"
#include "Engine/Core/Startup/StaticRegistration.h"
#include "Engine/Graphics/Shader/Depth/DepthShaderSWR.h"
#include "Engine/Graphics/Shader/Utility/BlurPrograms.h"
#include "Engine/Graphics/Shader/Utility/ColorConvProgram.h"
#include "Engine/Graphics/Shader/Utility/DefaultShader.h"
#include "Engine/Graphics/Shader/Utility/TextureMetricsShader.h"
#include "Engine/Graphics/Texture/Bakers/BakeShaders.h"
#include "Engine/Rendering/ModelGroups/ExpandEdges.h"
#include "Engine/Rendering/HDRBuffer.h"
#include "Engine/Rendering/ProgramServices/AmbientShadowService.h"
#include "Engine/Rendering/ProgramServices/DepthShaderService.h"
#include "Engine/Rendering/FastLights/FastLightShaderService.h"
#include "Engine/Rendering/ProgramServices/ProgramServiceStops.h"
#include "Engine/Rendering/ProgramServices/RescaleShaderService.h"
#include "Engine/Rendering/Renderables/ProbeShaderService.h"
#include "ProcRender/Crumbs/CrumbsBakerShader.h"
#include "ProcRender/PostProcessing/PostProcessingShader.h"
#include "ProcRender/WaterRippler/WaterRipplerServices.h"
#include "Shaders/Simple/SimpleShaderPrograms.h"
#include "Game/Project/Shaders/Architecture/ArchitectureShaderService.h"
#include "Game/Project/Shaders/MultiLayer/MultiLayerShaderService.h"
#include "Game/Project/Shaders/ParticleShaderService.h"
#include "Game/Project/Shaders/Grass/GrassShaderService.h"
#include "Game/Project/Shaders/Vegetation/VegetationShaderService.h"
#include "Shaders/Plain/PlainShaderService.h"

// Group "GFX", level 0.
static SVC_REGISTER(LauncherCrashInterceptor, "Launcher",           "GFX", 0,  0,   SST_AUTOMATIC, staEmptyOperation, staEmptyOperation);

// Group "GFX", level 2.
static SVC_REGISTER(HDRRendering,             "Engine",             "GFX", 2,  100, SST_AUTOMATIC, renStartHDRRenderingService, renStopHDRRenderingService);
static SVC_REGISTER(ResourceLeasing_GFX,      "Engine",             "GFX", 2,  100, SST_AUTOMATIC, staEmptyOperation, gfxStopResourceLeasing);
static SVC_REGISTER(WaterRippler,             "ProcRender",         "GFX", 2,  100, SST_AUTOMATIC, svcStartWaterRippler, svcStopWaterRippler);

// Group "Shaders", level 2, by module.
static SVC_REGISTER(ArchitectureShader, "BrovikVimo_Project", "Shaders", 2, 100, SST_AUTOMATIC, shaSetupArchitecturePrograms, shaReleaseArchitecturePrograms);
static SVC_REGISTER(GrassShader,        "BrovikVimo_Project", "Shaders", 2, 100, SST_AUTOMATIC, svcStartGrassShader, svcStopGrassShader);
static SVC_REGISTER(MultiLayerShader,   "BrovikVimo_Project", "Shaders", 2, 100, SST_AUTOMATIC, shaSetupMultiLayerPrograms, shaReleaseMultiLayerPrograms);
static SVC_REGISTER(ParticleShader,     "BrovikVimo_Project", "Shaders", 2, 100, SST_AUTOMATIC, svcStartParticleShader, svcStopParticleShader);
static SVC_REGISTER(VegetationShader,   "BrovikVimo_Project", "Shaders", 2, 100, SST_AUTOMATIC, svcStartVegetationShader, svcStopVegetationShader);

static SVC_REGISTER(AmbientOcclusionShader,    "Engine",             "Shaders", 2, 100, SST_AUTOMATIC, staEmptyOperation, staEmptyOperation);
static SVC_REGISTER(AmbientShadowShader,       "Engine",             "Shaders", 2, 100, SST_AUTOMATIC, renStartAmbientShadowShaderService, renStopAmbientShadowShaderService);
static SVC_REGISTER(BlurShader,                "Engine",             "Shaders", 2, 100, SST_AUTOMATIC, svcStartBlurShader, svcStopBlurShader);
static SVC_REGISTER(ColorConvShader,           "Engine",             "Shaders", 2, 100, SST_AUTOMATIC, svcStartColorConvShader, svcStopColorConvShader);
static SVC_REGISTER(DefaultShader,             "Engine",             "Shaders", 2, 100, SST_AUTOMATIC, svcStartDefaultShader, svcStopDefaultShader);
static SVC_REGISTER(DepthRendering,            "Engine",             "Shaders", 2, 100, SST_AUTOMATIC, svcStartDepthRendering, svcStopDepthRendering);
static SVC_REGISTER(DepthShader,               "Engine",             "Shaders", 2, 100, SST_AUTOMATIC, renStartDepthShaderService, renStopDepthShaderService);
static SVC_REGISTER(EdgeAAShader,              "Engine",             "Shaders", 2, 100, SST_AUTOMATIC, staEmptyOperation, staEmptyOperation);
static SVC_REGISTER(FastLightShader,           "Engine",             "Shaders", 2, 100, SST_AUTOMATIC, renStartFastLightShaderService, renStopFastLightShaderService);
static SVC_REGISTER(HeightShader,              "Engine",             "Shaders", 2, 100, SST_AUTOMATIC, svcStartHeightShader, svcStopHeightShader);
static SVC_REGISTER(InverseRendering,          "Engine",             "Shaders", 2, 100, SST_AUTOMATIC, svcStartInverseRendering, svcStopInverseRendering);
static SVC_REGISTER(ProbeShader,               "Engine",             "Shaders", 2, 100, SST_AUTOMATIC, svcStartProbeShader, svcStopProbeShader);
static SVC_REGISTER(RenderingCacheExpandEdges, "Engine",             "Shaders", 2, 100, SST_AUTOMATIC, renStartRenderingCacheExpandEdges, renStopRenderingCacheExpandEdges);
static SVC_REGISTER(RescaleShader,             "Engine",             "Shaders", 2, 100, SST_AUTOMATIC, renStartRescaleShaderService, renStopRescaleShaderService);
static SVC_REGISTER(SimpleShaders,             "Engine",             "Shaders", 2, 100, SST_AUTOMATIC, svcStartSimpleShaders, svcStopSimpleShaders);
static SVC_REGISTER(SlopeShader,               "Engine",             "Shaders", 2, 100, SST_AUTOMATIC, svcStartSlopeShader, svcStopSlopeShader);
static SVC_REGISTER(TextureMetricsShader,      "Engine",             "Shaders", 2, 100, SST_AUTOMATIC, svcStartTextureMetricsShader, svcStopTextureMetricsShader);

static SVC_REGISTER(CrumbsBakerShader,       "ProcRender",         "Shaders", 2, 100, SST_AUTOMATIC, svcStartCrumbsBakerShader, svcStopCrumbsBakerShader);
static SVC_REGISTER(PostProcessingShader,    "ProcRender",         "Shaders", 2, 100, SST_AUTOMATIC, svcStartPostProcessingShader, svcStopPostProcessingShader);
static SVC_REGISTER(WaterMapAnimatorShader,  "ProcRender",         "Shaders", 2, 100, SST_AUTOMATIC, svcStartWaterMapAnimatorShader, svcStopWaterMapAnimatorShader);
static SVC_REGISTER(WaterMapDisruptorShader, "ProcRender",         "Shaders", 2, 100, SST_AUTOMATIC, svcStartWaterMapDisruptorShader, svcStopWaterMapDisruptorShader);
static SVC_REGISTER(WaterMapToBumpMapShader, "ProcRender",         "Shaders", 2, 100, SST_AUTOMATIC, svcStartWaterMapToBumpMapShader, svcStopWaterMapToBumpMapShader);

static SVC_REGISTER(BillBoardShader,      "Shaders",            "Shaders", 2, 100, SST_AUTOMATIC, staEmptyOperation, staEmptyOperation);
static SVC_REGISTER(BitmapShader,         "Shaders",            "Shaders", 2, 100, SST_AUTOMATIC, staEmptyOperation, staEmptyOperation);
static SVC_REGISTER(BlendLayersShader,    "Shaders",            "Shaders", 2, 100, SST_AUTOMATIC, staEmptyOperation, staEmptyOperation);
static SVC_REGISTER(PlainShader,          "Shaders",            "Shaders", 2, 100, SST_AUTOMATIC, svcStartPlainShader, svcStopPlainShader);
static SVC_REGISTER(PolyBumpShader,       "Shaders",            "Shaders", 2, 100, SST_AUTOMATIC, staEmptyOperation, staEmptyOperation);
static SVC_REGISTER(ReflectionShader,     "Shaders",            "Shaders", 2, 100, SST_AUTOMATIC, staEmptyOperation, staEmptyOperation);
static SVC_REGISTER(ShadeShader,          "Shaders",            "Shaders", 2, 100, SST_AUTOMATIC, staEmptyOperation, staEmptyOperation);
static SVC_REGISTER(SpecularShader,       "Shaders",            "Shaders", 2, 100, SST_AUTOMATIC, staEmptyOperation, staEmptyOperation);
static SVC_REGISTER(TerrainShader,        "Shaders",            "Shaders", 2, 100, SST_AUTOMATIC, staEmptyOperation, staEmptyOperation);
static SVC_REGISTER(WaterShader,          "Shaders",            "Shaders", 2, 100, SST_AUTOMATIC, staEmptyOperation, staEmptyOperation);
