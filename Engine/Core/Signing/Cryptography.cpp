/*
 * Provides the digests used for signing, the registrations with LibTomCrypt and the seeding of its
 * Yarrow generator. A digest runs from sgnCreateHash through any number of updates to
 * sgnFinishHash, which also frees the state. The start of the service fills the table indices and
 * then raises a ready flag; the stop lowers the flag, frees the keys and takes the registrations
 * back. Generators can be started only while Yarrow is registered.
 */
#include "Engine/Core/Signing/Cryptography.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Signing/CryptoLibrary.h"
#include "Engine/Core/Signing/KeyRegistry.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include <atomic>
#include <cerrno>
#include <cstring>
#include <sys/random.h>

// ---- CRC-32

struct SCRCTable {
  ULONG aul[256];
  constexpr SCRCTable() : aul() {
    for (ULONG i = 0; i < 256; i++) {
      ULONG ul = i;
      // One step per bit of the reflected CRC-32 polynomial. For i = 128, seven shifts bring the
      // value to 1 and the eighth gives 0xEDB88320, which becomes entry 128.
      for (INDEX iBit = 0; iBit < 8; iBit++) ul = (ul & 1) ? (ul >> 1) ^ 0xEDB88320UL : ul >> 1;
      aul[i] = ul;
    }
  }
};
static constexpr SCRCTable sgn_crcTable;

// Works on the raw state, without the initial value or the final inversion, so data can be fed in
// pieces with the same result. The digest code starts from 0xFFFFFFFF and inverts at the end.
ULONG sgnUpdateCRC32(ULONG ulState, const void *pvData, SLONG slCount) {
  const UBYTE *pub = (const UBYTE *)pvData;
  for (SLONG i = 0; i < slCount; i++) ulState = (ulState >> 8) ^ sgn_crcTable.aul[(ulState ^ pub[i]) & 0xFF];
  return ulState;
}

// ---- digests

struct SHashState {
  INDEX hs_iMethod;
  ULONG hs_ulCRC;
  hash_state hs_hs;
};

BOOL sgnIsValidHashMethod(INDEX iMethod) {
  return iMethod == SGN_HASH_CRC32_DATA || iMethod == SGN_HASH_CRC32 || iMethod == SGN_HASH_SHA1 ||
         iMethod == SGN_HASH_TIGER;
}

static void WarnInvalidMethod(void) {
  conWarning("Invalid hash method.\n");
}

INDEX sgnGetHashSize(INDEX iMethod) {
  switch (iMethod) {
    case SGN_HASH_CRC32_DATA:
    case SGN_HASH_CRC32: return 4;
    case SGN_HASH_SHA1: return 20;
    case SGN_HASH_TIGER: return 24;
  }
  WarnInvalidMethod();
  return 0;
}

// The caller owns the state and must pass it to sgnFinishHash, even when the digest is not needed,
// as that is where it is freed.
SHashState *sgnCreateHash(INDEX iMethod) {
  if (!sgnIsValidHashMethod(iMethod)) {
    WarnInvalidMethod();
    return nullptr;
  }
  SHashState *phs = memNewObject<SHashState>();
  phs->hs_iMethod = iMethod;
  phs->hs_ulCRC = 0xFFFFFFFFUL;
  if (iMethod == SGN_HASH_SHA1) sha1_init(&phs->hs_hs);
  if (iMethod == SGN_HASH_TIGER) tiger_init(&phs->hs_hs);
  return phs;
}

void sgnUpdateHash(SHashState *phs, const void *pvData, SLONG slCount) {
  if (CODEGUARD_CHECK(phs == nullptr || slCount < 0)) return;
  if (slCount == 0) return;
  switch (phs->hs_iMethod) {
    case SGN_HASH_CRC32_DATA:
    case SGN_HASH_CRC32: phs->hs_ulCRC = sgnUpdateCRC32(phs->hs_ulCRC, pvData, slCount); return;
    case SGN_HASH_SHA1: sha1_process(&phs->hs_hs, (const unsigned char *)pvData, (unsigned long)slCount); return;
    case SGN_HASH_TIGER: tiger_process(&phs->hs_hs, (const unsigned char *)pvData, (unsigned long)slCount); return;
  }
  WarnInvalidMethod();
}

void sgnUpdateHashULONG(SHashState *phs, ULONG ul) {
  // The bytes are laid out lowest first whatever the machine's byte order, so digests agree
  // between platforms: 0x11223344 is hashed as 44 33 22 11.
  const UBYTE aub[4] = {(UBYTE)ul, (UBYTE)(ul >> 8), (UBYTE)(ul >> 16), (UBYTE)(ul >> 24)};
  sgnUpdateHash(phs, aub, 4);
}

void sgnFinishHash(SHashState *phs, SSigningDigest &sdDigest) {
  // Set first, so that a null state leaves an empty digest and not a stale size.
  sdDigest.sd_ctSize = 0;
  if (CODEGUARD_CHECK(phs == nullptr)) return;
  switch (phs->hs_iMethod) {
    case SGN_HASH_CRC32_DATA:
    case SGN_HASH_CRC32: {
      // Without any data the state is still 0xFFFFFFFF, so the checksum is 0.
      const ULONG ul = ~phs->hs_ulCRC;
      sdDigest.sd_aubData[0] = (UBYTE)ul;
      sdDigest.sd_aubData[1] = (UBYTE)(ul >> 8);
      sdDigest.sd_aubData[2] = (UBYTE)(ul >> 16);
      sdDigest.sd_aubData[3] = (UBYTE)(ul >> 24);
      sdDigest.sd_ctSize = 4;
      break;
    }
    case SGN_HASH_SHA1:
      sha1_done(&phs->hs_hs, sdDigest.sd_aubData);
      sdDigest.sd_ctSize = 20;
      break;
    case SGN_HASH_TIGER:
      tiger_done(&phs->hs_hs, sdDigest.sd_aubData);
      sdDigest.sd_ctSize = 24;
      break;
  }
  // The state is gone after this; neither an update nor a second finish may follow.
  memDeleteObject(phs);
}

// ---- the library's registrations

static std::atomic<BOOL> sgn_bCryptographyReady{FALSE};
static SCryptographyIndices sgn_ciIndices;

BOOL sgnIsCryptographyReady(void) {
  return sgn_bCryptographyReady.load(std::memory_order_acquire);
}

const SCryptographyIndices &sgnGetCryptographyIndices(void) {
  return sgn_ciIndices;
}

void svcStartCryptography(void) {
  if (sgnIsCryptographyReady()) return;
  // The big-number back end has to be in place before any RSA key is imported or used.
  ltc_mp = ltm_desc;
  sgn_ciIndices.ci_iSHA1 = register_hash(&sha1_desc);
  sgn_ciIndices.ci_iTiger = register_hash(&tiger_desc);
  sgn_ciIndices.ci_iYarrow = register_prng(&yarrow_desc);
  sgn_ciIndices.ci_iSprng = register_prng(&sprng_desc);
  sgn_ciIndices.ci_iRijndael = register_cipher(&rijndael_desc);
  const SCryptographyIndices &ci = sgn_ciIndices;
  // The library returns -1 for a registration it cannot make. The flag then stays down, while the
  // registrations that did succeed remain until the stop.
  if (ci.ci_iSHA1 < 0 || ci.ci_iTiger < 0 || ci.ci_iYarrow < 0 || ci.ci_iSprng < 0 || ci.ci_iRijndael < 0) {
    conError("Cryptography registrations failed.\n");
    return;
  }
  // The release store comes after the indices are written, so a thread that sees the flag through
  // the acquiring load also sees them complete.
  sgn_bCryptographyReady.store(TRUE, std::memory_order_release);
}

// Undoes whatever the start made, so it also cleans up after a start that
// failed half-way.
void svcStopCryptography(void) {
  // The flag goes down first, so that new readiness checks fail before anything is dismantled.
  sgn_bCryptographyReady.store(FALSE, std::memory_order_release);
  // Keys are freed through the big-number back end, so they go before it.
  sgnFreeAllKeys();
  memset(&ltc_mp, 0, sizeof(ltc_mp));
  unregister_hash(&sha1_desc);
  unregister_hash(&tiger_desc);
  unregister_prng(&sprng_desc);
  unregister_prng(&yarrow_desc);
  unregister_cipher(&rijndael_desc);
  sgn_ciIndices = SCryptographyIndices();
}

BOOL sgnGetSystemRandom(void *pvBuffer, size_t ctBytes) {
  UBYTE *pub = (UBYTE *)pvBuffer;
  while (ctBytes > 0) {
    // The call may deliver fewer bytes than asked, so the loop advances by what came and asks for
    // the rest. An interruption by a signal is retried; other errors end it.
    const ssize_t ct = getrandom(pub, ctBytes, 0);
    if (ct < 0) {
      if (errno == EINTR) continue;
      return FALSE;
    }
    pub += ct;
    ctBytes -= (size_t)ct;
  }
  return TRUE;
}

BOOL sgnStartSeededGenerator(prng_state &ps, INDEX &iPrng, int &iError) {
  iPrng = find_prng("yarrow");
  // Set ahead of the check so that a missing registration also returns an error code.
  iError = CRYPT_INVALID_PRNG;
  if (iPrng < 0) return FALSE;
  UBYTE aubSeed[32];
  if (!sgnGetSystemRandom(aubSeed, sizeof(aubSeed))) {
    iError = CRYPT_ERROR_READPRNG;
    return FALSE;
  }
  iError = yarrow_start(&ps);
  if (iError != CRYPT_OK) {
    zeromem(aubSeed, sizeof(aubSeed));
    return FALSE;
  }
  iError = yarrow_add_entropy(aubSeed, sizeof(aubSeed), &ps);
  // Yarrow must be given its entropy before it is made ready, and it can deliver bytes only after
  // that.
  if (iError == CRYPT_OK) iError = yarrow_ready(&ps);
  // The seed would let the generator's output be reproduced, so it is wiped from the stack as soon
  // as it has been used.
  zeromem(aubSeed, sizeof(aubSeed));
  if (iError != CRYPT_OK) {
    // The generator was already started, so it is ended here; the caller calls yarrow_done only
    // after success.
    yarrow_done(&ps);
    return FALSE;
  }
  return TRUE;
}
