#pragma once
// The hardware graphics device: OpenGL 3.3 core profile over an SDL context on
// the main window, loaded through libepoxy. Every canvas (the window's too)
// is a framebuffer object holding its image top row first, so callers keep
// the usual conventions (pixel 0, 0 top left, rows top first, viewport and
// scissor measured from the top); the projection adjustment flips y and the
// front-face winding is swapped to match. The end of a frame blits the window
// canvas into the window, flipped, and swaps.
//
// GPU programs are GLSL 3.30 behind a prelude that keeps the register
// conventions (see OGLPrograms.cpp). Main thread only.

#include "Engine/Graphics/DeviceOGL/OGLStreamRing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Canvas.h"
#include <epoxy/gl.h>
#include <map>
#include <vector>

struct SDL_Window;

// Device-lost and start-up text prefix of the module's translated messages.
#define OGL_MAX_STREAMS 16
#define OGL_MAX_QUERIES 4096
#define OGL_QUAD_CHUNK 10922
// A part of the register ring (one frame's registers) holds every block
// many times over.
#define OGL_REGISTER_PART_SIZE (2 << 20)

// A texture's GL side.
struct SOGLTexture {
  GLuint ot_uiName = 0;
  GLenum ot_eTarget = GL_TEXTURE_2D;
  GfxColorFormat ot_gcfStored = GFX_FORMAT_NONE;  // the format whose layout GL holds
  INDEX ot_ctLevels = 1;
};

// How one engine format lives in GL.
struct SOGLFormat {
  GLenum of_eInternal = 0;  // 0: no counterpart
  GLenum of_eFormat = 0;
  GLenum of_eType = 0;
  GLint of_aiSwizzle[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
  BOOL of_bCompressed = FALSE;
};

// The device record behind a canvas.
struct SCanvasSurfaceOGL : public SCanvasSurface {
  INDEX cso_iKind = 2;  // 1 render, 2 window, 3 texture, 4 cube texture
  GfxColorFormat cso_gcfDepth = GFX_FORMAT_NONE;
  GLuint cso_uiFramebuffer = 0;
  GLuint cso_uiColorBuffer = 0;  // renderbuffer (multisampled or window) or 0 for texture colour
  GLuint cso_uiColorTexture = 0;  // texture colour (kinds 1 single-sampled, 3, 4)
  GLuint cso_uiDepth = 0;  // own depth renderbuffer, or 0
  BOOL cso_bLockable = FALSE;
  ULONG cso_ulMemory = 0;
  PIX cso_pixWidth = 0, cso_pixHeight = 0;
  INDEX cso_iTexture = 0;  // texture handle of a texture canvas
  UBYTE *cso_pubLocked = nullptr;  // copy handed out by LockCanvas
  GfxAccessType cso_gatLocked = GFX_READ;
};

// A record that can release a reset-made object and make it again.
class COGLLoser {
public:
  virtual ~COGLLoser() = default;
  virtual void Release(void) = 0;
  virtual BOOL Restore(void) = 0;
  virtual const void *GetObjectPlace(void) const = 0;
};

// The pixel registers as one GL program holds them: pixel programs read
// their registers as plain uniforms of their own (a uniform block in the
// pixel stage would be bound again, with all its state, whenever any block
// range changes). The record says where they are and how far they are up to
// date.
struct SOGLPixelUniforms {
  GLuint pu_uiProgram = 0;
  GLint pu_aiLocations[4] = {-1, -1, -1, -1};  // pc, pi, pb, ff_vAlphaTest (-1: not used)
  // The elements the program uses of each: the linker may drop the tail of
  // an array, and the locations after its last element are other uniforms'.
  GLint pu_actElements[4] = {};
  UQUAD pu_uqGiven = 0;  // the device's pixel serial when its uniforms were last given
};

// One draw as issued to GL (kept for the statistics test hook).
struct SOGLDrawRecord {
  GLenum dr_eMode = 0;
  INDEX dr_ctElements = 0;
  INDEX dr_iBaseVertex = 0;
};

class CGfxDeviceOGL : public CGfxDevice {
public:
  // ---- Context ----
  SDL_Window *ogl_pwin = nullptr;
  void *ogl_pvContext = nullptr;
  BOOL ogl_bLost = FALSE;
  BOOL ogl_bSeparatePrograms = FALSE;
  BOOL ogl_bRobustness = FALSE;
  BOOL ogl_bSRGBDecode = FALSE;
  BOOL ogl_bAnisotropy = FALSE;
  INDEX ogl_iSwapInterval = -1;
  INDEX ogl_ctMaxSamples = 1;
  FLOAT ogl_fMaxPointSize = 1.0f;
  // Test hook: the next robustness check reports a reset.
  BOOL ogl_bInjectContextReset = FALSE;

  // ---- Driver-time and object counters ----
  UQUAD ogl_uqDriverCycles = 0;
  ULONG ogl_ctGLCalls = 0;
  UQUAD ogl_uqReportedCycles = 0;  // what the statistics have been given
  ULONG ogl_ctReportedCalls = 0;
  INDEX ogl_ctLiveObjects = 0;
  std::vector<SOGLDrawRecord> ogl_adrDraws;  // the draws of the last draw operation

  // ---- Render-state cache beyond the state block ----
  INDEX ogl_iAlphaRef = 128;  // the reference as 0..255
  ULONG ogl_ulClipEnabledGL = 0;
  GLenum ogl_eCullSet = 0;  // 0: culling off
  BOOL ogl_bScissorOn = FALSE;
  Box2l ogl_boxViewport;

  // ---- Register files ----
  // The vertex files (and the fixed states' file) are uniform blocks of the
  // vertex stage bound to ranges of the register ring; the pixel files (and
  // the alpha test, the fixed file's register 0) are uniforms of the pixel
  // program (see OGLRegisters.cpp).
  enum { OGL_UB_VERTEX_F, OGL_UB_PIXEL_F, OGL_UB_PIXEL_I, OGL_UB_PIXEL_B, OGL_UB_VERTEX_I, OGL_UB_VERTEX_B,
         OGL_UB_FIXED, OGL_UB_COUNT };
  std::vector<FLOAT> ogl_afRegisters[OGL_UB_COUNT];  // CPU copies (ints and bools kept as their bit patterns)
  // The registers a block's range holds: from 0 up to the highest one ever
  // given, so a draw writes no more of a large file than is in use.
  INDEX ogl_actLiveRegisters[OGL_UB_COUNT] = {};
  BOOL ogl_abRegistersChanged[OGL_UB_COUNT] = {};  // a block's registers, since its range was last written
  ULONG ogl_aulRegistersEntered[OGL_UB_COUNT] = {};  // the ring's part count when that range was written
  COGLStreamRing ogl_srRegisters;
  // Pixel registers: the serial of each one's last change and of the last
  // change of any.
  std::vector<UQUAD> ogl_auqPixelSerials[OGL_UB_COUNT];
  UQUAD ogl_uqPixelSerial = 0;
  SOGLPixelUniforms *ogl_ppuBound = nullptr;  // of the program bound, null when none
  BOOL ogl_bPersistentMaps = FALSE;  // buffer storage: streamed buffers stay mapped
  ULONG ogl_ctRegisterRanges = 0;    // block ranges written (counted for the tests)
  ULONG ogl_ctPixelUploads = 0;      // pixel uniform arrays given (counted for the tests)
  UQUAD ogl_ctDrawsIssued = 0;       // GL draw calls made, never reset

  // ---- Samplers ----
  GLuint ogl_auiSamplers[GFX_MAX_SAMPLERS] = {};
  GLenum ogl_aeBoundTargets[GFX_MAX_SAMPLERS] = {};

  // ---- Programs ----
  GLuint ogl_uiPipeline = 0;
  std::map<std::pair<GLuint, GLuint>, SOGLPixelUniforms> ogl_mapLinked;  // pairs linked where stages cannot be separate
  GLuint ogl_auiStagePrograms[2] = {};  // what the pipeline's vertex and pixel stages use
  BOOL ogl_bProgramsDirty = TRUE;

  // ---- Geometry ----
  struct SStream {
    INDEX st_iSource = 0;  // buffer handle, or ~ring buffer number
    GLuint st_uiBuffer = 0;
    SLONG st_slOffset = 0;
    INDEX st_iStride = 0;
    SLONG st_slBytes = 0;
    const void *st_pvAddress = nullptr;
  } ogl_astStreams[OGL_MAX_STREAMS];
  std::vector<GLuint> ogl_auiRing;
  std::vector<INDEX> ogl_aiRingStamps;
  SLONG ogl_slRingSize = 0;
  INDEX ogl_iRingCurrent = 0;
  SLONG ogl_slRingWrite = 0;
  SLONG ogl_slRingSinceReset = 0;
  INDEX ogl_iSavedBuffer = -1;
  SLONG ogl_slSavedOffset = 0;
  INDEX ogl_iProtectedBuffer = -1;
  SLONG ogl_slProtectedOffset = 0;
  INDEX ogl_iDrawCounter = 0;
  // The last small data given from memory per stream (and per index size),
  // and where they went: the same bytes given again while the buffers have
  // not moved on are drawn from there instead of being copied again.
  struct SStreamedCopy {
    std::vector<UBYTE> sc_aubData;
    INDEX sc_iRing = 0;       // ring buffer (indices: unused)
    SLONG sc_slOffset = 0;    // in bytes
    INDEX sc_iLimit = 0;      // indices: the highest + 1
    ULONG sc_ulRound = 0;     // ogl_ulStreamRound when written
  } ogl_ascVertexCopies[OGL_MAX_STREAMS], ogl_ascIndexCopies[2];
  // Raised whenever a ring or common index buffer moves on to another
  // buffer, wraps or is made again: ranges written before may be written over.
  ULONG ogl_ulStreamRound = 1;
  GLuint ogl_auiIndexBuffers[2] = {};  // 16-bit, 32-bit
  SLONG ogl_aslIndexSize[2] = {}, ogl_aslIndexWrite[2] = {};
  GLuint ogl_uiQuadIndices = 0;
  GLuint ogl_uiIndexBuffer = 0;  // bound index buffer (device buffer or common)
  BOOL ogl_bIndices32 = FALSE;
  INDEX ogl_iBaseIndex = 0;
  INDEX ogl_ctIndices = 0;
  INDEX ogl_iIndexLimit = 0;  // highest index given from memory + 1 (guards draws)
  BOOL ogl_bIndicesChecked = FALSE;
  INDEX ogl_iDrawIndexLimit = 0;  // the vertices an indexed draw reads (0: unknown)
  // A vertex array per stream-format word, with what was last given to it.
  struct SAttribute {
    GLuint at_uiBuffer = 0;
    SLONG at_slOffset = -1;
    INDEX at_iStride = 0;
  };
  struct SVertexArray {
    GLuint va_uiName = 0;
    ULONG va_ulBufferGeneration = 0;
    GLuint va_uiElements = 0;
    SAttribute va_aat[OGL_MAX_STREAMS];
    // Instancing divisors are state of the vertex array, not of the context.
    INDEX va_aiDivisors[OGL_MAX_STREAMS * 4] = {};
    // The streams its format word names, in order.
    INDEX va_ctStreams = 0;
    UBYTE va_aubStreams[OGL_MAX_STREAMS] = {};
  };
  std::map<UQUAD, SVertexArray> ogl_mapVertexArrays;
  UQUAD ogl_uqBoundLayout = ~0ULL;
  SVertexArray *ogl_pvaBound = nullptr;
  // Raised whenever a buffer is deleted: a new buffer may take its name.
  ULONG ogl_ulBufferGeneration = 1;
  ULONG ogl_ulInstanceMask = 0;
  INDEX ogl_ctInstances = 0;

  // ---- Queries and fences ----
  std::vector<GLuint> ogl_auiQueries;
  std::vector<GLsync> ogl_asyFences;

  // ---- Canvases ----
  struct SSharedDepth {
    std::vector<UWORD> sd_auwWidths, sd_auwHeights;
    GLuint sd_uiBuffer = 0;
    PIX sd_pixWidth = 0, sd_pixHeight = 0;
  } ogl_asdSharedDepth[17];
  GLuint ogl_uiBlitFramebuffer = 0;
  SCanvasSurfaceOGL *ogl_pcsBound = nullptr;

  // ---- Losers ----
  std::vector<COGLLoser *> ogl_aplLosers;

  CGfxDeviceOGL();
  ~CGfxDeviceOGL() override;

  // ---- Internal helpers ----
  BOOL CreateContext(CExceptionContext &ec, PIX &pixWidth, PIX &pixHeight);
  void ReadCapabilities(CExceptionContext &ec);
  void SetupDevice(CExceptionContext &ec);
  void SetupRegisters(void);
  // The register ring made again with parts of the size (the tests make it
  // small to see it go round).
  void MakeRegisterRing(SLONG slPartSize);
  void ReleaseRegisters(void);
  void FlushRegisters(void);
  void FlushPixelRegisters(void);
  // After GL calls of others: every block is bound again, and every pixel
  // program gets every register again.
  void RefreshRegisters(void);
  void SetRegisters(INDEX iFile, INDEX iFirst, INDEX ctRegisters, const void *pv);
  void UpdateFixedState(void);
  void ResetSamplers(void);
  void ApplySampler(INDEX iSampler);
  // A texture bound on unit 0 to be filled or read, then unbound with unit
  // 0's binding forgotten. The unit is chosen here: whatever unit the last
  // sampler change left active keeps its binding.
  void BindTextureForEdit(GLenum eTarget, GLuint uiName);
  void UnbindEditedTexture(GLenum eTarget);
  void ApplyCullFace(void);
  void ApplySwapInterval(void);
  BOOL CheckContextReset(void);
  void PrepareDraw(void);
  void BindPrograms(void);
  // Binds the streams; the base vertex that their offsets became.
  INDEX BindVertexLayout(void);
  void BindElements(GLuint uiBuffer);
  void SetupSharedBuffers(void);
  void ReleaseSharedBuffers(void);
  void ResizeRing(SLONG slSize);
  void ResizeIndexBuffer(INDEX iWhich, SLONG slSize);
  SLONG PutVertices(const void *pv, SLONG slBytes);
  INDEX PutIndices(const void *pv, INDEX ctIndices, BOOL b32);
  void RebindStreams(void);
  // Whether the bytes are those of the copy, written in this round.
  BOOL IsStreamedAgain(const SStreamedCopy &sc, const void *pv, SLONG slBytes) const;
  void KeepStreamedCopy(SStreamedCopy &sc, const void *pv, SLONG slBytes, SLONG slOffset);
  void IssueDraw(GLenum eMode, INDEX ctElements, BOOL bIndexed, INDEX iBaseVertex, INDEX iFirstIndex);
  SCanvasSurfaceOGL *NewSurface(PIX pixWidth, PIX pixHeight);
  SCanvasSurfaceOGL *NewSwapChainSurface(PIX pixWidth, PIX pixHeight, GfxColorFormat gcfDepth);
  BOOL SetupCanvasDepth(SCanvasSurfaceOGL *pcs, GfxColorFormat gcfDepth, INDEX ctSamples);
  BOOL AddSharedDepth(PIX pixWidth, PIX pixHeight, INDEX ctSamples);
  void RemoveSharedDepth(PIX pixWidth, PIX pixHeight, INDEX ctSamples);
  BOOL UpdateSharedDepth(INDEX ctSamples);
  void AttachCanvas(SCanvasSurfaceOGL *pcs, GfxCubeFace gcf);
  void AddLoser(COGLLoser *pl);
  void RemoveLoser(const void *pvPlace);
  void DeleteGLObjects(void);

  // ---- The device interface ----
  void Initialize(CExceptionContext &ec, PIX &pixWidth, PIX &pixHeight, INDEX iRefreshRate) override;
  void AdjustProjectionMatrix(Matrix44f &m) override;
  void UploadTexture(INDEX iTexture, const void *pvPixels, GfxColorFormat gcf, INDEX iFirstMip, INDEX iLastMip,
                     INDEX iFirstFace, INDEX iLastFace) override;
  void BeginQuery(INDEX iQuery) override;
  void EndQuery(INDEX iQuery) override;
  BOOL GetQueryResult(INDEX iQuery, ULONG *pulPixels, BOOL bDoNotWait) override;
  void DeleteQuery(INDEX iQuery) override;
  void SetProgram(GfxProgram gp, INDEX iProgram) override;
  void ReleaseProgramObject(GfxProgram gp, void *pvObject) override;
  INDEX CreateProgramObject(GfxProgram gp, const char *strSource, const char *strEntry, const char *strMacros,
                            void *&pvObject, ULONG &ulCompiler, BOOL bTry) override;
  CString DisassembleProgram(const void *pvBytecode) override;
  void *CreateBufferObject(SLONG slSize, GfxBufferType gbt, GfxUsageType gut) override;
  void DeleteBufferObject(void *pvObject, GfxUsageType gut) override;
  void *LockBufferObject(void *pvObject, BOOL bIndices, GfxAccessType gat, SLONG slOffset, SLONG slSize) override;
  void UnlockBufferObject(void *pvObject, BOOL bIndices) override;
  SCanvasSurface *NewRenderCanvas(PIX pixWidth, PIX pixHeight, BOOL bLockable, GfxColorFormat gcfColor,
                                  GfxColorFormat gcfDepth, INDEX ctSamples) override;
  SCanvasSurface *NewWindowCanvas(CWindow *pwnd, GfxColorFormat gcfDepth) override;
  SCanvasSurface *NewTextureCanvas(PIX pixWidth, PIX pixHeight, BOOL bMipmaps, GfxColorFormat gcfColor,
                                   GfxColorFormat gcfDepth, INDEX iUsage, INDEX &iTexture) override;
  void ReleaseCanvasSurfaces(CCanvas *pcv) override;
  BOOL RecreateWindowCanvas(CWindowCanvas *pwc) override;
  BOOL EndFrame(CWindowCanvas *pwc, BOOL bFlag) override;
  void SetViewport(CDrawPort *pdp) override;
  void SetCanvas(CCanvas *pcv, GfxCubeFace gcf, INDEX iFlag) override;
  UBYTE *GrabCanvas(CCanvas *pcv, SLONG slLeft, SLONG slTop, SLONG slRight, SLONG slBottom, GfxCubeFace gcf,
                    BOOL bConvert32) override;
  BOOL CopyCanvas(CCanvas *pcvSrc, const SLONG *pslSrcRect, GfxCubeFace gcfSrc, CCanvas *pcvDst,
                  const SLONG *pslDstRect, GfxCubeFace gcfDst, BOOL bFiltered, INDEX iFlag) override;
  void SetBlendOperation(GfxBlend gbOp) override;
  void SetBlendFunction(GfxBlend gbSrc, GfxBlend gbDst) override;
  void EnableAlphaBlend(void) override;
  void DisableAlphaBlend(void) override;
  void SetAlphaFunction(GfxComp gc, FLOAT fRef) override;
  void EnableAlphaTest(BOOL bTransparencyAA) override;
  void DisableAlphaTest(BOOL bTransparencyAA) override;
  void SetDepthFunction(GfxComp gc) override;
  void SetDepthRange(FLOAT fMin, FLOAT fMax) override;
  void EnableDepthWrite(void) override;
  void EnableDepthTest(void) override;
  void DisableDepthWrite(void) override;
  void DisableDepthTest(void) override;
  void SetColorMask(BOOL bRed, BOOL bGreen, BOOL bBlue, BOOL bAlpha) override;
  void SetCullFace(GfxPolyFace gpf) override;
  void SetFrontFace(GfxPolyFace gpf) override;
  void SetClipPlane(INDEX iPlane, const Vector4f &vPlane) override;
  void EnableClipPlanes(ULONG ulMask) override;
  void SetPointSize(FLOAT fSize) override;
  void SetLineWidth(FLOAT fWidth) override;
  void SetPolygonMode(GfxPolyMode gpm) override;
  void SetPolygonOffset(FLOAT fFactor, FLOAT fUnits) override;
  void Finish(BOOL bBusyWait) override;
  BOOL ResetDevice(BOOL bLog, PIX pixWidth, PIX pixHeight) override;
  void EvictManagedResources(void) override {}
  SQUAD GetSharedDepthBuffersSize(void) override;
  SQUAD GetDynamicGeometryPoolSize(void) override;
  BOOL InsertFence(INDEX &iFence) override;
  BOOL IsFencePending(INDEX iFence) override;
  void WaitForFence(INDEX iFence) override;
  void DeleteFence(INDEX iFence) override;
  void SetTexture(INDEX iSampler, INDEX iTexture, BOOL bSRGB) override;
  void SetTextureFiltering(INDEX iSampler, GfxTexFilter gtf, INDEX iAnisotropy, FLOAT fLODBias) override;
  void SetTextureWrapping(INDEX iSampler, GfxTexWrap gtwU, GfxTexWrap gtwV, GfxTexWrap gtwW) override;
  void SetTextureBorderColor(INDEX iSampler, COLOR col) override;
  void SetTextureMaxMipLevel(INDEX iSampler, INDEX iLevel) override;
  INDEX CreateTexture(PIX pixWidth, PIX pixHeight, PIX pixDepth, BOOL bMipmaps, GfxColorFormat gcf) override;
  void DeleteTexture(INDEX iTexture) override;
  void *LockTexture(INDEX iTexture, GfxCubeFace gcf, const SLONG *pslRect, INDEX iMip, GfxAccessType gat) override;
  void UnlockTexture(INDEX iTexture) override;
  void SetVertexProgramConstantsF(INDEX iFirst, INDEX ctRegisters, const FLOAT *pf) override;
  void SetPixelProgramConstantsF(INDEX iFirst, INDEX ctRegisters, const FLOAT *pf) override;
  void SetVertexProgramConstantsI(INDEX iFirst, INDEX ctRegisters, const SLONG *psl) override;
  void SetPixelProgramConstantsI(INDEX iFirst, INDEX ctRegisters, const SLONG *psl) override;
  void SetVertexProgramConstantsB(INDEX iFirst, INDEX ctRegisters, const BOOL *pb) override;
  void SetPixelProgramConstantsB(INDEX iFirst, INDEX ctRegisters, const BOOL *pb) override;
  void SetStream(INDEX iStream, INDEX iBuffer, GfxUsageType gut, SLONG slOffset, SLONG slSize, INDEX iStride) override;
  void SetStreamFromMemory(INDEX iStream, const void *pv, GfxUsageType gut, SLONG slSize, INDEX iStride) override;
  void ResetStreams(ULONG ulMask) override;
  void SetInstancing(ULONG ulMask, INDEX ctInstances) override;
  void ResetInstancing(void) override;
  void SetIndices(INDEX iBuffer, INDEX iFirst, INDEX ctIndices) override;
  void SetIndicesFromMemory(const void *pv, INDEX ctIndices, GfxUsageType gut) override;
  void DrawPrimitives(GfxPrimitive gp, INDEX ctPrimitives, INDEX iFirstVertex) override;
  void DrawIndexedPrimitives(GfxPrimitive gp, INDEX ctPrimitives, INDEX ctVertices, INDEX iLowestVertex) override;
  void Clear(ULONG ulTargets, PIX pixLeft, PIX pixTop, PIX pixWidth, PIX pixHeight, COLOR col, FLOAT fDepth,
             UBYTE ubStencil) override;
  void SetScissor(PIX pixLeft, PIX pixTop, PIX pixWidth, PIX pixHeight) override;
  void *LockCanvas(CCanvas *pcv, const SLONG *pslRect, GfxAccessType gat, BOOL bDoNotWait, SLONG &slPitch) override;
  void UnlockCanvas(CCanvas *pcv) override;
  void SetGammaRamp(const UWORD *puwRamp) override;
};

// Times GL work into the device's driver-time counters and counts the calls.
class COGLTimer {
public:
  CGfxDeviceOGL *ot_pgd;
  UQUAD ot_uqStart;
  explicit COGLTimer(CGfxDeviceOGL *pgd);
  ~COGLTimer();
};
#define OGL_CALL(expr)          \
  do {                          \
    COGLTimer _oglTimer(this);  \
    expr;                       \
  } while (0)

// ---- Shared pieces of the device's files ----
// The factory that the module's "gfxStartupAPI" entry names.
CGfxDevice *oglCreateDeviceObject(void);
// The module's console variables.
extern BOOL d3d_bReferenceRasterizer;
extern INDEX d3d_iRenderingDevice;
extern BOOL d3d_bAutoResetInstancing;
extern INDEX d3d_ctCommonVertexBuffers;
extern INDEX d3d_iCommonVertexBuffersSize;
extern INDEX d3d_iMaxOccQueryIterations;
extern INDEX d3d_iDebugShaders;
extern INDEX gfx_iWaitVSyncs;
extern BOOL gfx_bHDRRendering;
extern INDEX sha_bPrecacheShaders;
// The format table (formats 1..27).
const SOGLFormat &oglGetFormat(GfxColorFormat gcf);
void oglChooseFormats(void);
// GL names of the engine's enumerations.
GLenum oglBlend(GfxBlend gb);
GLenum oglCompare(GfxComp gc);
// Device events.
void oglSendDeviceCreated(CGfxDeviceOGL *pgd);
void oglSendDeviceReset(CGfxDeviceOGL *pgd);
void oglSendPreDeviceDestroy(void);
void oglSendPreEndScene(void);
// The prelude put before every GPU program of that kind (vertex 1, pixel 3)
// and the text after it.
CString oglProgramPrelude(GfxProgram gp, BOOL bSeparate);
CString oglProgramEpilogue(GfxProgram gp, BOOL bAlphaTest);
