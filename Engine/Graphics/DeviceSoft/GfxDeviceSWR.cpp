// The software device: life cycle, device information and render states.

#include "Engine/Graphics/DeviceSoft/GfxDeviceSWR.h"
#include "Engine/Graphics/GraphicsConstants.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Input/MainWindow.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include <algorithm>
#include <cmath>
#include <cstring>

// Set and cleared only by the create and delete functions below. A device from
// swrCreateDeviceObject is never stored here.
CGfxDeviceSWR *gfx_pSoftwareRenderer = nullptr;

// Samplers without a texture read this one white texel.
static const ULONG swr_ulWhiteTexel = 0xFFFFFFFFUL;
static const SSwrTexels swr_txWhite = {&swr_ulWhiteTexel, 1, 1};

// The owned buffers go with the surface; memory bound by a caller stays alive.
SSwrSurface::~SSwrSurface() { ReleaseMemory(); }

// Borrowed buffers are only forgotten, not freed. Clearing the pointers and the ownership flag
// makes a second call, such as the destructor's after an explicit release, do nothing.
void SSwrSurface::ReleaseMemory(void) {
  if (ss_bOwnsMemory) {
    memFree(ss_pulColor);
    memFree(ss_pulDepth);
  }
  ss_pulColor = nullptr;
  ss_pulDepth = nullptr;
  ss_bOwnsMemory = FALSE;
}

CGfxDeviceSWR::CGfxDeviceSWR() {
  // Both samplers point at a real 1x1 texel from the start, so a draw before any texture is bound
  // has something to read.
  swr_atxSamplers[0] = swr_atxSamplers[1] = swr_txWhite;
  gfxAddDeviceToList(this);
  ResetState();
  swr_ulAlphaRef = 0;
  for (INDEX i = 0; i < GFX_MAX_SAMPLERS; i++) gd_pssSamplers[i].ss_ubFilter = GFX_BILINEAR_BILINEAR_NEAREST;
}

CGfxDeviceSWR::~CGfxDeviceSWR() {
  // The flag is set only after a successful mode change in Initialize, so a windowed or shared
  // device leaves the desktop mode alone.
  if (swr_bChangedDisplayMode) {
    // Full screen changed the display mode: the desktop gets its own back.
    gfx_ulCapabilities &= ~GFXF_FULLSCREEN;
    wndRestoreDesktopMode();
    swr_bChangedDisplayMode = FALSE;
  }
  CWindowCanvas *pwc = gd_pwcFullScreen;
  // The member is cleared before the canvas is deleted, so the device no longer refers to it while
  // its destructor runs.
  gd_pwcFullScreen = nullptr;
  delete pwc;
  gfxRemoveDeviceFromList(this);
}

// Each call makes a separate device, which the caller owns.
CGfxDevice *swrCreateDeviceObject(void) { return new CGfxDeviceSWR; }

void gfxCreateSoftwareRendererDevice(void) {
  // A repeated call keeps the existing device, so pointers already handed out stay valid.
  if (gfx_pSoftwareRenderer == nullptr) gfx_pSoftwareRenderer = new CGfxDeviceSWR;
}

void gfxDeleteSoftwareRendererDevice(void) {
  delete gfx_pSoftwareRenderer;
  gfx_pSoftwareRenderer = nullptr;
}

void CGfxDeviceSWR::Initialize(CExceptionContext &ec, PIX &pixWidth, PIX &pixHeight, INDEX iRefreshRate) {
  ResetState();
  swr_ulAlphaRef = 0;
  // Full screen needs both sizes above zero; if either is 0 the display mode is left as it is.
  const BOOL bFullScreen = pixWidth > 0 && pixHeight > 0;
  IWindowSystem *pws = wnd_pWindowSystem;
  CWindow *pwnd = pws != nullptr ? pws->GetMainWindow() : nullptr;
  if (pwnd != nullptr) pws->HideWindow(pwnd);
  if (bFullScreen) {
    if (!wndChangeDisplayMode(pixWidth, pixHeight, 32, iRefreshRate)) {
      ec.SetErrorF("%1", strTranslate("RORUGfxWrapperSw.CannotSetupFullScreen=Cannot setup full-screen mode for software renderer."));
      return;
    }
    swr_bChangedDisplayMode = TRUE;
    if (pwnd != nullptr) pws->SetClientRect(pwnd, Box2l(0, 0, pixWidth, pixHeight));
  }
  if (pwnd != nullptr) pws->ShowWindow(pwnd);
  if (!CreateContext()) {
    ec.SetErrorF("%1", strTranslate("RORUGfxWrapperSw.CannotInitialize=Cannot initialize software renderer."));
    return;
  }
  // Reached only when every step has succeeded, so a failed start does not change the current API.
  gfx_gaCurrentAPI = GFX_API_SWR;
}

BOOL CGfxDeviceSWR::CreateContext(void) {
  gfx_iCurrentAdapter = 0;
  FillDeviceInfo();
  // A second Initialize keeps the canvas it already has. A new one starts at size 0 x 0 with no
  // buffers, only its formats and kind recorded.
  if (gd_pwcFullScreen == nullptr) {
    SSwrSurface *ps = new SSwrSurface;
    ps->cs_gcfColor = GFX_RGBA8;
    ps->ss_gcfDepth = GFX_D24S8;
    ps->ss_ubKind = SWR_CANVAS_WINDOW;
    gd_pwcFullScreen = new CWindowCanvas(this, ps, 0, 0);
  }
  return TRUE;
}

void CGfxDeviceSWR::FillDeviceInfo(void) {
  SGfxAdapterInfo &ai = gfx_aaiAPIs[GFX_API_SWR].ai_aaiAdapters[0];
  ai.ai_strDriver = "Velmora";
  ai.ai_strDescription = "Software";
  ai.ai_strVersion = "0.3";
  gfx_aaiAPIs[GFX_API_SWR].ai_ctAdapters = 1;
  gfxPublishGpuIdentity(ai.ai_strDescription, 0, 0);
  // Only these three bits are cleared; the other capability bits keep their values.
  gfx_ulCapabilities &= ~(GFXF_GAMMARAMP | GFXF_NONPOW2 | GFXF_OCCLUSIONQUERY);
  gfx_ctTextureUnits = 4;
  gfx_ctVertexConstantsF = 256;
  gfx_ctPixelConstantsF = 256;
  gfx_ctVertexConstantsI = gfx_ctVertexConstantsB = 0;
  gfx_ctPixelConstantsI = gfx_ctPixelConstantsB = 0;
  gfx_iVertexProgramVersion = 11;
  gfx_iPixelProgramVersion = 11;
  gfx_pixMaxTextureSize = 4096;
  gfx_pixMaxVolumeTextureSize = 1;
  gfx_fMaxTextureLODBias = 0.0f;
  gfx_iMaxTextureAnisotropy = 1;
  for (INDEX i = 0; i < GFX_MAX_SAMPLERS; i++) {
    gd_pssSamplers[i].ss_ubFilter = GFX_BILINEAR_BILINEAR_NEAREST;
    gd_pssSamplers[i].ss_ubDevice = 1;  // changed
  }
  conLog("\n* Software Renderer context created.\n");
}

void CGfxDeviceSWR::AdjustProjectionMatrix(Matrix44f &m) { MapProjectionToDrawPort(m, FALSE); }

BOOL CGfxDeviceSWR::GetQueryResult(INDEX, ULONG *, BOOL) { return TRUE; }

void CGfxDeviceSWR::SetProgram(GfxProgram gp, INDEX iProgram) {
  if (gp == GFX_VERTEX_PROG) {
    gd_iVertexProgram = iProgram;
    return;
  }
  // The program number is only recorded: whichever pixel program is bound, swrShadePixel does the
  // shading. This also replaces a routine set through SetPixelRoutine, so such a routine must be
  // set after the program.
  gd_iPixelProgram = iProgram;
  swr_pfPixel = swrShadePixel;
}

INDEX CGfxDeviceSWR::CreateProgramObject(GfxProgram, const char *, const char *, const char *, void *&pvObject,
                                         ULONG &, BOOL) {
  // The software device makes no program objects.
  pvObject = nullptr;
  return 5;
}

// ---- Render states ----

void CGfxDeviceSWR::SetBlendOperation(GfxBlend gbOp) { gd_gbBlendOp = gbOp; }
void CGfxDeviceSWR::SetBlendFunction(GfxBlend gbSrc, GfxBlend gbDst) {
  gd_gbBlendSrc = gbSrc;
  gd_gbBlendDst = gbDst;
}
void CGfxDeviceSWR::SetDepthFunction(GfxComp gc) { gd_gcDepthFunc = gc; }

void CGfxDeviceSWR::EnableAlphaBlend(void) {
  // The switch blocks only the turning on; blending that is already enabled stays so until
  // DisableAlphaBlend.
  if (gfx_bNoAlphaBlending) return;
  gd_bAlphaBlend = TRUE;
}
void CGfxDeviceSWR::DisableAlphaBlend(void) { gd_bAlphaBlend = FALSE; }

void CGfxDeviceSWR::SetAlphaFunction(GfxComp gc, FLOAT fRef) {
  gd_gcAlphaFunc = gc;
  // NaN counts as 0.
  fRef = fRef > 0.0f ? std::min(fRef, 1.0f) : 0.0f;
  gd_fAlphaRef = fRef;
  // The reference is kept both as a float and as a rounded byte: 0.5 gives 127.5 + 0.5, so 128.
  // The clamp above keeps the byte within 0 to 255.
  swr_ulAlphaRef = (ULONG)(fRef * 255.0f + 0.5f);
}

void CGfxDeviceSWR::EnableAlphaTest(BOOL) {
  if (gfx_bNoAlphaTesting) return;
  gd_bAlphaTest = TRUE;
}
void CGfxDeviceSWR::DisableAlphaTest(BOOL) { gd_bAlphaTest = FALSE; }

// Keeps 0 <= minimum < maximum <= 1 with a gap of about 0.001, even for reversed or NaN input. A
// range of 0.8 to 0.2 becomes 0.8 to 0.801. The minimum stops at 0.999 so that the widened maximum
// still fits below 1.
void CGfxDeviceSWR::SetDepthRange(FLOAT fMin, FLOAT fMax) {
  fMin = fMin > 0.0f ? std::min(fMin, 0.999f) : 0.0f;
  fMax = fMax > 0.001f ? std::min(fMax, 1.0f) : 0.001f;
  if (fMax - fMin < 0.001f) fMax = fMin + 0.001f;
  gd_fDepthMin = fMin;
  gd_fDepthMax = fMax;
}

void CGfxDeviceSWR::EnableDepthWrite(void) { gd_bDepthWrite = TRUE; }
void CGfxDeviceSWR::EnableDepthTest(void) { gd_bDepthTest = TRUE; }
void CGfxDeviceSWR::DisableDepthWrite(void) { gd_bDepthWrite = FALSE; }
void CGfxDeviceSWR::DisableDepthTest(void) { gd_bDepthTest = FALSE; }

void CGfxDeviceSWR::SetCullFace(GfxPolyFace gpf) {
  // GFX_FLIP is a request, not a state, and is never stored as the cull face.
  if (gpf == GFX_FLIP) {
    // Front and back swap; without culling nothing changes.
    if (gd_gpfCullFace == GFX_FRONT) gd_gpfCullFace = GFX_BACK;
    else if (gd_gpfCullFace == GFX_BACK) gd_gpfCullFace = GFX_FRONT;
    return;
  }
  gd_gpfCullFace = gpf;
}

void CGfxDeviceSWR::SetFrontFace(GfxPolyFace gpf) {
  if (gpf == GFX_FLIP) {
    gd_bFrontFaceCCW = !gd_bFrontFaceCCW;
    return;
  }
  // Any value other than GFX_CCW or GFX_FLIP selects clockwise front faces.
  gd_bFrontFaceCCW = gpf == GFX_CCW;
}

void CGfxDeviceSWR::SetPolygonMode(GfxPolyMode gpm) { gd_gpmPolygonMode = gpm; }

void CGfxDeviceSWR::SetPolygonOffset(FLOAT fFactor, FLOAT fUnits) {
  gd_fPolygonOffsetFactor = fFactor;
  gd_fPolygonOffsetUnits = fUnits;
}

void CGfxDeviceSWR::SetTextureFiltering(INDEX iSampler, GfxTexFilter gtf, INDEX, FLOAT) {
  // An index outside the sampler array is ignored without an error, as in the other sampler
  // setters below.
  if (iSampler < 0 || iSampler >= GFX_MAX_SAMPLERS) return;
  gd_pssSamplers[iSampler].ss_ubFilter = (UBYTE)gtf;
  gd_pssSamplers[iSampler].ss_ubDevice = 1;
}

void CGfxDeviceSWR::SetTextureWrapping(INDEX iSampler, GfxTexWrap gtwU, GfxTexWrap gtwV, GfxTexWrap gtwW) {
  if (iSampler < 0 || iSampler >= GFX_MAX_SAMPLERS) return;
  SGfxSamplerState &ss = gd_pssSamplers[iSampler];
  ss.ss_ubWrapU = (UBYTE)gtwU;
  ss.ss_ubWrapV = (UBYTE)gtwV;
  // The border mode is replaced by clamping for W only; U and V keep it.
  ss.ss_ubWrapW = (UBYTE)(gtwW == GFX_BORDER ? GFX_CLAMP : gtwW);
}

void CGfxDeviceSWR::SetTextureBorderColor(INDEX iSampler, COLOR col) {
  if (iSampler < 0 || iSampler >= GFX_MAX_SAMPLERS) return;
  gd_pssSamplers[iSampler].ss_colBorder = col;
}

void CGfxDeviceSWR::SetTextureMaxMipLevel(INDEX iSampler, INDEX iLevel) {
  if (iSampler < 0 || iSampler >= GFX_MAX_SAMPLERS) return;
  // Clamped before the cast because the level is stored in a byte: 300 becomes 255, where a bare
  // cast would wrap it to 44.
  gd_pssSamplers[iSampler].ss_ubMaxMipLevel = (UBYTE)std::clamp<INDEX>(iLevel, 0, 255);
}

void CGfxDeviceSWR::SetPixelProgramConstantsF(INDEX iFirst, INDEX ctRegisters, const FLOAT *pf) {
  // Only the 256 registers of the block are written; the rest is cut.
  if (pf == nullptr || iFirst < 0 || iFirst >= 256 || ctRegisters <= 0) return;
  // Ten registers from 250 are cut to 6, written from float 1000 on. The check above ensures that
  // at least one register fits, and subtracting from 256 avoids adding a huge count to the first
  // index.
  const INDEX ct = std::min(ctRegisters, 256 - iFirst);
  memcpy(&swr_afConstants[iFirst * 4], pf, (size_t)ct * 4 * sizeof(FLOAT));
}
