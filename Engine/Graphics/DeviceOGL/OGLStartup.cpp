// Bringing the GL device up on the main window: the context, the
// capabilities, the initial states, and the tear-down.

#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/DeviceOGL/OGLAdapterIds.h"
#include "Engine/Graphics/GraphicsConstants.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Input/MainWindow.h"
#include "Engine/Input/WindowSystem/Monitors.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Platform/VirtualMemory.h"
#include <SDL2/SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

// Brings the GL device up on the main window and tears it down again. Initialize runs
// CreateContext, ReadCapabilities, SetupRegisters and SetupDevice in that order, since the GL
// calls need a current context and the later steps read the limits and capability bits left by the
// earlier ones. A failure is left in the exception context and ends the sequence before
// gfx_gaCurrentAPI is set; the destructor reads that global to decide whether GL objects are
// deleted before the context. The constructor enters the device in the device list and the
// destructor takes it out. ogl_ctLiveObjects goes up and down with the GL objects.
CGfxDeviceOGL::CGfxDeviceOGL() { gfxAddDeviceToList(this); }

// Clears the capabilities and leaves the translated start-up failure.
static void Fail(CExceptionContext &ec, const char *strText) {
  gfx_ulCapabilities = 0;
  // The text goes in as an argument and not as the format, so a percent sign in a translation is
  // not read as a placeholder.
  ec.SetErrorF("%1", strTranslate(strText));
}

// Searches the lowercased vendor text and returns at the first match: "NVIDIA Corporation" gives
// 0x10DE. Null counts as empty text, and text without a match gives 0.
static ULONG VendorFromText(const char *strVendor) {
  std::string str = strVendor != nullptr ? strVendor : "";
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char above 127 can have.
  for (char &ch : str) ch = (char)tolower((unsigned char)ch);
  if (str.find("nvidia") != std::string::npos) return 0x10DE;
  // The space after "ati" matters: "corporation" contains "ati", so without it "Intel Corporation"
  // would end here and never reach the Intel test.
  if (str.find("amd") != std::string::npos || str.find("ati ") != std::string::npos ||
      str.find("ati technologies") != std::string::npos) {
    return 0x1002;
  }
  if (str.find("intel") != std::string::npos) return 0x8086;
  return 0;
}

// Both sizes positive on entry ask for full screen and are kept; otherwise they are replaced by
// the window's size. Each FALSE return has gone through Fail, so ec holds the reason and the
// capabilities are 0.
BOOL CGfxDeviceOGL::CreateContext(CExceptionContext &ec, PIX &pixWidth, PIX &pixHeight) {
  IWindowSystem *pws = wnd_pWindowSystem;
  CWindow *pwnd = pws != nullptr ? pws->GetMainWindow() : nullptr;
  ogl_pwin = pwnd != nullptr ? (SDL_Window *)pws->GetNativeWindow(pwnd) : nullptr;
  // SDL makes a GL context only on a window created with the OpenGL flag, so a window without it
  // is refused here.
  if (ogl_pwin == nullptr || !(SDL_GetWindowFlags(ogl_pwin) & SDL_WINDOW_OPENGL)) {
    Fail(ec, "RORUGfxOGL.NoRenderingDevice=Cannot create rendering device!");
    return FALSE;
  }
  // The reference rasterizer is Mesa's software rasterizer.
  if (d3d_bReferenceRasterizer) setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  // Comes after the environment variable is set, because Mesa reads it when it picks its driver.
  // Null asks SDL for the default GL library.
  if (SDL_GL_LoadLibrary(nullptr) != 0) {
    Fail(ec, "RORUGfxOGL.NoEntryProc=OpenGL not found!");
    return FALSE;
  }
  // SDL attributes count only for contexts created after they are set, so they all come before
  // SDL_GL_CreateContext.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  // Multisampling lives in our own framebuffers; a context that refuses the
  // robustness flag is asked again without it.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_ROBUST_ACCESS_FLAG);
  SDL_GLContext pctx = SDL_GL_CreateContext(ogl_pwin);
  if (pctx == nullptr) {
    // Only the flags change for the second attempt; the 3.3 core request set above still holds.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, 0);
    pctx = SDL_GL_CreateContext(ogl_pwin);
  }
  if (pctx == nullptr) {
    Fail(ec, "RORUGfxOGL.NoRenderingDevice=Cannot create rendering device!");
    return FALSE;
  }
  // Stored before the remaining checks, so that the destructor deletes the context even when one
  // of them fails.
  ogl_pvContext = pctx;
  // A software rasterizer allocates and frees its frame's memory every frame.
  vmKeepFreedHeap();
  if (SDL_GL_MakeCurrent(ogl_pwin, pctx) != 0) {
    Fail(ec, "RORUGfxOGL.CannotInitialize=Cannot initialize OpenGL!");
    return FALSE;
  }
  // Starts at 0 so that a context which does not know this query leaves no core bit and fails the
  // test below.
  GLint iProfile = 0;
  glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &iProfile);
  // Epoxy gives the version as ten times the major plus the minor, so 3.3 reads as 33. The GLSL
  // version further down uses a factor of one hundred: 3.30 reads as 330.
  if (epoxy_gl_version() < 33 || !(iProfile & GL_CONTEXT_CORE_PROFILE_BIT)) {
    Fail(ec, "RORUGfxOGL.NotDX9compatible=Display driver is not OpenGL 3.3 compatible!");
    return FALSE;
  }
  const char *strRenderer = (const char *)glGetString(GL_RENDERER);
  if (strRenderer == nullptr) {
    Fail(ec, "RORUGfxOGL.NoDeviceCabs=Cannot obtain display adapter info!");
    return FALSE;
  }
  if (epoxy_glsl_version() < 330) {
    Fail(ec, "RORUGfxOGL.NoVertexShaders=Missing support for vertex shaders 3.30!");
    return FALSE;
  }
  // The window's size (the canvas is made by the front end).
  int iW = 0, iH = 0;
  SDL_GetWindowSize(ogl_pwin, &iW, &iH);
  if (pixWidth > 0 && pixHeight > 0) {
    gfx_ulCapabilities |= GFXF_FULLSCREEN;
  } else {
    gfx_ulCapabilities &= ~GFXF_FULLSCREEN;
    // Passing 0 by 0 with a window of 1280 by 720 gives 1280 and 720 back. The lower bound of 1
    // keeps the size positive when the window reports none.
    pixWidth = std::max(iW, 1);
    pixHeight = std::max(iH, 1);
  }
  return TRUE;
}

// Fills the global limits, the capability bits and the adapter report from the current context.
// The full-screen bit must already be settled by CreateContext, because the gamma test below
// depends on it.
void CGfxDeviceOGL::ReadCapabilities(CExceptionContext &) {
  // The one adapter.
  SGfxAPIInfo &api = gfx_aaiAPIs[GFX_API_OGL];
  SGfxAdapterInfo &ai = api.ai_aaiAdapters[0];
  const char *strVendor = (const char *)glGetString(GL_VENDOR);
  const char *strRenderer = (const char *)glGetString(GL_RENDERER);
  ULONG ulPciVendor = 0, ulPciDevice = 0;
  oglReadAdapterIds(ulPciVendor, ulPciDevice);
  // Without the PCI identifier the report still names the vendor by its text.
  ai.ai_ulVendorID = ulPciVendor != 0 ? ulPciVendor : VendorFromText(strVendor);
  ai.ai_ulDeviceID = ulPciDevice;
  ai.ai_ulDriverBuild = 0;
  ai.ai_strDriver = strVendor != nullptr ? strVendor : "";
  ai.ai_strDescription = strRenderer != nullptr ? strRenderer : "";
  gfxPublishGpuIdentity(strRenderer, ulPciVendor, ulPciDevice);
  const char *strVersion = (const char *)glGetString(GL_VERSION);
  ai.ai_strVersion = strVersion != nullptr ? strVersion : "";
  // The display modes are counted once; a later start of the device finds the flag set and keeps
  // the count.
  if (!api.ai_bEnumerated) {
    CStaticStackArray<SDisplayMode> adm;
    wndEnumerateDisplayModes(adm);
    INDEX ctModes = 0;
    std::vector<std::pair<PIX, PIX>> aKept;
    for (INDEX i = 0; i < adm.Count() && ctModes < 50; i++) {
      const SDisplayMode &dm = adm[i];
      if (dm.dm_pixWidth < 640 || dm.dm_pixHeight < 480) continue;
      const FLOAT fRatio = (FLOAT)dm.dm_pixWidth / (FLOAT)dm.dm_pixHeight;
      // Keeps width to height ratios from about 1.2 to 1.8. 1920 by 1080 is 1.78, which is 0.28
      // away, and stays; 2560 by 1080 is 2.37 and is dropped.
      if (fabsf(fRatio - 1.5f) > 0.3f) continue;
      // Only the size is compared, so a size listed several times, for example at different
      // refresh rates, counts once.
      if (std::find(aKept.begin(), aKept.end(), std::make_pair(dm.dm_pixWidth, dm.dm_pixHeight)) != aKept.end()) {
        continue;
      }
      aKept.emplace_back(dm.dm_pixWidth, dm.dm_pixHeight);
      ctModes++;
    }
    ai.ai_ctDisplayModes = ctModes;
    api.ai_ctAdapters = 1;
    api.ai_bEnumerated = TRUE;
  }
  d3d_iRenderingDevice = 0;
  gfx_iCurrentAdapter = 0;

  GLint i = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &i);
  gfx_pixMaxTextureSize = i;
  // Taken now because i is overwritten by the next query; it decides the program versions below.
  const BOOL bNewer = i >= 8192;
  glGetIntegerv(GL_MAX_3D_TEXTURE_SIZE, &i);
  gfx_pixMaxVolumeTextureSize = i;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &i);
  // The smaller of the renderbuffer and texture limits counts, with a floor of 4096: 16384 and
  // 8192 give 8192.
  gfx_pixMaxRenderTargetSize = std::max<PIX>(std::min<PIX>(i, gfx_pixMaxTextureSize), 4096);
  gfx_iVertexProgramVersion = gfx_iPixelProgramVersion = bNewer ? 31 : 30;
  gfx_ctVertexConstantsF = 256;
  gfx_ctVertexConstantsI = gfx_ctVertexConstantsB = 16;
  gfx_ctPixelConstantsF = 224;
  gfx_ctPixelConstantsI = gfx_ctPixelConstantsB = 16;
  gfx_ctTextureUnits = GFX_MAX_SAMPLERS;

  // Both extensions share the same token values, so the one query below serves whichever is
  // present.
  ogl_bAnisotropy = epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                    epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic");
  gfx_iMaxTextureAnisotropy = 1;
  if (ogl_bAnisotropy) {
    FLOAT f = 1.0f;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &f);
    gfx_iMaxTextureAnisotropy = std::max<INDEX>(1, (INDEX)f);
  }
  // The software rasterizer's anisotropic sampling into a multisampled
  // canvas can take seconds for one draw of a surface seen edge-on and then
  // never finish (the sample level froze in about one run of ten).
  const BOOL bSoftwareRasterizer = strRenderer != nullptr && strstr(strRenderer, "llvmpipe") != nullptr;
  gfx_bAnisotropyStallsMultisampled = bSoftwareRasterizer;
  // It shades every covered pixel of a multisampled canvas and tests the
  // samples' depth afterwards (single-sampled, it tests first and skips).
  gfx_bMultisampledDepthAfterShading = bSoftwareRasterizer;
  FLOAT fBias = 0.0f;
  glGetFloatv(GL_MAX_TEXTURE_LOD_BIAS, &fBias);
  gfx_fMaxTextureLODBias = fBias;
  glGetIntegerv(GL_MAX_SAMPLES, &i);
  ogl_ctMaxSamples = std::clamp<INDEX>(i, 1, 16);
  // GL writes two values here, the smallest and the largest size. The largest, never below 1,
  // becomes the upper bound SetPointSize clamps to.
  FLOAT afPoint[2] = {1, 1};
  glGetFloatv(GL_POINT_SIZE_RANGE, afPoint);
  ogl_fMaxPointSize = std::max(1.0f, afPoint[1]);

  // Capabilities: what the core profile always has, and what it may have.
  gfx_ulCapabilities |= GFXF_NONPOW2 | GFXF_OCCLUSIONQUERY | GFXF_EVENTQUERY | GFXF_FP16BLEND | GFXF_FP16FILTER |
                        GFXF_FP32BLEND | GFXF_FP32FILTER | GFXF_HWTNL | GFXF_HWVERTEXPROC | GFXF_POLYGONOFFSET |
                        GFXF_CUBEMIPMAPS | GFXF_VOLUMEMIPMAPS | GFXF_HALFVERTEX | GFXF_HDR64 | GFXF_HDR128;
  // The bits outlive a device, so those that must not carry over are cleared; the gamma bit is
  // given back below when the ramp can be read.
  gfx_ulCapabilities &= ~(GFXF_RAWDEPTH | GFXF_OLDRUNTIME | GFXF_OLDDRIVER | GFXF_GAMMARAMP);
  glGetIntegerv(GL_MAX_CLIP_DISTANCES, &i);
  // EnableClipPlanes works with planes 0 to 5, so fewer than six distances do not count as
  // support.
  if (i >= 6) gfx_ulCapabilities |= GFXF_CLIPPLANES;
  if (epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc")) gfx_ulCapabilities |= GFXF_S3TC;
  if (gfx_ulCapabilities & GFXF_FULLSCREEN) {
    Uint16 auwRamp[3 * 256];
    // The ramp is read only to learn whether the window has one; the values are dropped. The array
    // holds 256 entries each for red, green and blue, the layout SetGammaRamp also uses.
    if (SDL_GetWindowGammaRamp(ogl_pwin, auwRamp, auwRamp + 256, auwRamp + 512) == 0) {
      gfx_ulCapabilities |= GFXF_GAMMARAMP;
    }
  }
  ogl_bSeparatePrograms = epoxy_has_gl_extension("GL_ARB_separate_shader_objects");
  ogl_bRobustness = epoxy_has_gl_extension("GL_KHR_robustness") || epoxy_has_gl_extension("GL_ARB_robustness");
  ogl_bSRGBDecode = epoxy_has_gl_extension("GL_EXT_texture_sRGB_decode");
  ogl_bPersistentMaps = epoxy_gl_version() >= 44 || epoxy_has_gl_extension("GL_ARB_buffer_storage");

  // Multisampling, stepped down as far as GL allows.
  gfx_ctMultiSamplesSet = 1;
  // With HDR rendering the count stays 1. Otherwise a request for 8 where GL allows 4 steps down
  // to 4.
  if (!gfx_bHDRRendering) {
    gfx_ctMultiSamplesSet = std::clamp<INDEX>(gfx_iAntiAliasingSamples, 1, 16);
    while (gfx_ctMultiSamplesSet > 1 && gfx_ctMultiSamplesSet > ogl_ctMaxSamples) gfx_ctMultiSamplesSet--;
  }

  // No driver check is known for GL drivers; video memory from the vendor
  // extensions where offered.
  conInfo("[OpenGL] Unable to check for correct version of display driver!\n");
  gfx_ctConcurrentGPUs = 1;
  gfx_ulVideoMemoryMB = 0;
  gfx_ulFreeTextureMemoryMB = 0;
  if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
    GLint iKB = 0;
    glGetIntegerv(0x9047 /* dedicated video memory, kB */, &iKB);
    // Negative answers become 0 before the cast, which would otherwise turn them into huge sizes.
    // 8388608 kB gives 8192 MB.
    gfx_ulVideoMemoryMB = (ULONG)std::max(iKB, 0) / 1024;
    glGetIntegerv(0x9049 /* current available, kB */, &iKB);
    gfx_ulFreeTextureMemoryMB = (ULONG)std::max(iKB, 0) / 1024;
  } else if (epoxy_has_gl_extension("GL_ATI_meminfo")) {
    // This query writes four values, so the array needs four entries even though only the first is
    // used.
    GLint aiKB[4] = {};
    glGetIntegerv(0x87FC /* texture free memory */, aiKB);
    gfx_ulFreeTextureMemoryMB = (ULONG)std::max(aiKB[0], 0) / 1024;
    gfx_ulVideoMemoryMB = gfx_ulFreeTextureMemoryMB;
  }
  // Anything under 8 MB, including the 0 left when no extension answered, is taken as unknown.
  if (gfx_ulVideoMemoryMB < 8) {
    // GL offers no standard query of video memory, and drivers without the
    // vendor extensions (Mesa's among them) are healthy: nothing here that
    // the user could mend.
    conInfo("[OpenGL] Unable to determine VRAM size... assuming 512 MB.\n");
    gfx_ulVideoMemoryMB = 512;
  }
  if (gfx_ulFreeTextureMemoryMB == 0) gfx_ulFreeTextureMemoryMB = gfx_ulVideoMemoryMB;
  // The total is held to what is free: 8192 MB with 6000 MB free leaves both at 6000.
  if (gfx_ulVideoMemoryMB > gfx_ulFreeTextureMemoryMB) gfx_ulVideoMemoryMB = gfx_ulFreeTextureMemoryMB;
  oglChooseFormats();
}

void CGfxDeviceOGL::ApplySwapInterval(void) {
  gfx_iWaitVSyncs = std::clamp<INDEX>(gfx_iWaitVSyncs, 0, 3);
  INDEX iInterval = gfx_iWaitVSyncs;
  // Compares with the interval last asked for, not with the one the driver took, so a refused 3
  // that fell back to 1 is not tried again at every call.
  if (iInterval == ogl_iSwapInterval) return;
  ogl_iSwapInterval = iInterval;
  // A refused interval falls back: 3 to 2, 2 to 1.
  while (SDL_GL_SetSwapInterval(iInterval) != 0 && iInterval > 1) iInterval--;
}

// Puts GL and the state block into agreement. The setters skip GL when the block already holds the
// value, so a default changed on one side only would stay wrong until the state next changes.
void CGfxDeviceOGL::SetupDevice(CExceptionContext &) {
  OGL_CALL(glDisable(GL_DEPTH_TEST));
  OGL_CALL(glDepthMask(GL_FALSE));
  OGL_CALL(glDisable(GL_BLEND));
  OGL_CALL(glDepthFunc(GL_LEQUAL));
  OGL_CALL(glBlendFunc(GL_ONE, GL_ZERO));
  OGL_CALL(glBlendEquation(GL_FUNC_ADD));
  OGL_CALL(glDepthRange(0.0, 1.0));
  OGL_CALL(glDisable(GL_SCISSOR_TEST));
  OGL_CALL(glPolygonMode(GL_FRONT_AND_BACK, GL_FILL));
  OGL_CALL(glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE));
  OGL_CALL(glDisable(GL_POLYGON_OFFSET_FILL));
  OGL_CALL(glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE));
  OGL_CALL(glEnable(GL_PROGRAM_POINT_SIZE));
  // Rows are packed without padding: three RGB pixels of one byte per channel take 9 bytes, where
  // GL's default alignment of 4 would expect 12.
  OGL_CALL(glPixelStorei(GL_UNPACK_ALIGNMENT, 1));
  OGL_CALL(glPixelStorei(GL_PACK_ALIGNMENT, 1));
  for (INDEX i = 0; i < 8; i++) OGL_CALL(glDisable(GL_CLIP_DISTANCE0 + i));
  ogl_ulClipEnabledGL = 0;
  ogl_bScissorOn = FALSE;
  gd_slScissorLeft = gd_slScissorTop = GFX_SCISSOR_NONE_MIN;
  gd_slScissorRight = gd_slScissorBottom = GFX_SCISSOR_NONE_MAX;
  // The core profile has no alpha test state, so these values reach the pixel programs through
  // UpdateFixedState.
  gd_gcAlphaFunc = GFX_GREATER;
  gd_fAlphaRef = 0.5f;
  // The same rounding as in SetAlphaFunction: 0.5 * 255 + 0.5 is 128.
  ogl_iAlphaRef = 128;
  gd_gpfCullFace = GFX_BACK;
  // Matches no cull setting, so ApplyCullFace cannot return early and sends everything to GL.
  ogl_eCullSet = ~0U;
  ApplyCullFace();
  UpdateFixedState();
  ApplySwapInterval();
  ogl_bProgramsDirty = TRUE;
}

void CGfxDeviceOGL::Initialize(CExceptionContext &ec, PIX &pixWidth, PIX &pixHeight, INDEX) {
  ResetState();
  ogl_ulInstanceMask = 0;
  ogl_ctInstances = 0;
  if (!CreateContext(ec, pixWidth, pixHeight)) return;
  ReadCapabilities(ec);
  if (ec.HasException()) return;
  SetupRegisters();
  SetupDevice(ec);
  if (ec.HasException()) return;
  conLog("\n* OpenGL context created.\n");
  // The slots start without GL names; BeginQuery makes each one at its first use.
  ogl_auiQueries.assign(OGL_MAX_QUERIES, 0);
  OGL_CALL(glGenFramebuffers(1, &ogl_uiBlitFramebuffer));
  ogl_ctLiveObjects++;
  if (gfx_ulCapabilities & GFXF_FULLSCREEN) {
    // The full-screen window canvas: the front end gives it its window.
    SCanvasSurfaceOGL *pcs = NewSwapChainSurface(pixWidth, pixHeight, GFX_DMAIN);
    // The device owns this canvas, and the destructor deletes it. Without a surface no canvas is
    // made and the start-up goes on.
    if (pcs != nullptr) gd_pwcFullScreen = new CWindowCanvas(this, pcs, pixWidth, pixHeight);
  }
  SetupSharedBuffers();
  ResetSamplers();
  // Set only when everything is in place, since it tells the destructor that there are objects to
  // delete.
  gfx_gaCurrentAPI = GFX_API_OGL;
  oglSendDeviceCreated(this);
}

// Needs the context still current. Names are set to 0 as they are deleted, so they cannot be
// deleted twice.
void CGfxDeviceOGL::DeleteGLObjects(void) {
  ReleaseSharedBuffers();
  for (GLuint &ui : ogl_auiQueries) {
    if (ui != 0) {
      OGL_CALL(glDeleteQueries(1, &ui));
      ogl_ctLiveObjects--;
      ui = 0;
    }
  }
  // Fence numbers start at 1. DeleteFence empties a slot without shrinking the list, so the bound
  // stays fixed during the loop.
  for (INDEX i = 1; i <= (INDEX)ogl_asyFences.size(); i++) DeleteFence(i);
  for (INDEX i = 1; i <= 16; i++) {
    SSharedDepth &sd = ogl_asdSharedDepth[i];
    sd.sd_auwWidths.clear();
    sd.sd_auwHeights.clear();
    UpdateSharedDepth(i);
  }
  if (ogl_uiBlitFramebuffer != 0) {
    OGL_CALL(glDeleteFramebuffers(1, &ogl_uiBlitFramebuffer));
    ogl_ctLiveObjects--;
    ogl_uiBlitFramebuffer = 0;
  }
  for (auto &it : ogl_mapLinked) {
    if (it.second.pu_uiProgram == 0) continue;
    OGL_CALL(glDeleteProgram(it.second.pu_uiProgram));
    ogl_ctLiveObjects--;
  }
  ogl_mapLinked.clear();
  // Reset so that it cannot refer to an entry just cleared from the map.
  ogl_ppuBound = nullptr;
  if (ogl_uiPipeline != 0) {
    OGL_CALL(glDeleteProgramPipelines(1, &ogl_uiPipeline));
    ogl_ctLiveObjects--;
    ogl_uiPipeline = 0;
  }
  for (GLuint &ui : ogl_auiSamplers) {
    if (ui != 0) {
      OGL_CALL(glDeleteSamplers(1, &ui));
      ogl_ctLiveObjects--;
      ui = 0;
    }
  }
  ReleaseRegisters();
}

// The canvas and the GL objects go first, because deleting them needs the context; then the
// context is released from the thread and deleted. After a failed start only the context may
// exist.
CGfxDeviceOGL::~CGfxDeviceOGL() {
  if (ogl_pvContext != nullptr) {
    if (gfx_gaCurrentAPI == GFX_API_OGL) {
      if (gd_pwcFullScreen != nullptr) {
        delete gd_pwcFullScreen;
        gd_pwcFullScreen = nullptr;
      }
      DeleteGLObjects();
      oglSendPreDeviceDestroy();
      gfx_ulCapabilities &= ~GFXF_FULLSCREEN;
    }
    SDL_GL_MakeCurrent(ogl_pwin, nullptr);
    SDL_GL_DeleteContext((SDL_GLContext)ogl_pvContext);
    ogl_pvContext = nullptr;
  }
  for (COGLLoser *pl : ogl_aplLosers) delete pl;
  ogl_aplLosers.clear();
  gfxRemoveDeviceFromList(this);
}

// Takes 768 values: 256 for red, then green, then blue. Outside full screen the gamma bit is clear
// and the call does nothing.
void CGfxDeviceOGL::SetGammaRamp(const UWORD *puwRamp) {
  if (!(gfx_ulCapabilities & GFXF_GAMMARAMP) || puwRamp == nullptr || ogl_pwin == nullptr) return;
  SDL_SetWindowGammaRamp(ogl_pwin, puwRamp, puwRamp + 256, puwRamp + 512);
}
