// Content signing for development builds, with the engine's own signing code.
//
//   VimoContentSign keys <private.der> <public.der>
//     makes an RSA key pair unless the private file already exists.
//   VimoContentSign catalog <private.der> <root folder> <catalog> <source folder> <file>...
//     digests every block of each file (a content path, read from the source
//     folder) into a signature catalog and writes the catalog as a metadata
//     file signed under the first key name to <root folder>/<catalog>.
//
// Release content is signed elsewhere with the project's key; this program
// only ever holds development keys made in the build folder.

#include "Engine/Core/Signing/CryptoLibrary.h"
#include "Engine/Core/Signing/Cryptography.h"
#include "Engine/Core/Signing/KeyRegistry.h"
#include "Engine/Core/Signing/SignatureCatalog.h"
#include "Engine/Core/Signing/SigningInstallationKey.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Streams/SignedStream.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <tomcrypt.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Works as two separate commands chosen in main, which starts the cryptography code before either.
// One generates a key pair and writes both halves as DER files. The other loads the private half
// into the key registry, hashes the content files block by block and writes the digests out
// through an engine stream, so the key has to be registered before the stream is opened. Failures
// are printed where they happen and come back to main as exit code 1. Files are read whole into
// memory.
static bool ReadBytes(const std::string &strPath, std::string &strOut) {
  std::ifstream file(strPath, std::ios::binary);
  if (!file) return false;
  strOut.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return true;
}

// The private key is written readable by its owner only.
static bool WriteBytes(const std::string &strPath, const UBYTE *pub, size_t ctBytes, bool bPrivate) {
  std::filesystem::create_directories(std::filesystem::path(strPath).parent_path());
  {
    std::ofstream file(strPath, std::ios::binary | std::ios::trunc);
    if (!file) return false;
  }
  // The mode is set while the file is still empty, so the key's bytes are not in it under the
  // default mode. Opening it again below truncates the file but keeps its mode.
  if (bPrivate) {
    std::filesystem::permissions(strPath, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace);
  }
  std::ofstream file(strPath, std::ios::binary | std::ios::trunc);
  file.write((const char *)pub, (std::streamsize)ctBytes);
  return (bool)file;
}

static int MakeKeys(const std::string &strPrivate, const std::string &strPublic) {
  if (std::filesystem::exists(strPrivate)) return 0;
  prng_state ps;
  INDEX iPrng = -1;
  int iError = CRYPT_OK;
  if (!sgnStartSeededGenerator(ps, iPrng, iError)) {
    fprintf(stderr, "Cannot start the random generator (%s)\n", error_to_string(iError));
    return 1;
  }
  rsa_key key;
  // The library takes the key size in bytes, hence the division by 8 (2,048 bits would be 256);
  // 65537 is the public exponent.
  iError = rsa_make_key(&ps, iPrng, SGN_INSTALLATION_KEY_BITS / 8, 65537, &key);
  yarrow_done(&ps);
  if (iError != CRYPT_OK) {
    fprintf(stderr, "Cannot make the key pair (%s)\n", error_to_string(iError));
    return 1;
  }
  std::vector<UBYTE> aubPrivate(SGN_MAX_KEY_FILE_SIZE), aubPublic(SGN_MAX_KEY_FILE_SIZE);
  // rsa_export reads these as the buffers' capacities and overwrites them with the lengths
  // written. The files are written with those lengths, not with the sizes of the vectors.
  unsigned long ulPrivate = (unsigned long)aubPrivate.size(), ulPublic = (unsigned long)aubPublic.size();
  iError = rsa_export(aubPrivate.data(), &ulPrivate, PK_PRIVATE, &key);
  if (iError == CRYPT_OK) iError = rsa_export(aubPublic.data(), &ulPublic, PK_PUBLIC, &key);
  rsa_free(&key);
  if (iError != CRYPT_OK) {
    fprintf(stderr, "Cannot export the key pair (%s)\n", error_to_string(iError));
    return 1;
  }
  // The private file goes last because its presence makes a later run return at once: if the
  // public file cannot be written, no private file is left behind and the next run makes a new
  // pair.
  const bool bOK = WriteBytes(strPublic, aubPublic.data(), ulPublic, false) &&
                   WriteBytes(strPrivate, aubPrivate.data(), ulPrivate, true);
  // Comes before the result check, so the private bytes are cleared whether or not the files were
  // written.
  zeromem(aubPrivate.data(), aubPrivate.size());
  if (!bOK) {
    fprintf(stderr, "Cannot write the key files %s, %s\n", strPrivate.c_str(), strPublic.c_str());
    return 1;
  }
  return 0;
}

// Registers the private key for signing under the first key name.
static bool RegisterSigningKey(const std::string &strPrivate) {
  std::string strDER;
  if (!ReadBytes(strPrivate, strDER)) {
    fprintf(stderr, "Cannot read the key file %s\n", strPrivate.c_str());
    return false;
  }
  CExceptionContext ec;
  rsa_key key;
  // The key is first imported just to learn its modulus size, from which the tag follows. If that
  // fails the tag stays 0, and reporting the error is left to sgnImportKey.
  INDEX iTag = 0;
  if (rsa_import((const unsigned char *)strDER.data(), (unsigned long)strDER.size(), &key) == CRYPT_OK) {
    iTag = sgnGetKeyTagForModulus((INDEX)rsa_get_size(&key));
    rsa_free(&key);
  }
  SImportedKey *pkey = sgnImportKey(ec, SGN_KEY_SIGNING, iTag, (const UBYTE *)strDER.data(), (INDEX)strDER.size());
  zeromem(strDER.data(), strDER.size());
  if (pkey == nullptr) {
    fprintf(stderr, "%s\n", ec.GetText());
    return false;
  }
  sigRegisterKey(sgnGetFirstKeyName(), pkey);
  return true;
}

// Adds the block digests of a content file to the catalog.
static bool AddFile(CSignatureCatalog &sc, const std::string &strSource, const char *strName, ULONG ulNonce) {
  std::string strData;
  if (!ReadBytes(strSource + "/" + strName, strData)) {
    fprintf(stderr, "Cannot read %s\n", strName);
    return false;
  }
  // No stream is opened here: the object serves for its block hash alone, which needs the
  // catalog's hash method, the nonce and the file's name set first.
  CSignedStreamImp ssiHasher;
  ssiHasher.ss_iHashMethod = sc.sc_iHashMethod;
  ssiHasher.ss_ulNonce = ulNonce;
  ssiHasher.ss_strNameBytes = strName;
  std::string strDigests;
  INDEX ctBlocks = 0;
  // The last block may be shorter: with blocks of 4,096 bytes, a file of 10,000 gives 4,096, 4,096
  // and 1,808. The digests are joined end to end in block order. An empty file gives no blocks but
  // still gets its entry.
  for (size_t iStart = 0; iStart < strData.size(); iStart += (size_t)sc.sc_slBlockSize, ctBlocks++) {
    const std::string strBlock = strData.substr(iStart, (size_t)sc.sc_slBlockSize);
    SSigningDigest sd;
    ssiHasher.ComputeBlockHash(ctBlocks, FALSE, (const UBYTE *)strBlock.data(), (SLONG)strBlock.size(), sd);
    strDigests.append((const char *)sd.sd_aubData, (size_t)sd.sd_ctSize);
  }
  sc.AddEntry(strName, ulNonce, (const UBYTE *)strDigests.data(), ctBlocks);
  return true;
}

// Arguments 2 to 5 are fixed and the content files start at 6. With none given, the loop below
// does not run and a catalog without entries is written.
static int WriteCatalog(int ctArgs, char **astrArgs) {
  const std::string strPrivate = astrArgs[2];
  const std::string strRoot = astrArgs[3];
  const char *strCatalog = astrArgs[4];
  const std::string strSource = astrArgs[5];
  if (!RegisterSigningKey(strPrivate)) return 1;
  std::filesystem::create_directories(std::filesystem::path(strRoot) / std::filesystem::path(strCatalog).parent_path());
  // The catalog's name is opened relative to this root, so the root must be set, and the catalog's
  // folder made, before the stream opens.
  filSetRootFolder((strRoot + "/").c_str());
  filStartup();

  CResourceFile *prf = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
  prf->SetName(strCatalog);
  CSignatureCatalog *psc =
      ::new (memAllocate(sizeof(CSignatureCatalog), mdTypeOf<CSignatureCatalog>())) CSignatureCatalog;
  // The resource file is the object that gets written below, so the catalog has to be attached to
  // it first.
  prf->AssignResourceID(psc, -1);
  bool bOK = true;
  // The nonce depends on the argument's position alone, so the same command line gives the same
  // nonces. The multiplier is odd, so different positions give different nonces even if the
  // product wraps. The first file that fails ends the loop, and nothing is written.
  for (int iArg = 6; iArg < ctArgs && bOK; iArg++) bOK = AddFile(*psc, strSource, astrArgs[iArg], (ULONG)iArg * 2654435761UL);
  if (bOK) {
    CExceptionContext ec;
    CStream strm;
    strm.Open_t(ec, strCatalog, "wO");
    mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CResourceFile>(), prf);
    strm.Finish_t(ec);
    strm.Close();
    // Opening, writing and finishing all report into ec, so one test after closing covers the
    // three.
    if (ec.HasException()) {
      fprintf(stderr, "%s\n", ec.GetText());
      bOK = false;
    }
  }
  // Reached after success and failure alike, so the objects and the registered key are released
  // either way.
  obDeleteObject(prf);
  sgnUnregisterKey(sgnGetFirstKeyName(), 0);
  return bOK ? 0 : 1;
}

int main(int ctArgs, char **astrArgs) {
  const std::string strCommand = ctArgs > 1 ? astrArgs[1] : "";
  svcStartCryptography();
  if (strCommand == "keys" && ctArgs == 4) return MakeKeys(astrArgs[2], astrArgs[3]);
  if (strCommand == "catalog" && ctArgs >= 6) {
    // WriteCatalog asks for the types of the objects it allocates, so they must be declared before
    // it runs; making keys needs none of them.
    mdDeclareBuiltinTypes();
    modDeclareCoreModule("Core");
    return WriteCatalog(ctArgs, astrArgs);
  }
  fprintf(stderr,
          "Usage: VimoContentSign keys <private.der> <public.der>\n"
          "       VimoContentSign catalog <private.der> <root folder> <catalog> <source folder> <file>...\n");
  // Tells a wrong command line apart from a command that ran and failed, which gives 1.
  return 2;
}
