// Program entry of Vimo. Start-up through the service groups comes later; for
// now the program opens its log, reports its version and ends.
#include "Engine/Base/Exception.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/HandleTable.h"

int main(int, char **) {
  hndSetupHandleTable();
  CExceptionContext ec;
  conOpenLogFiles(ec, nullptr);
  if (ec.HasException()) conWarning("%1\n", ec.GetText());
  conInfo("Core version: %1\n", VIMO_VERSION);
  return 0;
}
