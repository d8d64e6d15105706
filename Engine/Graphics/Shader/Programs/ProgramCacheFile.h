#pragma once
// The bytes of one program cache file. The file is a local file of this
// machine, but it lies in a folder others can write, so nothing in it is
// trusted until its MAC (under the installation's own secret) checks out.
//
// Layout, little-endian:
//   "VSHC", format version, program key,
//   driver identity (length + bytes), binary format,
//   include CRC, include list (length + bytes: names each ended by "\n"),
//   binary (length + bytes),
//   HMAC-SHA-256 of everything before it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include <vector>

#define SHA_CACHE_FILE_VERSION 1
#define SHA_CACHE_MAC_SIZE 32
#define SHA_CACHE_MAX_DRIVER 1024
#define SHA_CACHE_MAX_INCLUDES 256
#define SHA_CACHE_MAX_INCLUDE_NAME 260
#define SHA_CACHE_MAX_BINARY (64 * 1024 * 1024)

struct SProgramCacheEntry {
  ULONG pce_ulKey = 0;
  CString pce_strDriver;
  ULONG pce_ulBinaryFormat = 0;
  ULONG pce_ulIncludeCRC = 0;
  CString pce_strIncludeList;
  std::vector<UBYTE> pce_aubBinary;
};

// The file's bytes, MAC last.
std::vector<UBYTE> shaEncodeProgramCacheFile(const SProgramCacheEntry &pce, const UBYTE *pubSecret, INDEX ctSecret);
// Checks the MAC, the magic, the version and every length against the bytes
// left, then fills the entry; FALSE with the reason otherwise.
BOOL shaDecodeProgramCacheFile(const UBYTE *pubFile, SQUAD sqSize, const UBYTE *pubSecret, INDEX ctSecret,
                               SProgramCacheEntry &pce, CString &strWhy);
// Whether an include list keeps to the limits: names each ended by "\n",
// none empty or longer than SHA_CACHE_MAX_INCLUDE_NAME, at most
// SHA_CACHE_MAX_INCLUDES of them, no zero byte.
BOOL shaIsSoundIncludeList(const UBYTE *pubList, size_t ctList);
// The HMAC-SHA-256 of the bytes; FALSE when the hash cannot be had.
BOOL shaComputeCacheMAC(const UBYTE *pubData, size_t ctData, const UBYTE *pubSecret, INDEX ctSecret,
                        UBYTE aubMAC[SHA_CACHE_MAC_SIZE]);
