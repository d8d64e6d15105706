/*
 * Draws a single pass with the program pair a derived class names through GetService, and fills or
 * empties the record that holds the pair. The start function stores the program indices that
 * Render later reads, so they are looked up anew on each draw.
 */
#include "Engine/Graphics/Texture/Bakers/BakeShader.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/ProgramReadiness.h"
#include "Engine/Graphics/Shader/Utility/UtilityPrograms.h"

CBakeShader::CBakeShader() { sh_psapPrototype = shaObtainArgsPrototype<CDummyShaderArgs>(); }

INDEX CBakeShader::Render(CShaderArgs *, ULONG) {
  const SBakeShaderService &bss = GetService();
  // Checked before the method touches the device, so a -1 return leaves the streams and programs
  // of the previous draw bound.
  if (!shaCanDrawWithPrograms(bss.bss_iVertexProgram, bss.bss_iPixelProgram)) return -1;
  CGfxDevice *pgd = gfx_pGfxDevice;
  pgd->ResetInstancing();
  pgd->ResetStreams(0xFFFF);
  shaBindStream(0, SHA_POSITION);
  if (ReadsNormals()) shaBindStream(1, SHA_NORMAL);
  pgd->SetProgram(GFX_VERTEX_PROG, bss.bss_iVertexProgram);
  pgd->SetProgram(GFX_PIXEL_PROG, bss.bss_iPixelProgram);
  pgd->SetMatrixConstants(GFX_MODELVIEWPROJ, 0);
  shaDrawPrimitives();
  return 1;
}

void shaStartBakeShaderService(SBakeShaderService &bss, const char *strSource, CShader *(*pfCreate)(void)) {
  if (bss.bss_pshShader.Get() == nullptr) bss.bss_pshShader = pfCreate();
  // Runs even when a shader is already held: a repeated start keeps the shader but creates the
  // programs again.
  shaCreateProgramPair(strSource, "mainVS", "mainPS", "", bss.bss_iVertexProgram, bss.bss_iPixelProgram);
}

void shaStopBakeShaderService(SBakeShaderService &bss) {
  shaReleaseProgramPair(bss.bss_iVertexProgram, bss.bss_iPixelProgram);
  bss.bss_pshShader = nullptr;
}
