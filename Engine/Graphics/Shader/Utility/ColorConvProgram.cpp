/*
 * Makes and releases one pixel program that has no vertex program of its own.
 */
#include "Engine/Graphics/Shader/Utility/ColorConvProgram.h"
#include "Engine/Graphics/Shader/Programs/ProgramHandles.h"
#include "Engine/Graphics/Shader/Utility/UtilityPrograms.h"

INDEX sha_iColorConvPixelProgram = 0;

void svcStartColorConvShader(void) {
  // The null vertex entry leaves this local at 0; it only fills the reference parameter.
  INDEX iNoVertexProgram = 0;
  shaCreateProgramPair("Engine/Graphics/Color/ColorConvShader.psh", nullptr, "mainPS", "", iNoVertexProgram,
                       sha_iColorConvPixelProgram);
}

void svcStopColorConvShader(void) { shaReleaseProgramHandles(1, &sha_iColorConvPixelProgram); }
