#pragma once
// Zip archives made by the tests, byte by byte, so that every field can be
// set, damaged or lied about.

#include <cstdint>
#include <string>
#include <vector>
#include <zlib.h>

struct SZipTestEntry {
  std::string zte_strName;
  std::string zte_strData;
  uint16_t zte_uwMethod = 8;         // 0 stored, 8 deflated, others as given
  uint16_t zte_uwDate = 0x21;        // 1980-01-01
  uint16_t zte_uwTime = 0;
  int64_t zte_iPackedOverride = -1;  // a size to claim instead of the real one
  int64_t zte_iUnpackedOverride = -1;
  int64_t zte_iOffsetOverride = -1;  // a local header offset to claim
  uint16_t zte_uwFlags = 0;          // general purpose flags
  std::string zte_strExtra = {};     // the directory record's extra field
  std::string zte_strPacked = {};    // packed bytes to store instead of packing the data
};

inline void ZipPut16(std::string &str, uint32_t ul) {
  str += (char)(ul & 0xFF);
  str += (char)((ul >> 8) & 0xFF);
}
inline void ZipPut32(std::string &str, uint32_t ul) {
  ZipPut16(str, ul & 0xFFFF);
  ZipPut16(str, ul >> 16);
}

// Deflates with zlib as other tools do: the level, the window bits (-15 raw,
// 15 + 16 a gzip file, named when a name is given) and the flush that ends it.
inline std::string ZipTestDeflate(const std::string &strData, int iLevel, int iWindowBits, int iFlush = Z_FINISH,
                                  const char *strGzipName = nullptr) {
  z_stream zs{};
  deflateInit2(&zs, iLevel, Z_DEFLATED, iWindowBits, 8, Z_DEFAULT_STRATEGY);
  gz_header gzh{};
  gzh.name = (Bytef *)strGzipName;
  if (strGzipName != nullptr) deflateSetHeader(&zs, &gzh);
  std::string strOut(deflateBound(&zs, (uLong)strData.size()) + 64, '\0');
  zs.next_in = (Bytef *)strData.data();
  zs.avail_in = (uInt)strData.size();
  zs.next_out = (Bytef *)strOut.data();
  zs.avail_out = (uInt)strOut.size();
  deflate(&zs, iFlush);
  strOut.resize(zs.total_out);
  deflateEnd(&zs);
  return strOut;
}

inline std::string ZipDeflateRaw(const std::string &strData) { return ZipTestDeflate(strData, Z_DEFAULT_COMPRESSION, -15); }

// Raw deflate data of the piece repeated the count of times: the piece is
// deflated once and flushed, its output repeated, and an empty last block
// ends it. Gigabytes of unpacked data are made in moments.
inline std::string ZipTestRepeatedDeflate(const std::string &strPiece, uint64_t ctRepeats) {
  const std::string strPacked = ZipTestDeflate(strPiece, Z_BEST_COMPRESSION, -15, Z_FULL_FLUSH);
  std::string strOut;
  strOut.reserve(strPacked.size() * ctRepeats + 2);
  for (uint64_t i = 0; i < ctRepeats; i++) strOut += strPacked;
  return strOut + std::string("\x03\x00", 2);
}

// The whole archive; strPrefix comes before it (a stub), strComment after
// the end record's fixed part.
inline std::string MakeZip(const std::vector<SZipTestEntry> &azte, const std::string &strPrefix = "",
                           const std::string &strComment = "") {
  std::string strOut = strPrefix;
  std::string strDir;
  for (const SZipTestEntry &zte : azte) {
    const std::string strPacked = !zte.zte_strPacked.empty() ? zte.zte_strPacked
                                  : zte.zte_uwMethod == 8 ? ZipDeflateRaw(zte.zte_strData)
                                                          : zte.zte_strData;
    const uint32_t ulCRC = (uint32_t)crc32(0, (const Bytef *)zte.zte_strData.data(), (uInt)zte.zte_strData.size());
    const uint32_t ulPacked = zte.zte_iPackedOverride >= 0 ? (uint32_t)zte.zte_iPackedOverride : (uint32_t)strPacked.size();
    const uint32_t ulUnpacked =
      zte.zte_iUnpackedOverride >= 0 ? (uint32_t)zte.zte_iUnpackedOverride : (uint32_t)zte.zte_strData.size();
    const uint32_t ulOffset = zte.zte_iOffsetOverride >= 0 ? (uint32_t)zte.zte_iOffsetOverride
                                                           : (uint32_t)(strOut.size() - strPrefix.size());
    std::string strLocal;
    ZipPut32(strLocal, 0x04034B50);
    ZipPut16(strLocal, 20);
    ZipPut16(strLocal, zte.zte_uwFlags);
    ZipPut16(strLocal, zte.zte_uwMethod);
    ZipPut16(strLocal, zte.zte_uwTime);
    ZipPut16(strLocal, zte.zte_uwDate);
    ZipPut32(strLocal, ulCRC);
    ZipPut32(strLocal, (uint32_t)strPacked.size());
    ZipPut32(strLocal, (uint32_t)zte.zte_strData.size());
    ZipPut16(strLocal, (uint32_t)zte.zte_strName.size());
    ZipPut16(strLocal, 0);
    strLocal += zte.zte_strName;
    strOut += strLocal + strPacked;

    ZipPut32(strDir, 0x02014B50);
    ZipPut16(strDir, 20);
    ZipPut16(strDir, 20);
    ZipPut16(strDir, zte.zte_uwFlags);
    ZipPut16(strDir, zte.zte_uwMethod);
    ZipPut16(strDir, zte.zte_uwTime);
    ZipPut16(strDir, zte.zte_uwDate);
    ZipPut32(strDir, ulCRC);
    ZipPut32(strDir, ulPacked);
    ZipPut32(strDir, ulUnpacked);
    ZipPut16(strDir, (uint32_t)zte.zte_strName.size());
    ZipPut16(strDir, (uint32_t)zte.zte_strExtra.size());
    ZipPut16(strDir, 0);
    ZipPut16(strDir, 0);
    ZipPut16(strDir, 0);
    ZipPut32(strDir, 0);
    ZipPut32(strDir, ulOffset);
    strDir += zte.zte_strName;
    strDir += zte.zte_strExtra;
  }
  const uint32_t ulDirOffset = (uint32_t)(strOut.size() - strPrefix.size());
  strOut += strDir;
  ZipPut32(strOut, 0x06054B50);
  ZipPut16(strOut, 0);
  ZipPut16(strOut, 0);
  ZipPut16(strOut, (uint32_t)azte.size());
  ZipPut16(strOut, (uint32_t)azte.size());
  ZipPut32(strOut, (uint32_t)strDir.size());
  ZipPut32(strOut, ulDirOffset);
  ZipPut16(strOut, (uint32_t)strComment.size());
  strOut += strComment;
  return strOut;
}
