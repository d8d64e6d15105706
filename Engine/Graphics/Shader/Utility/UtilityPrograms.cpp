/*
 * Turns named shader sources into program handles and releases them again. Reading and compiling
 * are separate steps, so a caller with several variations can read once and compile many times.
 * Handles are passed by reference and stay as the caller had them when a step is skipped.
 */
#include "Engine/Graphics/Shader/Utility/UtilityPrograms.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/FatalError.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Programs/ProgramHandles.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"

// The null test also guards the creation below, which uses the device pointer without checking it.
BOOL shaDeviceMakesPrograms(void) { return gfx_gaCurrentAPI == GFX_API_OGL && gfx_pGfxDevice != nullptr; }

BOOL shaReadProgramSource(const char *strSourceName, CString &strText) {
  CExceptionContext ec;
  // The text is assigned even on failure, so callers must go by the return value.
  strText = shaGetSourceText(ec, strSourceName);
  if (!ec.HasException()) return TRUE;
  conError("%1\n", ec.GetText());
  return FALSE;
}

CString shaReadRequiredProgramSource(const char *strSourceName) {
  CExceptionContext ec;
  CString strText = shaGetSourceText(ec, strSourceName);
  if (ec.HasException()) sysFatalError("%1\n", ec.GetText());
  return strText;
}

void shaCreateProgramPair(const char *strSourceName, const char *strVertexEntry, const char *strPixelEntry,
                          const char *strMacros, INDEX &iVertexProgram, INDEX &iPixelProgram) {
  if (!shaDeviceMakesPrograms()) return;
  CString strText;
  if (!shaReadProgramSource(strSourceName, strText)) return;
  shaCreateProgramPairFromText(strText, strVertexEntry, strPixelEntry, strMacros, iVertexProgram, iPixelProgram);
}

void shaCreateProgramPairFromText(const CString &strText, const char *strVertexEntry, const char *strPixelEntry,
                                  const char *strMacros, INDEX &iVertexProgram, INDEX &iPixelProgram) {
  // Checked again because the blur service calls this directly.
  if (!shaDeviceMakesPrograms()) return;
  CGfxDevice *pgd = gfx_pGfxDevice;
  // A null entry name skips that half and leaves its handle alone, as the colour conversion needs.
  if (strVertexEntry != nullptr) iVertexProgram = pgd->CreateVertexProgram(strText, strVertexEntry, strMacros);
  if (strPixelEntry != nullptr) iPixelProgram = pgd->CreatePixelProgram(strText, strPixelEntry, strMacros);
}

void shaReleaseProgramPair(INDEX &iVertexProgram, INDEX &iPixelProgram) {
  shaReleaseVertexAndPixelPrograms(1, &iVertexProgram, 1, &iPixelProgram);
}
