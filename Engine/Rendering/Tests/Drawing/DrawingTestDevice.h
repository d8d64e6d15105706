/*
 * Records what drawing code sends to the graphics device, so that tests can compare it. Setting a
 * stream or the indices copies the data into the device's current arrays, and each draw call then
 * stores a copy of those arrays together with the colour, layout, point size and culling of that
 * moment. Streams stay in place from one draw to the next until they are replaced or reset. The
 * fixture puts the device in the global gfx_pGfxDevice for the length of a test.
 */
#pragma once
// A recording device that also keeps the vertex streams, stipple uploads and
// point size of each draw, made current for one test.

#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <gtest/gtest.h>
#include <vector>

// A snapshot that owns its data, so it stays valid after the streams change or the caller's memory
// is gone.
struct SDrawingTestDraw {
  GfxPrimitive dtd_gp;
  INDEX dtd_ctPrimitives;
  std::vector<Vector3f> dtd_avPositions;
  std::vector<Vector2f> dtd_avTexCoords;  // the first two components
  std::vector<COLOR> dtd_acolColors;
  std::vector<UWORD> dtd_auwIndices;
  GfuSimpleShader dtd_gssLayout;
  COLOR dtd_colConstant;
  FLOAT dtd_fPointSize;
  GfxPolyFace dtd_gpfCull;
};

class CDrawingTestDevice : public CRecordingDevice {
public:
  std::vector<SDrawingTestDraw> dtd_adDraws;
  // One entry of 32 words for each upload to the stipple texture.
  std::vector<std::vector<UWORD>> dtd_aauwUploads;
  std::vector<Vector3f> dtd_avPos;
  std::vector<Vector2f> dtd_avTex;
  std::vector<COLOR> dtd_acol;
  std::vector<UWORD> dtd_auwIndices;

  void ResetStreams(ULONG ulMask) override {
    CRecordingDevice::ResetStreams(ulMask);
    dtd_avPos.clear();
    dtd_avTex.clear();
    dtd_acol.clear();
    dtd_auwIndices.clear();
  }
  void SetStreamFromMemory(INDEX iStream, const void *pv, GfxUsageType gut, SLONG slSize, INDEX iStride) override {
    CRecordingDevice::SetStreamFromMemory(iStream, pv, gut, slSize, iStride);
    // A stride of 0 or less counts as no elements, which also avoids dividing by it.
    const INDEX ct = iStride > 0 ? slSize / iStride : 0;
    const UBYTE *pub = (const UBYTE *)pv;
    if (iStream == GFU_SSI_POS && gut == GFX_FLOAT2) {
      // 2D positions come back with z 0.
      dtd_avPos.clear();
      for (INDEX i = 0; i < ct; i++) {
        const Vector2f v = *(const Vector2f *)(pub + (size_t)i * iStride);
        dtd_avPos.push_back(Vector3f(v.x, v.y, 0));
      }
    } else if (iStream == GFU_SSI_POS) {
      // Copies the elements as one packed array: the stride only serves for the count here, so it
      // has to equal the element's size.
      dtd_avPos.assign((const Vector3f *)pv, (const Vector3f *)pv + ct);
    } else if (iStream == GFU_SSI_TEX) {
      dtd_avTex.clear();
      // Steps by the stride in bytes, so wider texture coordinates work too and only their first
      // two components are kept.
      for (INDEX i = 0; i < ct; i++) dtd_avTex.push_back(*(const Vector2f *)(pub + (size_t)i * iStride));
    } else if (iStream == GFU_SSI_COL) {
      dtd_acol.assign((const COLOR *)pv, (const COLOR *)pv + ct);
    }
  }
  void SetIndicesFromMemory(const void *pv, INDEX ct, GfxUsageType gut) override {
    CRecordingDevice::SetIndicesFromMemory(pv, ct, gut);
    // Reads the indices as 16-bit words whatever type is passed in gut.
    dtd_auwIndices.assign((const UWORD *)pv, (const UWORD *)pv + ct);
  }
  void UploadTexture(INDEX iTexture, const void *pv, GfxColorFormat, INDEX, INDEX, INDEX, INDEX) override {
    if (iTexture == gd_iLineStippleTexture) dtd_aauwUploads.emplace_back((const UWORD *)pv, (const UWORD *)pv + 32);
  }
  void SetPointSize(FLOAT fSize) override { gd_fPointSize = fSize; }
  void Record(GfxPrimitive gp, INDEX ct) {
    dtd_adDraws.push_back(SDrawingTestDraw{gp, ct, dtd_avPos, dtd_avTex, dtd_acol, dtd_auwIndices,
                                           gfu_gssCurrentLayout, gfu_colCurrent, gd_fPointSize, gd_gpfCullFace});
  }
  void DrawPrimitives(GfxPrimitive gp, INDEX ct, INDEX iFirst) override {
    // The base class does its own recording first; the snapshot is added to it.
    CRecordingDevice::DrawPrimitives(gp, ct, iFirst);
    Record(gp, ct);
  }
  void DrawIndexedPrimitives(GfxPrimitive gp, INDEX ct, INDEX ctVertices, INDEX iLowest) override {
    CRecordingDevice::DrawIndexedPrimitives(gp, ct, ctVertices, iLowest);
    Record(gp, ct);
  }
};

// The device current for a test; the previous device and tables come back.
class DrawingTest : public testing::Test {
protected:
  CGfxDevice *dt_pgdPrevious = nullptr;
  CDrawingTestDevice dt_dev;
  void SetUp() override {
    dt_pgdPrevious = gfx_pGfxDevice;
    GfxTestForgetTables();
    CExceptionContext ec;
    PIX w = 0, h = 0;
    dt_dev.Initialize(ec, w, h, 0);
    // 32 texels of two bytes each, which matches the 32 words that UploadTexture copies.
    dt_dev.gd_iLineStippleTexture = dt_dev.CreateTexture(32, 1, 1, FALSE, GFX_LA8);
    // Made current last, once it is initialized and has its stipple texture.
    gfx_pGfxDevice = &dt_dev;
  }
  void TearDown() override {
    GfxTestForgetTables();
    // The test device is a member of the fixture, so the global must not point to it after the
    // test.
    gfx_pGfxDevice = dt_pgdPrevious;
    gfx_gaCurrentAPI = GFX_API_NULL;
    gfx_ulCapabilities = 0;
  }
};
