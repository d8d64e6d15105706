/*
 * Turns a cache entry into signed bytes and back. Encoding appends the fields to one vector and
 * signs the whole of it; decoding recomputes that MAC over all but the last 32 bytes before it
 * reads any length, then walks the body with a reader that tracks what is left. Both directions
 * must keep the same field order, and changing it calls for a new SHA_CACHE_FILE_VERSION, so that
 * older files are refused instead of misread.
 */
#include "Engine/Graphics/Shader/Programs/ProgramCacheFile.h"
#include <cstring>
#include <mutex>
#include <tomcrypt.h>

static const UBYTE sha_aubCacheMagic[4] = {'V', 'S', 'H', 'C'};

BOOL shaComputeCacheMAC(const UBYTE *pubData, size_t ctData, const UBYTE *pubSecret, INDEX ctSecret,
                        UBYTE aubMAC[SHA_CACHE_MAC_SIZE]) {
  static std::once_flag ofRegistered;
  // LibTomCrypt finds a hash through its table of registered ones, so SHA-256 must be registered
  // before find_hash. call_once keeps this to one registration when several threads arrive
  // together.
  std::call_once(ofRegistered, []() { register_hash(&sha256_desc); });
  const int iHash = find_hash("sha256");
  if (iHash < 0 || pubSecret == nullptr || ctSecret <= 0) return FALSE;
  // The library refuses a null input even when it is empty.
  static const UBYTE ubNothing = 0;
  if (ctData == 0) pubData = &ubNothing;
  unsigned long ulOut = SHA_CACHE_MAC_SIZE;
  // ulOut goes in as the size of the buffer and comes back as the bytes written; any other length
  // than 32 counts as failure.
  return hmac_memory(iHash, pubSecret, (unsigned long)ctSecret, pubData, (unsigned long)ctData, aubMAC, &ulOut) ==
           CRYPT_OK &&
         ulOut == SHA_CACHE_MAC_SIZE;
}

// Low byte first, whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
static void PutULONG(std::vector<UBYTE> &aub, ULONG ul) {
  for (INDEX i = 0; i < 4; i++) aub.push_back((UBYTE)(ul >> (8 * i)));
}

// A 32-bit length, then the raw bytes without a terminator: "abc" takes seven bytes, 03 00 00 00
// 61 62 63.
static void PutBytes(std::vector<UBYTE> &aub, const void *pv, size_t ct) {
  PutULONG(aub, (ULONG)ct);
  const UBYTE *pub = (const UBYTE *)pv;
  aub.insert(aub.end(), pub, pub + ct);
}

std::vector<UBYTE> shaEncodeProgramCacheFile(const SProgramCacheEntry &pce, const UBYTE *pubSecret, INDEX ctSecret) {
  std::vector<UBYTE> aub(sha_aubCacheMagic, sha_aubCacheMagic + 4);
  PutULONG(aub, SHA_CACHE_FILE_VERSION);
  PutULONG(aub, pce.pce_ulKey);
  PutBytes(aub, pce.pce_strDriver.ConstData(), (size_t)pce.pce_strDriver.Length());
  PutULONG(aub, pce.pce_ulBinaryFormat);
  PutULONG(aub, pce.pce_ulIncludeCRC);
  PutBytes(aub, pce.pce_strIncludeList.ConstData(), (size_t)pce.pce_strIncludeList.Length());
  PutBytes(aub, pce.pce_aubBinary.data(), pce.pce_aubBinary.size());
  UBYTE aubMAC[SHA_CACHE_MAC_SIZE];
  // The MAC covers the magic and the version along with the fields. An empty vector tells the
  // caller that signing failed.
  if (!shaComputeCacheMAC(aub.data(), aub.size(), pubSecret, ctSecret, aubMAC)) return {};
  aub.insert(aub.end(), aubMAC, aubMAC + SHA_CACHE_MAC_SIZE);
  return aub;
}

namespace {
// Reads fields front to back; every read checks what is left first.
class CCacheFileReader {
public:
  // The next unread byte. It moves only together with cfr_ctLeft, so the two describe the same
  // remainder.
  const UBYTE *cfr_pub;
  size_t cfr_ctLeft;

  BOOL GetULONG(ULONG &ul) {
    if (cfr_ctLeft < 4) return FALSE;
    ul = (ULONG)cfr_pub[0] | ((ULONG)cfr_pub[1] << 8) | ((ULONG)cfr_pub[2] << 16) | ((ULONG)cfr_pub[3] << 24);
    cfr_pub += 4;
    cfr_ctLeft -= 4;
    return TRUE;
  }
  // A length-prefixed block of at most ctMax bytes.
  BOOL GetBlock(size_t ctMax, const UBYTE *&pubBlock, size_t &ctBlock) {
    ULONG ulLength = 0;
    // The length is compared with what is left after its own four bytes: a prefix of 10 with 6
    // bytes remaining fails. The block returned points into the file's buffer and lasts no longer
    // than that buffer.
    if (!GetULONG(ulLength) || ulLength > ctMax || ulLength > cfr_ctLeft) return FALSE;
    pubBlock = cfr_pub;
    ctBlock = ulLength;
    cfr_pub += ulLength;
    cfr_ctLeft -= ulLength;
    return TRUE;
  }
};
}  // namespace

// Names each ended by "\n", no zero byte, within the count and length limits.
BOOL shaIsSoundIncludeList(const UBYTE *pub, size_t ct) {
  // With a newline known to be last, the loop needs no extra check for an unfinished name at the
  // end. An empty list is sound.
  if (ct > 0 && pub[ct - 1] != '\n') return FALSE;
  INDEX ctNames = 0;
  size_t ctName = 0;
  for (size_t i = 0; i < ct; i++) {
    if (pub[i] == 0) return FALSE;
    if (pub[i] != '\n') {
      if (++ctName > SHA_CACHE_MAX_INCLUDE_NAME) return FALSE;
      continue;
    }
    // ctName is 0 at a leading newline or at the second of two in a row, so "a\n\nb\n" is refused
    // at its third byte.
    if (ctName == 0 || ++ctNames > SHA_CACHE_MAX_INCLUDES) return FALSE;
    ctName = 0;
  }
  return TRUE;
}

BOOL shaDecodeProgramCacheFile(const UBYTE *pubFile, SQUAD sqSize, const UBYTE *pubSecret, INDEX ctSecret,
                               SProgramCacheEntry &pce, CString &strWhy) {
  // The 8 bytes are magic and version. With the MAC that makes 40, so the subtractions below
  // cannot wrap around.
  if (pubFile == nullptr || sqSize < 8 + SHA_CACHE_MAC_SIZE) {
    strWhy = "too short";
    return FALSE;
  }
  // The MAC covers the magic as well; testing it first gives a foreign file a clearer reason than
  // a wrong MAC.
  if (memcmp(pubFile, sha_aubCacheMagic, 4) != 0) {
    strWhy = "not a program cache file";
    return FALSE;
  }
  const size_t ctBody = (size_t)sqSize - SHA_CACHE_MAC_SIZE;
  UBYTE aubMAC[SHA_CACHE_MAC_SIZE];
  // mem_neq takes the same time wherever the bytes differ, unlike memcmp, so its duration does not
  // tell how much of a MAC was right.
  if (!shaComputeCacheMAC(pubFile, ctBody, pubSecret, ctSecret, aubMAC) ||
      mem_neq(aubMAC, pubFile + ctBody, SHA_CACHE_MAC_SIZE) != 0) {
    strWhy = "wrong MAC";
    return FALSE;
  }
  CCacheFileReader cfr = {pubFile + 4, ctBody - 4};
  ULONG ulVersion = 0;
  const UBYTE *pubDriver = nullptr, *pubIncludes = nullptr, *pubBinary = nullptr;
  size_t ctDriver = 0, ctIncludes = 0, ctBinary = 0;
  if (!cfr.GetULONG(ulVersion) || ulVersion != SHA_CACHE_FILE_VERSION) {
    strWhy = "another format version";
    return FALSE;
  }
  // The longest list within the limits: 256 names of 260 bytes, each with its newline, make 66816
  // bytes.
  const size_t ctMaxList = (size_t)SHA_CACHE_MAX_INCLUDES * (SHA_CACHE_MAX_INCLUDE_NAME + 1);
  // Reads in the order the encoder writes and stops at the first failure; bytes left over at the
  // end are refused too. The numeric fields of pce may already be set by then, so the entry must
  // not be used after FALSE.
  if (!cfr.GetULONG(pce.pce_ulKey) || !cfr.GetBlock(SHA_CACHE_MAX_DRIVER, pubDriver, ctDriver) ||
      !cfr.GetULONG(pce.pce_ulBinaryFormat) || !cfr.GetULONG(pce.pce_ulIncludeCRC) ||
      !cfr.GetBlock(ctMaxList, pubIncludes, ctIncludes) || !cfr.GetBlock(SHA_CACHE_MAX_BINARY, pubBinary, ctBinary) ||
      cfr.cfr_ctLeft != 0) {
    strWhy = "bad length";
    return FALSE;
  }
  if (!shaIsSoundIncludeList(pubIncludes, ctIncludes) || memchr(pubDriver, 0, ctDriver) != nullptr) {
    strWhy = "bad include list";
    return FALSE;
  }
  pce.pce_strDriver.Assign((const char *)pubDriver, (INDEX)ctDriver);
  pce.pce_strIncludeList.Assign((const char *)pubIncludes, (INDEX)ctIncludes);
  pce.pce_aubBinary.assign(pubBinary, pubBinary + ctBinary);
  return TRUE;
}
