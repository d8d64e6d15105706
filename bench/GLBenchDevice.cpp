/*
 * Gives the benchmarks one OpenGL device of the engine under an offscreen window system and lets
 * hand-written GL run in its context. The device is started on the first request and shared by
 * later ones. Raw loops stream their vertices through a ring buffer and end by giving the device
 * back, so that it doesn't trust state they have changed. Model benchmarks also get modules,
 * shaders and render services, which are started only once there is a device.
 */
#include "bench/GLBenchDevice.h"
#include "bench/BenchStartup.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Graphics/Device/GfxDeviceGlobals.h"
#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Graphics/WindowVariables.h"
#include "Engine/Input/MainWindow.h"
#include "Engine/Input/WindowSystem/SDL/WinSysImpSDL.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include <cstring>
#include "Engine/Input/WindowSystem/WindowSystemRegistry.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Graphics/Buffers/GfxLeasing.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/Environment/RenderingEnvironment.h"
#include "Engine/Rendering/ProgramServices/DepthShaderService.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include "Shaders/ShaderSourcesModule.h"
#include "Shaders/Standard/StandardShaderService.h"
#include <cstdlib>

CGfxDeviceOGL *benchGLDevice(void) {
  static CGfxDeviceOGL *pgd = nullptr;
  static bool bTried = false;
  // bTried is set before the start, so a failed start isn't tried again: later calls return the
  // null that pgd still holds.
  if (bTried) return pgd;
  bTried = true;
  // The program's sources are there before the device makes its programs.
  benchStartEngine();
  // The 0 keeps a driver already set in the environment, so a run can choose another from outside.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  mdDeclareBuiltinTypes();
  thrRegisterMainThread();
  gfxStartDummyDevice();
  CWinSysImp_SDL *pwss = new CWinSysImp_SDL;
  if (!pwss->IsStarted()) return nullptr;
  CStdWndSystem *psws = new CStdWndSystem;
  psws->sws_pwsi = pwss;
  wnd_pWindowSystem = psws;
  gfx_iAPI = GFX_API_OGL;
  gfx_bFullScreen = FALSE;
  gfx_pixWinWidth = 256;
  gfx_pixWinHeight = 256;
  gfx_iWaitVSyncs = 0;
  appCreateMainWindow();
  pgd = dynamic_cast<CGfxDeviceOGL *>(gfx_pGfxDevice);
  return pgd;
}

void benchGiveBackGLDevice(CGfxDeviceOGL *pgd) {
  pgd->ogl_bProgramsDirty = TRUE;
  pgd->ogl_uqBoundLayout = ~0ULL;
  pgd->ogl_ulBufferGeneration++;
  pgd->ResetDevice(FALSE, -1, -1);
}

void benchEndRawGL(CGfxDeviceOGL *pgd, unsigned int uiVAO, unsigned int uiVBO, unsigned int uiIBO) {
  glBindVertexArray(0);
  glDeleteVertexArrays(1, &uiVAO);
  glDeleteBuffers(1, &uiVBO);
  glDeleteBuffers(1, &uiIBO);
  benchGiveBackGLDevice(pgd);
}

// Copies a block into the bound GL_ARRAY_BUFFER and returns the index of its first vertex. The
// unsynchronized mapping doesn't wait for earlier draws, which works because they read other parts
// of the ring; a wrap invalidates the buffer instead. With a ring of 100 bytes, slWrite 80 and a
// block of 40, 120 > 100 sends the block to offset 0. A block must fit the ring, and slWrite must
// stay a multiple of ctStride for the division to be exact.
int benchStreamVertices(long &slWrite, long slRing, const void *pv, long ctBytes, long ctStride) {
  GLbitfield bits = GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT;
  if (slWrite + ctBytes > slRing) {
    slWrite = 0;
    bits = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT;
  }
  void *pvTarget = glMapBufferRange(GL_ARRAY_BUFFER, (GLintptr)slWrite, (GLsizeiptr)ctBytes, bits);
  memcpy(pvTarget, pv, (size_t)ctBytes);
  glUnmapBuffer(GL_ARRAY_BUFFER);
  const int iBaseVertex = (int)(slWrite / ctStride);
  slWrite += ctBytes;
  return iBaseVertex;
}

CGfxDeviceOGL *benchStartModelRendering(const char *strExtraModule) {
  filStartup();
  shaRegisterEngineSources();
  CGfxDeviceOGL *pgd = benchGLDevice();
  if (pgd == nullptr) return nullptr;
  mdDeclareModuleBlocks("Engine");
  mdDeclareModuleBlocks("Shaders");
  if (strExtraModule != nullptr) mdDeclareModuleBlocks(strExtraModule);
  shaRegisterShaderSources();
  shaSetupStandardShaderPrograms();
  benchStartServiceOnce(&renStartRendererService);
  benchStartServiceOnce(&renStartDepthShaderService);
  benchStartServiceOnce(&texStartTextureCanvasPool);
  benchStartServiceOnce(&gfxStartVertexBufferPool);
  return pgd;
}

CWorld *benchNewCurrentWorld(void) {
  // The factory is set before the world is made, so an interface asked for from here on is null.
  scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
  CWorld *pwo = new (mdTypeOf<CWorld>()) CWorld;
  pwo->wo_prdRendering->SetGrid(8, 1024.0f);
  wldSetCurrentWorld(pwo, FALSE);
  return pwo;
}
