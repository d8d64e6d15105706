/*
 * Passes a failed world load on to the current project instance; without an instance the report is
 * dropped.
 */
#include "Game/Project/ProjectInstance.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Core/Startup/MainLoop.h"

void prjReportWorldLoadFailure(const char *strMessage, CSavedGame *psg, const CString &strWorld) {
  CProjectInstance *ppi = sysGetCurrentInstance();
  if (ppi != nullptr) ppi->OnWorldLoadFailure(strMessage, psg, strWorld);
}
