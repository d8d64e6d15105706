/*
 * Makes a recording device the current one for the lifetime of a scene, with the engine's shader
 * sources and module file registered and one triangle in the streams; the destructor resets the
 * streams and restores the previous device.
 */
#include "Engine/Graphics/Tests/Shader/Utility/UtilityTestDevice.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Files/Modules/ModuleFiles.h"

CUtdScene::CUtdScene() {
  // Taken before the device is replaced below, as the destructor needs it.
  us_pgdPrevious = gfx_pGfxDevice;
  CExceptionContext ec;
  PIX w = 0, h = 0;
  us_ud.Initialize(ec, w, h, 0);
  gfx_pGfxDevice = &us_ud;
  shaRegisterEngineSources();
  modCreateEngineModuleFile();
  static const FLOAT afPositions[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  shaResetStreams();
  shaSetPrimitives(GFX_TRIANGLES, 1, 0);
  shaSetStreamFromMemory(SHA_POSITION, afPositions, GFX_FLOAT3, sizeof(afPositions), 12, IDENT());
}

CUtdScene::~CUtdScene() {
  shaResetStreams();
  gfx_pGfxDevice = us_pgdPrevious;
}
