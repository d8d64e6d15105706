// The probe shader's service on the software device makes nothing: no
// programs, no layout and no sphere (the GL device's side is in
// RenderablesOGL).
#include "Engine/Rendering/Renderables/ProbeShaderService.h"
#include "Engine/Graphics/DeviceSoft/GfxDeviceSWR.h"
#include "Engine/Graphics/GfxDevice.h"
#include <gtest/gtest.h>

TEST(ProbeShaderService, TheSoftwareDeviceGetsNothing) {
  CGfxDevice *pgdPrevious = gfx_pGfxDevice;
  const GfxAPI gaPrevious = gfx_gaCurrentAPI;
  CGfxDeviceSWR *pgd = new CGfxDeviceSWR;
  gfx_pGfxDevice = pgd;
  gfx_gaCurrentAPI = GFX_API_SWR;
  svcStartProbeShader();
  const SProbeShaderService pss = ren_pssProbeShader;
  svcStopProbeShader();
  gfx_pGfxDevice = pgdPrevious;
  gfx_gaCurrentAPI = gaPrevious;
  delete pgd;
  EXPECT_EQ(pss.pss_iVertexProgram, 0);
  EXPECT_EQ(pss.pss_iPixelProgram, 0);
  EXPECT_EQ(pss.pss_uqVertexLayout, 0u);
  EXPECT_EQ(pss.pss_iSphereBuffer, 0);
}

TEST(ProbeShaderService, TheVertexLayoutHoldsFiveStreams) {
  const UQUAD uq = gfxMakeVertexLayout(ren_agutProbeVertex, PROBE_VERTEX_ELEMENTS);
  EXPECT_EQ(gfxCountVertexLayoutElements(uq), 5);
  EXPECT_EQ(uq, 0xB19AAULL);
}
