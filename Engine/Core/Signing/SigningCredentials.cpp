/*
 * Names credentials levels and tests them against a requirement.
 */
#include "Engine/Core/Signing/SigningCredentials.h"

const char *sgnGetCredentialsName(INDEX iLevel) {
  switch (iLevel) {
    case 0: return "NONE";
    case 1: return "CUSTOM";
    case 2: return "LOCAL";
    case 3: return "OFFICIAL";
  }
  return "<error>";
}

// This is no "at least" test: level 3 fails requirement 1, and an unknown requirement accepts
// nothing.
BOOL resCheckCredentials(INDEX iFileLevel, INDEX iRequiredLevel) {
  switch (iRequiredLevel) {
    case 0: return TRUE;
    case 1: return iFileLevel == 1;
    case 2: return iFileLevel == 2 || iFileLevel == 3;
    case 3: return iFileLevel == 3;
  }
  return FALSE;
}
