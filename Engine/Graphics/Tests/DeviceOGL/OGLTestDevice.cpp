// The shared GL device of the GL tests.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Graphics/Device/GfxDeviceGlobals.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Graphics/WindowVariables.h"
#include "Engine/Input/MainWindow.h"
#include "Engine/Input/WindowSystem/SDL/WinSysImpSDL.h"
#include "Engine/Input/WindowSystem/WindowSystemRegistry.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Platform/PlatformSDL.h"
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

static CStdWndSystem *ogl_psws = nullptr;
static BOOL ogl_bStarted = FALSE;
static std::string ogl_strWhy;
// SDL's display drivers and Mesa keep blocks for the whole process.
static CSDLDriverAllocations *ogl_psda = nullptr;

BOOL COGLTestEnvironment::Start(std::string &strWhy) {
  if (ogl_bStarted) return TRUE;
  if (!ogl_strWhy.empty()) {
    strWhy = ogl_strWhy;
    return FALSE;
  }
  ogl_psda = new CSDLDriverAllocations;
  // Programs compiled here sign their cache files with a secret of the test
  // root's own, never the user's.
  filSetUserDataFolder(filGetSystemPath("UserData").ConstData());
  mdDeclareBuiltinTypes();
  // The engine's program texts, as its initialisation registers them before
  // any device starts.
  shaRegisterEngineSources();
  thrRegisterMainThread();
  gfxStartDummyDevice();
  CWinSysImp_SDL *pwss = new CWinSysImp_SDL;
  if (!pwss->IsStarted()) {
    delete pwss;
    ogl_strWhy = strWhy = std::string("SDL's video cannot start here: ") + SDL_GetError();
    return FALSE;
  }
  ogl_psws = new CStdWndSystem;
  ogl_psws->sws_pwsi = pwss;
  wnd_pWindowSystem = ogl_psws;
  wnd_bWindowlessMode = FALSE;
  gfx_iAPI = GFX_API_OGL;
  gfx_bFullScreen = FALSE;
  gfx_bMaximized = FALSE;
  gfx_pixWinWidth = 320;
  gfx_pixWinHeight = 240;
  appCreateMainWindow();
  if (gfx_gaCurrentAPI != GFX_API_OGL) {
    ogl_strWhy = strWhy = "the GL device did not start";
    return FALSE;
  }
  ogl_bStarted = TRUE;
  return TRUE;
}

void COGLTestEnvironment::Stop(void) {
  if (ogl_psws != nullptr) {
    gfxShutdownWindow();
    wnd_pWindowSystem = nullptr;
    delete ogl_psws;
    ogl_psws = nullptr;
  }
  gfxStopDummyDevice();
  thrUnregisterMainThread();
  ogl_bStarted = FALSE;
  delete ogl_psda;
  ogl_psda = nullptr;
}

CGfxDeviceOGL *COGLTestEnvironment::Device(void) { return dynamic_cast<CGfxDeviceOGL *>(gfx_pGfxDevice); }

#if defined(__SANITIZE_ADDRESS__)
// Mesa's software driver opens LLVM, whose thread-local blocks glibc makes
// with malloc when a thread first uses them. The leak checker of this
// compiler's runtime takes a block that happens to start 16 bytes into a
// page for one with a header before it, reads a start and a size from the
// allocator's own bytes there, and crashes scanning that range at exit
// (now and then, as the heap lies). Those blocks are the driver's, never the
// engine's (its thread-locals are in the program's static block), so the
// checker does not follow them; the options of a run still win.
extern "C" const char *__asan_default_options(void) { return "intercept_tls_get_addr=0"; }
#endif

namespace {
class COGLGlobalEnvironment : public testing::Environment {
public:
  void TearDown() override { COGLTestEnvironment::Stop(); }
};
testing::Environment *const ogl_penv = testing::AddGlobalTestEnvironment(new COGLGlobalEnvironment);
}  // namespace
