/*
 * Makes the draw state's streams readable and feeds them to the software device for one depth
 * draw. SLockedShaderStream hides whether a stream lies in memory or in a device buffer, and
 * SSoftwareDepthGeometry uses three of them for positions, indices and coordinates. Coordinates
 * and geometry are locked separately, and the geometry object has to stay alive until
 * shaDrawSoftwareDepth returns, because the device is given pointers into it. That function sets
 * up the device, draws, and then unbinds those pointers.
 */
#include "Engine/Graphics/Shader/Depth/SoftwareDepthDrawing.h"
#include "Engine/Graphics/DeviceSoft/GfxDeviceSWR.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/SimpleDrawing.h"

BOOL swr_bDepthOffsets = TRUE;

static constexpr SDeclRecord _adrSoftwareDepth[] = {
  MD_GLOBAL(swr_bDepthOffsets, "BOOL").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
};
MD_DECLARE_BLOCK("Engine", "Graphics/SoftwareDepth", _adrSoftwareDepth);

BOOL SLockedShaderStream::Lock(INDEX iChannel) {
  // Releasing first lets the same object be locked repeatedly without leaving an earlier buffer
  // locked.
  Unlock();
  const SShaderStream *pss = shaGetStream(iChannel);
  if (pss == nullptr || !shaIsStreamSet(iChannel)) return FALSE;
  if (pss->ss_iBuffer == 0) {
    if (pss->ss_pvMemory == nullptr) return FALSE;
    // For a memory stream lss_iBuffer stays 0, which tells Unlock that there is no device buffer
    // to release.
    lss_pvData = (const UBYTE *)pss->ss_pvMemory + pss->ss_ulOffset;
  } else {
    // LockBuffer refuses a range beyond the buffer.
    if (pss->ss_ulOffset > 0x7FFFFFFFUL || gfx_pGfxDevice == nullptr) return FALSE;
    lss_pvData = gfx_pGfxDevice->LockBuffer(pss->ss_iBuffer, GFX_READ, pss->ss_ctSize, (SLONG)pss->ss_ulOffset);
    if (lss_pvData == nullptr) return FALSE;
    // The handle is recorded only after the lock succeeded, so Unlock never releases a buffer this
    // object did not lock.
    lss_iBuffer = pss->ss_iBuffer;
  }
  lss_ctBytes = pss->ss_ctSize;
  return TRUE;
}

void SLockedShaderStream::Unlock(void) {
  if (lss_iBuffer != 0 && gfx_pGfxDevice != nullptr) gfx_pGfxDevice->UnlockBuffer(lss_iBuffer);
  lss_iBuffer = 0;
  lss_pvData = nullptr;
  lss_ctBytes = 0;
}

BOOL SSoftwareDepthGeometry::LockCoordinates(INDEX iChannel, const FLOAT afTransform[4]) {
  UnlockCoordinates();
  const SShaderStream *pss = shaGetStream(iChannel);
  // Format and stride must match Vector2f exactly, because the bytes are indexed as an array of it
  // below.
  if (pss == nullptr || pss->ss_gutUsage != GFX_FLOAT2 || pss->ss_iStride != 8 || pss->ss_ctSize <= 0) return FALSE;
  if (!sdg_lssCoordinates.Lock(iChannel)) return FALSE;
  const Vector2f *pv = (const Vector2f *)sdg_lssCoordinates.lss_pvData;
  // The division drops a partial last pair: 20 bytes give 2 coordinates.
  const INDEX ct = sdg_lssCoordinates.lss_ctBytes / 8;
  const FLOAT su = afTransform[0], sv = afTransform[1], ou = afTransform[2], ov = afTransform[3];
  // With nothing to apply, the locked bytes are used in place, so the stream has to stay locked
  // until the draw is over.
  if (su == 1.0f && sv == 1.0f && ou == 0.0f && ov == 0.0f) {
    sdg_pvCoordinates = pv;
    return TRUE;
  }
  // The copy holds the transformed values, for example u 0.5 with stretch 2 and offset 0.25
  // becomes 1.25. Once it is filled the source can be unlocked.
  sdg_avTransformed.resize((size_t)ct);
  for (INDEX i = 0; i < ct; i++) sdg_avTransformed[i] = Vector2f(pv[i].x * su + ou, pv[i].y * sv + ov);
  sdg_lssCoordinates.Unlock();
  sdg_pvCoordinates = sdg_avTransformed.data();
  return TRUE;
}

void SSoftwareDepthGeometry::UnlockCoordinates(void) {
  sdg_lssCoordinates.Unlock();
  sdg_avTransformed.clear();
  sdg_pvCoordinates = nullptr;
}

BOOL SSoftwareDepthGeometry::LockGeometry(void) {
  const SShaderStream *pssIndices = shaGetStream(SHA_INDEX);
  const SShaderStream *pssPositions = shaGetStream(SHA_POSITION);
  if (pssIndices == nullptr || pssPositions == nullptr) return FALSE;
  const GfxUsageType gutIndices = pssIndices->ss_gutUsage;
  if (gutIndices != GFX_UWORD && gutIndices != GFX_ULONG) return FALSE;
  if (pssPositions->ss_gutUsage != GFX_FLOAT3 || pssPositions->ss_iStride != 12) return FALSE;
  // If the positions fail after the indices were locked, the indices stay locked until the next
  // Lock or the destructor.
  if (!sdg_lssIndices.Lock(SHA_INDEX) || !sdg_lssPositions.Lock(SHA_POSITION)) return FALSE;
  sdg_gutIndices = gutIndices;
  // Whole triangles only: 40 bytes of 16-bit indices are 20 indices, giving 6 triangles with two
  // indices left over.
  sdg_ctTriangles = sdg_lssIndices.lss_ctBytes / (gutIndices == GFX_ULONG ? 4 : 2) / 3;
  sdg_ctVertices = sdg_lssPositions.lss_ctBytes / 12;
  return sdg_ctTriangles > 0 && sdg_ctVertices > 0;
}

CGfxDeviceSWR *shaGetSoftwareDepthDevice(void) {
  // The shared renderer wins even if the current device is a software one too; the cast gives null
  // for any other device.
  if (gfx_pSoftwareRenderer != nullptr) return gfx_pSoftwareRenderer;
  return dynamic_cast<CGfxDeviceSWR *>(gfx_pGfxDevice);
}

void shaDrawSoftwareDepth(CGfxDeviceSWR *pgd, const SSoftwareDepthGeometry &sdg, const Matrix34f &mViewPlacement,
                          const Matrix44f &mProjection) {
  // Instancing and streams left by earlier draws are cleared first, so that this draw reads only
  // what is bound below.
  pgd->ResetInstancing();
  pgd->ResetStreams(0xFFFF);
  pgd->SetStreamFromMemory(GFU_SSI_POS, sdg.sdg_lssPositions.lss_pvData, GFX_FLOAT3, sdg.sdg_ctVertices * 12, 12);
  pgd->SetObjectPlacement(shaGetObjectPlacement());
  pgd->SetViewPlacement(mViewPlacement);
  pgd->SetProjection(mProjection);
  // Both faces are rasterised, whichever way the surface is sided; sidedness only chooses the bias
  // below.
  pgd->SetCullFace(GFX_NONE);
  pgd->EnableDepthTest();
  if (swr_bDepthOffsets) {
    // Double-sided casters get a slope bias; single-sided ones only push
    // their front faces back, which their back faces then cover.
    pgd->SetPolygonOffset(sdg.sdg_bDoubleSided ? 6.0f : 0.0f, sdg.sdg_bDoubleSided ? 4.0f : 0.0f);
    pgd->swr_fFrontBiasFactor = sdg.sdg_bDoubleSided ? 0.0f : 8.0f;
    pgd->swr_slFrontBiasUnits = sdg.sdg_bDoubleSided ? 0 : 4;
  }
  // Without an image the white texel stands in: every nearer pixel writes.
  const BOOL bAlphaTested = sdg.sdg_pulTexels != nullptr && sdg.sdg_pvCoordinates != nullptr;
  if (bAlphaTested) {
    swrSetSamplerMemory(pgd, 0, sdg.sdg_pulTexels, sdg.sdg_pixTexWidth, sdg.sdg_pixTexHeight);
    // Transformed coordinates have already released their stream, whose byte count is then 0, so
    // the size has to come from the copy.
    const INDEX ctCoordinateBytes = sdg.sdg_avTransformed.empty() ? sdg.sdg_lssCoordinates.lss_ctBytes
                                                                   : (INDEX)(sdg.sdg_avTransformed.size() * 8);
    pgd->SetStreamFromMemory(GFU_SSI_TEX, sdg.sdg_pvCoordinates, GFX_FLOAT2, ctCoordinateBytes, 8);
  } else {
    swrSetSamplerMemory(pgd, 0, nullptr, 0, 0);
  }
  // The caller's pixel routine is remembered here and put back after the draw.
  const FSwrPixelRoutine pfBefore = pgd->swr_pfPixel;
  pgd->SetPixelRoutine(swrShadeDepthAlphaTested);
  // Passing three indices per counted triangle leaves out any left over at the end of the stream.
  pgd->SetIndicesFromMemory(sdg.sdg_lssIndices.lss_pvData, sdg.sdg_ctTriangles * 3, sdg.sdg_gutIndices);
  pgd->DrawIndexedPrimitives(GFX_TRIANGLES, sdg.sdg_ctTriangles, sdg.sdg_ctVertices, 0);
  // Nothing of this draw's memory stays bound to the device.
  pgd->SetPixelRoutine(pfBefore);
  pgd->ResetStreams(0xFFFF);
  pgd->SetIndicesFromMemory(nullptr, 0, GFX_UWORD);
  swrSetSamplerMemory(pgd, 0, nullptr, 0, 0);
  // Culling and offsets go to fixed values here, not to those found on entry, unlike the pixel
  // routine.
  pgd->SetCullFace(GFX_BACK);
  pgd->SetPolygonOffset(0.0f, 0.0f);
  pgd->swr_fFrontBiasFactor = 0.0f;
  pgd->swr_slFrontBiasUnits = 0;
}
