// The dummy device: the base class's state block and its operations, which
// keep the state they are given and draw nothing.

#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/FatalError.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Graphics/Device/GfxStatistics.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Rendering/Canvas.h"
#include <algorithm>
#include <cstring>

// Set by the first constructor that runs and never cleared. A dummy device made again after
// gfxStopDummyDevice() therefore leaves the global API, adapter and texture unit values as it
// finds them.
static BOOL gfx_bFirstDeviceMade = FALSE;

CGfxDevice::CGfxDevice() {
  // The device owns this array until its destructor. It has to exist before the ResetState() call
  // below, which clears it again through the same pointer.
  gd_pssSamplers = new SGfxSamplerState[GFX_MAX_SAMPLERS];
  memset((void *)gd_pssSamplers, 0, sizeof(SGfxSamplerState) * GFX_MAX_SAMPLERS);
  // ResetState() does not touch these three line stipple fields, so this is their only reset and
  // they keep their values through Initialize().
  gd_iLineStippleTexture = 0;
  gd_ulLineStipplePattern = 0;
  gd_iLineStippleWritten = 0;
  // Fields get their reset values in every device; the global information
  // is set only by the first device ever made (the dummy device).
  ResetState();
  if (gfx_bFirstDeviceMade) return;
  gfx_bFirstDeviceMade = TRUE;
  gfxMakeStatisticsNodes();
  gfx_gaCurrentAPI = GFX_API_NULL;
  gfx_iCurrentAdapter = 0;
  gfx_ctTextureUnits = 1;
  gfx_pixFullScreenWidth = 0;
  gfx_pixFullScreenHeight = 0;
  SGfxAdapterInfo &ai = gfx_aaiAPIs[GFX_API_NULL].ai_aaiAdapters[0];
  ai.ai_strDriver = "Velmora";
  ai.ai_strDescription = "dummy";
  ai.ai_strVersion = "0.2";
}

// Removal comes first, while the object is still whole. For a device that was never listed, or has
// already been taken off, the call finds no entry and changes nothing.
CGfxDevice::~CGfxDevice() {
  // A device that leaves without taking itself off the list leaves no
  // dangling entry.
  gfxRemoveDeviceFromList(this);
  delete[] gd_pssSamplers;
  gd_pssSamplers = nullptr;
}

// Writes fields only and calls no device operation, so nothing is sent to a graphics API from
// here. The sampler array must already be allocated.
void CGfxDevice::ResetState(void) {
  gd_bDepthTest = FALSE;
  gd_bDepthWrite = FALSE;
  gd_bAlphaTest = FALSE;
  gd_bTransparencyAA = FALSE;
  gd_bAlphaBlend = FALSE;
  gd_bFrontFaceCCW = TRUE;
  gd_ulClipPlanes = 0;
  gd_fDepthMin = 0.0f;
  gd_fDepthMax = 1.0f;
  gd_fPointSize = 1.0f;
  gd_fLineWidth = 1.0f;
  gd_fPolygonOffsetFactor = 0.0f;
  gd_fPolygonOffsetUnits = 0.0f;
  gd_ulColorMask = 0xFFFFFFFFUL;
  gd_slScissorLeft = gd_slScissorTop = GFX_SCISSOR_NONE_MIN;
  gd_slScissorRight = gd_slScissorBottom = GFX_SCISSOR_NONE_MAX;
  // The value 1 makes ReportOutOfMemory() log an error and go on; 0 keeps it silent, and any other
  // value ends in a fatal error.
  gd_slOutOfMemoryReaction = 1;
  gd_gbBlendOp = GFX_ADD;
  // One times the source plus zero times the destination: with these factors, blending gives the
  // same picture as plain overwriting.
  gd_gbBlendSrc = GFX_ONE;
  gd_gbBlendDst = GFX_ZERO;
  // With less-or-equal, geometry drawn a second time at exactly the same depth still passes the
  // test.
  gd_gcDepthFunc = GFX_LESS_EQUAL;
  gd_gcAlphaFunc = GFX_GREATER;
  gd_fAlphaRef = 0.0f;
  gd_gpfCullFace = GFX_BACK;
  gd_gpmPolygonMode = GFX_FILL;
  for (Vector4f &v : gd_avClipPlanes) v = Vector4f(0, 0, 0, 0);
  gd_bApplyHDRExposure = TRUE;
  gd_bApplyOutputGamma = TRUE;
  gd_slCurrentQuery = -1;
  for (INDEX i = 0; i < GFX_MAX_SAMPLERS; i++) {
    // Texture numbers start at 1 (see NewTextureRecord()), so 0 can stand for no texture.
    gd_aiBoundTextures[i] = 0;
    gd_afLODBias[i] = 0.0f;
  }
  memset((void *)gd_pssSamplers, 0, sizeof(SGfxSamplerState) * GFX_MAX_SAMPLERS);
  gd_uqStreamFormats = 0;
  gd_uqLayoutStreamFormats = 0;
  gd_iVertexProgram = 0;
  gd_iPixelProgram = 0;
  gd_mProjection = Matrix44f::Identity();
  gd_mView = Matrix34f::Identity();
  gd_mObject = Matrix34f::Identity();
  gd_mAdjustedProjection = Matrix44f::Identity();
  gd_vObjectPosition = Vector3f(0, 0, 0);
  gd_vViewPosition = Vector3f(0, 0, 0);
  gd_mObjectToView = Matrix34f::Identity();
  gd_mObjectToClip = Matrix44f::Identity();
  // With no bit set, both derived matrices are rebuilt at the next request, whatever the two
  // cached values above hold.
  gd_ulValidBits = 0;
  // Without a current draw port, MapProjectionToDrawPort() returns its matrix unchanged.
  gd_pcvCurrent = nullptr;
  gd_pdpCurrent = nullptr;
  gd_ulDrawPortCRC = 0;
  gd_gcfCurrentFace = GFX_FACE_NONE;
}

// ---- Dummy operations ----

void CGfxDevice::Initialize(CExceptionContext &, PIX &pixWidth, PIX &pixHeight, INDEX) {
  ResetState();
  // The globals are written again because the constructor sets them for the first device only, and
  // another device may have changed them since.
  gfx_gaCurrentAPI = GFX_API_NULL;
  gfx_iCurrentAdapter = 0;
  gfx_ctTextureUnits = 1;
  gfx_pixFullScreenWidth = 0;
  gfx_pixFullScreenHeight = 0;
  // The size the caller asked for is replaced by 0 x 0, in line with the full-screen size set
  // above.
  pixWidth = 0;
  pixHeight = 0;
  SGfxAdapterInfo &ai = gfx_aaiAPIs[GFX_API_NULL].ai_aaiAdapters[0];
  ai.ai_strDriver = "Velmora";
  ai.ai_strDescription = "dummy";
  ai.ai_strVersion = "0.2";
}
// SetProjection() passes in its working copy. Leaving it alone means that the adjusted projection
// equals the given one on this device.
void CGfxDevice::AdjustProjectionMatrix(Matrix44f &) {}

// Changes a projection made for the draw port's full rectangle so that it fits the visible part.
// For a full width of 0 to 800 and a visible one of 0 to 400, sx is 800 / 400 = 2 and tx is (0 +
// 800 - 0 - 400) / 400 = 1. The left edge stays at 2 * -1 + 1 = -1, and the old centre 0 moves to
// 1, the right edge of the visible part.
void CGfxDevice::MapProjectionToDrawPort(Matrix44f &m, BOOL bFlipY) const {
  const CDrawPort *pdp = gd_pdpCurrent;
  if (pdp == nullptr) return;
  const FLOAT fVisW = (FLOAT)(pdp->dp_slVisRight - pdp->dp_slVisLeft);
  // The full height is also taken as top minus bottom, so the signs cancel in sy and ty, and the
  // result is right whether y grows upwards or downwards.
  const FLOAT fVisH = (FLOAT)(pdp->dp_slVisTop - pdp->dp_slVisBottom);
  // An empty visible rectangle would divide by zero below, so the matrix stays as it was.
  if (fVisW == 0.0f || fVisH == 0.0f) return;
  const FLOAT sx = (FLOAT)(pdp->dp_slFullRight - pdp->dp_slFullLeft) / fVisW;
  const FLOAT tx = (FLOAT)(pdp->dp_slFullLeft + pdp->dp_slFullRight - pdp->dp_slVisLeft - pdp->dp_slVisRight) / fVisW;
  const FLOAT sy = (FLOAT)(pdp->dp_slFullTop - pdp->dp_slFullBottom) / fVisH;
  const FLOAT ty = (FLOAT)(pdp->dp_slFullTop + pdp->dp_slFullBottom - pdp->dp_slVisTop - pdp->dp_slVisBottom) / fVisH;
  // The sign is applied to the whole second row, after scale and offset, so the flip mirrors the
  // picture about the centre of the visible part.
  const FLOAT fSign = bFlipY ? -1.0f : 1.0f;
  // The offset is multiplied by the w row because the division by w comes later: adding tx * w to
  // x moves the divided result by exactly tx. Rows 2 and 3 are not written, so depth and w keep
  // their values, and the order of these eight lines does not matter.
  m.m00 = sx * m.m00 + tx * m.m30;
  m.m01 = sx * m.m01 + tx * m.m31;
  m.m02 = sx * m.m02 + tx * m.m32;
  m.m03 = sx * m.m03 + tx * m.m33;
  m.m10 = fSign * (sy * m.m10 + ty * m.m30);
  m.m11 = fSign * (sy * m.m11 + ty * m.m31);
  m.m12 = fSign * (sy * m.m12 + ty * m.m32);
  m.m13 = fSign * (sy * m.m13 + ty * m.m33);
}
void CGfxDevice::UploadTexture(INDEX, const void *, GfxColorFormat, INDEX, INDEX, INDEX, INDEX) {}
void CGfxDevice::BeginQuery(INDEX) {}
void CGfxDevice::EndQuery(INDEX) {}
// Answers at once that the call succeeded. The value behind the pointer is not written and keeps
// what the caller put there.
BOOL CGfxDevice::GetQueryResult(INDEX, ULONG *, BOOL) { return TRUE; }
void CGfxDevice::DeleteQuery(INDEX) {}
void CGfxDevice::SetProgram(GfxProgram, INDEX) {}
void CGfxDevice::ReleaseProgramObject(GfxProgram, void *) {}
INDEX CGfxDevice::CreateProgramObject(GfxProgram, const char *, const char *, const char *, void *&, ULONG &, BOOL) {
  return 5;
}
CString CGfxDevice::DisassembleProgram(const void *) { return CString(); }
// No storage stands behind a buffer here: creating and locking both give null, so a caller must
// test the pointer before it writes through it.
void *CGfxDevice::CreateBufferObject(SLONG, GfxBufferType, GfxUsageType) { return nullptr; }
void CGfxDevice::DeleteBufferObject(void *, GfxUsageType) {}
void *CGfxDevice::LockBufferObject(void *, BOOL, GfxAccessType, SLONG, SLONG) { return nullptr; }
void CGfxDevice::UnlockBufferObject(void *, BOOL) {}
// The three canvas makers give null as well, while recreating a window canvas and ending a frame
// report success, so a frame loop can run on without a picture.
SCanvasSurface *CGfxDevice::NewRenderCanvas(PIX, PIX, BOOL, GfxColorFormat, GfxColorFormat, INDEX) { return nullptr; }
SCanvasSurface *CGfxDevice::NewWindowCanvas(CWindow *, GfxColorFormat) { return nullptr; }
SCanvasSurface *CGfxDevice::NewTextureCanvas(PIX, PIX, BOOL, GfxColorFormat, GfxColorFormat, INDEX, INDEX &) {
  return nullptr;
}
void CGfxDevice::ReleaseCanvasSurfaces(CCanvas *) {}
BOOL CGfxDevice::RecreateWindowCanvas(CWindowCanvas *) { return TRUE; }
BOOL CGfxDevice::EndFrame(CWindowCanvas *, BOOL) { return TRUE; }
void CGfxDevice::SetViewport(CDrawPort *) {}
void CGfxDevice::SetCanvas(CCanvas *, GfxCubeFace, INDEX) {}
UBYTE *CGfxDevice::GrabCanvas(CCanvas *, SLONG, SLONG, SLONG, SLONG, GfxCubeFace, BOOL) { return nullptr; }
BOOL CGfxDevice::CopyCanvas(CCanvas *, const SLONG *, GfxCubeFace, CCanvas *, const SLONG *, GfxCubeFace, BOOL, INDEX) {
  return TRUE;
}
// Unlike the blend factors below, the operation is not stored: on this device GFX_ADD stays in
// place from ResetState().
void CGfxDevice::SetBlendOperation(GfxBlend) {}
// The dummy device keeps the blend state readable: shaders adjust haze and
// fog colours by the current blend whatever device draws.
void CGfxDevice::SetBlendFunction(GfxBlend gbSrc, GfxBlend gbDst) {
  gd_gbBlendSrc = gbSrc;
  gd_gbBlendDst = gbDst;
}
void CGfxDevice::EnableAlphaBlend(void) { gd_bAlphaBlend = TRUE; }
void CGfxDevice::DisableAlphaBlend(void) { gd_bAlphaBlend = FALSE; }
// This setter and the state setters after it drop their values. On the dummy device
// GetDeviceInfo() goes on reporting what ResetState() stored: after EnableDepthTest(), for
// example, GFX_DEPTH_TEST still reads FALSE.
void CGfxDevice::SetAlphaFunction(GfxComp, FLOAT) {}
void CGfxDevice::EnableAlphaTest(BOOL) {}
void CGfxDevice::DisableAlphaTest(BOOL) {}
void CGfxDevice::SetDepthFunction(GfxComp) {}
void CGfxDevice::SetDepthRange(FLOAT, FLOAT) {}
void CGfxDevice::EnableDepthWrite(void) {}
void CGfxDevice::EnableDepthTest(void) {}
void CGfxDevice::DisableDepthWrite(void) {}
void CGfxDevice::DisableDepthTest(void) {}
void CGfxDevice::SetColorMask(BOOL, BOOL, BOOL, BOOL) {}
void CGfxDevice::SetCullFace(GfxPolyFace) {}
void CGfxDevice::SetFrontFace(GfxPolyFace) {}
void CGfxDevice::SetClipPlane(INDEX, const Vector4f &) {}
void CGfxDevice::EnableClipPlanes(ULONG) {}
void CGfxDevice::SetPointSize(FLOAT) {}
void CGfxDevice::SetLineWidth(FLOAT) {}
void CGfxDevice::SetPolygonMode(GfxPolyMode) {}
void CGfxDevice::SetPolygonOffset(FLOAT, FLOAT) {}
void CGfxDevice::Finish(BOOL) {}
BOOL CGfxDevice::ResetDevice(BOOL, PIX, PIX) { return TRUE; }
void CGfxDevice::EvictManagedResources(void) {}
SQUAD CGfxDevice::GetSharedDepthBuffersSize(void) { return 0; }
SQUAD CGfxDevice::GetDynamicGeometryPoolSize(void) { return 0; }
BOOL CGfxDevice::InsertFence(INDEX &) { return TRUE; }
// A fence is never pending, so a loop that polls until the fence has passed ends at its first
// test.
BOOL CGfxDevice::IsFencePending(INDEX) { return FALSE; }
void CGfxDevice::WaitForFence(INDEX) {}
void CGfxDevice::DeleteFence(INDEX) {}
void CGfxDevice::SetTexture(INDEX, INDEX, BOOL) {}
void CGfxDevice::SetTextureFiltering(INDEX, GfxTexFilter, INDEX, FLOAT) {}
void CGfxDevice::SetTextureWrapping(INDEX, GfxTexWrap, GfxTexWrap, GfxTexWrap) {}
void CGfxDevice::SetTextureBorderColor(INDEX, COLOR) {}
void CGfxDevice::SetTextureMaxMipLevel(INDEX, INDEX) {}
// Returns the number that means no texture; no record is allocated and the creation counters do
// not move.
INDEX CGfxDevice::CreateTexture(PIX, PIX, PIX, BOOL, GfxColorFormat) { return 0; }
void CGfxDevice::DeleteTexture(INDEX) {}
void *CGfxDevice::LockTexture(INDEX, GfxCubeFace, const SLONG *, INDEX, GfxAccessType) { return nullptr; }
void CGfxDevice::UnlockTexture(INDEX) {}
void CGfxDevice::SetVertexProgramConstantsF(INDEX, INDEX, const FLOAT *) {}
void CGfxDevice::SetPixelProgramConstantsF(INDEX, INDEX, const FLOAT *) {}
void CGfxDevice::SetVertexProgramConstantsI(INDEX, INDEX, const SLONG *) {}
void CGfxDevice::SetPixelProgramConstantsI(INDEX, INDEX, const SLONG *) {}
void CGfxDevice::SetVertexProgramConstantsB(INDEX, INDEX, const BOOL *) {}
void CGfxDevice::SetPixelProgramConstantsB(INDEX, INDEX, const BOOL *) {}
void CGfxDevice::SetStream(INDEX, INDEX, GfxUsageType, SLONG, SLONG, INDEX) {}
void CGfxDevice::SetStreamFromMemory(INDEX, const void *, GfxUsageType, SLONG, INDEX) {}
void CGfxDevice::ResetStreams(ULONG) {}
void CGfxDevice::SetInstancing(ULONG, INDEX) {}
void CGfxDevice::ResetInstancing(void) {}
void CGfxDevice::SetIndices(INDEX, INDEX, INDEX) {}
void CGfxDevice::SetIndicesFromMemory(const void *, INDEX, GfxUsageType) {}
void CGfxDevice::DrawPrimitives(GfxPrimitive, INDEX, INDEX) {}
void CGfxDevice::DrawIndexedPrimitives(GfxPrimitive, INDEX, INDEX, INDEX) {}
void CGfxDevice::Clear(ULONG, PIX, PIX, PIX, PIX, COLOR, FLOAT, UBYTE) {}
void CGfxDevice::SetScissor(PIX, PIX, PIX, PIX) {}
void *CGfxDevice::LockCanvas(CCanvas *, const SLONG *, GfxAccessType, BOOL, SLONG &) { return nullptr; }
void CGfxDevice::UnlockCanvas(CCanvas *) {}
void CGfxDevice::Reserved1(void) {}
void CGfxDevice::Reserved2(void) {}
void CGfxDevice::SetGammaRamp(const UWORD *) {}

// ---- Reading the state ----

BOOL CGfxDevice::GetDeviceInfo(GfxStatus gs, void *pvValues) {
  // Both pointers view the same caller memory, and the status decides which one is used: whole
  // numbers for switches and enums, floats for the alpha reference, depth range, point size and
  // line width. GFX_BLEND_FUNC and GFX_DEPTH_RANGE write two values, so the caller must leave room
  // for two there. A status not listed writes nothing and returns FALSE.
  SLONG *psl = (SLONG *)pvValues;
  FLOAT *pf = (FLOAT *)pvValues;
  switch (gs) {
    case GFX_DEPTH_WRITE: psl[0] = gd_bDepthWrite; return TRUE;
    case GFX_DEPTH_TEST: psl[0] = gd_bDepthTest; return TRUE;
    case GFX_ALPHA_TEST: psl[0] = gd_bAlphaTest; return TRUE;
    case GFX_ALPHA_BLEND: psl[0] = gd_bAlphaBlend; return TRUE;
    case GFX_CLIP_PLANE_TEST: psl[0] = (SLONG)gd_ulClipPlanes; return TRUE;
    case GFX_BLEND_FUNC: psl[0] = gd_gbBlendSrc; psl[1] = gd_gbBlendDst; return TRUE;
    case GFX_DEPTH_FUNC: psl[0] = gd_gcDepthFunc; return TRUE;
    case GFX_ALPHA_FUNC: psl[0] = gd_gcAlphaFunc; return TRUE;
    case GFX_ALPHA_REF: pf[0] = gd_fAlphaRef; return TRUE;
    case GFX_COLOR_MASK: psl[0] = (SLONG)gd_ulColorMask; return TRUE;
    case GFX_CULL_FACE: psl[0] = gd_gpfCullFace; return TRUE;
    case GFX_FRONT_FACE: psl[0] = gd_bFrontFaceCCW ? GFX_CCW : GFX_CW; return TRUE;
    case GFX_DEPTH_RANGE: pf[0] = gd_fDepthMin; pf[1] = gd_fDepthMax; return TRUE;
    case GFX_POINT_SIZE: pf[0] = gd_fPointSize; return TRUE;
    case GFX_LINE_WIDTH: pf[0] = gd_fLineWidth; return TRUE;
    default: return FALSE;
  }
}

// ---- Transforms ----

// A device's own cache of what it derives from the object placement.
#define GFXVB_OBJECT_DEVICE 0x8UL

// Stores the placement and only marks what depends on it as out of date. The products are computed
// when a getter asks, so several changes between two draws cost no multiplication.
void CGfxDevice::SetObjectPlacement(const Matrix34f &m) {
  gd_mObject = m;
  gd_vObjectPosition = m.Translation();
  gd_ulValidBits &= ~(GFXVB_OBJECT_TO_VIEW | GFXVB_OBJECT_TO_CLIP | GFXVB_OBJECT_DEVICE);
}

void CGfxDevice::SetViewPlacement(const Matrix34f &m) {
  gd_mView = m;
  // The viewer's world position: minus the transposed rotation times the translation.
  const Vector3f t = m.Translation();
  // The view matrix takes a world point p to R * p + t, and the viewer is the point that lands on
  // zero, hence p = -(R transposed) * t. This holds only while the matrix is a pure rotation with
  // a translation, since only then is the transpose the inverse. With no rotation and t = (0, 0,
  // -10), the viewer stands at (0, 0, 10).
  gd_vViewPosition = Vector3f(-(m.m00 * t.x + m.m10 * t.y + m.m20 * t.z), -(m.m01 * t.x + m.m11 * t.y + m.m21 * t.z),
                              -(m.m02 * t.x + m.m12 * t.y + m.m22 * t.z));
  // GFXVB_OBJECT_DEVICE stays set, because what it guards comes from the object placement alone.
  gd_ulValidBits &= ~(GFXVB_OBJECT_TO_VIEW | GFXVB_OBJECT_TO_CLIP);
}

void CGfxDevice::SetProjection(const Matrix44f &m) {
  gd_mProjection = m;
  // The given matrix is kept apart from the adjusted one, so a device's own changes never build up
  // from call to call.
  gd_mAdjustedProjection = m;
  AdjustProjectionMatrix(gd_mAdjustedProjection);
  // Object-to-view does not involve the projection, so its bit can stay.
  gd_ulValidBits &= ~GFXVB_OBJECT_TO_CLIP;
}

const Matrix34f &CGfxDevice::GetObjectToViewMatrix(void) {
  if (!(gd_ulValidBits & GFXVB_OBJECT_TO_VIEW)) {
    // The object matrix stands on the right and is applied first: object to world, then world to
    // view.
    gd_mObjectToView = gd_mView * gd_mObject;
    gd_ulValidBits |= GFXVB_OBJECT_TO_VIEW;
  }
  return gd_mObjectToView;
}

const Matrix44f &CGfxDevice::GetObjectToClipMatrix(void) {
  if (!(gd_ulValidBits & GFXVB_OBJECT_TO_CLIP)) {
    // Multiplied here afresh rather than through GetObjectToViewMatrix(), so the other cache and
    // its valid bit are left as they are.
    const Matrix34f mViewObject = gd_mView * gd_mObject;
    gd_mObjectToClip = gd_mAdjustedProjection * Matrix44f(mViewObject);
    gd_ulValidBits |= GFXVB_OBJECT_TO_CLIP;
  }
  // The reference points at the cache itself. A later placement or projection change followed by
  // another request overwrites it, so copy the matrix if it has to last longer.
  return gd_mObjectToClip;
}

// The 3 x 4 matrices fill three registers of four floats, the 4 x 4 ones four. Only the address of
// m00 is passed on, so the matrix types must keep their floats in one unbroken run from there. A
// type not named in the switch gets object-to-clip.
void CGfxDevice::SetMatrixConstants(GfxMatrixType gmt, INDEX iFirstRegister) {
  switch (gmt) {
    case GFX_MODELVIEW: SetVertexProgramConstantsF(iFirstRegister, 3, &GetObjectToViewMatrix().m00); return;
    case GFX_MODEL: SetVertexProgramConstantsF(iFirstRegister, 3, &gd_mObject.m00); return;
    case GFX_VIEW: SetVertexProgramConstantsF(iFirstRegister, 3, &gd_mView.m00); return;
    case GFX_PROJECTION: SetVertexProgramConstantsF(iFirstRegister, 4, &gd_mAdjustedProjection.m00); return;
    default: SetVertexProgramConstantsF(iFirstRegister, 4, &GetObjectToClipMatrix().m00); return;
  }
}

// ---- Reports ----

void CGfxDevice::ReportOutOfMemory(const char *strLabel) {
  // The dummy device never reports, whatever reaction is set.
  if (gd_slOutOfMemoryReaction == 0 || gfx_gaCurrentAPI == GFX_API_NULL) return;
  const char *strAPI = gfx_gaCurrentAPI == GFX_API_D3D ? "Direct3D"
                       : gfx_gaCurrentAPI == GFX_API_OGL ? "OpenGL"
                                                         : "SoftwareRenderer";
  if (gd_slOutOfMemoryReaction == 1) {
    conError("%1: Out of memory! (%2)\n", strAPI, strLabel);
    return;
  }
  sysFatalError("%1: Out of memory! (%2)\n", strAPI, strLabel);
}

// Enters a texture in the shared table and returns its number, or 0 when it is refused. A refusal
// comes before anything is stored, so pvObject is then still the caller's to release.
INDEX CGfxDevice::NewTextureRecord(PIX pixWidth, PIX pixHeight, PIX pixDepth, BOOL bMipmaps, GfxColorFormat gcf,
                                   void *pvObject) {
  // A height below 1 asks for a cube map: 256 x 0 becomes a cube with faces of 256 x 256.
  const BOOL bCube = pixHeight < 1;
  if (bCube) pixHeight = pixWidth;
  if (pixDepth < 1) pixDepth = 1;
  // The record keeps each dimension in 16 bits, so 65535 is the largest that passes. Height and
  // depth need no lower test: height is at least 1 or equals the width, and depth has just been
  // raised to 1.
  if (pixWidth < 1 || pixWidth > 0xFFFF || pixHeight > 0xFFFF || pixDepth > 0xFFFF) {
    ReportOutOfMemory("CreateTexture");
    return 0;
  }
  // Worked out in 64 bits so that the test below sees the true size. At four bytes a texel, 32768
  // x 32768 without mipmaps is 4294967296 bytes, one more than the record can hold.
  const UQUAD uqSize = gfxTextureSize(gcf, pixWidth, pixHeight, pixDepth, bMipmaps, bCube);
  // The record keeps 32 bits of size; a larger texture is refused.
  if (uqSize > 0xFFFFFFFFULL) {
    ReportOutOfMemory("CreateTexture");
    return 0;
  }
  const INDEX i = gfx_atxTextures.Allocate();
  SGfxTexture &tx = gfx_atxTextures.ht_aRecords[i];
  // Every field goes back to its default first, because a slot may have been used before and the
  // flags below are only added with |=.
  tx = SGfxTexture();
  tx.tx_pvObject = pvObject;
  tx.tx_ulSize = (ULONG)uqSize;
  tx.tx_uwWidth = (UWORD)pixWidth;
  tx.tx_uwHeight = (UWORD)pixHeight;
  tx.tx_uwDepth = (UWORD)pixDepth;
  tx.tx_ubFormat = (UBYTE)gcf;
  tx.tx_ubAnisotropy = 1;
  tx.tx_ubMaxMipLevel = 0;
  // n & (n - 1) clears the lowest set bit, so it is zero only for a power of two: 256 & 255 is 0,
  // but 300 & 299 is 296. A depth of 1 passes.
  const BOOL bPow2 = (pixWidth & (pixWidth - 1)) == 0 && (pixHeight & (pixHeight - 1)) == 0 &&
                     (pixDepth & (pixDepth - 1)) == 0;
  if (!bPow2) tx.tx_ubFlags |= GFXTF_NONPOW2;
  if (bMipmaps) tx.tx_ubFlags |= GFXTF_MIPMAPS;
  if (bCube) tx.tx_ubFlags |= GFXTF_CUBEMAP;
  // Without the capability, such a texture starts with clamped edges and a bilinear filter instead
  // of repeating.
  if (!bPow2 && !(gfx_ulCapabilities & GFXF_NONPOW2)) {
    tx.tx_ubWrapU = tx.tx_ubWrapV = tx.tx_ubWrapW = GFX_CLAMP;
    tx.tx_ubFilter = GFX_BILINEAR;
  } else {
    tx.tx_ubWrapU = tx.tx_ubWrapV = tx.tx_ubWrapW = GFX_REPEAT;
    tx.tx_ubFilter = gfx_gaCurrentAPI == GFX_API_OGL ? 9 : 7;
  }
  // Counted only after the checks, so a refused texture does not show in the totals.
  gfx_acCounters.ac_ctTexCreated++;
  gfx_acCounters.ac_uqTexCreated += uqSize;
  // Numbers are the slot index plus one, which keeps 0 free for failure. Code that goes from a
  // number back to its record has to subtract 1.
  return i + 1;
}
