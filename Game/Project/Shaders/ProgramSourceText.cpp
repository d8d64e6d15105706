/*
 * Fetches a program's source text and turns a failure, caught in a local exception context, into
 * FALSE and one log line.
 */
#include "Game/Project/Shaders/ProgramSourceText.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"

BOOL prjReadProgramSource(const char *strName, CString &strText, BOOL bError) {
  CExceptionContext ec;
  strText = shaGetSourceText(ec, strName);
  if (!ec.HasException()) return TRUE;
  if (bError) {
    conError("%1\n", ec.GetText());
  } else {
    conInfo("%1\n", ec.GetText());
  }
  return FALSE;
}
