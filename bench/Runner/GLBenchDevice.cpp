/*
 * Brings up the engine's window and GL device off screen, and lets benchmarks switch between
 * drawing through that device and making GL calls themselves. Raw cases change bindings in the
 * same context behind the device's back, so each has to end by giving the device back.
 * benchGLDevice comes first, since the raw helpers need its context, and they must run on the
 * thread where that context is current.
 */
#include "bench/Runner/GLBenchDevice.h"
#include "bench/Runner/BenchStartup.h"
#include "bench/Runner/BenchTable.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Graphics/Device/GfxDeviceGlobals.h"
#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <cstddef>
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
  // Kept apart from the pointer so that a failed start is remembered too: later calls return null
  // without trying again.
  static bool bTried = false;
  if (bTried) return pgd;
  bTried = true;
  // The program's sources are there before the device makes its programs.
  benchStartEngine();
  // The final 0 leaves a driver already chosen in the environment alone. SDL reads the variable
  // when its video starts, so it is set before the window system is made.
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
  // No device, or one of another class, gives null, and the process is then not marked as having a
  // GL context.
  pgd = dynamic_cast<CGfxDeviceOGL *>(gfx_pGfxDevice);
  if (pgd != nullptr) benchNoteGLContext();
  return pgd;
}

void benchGiveBackGLDevice(CGfxDeviceOGL *pgd) {
  // The device's own record of what is bound no longer matches GL after raw calls. These marks
  // make it stale before the reset.
  pgd->ogl_bProgramsDirty = TRUE;
  pgd->ogl_uqBoundLayout = ~0ULL;
  pgd->ogl_ulBufferGeneration++;
  pgd->ResetDevice(FALSE, -1, -1);
}

void benchBeginRawGL(unsigned int &uiVAO, unsigned int &uiVBO, unsigned int &uiIBO) {
  glGenVertexArrays(1, &uiVAO);
  glGenBuffers(1, &uiVBO);
  glGenBuffers(1, &uiIBO);
  // The vertex array is bound before the index buffer because GL stores the
  // GL_ELEMENT_ARRAY_BUFFER binding in the bound vertex array.
  glBindVertexArray(uiVAO);
  glBindBuffer(GL_ARRAY_BUFFER, uiVBO);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIBO);
}

void benchBeginRawScreenQuads(unsigned int &uiVAO, unsigned int &uiVBO, unsigned int &uiIBO, long slRingBytes) {
  benchBeginRawGL(uiVAO, uiVBO, uiIBO);
  glBufferData(GL_ARRAY_BUFFER, slRingBytes, nullptr, GL_STREAM_DRAW);
  // Two triangles sharing the diagonal 0-2. Further quads use the same six indices with a base
  // vertex: base 8 draws 8, 9, 10 and 8, 10, 11.
  static const GLushort auwQuad[6] = {0, 1, 2, 0, 2, 3};
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(auwQuad), auwQuad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(GFU_SSI_POS);
  glEnableVertexAttribArray(GFU_SSI_TEX);
  glEnableVertexAttribArray(GFU_SSI_COL);
  // Each pointer call records the buffer bound to GL_ARRAY_BUFFER at that moment, so the vertex
  // buffer must still be bound. The offsets are 0, 12 and 24 bytes in a vertex of 28.
  glVertexAttribPointer(GFU_SSI_POS, 3, GL_FLOAT, GL_FALSE, sizeof(SBenchScreenVertex), nullptr);
  glVertexAttribPointer(GFU_SSI_TEX, 3, GL_FLOAT, GL_FALSE, sizeof(SBenchScreenVertex),
                        (const void *)offsetof(SBenchScreenVertex, sv_afTex));
  // GL_BGRA in place of a count requires normalised values: a byte of 255 reaches the shader as
  // 1.0.
  glVertexAttribPointer(GFU_SSI_COL, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SBenchScreenVertex),
                        (const void *)offsetof(SBenchScreenVertex, sv_col));
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void benchEndRawGL(CGfxDeviceOGL *pgd, unsigned int uiVAO, unsigned int uiVBO, unsigned int uiIBO) {
  glBindVertexArray(0);
  glDeleteVertexArrays(1, &uiVAO);
  glDeleteBuffers(1, &uiVBO);
  glDeleteBuffers(1, &uiIBO);
  // Comes after the deletes, since deleting a bound buffer resets its binding to zero and would
  // disturb what the device had just set.
  benchGiveBackGLDevice(pgd);
}

void SBenchRawRegisters::Bind(CGfxDeviceOGL *pgd) {
  static_assert(CGfxDeviceOGL::OGL_UB_COUNT <= 8, "one buffer per register file");
  rr_pgd = pgd;
  glGenBuffers(CGfxDeviceOGL::OGL_UB_COUNT, rr_auiBuffers);
  for (INDEX i = 0; i < CGfxDeviceOGL::OGL_UB_COUNT; i++) {
    // A copy of the registers at this moment; later changes on the device's side do not reach
    // these buffers. The last buffer stays bound to GL_UNIFORM_BUFFER, so a case binds the one it
    // wants before writing.
    const std::vector<FLOAT> &af = pgd->ogl_afRegisters[i];
    glBindBuffer(GL_UNIFORM_BUFFER, rr_auiBuffers[i]);
    glBufferData(GL_UNIFORM_BUFFER, (GLsizeiptr)(af.size() * sizeof(FLOAT)), af.data(), GL_DYNAMIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, i, rr_auiBuffers[i]);
  }
}

void SBenchRawRegisters::SetPixelRegisters(const float *pf, int ctRegisters) {
  const SOGLPixelUniforms *ppu = rr_pgd != nullptr ? rr_pgd->ogl_ppuBound : nullptr;
  // Does nothing before Bind, without a bound pixel program, or when that program has no such
  // uniform (a negative location).
  if (ppu == nullptr || ppu->pu_aiLocations[0] < 0) return;
  if (rr_pgd->ogl_bSeparatePrograms) {
    // Names the program outright, as glUniform would write to whichever program is current. The
    // count is in registers of four floats, so 3 registers read 12 floats from pf.
    glProgramUniform4fv(ppu->pu_uiProgram, ppu->pu_aiLocations[0], ctRegisters, pf);
  } else {
    glUniform4fv(ppu->pu_aiLocations[0], ctRegisters, pf);
  }
}

void SBenchRawRegisters::Release(void) {
  glDeleteBuffers(CGfxDeviceOGL::OGL_UB_COUNT, rr_auiBuffers);
  // GL ignores the name 0 when deleting, so a second Release does no harm.
  for (unsigned int &ui : rr_auiBuffers) ui = 0;
}

int benchStreamVertices(long &slWrite, long slRing, const void *pv, long ctBytes, long ctStride) {
  // Unsynchronised mapping does not wait for earlier draws. That holds because the range ahead of
  // slWrite has not been written since the buffer last started over.
  GLbitfield bits = GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT;
  if (slWrite + ctBytes > slRing) {
    slWrite = 0;
    // Invalidating lets the driver hand out new storage while queued draws still read the old.
    // ctBytes must itself fit in slRing, for the size is not checked again.
    bits = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT;
  }
  void *pvTarget = glMapBufferRange(GL_ARRAY_BUFFER, (GLintptr)slWrite, (GLsizeiptr)ctBytes, bits);
  memcpy(pvTarget, pv, (size_t)ctBytes);
  glUnmapBuffer(GL_ARRAY_BUFFER);
  // Exact only while slWrite is a multiple of the stride. With a stride of 28 and a ring of 280,
  // 112 bytes at 224 do not fit: they go to 0 with base vertex 0, and the next batch gets 112 / 28
  // = 4.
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
  // Several benchmarks may come through here in one run, so the services go through the guard
  // against a second start.
  benchStartServiceOnce(&renStartRendererService);
  benchStartServiceOnce(&renStartDepthShaderService);
  benchStartServiceOnce(&texStartTextureCanvasPool);
  benchStartServiceOnce(&gfxStartVertexBufferPool);
  return pgd;
}

CWorld *benchNewCurrentWorld(void) {
  // Set before the world is made, because a world asks for its interface at that point. It also
  // holds for later worlds until another factory is set.
  scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
  CWorld *pwo = new (mdTypeOf<CWorld>()) CWorld;
  pwo->wo_prdRendering->SetGrid(8, 1024.0f);
  wldSetCurrentWorld(pwo, FALSE);
  return pwo;
}
