/*
 * Sets up, empties and hands out the particle arrays. The step sizes fixed at construction keep
 * the arrays in proportion, and which set a caller gets depends on whether its thread has a
 * rendering environment.
 */
#include "Engine/Rendering/Particles/ParticleBatch.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Rendering/Environment/RenderingEnvironment.h"

CParticleBatch::CParticleBatch() {
  // One step stands for 1024 quads throughout: 1024 keys, 6 * 1024 indices and 4 * 1024 vertices.
  pb_apskKeys.SetAllocationStep(1024);
  pb_auwIndices.SetAllocationStep(6 * 1024);
  pb_aulIndices.SetAllocationStep(6 * 1024);
  pb_avPositions.SetAllocationStep(4 * 1024);
  pb_avTexCoords.SetAllocationStep(4 * 1024);
  pb_acolColors.SetAllocationStep(4 * 1024);
  pb_acolIllumination.SetAllocationStep(4 * 1024);
  pb_appPivots.SetAllocationStep(4 * 1024);
  pb_avPivotScratch.SetAllocationStep(4 * 1024);
}

void CParticleBatch::Clear(void) {
  pb_bOn = FALSE;
  pb_ctVertices = 0;
  pb_apskKeys.PopAll();
  pb_iMode = 0;
  pb_iBuffer = 0;
  pb_auwIndices.PopAll();
  pb_aulIndices.PopAll();
  pb_avPositions.PopAll();
  pb_avTexCoords.PopAll();
  pb_acolColors.PopAll();
  pb_acolIllumination.PopAll();
  pb_appPivots.PopAll();
  pb_psmlModifiers = nullptr;
  pb_pspMaterial = nullptr;
  pb_ptxTexture = nullptr;
  pb_iGfxTexture = 0;
  pb_idTextureArgument = IDENT();
  pb_iFirstUnflushed = 0;
}

CParticleBatch &renGetParticleBatch(void) {
  CRenderingEnvironment *pre = renGetRenderingEnvironment();
  if (pre != nullptr) return pre->re_pbParticles;
  // Made on the first call that finds no environment, and kept until the program ends.
  static CParticleBatch s_pb;
  return s_pb;
}
