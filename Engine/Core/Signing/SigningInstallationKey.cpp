/*
 * Loads the program's own keys into the registry: the content verifying key from a file or from
 * memory, and the installation's key pair from the user data folder. If the installation key file
 * is missing, a pair is made and stored first; then signing and verifying keys are both derived
 * from the file's private key. Several processes may start at once, so storing never overwrites,
 * and the process that comes second reads the key of the first. sgnRegisterBuiltInKeys_t is the
 * entry point that runs these steps in order.
 */
#include "Engine/Core/Signing/SigningInstallationKey.h"
#include "Engine/Core/Signing/CryptoLibrary.h"
#include "Engine/Core/Signing/Cryptography.h"
#include "Engine/Core/Signing/KeyRegistry.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Creates the folder and its missing parents, private to the user.
static BOOL MakeFolder(const CString &strFolder) {
  // A private copy, because the loop cuts it at each slash for a moment.
  CString strPath(strFolder);
  // Starting at the second character skips a leading slash, which would leave an empty path.
  // "/a/b/c" makes "/a", then "/a/b", and the full path after the loop.
  for (char *pch = strPath.str_pchText + 1; *pch != 0; pch++) {
    if (*pch != '/') continue;
    *pch = 0;
    if (mkdir(strPath, 0700) != 0 && errno != EEXIST) return FALSE;
    *pch = '/';
  }
  if (mkdir(strPath, 0700) != 0 && errno != EEXIST) return FALSE;
  struct stat st;
  // EEXIST is also reported when a plain file has that name, so the result is checked to be a
  // folder.
  return stat(strPath, &st) == 0 && S_ISDIR(st.st_mode);
}

// Reads a whole small file; -1 when it is missing (errno ENOENT) or unreadable.
static INDEX ReadKeyFile(const char *strPath, UBYTE *pubBuffer, INDEX ctBuffer) {
  const int iFile = open(strPath, O_RDONLY | O_CLOEXEC);
  if (iFile < 0) return -1;
  struct stat st;
  INDEX ctRead = -1;
  // Empty files, files larger than the buffer and anything but regular files are refused.
  if (fstat(iFile, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size <= ctBuffer) {
    ctRead = 0;
    while (ctRead < (INDEX)st.st_size) {
      // A read may deliver less than asked for, so it repeats until the size seen by fstat is
      // reached; an early end counts as a failure.
      const ssize_t ct = read(iFile, pubBuffer + ctRead, (size_t)(st.st_size - ctRead));
      if (ct < 0 && errno == EINTR) continue;
      if (ct <= 0) {
        ctRead = -1;
        break;
      }
      ctRead += (INDEX)ct;
    }
  } else {
    // The calls above may have succeeded and left an old errno. Without this, a refused file could
    // look like a missing one, and sgnLoadInstallationKey_t would make a new key.
    errno = EINVAL;
  }
  close(iFile);
  return ctRead;
}

// Why a key file could not be read (errno from ReadKeyFile), naming the file,
// or its folder when that is what is missing.
static void SetKeyReadError(CExceptionContext &ec, const char *strPath, const char *strWhat) {
  // Saved at once, because the calls below can change errno.
  const int iError = errno;
  CString strFolder(strPath);
  const char *pchSlash = strrchr(strPath, '/');
  // "/keys/content.der" gives "/keys"; a bare file name gives the current folder.
  strFolder = pchSlash != nullptr ? CString(strPath).Left((INDEX)(pchSlash - strPath)) : CString(".");
  struct stat st;
  if ((iError == ENOENT || iError == ENOTDIR) && stat(strFolder, &st) != 0) {
    ec.SetFileError(CString::PrintF("Cannot read %1: its folder does not exist.", strWhat), strFolder);
  } else if (iError == ENOENT) {
    ec.SetFileError(CString::PrintF("Cannot read %1: the file does not exist.", strWhat), strPath);
  } else {
    ec.SetFileError(CString::PrintF("Cannot read %1: %2.", strWhat, strerror(iError)), strPath);
  }
}

// An import failure names the file the key came from.
static void NameKeyFile(CExceptionContext &ec, const char *strPath) {
  // The import's own exception names no file and is replaced. There may be none pending, when the
  // caller found the key unusable before importing it.
  if (ec.HasException()) ec.ClearException();
  ec.SetFileError("Error importing RSA key", strPath);
}

void sgnRegisterPublicKeyFile_t(CExceptionContext &ec, IDENT idName, const char *strPath) {
  UBYTE aubKey[SGN_MAX_KEY_FILE_SIZE];
  const INDEX ctKey = ReadKeyFile(strPath, aubKey, sizeof(aubKey));
  if (ctKey < 0) {
    SetKeyReadError(ec, strPath, "key file");
    return;
  }
  sgnRegisterPublicKey_t(ec, idName, aubKey, ctKey, strPath);
}

// The path only serves the error text, so a key from memory can pass a label instead.
void sgnRegisterPublicKey_t(CExceptionContext &ec, IDENT idName, const UBYTE *aubKey, INDEX ctKey, const char *strPath) {
  // The size class follows from the key itself.
  INDEX iTag = 0;
  // The key is parsed here just to learn its size; sgnImportKey parses it again. If this fails the
  // tag stays 0, and the import below reports the error.
  if (sgnIsCryptographyReady()) {
    rsa_key key;
    if (rsa_import(aubKey, (unsigned long)ctKey, &key) == CRYPT_OK) {
      iTag = sgnGetKeyTagForModulus((INDEX)rsa_get_size(&key));
      rsa_free(&key);
    }
  }
  SImportedKey *pkey = sgnImportKey(ec, SGN_KEY_VERIFYING, iTag, aubKey, ctKey);
  if (pkey == nullptr) return NameKeyFile(ec, strPath);
  // The old key goes only after the new one was imported, so a bad file leaves it in place. It has
  // to go, since sigRegisterKey refuses a filled slot.
  if (sgnFindKey(idName, SGN_KEY_VERIFYING) != nullptr) sgnUnregisterKey(idName, SGN_KEY_VERIFYING);
  sigRegisterKey(idName, pkey);
}

// Makes a new key pair and exports its private key; false on failure.
static BOOL MakeKey(CExceptionContext &ec, UBYTE *pubDER, INDEX ctBuffer, INDEX &ctDER) {
  prng_state ps;
  INDEX iPrng = -1;
  int iError = CRYPT_OK;
  if (!sgnIsCryptographyReady()) {
    ec.SetErrorF("Cannot make the installation signing key (cryptography is not started)");
    return FALSE;
  }
  if (!sgnStartSeededGenerator(ps, iPrng, iError)) {
    ec.SetErrorF("Cannot make the installation signing key (%1)", error_to_string(iError));
    return FALSE;
  }
  rsa_key key;
  // The library takes the modulus size in bytes; 65537 is the public exponent.
  iError = rsa_make_key(&ps, iPrng, SGN_INSTALLATION_KEY_BITS / 8, 65537, &key);
  // Ended before the result is looked at, so the generator is released on failure too.
  yarrow_done(&ps);
  if (iError == CRYPT_OK) {
    // Goes in as the room in the buffer and comes back as the length of the exported key.
    unsigned long ulSize = (unsigned long)ctBuffer;
    iError = rsa_export(pubDER, &ulSize, PK_PRIVATE, &key);
    ctDER = (INDEX)ulSize;
    rsa_free(&key);
  }
  if (iError != CRYPT_OK) {
    ec.SetErrorF("Cannot make the installation signing key (%1)", error_to_string(iError));
    return FALSE;
  }
  return TRUE;
}

// Stores the key without ever exposing a partial or readable file: written
// under a temporary name with mode 0600, then linked to its name (which never
// replaces a key another process stored first). False when another was first.
static BOOL StoreKey(CExceptionContext &ec, const CString &strFolder, const CString &strPath, const UBYTE *pubDER,
                     INDEX ctDER) {
  // Callers must tell two kinds of FALSE apart: with an exception the storing failed, without one
  // another process already has a key under that name.
  if (!MakeFolder(strFolder)) {
    ec.SetFileError("Cannot create the user data folder.", strFolder);
    return FALSE;
  }
  const CString strTemp = strPath + CString::PrintF(".%1.tmp", (SLONG)getpid());
  // A file left by an earlier process with the same id would make the exclusive create below fail.
  unlink(strTemp);
  const int iFile = open(strTemp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  BOOL bWritten = iFile >= 0;
  for (INDEX ctDone = 0; bWritten && ctDone < ctDER;) {
    // A write may take only part of the data, so it goes on from ctDone.
    const ssize_t ct = write(iFile, pubDER + ctDone, (size_t)(ctDER - ctDone));
    if (ct < 0 && errno == EINTR) continue;
    if (ct <= 0) bWritten = FALSE;
    else ctDone += (INDEX)ct;
  }
  if (iFile >= 0) {
    // The data is flushed before the link, so the final name does not appear ahead of the key's
    // contents.
    if (bWritten && fsync(iFile) != 0) bWritten = FALSE;
    if (close(iFile) != 0) bWritten = FALSE;
  }
  BOOL bStored = FALSE;
  if (bWritten) {
    // link fails with EEXIST if the name is taken, where a rename would replace the file. That one
    // error is not treated as a write failure.
    bStored = link(strTemp, strPath) == 0;
    if (!bStored && errno != EEXIST) bWritten = FALSE;
  }
  // Removes only the temporary name; after a successful link the file lives on under its final
  // one.
  unlink(strTemp);
  if (!bWritten) {
    ec.SetFileError("Cannot write the installation signing key.", strPath);
    return FALSE;
  }
  return bStored;
}

void sgnLoadInstallationKey_t(CExceptionContext &ec) {
  const CString strFolder = filGetUserDataFolder();
  const CString strPath = strFolder + "/" SGN_INSTALLATION_KEY_FILE;
  UBYTE aubDER[SGN_MAX_KEY_FILE_SIZE];
  INDEX ctDER = ReadKeyFile(strPath, aubDER, sizeof(aubDER));
  // Only a missing file leads to a new key. One that exists but cannot be read is an error,
  // because data signed with it would not verify against a replacement.
  if (ctDER < 0 && errno != ENOENT) {
    SetKeyReadError(ec, strPath, "the installation signing key");
    return;
  }
  if (ctDER < 0) {
    if (!MakeKey(ec, aubDER, sizeof(aubDER), ctDER)) return;
    conInfo("Creating the installation signing key in '%1'\n", strFolder);
    if (!StoreKey(ec, strFolder, strPath, aubDER, ctDER)) {
      // Wipes this process's unused private key before returning or reading the other one into the
      // same buffer.
      zeromem(aubDER, sizeof(aubDER));
      if (ec.HasException()) return;
      // Another process stored its key first: use that one.
      ctDER = ReadKeyFile(strPath, aubDER, sizeof(aubDER));
      if (ctDER < 0) {
        SetKeyReadError(ec, strPath, "the installation signing key");
        return;
      }
    }
  }

  // The signing key and its public half, both imported from the one file.
  INDEX iTag = 0;
  UBYTE aubPublic[SGN_MAX_KEY_FILE_SIZE];
  unsigned long ulPublic = sizeof(aubPublic);
  BOOL bParsed = FALSE;
  if (sgnIsCryptographyReady()) {
    rsa_key key;
    if (rsa_import(aubDER, (unsigned long)ctDER, &key) == CRYPT_OK) {
      iTag = sgnGetKeyTagForModulus((INDEX)rsa_get_size(&key));
      // A file that holds just a public key parses but leaves bParsed false, and so ends as an
      // import error naming the file.
      bParsed = key.type == PK_PRIVATE && rsa_export(aubPublic, &ulPublic, PK_PUBLIC, &key) == CRYPT_OK;
      rsa_free(&key);
    }
  }
  SImportedKey *pkeySigning = bParsed ? sgnImportKey(ec, SGN_KEY_SIGNING, iTag, aubDER, ctDER) : nullptr;
  // The imported key object now holds what signing needs, so the raw private bytes are cleared on
  // success and failure alike.
  zeromem(aubDER, sizeof(aubDER));
  if (pkeySigning == nullptr) return NameKeyFile(ec, strPath);
  SImportedKey *pkeyVerifying = sgnImportKey(ec, SGN_KEY_VERIFYING, iTag, aubPublic, (INDEX)ulPublic);
  if (pkeyVerifying == nullptr) {
    // The registry does not own this key yet, so it must be freed here.
    sgnFreeKey(pkeySigning);
    return NameKeyFile(ec, strPath);
  }
  const IDENT idName = sgnGetSecondKeyName();
  // Both halves are ready before the old pair is removed, so a failure above leaves the registered
  // pair as it was.
  if (sgnIsKeyRegistered(idName)) sgnUnregisterKey(idName, 0);
  sigRegisterKey(idName, pkeySigning);
  sigRegisterKey(idName, pkeyVerifying);
}

// Only the pointer is kept, so the bytes must stay valid for as long as sgnRegisterBuiltInKeys_t
// may read them.
static const UBYTE *sgn_pubBuiltInContentKey = nullptr;
static INDEX sgn_ctBuiltInContentKey = 0;

void sgnSetBuiltInContentKey(const UBYTE *pubKey, INDEX ctKey) {
  sgn_pubBuiltInContentKey = ctKey > 0 ? pubKey : nullptr;
  sgn_ctBuiltInContentKey = ctKey > 0 ? ctKey : 0;
}

void sgnRegisterBuiltInKeys_t(CExceptionContext &ec, const char *strContentKeyFile) {
  // Keys need the library's registrations; making them twice changes nothing.
  svcStartCryptography();
  // A named file takes precedence over the key from memory. With neither, the content name gets no
  // key and this is no error.
  if (strContentKeyFile != nullptr && strContentKeyFile[0] != 0) {
    sgnRegisterPublicKeyFile_t(ec, sgnGetFirstKeyName(), strContentKeyFile);
    if (ec.HasException()) return;
  } else if (sgn_pubBuiltInContentKey != nullptr) {
    sgnRegisterPublicKey_t(ec, sgnGetFirstKeyName(), sgn_pubBuiltInContentKey, sgn_ctBuiltInContentKey,
                           "<built-in content key>");
    if (ec.HasException()) return;
  }
  sgnLoadInstallationKey_t(ec);
}

void sgnUnregisterBuiltInKeys(void) {
  // Unregistering an unknown name trips the code guard, so each name is tested first; this allows
  // a call after a start that registered only some keys.
  if (sgnIsKeyRegistered(sgnGetFirstKeyName())) sgnUnregisterKey(sgnGetFirstKeyName(), 0);
  if (sgnIsKeyRegistered(sgnGetSecondKeyName())) sgnUnregisterKey(sgnGetSecondKeyName(), 0);
}
