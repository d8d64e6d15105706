/*
 * Keeps one table of program handles for the image passes and draws their full-screen quads.
 * Declaring empties the table and fills it again from one source text; the blur lookup and the
 * quad drawing then read handles from it. A handle of 0 stands for a missing program throughout,
 * and the draw functions answer it with FALSE. The quad functions set only the vertex side, so the
 * pixel program and textures must be set before the call.
 */
#include "Engine/Rendering/ProgramServices/EffectPrograms.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Programs/ProgramHandles.h"
#include "Engine/Graphics/Shader/Utility/UtilityPrograms.h"

SEffectPrograms ren_epEffectPrograms;

// Every handle of the table, in one walk.
static INDEX *const _apiHandles[] = {
  &ren_epEffectPrograms.ep_iDepthBlurPS,    &ren_epEffectPrograms.ep_iDistanceCuePS,
  &ren_epEffectPrograms.ep_iLightStreaksPS, &ren_epEffectPrograms.ep_iAddTexturesPS,
  &ren_epEffectPrograms.ep_iDownsample2x2PS, &ren_epEffectPrograms.ep_iDownsample4x4PS,
  &ren_epEffectPrograms.ep_iScreenQuadVS,
};

void renReleaseEffectPrograms(void) {
  SEffectPrograms &ep = ren_epEffectPrograms;
  shaReleaseProgramHandles(REN_GAUSSIAN_BLUR_PROGRAMS, ep.ep_aiGaussianBlurPS);
  // The blur programs are an array and go in one call above; this loop covers the single handles.
  // A handle added to the struct must be added to _apiHandles too, or it is never released.
  for (INDEX *piHandle : _apiHandles) shaReleaseProgramHandles(1, piHandle);
}

void renDeclareEffectPrograms(const CString &strEffectsText) {
  // Done before the device check, so the old handles are not lost by being overwritten, and the
  // table is also emptied where no new programs can be made.
  renReleaseEffectPrograms();
  if (!shaDeviceMakesPrograms()) return;
  CGfxDevice *pgd = gfx_pGfxDevice;
  SEffectPrograms &ep = ren_epEffectPrograms;
  const char *strText = (const char *)strEffectsText;
  for (INDEX i = 0; i < REN_MAX_BLUR_SAMPLES; i++) {
    // Slot i takes i + 1 samples: slot 0 is compiled with BLUR_SAMPLES=1 and slot 24 with
    // BLUR_SAMPLES=25.
    const CString strMacros = CString::PrintF("BLUR_SAMPLES=%1", i + 1);
    ep.ep_aiGaussianBlurPS[i] = pgd->DeclarePixelProgram(strText, "GaussianBlurPS", (const char *)strMacros);
  }
  const CString strMore = CString::PrintF("BLUR_SAMPLES=%1;MORE_SAMPLES=1", REN_MAX_BLUR_SAMPLES);
  ep.ep_aiGaussianBlurPS[REN_MAX_BLUR_SAMPLES] = pgd->DeclarePixelProgram(strText, "GaussianBlurPS", (const char *)strMore);
  ep.ep_iDepthBlurPS = pgd->DeclarePixelProgram(strText, "DepthBlurPS", "");
  ep.ep_iDistanceCuePS = pgd->DeclarePixelProgram(strText, "DistanceCuePS", "");
  ep.ep_iLightStreaksPS = pgd->DeclarePixelProgram(strText, "LightStreaksPS", "");
  ep.ep_iAddTexturesPS = pgd->DeclarePixelProgram(strText, "AddTexturesPS", "");
  ep.ep_iDownsample2x2PS = pgd->DeclarePixelProgram(strText, "Downsample2x2", "");
  ep.ep_iDownsample4x4PS = pgd->DeclarePixelProgram(strText, "Downsample4x4", "");
  ep.ep_iScreenQuadVS = pgd->DeclareVertexProgram(strText, "ScreenQuadVS", "");
}

BOOL renDeclareEffectProgramsFromSource(void) {
  if (!shaDeviceMakesPrograms()) return FALSE;
  CString strText;
  // A failed read returns before the release inside renDeclareEffectPrograms, so programs declared
  // earlier survive it.
  if (!shaReadProgramSource(REN_EFFECTS_SOURCE, strText)) return FALSE;
  renDeclareEffectPrograms(strText);
  return TRUE;
}

INDEX renGetGaussianBlurProgram(INDEX ctSamples) {
  if (ctSamples < 1) return 0;
  // 1 sample gives slot 0, 25 gives slot 24, and 26 or more gives slot 25, the variant that takes
  // its count from constants.
  const INDEX i = ctSamples > REN_MAX_BLUR_SAMPLES ? REN_MAX_BLUR_SAMPLES : ctSamples - 1;
  return ren_epEffectPrograms.ep_aiGaussianBlurPS[i];
}

BOOL renDrawUnitQuad(INDEX iVertexProgram) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || iVertexProgram == 0) return FALSE;
  // Culling and clip planes are saved here and put back after the draw. The vertex program and
  // stream 0 are not restored, so a later draw has to set its own.
  const GfxPolyFace gpfCull = pgd->gd_gpfCullFace;
  const ULONG ulClipPlanes = pgd->gd_ulClipPlanes;
  // With culling off the winding of the quad does not matter, so a vertex program may mirror it
  // with a negative scale.
  pgd->SetCullFace(GFX_NONE);
  pgd->EnableClipPlanes(0);
  pgd->SetProgram(GFX_VERTEX_PROG, iVertexProgram);
  static const FLOAT afQuad[8] = {0, 0, 0, 1, 1, 1, 1, 0};
  pgd->ResetStreams(0xFFFF);
  pgd->SetStreamFromMemory(0, afQuad, GFX_FLOAT2, sizeof(afQuad), 2 * sizeof(FLOAT));
  pgd->DrawPrimitives(GFX_QUADS, 1, 0);
  pgd->EnableClipPlanes(ulClipPlanes);
  pgd->SetCullFace(gpfCull);
  return TRUE;
}

BOOL renDrawScreenQuad(const Vector4f &vTexCoord, const Vector4f &vPosition) {
  // The first four floats become constant 0 and the last four constant 1. A vPosition of (0.5,
  // 0.5, 0.5, 0) maps u to 0.5..1 and v to 0..0.5, the upper right quarter of the draw port.
  const FLOAT afConstants[8] = {vTexCoord.x, vTexCoord.y, vTexCoord.z, vTexCoord.w,
                                vPosition.x, vPosition.y, vPosition.z, vPosition.w};
  const INDEX iVertexProgram = ren_epEffectPrograms.ep_iScreenQuadVS;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || iVertexProgram == 0) return FALSE;
  pgd->SetProgram(GFX_VERTEX_PROG, iVertexProgram);
  pgd->SetVertexProgramConstantsF(0, 2, afConstants);
  return renDrawUnitQuad(iVertexProgram);
}
