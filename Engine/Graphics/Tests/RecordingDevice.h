/*
 * Replaces the graphics hardware in tests, so that they can check what the drawing code asked for.
 * State setters overwrite one current value each, while draws and canvas copies append a snapshot
 * to a vector that the test reads afterwards. An indexed draw combines what the stream and index
 * setters left behind with the cull mode and pixel program of that moment, so those must be set
 * before it. The two helpers at the end install such a device through the engine's global device,
 * interface and capability variables, starting from fresh tables. Both save the interface and
 * capabilities first, because initializing the device overwrites them.
 */
#pragma once
// A device for tests: chosen capability bits, buffers and textures in memory,
// and a log of the drawing calls it received.

#include "Engine/Base/Log/Exception.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Device/GfxDeviceGlobals.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/Tests/FreshGfxTables.h"
#include "Engine/Rendering/Canvas.h"
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// The draw methods fill this by position, so a new or moved field must be matched in both of their
// initializers.
struct SRecordedDraw {
  GfxPrimitive rd_gp;
  INDEX rd_ctPrimitives;
  INDEX rd_ctVertices;    // indexed draws; -1 for plain draws
  // A copy of the whole index array set at the time of the draw; empty for plain draws and when no
  // indices were set.
  std::vector<UWORD> rd_auwIndices;
  SLONG rd_slStreamBytes; // bytes of stream 0
  GfxPolyFace rd_gpfCull;  // the cull mode at the draw
  INDEX rd_iPixelProgram;  // the pixel program at the draw
};

// What a sampler was last given.
struct SRecordedSampler {
  INDEX rs_iTexture = -1;  // -1: never set
  BOOL rs_bSRGB = FALSE;
  GfxTexFilter rs_gtf = GFX_NEAREST;
  INDEX rs_iAnisotropy = 0;
  FLOAT rs_fLODBias = 0.0f;
  GfxTexWrap rs_gtwU = GFX_REPEAT, rs_gtwV = GFX_REPEAT, rs_gtwW = GFX_REPEAT;
  COLOR rs_colBorder = 0;
};
// Counts registers of four floats, so each constant array holds 256 * 4 = 1024 values.
#define RD_MAX_CONSTANTS 256

// One canvas copy: the canvases and rectangles (x0, y0, x1, y1).
struct SRecordedCopy {
  // Both canvases are borrowed and serve for comparing; the canvas may be gone by the time the
  // test reads the record.
  CCanvas *rc_pcvSource = nullptr;
  CCanvas *rc_pcvTarget = nullptr;
  // Both boxes stay all zero when the copy was called without a rectangle.
  Box2l rc_boxSource = Box2l(0, 0, 0, 0);
  Box2l rc_boxTarget = Box2l(0, 0, 0, 0);
  BOOL rc_bFiltered = FALSE;
};

class CRecordingDevice : public CGfxDevice {
public:
  // Takes effect when Initialize copies it to the global capabilities, so it has to be chosen
  // before that.
  ULONG rd_ulCapabilities = GFXF_OCCLUSIONQUERY | GFXF_NONPOW2;
  INDEX rd_ctViewports = 0;
  INDEX rd_ctScissors = 0;
  PIX rd_apixScissor[4] = {0, 0, -1, -1};  // the last one: left, top, width, height (-1: none)
  INDEX rd_ctSetCanvas = 0;
  std::vector<SRecordedDraw> rd_ardDraws;
  std::vector<INDEX> rd_aiDeletedQueries;
  // Holds just "Finish" and "EndFrame", in call order. Draws go to rd_ardDraws, so their order
  // relative to these two isn't recorded.
  std::vector<std::string> rd_astrCalls;
  // Points into the caller's memory, which must stay valid until the last indexed draw that uses
  // it.
  const UWORD *rd_puwIndices = nullptr;
  INDEX rd_ctIndices = 0;
  SLONG rd_slStream0 = 0;
  SRecordedSampler rd_arsSamplers[GFX_MAX_SAMPLERS];
  FLOAT rd_afVertexConstants[RD_MAX_CONSTANTS * 4] = {};
  FLOAT rd_afPixelConstants[RD_MAX_CONSTANTS * 4] = {};
  BOOL rd_abVertexBools[16] = {};
  BOOL rd_abPixelBools[16] = {};
  std::vector<SRecordedCopy> rd_arcCopies;

  struct SMemBuffer { std::vector<UBYTE> mb_aub; };

  // Overwrites the global interface and capabilities, so a caller who wants them back saves them
  // first. The size arguments are left untouched.
  void Initialize(CExceptionContext &, PIX &, PIX &, INDEX) override {
    ResetState();
    gfx_gaCurrentAPI = GFX_API_OGL;
    gfx_ulCapabilities = rd_ulCapabilities;
  }
  // The returned handle is the SMemBuffer itself, filled with zeros, so bytes a test never wrote
  // read as 0. DeleteBufferObject frees it.
  void *CreateBufferObject(SLONG slSize, GfxBufferType, GfxUsageType) override {
    SMemBuffer *pmb = new SMemBuffer;
    pmb->mb_aub.assign((size_t)slSize, 0);
    return pmb;
  }
  void DeleteBufferObject(void *pv, GfxUsageType) override { delete (SMemBuffer *)pv; }
  // Hands out the storage directly, so writes count at once. The vector isn't resized after
  // creation, which keeps the pointer valid until the buffer is deleted. The offset must lie
  // within the buffer.
  void *LockBufferObject(void *pv, BOOL, GfxAccessType, SLONG slOffset, SLONG) override {
    return ((SMemBuffer *)pv)->mb_aub.data() + slOffset;
  }
  INDEX CreateTexture(PIX pixW, PIX pixH, PIX pixD, BOOL bMip, GfxColorFormat gcf) override {
    return NewTextureRecord(pixW, pixH, pixD, bMip, gcf, this);
  }
  void DeleteTexture(INDEX iTexture) override { gfxFreeTextureRecord(iTexture); }
  // A height of 0 asks for a square: 256 by 0 gives a 256 by 256 texture. The texture number goes
  // out through iTexture, while the returned surface carries only the colour format and is freed
  // by ReleaseCanvasSurfaces.
  SCanvasSurface *NewTextureCanvas(PIX pixW, PIX pixH, BOOL bMip, GfxColorFormat gcf, GfxColorFormat, INDEX,
                                   INDEX &iTexture) override {
    iTexture = CreateTexture(pixW, pixH == 0 ? pixW : pixH, 1, bMip, gcf);
    SCanvasSurface *ps = new SCanvasSurface;
    ps->cs_gcfColor = gcf;
    return ps;
  }
  // Compiles nothing and ignores the sources. Each program gets the number 3, so programs made
  // here can't be told apart by it. The object is the device's own address: not null, but not to
  // be deleted.
  INDEX CreateProgramObject(GfxProgram, const char *, const char *, const char *, void *&pvObject, ULONG &,
                            BOOL) override {
    pvObject = this;
    return 3;
  }
  void DeleteQuery(INDEX iQuery) override { rd_aiDeletedQueries.push_back(iQuery); }
  // The result is ready at once and is the fixed value 7, whichever query is asked; pul must not
  // be null.
  BOOL GetQueryResult(INDEX, ULONG *pul, BOOL) override {
    *pul = 7;
    return TRUE;
  }
  void SetViewport(CDrawPort *) override { rd_ctViewports++; }
  void SetScissor(PIX pixLeft, PIX pixTop, PIX pixWidth, PIX pixHeight) override {
    rd_ctScissors++;
    rd_apixScissor[0] = pixLeft, rd_apixScissor[1] = pixTop, rd_apixScissor[2] = pixWidth, rd_apixScissor[3] = pixHeight;
  }
  void SetCanvas(CCanvas *, GfxCubeFace, INDEX) override { rd_ctSetCanvas++; }
  SCanvasSurface *NewRenderCanvas(PIX, PIX, BOOL, GfxColorFormat gcf, GfxColorFormat, INDEX) override {
    SCanvasSurface *ps = new SCanvasSurface;
    ps->cs_gcfColor = gcf;
    return ps;
  }
  // Clearing the pointer after the delete makes a second release of the same canvas harmless.
  void ReleaseCanvasSurfaces(CCanvas *pcv) override {
    delete pcv->cv_psSurface;
    pcv->cv_psSurface = nullptr;
  }
  // No pixels move; the call is only recorded and reported as done. Rectangles are taken as four
  // corner values and may be null.
  BOOL CopyCanvas(CCanvas *pcvSrc, const SLONG *pslSrc, GfxCubeFace, CCanvas *pcvDst, const SLONG *pslDst,
                  GfxCubeFace, BOOL bFiltered, INDEX) override {
    SRecordedCopy rc;
    rc.rc_pcvSource = pcvSrc;
    rc.rc_pcvTarget = pcvDst;
    if (pslSrc != nullptr) rc.rc_boxSource = Box2l(pslSrc[0], pslSrc[1], pslSrc[2], pslSrc[3]);
    if (pslDst != nullptr) rc.rc_boxTarget = Box2l(pslDst[0], pslDst[1], pslDst[2], pslDst[3]);
    rc.rc_bFiltered = bFiltered;
    rd_arcCopies.push_back(rc);
    return TRUE;
  }
  // This and the following state setters keep the latest value without a history: after two calls
  // only the second can be seen, unless a draw in between captured it.
  void SetBlendFunction(GfxBlend gbSrc, GfxBlend gbDst) override {
    gd_gbBlendSrc = gbSrc;
    gd_gbBlendDst = gbDst;
  }
  void EnableAlphaBlend(void) override { gd_bAlphaBlend = TRUE; }
  void DisableAlphaBlend(void) override { gd_bAlphaBlend = FALSE; }
  void SetAlphaFunction(GfxComp gc, FLOAT fRef) override {
    gd_gcAlphaFunc = gc;
    gd_fAlphaRef = fRef;
  }
  void EnableAlphaTest(BOOL) override { gd_bAlphaTest = TRUE; }
  void DisableAlphaTest(BOOL) override { gd_bAlphaTest = FALSE; }
  void SetDepthFunction(GfxComp gc) override { gd_gcDepthFunc = gc; }
  void SetDepthRange(FLOAT fMin, FLOAT fMax) override {
    gd_fDepthMin = fMin;
    gd_fDepthMax = fMax;
  }
  void EnableDepthWrite(void) override { gd_bDepthWrite = TRUE; }
  void DisableDepthWrite(void) override { gd_bDepthWrite = FALSE; }
  void EnableDepthTest(void) override { gd_bDepthTest = TRUE; }
  void DisableDepthTest(void) override { gd_bDepthTest = FALSE; }
  void SetCullFace(GfxPolyFace gpf) override { gd_gpfCullFace = gpf; }
  void SetPolygonMode(GfxPolyMode gpm) override { gd_gpmPolygonMode = gpm; }
  // Programs of other kinds than vertex and pixel are ignored.
  void SetProgram(GfxProgram gp, INDEX iProgram) override {
    if (gp == GFX_VERTEX_PROG) gd_iVertexProgram = iProgram;
    else if (gp == GFX_PIXEL_PROG) gd_iPixelProgram = iProgram;
  }
  // Samplers outside 0 to GFX_MAX_SAMPLERS - 1 are ignored here and in the three methods below,
  // which keeps the writes inside rd_arsSamplers.
  void SetTexture(INDEX iSampler, INDEX iTexture, BOOL bSRGB) override {
    if (iSampler < 0 || iSampler >= GFX_MAX_SAMPLERS) return;
    rd_arsSamplers[iSampler].rs_iTexture = iTexture;
    rd_arsSamplers[iSampler].rs_bSRGB = bSRGB;
  }
  void SetTextureFiltering(INDEX iSampler, GfxTexFilter gtf, INDEX iAnisotropy, FLOAT fLODBias) override {
    if (iSampler < 0 || iSampler >= GFX_MAX_SAMPLERS) return;
    rd_arsSamplers[iSampler].rs_gtf = gtf;
    rd_arsSamplers[iSampler].rs_iAnisotropy = iAnisotropy;
    rd_arsSamplers[iSampler].rs_fLODBias = fLODBias;
  }
  void SetTextureWrapping(INDEX iSampler, GfxTexWrap gtwU, GfxTexWrap gtwV, GfxTexWrap gtwW) override {
    if (iSampler < 0 || iSampler >= GFX_MAX_SAMPLERS) return;
    rd_arsSamplers[iSampler].rs_gtwU = gtwU;
    rd_arsSamplers[iSampler].rs_gtwV = gtwV;
    rd_arsSamplers[iSampler].rs_gtwW = gtwW;
  }
  void SetTextureBorderColor(INDEX iSampler, COLOR col) override {
    if (iSampler < 0 || iSampler >= GFX_MAX_SAMPLERS) return;
    rd_arsSamplers[iSampler].rs_colBorder = col;
  }
  void SetVertexProgramConstantsF(INDEX iFirst, INDEX ct, const FLOAT *pf) override {
    RecordConstants(rd_afVertexConstants, iFirst, ct, pf);
  }
  void SetPixelProgramConstantsF(INDEX iFirst, INDEX ct, const FLOAT *pf) override {
    RecordConstants(rd_afPixelConstants, iFirst, ct, pf);
  }
  // Stores up to the first register outside 0 to 15 and drops the rest: four values from register
  // 14 set 14 and 15 only. The float constants differ, being taken whole or not at all.
  void SetVertexProgramConstantsB(INDEX iFirst, INDEX ct, const BOOL *pb) override {
    for (INDEX i = 0; i < ct && iFirst + i >= 0 && iFirst + i < 16; i++) rd_abVertexBools[iFirst + i] = pb[i];
  }
  void SetPixelProgramConstantsB(INDEX iFirst, INDEX ct, const BOOL *pb) override {
    for (INDEX i = 0; i < ct && iFirst + i >= 0 && iFirst + i < 16; i++) rd_abPixelBools[iFirst + i] = pb[i];
  }
  // Copies ct registers of four floats each. From register 2, three registers fill the floats 8 to
  // 19. A range that doesn't fit is dropped entirely: 253 + 3 = 256 is stored, 254 + 3 = 257 is
  // not.
  static void RecordConstants(FLOAT *pfTo, INDEX iFirst, INDEX ct, const FLOAT *pf) {
    if (iFirst < 0 || ct < 0 || iFirst + ct > RD_MAX_CONSTANTS) return;
    std::memcpy(pfTo + iFirst * 4, pf, sizeof(FLOAT) * 4 * (size_t)ct);
  }
  // The recorded value of pixel register iRegister, component iComponent.
  FLOAT PixelConstant(INDEX iRegister, INDEX iComponent) const { return rd_afPixelConstants[iRegister * 4 + iComponent]; }
  void Finish(BOOL) override { rd_astrCalls.push_back("Finish"); }
  BOOL EndFrame(CWindowCanvas *, BOOL) override {
    rd_astrCalls.push_back("EndFrame");
    return TRUE;
  }
  // Leaves rd_ctIndices alone, since the count is read only while the index pointer is set.
  void ResetStreams(ULONG) override {
    rd_puwIndices = nullptr;
    rd_slStream0 = 0;
  }
  // Only the byte size of stream 0 is kept; the vertices themselves and the other streams are not.
  void SetStreamFromMemory(INDEX iStream, const void *, GfxUsageType, SLONG slSize, INDEX) override {
    if (iStream == 0) rd_slStream0 = slSize;
  }
  void SetIndicesFromMemory(const void *pv, INDEX ct, GfxUsageType) override {
    rd_puwIndices = (const UWORD *)pv;
    rd_ctIndices = ct;
  }
  void DrawPrimitives(GfxPrimitive gp, INDEX ct, INDEX) override {
    rd_ardDraws.push_back(SRecordedDraw{gp, ct, -1, {}, rd_slStream0, gd_gpfCullFace, gd_iPixelProgram});
  }
  void DrawIndexedPrimitives(GfxPrimitive gp, INDEX ct, INDEX ctVertices, INDEX) override {
    SRecordedDraw rd{gp, ct, ctVertices, {}, rd_slStream0, gd_gpfCullFace, gd_iPixelProgram};
    // Copied now, because the caller may reuse its index memory after the draw. All the indices
    // set are taken, not just those the primitive count needs.
    if (rd_puwIndices != nullptr) rd.rd_auwIndices.assign(rd_puwIndices, rd_puwIndices + rd_ctIndices);
    rd_ardDraws.push_back(rd);
  }
};

// Makes a recording device current for one test and puts back the previous
// device and fresh tables afterwards.
class CCurrentDevice {
public:
  CGfxDevice *cd_pgdPrevious;
  GfxAPI cd_gaPrevious;
  ULONG cd_ulCapabilitiesPrevious;
  CRecordingDevice cd_rd;
  // The previous values are read before Initialize replaces them, and the capabilities are handed
  // over before it publishes them. The device becomes current last, when it is fully set up.
  explicit CCurrentDevice(ULONG ulCapabilities = GFXF_OCCLUSIONQUERY | GFXF_NONPOW2) {
    cd_pgdPrevious = gfx_pGfxDevice;
    cd_gaPrevious = gfx_gaCurrentAPI;
    cd_ulCapabilitiesPrevious = gfx_ulCapabilities;
    GfxTestForgetTables();
    cd_rd.rd_ulCapabilities = ulCapabilities;
    CExceptionContext ec;
    PIX w = 0, h = 0;
    cd_rd.Initialize(ec, w, h, 0);
    gfx_pGfxDevice = &cd_rd;
  }
  // The tables are emptied while the recording device is still current, and cd_rd is destroyed
  // only after this body, when the global pointer no longer refers to it. Nested objects must end
  // in reverse order, or an outer device would be put back too late.
  ~CCurrentDevice() {
    GfxTestForgetTables();
    gfx_pGfxDevice = cd_pgdPrevious;
    gfx_gaCurrentAPI = cd_gaPrevious;
    gfx_ulCapabilities = cd_ulCapabilitiesPrevious;
  }
  CRecordingDevice &operator*() { return cd_rd; }
  CRecordingDevice *operator->() { return &cd_rd; }
};

// The canvas of a device made current for a test: letting it go puts back
// the interface and capabilities the device's start set (the caller puts the
// previous device back).
struct SGfxTestCanvasRelease {
  GfxAPI gtcr_gaPrevious = GFX_API_NULL;
  ULONG gtcr_ulCapabilitiesPrevious = 0;
  // The canvas is deleted first, still under the interface and capabilities it was made with.
  void operator()(CRenderCanvas *pcv) const {
    delete pcv;
    gfx_gaCurrentAPI = gtcr_gaPrevious;
    gfx_ulCapabilities = gtcr_ulCapabilitiesPrevious;
  }
};
using GfxTestCanvas = std::unique_ptr<CRenderCanvas, SGfxTestCanvasRelease>;

// Makes the device current over fresh tables, with an empty draw-port stack
// and a main canvas of that size as its draw port.
inline GfxTestCanvas gfxTestMakeCurrentWithCanvas(CRecordingDevice &rd, PIX pixWidth = 640, PIX pixHeight = 480) {
  // Taken before Initialize changes both globals; the pair is filled in the order of the struct's
  // fields.
  const SGfxTestCanvasRelease gtcr{gfx_gaCurrentAPI, gfx_ulCapabilities};
  GfxTestForgetTables();
  CExceptionContext ec;
  PIX w = 0, h = 0;
  rd.Initialize(ec, w, h, 0);
  gfx_pGfxDevice = &rd;
  // Draw ports pushed by earlier code must not remain below the one set here.
  gfxClearDrawPortStack();
  // The unique_ptr keeps its own copy of gtcr, so the saved values last as long as the canvas
  // does.
  GfxTestCanvas pcv(rd.CreateRenderCanvas(pixWidth, pixHeight, FALSE, GFX_RGBA8, GFX_DMAIN, 1), gtcr);
  rd.SetDrawPort(pcv->cv_pdpDrawPort, 0);
  // The caller must hold on to the result while drawing, because the device's draw port belongs to
  // this canvas.
  return pcv;
}
