/*
 * Hands out object serials from one atomic counter, and folds bytes into a CRC-32 through a
 * 256-entry table built at compile time; the two halves share no state.
 */
#include "Engine/Base/Memory/ObjectSerial.h"
#include <array>
#include <atomic>

static std::atomic<ULONG> _ulLastObjectSerial{0};

ULONG memNewObjectSerial(void) {
  // fetch_add returns the value before the addition, hence the + 1: the first call reads 0 and
  // gives 1.
  ULONG ulSerial = _ulLastObjectSerial.fetch_add(1, std::memory_order_relaxed) + 1;
  // 2^32 objects in one run wrap past 0, which stays free for "none".
  if (ulSerial == 0) ulSerial = _ulLastObjectSerial.fetch_add(1, std::memory_order_relaxed) + 1;
  return ulSerial;
}

static constexpr std::array<ULONG, 256> MakeCRC32Table(void) {
  std::array<ULONG, 256> aul{};
  for (ULONG i = 0; i < 256; i++) {
    ULONG ul = i;
    // Entry 128 shifts down to 1 in seven steps, and the eighth leaves 0xEDB88320.
    for (INDEX iBit = 0; iBit < 8; iBit++) ul = (ul & 1) ? (ul >> 1) ^ 0xEDB88320UL : ul >> 1;
    aul[i] = ul;
  }
  return aul;
}
static constexpr std::array<ULONG, 256> _aulCRC32Table = MakeCRC32Table();

ULONG crcFoldBytes(ULONG ulCRC, const UBYTE *pub, INDEX ctBytes) {
  for (INDEX i = 0; i < ctBytes; i++) ulCRC = _aulCRC32Table[(ulCRC ^ pub[i]) & 0xFF] ^ (ulCRC >> 8);
  return ulCRC;
}

ULONG crcFoldULONG(ULONG ulCRC, ULONG ulValue) {
  const UBYTE aub[4] = {(UBYTE)(ulValue >> 24), (UBYTE)(ulValue >> 16), (UBYTE)(ulValue >> 8), (UBYTE)ulValue};
  return crcFoldBytes(ulCRC, aub, 4);
}
