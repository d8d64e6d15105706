// Bringing the graphics device up and down.

#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/ShaderPrecompile.h"
#include "Engine/Graphics/Texture/TextureReload.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Core/Services/ServiceGroup.h"
#include "Engine/Files/Modules/ModuleLoader.h"
#include "Engine/Graphics/Buffers/VertexBuffer.h"
#include "Engine/Graphics/Device/GfxDeviceGlobals.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/DeviceSoft/GfxDeviceSWR.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Input/MainWindow.h"
#include "Engine/Input/WindowSystem/Monitors.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Engine/Input/WindowSystem/WindowSystemRegistry.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Shaders/Simple/SimpleShaderPrograms.h"
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

// Set until a start has either failed or completed on a real device. While it is set, gfxStartup
// logs the desktop and skips the shader precaching that a restart does.
BOOL gfx_bFirstStart = TRUE;
INDEX gfx_iAntiAliasingSamples = 4;
INDEX sha_bNoProgressBar = 0;
BOOL gfx_bShortReport = FALSE;
// Handles belong to the current device. gfxShutdownAPI sets them back to 0, which stands for no
// texture.
INDEX gfx_aiDefaultTextures[GFX_TEX_COUNT] = {};
INDEX gfx_iCubeVertices = 0, gfx_iCubeIndices = 0, gfx_iSphereVertices = 0, gfx_iSphereIndices = 0,
      gfx_iQuadVertices = 0;
INDEX gfx_iSharedVertexProgram = 0, gfx_iSharedPixelProgram = 0;

// Non-null only while a graphics module is loaded. The device that the module made must be deleted
// before this record is unloaded.
static CDynamicModule *gfx_pdmGraphics = nullptr;

// Two triangles for each of the six faces, over the corner numbers that MakeSharedGeometry
// assigns. Corners 0 to 3 share x = -0.5, so the first six indices cover that face; a change to
// either numbering must be made in both places.
const UWORD gfx_auwBoxIndices[36] = {1, 3, 0, 0, 3, 2, 6, 7, 4, 4, 7, 5, 2, 6, 0, 0, 6, 4,
                                     7, 3, 5, 5, 3, 1, 0, 4, 1, 1, 4, 5, 3, 7, 2, 2, 7, 6};

static IDENT GroupGFX(void) { return IDENT::FromString("Group.GFX"); }
static IDENT GroupShaders(void) { return IDENT::FromString("Group.Shaders"); }

static void UnloadGraphicsModule(void) {
  if (gfx_pdmGraphics == nullptr) return;
  // Linked-in modules stay; only the record goes.
  gfx_pdmGraphics->Unload();
  delete gfx_pdmGraphics;
  gfx_pdmGraphics = nullptr;
}

// On success leaves the new device in gfx_pGfxDevice; on failure sets the exception and leaves
// that pointer as it was. For GFX_API_NULL it only unloads the module, so the device that was
// current stays current.
void gfxStartupAPI_t(CExceptionContext &ec, INDEX iAPI) {
  if (iAPI == GFX_API_OGL || iAPI == GFX_API_D3D) {
    const char *strPath = iAPI == GFX_API_OGL ? "Bin/GfxOGL.module" : "Bin/GfxD3D.module";
    UnloadGraphicsModule();
    CDynamicModule *pdm = new CDynamicModule;
    pdm->Load_t(ec, strPath, nullptr);
    // The record is not yet stored in gfx_pdmGraphics at this point, so each early return has to
    // delete it here.
    if (ec.HasException()) {
      delete pdm;
      return;
    }
    typedef CGfxDevice *(*FStartupAPI)(void);
    FStartupAPI pfStartup = pdm->GetFunction_t<FStartupAPI>(ec, "gfxStartupAPI");
    if (ec.HasException()) {
      delete pdm;
      return;
    }
    // From here the module record is global. If the entry point then returns no device, the record
    // stays, and gfxStartup unloads it on its failure path.
    gfx_pdmGraphics = pdm;
    CGfxDevice *pgd = pfStartup();
    if (pgd == nullptr) {
      ec.SetErrorF("%1 made no graphics device.", strPath);
      return;
    }
    gfx_pGfxDevice = pgd;
    return;
  }
  UnloadGraphicsModule();
  if (iAPI == GFX_API_SWR) gfx_pGfxDevice = swrCreateDeviceObject();
}

static void LogDesktopSettings(void) {
  const Vector2l vDesktop = wndGetPrimaryMonitorSize();
  const Box2l boxVirtual = wndGetVirtualScreen();
  CStaticStackArray<SMonitor> amon;
  wndGetMonitors(amon);
  conLog("\nDesktop settings:\n");
  conLog("  Color depth: %1-bit\n", wndGetDesktopColorDepth());
  conLog("  Desktop resolution: %1 x %2\n", vDesktop.x, vDesktop.y);
  conLog("  Virtual screen: %1 x %2\n", boxVirtual.x1 - boxVirtual.x0, boxVirtual.y1 - boxVirtual.y0);
  conLog("  Monitors attached: %1\n", amon.Count());
}

// A height of 0 asks for a cube map, which gets the same texels on each of its faces. Null texels
// leave the content unwritten, and a failed creation returns 0 without an upload.
static INDEX MakeTexture(CGfxDevice *pgd, PIX pixW, PIX pixH, GfxColorFormat gcf, const ULONG *pulTexels) {
  const INDEX iTexture = pgd->CreateTexture(pixW, pixH, 1, FALSE, gcf);
  if (iTexture == 0 || pulTexels == nullptr) return iTexture;
  if (pixH < 1) {
    for (INDEX iFace = GFX_FACE_MIN; iFace <= GFX_FACE_MAX; iFace++) {
      pgd->UploadTexture(iTexture, pulTexels, GFX_RGBA8, 0, 0, iFace, iFace);
    }
  } else {
    pgd->UploadTexture(iTexture, pulTexels, GFX_RGBA8, 0, 0, 0, 0);
  }
  return iTexture;
}

static void MakeDefaultTextures(CGfxDevice *pgd) {
  // Static, because the uploads take addresses. One texel is enough for a plain colour: a 1 x 1
  // texture gives the same value at every coordinate.
  static const ULONG ulWhite = 0xFFFFFFFF, ulHalf = 0x80FFFFFF, ulBlack = 0xFF000000, ulGrey = 0xFF808080,
                     ulNormal = 0x7F7F7FFF, ulTransGrey = 0x00808080;
  static const ULONG aulChecker[4] = {0xFFFF0000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFF0000};
  INDEX *ai = gfx_aiDefaultTextures;
  ai[GFX_TEX_DEFAULT] = MakeTexture(pgd, 1, 1, GFX_RGB8, &ulWhite);
  ai[GFX_TEX_HALF_WHITE] = MakeTexture(pgd, 1, 1, GFX_RGBA8, &ulHalf);
  ai[GFX_TEX_BLACK] = MakeTexture(pgd, 1, 1, GFX_RGB8, &ulBlack);
  ai[GFX_TEX_GREY] = MakeTexture(pgd, 1, 1, GFX_RGB8, &ulGrey);
  ai[GFX_TEX_GREY2] = MakeTexture(pgd, 1, 1, GFX_RGB8, &ulGrey);
  ai[GFX_TEX_FLAT_NORMAL] = MakeTexture(pgd, 1, 1, GFX_RGBA8, &ulNormal);
  ai[GFX_TEX_TRANSPARENT_GREY] = MakeTexture(pgd, 1, 1, GFX_RGBA8, &ulTransGrey);
  ai[GFX_TEX_SPARE] = MakeTexture(pgd, 1, 1, GFX_RGBA8, nullptr);
  ai[GFX_TEX_CHECKER] = MakeTexture(pgd, 2, 2, GFX_RGB8, aulChecker);
  // Height 0 selects the cube-map branch of MakeTexture.
  ai[GFX_TEX_BLACK_CUBE] = MakeTexture(pgd, 1, 0, GFX_RGB8, &ulBlack);
  ai[GFX_TEX_WHITE_CUBE] = MakeTexture(pgd, 1, 0, GFX_RGB8, &ulWhite);
  ai[GFX_TEX_HALF_WHITE_CUBE] = MakeTexture(pgd, 1, 0, GFX_RGBA8, &ulHalf);
  pgd->gd_iLineStippleTexture = pgd->CreateTexture(32, 1, 1, FALSE, GFX_LA8);
  pgd->gd_iLineStippleWritten = 0;
}

// Turns a role into the handle of its stand-by texture. The table follows the order of
// GfxTextureRole, so a new role needs an entry at the same position. An unknown role gives 0, as
// does any role before the textures are made.
INDEX gfxGetDefaultTexture(GfxTextureRole gtr) {
  static const GfxDefaultTexture agdt[GFX_ROLE_COUNT] = {
    GFX_TEX_DEFAULT, GFX_TEX_FLAT_NORMAL, GFX_TEX_DEFAULT, GFX_TEX_DEFAULT, GFX_TEX_HALF_WHITE,
  };
  if (gtr < 0 || gtr >= GFX_ROLE_COUNT) return 0;
  return gfx_aiDefaultTextures[agdt[gtr]];
}

// Splits an icosahedron twice and scales it to radius 0.5. The 12 vertices and 20 triangles grow
// to 42 and 80, then to 162 and 320, so the caller must provide room for 486 floats and 960
// indices.
void gfxBuildSphere(FLOAT *pfVertices, UWORD *puwIndices) {
  const FLOAT t = (1.0f + sqrtf(5.0f)) / 2.0f;
  std::vector<Vector3f> av = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                              {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  std::vector<UWORD> aiTris = {0, 11, 5, 0, 5, 1, 0, 1, 7, 0, 7, 10, 0, 10, 11, 1, 5, 9, 5, 11, 4, 11, 10, 2,
                               10, 7, 6, 7, 1, 8, 3, 9, 4, 3, 4, 2, 3, 2, 6, 3, 6, 8, 3, 8, 9, 4, 9, 5,
                               2, 4, 11, 6, 2, 10, 8, 6, 7, 9, 8, 1};
  for (INDEX iPass = 0; iPass < 2; iPass++) {
    // Remembers the midpoint of each edge for one pass. The key is the ordered pair, so two
    // triangles that share an edge find the same vertex from either side. Without this, vertices
    // would be duplicated and the output would exceed the caller's array.
    std::map<std::pair<UWORD, UWORD>, UWORD> mapMid;
    auto Mid = [&](UWORD a, UWORD b) -> UWORD {
      const std::pair<UWORD, UWORD> key(std::min(a, b), std::max(a, b));
      auto it = mapMid.find(key);
      if (it != mapMid.end()) return it->second;
      av.push_back((av[a] + av[b]) * 0.5f);
      const UWORD i = (UWORD)(av.size() - 1);
      mapMid[key] = i;
      return i;
    };
    std::vector<UWORD> aiNew;
    for (size_t i = 0; i < aiTris.size(); i += 3) {
      const UWORD a = aiTris[i], b = aiTris[i + 1], c = aiTris[i + 2];
      const UWORD ab = Mid(a, b), bc = Mid(b, c), ca = Mid(c, a);
      // Replaces a triangle by its three corner triangles and the middle one, each in the winding
      // order of the original, so the facing stays the same.
      for (UWORD u : {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca}) aiNew.push_back(u);
    }
    aiTris = aiNew;
  }
  for (size_t i = 0; i < av.size(); i++) {
    // Midpoints lie inside the sphere, so every vertex is pushed out to distance 0.5 at the end.
    // This matches the half size of the shared cube.
    const Vector3f v = av[i] * (0.5f / Length(av[i]));
    pfVertices[i * 3] = v.x;
    pfVertices[i * 3 + 1] = v.y;
    pfVertices[i * 3 + 2] = v.z;
  }
  for (size_t i = 0; i < aiTris.size(); i++) puwIndices[i] = aiTris[i];
}

// The shared copy programs: vertex registers 0 and 1 map the unit square to
// two coordinate sets, pixel register 0 multiplies the texel of sampler 0.
static const char *const gfx_strSharedVertexProgram =
  "in vec2 TEXCOORD0;\n"
  "out vec4 v_vTexCoord;\n"
  "void main() {\n"
  "  gl_Position = vec4(TEXCOORD0.x * 2.0 - 1.0, 1.0 - TEXCOORD0.y * 2.0, 0.0, 1.0);\n"
  "  v_vTexCoord = vec4(TEXCOORD0 * vc[0].xy + vc[0].zw, TEXCOORD0 * vc[1].xy + vc[1].zw);\n"
  "}\n";
static const char *const gfx_strSharedPixelProgram =
  "uniform sampler2D s0;\n"
  "in vec4 v_vTexCoord;\n"
  "void main() { o_vColor = texture(s0, v_vTexCoord.xy) * pc[0]; }\n";

static void MakeSharedGeometry(CGfxDevice *pgd) {
  FLOAT afCube[8 * 3];
  // The bits of the corner number pick the signs: 4 for x, 2 for y and 1 for z, the last two
  // inverted. Corner 5 is (0.5, 0.5, -0.5).
  for (INDEX k = 0; k < 8; k++) {
    afCube[k * 3] = (k & 4) ? 0.5f : -0.5f;
    afCube[k * 3 + 1] = (k & 2) ? -0.5f : 0.5f;
    afCube[k * 3 + 2] = (k & 1) ? -0.5f : 0.5f;
  }
  // The sphere is computed once and kept, so a device restart only uploads it again.
  static FLOAT afSphere[GFX_SPHERE_VERTICES * 3];
  static UWORD auwSphere[GFX_SPHERE_INDICES];
  static BOOL bSphereBuilt = FALSE;
  if (!bSphereBuilt) {
    gfxBuildSphere(afSphere, auwSphere);
    bSphereBuilt = TRUE;
  }
  // Corners in order around the unit square. The shared vertex program sends (0, 0) to clip
  // position (-1, 1), the top left, and (1, 1) to (1, -1).
  static const FLOAT afQuad[8] = {0, 0, 0, 1, 1, 1, 1, 0};
  gfx_iCubeVertices = pgd->CreateBuffer(GFX_STATIC, GFX_UNDEFINED, sizeof(afCube), afCube);
  gfx_iCubeIndices = pgd->CreateBuffer(GFX_STATIC, GFX_UWORD, sizeof(gfx_auwBoxIndices), gfx_auwBoxIndices);
  gfx_iSphereVertices = pgd->CreateBuffer(GFX_STATIC, GFX_UNDEFINED, sizeof(afSphere), afSphere);
  gfx_iSphereIndices = pgd->CreateBuffer(GFX_STATIC, GFX_UWORD, sizeof(auwSphere), auwSphere);
  gfx_iQuadVertices = pgd->CreateBuffer(GFX_STATIC, GFX_UNDEFINED, sizeof(afQuad), afQuad);
  gfx_iSharedVertexProgram = pgd->CreateVertexProgram(gfx_strSharedVertexProgram, "main", "");
  gfx_iSharedPixelProgram = pgd->CreatePixelProgram(gfx_strSharedPixelProgram, "main", "");
}

// Resolves the API, makes and initialises the device, then builds the shared resources on it. A
// failure falls back to the dummy device and reports through ecCaller, so the caller must check
// the exception to learn that no real device came up.
void gfxStartup(CExceptionContext &ecCaller, PIX pixWidth, PIX pixHeight, INDEX iAPI, INDEX iRefreshRate) {
  gfx_iAPI = std::clamp<INDEX>(gfx_iAPI, 0, 9);
  // Without a window or a display the dummy device is used, whatever API was asked for.
  if (wnd_bWindowlessMode || !wndIsDisplayAvailable()) {
    iAPI = GFX_API_NULL;
  } else if (iAPI == GFX_API_CURRENT) {
    iAPI = gfx_gaCurrentAPI;
  } else if (iAPI == GFX_API_DEFAULT) {
    iAPI = gfx_iAPI;
  }
  if (gfx_bFirstStart) {
    LogDesktopSettings();
    if (gfx_agpPrograms.Count() == 0) {
      gfxSetProgramGrowth(512);
      gfx_agpPrograms.Grow(1024);
    }
  }
  gfx_iAntiAliasingSamples = std::clamp<INDEX>(gfx_iAntiAliasingSamples, 1, 64);
  // Clears what the previous device reported, so that no old limit or capability carries over to
  // the new one.
  gfx_ctTextureUnits = 0;
  gfx_ctVertexConstantsF = gfx_ctVertexConstantsI = gfx_ctVertexConstantsB = 0;
  gfx_ctPixelConstantsF = gfx_ctPixelConstantsI = gfx_ctPixelConstantsB = 0;
  gfx_ulCapabilities = 0;
  gfx_ctConcurrentGPUs = 0;
  gfx_ulVideoMemoryMB = 0;
  gfx_ulFreeTextureMemoryMB = 0;

  // The dummy device stands whenever no other is current.
  if (gfx_pGfxDevice == nullptr) gfxStartDummyDevice();
  // A separate context keeps an exception that the caller already holds from being taken for a
  // failure of this start.
  CExceptionContext ec;
  BOOL bInitialized = FALSE;
  CGfxDevice *pgdBefore = gfx_pGfxDevice;
  gfxStartupAPI_t(ec, iAPI);
  if (!ec.HasException()) {
    if (gfx_pGfxDevice == nullptr) {
      ec.SetErrorF("No graphics device.");
    } else {
      // Set before the call, so that a device whose Initialize fails also goes through
      // gfxDropLastDevice.
      bInitialized = TRUE;
      gfx_pGfxDevice->Initialize(ec, pixWidth, pixHeight, iRefreshRate);
    }
  }
  if (ec.HasException()) {
    CGfxDevice *pgdFailed = gfx_pGfxDevice;
    if (bInitialized) gfxDropLastDevice();
    gfx_bFirstStart = FALSE;
    gfx_pGfxDevice = gfx_pDummyDevice;
    // Deletes only a device made by this call. If the module failed to load, gfx_pGfxDevice still
    // equals pgdBefore and nothing is deleted. The deletion comes before the unload because the
    // device's code may live in the module.
    if (pgdFailed != pgdBefore && pgdFailed != gfx_pDummyDevice) delete pgdFailed;
    UnloadGraphicsModule();
    if (!ecCaller.HasException()) ecCaller.SetErrorF("GfxAPI error: %1", ec.GetText());
    return;
  }
  if (gfx_ulCapabilities & GFXF_FULLSCREEN) {
    gfx_pixFullScreenWidth = pixWidth;
    gfx_pixFullScreenHeight = pixHeight;
  } else {
    gfx_pixFullScreenWidth = gfx_pixFullScreenHeight = 0;
  }
  // The dummy device gets no shared resources. Returning here also leaves gfx_bFirstStart as it
  // was, so a real start after a windowless one can still count as the first.
  if (gfx_gaCurrentAPI == GFX_API_NULL) return;

  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd->gd_pwcFullScreen != nullptr) {
    CWindowCanvas *pwc = pgd->gd_pwcFullScreen;
    pwc->cv_pixWidth = pixWidth;
    pwc->cv_pixHeight = pixHeight;
    pwc->wc_pwnd = nullptr;
    pwc->wc_ctFramesPresented = 0;
    pwc->MakeDrawPort();
  }
  MakeDefaultTextures(pgd);
  MakeSharedGeometry(pgd);
  gfuLoadSimpleShaders();
  gfxResetOcclusionQueries();
  svcSetGroupRunLevel(GroupGFX(), 10);
  // Counterpart of the download in gfxShutdownAPI: together they carry vertex buffer contents from
  // one device to the next.
  vbUploadAllVertexBuffers();
  if (!gfx_bFirstStart) {
    // A restart rebuilds every program the shader services declare.
    svcSetGroupRunLevel(GroupShaders(), 10);
    // Values 0 and 1 of the setting pass TRUE and 2 passes FALSE; the clamp brings other values
    // into that range.
    shaPrecacheShaders(std::clamp<INDEX>(sha_bNoProgressBar, 0, 2) != 2);
  }
  gfx_bShortReport = TRUE;
  gfxGetInfoText();
  gfx_bShortReport = FALSE;
  gfx_bFirstStart = FALSE;
}

// Takes the device down in the reverse direction of gfxStartup: services and resources first,
// while the device can still serve them, then the shared objects, the device, the tables and the
// module. Afterwards the dummy device is current, if there is one.
void gfxShutdownAPI(void) {
  svcSetGroupRunLevel(GroupShaders(), -1);
  vbDownloadAllVertexBuffers();
  // The device's texture table goes with it: texture resources drop their
  // handles now and upload again on their next use on the new device.
  texReleaseAllDeviceData();
  svcSetGroupRunLevel(GroupGFX(), -1);
  CGfxDevice *pgd = gfx_pGfxDevice;
  // A dummy device is kept, not deleted, so only the module record has to go.
  if (gfx_gaCurrentAPI == GFX_API_NULL || pgd == nullptr || pgd == gfx_pDummyDevice) {
    UnloadGraphicsModule();
    return;
  }
  gfxClearDrawPortStack();
  gfxReleaseOcclusionQueries();
  // Fence handles run from 1 to gfx_ctFences, as 0 is not a handle.
  for (INDEX i = 1; i <= gfx_ctFences; i++) pgd->DeleteFence(i);
  for (INDEX *pi : {&gfx_iCubeVertices, &gfx_iCubeIndices, &gfx_iSphereVertices, &gfx_iSphereIndices,
                    &gfx_iQuadVertices}) {
    pgd->DeleteBuffer(*pi);
    *pi = 0;
  }
  shaDeleteSimplePrograms(pgd);
  pgd->DeleteProgram(gfx_iSharedVertexProgram);
  pgd->DeleteProgram(gfx_iSharedPixelProgram);
  gfx_iSharedVertexProgram = gfx_iSharedPixelProgram = 0;
  for (INDEX &i : gfx_aiDefaultTextures) {
    pgd->DeleteTexture(i);
    i = 0;
  }
  pgd->DeleteTexture(pgd->gd_iLineStippleTexture);
  pgd->gd_iLineStippleTexture = 0;
  pgd->gd_iLineStippleWritten = 0;
  CWindowCanvas *pwc = pgd->gd_pwcFullScreen;
  // The device gives up its pointer before the canvas is deleted, so it is not left pointing at
  // freed memory.
  pgd->gd_pwcFullScreen = nullptr;
  delete pwc;
  gfxRemoveDeviceFromList(pgd);
  delete pgd;
  gfxResetTables();
  UnloadGraphicsModule();
  gfx_pGfxDevice = gfx_pDummyDevice;
  if (gfx_pGfxDevice != nullptr) {
    CExceptionContext ec;
    PIX pixW = 0, pixH = 0;
    // Initialises the dummy device again now that it is current. This function has no way to
    // return an error, so a failure is only logged.
    gfx_pGfxDevice->Initialize(ec, pixW, pixH, 0);
    if (ec.HasException()) conLog("%1\n", ec.GetText());
  } else {
    gfx_gaCurrentAPI = GFX_API_NULL;
  }
}

void gfxShutdownWindow(void) {
  IWindowSystem *pws = wnd_pWindowSystem;
  if (pws == nullptr || pws->GetMainWindow() == nullptr) {
    // Without a main window there is still an API to take down after a
    // windowless start.
    gfxShutdownAPI();
    return;
  }
  // The canvas needs the device to delete it, so it goes before the API. The window is deleted
  // last, after the device that used it.
  if (gfx_pwcMainCanvas != nullptr) {
    if (gfx_pGfxDevice != nullptr) gfx_pGfxDevice->DeleteCanvas(gfx_pwcMainCanvas);
    gfx_pwcMainCanvas = nullptr;
  }
  gfxShutdownAPI();
  pws->DeleteMainWindow();
}

// Tears down window and device, then has the application create the main window anew. The device
// is not started directly here.
void gfxRestartDevice(void) {
  gfxShutdownWindow();
  appCreateMainWindow();
  sha_bNoProgressBar = std::clamp<INDEX>(sha_bNoProgressBar, 0, 2);
  // Shaders reload with their own subsystem.
}

void gfxRestart(void) { gfxRestartDevice(); }

void gfxResetRenderingDevice(void) {
  // Unlike gfxRestart, this does not go through gfxShutdownWindow. Without a device it does
  // nothing.
  if (gfx_pGfxDevice != nullptr) gfx_pGfxDevice->ResetDevice(FALSE, -1, -1);
}
