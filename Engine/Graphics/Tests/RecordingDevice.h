#pragma once
// A device for tests: chosen capability bits, buffers and textures in memory,
// and a log of the drawing calls it received.

#include "Engine/Base/Log/Exception.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Device/GfxDeviceGlobals.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Tests/FreshGfxTables.h"
#include "Engine/Rendering/Canvas.h"
#include <cstring>
#include <string>
#include <vector>

struct SRecordedDraw {
  GfxPrimitive rd_gp;
  INDEX rd_ctPrimitives;
  INDEX rd_ctVertices;    // indexed draws; -1 for plain draws
  std::vector<UWORD> rd_auwIndices;
  SLONG rd_slStreamBytes; // bytes of stream 0
};

class CRecordingDevice : public CGfxDevice {
public:
  ULONG rd_ulCapabilities = GFXF_OCCLUSIONQUERY | GFXF_NONPOW2;
  INDEX rd_ctViewports = 0;
  INDEX rd_ctScissors = 0;
  INDEX rd_ctSetCanvas = 0;
  std::vector<SRecordedDraw> rd_ardDraws;
  std::vector<INDEX> rd_aiDeletedQueries;
  std::vector<std::string> rd_astrCalls;
  const UWORD *rd_puwIndices = nullptr;
  INDEX rd_ctIndices = 0;
  SLONG rd_slStream0 = 0;

  struct SMemBuffer { std::vector<UBYTE> mb_aub; };

  void Initialize(CExceptionContext &, PIX &, PIX &, INDEX) override {
    ResetState();
    gfx_gaCurrentAPI = GFX_API_OGL;
    gfx_ulCapabilities = rd_ulCapabilities;
  }
  void *CreateBufferObject(SLONG slSize, GfxBufferType, GfxUsageType) override {
    SMemBuffer *pmb = new SMemBuffer;
    pmb->mb_aub.assign((size_t)slSize, 0);
    return pmb;
  }
  void DeleteBufferObject(void *pv, GfxUsageType) override { delete (SMemBuffer *)pv; }
  void *LockBufferObject(void *pv, BOOL, GfxAccessType, SLONG slOffset, SLONG) override {
    return ((SMemBuffer *)pv)->mb_aub.data() + slOffset;
  }
  INDEX CreateTexture(PIX pixW, PIX pixH, PIX pixD, BOOL bMip, GfxColorFormat gcf) override {
    return NewTextureRecord(pixW, pixH, pixD, bMip, gcf, this);
  }
  void DeleteTexture(INDEX iTexture) override { gfxFreeTextureRecord(iTexture); }
  SCanvasSurface *NewTextureCanvas(PIX pixW, PIX pixH, BOOL bMip, GfxColorFormat gcf, GfxColorFormat, INDEX,
                                   INDEX &iTexture) override {
    iTexture = CreateTexture(pixW, pixH == 0 ? pixW : pixH, 1, bMip, gcf);
    return new SCanvasSurface;
  }
  INDEX CreateProgramObject(GfxProgram, const char *, const char *, const char *, void *&pvObject, ULONG &,
                            BOOL) override {
    pvObject = this;
    return 3;
  }
  void DeleteQuery(INDEX iQuery) override { rd_aiDeletedQueries.push_back(iQuery); }
  BOOL GetQueryResult(INDEX, ULONG *pul, BOOL) override {
    *pul = 7;
    return TRUE;
  }
  void SetViewport(CDrawPort *) override { rd_ctViewports++; }
  void SetScissor(PIX, PIX, PIX, PIX) override { rd_ctScissors++; }
  void SetCanvas(CCanvas *, GfxCubeFace, INDEX) override { rd_ctSetCanvas++; }
  SCanvasSurface *NewRenderCanvas(PIX, PIX, BOOL, GfxColorFormat gcf, GfxColorFormat, INDEX) override {
    SCanvasSurface *ps = new SCanvasSurface;
    ps->cs_gcfColor = gcf;
    return ps;
  }
  void ReleaseCanvasSurfaces(CCanvas *pcv) override {
    delete pcv->cv_psSurface;
    pcv->cv_psSurface = nullptr;
  }
  void SetBlendFunction(GfxBlend gbSrc, GfxBlend gbDst) override {
    gd_gbBlendSrc = gbSrc;
    gd_gbBlendDst = gbDst;
  }
  void EnableAlphaBlend(void) override { gd_bAlphaBlend = TRUE; }
  void DisableAlphaBlend(void) override { gd_bAlphaBlend = FALSE; }
  void Finish(BOOL) override { rd_astrCalls.push_back("Finish"); }
  BOOL EndFrame(CWindowCanvas *, BOOL) override {
    rd_astrCalls.push_back("EndFrame");
    return TRUE;
  }
  void ResetStreams(ULONG) override {
    rd_puwIndices = nullptr;
    rd_slStream0 = 0;
  }
  void SetStreamFromMemory(INDEX iStream, const void *, GfxUsageType, SLONG slSize, INDEX) override {
    if (iStream == 0) rd_slStream0 = slSize;
  }
  void SetIndicesFromMemory(const void *pv, INDEX ct, GfxUsageType) override {
    rd_puwIndices = (const UWORD *)pv;
    rd_ctIndices = ct;
  }
  void DrawPrimitives(GfxPrimitive gp, INDEX ct, INDEX) override {
    rd_ardDraws.push_back(SRecordedDraw{gp, ct, -1, {}, rd_slStream0});
  }
  void DrawIndexedPrimitives(GfxPrimitive gp, INDEX ct, INDEX ctVertices, INDEX) override {
    SRecordedDraw rd{gp, ct, ctVertices, {}, rd_slStream0};
    if (rd_puwIndices != nullptr) rd.rd_auwIndices.assign(rd_puwIndices, rd_puwIndices + rd_ctIndices);
    rd_ardDraws.push_back(rd);
  }
};

// Makes a recording device current for one test and puts back the previous
// device and fresh tables afterwards.
class CCurrentDevice {
public:
  CGfxDevice *cd_pgdPrevious;
  CRecordingDevice cd_rd;
  explicit CCurrentDevice(ULONG ulCapabilities = GFXF_OCCLUSIONQUERY | GFXF_NONPOW2) {
    cd_pgdPrevious = gfx_pGfxDevice;
    GfxTestForgetTables();
    cd_rd.rd_ulCapabilities = ulCapabilities;
    CExceptionContext ec;
    PIX w = 0, h = 0;
    cd_rd.Initialize(ec, w, h, 0);
    gfx_pGfxDevice = &cd_rd;
  }
  ~CCurrentDevice() {
    GfxTestForgetTables();
    gfx_pGfxDevice = cd_pgdPrevious;
    gfx_gaCurrentAPI = GFX_API_NULL;
    gfx_ulCapabilities = 0;
  }
  CRecordingDevice &operator*() { return cd_rd; }
  CRecordingDevice *operator->() { return &cd_rd; }
};
