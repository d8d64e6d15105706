/*
 * Fills the shared record ren_assAmbientShadowShader with a compiled program pair and two static
 * buffers that hold a unit cube. On a device that makes no programs it returns before touching the
 * record. It overwrites the handles without releasing them, so a restart has to run the stop
 * first.
 */
#include "Engine/Rendering/ProgramServices/AmbientShadowService.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Utility/UtilityPrograms.h"
#include "Engine/Rendering/ProgramServices/ProgramServiceStops.h"

void renStartAmbientShadowShaderService(void) {
  if (!shaDeviceMakesPrograms()) return;
  const CString strText = shaReadRequiredProgramSource("Engine/Rendering/AmbientShadowShader.sh");
  SAmbientShadowShaderService &ass = ren_assAmbientShadowShader;
  shaCreateProgramPairFromText(strText, "AmbientShadowVS", "AmbientShadowPS", "", ass.ass_iVertexProgram,
                               ass.ass_iPixelProgram);
  static const FLOAT afVertices[8 * 3] = {
    -0.5f, -0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, -0.5f,
    -0.5f, -0.5f, 0.5f,  0.5f, -0.5f, 0.5f,  0.5f, 0.5f, 0.5f,  -0.5f, 0.5f, 0.5f,
  };
  // Counter-clockwise seen from outside.
  static const UWORD auwIndices[12 * 3] = {
    0, 3, 2, 0, 2, 1,  4, 5, 6, 4, 6, 7,  0, 1, 5, 0, 5, 4,
    3, 7, 6, 3, 6, 2,  0, 4, 7, 0, 7, 3,  1, 2, 6, 1, 6, 5,
  };
  CGfxDevice *pgd = gfx_pGfxDevice;
  ass.ass_iVolumeVertices = pgd->CreateBuffer(GFX_STATIC, GFX_FLOAT3, sizeof(afVertices), afVertices);
  ass.ass_iVolumeIndices = pgd->CreateBuffer(GFX_STATIC, GFX_UWORD, sizeof(auwIndices), auwIndices);
  // Kept by hand in step with the tables: 24 floats at three a corner are 8 vertices, 36 indices
  // at three a triangle are 12 triangles, two a face.
  ass.ass_ctVolumeVertices = 8;
  ass.ass_ctVolumeTriangles = 12;
}
