/*
 * SetUp builds a fresh device and canvas for each test, and drawing lands in two vectors that the
 * test then reads back through Pixel, Depth and CountPixels. The device global is swapped for the
 * test's duration, so TearDown has to run to put the former device back. The write counter is
 * separate: its static routine tallies calls by pixel index in one list shared by the whole
 * process.
 */
#pragma once
// A software device made current over a render canvas whose colour and depth
// buffers are the test's own memory; no window and no display.

#include "Engine/Graphics/DeviceSoft/GfxDeviceSWR.h"
#include "Engine/Graphics/Device/GfxDeviceGlobals.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Tests/FreshGfxTables.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <gtest/gtest.h>
#include <cstring>
#include <vector>

// A depth as the bit pattern the buffers hold.
inline ULONG SoftDepthBits(FLOAT f) {
  ULONG ul;
  memcpy(&ul, &f, 4);
  return ul;
}

class SoftDeviceFixture : public testing::Test {
protected:
  static constexpr PIX sdf_pixWidth = 64;
  static constexpr PIX sdf_pixHeight = 48;
  CGfxDevice *sdf_pgdBefore = nullptr;
  CGfxDeviceSWR *sdf_pgd = nullptr;
  CRenderCanvas *sdf_pcv = nullptr;
  std::vector<ULONG> sdf_aulColor, sdf_aulDepth;

  void SetUp() override { MakeCanvas(sdf_pixWidth, sdf_pixHeight); }
  void MakeCanvas(PIX pixWidth, PIX pixHeight) {
    gfxStartDummyDevice();
    sdf_pgdBefore = gfx_pGfxDevice;
    sdf_pgd = new CGfxDeviceSWR;
    gfx_pGfxDevice = sdf_pgd;
    sdf_aulColor.assign((size_t)pixWidth * pixHeight, 0xFF000000UL);
    sdf_aulDepth.assign((size_t)pixWidth * pixHeight, DepthBits(1.0f));
    sdf_pcv = sdf_pgd->CreateRenderCanvas(pixWidth, pixHeight, TRUE, GFX_RGBA8, GFX_DMAIN, 1);
    // The canvas draws straight into these vectors, so they may be refilled in place but not
    // resized while it is bound.
    gfxBindSoftwareCanvasMemory(sdf_pgd, sdf_pcv, sdf_aulColor.data(), sdf_aulDepth.data(), pixWidth, pixHeight);
    sdf_pgd->SetDrawPort(sdf_pcv->cv_pdpDrawPort, 0);
    gfxResetViewTransform();
    sdf_pgd->SetCullFace(GFX_NONE);
    gfuSetSimpleShader(GFU_SHD_POS);
    gfuSetSimpleColor(0xFFFFFFFFUL);
  }
  void TearDown() override {
    gfxClearDrawPortStack();
    sdf_pgd->DeleteCanvas(sdf_pcv);
    // The global goes back before the delete, so it does not point at a freed device.
    gfx_pGfxDevice = sdf_pgdBefore;
    delete sdf_pgd;
    GfxTestForgetTables();
    gfxStopDummyDevice();
  }

  static ULONG DepthBits(FLOAT f) { return SoftDepthBits(f); }
  // Rows follow each other at the canvas's width, so (8, 20) on 64 columns is element 1288;
  // coordinates are not checked.
  ULONG &Pixel(PIX x, PIX y) { return sdf_aulColor[(size_t)y * sdf_pcv->cv_pixWidth + x]; }
  ULONG &Depth(PIX x, PIX y) { return sdf_aulDepth[(size_t)y * sdf_pcv->cv_pixWidth + x]; }
  INDEX CountPixels(ULONG ul) const {
    INDEX ct = 0;
    for (ULONG u : sdf_aulColor) ct += u == ul;
    return ct;
  }

  // Triangles from screen positions (x, y, depth 0..1) in memory.
  void DrawTriangles(const std::vector<Vector3f> &av, const std::vector<COLOR> *pacol = nullptr) {
    // Drops a colour stream left by an earlier call, which would otherwise apply to triangles
    // drawn without colours.
    sdf_pgd->ResetStreams(0xFFFF);
    sdf_pgd->SetStreamFromMemory(GFU_SSI_POS, av.data(), GFX_FLOAT3, (SLONG)(av.size() * sizeof(Vector3f)),
                                 sizeof(Vector3f));
    if (pacol != nullptr) {
      sdf_pgd->SetStreamFromMemory(GFU_SSI_COL, pacol->data(), GFX_COLOR, (SLONG)(pacol->size() * 4), 4);
    }
    sdf_pgd->DrawPrimitives(GFX_TRIANGLES, (INDEX)av.size() / 3, 0);
  }
};

// Counts the pixel routine's calls per pixel.
struct SSoftWriteCounter {
  // Starts empty; size it to the pixel count before drawing, since Routine indexes without growing
  // it.
  static std::vector<INDEX> &Counts(void) {
    static std::vector<INDEX> ai;
    return ai;
  }
  static void Routine(void) { Counts()[(size_t)swr_ps.ps_slIndex]++; }
};
