// The signed program cache file: what it keeps, and that damage of any kind
// and every limit of its lists are refused.
#include "Engine/Graphics/Shader/Programs/ProgramCacheFile.h"
#include <gtest/gtest.h>
#include <string>

namespace {

const UBYTE pcf_aubSecret[32] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};

// The list has two names, each closed by a line feed as the format demands, and the binary
// contains a zero byte, which would cut it short if it were handled as a C string.
SProgramCacheEntry SampleCacheEntry(void) {
  SProgramCacheEntry pce;
  pce.pce_ulKey = 0x1234ABCD;
  pce.pce_strDriver = "Mesa\nllvmpipe\n4.5\n4.50\n0badf00d";
  pce.pce_ulBinaryFormat = 0x8E21;
  pce.pce_ulIncludeCRC = 0xCAFEF00D;
  pce.pce_strIncludeList = "Engine/Graphics/Shader/Include/Fog.hs\nEngine/Graphics/Shader/Include/Macros.hs\n";
  pce.pce_aubBinary = {0xDE, 0xAD, 0xBE, 0xEF, 0x00, 0x01};
  return pce;
}

// Decodes with a secret length of 32 and drops the reason for a refusal, so the tests check
// acceptance alone.
BOOL DecodeCacheBytes(const std::vector<UBYTE> &aub, SProgramCacheEntry &pce, const UBYTE *pubSecret = pcf_aubSecret) {
  CString strWhy;
  return shaDecodeProgramCacheFile(aub.data(), (SQUAD)aub.size(), pubSecret, 32, pce, strWhy);
}

TEST(ProgramCacheFile, KeepsEverythingAndRefusesAnyDamage) {
  const SProgramCacheEntry pceIn = SampleCacheEntry();
  const std::vector<UBYTE> aub = shaEncodeProgramCacheFile(pceIn, pcf_aubSecret, 32);
  ASSERT_FALSE(aub.empty());
  EXPECT_EQ(std::string(aub.begin(), aub.begin() + 4), "VSHC");
  SProgramCacheEntry pce;
  ASSERT_TRUE(DecodeCacheBytes(aub, pce));
  EXPECT_EQ(pce.pce_ulKey, pceIn.pce_ulKey);
  EXPECT_EQ(pce.pce_strDriver, pceIn.pce_strDriver);
  EXPECT_EQ(pce.pce_ulBinaryFormat, pceIn.pce_ulBinaryFormat);
  EXPECT_EQ(pce.pce_ulIncludeCRC, pceIn.pce_ulIncludeCRC);
  EXPECT_EQ(pce.pce_strIncludeList, pceIn.pce_strIncludeList);
  EXPECT_EQ(pce.pce_aubBinary, pceIn.pce_aubBinary);
  // Changes one bit in each byte in turn, signature included, and tries each shorter length from
  // the empty file to one byte missing. pce is reused because its content is not read after a
  // refusal.
  for (size_t i = 0; i < aub.size(); i++) {
    std::vector<UBYTE> aubFlipped = aub;
    aubFlipped[i] ^= 0x10;
    EXPECT_FALSE(DecodeCacheBytes(aubFlipped, pce)) << "flipped byte " << i;
    EXPECT_FALSE(DecodeCacheBytes(std::vector<UBYTE>(aub.begin(), aub.begin() + (long)i), pce)) << "cut at " << i;
  }
  // One byte too many has to be refused as well.
  std::vector<UBYTE> aubLonger = aub;
  aubLonger.push_back(0);
  EXPECT_FALSE(DecodeCacheBytes(aubLonger, pce));
  UBYTE aubOther[32] = {};
  EXPECT_FALSE(DecodeCacheBytes(aub, pce, aubOther));
  // Nothing to sign is still signed (the library refuses a null input).
  UBYTE aubMAC[32];
  EXPECT_TRUE(shaComputeCacheMAC(nullptr, 0, pcf_aubSecret, 32, aubMAC));
}

// A file signed with the right secret can still break the format's rules;
// the reader refuses those too.
TEST(ProgramCacheFile, RefusesSignedFilesPastTheirLimits) {
  struct SCase {
    const char *c_strName;
    std::string c_strList;
    BOOL c_bAccepted;
  };
  // Each name gets its own line feed, which ctLength does not count: Names(1, 260) is 261 bytes
  // long.
  auto Names = [](INDEX ct, size_t ctLength) {
    std::string str;
    for (INDEX i = 0; i < ct; i++) str += std::string(ctLength, 'a') + "\n";
    return str;
  };
  // The limits are tested in pairs, the last accepted value beside the first refused: 256 and 257
  // names, 260 and 261 bytes. The zero byte case passes its length of 8, since a string built from
  // the literal alone would end after "Fo".
  const std::vector<SCase> acCases = {
    {"256 names", Names(256, 20), TRUE},
    {"257 names", Names(257, 20), FALSE},
    {"a name of 260 bytes", Names(1, 260), TRUE},
    {"a name of 261 bytes", Names(1, 261), FALSE},
    {"no line feed at the end", "Fog.hs", FALSE},
    {"an empty name", "Fog.hs\n\n", FALSE},
    {"a zero byte", std::string("Fo\0g.hs\n", 8), FALSE},
  };
  for (const SCase &c : acCases) {
    SProgramCacheEntry pceIn = SampleCacheEntry();
    pceIn.pce_strIncludeList.Assign(c.c_strList.data(), (INDEX)c.c_strList.size());
    // CString stops at a zero byte: write the list's bytes in place.
    std::vector<UBYTE> aub = shaEncodeProgramCacheFile(pceIn, pcf_aubSecret, 32);
    if (c.c_strList.find('\0') != std::string::npos) {
      const std::string strDriver(pceIn.pce_strDriver);
      // Offset of the list's length field: 16 bytes, the driver text, then two fields of 4. The
      // sample's driver has 31 bytes, so the length is at 55 and the names start at 59.
      const size_t iList = 4 + 4 + 4 + 4 + strDriver.size() + 4 + 4;
      // The last 32 bytes are the signature. It comes off before the edit and is computed again
      // afterwards, so that a refusal is due to the zero byte and not to a signature that no
      // longer fits.
      aub.erase(aub.end() - 32, aub.end());
      // Taken from the CString, since that is the length the encoder wrote, and not from the
      // case's 8 bytes.
      const size_t ctOld = (size_t)pceIn.pce_strIncludeList.Length();
      aub.erase(aub.begin() + (long)iList + 4, aub.begin() + (long)(iList + 4 + ctOld));
      aub.insert(aub.begin() + (long)iList + 4, c.c_strList.begin(), c.c_strList.end());
      // The length is stored with its low byte first: 8 becomes 08 00 00 00.
      for (INDEX i = 0; i < 4; i++) aub[iList + i] = (UBYTE)(c.c_strList.size() >> (8 * i));
      UBYTE aubMAC[32];
      ASSERT_TRUE(shaComputeCacheMAC(aub.data(), aub.size(), pcf_aubSecret, 32, aubMAC));
      aub.insert(aub.end(), aubMAC, aubMAC + 32);
    }
    SProgramCacheEntry pce;
    EXPECT_EQ(DecodeCacheBytes(aub, pce), c.c_bAccepted) << c.c_strName;
  }
  // A length past the bytes left, signed.
  std::vector<UBYTE> aub = shaEncodeProgramCacheFile(SampleCacheEntry(), pcf_aubSecret, 32);
  aub.erase(aub.end() - 32, aub.end());
  // Without the signature the file ends with the 4-byte length and the sample's 6 binary bytes, so
  // this is the low byte of that length. Set to 7, it asks for one byte more than is left.
  const size_t iBinaryLength = aub.size() - 6 - 4;
  aub[iBinaryLength] = 7;
  UBYTE aubMAC[32];
  // Signed again, so the reader gets past the signature and has to check the length itself.
  ASSERT_TRUE(shaComputeCacheMAC(aub.data(), aub.size(), pcf_aubSecret, 32, aubMAC));
  aub.insert(aub.end(), aubMAC, aubMAC + 32);
  SProgramCacheEntry pce;
  EXPECT_FALSE(DecodeCacheBytes(aub, pce));
}

}  // namespace
