/*
 * Declares the particle shader's programs on the GL device and releases them again, keeping the
 * handles in one global record. Two source texts give six programs, told apart by their defines:
 * sharp or soft, and on the vertex side also with or without RAIN. The drop placer is set last,
 * once both texts have been read, and cleared first when stopping.
 */
#include "Game/Project/Shaders/ParticleShaderService.h"
#include "Game/Project/Shaders/ParticleShader.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Programs/ProgramHandles.h"
#include "Engine/Graphics/Shader/Common/DropPlacement.h"
#include "Engine/Graphics/Shader/Render/ProgramReadiness.h"

SParticleShaderPrograms prj_pspParticlePrograms;

// On the GL device, with both slots' programs of placed drops able to draw.
static BOOL ParticleShaderPlacesDrops(void) {
  if (gfx_gaCurrentAPI != GFX_API_OGL) return FALSE;
  const SParticleShaderPrograms &psp = prj_pspParticlePrograms;
  for (INDEX iSlot = 0; iSlot < 2; iSlot++) {
    // A drop's vertex program is paired with the ordinary pixel program of the same slot, and one
    // pair that cannot draw is enough for FALSE.
    if (!shaCanDrawWithPrograms(psp.psp_aiDropVertex[iSlot], psp.psp_aiPixel[iSlot])) return FALSE;
  }
  return TRUE;
}

void svcStartParticleShader(void) {
  // Stopping before the device check clears the old handles and the placer even when the current
  // device is not GL.
  svcStopParticleShader();
  if (gfx_gaCurrentAPI != GFX_API_OGL) return;
  SParticleShaderPrograms &psp = prj_pspParticlePrograms;
  CString strText;
  if (!shaReadServiceSource("BrovikJorr3/Project/Shaders/ParticleShader.vsh", strText, TRUE)) return;
  psp.psp_aiVertex[PARTICLE_PROGRAM_SHARP] = gfx_pGfxDevice->DeclareVertexProgram(strText, "main", "SOFT=0;");
  psp.psp_aiVertex[PARTICLE_PROGRAM_SOFT] = gfx_pGfxDevice->DeclareVertexProgram(strText, "main", "SOFT=1;");
  psp.psp_aiDropVertex[PARTICLE_PROGRAM_SHARP] = gfx_pGfxDevice->DeclareVertexProgram(strText, "main", "SOFT=0;RAIN=1;");
  psp.psp_aiDropVertex[PARTICLE_PROGRAM_SOFT] = gfx_pGfxDevice->DeclareVertexProgram(strText, "main", "SOFT=1;RAIN=1;");
  // A failure here keeps the vertex programs already declared, but the drop placer stays null from
  // the stop above.
  if (!shaReadServiceSource("BrovikJorr3/Project/Shaders/ParticleShader.psh", strText, TRUE)) return;
  psp.psp_aiPixel[PARTICLE_PROGRAM_SHARP] = gfx_pGfxDevice->DeclarePixelProgram(strText, "main", "SOFT=0;");
  psp.psp_aiPixel[PARTICLE_PROGRAM_SOFT] = gfx_pGfxDevice->DeclarePixelProgram(strText, "main", "SOFT=1;");
  shaSetDropPlacer(mdTypeOf<CParticleShader>(), ParticleShaderPlacesDrops);
}

void svcStopParticleShader(void) {
  shaSetDropPlacer(mdTypeOf<CParticleShader>(), nullptr);
  shaReleaseVertexAndPixelPrograms(2, prj_pspParticlePrograms.psp_aiVertex, 2, prj_pspParticlePrograms.psp_aiPixel);
  // The drop programs share the pixel programs released just above, hence the count of 0 and the
  // null array.
  shaReleaseVertexAndPixelPrograms(2, prj_pspParticlePrograms.psp_aiDropVertex, 0, nullptr);
}
