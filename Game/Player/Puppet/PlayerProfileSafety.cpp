/*
 * Shortens a UTF-8 name by counting lead bytes, so the cut falls just before the 65th character,
 * never inside one.
 */
#include "Game/Player/Puppet/PlayerProfileSafety.h"

CString plrCutPlayerName(const CString &strName) {
  const char *str = strName.ConstData();
  INDEX ctCharacters = 0;
  for (INDEX iByte = 0; str[iByte] != 0; iByte++) {
    // Continuation bytes belong to the character before them.
    if (((UBYTE)str[iByte] & 0xC0) == 0x80) continue;
    if (ctCharacters == PLR_MAX_PLAYER_NAME) return strName.Left(iByte);
    ctCharacters++;
  }
  return strName;
}
