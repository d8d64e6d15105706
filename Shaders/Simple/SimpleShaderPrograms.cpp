#include "Shaders/Simple/SimpleShaderPrograms.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Utility/UtilityPrograms.h"
#include "Engine/Rendering/SimpleDrawing.h"

static BOOL AnySimpleProgramMade(void) {
  for (INDEX i = 0; i < GFU_PRG_COUNT; i++) {
    if (gfu_aiSimpleVertexPrograms[i] != 0 || gfu_aiSimplePixelPrograms[i] != 0) return TRUE;
  }
  return FALSE;
}

void gfuLoadSimpleShaders(void) {
  // Programs already made are kept.
  if (gfx_pGfxDevice == nullptr || AnySimpleProgramMade()) return;
  CString strText;
  if (!shaDeviceMakesPrograms() || !shaReadProgramSource("Engine/Graphics/Shader/SimpleShaders.sh", strText)) return;
  shaCreateProgramPairFromText(strText, "simpleVS", "simplePS", "", gfu_aiSimpleVertexPrograms[GFU_PRG_SIMPLE],
                               gfu_aiSimplePixelPrograms[GFU_PRG_SIMPLE]);
  shaCreateProgramPairFromText(strText, "nakedVS", "nakedPS", "", gfu_aiSimpleVertexPrograms[GFU_PRG_NAKED],
                               gfu_aiSimplePixelPrograms[GFU_PRG_NAKED]);
}

void shaDeleteSimplePrograms(CGfxDevice *pgd) {
  for (INDEX i = 0; i < GFU_PRG_COUNT; i++) {
    if (pgd != nullptr) {
      pgd->DeleteProgram(gfu_aiSimpleVertexPrograms[i]);
      pgd->DeleteProgram(gfu_aiSimplePixelPrograms[i]);
    }
    gfu_aiSimpleVertexPrograms[i] = gfu_aiSimplePixelPrograms[i] = 0;
  }
}

void svcStartSimpleShaders(void) { gfuLoadSimpleShaders(); }
void svcStopSimpleShaders(void) { shaDeleteSimplePrograms(gfx_pGfxDevice); }
