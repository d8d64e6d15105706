// The program cache file's reader on outside bytes. The first byte chooses
// whether the rest is read as it is (a planted file: the MAC must refuse it)
// or is signed first, so that the checks behind the MAC meet every length,
// count and name the input makes up. A file read back is written again the
// same, byte for byte.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Graphics/Shader/Programs/ProgramCacheFile.h"
#include <cstring>
#include <vector>

static const UBYTE fz_aubCacheSecret[32] = {0x5E, 0xC2, 0xE7, 0x01};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  fuzzQuietLog();
  if (ctBytes < 1) return 0;
  const BOOL bSign = (pubData[0] & 1) != 0;
  std::vector<UBYTE> aubFile(pubData + 1, pubData + ctBytes);
  if (bSign) {
    UBYTE aubMAC[SHA_CACHE_MAC_SIZE];
    FUZZ_CHECK(shaComputeCacheMAC(aubFile.data(), aubFile.size(), fz_aubCacheSecret, 32, aubMAC));
    aubFile.insert(aubFile.end(), aubMAC, aubMAC + SHA_CACHE_MAC_SIZE);
  }
  SProgramCacheEntry pce;
  CString strWhy;
  const BOOL bRead =
    shaDecodeProgramCacheFile(aubFile.data(), (SQUAD)aubFile.size(), fz_aubCacheSecret, 32, pce, strWhy);
  if (!bRead) {
    FUZZ_CHECK(!strWhy.IsEmpty());
    return 0;
  }
  FUZZ_CHECK(pce.pce_aubBinary.size() <= SHA_CACHE_MAX_BINARY);
  FUZZ_CHECK(pce.pce_strDriver.Length() <= SHA_CACHE_MAX_DRIVER);
  FUZZ_CHECK(shaEncodeProgramCacheFile(pce, fz_aubCacheSecret, 32) == aubFile);
  return 0;
}
