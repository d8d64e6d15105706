#include "Game/Project/Shaders/ParticleShaderService.h"
#include "Game/Project/Shaders/ParticleShader.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Programs/ProgramHandles.h"

SParticleShaderPrograms prj_pspParticlePrograms;

void svcStartParticleShader(void) {
  svcStopParticleShader();
  if (gfx_gaCurrentAPI != GFX_API_OGL) return;
  SParticleShaderPrograms &psp = prj_pspParticlePrograms;
  CString strText;
  if (!shaReadServiceSource("BrovikJorr3/Project/Shaders/ParticleShader.vsh", strText, TRUE)) return;
  psp.psp_aiVertex[PARTICLE_PROGRAM_SHARP] = gfx_pGfxDevice->DeclareVertexProgram(strText, "main", "SOFT=0;");
  psp.psp_aiVertex[PARTICLE_PROGRAM_SOFT] = gfx_pGfxDevice->DeclareVertexProgram(strText, "main", "SOFT=1;");
  if (!shaReadServiceSource("BrovikJorr3/Project/Shaders/ParticleShader.psh", strText, TRUE)) return;
  psp.psp_aiPixel[PARTICLE_PROGRAM_SHARP] = gfx_pGfxDevice->DeclarePixelProgram(strText, "main", "SOFT=0;");
  psp.psp_aiPixel[PARTICLE_PROGRAM_SOFT] = gfx_pGfxDevice->DeclarePixelProgram(strText, "main", "SOFT=1;");
}

void svcStopParticleShader(void) {
  shaReleaseVertexAndPixelPrograms(2, prj_pspParticlePrograms.psp_aiVertex, 2, prj_pspParticlePrograms.psp_aiPixel);
}
