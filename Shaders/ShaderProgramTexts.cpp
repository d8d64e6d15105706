/*
 * Reads a pair of program texts as one unit, with a single exception context for both.
 */
#include "Shaders/ShaderProgramTexts.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"

BOOL shaReadProgramTexts(const char *strVertexName, const char *strPixelName, CString &strVertex,
                         CString &strPixel) {
  CExceptionContext ec;
  strVertex = shaGetSourceText(ec, strVertexName);
  // Skipped after a failed vertex text, so the first error is the one logged.
  if (!ec.HasException()) strPixel = shaGetSourceText(ec, strPixelName);
  if (!ec.HasException()) return TRUE;
  conError("%1\n", ec.GetText());
  strVertex = CString();
  strPixel = CString();
  return FALSE;
}
