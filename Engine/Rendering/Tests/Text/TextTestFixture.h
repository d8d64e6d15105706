/*
 * Captures what the text code sends to the graphics device, so a test can check positions, colours
 * and the object matrix after drawing. Setting a stream only notes its pointer and size; the next
 * quad draw copies the data and appends a record, which stays until the test clears the list. The
 * fixture makes that device, a canvas, a font and a clock current through globals, so a derived
 * SetUp calls this one first and a derived TearDown calls this one last.
 */
#pragma once
// Text tests draw on a recording device into a small canvas, with the
// built-in font as the default instance and the current time under their
// control; everything is put back afterwards.

#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// Keeps the position and colour streams of every draw.
class CTextRecordingDevice : public CRecordingDevice {
public:
  struct SDraw {
    INDEX d_ctQuads = 0;
    std::vector<Vector3f> d_avPositions;
    std::vector<COLOR> d_acolColors;
    Matrix34f d_mObject;
    // Sampler 0's filter at the draw.
    GfxTexFilter d_gtfSampler0 = GFX_NEAREST;
  };
  std::vector<SDraw> trd_adDraws;
  // Borrowed from the caller of SetStreamFromMemory, so the memory has to stay valid until the
  // quad draw copies it.
  const Vector3f *trd_pvPositions = nullptr;
  const COLOR *trd_pcolColors = nullptr;
  INDEX trd_ctPositions = 0, trd_ctColors = 0;

  void SetStreamFromMemory(INDEX iStream, const void *pv, GfxUsageType gut, SLONG slSize, INDEX iStride) override {
    CRecordingDevice::SetStreamFromMemory(iStream, pv, gut, slSize, iStride);
    // Streams in other slots or formats still reach the base class but are not recorded.
    if (iStream == 0 && gut == GFX_FLOAT3) {
      trd_pvPositions = (const Vector3f *)pv;
      // The size is in bytes: four corners of sizeof(Vector3f) each give a count of 4.
      trd_ctPositions = slSize / (SLONG)sizeof(Vector3f);
    }
    if (iStream == 3 && gut == GFX_COLOR) {
      trd_pcolColors = (const COLOR *)pv;
      trd_ctColors = slSize / (SLONG)sizeof(COLOR);
    }
  }
  void DrawPrimitives(GfxPrimitive gp, INDEX ct, INDEX iFirst) override {
    CRecordingDevice::DrawPrimitives(gp, ct, iFirst);
    // Returning here leaves the noted streams in place for a later quad draw.
    if (gp != GFX_QUADS) return;
    SDraw d;
    d.d_ctQuads = ct;
    if (trd_pvPositions != nullptr) d.d_avPositions.assign(trd_pvPositions, trd_pvPositions + trd_ctPositions);
    if (trd_pcolColors != nullptr) d.d_acolColors.assign(trd_pcolColors, trd_pcolColors + trd_ctColors);
    d.d_mObject = gd_mObject;
    d.d_gtfSampler0 = rd_arsSamplers[0].rs_gtf;
    trd_adDraws.push_back(d);
    // Without this, a draw that sets no new streams would copy from memory that may be gone; now
    // its lists stay empty.
    trd_pvPositions = nullptr;
    trd_pcolColors = nullptr;
  }
};

class TextFixture : public testing::Test {
protected:
  CGfxDevice *tf_pgdPrevious = nullptr;
  CTextRecordingDevice tf_rd;
  std::unique_ptr<CRenderCanvas> tf_pcv;
  Ptr<CFont> tf_pfnt;
  CFontInstance tf_fi;
  CFontInstance *tf_pfiPrevious = nullptr;
  Time tf_tmPrevious = Time{0};
  // Starting at 1000 s keeps the start distinct from time zero; At(1.5) sets 1001.5 s.
  Time tf_tmStart = Time{1000 * TIM_ONESECOND};

  void SetUp() override {
    rttDeclareCore("Engine");
    tf_pgdPrevious = gfx_pGfxDevice;
    GfxTestForgetTables();
    CExceptionContext ec;
    PIX w = 0, h = 0;
    tf_rd.Initialize(ec, w, h, 0);
    gfx_pGfxDevice = &tf_rd;
    gfxClearDrawPortStack();
    tf_pcv.reset(tf_rd.CreateRenderCanvas(640, 480, FALSE, GFX_RGBA8, GFX_DMAIN, 1));
    tf_rd.SetDrawPort(tf_pcv->cv_pdpDrawPort, 0);
    tf_pfnt = fntCreateBuiltInFont();
    tf_fi.SetFont(tf_pfnt.Get());
    tf_fi.fi_pixFixedWidth = -1;
    tf_pfiPrevious = gfxGetDefaultFont();
    gfxSetDefaultFont(&tf_fi);
    tf_tmPrevious = tim_tmCurrentTime;
    timSetCurrentTime(tf_tmStart);
  }
  void TearDown() override {
    timSetCurrentTime(tf_tmPrevious);
    gfxSetDefaultFont(tf_pfiPrevious);
    // Detach the port before the canvas goes, so that the device keeps no pointer to it.
    tf_rd.SetDrawPort(nullptr, 0);
    tf_pcv.reset();
    gfxClearDrawPortStack();
    GfxTestForgetTables();
    gfx_pGfxDevice = tf_pgdPrevious;
    gfx_gaCurrentAPI = GFX_API_NULL;
    gfx_ulCapabilities = 0;
  }
  // Seconds after the start.
  void At(DOUBLE dSeconds) { timSetCurrentTime(tf_tmStart + Time{(SQUAD)(dSeconds * (DOUBLE)TIM_ONESECOND)}); }
  // Sums over the records since the list was last cleared, 0 if there are none.
  INDEX QuadsDrawn(void) const {
    INDEX ct = 0;
    for (const auto &d : tf_rd.trd_adDraws) ct += d.d_ctQuads;
    return ct;
  }
};
