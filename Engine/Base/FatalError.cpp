#include "Engine/Base/FatalError.h"
#include <cstdio>
#include <cstdlib>

// The log, the message box and the exit callbacks come with the logging
// layer; until then the message goes to stderr.
void sysFatalErrorV(const char *strTemplate, const SFormatArgs &args) {
  static int iEntered = 0;
  if (iEntered++) _Exit(1);  // a fatal error during a fatal error ends at once
  CString strMessage = CString::VPrintF(strTemplate, args);
  fprintf(stderr, "FTL:  %s\n", strMessage.ConstData());
  fflush(stderr);
  exit(1);
}
