#pragma once
// The software graphics device: draws triangles and lines with one texture,
// depth and alpha tests, translucent blending and scissoring on the processor,
// into 32-bit colour buffers (0xAARRGGBB, top row first) and 32-bit float
// depth buffers. Everything that needs programmable hardware is accepted and
// ignored.
//
// Two roles: the current device when the API setting is 3 (it draws into its
// own window canvas and copies it into the window at the end of a frame), and
// the shared software device of the service "GfxSoftwareRenderer", on which
// effects render depth images into memory of their own.
//
// Main thread only.

#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Base/Raster/SoftwarePixels.h"
#include "Engine/Rendering/Canvas.h"
#include <vector>

// Kinds of software canvas surfaces.
#define SWR_CANVAS_RENDER 1
#define SWR_CANVAS_WINDOW 2

// The device record of a software canvas. Window canvases own both buffers;
// render canvases draw into the caller's memory (gfxBindSoftwareCanvasMemory).
struct SSwrSurface : public SCanvasSurface {
  ULONG *ss_pulColor = nullptr;
  ULONG *ss_pulDepth = nullptr;
  BOOL ss_bOwnsMemory = FALSE;
  GfxColorFormat ss_gcfDepth = GFX_FORMAT_NONE;
  UBYTE ss_ubKind = 0;
  BOOL ss_bLockable = FALSE;
  ULONG ss_ulBytes = 0;
  ~SSwrSurface() override;
  // Frees owned buffers; both pointers become null.
  void ReleaseMemory(void);
};

// One bound stream: memory, usable bytes, stride and element usage.
struct SSwrStream {
  const UBYTE *ss_pubData = nullptr;
  SLONG ss_slSize = 0;
  INDEX ss_iStride = 0;
  GfxUsageType ss_gutUsage = GFX_UNDEFINED;
};

// A transformed vertex: clip position (after projection: pixel x, y, depth
// and 1/w), three attribute sets and whether it lies outside the clip volume
// (or could not be read: then it is never drawn).
struct SSwrVertex {
  FLOAT sv_afPos[4];
  FLOAT sv_aafSets[3][4];
  BOOL sv_bOutside;
  BOOL sv_bInvalid;
};

class CGfxDeviceSWR : public CGfxDevice {
public:
  // Canvas state.
  ULONG *swr_pulColor = nullptr;
  ULONG *swr_pulDepth = nullptr;
  PIX swr_pixStride = 0, swr_pixRows = 0;
  PIX swr_pixViewLeft = 0, swr_pixViewTop = 0, swr_pixViewWidth = 0, swr_pixViewHeight = 0;
  SLONG swr_slViewOffset = 0;
  // Alpha reference as a byte, and the extra depth bias of front faces
  // (callers of the shared device set it and put it back to 0).
  ULONG swr_ulAlphaRef = 0;
  SLONG swr_slFrontBiasUnits = 0;
  FLOAT swr_fFrontBiasFactor = 0.0f;
  // Textures of samplers 0 and 1 (the white texel when none is bound).
  SSwrTexels swr_atxSamplers[2];
  // The pixel routine (null: triangles draw nothing) and whether it is the
  // simple shader's (then the rasterizer runs its own span loops for it).
  FSwrPixelRoutine swr_pfPixel = nullptr;
  // The pixel-program constants: 256 registers of four floats.
  FLOAT swr_afConstants[256 * 4] = {};
  // Bound indices: pointer, width and how many may be read.
  const void *swr_pvIndices = nullptr;
  BOOL swr_b32BitIndices = FALSE;
  INDEX swr_ctIndices = 0;
  // Streams and their usage nibbles, now and at the previous draw.
  SSwrStream swr_asStreams[GFX_MAX_STREAMS];
  UQUAD swr_uqStreamMask = 0;
  UQUAD swr_uqLastStreamMask = 0;
  // Transformed vertices of the current draw, by vertex number.
  std::vector<SSwrVertex> swr_asvVertices;
  // The display mode was changed for full screen (restored at destruction).
  BOOL swr_bChangedDisplayMode = FALSE;
  // What each texture was made for, by handle: the format its texels are read
  // as, and the size its uploads come in (a size that is not a power of two
  // is kept in the next powers of two up and resampled).
  struct SSwrTextureShape {
    GfxColorFormat ts_gcf = GFX_RGBA8;
    PIX ts_pixWidth = 0, ts_pixHeight = 0;
  };
  std::vector<SSwrTextureShape> swr_atsTextures;

  CGfxDeviceSWR();
  ~CGfxDeviceSWR() override;

  // ---- Operations of the device interface ----
  void Initialize(CExceptionContext &ec, PIX &pixWidth, PIX &pixHeight, INDEX iRefreshRate) override;
  void AdjustProjectionMatrix(Matrix44f &m) override;
  void UploadTexture(INDEX iTexture, const void *pvPixels, GfxColorFormat gcf, INDEX iFirstMip, INDEX iLastMip,
                     INDEX iFirstFace, INDEX iLastFace) override;
  BOOL GetQueryResult(INDEX iQuery, ULONG *pulPixels, BOOL bDoNotWait) override;
  void SetProgram(GfxProgram gp, INDEX iProgram) override;
  INDEX CreateProgramObject(GfxProgram gp, const char *strSource, const char *strEntry, const char *strMacros,
                            void *&pvObject, ULONG &ulCompiler, BOOL bTry) override;
  void *CreateBufferObject(SLONG slSize, GfxBufferType gbt, GfxUsageType gut) override;
  void DeleteBufferObject(void *pvObject, GfxUsageType gut) override;
  void *LockBufferObject(void *pvObject, BOOL bIndices, GfxAccessType gat, SLONG slOffset, SLONG slSize) override;
  SCanvasSurface *NewRenderCanvas(PIX pixWidth, PIX pixHeight, BOOL bLockable, GfxColorFormat gcfColor,
                                  GfxColorFormat gcfDepth, INDEX ctSamples) override;
  SCanvasSurface *NewWindowCanvas(CWindow *pwnd, GfxColorFormat gcfDepth) override;
  void ReleaseCanvasSurfaces(CCanvas *pcv) override;
  BOOL RecreateWindowCanvas(CWindowCanvas *pwc) override;
  BOOL EndFrame(CWindowCanvas *pwc, BOOL bFlag) override;
  void SetViewport(CDrawPort *pdp) override;
  void SetCanvas(CCanvas *pcv, GfxCubeFace gcf, INDEX iFlag) override;
  // A copy of the rectangle of the canvas's colour pixels (already 32-bit).
  UBYTE *GrabCanvas(CCanvas *pcv, SLONG slLeft, SLONG slTop, SLONG slRight, SLONG slBottom, GfxCubeFace gcf,
                    BOOL bConvert32) override;
  // Stretches a rectangle of one canvas's colour pixels into a rectangle of
  // another (bilinear when filtered); depth is not copied.
  BOOL CopyCanvas(CCanvas *pcvSrc, const SLONG *pslSrcRect, GfxCubeFace gcfSrc, CCanvas *pcvDst,
                  const SLONG *pslDstRect, GfxCubeFace gcfDst, BOOL bFiltered, INDEX iFlag) override;
  void EnableAlphaBlend(void) override;
  void DisableAlphaBlend(void) override;
  void SetBlendOperation(GfxBlend gbOp) override;
  void SetBlendFunction(GfxBlend gbSrc, GfxBlend gbDst) override;
  void SetDepthFunction(GfxComp gc) override;
  void SetAlphaFunction(GfxComp gc, FLOAT fRef) override;
  void EnableAlphaTest(BOOL bTransparencyAA) override;
  void DisableAlphaTest(BOOL bTransparencyAA) override;
  void SetDepthRange(FLOAT fMin, FLOAT fMax) override;
  void EnableDepthWrite(void) override;
  void EnableDepthTest(void) override;
  void DisableDepthWrite(void) override;
  void DisableDepthTest(void) override;
  void SetCullFace(GfxPolyFace gpf) override;
  void SetFrontFace(GfxPolyFace gpf) override;
  void SetPolygonMode(GfxPolyMode gpm) override;
  void SetPolygonOffset(FLOAT fFactor, FLOAT fUnits) override;
  void SetTexture(INDEX iSampler, INDEX iTexture, BOOL bSRGB) override;
  void SetTextureFiltering(INDEX iSampler, GfxTexFilter gtf, INDEX iAnisotropy, FLOAT fLODBias) override;
  void SetTextureWrapping(INDEX iSampler, GfxTexWrap gtwU, GfxTexWrap gtwV, GfxTexWrap gtwW) override;
  void SetTextureBorderColor(INDEX iSampler, COLOR col) override;
  void SetTextureMaxMipLevel(INDEX iSampler, INDEX iLevel) override;
  INDEX CreateTexture(PIX pixWidth, PIX pixHeight, PIX pixDepth, BOOL bMipmaps, GfxColorFormat gcf) override;
  void DeleteTexture(INDEX iTexture) override;
  void SetPixelProgramConstantsF(INDEX iFirst, INDEX ctRegisters, const FLOAT *pf) override;
  void SetStream(INDEX iStream, INDEX iBuffer, GfxUsageType gut, SLONG slOffset, SLONG slSize, INDEX iStride) override;
  void SetStreamFromMemory(INDEX iStream, const void *pv, GfxUsageType gut, SLONG slSize, INDEX iStride) override;
  void ResetStreams(ULONG ulMask) override;
  void SetIndices(INDEX iBuffer, INDEX iFirst, INDEX ctIndices) override;
  void SetIndicesFromMemory(const void *pv, INDEX ctIndices, GfxUsageType gut) override;
  void DrawPrimitives(GfxPrimitive gp, INDEX ctPrimitives, INDEX iFirstVertex) override;
  void DrawIndexedPrimitives(GfxPrimitive gp, INDEX ctPrimitives, INDEX ctVertices, INDEX iLowestVertex) override;
  void Clear(ULONG ulTargets, PIX pixLeft, PIX pixTop, PIX pixWidth, PIX pixHeight, COLOR col, FLOAT fDepth,
             UBYTE ubStencil) override;
  void SetScissor(PIX pixLeft, PIX pixTop, PIX pixWidth, PIX pixHeight) override;

  // ---- Software-only operations ----
  // Builds the device information and the full-screen window canvas.
  BOOL CreateContext(void);
  void FillDeviceInfo(void);
  // A routine of the caller's own for every covered pixel (the software
  // depth shader's); binding a pixel program puts swrShadePixel back.
  void SetPixelRoutine(FSwrPixelRoutine pf) { swr_pfPixel = pf; }
  // Brings the stream mask up to date before a draw.
  void UpdateStreamMask(void);
  // The drawing pipeline (DeviceSoft/Raster). Index i stands for vertex
  // iIndexBase + i; only vertices iFirstVertex .. iFirstVertex + ctVertices - 1
  // are read, and a primitive with any other vertex is skipped.
  void DrawTriangles(INDEX ctTriangles, const void *pvIndices, BOOL b16Bit, INDEX iIndexBase, INDEX iFirstVertex,
                     INDEX ctVertices);
  void DrawLines(INDEX ctLines, const void *pvIndices, BOOL b16Bit, INDEX iIndexStep, INDEX iIndexBase,
                 INDEX iFirstVertex, INDEX ctVertices);
  // Transforms the vertices of a draw once (false when none can be read).
  BOOL TransformVertices(INDEX iFirstVertex, INDEX &ctVertices, BOOL bClip);
};

// Makes a software device (the factory of API 3).
CGfxDevice *swrCreateDeviceObject(void);
// The shared software device (null outside the service's run); start and stop
// of the service "GfxSoftwareRenderer".
extern CGfxDeviceSWR *gfx_pSoftwareRenderer;
void gfxCreateSoftwareRendererDevice(void);
void gfxDeleteSoftwareRendererDevice(void);
// Binds caller memory to a software canvas (either pointer may be null); a
// width other than 0 also gives the canvas that size and a new draw port over
// it. The memory must hold width x height 32-bit values.
void gfxBindSoftwareCanvasMemory(CGfxDevice *pgd, CCanvas *pcv, ULONG *pulColor, ULONG *pulDepth, PIX pixWidth,
                                 PIX pixHeight);
// Binds caller texels (power-of-two sides; null for the white texel) to
// sampler 0 or 1 of a software device.
void swrSetSamplerMemory(CGfxDeviceSWR *pgd, INDEX iSampler, const ULONG *pulTexels, PIX pixWidth, PIX pixHeight);
// Element bytes of a stream usage (the default stride).
INDEX swrUsageSize(GfxUsageType gut);
// Writes the value into every element of the rectangle (right and bottom
// exclusive) of a buffer with that row stride.
void swrFillRect(PIX pixStride, PIX pixLeft, PIX pixTop, PIX pixRight, PIX pixBottom, ULONG *pulBuffer, ULONG ulValue);
