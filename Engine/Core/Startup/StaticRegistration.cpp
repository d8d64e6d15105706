/*
 * Supplies a shared do-nothing operation and turns getenv's result, null included, into a string.
 */
#include "Engine/Core/Startup/StaticRegistration.h"
#include <cstdlib>

void staEmptyOperation(void) {}

CString sysGetEnvironmentVariable(const char *strName) {
  if (strName == nullptr) return CString();
  const char *strValue = getenv(strName);
  return CString(strValue != nullptr ? strValue : "");
}
