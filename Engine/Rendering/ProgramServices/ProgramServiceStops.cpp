/*
 * Defines the records that the program services fill at their start, and empties them at their
 * stop. Textures and buffers are deleted only while a device exists, but their handles are zeroed
 * once handled either way, so a later start does not find stale ones.
 */
#include "Engine/Rendering/ProgramServices/ProgramServiceStops.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Programs/ProgramHandles.h"

SDepthShaderService ren_dssDepthShader;
SFastLightShaderService ren_flsFastLightShader;
SRescaleShaderService ren_rssRescaleShader;

void renStopDepthShaderService(void) {
  SDepthShaderService &dss = ren_dssDepthShader;
  shaReleaseVertexAndPixelPrograms(2, dss.dss_aiVertexPrograms, 6, dss.dss_aiPixelPrograms);
  // With -1 here renUpdateDepthShadowPrograms returns at once, so a format change after the stop
  // does not compile programs for a stopped service.
  dss.dss_iShadowFormat = -1;
  dss.dss_pshDepthShader = nullptr;
}

void renStopFastLightShaderService(void) {
  SFastLightShaderService &fls = ren_flsFastLightShader;
  if (fls.fls_iFastLightVS != 0) {
    // The two handles are separate fields and are gathered in a local array for one release call.
    // That call sees only the copies, so the fields have to be zeroed by hand below.
    INDEX aiVertex[2] = {fls.fls_iFastLightVS, fls.fls_iFixEdgesVS};
    shaReleaseProgramHandles(2, aiVertex);
    fls.fls_iFastLightVS = fls.fls_iFixEdgesVS = 0;
  }
  // All ten slots go at once, the edge fix in slot FLS_FIXEDGES_PS included.
  shaReleaseProgramHandles(10, fls.fls_aiPixelPrograms);
  shaReleaseProgramHandles(1, &fls.fls_iOverdrawPS);
}

void renStopRescaleShaderService(void) {
  SRescaleShaderService &rss = ren_rssRescaleShader;
  shaReleaseVertexAndPixelPrograms(1, &rss.rss_iVertexProgram, 3, rss.rss_aiPixelPrograms);
  if (rss.rss_aiFilterTextures[0] != 0) {
    for (INDEX &iTexture : rss.rss_aiFilterTextures) {
      if (iTexture != 0 && gfx_pGfxDevice != nullptr) gfx_pGfxDevice->DeleteTexture(iTexture);
      iTexture = 0;
    }
  }
}

SAmbientShadowShaderService ren_assAmbientShadowShader;

void renStopAmbientShadowShaderService(void) {
  SAmbientShadowShaderService &ass = ren_assAmbientShadowShader;
  if (ass.ass_iVertexProgram != 0) {
    shaReleaseVertexAndPixelPrograms(1, &ass.ass_iVertexProgram, 1, &ass.ass_iPixelProgram);
  }
  // Walks pointers to the fields rather than their values, so that the handles in the record
  // itself are zeroed.
  for (INDEX *piBuffer : {&ass.ass_iVolumeVertices, &ass.ass_iVolumeIndices}) {
    if (*piBuffer != 0 && gfx_pGfxDevice != nullptr) gfx_pGfxDevice->DeleteBuffer(*piBuffer);
    *piBuffer = 0;
  }
  ass.ass_ctVolumeVertices = ass.ass_ctVolumeTriangles = 0;
}
