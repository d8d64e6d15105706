// Program entry of Vimo. Start-up through the service groups comes later; for
// now the program reports its version and ends.
#include "Engine/Base/String.h"
#include <cstdio>

int main(int, char **) {
  CString strLine = CString("Core version: ") + VIMO_VERSION;
  printf("%s\n", strLine.ConstData());
  return 0;
}
