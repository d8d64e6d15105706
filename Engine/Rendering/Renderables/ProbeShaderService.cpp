/*
 * Keeps the GPU objects of the probe previews in one global record, ren_pssProbeShader. Starting
 * compiles both programs from one source text, then makes the vertex layout and the sphere buffer;
 * stopping gives them back and clears the record. Stop before starting again, since a start
 * overwrites the handles without releasing the old ones.
 */
#include "Engine/Rendering/Renderables/ProbeShaderService.h"
#include "Engine/Rendering/Renderables/ProbeSphere.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Utility/UtilityPrograms.h"

SProbeShaderService ren_pssProbeShader;
const GfxUsageType ren_agutProbeVertex[PROBE_VERTEX_ELEMENTS] = {GFX_FLOAT3, GFX_FLOAT3, GFX_FLOAT2, GFX_COLOR,
                                                                  GFX_FLOAT4};

void svcStartProbeShader(void) { renStartProbeShaderFrom("Engine/Rendering/Renderables/ProbeShader.sh"); }

void renStartProbeShaderFrom(const char *strSourceName) {
  if (!shaDeviceMakesPrograms()) return;
  SProbeShaderService &pss = ren_pssProbeShader;
  // A source replaced on disk may be unreadable: logged, and the previews
  // draw nothing, rather than ending the program.
  CString strText;
  if (!shaReadProgramSource(strSourceName, strText)) return;
  CGfxDevice *pgd = gfx_pGfxDevice;
  pss.pss_iVertexProgram = pgd->CreateVertexProgram(strText, "ProbeVS", "");
  pss.pss_iPixelProgram = pgd->CreatePixelProgram(strText, "ProbePS", "");
  pss.pss_uqVertexLayout = gfxMakeVertexLayout(ren_agutProbeVertex, PROBE_VERTEX_ELEMENTS);
  // Also writes the triangle count, which stays 0 when no buffer could be made.
  pss.pss_iSphereBuffer = shaCreateUnitSphereBuffer(PROBE_SPHERE_LEVEL, pss.pss_ctSphereTriangles);
}

void svcStopProbeShader(void) {
  SProbeShaderService &pss = ren_pssProbeShader;
  shaReleaseProgramPair(pss.pss_iVertexProgram, pss.pss_iPixelProgram);
  pss.pss_uqVertexLayout = 0;
  // The device may already be gone at shutdown; the handle is cleared below either way.
  if (pss.pss_iSphereBuffer != 0 && gfx_pGfxDevice != nullptr) gfx_pGfxDevice->DeleteBuffer(pss.pss_iSphereBuffer);
  pss.pss_iSphereBuffer = 0;
  pss.pss_ctSphereTriangles = 0;
}
