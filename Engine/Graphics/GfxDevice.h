#pragma once
// The graphics device: the one object through which the engine draws. The
// base class is the dummy device, which accepts every call and draws nothing;
// the hardware and software devices derive from it. Exactly one device is
// current (gfx_pGfxDevice), never null once the service "DummyWrapper" has
// started. Callers write the render state and the transforms into the device
// before a draw; the device caches derived matrices behind valid bits.
//
// Main thread only; nothing here is locked.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Graphics/GfxEnums.h"

class CCanvas;
class CDrawPort;
class CWindow;
class CWindowCanvas;
class CRenderCanvas;
class CTextureCanvas;
class CCubeTextureCanvas;
class CExceptionContext;
struct SCanvasSurface;

// One sampler's states.
struct SGfxSamplerState {
  COLOR ss_colBorder;
  UBYTE ss_ubWrapU, ss_ubWrapV, ss_ubWrapW;
  UBYTE ss_ubFilter;
  UBYTE ss_ubAnisotropy;
  UBYTE ss_ubMaxMipLevel;
  UBYTE ss_ubFlags;  // bit 4: read as sRGB
  UBYTE ss_ubDevice;
  ULONG ss_ulDevice[2];  // kept by the device for its own use
};
#define GFX_MAX_SAMPLERS 16
#define GFX_MAX_STREAMS 16

// Valid bits of the derived matrices.
#define GFXVB_OBJECT_TO_VIEW 0x1UL
#define GFXVB_OBJECT_TO_CLIP 0x4UL

// The scissor box that means no scissor.
#define GFX_SCISSOR_NONE_MIN ((SLONG)0x7FFFFFFF)
#define GFX_SCISSOR_NONE_MAX ((SLONG)0x80000000)

class CGfxDevice : public CMemoryObject {
public:
  // ---- State block (reset by ResetState) ----
  BOOL gd_bDepthTest;
  BOOL gd_bDepthWrite;
  BOOL gd_bAlphaTest;
  BOOL gd_bTransparencyAA;
  BOOL gd_bAlphaBlend;
  BOOL gd_bFrontFaceCCW;
  ULONG gd_ulClipPlanes;
  FLOAT gd_fDepthMin, gd_fDepthMax;
  FLOAT gd_fPointSize;
  FLOAT gd_fLineWidth;
  FLOAT gd_fPolygonOffsetFactor, gd_fPolygonOffsetUnits;
  ULONG gd_ulColorMask;
  SLONG gd_slScissorLeft, gd_slScissorTop, gd_slScissorRight, gd_slScissorBottom;
  SLONG gd_slOutOfMemoryReaction;
  GfxBlend gd_gbBlendOp;
  GfxBlend gd_gbBlendSrc, gd_gbBlendDst;
  GfxComp gd_gcDepthFunc;
  GfxComp gd_gcAlphaFunc;
  FLOAT gd_fAlphaRef;
  GfxPolyFace gd_gpfCullFace;
  GfxPolyMode gd_gpmPolygonMode;
  Vector4f gd_avClipPlanes[6];
  BOOL gd_bApplyHDRExposure;
  BOOL gd_bApplyOutputGamma;
  INDEX gd_iLineStippleTexture;
  // The pattern written into the stipple texture, and the texture it was
  // written to (0: none yet). Kept per device: a new device's texture starts
  // empty, whatever an earlier device held under the same number.
  ULONG gd_ulLineStipplePattern;
  INDEX gd_iLineStippleWritten;
  SLONG gd_slCurrentQuery;
  INDEX gd_aiBoundTextures[GFX_MAX_SAMPLERS];
  FLOAT gd_afLODBias[GFX_MAX_SAMPLERS];
  SGfxSamplerState *gd_pssSamplers;
  UQUAD gd_uqStreamFormats;
  UQUAD gd_uqLayoutStreamFormats;
  INDEX gd_iVertexProgram;
  INDEX gd_iPixelProgram;
  Matrix44f gd_mProjection;
  Matrix34f gd_mView;
  Matrix34f gd_mObject;
  Matrix44f gd_mAdjustedProjection;
  Vector3f gd_vObjectPosition;
  Vector3f gd_vViewPosition;
  Matrix34f gd_mObjectToView;
  Matrix44f gd_mObjectToClip;
  ULONG gd_ulValidBits;
  CCanvas *gd_pcvCurrent;
  CDrawPort *gd_pdpCurrent;
  ULONG gd_ulDrawPortCRC;
  GfxCubeFace gd_gcfCurrentFace;
  // The canvas a full-screen device presents through (capability bit 0);
  // made by the device when it initialises, null on the dummy device.
  CWindowCanvas *gd_pwcFullScreen = nullptr;
  // Monotonic nanoseconds of the last present; 0 before the first.
  UQUAD gd_uqLastPresent = 0;

  CGfxDevice();
  CGfxDevice(const CGfxDevice &) = delete;
  CGfxDevice &operator=(const CGfxDevice &) = delete;

  // Every field of the state block back to its reset value.
  void ResetState(void);

  // The draw-port rule of the drawing devices: the viewport covers the
  // current draw port's visible rectangle, and the projection is mapped so
  // the image lands where the full rectangle would have put it. bFlipY turns
  // the y row upside down for devices whose clip space has y up over a
  // canvas held top row first.
  void MapProjectionToDrawPort(Matrix44f &m, BOOL bFlipY) const;

  // ---- Virtual operations, in slot order ----
  virtual void Initialize(CExceptionContext &ec, PIX &pixWidth, PIX &pixHeight, INDEX iRefreshRate);
  virtual void AdjustProjectionMatrix(Matrix44f &m);
  virtual void UploadTexture(INDEX iTexture, const void *pvPixels, GfxColorFormat gcf, INDEX iFirstMip,
                             INDEX iLastMip, INDEX iFirstFace, INDEX iLastFace);
  virtual void BeginQuery(INDEX iQuery);
  virtual void EndQuery(INDEX iQuery);
  virtual BOOL GetQueryResult(INDEX iQuery, ULONG *pulPixels, BOOL bDoNotWait);
  virtual void DeleteQuery(INDEX iQuery);
  virtual void SetProgram(GfxProgram gp, INDEX iProgram);
  virtual void ReleaseProgramObject(GfxProgram gp, void *pvObject);
  virtual INDEX CreateProgramObject(GfxProgram gp, const char *strSource, const char *strEntry,
                                    const char *strMacros, void *&pvObject, ULONG &ulCompiler, BOOL bTry);
  virtual CString DisassembleProgram(const void *pvBytecode);
  virtual void *CreateBufferObject(SLONG slSize, GfxBufferType gbt, GfxUsageType gut);
  virtual void DeleteBufferObject(void *pvObject, GfxUsageType gut);
  virtual void *LockBufferObject(void *pvObject, BOOL bIndices, GfxAccessType gat, SLONG slOffset, SLONG slSize);
  virtual void UnlockBufferObject(void *pvObject, BOOL bIndices);
  virtual SCanvasSurface *NewRenderCanvas(PIX pixWidth, PIX pixHeight, BOOL bLockable, GfxColorFormat gcfColor,
                                          GfxColorFormat gcfDepth, INDEX ctSamples);
  virtual SCanvasSurface *NewWindowCanvas(CWindow *pwnd, GfxColorFormat gcfDepth);
  virtual SCanvasSurface *NewTextureCanvas(PIX pixWidth, PIX pixHeight, BOOL bMipmaps, GfxColorFormat gcfColor,
                                           GfxColorFormat gcfDepth, INDEX iUsage, INDEX &iTexture);
  virtual void ReleaseCanvasSurfaces(CCanvas *pcv);
  virtual BOOL RecreateWindowCanvas(CWindowCanvas *pwc);
  virtual BOOL EndFrame(CWindowCanvas *pwc, BOOL bFlag);
  virtual void SetViewport(CDrawPort *pdp);
  virtual void SetCanvas(CCanvas *pcv, GfxCubeFace gcf, INDEX iFlag);
  virtual UBYTE *GrabCanvas(CCanvas *pcv, SLONG slLeft, SLONG slTop, SLONG slRight, SLONG slBottom, GfxCubeFace gcf,
                            BOOL bConvert32);
  virtual BOOL CopyCanvas(CCanvas *pcvSrc, const SLONG *pslSrcRect, GfxCubeFace gcfSrc, CCanvas *pcvDst,
                          const SLONG *pslDstRect, GfxCubeFace gcfDst, BOOL bFiltered, INDEX iFlag);
  virtual ~CGfxDevice();
  virtual void SetBlendOperation(GfxBlend gbOp);
  virtual void SetBlendFunction(GfxBlend gbSrc, GfxBlend gbDst);
  virtual void EnableAlphaBlend(void);
  virtual void DisableAlphaBlend(void);
  virtual void SetAlphaFunction(GfxComp gc, FLOAT fRef);
  virtual void EnableAlphaTest(BOOL bTransparencyAA);
  virtual void DisableAlphaTest(BOOL bTransparencyAA);
  virtual void SetDepthFunction(GfxComp gc);
  virtual void SetDepthRange(FLOAT fMin, FLOAT fMax);
  virtual void EnableDepthWrite(void);
  virtual void EnableDepthTest(void);
  virtual void DisableDepthWrite(void);
  virtual void DisableDepthTest(void);
  virtual void SetColorMask(BOOL bRed, BOOL bGreen, BOOL bBlue, BOOL bAlpha);
  virtual void SetCullFace(GfxPolyFace gpf);
  virtual void SetFrontFace(GfxPolyFace gpf);
  virtual void SetClipPlane(INDEX iPlane, const Vector4f &vPlane);
  virtual void EnableClipPlanes(ULONG ulMask);
  virtual void SetPointSize(FLOAT fSize);
  virtual void SetLineWidth(FLOAT fWidth);
  virtual void SetPolygonMode(GfxPolyMode gpm);
  virtual void SetPolygonOffset(FLOAT fFactor, FLOAT fUnits);
  virtual void Finish(BOOL bBusyWait);
  virtual BOOL ResetDevice(BOOL bLog, PIX pixWidth, PIX pixHeight);
  virtual void EvictManagedResources(void);
  virtual SQUAD GetSharedDepthBuffersSize(void);
  virtual SQUAD GetDynamicGeometryPoolSize(void);
  virtual BOOL InsertFence(INDEX &iFence);
  virtual BOOL IsFencePending(INDEX iFence);
  virtual void WaitForFence(INDEX iFence);
  virtual void DeleteFence(INDEX iFence);
  virtual void SetTexture(INDEX iSampler, INDEX iTexture, BOOL bSRGB);
  virtual void SetTextureFiltering(INDEX iSampler, GfxTexFilter gtf, INDEX iAnisotropy, FLOAT fLODBias);
  virtual void SetTextureWrapping(INDEX iSampler, GfxTexWrap gtwU, GfxTexWrap gtwV, GfxTexWrap gtwW);
  virtual void SetTextureBorderColor(INDEX iSampler, COLOR col);
  virtual void SetTextureMaxMipLevel(INDEX iSampler, INDEX iLevel);
  virtual INDEX CreateTexture(PIX pixWidth, PIX pixHeight, PIX pixDepth, BOOL bMipmaps, GfxColorFormat gcf);
  virtual void DeleteTexture(INDEX iTexture);
  virtual void *LockTexture(INDEX iTexture, GfxCubeFace gcf, const SLONG *pslRect, INDEX iMip, GfxAccessType gat);
  virtual void UnlockTexture(INDEX iTexture);
  virtual void SetVertexProgramConstantsF(INDEX iFirst, INDEX ctRegisters, const FLOAT *pf);
  virtual void SetPixelProgramConstantsF(INDEX iFirst, INDEX ctRegisters, const FLOAT *pf);
  virtual void SetVertexProgramConstantsI(INDEX iFirst, INDEX ctRegisters, const SLONG *psl);
  virtual void SetPixelProgramConstantsI(INDEX iFirst, INDEX ctRegisters, const SLONG *psl);
  virtual void SetVertexProgramConstantsB(INDEX iFirst, INDEX ctRegisters, const BOOL *pb);
  virtual void SetPixelProgramConstantsB(INDEX iFirst, INDEX ctRegisters, const BOOL *pb);
  virtual void SetStream(INDEX iStream, INDEX iBuffer, GfxUsageType gut, SLONG slOffset, SLONG slSize, INDEX iStride);
  virtual void SetStreamFromMemory(INDEX iStream, const void *pv, GfxUsageType gut, SLONG slSize, INDEX iStride);
  virtual void ResetStreams(ULONG ulMask);
  virtual void SetInstancing(ULONG ulMask, INDEX ctInstances);
  virtual void ResetInstancing(void);
  virtual void SetIndices(INDEX iBuffer, INDEX iFirst, INDEX ctIndices);
  virtual void SetIndicesFromMemory(const void *pv, INDEX ctIndices, GfxUsageType gut);
  virtual void DrawPrimitives(GfxPrimitive gp, INDEX ctPrimitives, INDEX iFirstVertex);
  virtual void DrawIndexedPrimitives(GfxPrimitive gp, INDEX ctPrimitives, INDEX ctVertices, INDEX iLowestVertex);
  virtual void Clear(ULONG ulTargets, PIX pixLeft, PIX pixTop, PIX pixWidth, PIX pixHeight, COLOR col, FLOAT fDepth,
                     UBYTE ubStencil);
  virtual void SetScissor(PIX pixLeft, PIX pixTop, PIX pixWidth, PIX pixHeight);
  virtual void *LockCanvas(CCanvas *pcv, const SLONG *pslRect, GfxAccessType gat, BOOL bDoNotWait, SLONG &slPitch);
  virtual void UnlockCanvas(CCanvas *pcv);
  virtual void Reserved1(void);
  virtual void Reserved2(void);
  virtual void SetGammaRamp(const UWORD *puwRamp);

  // ---- Non-virtual operations ----
  // Around a world stop: before it the device finishes the frames still
  // drawing and lets go of the leased buffers (their keys are the world's
  // objects); after it managed resources are evicted, so the next world
  // starts without the last one's.
  void OnBeforeWorldChange(void);
  void OnAfterWorldChange(void);
  const Matrix34f &GetObjectToViewMatrix(void);
  const Matrix44f &GetObjectToClipMatrix(void);
  void SetMatrixConstants(GfxMatrixType gmt, INDEX iFirstRegister);
  // Reads the cached render state into the values; FALSE (values untouched)
  // for a status that is not read this way.
  BOOL GetDeviceInfo(GfxStatus gs, void *pvValues);
  FLOAT GetHDRExposureScale(void);
  BOOL ClipRectangle(CDrawPort *pdp, PIX &pixLeft, PIX &pixTop, PIX &pixWidth, PIX &pixHeight);
  BOOL ResizeWindowCanvas(CWindowCanvas *pwc);
  void ReportOutOfMemory(const char *strLabel);
  // The transforms, as every caller writes them.
  void SetObjectPlacement(const Matrix34f &m);
  void SetViewPlacement(const Matrix34f &m);
  void SetProjection(const Matrix44f &m);

  // Texture records for the devices: a new record for a texture of that
  // shape, or 0 when its size does not fit the record (reported as
  // "CreateTexture").
  INDEX NewTextureRecord(PIX pixWidth, PIX pixHeight, PIX pixDepth, BOOL bMipmaps, GfxColorFormat gcf, void *pvObject);

  // Buffers, programs and queries (Buffers/).
  INDEX CreateBuffer(GfxBufferType gbt, GfxUsageType gut, SLONG slSize, const void *pvData);
  void *LockBuffer(INDEX iBuffer, GfxAccessType gat, SLONG slSize, SLONG slOffset);
  void UnlockBuffer(INDEX iBuffer);
  void *FillBuffer(INDEX iBuffer, const void *pvData, SLONG slSize, SLONG slOffset);
  BOOL DeleteBuffer(INDEX iBuffer);
  INDEX DeclarePixelProgram(const char *strSource, const char *strEntry, const char *strMacros);
  INDEX DeclareVertexProgram(const char *strSource, const char *strEntry, const char *strMacros);
  INDEX CreatePixelProgram(const char *strSource, const char *strEntry, const char *strMacros);
  INDEX CreateVertexProgram(const char *strSource, const char *strEntry, const char *strMacros);
  BOOL CompileProgram(INDEX iProgram, BOOL bTry);
  BOOL DeleteProgram(INDEX iProgram);
  BOOL BeginOcclusionQuery(ULONG ulKey, FLOAT fPriority, UBYTE ubValue);
  void EndOcclusionQuery(void);
  BOOL GetOcclusionQueryResult(ULONG ulKey, ULONG *pulPixels, UBYTE *pubValue, BOOL bDoNotWait);

  // Draw ports and canvases (DrawPorts/).
  void SetDrawPort(CDrawPort *pdp, INDEX iFlag);
  void SetBlendType(INDEX iType);
  CRenderCanvas *CreateRenderCanvas(PIX pixWidth, PIX pixHeight, BOOL bLockable, GfxColorFormat gcfColor,
                                    GfxColorFormat gcfDepth, INDEX ctSamples);
  CTextureCanvas *CreateTextureCanvas(PIX pixWidth, PIX pixHeight, BOOL bMipmaps, GfxColorFormat gcfColor,
                                      GfxColorFormat gcfDepth, INDEX iUsage);
  CCubeTextureCanvas *CreateCubeTextureCanvas(PIX pixSide, BOOL bMipmaps, GfxColorFormat gcfColor,
                                              GfxColorFormat gcfDepth);
  CWindowCanvas *CreateWindowCanvas(CWindow *pwnd, GfxColorFormat gcfDepth);
  void DeleteCanvas(CCanvas *pcv);
  UBYTE *GrabDrawPort(CDrawPort *pdp, PIX &pixWidth, PIX &pixHeight, BOOL b32Bit);
  // Copies the source draw port into the target, stretched, through the
  // device's canvas copy: a draw port that spans its whole canvas passes the
  // whole surface, another its full rectangle. Linear filtering when bFilter
  // is set, else point; the reserved word has no effect. FALSE when either
  // draw port or canvas is missing, or the copy failed.
  BOOL CopyDrawPort(CDrawPort *pdpSource, CDrawPort *pdpTarget, BOOL bFilter = TRUE, ULONG ulReserved = 0);
  BOOL IsHighPrecisionCanvas(void);
  // Ends the frame: frame-rate limit, finish policy, present, counters.
  void SwapBuffers(CWindowCanvas *pwc, BOOL bNoFrameLimit);
};

// Whether a colour format holds more than 8 bits a channel (the float
// formats and GFX_RGBA10): what IsHighPrecisionCanvas asks of the current one.
BOOL gfxIsHighPrecisionFormat(GfxColorFormat gcf);

// The current device; the dummy device once "DummyWrapper" has started.
extern CGfxDevice *gfx_pGfxDevice;
// The dummy device; null outside the service's run.
extern CGfxDevice *gfx_pDummyDevice;
// Every hardware and software device in existence (the dummy is not listed).
INDEX gfxGetDeviceCount(void);
CGfxDevice *gfxGetDevice(INDEX i);
void gfxAddDeviceToList(CGfxDevice *pgd);
void gfxRemoveDeviceFromList(CGfxDevice *pgd);
// Drops the last device of the list (a start-up whose initialisation failed).
void gfxDropLastDevice(void);

// ---- Global device information ----
extern GfxAPI gfx_gaCurrentAPI;
// The current device's world-change notifications; nothing without a device.
void gfxNotifyBeforeWorldChange(void);
void gfxNotifyAfterWorldChange(void);
extern INDEX gfx_iAPI;  // the requested API (setting)
extern INDEX gfx_iCurrentAdapter;
extern PIX gfx_pixFullScreenWidth, gfx_pixFullScreenHeight;
extern ULONG gfx_ulCapabilities;
extern INDEX gfx_ctTextureUnits;
extern INDEX gfx_ctVertexConstantsF, gfx_ctVertexConstantsI, gfx_ctVertexConstantsB;
extern INDEX gfx_ctPixelConstantsF, gfx_ctPixelConstantsI, gfx_ctPixelConstantsB;
extern ULONG gfx_ulFrameCounter;
extern ULONG gfx_ulResetCounter;

extern INDEX gfx_iVertexProgramVersion;
extern INDEX gfx_iPixelProgramVersion;
extern PIX gfx_pixMaxTextureSize;
extern PIX gfx_pixMaxVolumeTextureSize;
extern PIX gfx_pixMaxRenderTargetSize;
extern ULONG gfx_ulVideoMemoryMB;
extern ULONG gfx_ulFreeTextureMemoryMB;
extern INDEX gfx_ctConcurrentGPUs;
extern INDEX gfx_iMaxTextureAnisotropy;
extern INDEX gfx_ctMultiSamplesSet;
// The device's anisotropic sampling can stall for good in a multisampled
// canvas: scenes drawn into one sample without anisotropy.
extern BOOL gfx_bAnisotropyStallsMultisampled;
// The device tests depth in a multisampled canvas only after it has shaded
// the pixel: depth laid down ahead there saves no shading, it only costs.
extern BOOL gfx_bMultisampledDepthAfterShading;
extern FLOAT gfx_fMaxTextureLODBias;
extern BOOL gfx_bNoAlphaBlending;
extern BOOL gfx_bNoAlphaTesting;
extern BOOL gfx_bTransparencyAntiAliasing;
extern FLOAT efx_fFixedEV;

// Adapter information of one API.
struct SGfxAdapterInfo {
  ULONG ai_ulVendorID = 0;
  ULONG ai_ulDeviceID = 0;
  ULONG ai_ulDriverBuild = 0;
  CString ai_strDriver;
  CString ai_strDescription;
  CString ai_strVersion;
  INDEX ai_ctDisplayModes = 0;
};
#define GFX_MAX_ADAPTERS 4
#define GFX_API_COUNT 4
struct SGfxAPIInfo {
  SGfxAdapterInfo ai_aaiAdapters[GFX_MAX_ADAPTERS];
  INDEX ai_ctAdapters = 0;
  BOOL ai_bEnumerated = FALSE;
};
extern SGfxAPIInfo gfx_aaiAPIs[GFX_API_COUNT];
// The adapter record of the current API and adapter.
SGfxAdapterInfo &gfxGetCurrentAdapter(void);

// The allocation counters that the graphics-stall report reads and clears.
struct SGfxAllocationCounters {
  ULONG ac_ctVBCreated, ac_ctVBDeleted, ac_ctTexCreated, ac_ctTexDeleted, ac_ctTexUploaded;
  ULONG ac_ctRTCreated, ac_ctRTDeleted, ac_ctRTLocked, ac_ctDBCreated, ac_ctDBDeleted, ac_ctTexLocked;
  ULONG ac_ctVPCreated, ac_ctVPDeleted, ac_ctPPCreated, ac_ctPPDeleted, ac_ctProgramsCompiled;
  UQUAD ac_uqVBCreated, ac_uqVBDeleted, ac_uqTexCreated, ac_uqTexDeleted, ac_uqTexUploaded;
  UQUAD ac_uqRTCreated, ac_uqRTDeleted, ac_uqRTLocked, ac_uqDBCreated, ac_uqDBDeleted, ac_uqTexLockedPixels;
  UQUAD ac_uqProgramBytes;
};
extern SGfxAllocationCounters gfx_acCounters;

// Converts texel data (see the device uploads): nothing for a null pointer, a
// size below 1 or a format outside 1..23.
void gfxConvertPixels(const void *pvSrc, void *pvDst, PIX pixWidth, PIX pixHeight, GfxColorFormat gcfSrc,
                      GfxColorFormat gcfDst);
// Expands texels of an uncompressed device format into packed 32-bit colours
// as the texture units sample them (luminance into all three channels, an
// alpha-only format white); FALSE, with nothing written, for a format it does
// not know (the block-compressed and floating-point ones among them).
BOOL gfxExpandPixelsToColors(const void *pvSrc, ULONG *pulDst, PIX pixWidth, PIX pixHeight, GfxColorFormat gcfSrc);
