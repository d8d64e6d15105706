/*
 * Hands out copies of one 32-byte secret that lives in a file and, once read or made, in memory.
 * The first call reads the file, or draws random bytes and writes them when reading gives nothing
 * usable; later calls copy from memory until the secret is forgotten. One mutex spans the flag,
 * the bytes and the file work, so two threads cannot each make a secret.
 */
#include "Engine/Graphics/Shader/Programs/ProgramCacheSecret.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Core/Signing/CryptoLibrary.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include <cstring>
#include <mutex>

static std::mutex sha_mxSecret;
// TRUE only while sha_aubSecret holds the bytes that are in the file; used under sha_mxSecret.
static BOOL sha_bSecretKnown = FALSE;
static UBYTE sha_aubSecret[SHA_CACHE_SECRET_SIZE];

namespace {
struct SSecretSink {
  UBYTE ss_aub[SHA_CACHE_SECRET_SIZE];
  SLONG ss_slRead = 0;
};
}  // namespace

static void TakeSecretChunk(CExceptionContext &ec, void *pvSink, const void *pvData, SLONG slSize) {
  SSecretSink &ss = *(SSecretSink *)pvSink;
  // Tested before copying, because ss_aub has room for exactly 32 bytes: with 20 taken, a chunk of
  // 13 is refused.
  if (ss.ss_slRead + slSize > SHA_CACHE_SECRET_SIZE) {
    ec.SetErrorF("The program cache secret has the wrong size.");
    return;
  }
  memcpy(ss.ss_aub + ss.ss_slRead, pvData, (size_t)slSize);
  ss.ss_slRead += slSize;
}

// Reads the file; FALSE when it is missing (bMissing) or not a secret.
static BOOL ReadSecret(const CString &strPath, BOOL &bMissing) {
  bMissing = !filTextFileExists(strPath);
  if (bMissing) return FALSE;
  CExceptionContext ec;
  SSecretSink ss;
  filReadWholeFile_t(ec, strPath, SHA_CACHE_SECRET_FILE, SHA_CACHE_SECRET_SIZE, TakeSecretChunk, &ss);
  // A file that is too short raises no error in the sink, so the total is checked as well.
  const BOOL bRead = !ec.HasException() && ss.ss_slRead == SHA_CACHE_SECRET_SIZE;
  if (bRead) memcpy(sha_aubSecret, ss.ss_aub, sizeof(sha_aubSecret));
  memset(ss.ss_aub, 0, sizeof(ss.ss_aub));
  return bRead;
}

static BOOL MakeSecret(const CString &strFolder, const CString &strPath) {
  if (!sgnGetSystemRandom(sha_aubSecret, sizeof(sha_aubSecret))) return FALSE;
  if (!filMakeDirectoryTree(CString("$") + strFolder + "/")) return FALSE;
  CExceptionContext ec;
  // A secret that cannot be saved is not used: after a restart, nothing signed with it would pass
  // its MAC check.
  filWriteFileReplacing_t(ec, strPath, sha_aubSecret, SHA_CACHE_SECRET_SIZE, 0600);
  if (ec.HasException()) {
    conWarning("%1\n", ec.GetText());
    return FALSE;
  }
  return TRUE;
}

BOOL shaGetProgramCacheSecret(UBYTE aubSecret[SHA_CACHE_SECRET_SIZE]) {
  std::lock_guard<std::mutex> lock(sha_mxSecret);
  if (!sha_bSecretKnown) {
    const CString strFolder = filGetUserDataFolder();
    const CString strPath = strFolder + "/" SHA_CACHE_SECRET_FILE;
    BOOL bMissing = FALSE;
    // A damaged secret is replaced: the files it signed become misses.
    sha_bSecretKnown = ReadSecret(strPath, bMissing) || MakeSecret(strFolder, strPath);
  }
  // On failure the caller's buffer is left as it was, so the result must be checked before the
  // bytes are used.
  if (sha_bSecretKnown) memcpy(aubSecret, sha_aubSecret, SHA_CACHE_SECRET_SIZE);
  return sha_bSecretKnown;
}

void shaForgetProgramCacheSecret(void) {
  std::lock_guard<std::mutex> lock(sha_mxSecret);
  sha_bSecretKnown = FALSE;
  memset(sha_aubSecret, 0, sizeof(sha_aubSecret));
}
