#include "Platform/Store/StoreIDs.h"
#include <cstdio>

UQUAD stoMakeID(ULONG ulAccount, ULONG ulInstance, ULONG ulType, ULONG ulUniverse) {
  return (UQUAD)ulAccount | ((UQUAD)(ulInstance & 0xFFFFF) << 32) | ((UQUAD)(ulType & 0xF) << 52) |
         ((UQUAD)(ulUniverse & 0xFF) << 56);
}
UQUAD stoMakeUserID(ULONG ulAccount) {
  return stoMakeID(ulAccount, STO_INSTANCE_DESKTOP, STO_ACCOUNT_INDIVIDUAL, STO_UNIVERSE_PUBLIC);
}
UQUAD stoMakeLobbyID(ULONG ulAccount) {
  return stoMakeID(ulAccount, STO_INSTANCE_LOBBY, STO_ACCOUNT_CHAT, STO_UNIVERSE_PUBLIC);
}
ULONG stoAccountOf(UQUAD uqID) { return (ULONG)(uqID & 0xFFFFFFFFULL); }
ULONG stoInstanceOf(UQUAD uqID) { return (ULONG)((uqID >> 32) & 0xFFFFF); }
ULONG stoTypeOf(UQUAD uqID) { return (ULONG)((uqID >> 52) & 0xF); }
ULONG stoUniverseOf(UQUAD uqID) { return (ULONG)(uqID >> 56); }

BOOL stoIsValidID(UQUAD uqID) {
  const ULONG ulType = stoTypeOf(uqID);
  const ULONG ulUniverse = stoUniverseOf(uqID);
  if (ulType < 1 || ulType > 10 || ulUniverse < 1 || ulUniverse > 5) return FALSE;
  const ULONG ulAccount = stoAccountOf(uqID);
  const ULONG ulInstance = stoInstanceOf(uqID);
  if (ulType == STO_ACCOUNT_INDIVIDUAL) return ulAccount != 0 && ulInstance >= 1 && ulInstance <= 4;
  if (ulType == STO_ACCOUNT_CLAN) return ulAccount != 0 && ulInstance == 0;
  if (ulType == STO_ACCOUNT_CHAT) return ulAccount != 0;
  return TRUE;
}

std::string stoIDToText(UQUAD uqID) {
  char ach[24];
  snprintf(ach, sizeof(ach), "%llx", (unsigned long long)uqID);
  return ach;
}

BOOL stoIDFromText(const char *strText, UQUAD &uqID) {
  uqID = 0;
  if (strText == nullptr) return FALSE;
  if (strText[0] == '0' && (strText[1] == 'x' || strText[1] == 'X')) strText += 2;
  if (strText[0] == 0) return FALSE;
  INDEX ctDigits = 0;
  UQUAD uq = 0;
  for (const char *pch = strText; *pch != 0; pch++) {
    const char ch = *pch;
    ULONG ulDigit;
    if (ch >= '0' && ch <= '9') ulDigit = ch - '0';
    else if (ch >= 'a' && ch <= 'f') ulDigit = ch - 'a' + 10;
    else if (ch >= 'A' && ch <= 'F') ulDigit = ch - 'A' + 10;
    else return FALSE;
    if (++ctDigits > 16) return FALSE;
    uq = (uq << 4) | ulDigit;
  }
  uqID = uq;
  return TRUE;
}
