/*
 * Decides whether a pair of programs can be drawn with, compiling on demand those still in the
 * source state. Devices other than GL get TRUE without a look at the handles.
 */
#include "Engine/Graphics/Shader/Render/ProgramReadiness.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Device/GfxTables.h"

static BOOL ProgramReady(CGfxDevice *pgd, INDEX iProgram) {
  const TGfxProgram *ppr = gfxGetProgram(iProgram);
  if (ppr == nullptr || (ppr->gp_ubState & GFXPS_FAILED)) return FALSE;
  if ((ppr->gp_ubState & 3) == GFXPS_SOURCE) {
    // A failure is recorded with the program and never tried again.
    pgd->CompileProgram(iProgram, FALSE);
    ppr = gfxGetProgram(iProgram);
    if (ppr == nullptr) return FALSE;
  }
  return (ppr->gp_ubState & GFXPS_FAILED) == 0 && (ppr->gp_ubState & 3) != GFXPS_FREE;
}

BOOL shaCanDrawWithPrograms(INDEX iVertexProgram, INDEX iPixelProgram) {
  if (gfx_gaCurrentAPI != GFX_API_OGL) return TRUE;
  CGfxDevice *pgd = gfx_pGfxDevice;
  // A vertex program that is not ready ends the test, so the pixel program is then not compiled.
  return ProgramReady(pgd, iVertexProgram) && ProgramReady(pgd, iPixelProgram);
}
