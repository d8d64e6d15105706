/*
 * Reads a shader's source text through a local exception context, so a failure ends here as FALSE
 * and an error line.
 */
#include "Game/Project/Shaders/ProjectShaderSources.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"

BOOL prjReadShaderSource(const char *strName, CString &strText) {
  CExceptionContext ec;
  strText = shaGetSourceText(ec, strName);
  if (!ec.HasException()) return TRUE;
  conError("%1\n", ec.GetText());
  return FALSE;
}
