#pragma once
// Digests of data for the signed streams and the catalog: CRC-32 (exact,
// little-endian), SHA-1 and Tiger. And the "Cryptography" service, which
// registers what the library needs for signing and verifying.

#include "Engine/Base/Types.h"

// Hash methods (32-bit codes stored in signed files).
#define SGN_HASH_CRC32_DATA 1  // CRC-32 of a block's data alone
#define SGN_HASH_CRC32      3
#define SGN_HASH_SHA1       4
#define SGN_HASH_TIGER      5

// Room for the largest digest of any method.
#define SGN_MAX_DIGEST_SIZE 64

struct SSigningDigest {
  INDEX sd_ctSize = 0;
  UBYTE sd_aubData[SGN_MAX_DIGEST_SIZE] = {};
};

inline bool operator==(const SSigningDigest &sd1, const SSigningDigest &sd2) {
  if (sd1.sd_ctSize != sd2.sd_ctSize) return false;
  for (INDEX i = 0; i < sd1.sd_ctSize; i++) {
    if (sd1.sd_aubData[i] != sd2.sd_aubData[i]) return false;
  }
  return true;
}

// A running digest.
struct SHashState;

// Whether the method is one of the four above (says nothing when it is not).
BOOL sgnIsValidHashMethod(INDEX iMethod);
// Digest size of a method: 4, 20 or 24; an invalid method logs the warning
// "Invalid hash method.\n" and gives 0.
INDEX sgnGetHashSize(INDEX iMethod);
// A new digest state; an invalid method logs the warning and gives null.
SHashState *sgnCreateHash(INDEX iMethod);
// Feeds bytes. A null state trips the code guard.
void sgnUpdateHash(SHashState *phs, const void *pvData, SLONG slCount);
// Feeds a 32-bit value as its 4 little-endian bytes.
void sgnUpdateHashULONG(SHashState *phs, ULONG ul);
// Writes the digest and frees the state. A null state trips the code guard
// and gives an empty digest.
void sgnFinishHash(SHashState *phs, SSigningDigest &sdDigest);

// CRC-32 (reflected, polynomial 0xEDB88320): start with 0xFFFFFFFF, feed, and
// complement at the end.
ULONG sgnUpdateCRC32(ULONG ulState, const void *pvData, SLONG slCount);

// Start operation of the service "Cryptography": registers SHA-1 and Tiger,
// the Yarrow and SPRNG generators, the Rijndael cipher and LibTomMath as the
// big-number back end. Calling it again changes nothing.
void svcStartCryptography(void);
// Stop of the service "Cryptography": frees every registered key, clears the
// big-number back end and removes the five registrations again.
void svcStopCryptography(void);
