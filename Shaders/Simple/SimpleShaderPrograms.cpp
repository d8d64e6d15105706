/*
 * Fills and empties the two global handle tables of the simple drawing programs. Several pixel
 * programs share one vertex program, so its handle stands in more than one entry, and deletion has
 * to allow for that. Loading runs only while both tables are wholly zero, which deletion restores.
 */
#include "Shaders/Simple/SimpleShaderPrograms.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Utility/UtilityPrograms.h"
#include "Engine/Rendering/SimpleDrawing.h"

// One handle in either table is enough, so after a partial load the entries left at 0 are tried
// again only once the tables have been cleared.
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
  // The lighter pixel programs run behind the simple vertex program.
  static const struct {
    GfuSimpleProgram sp_gsp;
    const char *sp_strEntry;
  } _aspLighterPixelPrograms[] = {
    {GFU_PRG_TEXTURED, "simpleTexturedPS"}, {GFU_PRG_FLAT, "simpleFlatPS"}, {GFU_PRG_RGBE, "simpleRGBEPS"}};
  for (const auto &sp : _aspLighterPixelPrograms) {
    const GfuSimpleProgram gsp = sp.sp_gsp;
    // Takes the vertex handle of a call that names no vertex entry, so the table is not touched by
    // it.
    INDEX iNoVertex = 0;
    shaCreateProgramPairFromText(strText, nullptr, sp.sp_strEntry, "", iNoVertex, gfu_aiSimplePixelPrograms[gsp]);
    // Copies the handle, not the program; if the simple vertex program was not made, this entry is
    // 0 too.
    gfu_aiSimpleVertexPrograms[gsp] = gfu_aiSimpleVertexPrograms[GFU_PRG_SIMPLE];
  }
}

// Without a device the handles are only forgotten.
void shaDeleteSimplePrograms(CGfxDevice *pgd) {
  for (INDEX i = 0; i < GFU_PRG_COUNT; i++) {
    if (pgd != nullptr) {
      // A vertex program shared with an earlier entry goes once.
      BOOL bShared = FALSE;
      for (INDEX j = 0; j < i; j++) bShared |= gfu_aiSimpleVertexPrograms[j] == gfu_aiSimpleVertexPrograms[i];
      if (!bShared) pgd->DeleteProgram(gfu_aiSimpleVertexPrograms[i]);
      pgd->DeleteProgram(gfu_aiSimplePixelPrograms[i]);
    }
  }
  // Cleared in a second pass because the search above compares with earlier entries, which must
  // still hold their handles.
  for (INDEX i = 0; i < GFU_PRG_COUNT; i++) gfu_aiSimpleVertexPrograms[i] = gfu_aiSimplePixelPrograms[i] = 0;
}

void svcStartSimpleShaders(void) { gfuLoadSimpleShaders(); }
void svcStopSimpleShaders(void) { shaDeleteSimplePrograms(gfx_pGfxDevice); }
