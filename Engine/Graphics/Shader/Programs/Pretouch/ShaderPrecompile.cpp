/*
 * Compiles declared programs in passes and warms compiled ones up with a small draw. A pass walks
 * the 1-based program table for pending entries, either in one loop or one program per progress
 * step through the shared cursor sha_iNextProgram. The game start loads the pretouch list before
 * its pass, because the gate depends on that list. The warm-up takes programs flagged
 * GFXPF_TOPRETOUCH and marks them, so the flags carry its progress from call to call.
 */
#include "Engine/Graphics/Shader/Programs/Pretouch/ShaderPrecompile.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Core/Services/ServiceGroup.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/PretouchList.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/PretouchVariables.h"
#include "Engine/Graphics/Shader/Programs/ProgramKey.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Startup/SpeedTest.h"
#include <algorithm>

static void RunWithDeviceProgressBar(INDEX ctSteps, FShaderProgressStep pfStep) {
  gfxRunPerformanceTest(ctSteps, pfStep);
}

static FShaderProgressRunner sha_pfProgressRunner = RunWithDeviceProgressBar;
static INDEX sha_iNextProgram = 1;
static INDEX sha_ctPretouchReports = 0;
static BOOL sha_bPrecaching = FALSE;

// Null puts the device's progress bar back.
void shaSetProgressRunner(FShaderProgressRunner pfRunner) {
  sha_pfProgressRunner = pfRunner != nullptr ? pfRunner : RunWithDeviceProgressBar;
}

// The count looks at the state's low two bits, the compile pass at the whole
// byte; both mean "declared, not yet compiled".
static BOOL IsPending(INDEX iProgram) {
  const TGfxProgram *ppr = gfxGetProgram(iProgram);
  return ppr != nullptr && ppr->gp_ubState == GFXPS_SOURCE;
}

INDEX shaCountProgramsToPrecache(void) {
  INDEX ct = 0;
  for (INDEX i = 1; i <= gfx_agpPrograms.Count(); i++) {
    const TGfxProgram *ppr = gfxGetProgram(i);
    ct += ppr != nullptr && (ppr->gp_ubState & 3) == GFXPS_SOURCE ? 1 : 0;
  }
  return ct;
}

INDEX shaCompilePendingPrograms(void) {
  if (gfx_pGfxDevice == nullptr) return 0;
  INDEX ctCompiled = 0;
  for (INDEX i = 1; i <= gfx_agpPrograms.Count(); i++) {
    if (!IsPending(i)) continue;
    gfx_pGfxDevice->CompileProgram(i, TRUE);
    ctCompiled++;
  }
  return ctCompiled;
}

BOOL shaIsPrecaching(void) { return sha_bPrecaching; }

// One step of the progress bar: the next pending program from where the
// last step stopped.
static void CompileNextPending(INDEX) {
  while (sha_iNextProgram <= gfx_agpPrograms.Count() && !IsPending(sha_iNextProgram)) sha_iNextProgram++;
  if (sha_iNextProgram > gfx_agpPrograms.Count()) return;
  // The cursor moves on whatever the compile gives, so a program that stays pending is not tried
  // again in this pass.
  gfx_pGfxDevice->CompileProgram(sha_iNextProgram++, TRUE);
}

INDEX shaPrecacheShaders(BOOL bShowProgress) {
  sha_bPrecacheShaders = std::clamp<INDEX>(sha_bPrecacheShaders, 0, 2);
  if (sha_bPrecacheShaders == 0 || gfx_pGfxDevice == nullptr) return 0;
  shaClearSourceCache();
  // Nothing is shown meanwhile, so no frame needs to wait for the display.
  const INDEX iWaitVSyncs = gfx_iWaitVSyncs;
  gfx_iWaitVSyncs = 0;
  // The former value is put back at the end, so a pass begun inside another one does not clear the
  // flag for the outer one.
  const BOOL bWasPrecaching = sha_bPrecaching;
  sha_bPrecaching = TRUE;
  const INDEX ctPending = shaCountProgramsToPrecache();
  INDEX ctCompiled = 0;
  // Three pending programs get the bar; one or two are compiled in the plain loop.
  if (bShowProgress && ctPending > 2) {
    // The cursor still stands where the last pass ended; without the reset, pending programs below
    // it would be skipped.
    sha_iNextProgram = 1;
    sha_pfProgressRunner(ctPending, CompileNextPending);
    // Steps return nothing, so the count taken beforehand stands for the number attempted.
    ctCompiled = ctPending;
    shaLoadPretouchList();
  } else {
    ctCompiled = shaCompilePendingPrograms();
  }
  gfx_iWaitVSyncs = iWaitVSyncs;
  sha_bPrecaching = bWasPrecaching;
  return ctCompiled;
}

void shaStartShadersForGame(void) {
  if (gfx_gaCurrentAPI == GFX_API_NULL) return;
  shaSetPretouchListFile(SHA_PRETOUCH_LIST_FILE);
  shaLoadPretouchList();
  shaClearSourceCache();
  svcSetGroupRunLevel(IDENT::FromString("Group.Shaders"), 10);
  sha_bNoProgressBar = std::clamp<INDEX>(sha_bNoProgressBar, 0, 2);
  shaPrecacheShaders(sha_bNoProgressBar == 0);
  if (sha_bReportCreating) shaReportPretouchList();
}

void shaPretouchShaders(void) {
  if (gfx_iShaderPretouching != 1 || gfx_pGfxDevice == nullptr) return;
  CGfxDevice *pgd = gfx_pGfxDevice;
  static const FLOAT afZeros[128 * 4] = {};
  static const FLOAT afVertices[3 * 3] = {};
  static const UWORD auwIndices[3] = {0, 2, 1};
  // A setting of 0 or less still warms up one program per call. With 4 set and 10 programs
  // waiting, three calls draw 4, 4 and 2.
  const INDEX ctBudget = std::max<INDEX>(gfx_ctShadersToPretouchPerFrame, 1);
  BOOL bNeutral = FALSE;
  INDEX ctDrawn = 0;
  for (INDEX iProgram = 1; iProgram <= gfx_agpPrograms.Count() && ctDrawn < ctBudget; iProgram++) {
    TGfxProgram *ppr = gfxGetProgram(iProgram);
    if (ppr == nullptr || !(ppr->gp_ulFlags & GFXPF_TOPRETOUCH) || (ppr->gp_ulFlags & GFXPF_PRETOUCHED)) continue;
    // The state is changed only once a program is found, so a call with nothing to warm up leaves
    // the device as it was.
    if (!bNeutral) {
      pgd->DisableDepthTest();
      pgd->DisableAlphaTest(FALSE);
      pgd->DisableAlphaBlend();
      pgd->SetCullFace(GFX_NONE);
      bNeutral = TRUE;
    }
    // Each call searches from program 1 again; this flag keeps it from drawing the same program
    // twice.
    ppr->gp_ulFlags |= GFXPF_PRETOUCHED;
    const ULONG ulKey = ppr->gp_ulCompiler;
    pgd->SetProgram((GfxProgram)ppr->gp_ubKind, iProgram);
    pgd->ResetInstancing();
    // Three equal vertices at the origin, each three floats or 12 bytes long.
    pgd->SetStreamFromMemory(0, afVertices, GFX_FLOAT3, sizeof(afVertices), 12);
    pgd->SetIndicesFromMemory(auwIndices, 3, GFX_UWORD);
    pgd->SetVertexProgramConstantsF(0, 128, afZeros);
    pgd->SetPixelProgramConstantsF(0, 128, afZeros);
    pgd->DrawIndexedPrimitives(GFX_TRIANGLES, 1, 3, 0);
    if (sha_bReportCreating) conInfo("%1: Pretouching shader CRC=%2\n", sha_ctPretouchReports++, shaKeyToHex(ulKey));
    ctDrawn++;
  }
  if (bNeutral) pgd->SetCullFace(GFX_BACK);
}
