// Signed streams built from outside data and then damaged as the input says
// (bytes changed, cut anywhere or at a block boundary, bytes added). A
// damaged stream never reads as anything but the data that was signed: it is
// refused, or it reads back whole and unchanged (for the cryptographic
// hashes; a plain CRC-32 can be forged).

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Core/Signing/Cryptography.h"
#include "Engine/Core/Signing/KeyRegistry.h"
#include "Engine/Core/Signing/Signing.h"
#include "Engine/Core/Signing/SigningInstallationKey.h"
#include "Engine/Files/Streams/SignedStream.h"
#include "Engine/Files/Streams/StreamStack.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include <string>
#include <sys/stat.h>

namespace {

std::string StreamBytes(CStream &strm) {
  CExceptionContext ec;
  std::string str((size_t)strm.GetSize(), '\0');
  strm.SetPos_t(ec, 0);
  if (!str.empty()) strm.Read_t(ec, str.data(), (SLONG)str.size());
  return str;
}

// Signs the data; the bytes of the stack's bottom layer.
std::string Sign(const SSigningCredentials &sc, const std::string &strData) {
  CStream strm;
  strm.CreateMemoryStream();
  CStreamStack ss;
  ss.SetMode("w");
  ss.ss_scCredentials = sc;
  CExceptionContext ec;
  ss.OpenStream(ec, &strm);
  sgnReadSignatureStream(ec, ss);
  if (!ec.HasException() && !strData.empty()) ss.Build().Write_t(ec, strData.data(), (SLONG)strData.size());
  if (!ec.HasException()) ss.Finish_t(ec);
  FUZZ_CHECK(!ec.HasException());
  return StreamBytes(strm);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  fuzzQuietLog();
  static bool bStarted = false;
  if (!bStarted) {
    bStarted = true;
    svcStartCryptography();
    const std::string strUserData = fuzzScratchFolder() + "/UserData";
    mkdir(strUserData.c_str(), 0700);
    filSetUserDataFolder(strUserData.c_str());
    CExceptionContext ec;
    sgnLoadInstallationKey_t(ec);
    FUZZ_CHECK(!ec.HasException());
  }
  if (ctBytes < 8) return 0;
  // Byte 0: method and key; byte 1: how often the data repeats (to reach
  // further blocks); bytes 2..7: three damages {kind and place}; the rest is
  // the data.
  SSigningCredentials sc;
  const INDEX aiMethods[] = {SGN_HASH_CRC32, SGN_HASH_SHA1, SGN_HASH_TIGER, SGN_HASH_SHA1};
  sc.sc_iHashMethod = aiMethods[pubData[0] & 3];
  const BOOL bKeyed = (pubData[0] & 4) != 0;
  if (bKeyed) {
    // Only the cryptographic hashes sign.
    if (sc.sc_iHashMethod == SGN_HASH_CRC32) sc.sc_iHashMethod = SGN_HASH_TIGER;
    sc.sc_idKeyName = sgnGetSecondKeyName();
  }
  std::string strData((const char *)pubData + 8, ctBytes - 8);
  const INDEX ctRepeats = strData.empty() ? 0 : pubData[1] % 48;
  const std::string strUnit = strData;
  for (INDEX i = 0; i < ctRepeats; i++) strData += strUnit;

  const std::string strGood = Sign(sc, strData);
  std::string strBad = strGood;
  // Where the blocks are: every block carries a trailer of the stored hash
  // or the signature, and an empty stream still has its one empty block.
  const size_t ctTrailer = bKeyed ? (size_t)sgnGetKeySignatureSize(sgnFindKey(sc.sc_idKeyName, SGN_KEY_SIGNING))
                                  : (size_t)sgnGetHashSize(sc.sc_iHashMethod);
  const size_t ctBlocks = strData.empty() ? 1 : (strData.size() + SGN_WRITE_BLOCK_SIZE - 1) / SGN_WRITE_BLOCK_SIZE;
  FUZZ_CHECK(strGood.size() >= strData.size() + ctBlocks * ctTrailer);
  const size_t iDataStart = strGood.size() - strData.size() - ctBlocks * ctTrailer;
  for (INDEX iDamage = 0; iDamage < 3; iDamage++) {
    const uint8_t ubKind = pubData[2 + iDamage * 2], ubPlace = pubData[3 + iDamage * 2];
    const size_t iPlace = strBad.empty() ? 0 : (size_t)(ubPlace * 257 + ubKind) % strBad.size();
    switch (ubKind & 3) {
      case 0: break;
      case 1: if (!strBad.empty()) strBad[iPlace] ^= (char)(ubPlace | 1); break;
      case 2: strBad.resize(iPlace); break;
      default: {
        // Cut after a whole number of blocks.
        const size_t ctKeep = ubPlace % ctBlocks;
        const size_t ctSize = iDataStart + ctKeep * (SGN_WRITE_BLOCK_SIZE + ctTrailer);
        if (ctSize < strBad.size()) strBad.resize(ctSize);
        break;
      }
    }
  }
  if ((pubData[1] & 0x80) != 0) strBad += std::string((const char *)pubData, 8);

  CStream strm;
  CExceptionContext ec;
  strm.CreateMemoryStream_t(ec, strBad.data(), (SLONG)strBad.size());
  CStreamStack ss;
  ss.SetMode("r");
  ss.SetCredentials(bKeyed ? STRM_CREDENTIALS_LOCAL : STRM_CREDENTIALS_NONE, FALSE, FALSE);
  ss.OpenStream(ec, &strm);
  sgnCheckStreamSignature(ec, ss);
  if (ec.HasException()) return 0;
  // Without the signature layer the stack serves the raw bytes, which is
  // what an unsigned file is. The signed layer holds the data; data that
  // begins like a further layer's header is read as that layer above it, as
  // in any file.
  ss.Build();
  CStream *pstrmSigned = nullptr;
  for (INDEX i = 0; i < ss.GetLayerCount(); i++) {
    if (ss.ss_aslLayers[i].sl_iKind == SLK_SIGNATURE) pstrmSigned = ss.ss_aslLayers[i].sl_pstrm;
  }
  if (pstrmSigned == nullptr) {
    FUZZ_CHECK(!bKeyed);
    return 0;
  }
  CStream &strmSigned = *pstrmSigned;
  std::string strRead((size_t)strmSigned.GetSize(), '\0');
  strmSigned.SetPos_t(ec, 0);
  if (!strRead.empty()) strmSigned.Read_t(ec, strRead.data(), (SLONG)strRead.size());
  if (ec.HasException()) return 0;
  // A CRC-32 without a key finds accidents, not forgeries: flipping a data
  // bit and the bits of the CRC it changes makes another valid stream.
  if (bKeyed || sc.sc_iHashMethod != SGN_HASH_CRC32) FUZZ_CHECK(strRead == strData);
  return 0;
}
