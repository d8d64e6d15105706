#pragma once
// What the project shaders' tests on the recording device set up alike: the
// reflected types, the program texts, and stand-ins for the depth routine's
// programs.

#include "Game/Project/Startup/ProjectEmbeddedFiles.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Rendering/ProgramServices/ProgramServiceStops.h"

// The core and the project's module declared, the engine's and the
// project's program texts registered and read afresh.
inline void prjtPrepareProjectShaders(void) {
  rttDeclareCore("Engine");
  if (modFindModule("BrovikVimo_Project") == nullptr) mdDeclareModule("BrovikVimo_Project");
  shaRegisterEngineSources();
  prjRegisterEmbeddedFiles();
  shaClearSourceCache();
}

// Programs that stand in for the depth service's, so that the depth routine
// draws on the device.
inline void prjtMakeDepthPrograms(CGfxDevice *pgd) {
  for (INDEX &i : ren_dssDepthShader.dss_aiVertexPrograms) i = pgd->CreateVertexProgram("void main() {}", nullptr, nullptr);
  for (INDEX &i : ren_dssDepthShader.dss_aiPixelPrograms) i = pgd->CreatePixelProgram("void main() {}", nullptr, nullptr);
}
inline void prjtDeleteDepthPrograms(CGfxDevice *pgd) {
  for (INDEX &i : ren_dssDepthShader.dss_aiVertexPrograms) {
    if (i != 0) pgd->DeleteProgram(i);
    i = 0;
  }
  for (INDEX &i : ren_dssDepthShader.dss_aiPixelPrograms) {
    if (i != 0) pgd->DeleteProgram(i);
    i = 0;
  }
}
