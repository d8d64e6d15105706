#pragma once
// What the renderer's program services hold between their start and their
// stop, and their stops: each stop gives every program handle and device
// object back, so a device restart rebuilds them. The starts come with the
// scene renderer that draws with them (the depth shader's is in
// DepthShaderService.h; the HDR buffers' service is in HDRBuffer.h).

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Graphics/Shader/ShaderConfig.h"

// "Service.DepthShader": the depth and shadow programs and the depth shader.
struct SDepthShaderService {
  INDEX dss_aiVertexPrograms[2] = {};
  INDEX dss_aiPixelPrograms[6] = {};
  Ptr<CShader> dss_pshDepthShader;
  // The shb_iShadowFormat the shadow pixel programs (3..5) were made for;
  // -1 while there are none.
  INDEX dss_iShadowFormat = -1;
};
// "Service.FastLightShader": "FastLightVS", "FixEdgesVS", the nine
// "FastLightPS" variants (slots 0..8), "FixEdgesPS" (slot 9) and the
// overdraw view mode's "OverdrawPS".
#define FLS_FIXEDGES_PS 9
struct SFastLightShaderService {
  INDEX fls_iFastLightVS = 0;
  INDEX fls_iFixEdgesVS = 0;
  INDEX fls_aiPixelPrograms[10] = {};
  INDEX fls_iOverdrawPS = 0;
};
// "Service.RescaleShader": "RescaleVS", the three "RescalePS" variants and
// the three 64 x 1 filter textures.
struct SRescaleShaderService {
  INDEX rss_iVertexProgram = 0;
  INDEX rss_aiPixelPrograms[3] = {};
  INDEX rss_aiFilterTextures[3] = {};
};

// "Service.AmbientShadowShader": "AmbientShadowVS" and "AmbientShadowPS",
// and the unit volume drawn under a model (its vertex and index buffers).
struct SAmbientShadowShaderService {
  INDEX ass_iVertexProgram = 0;
  INDEX ass_iPixelProgram = 0;
  INDEX ass_iVolumeVertices = 0;
  INDEX ass_iVolumeIndices = 0;
  INDEX ass_ctVolumeVertices = 0;
  INDEX ass_ctVolumeTriangles = 0;
};

extern SDepthShaderService ren_dssDepthShader;
extern SAmbientShadowShaderService ren_assAmbientShadowShader;
extern SFastLightShaderService ren_flsFastLightShader;
extern SRescaleShaderService ren_rssRescaleShader;

void renStopDepthShaderService(void);
void renStopFastLightShaderService(void);
void renStopRescaleShaderService(void);
void renStopAmbientShadowShaderService(void);
