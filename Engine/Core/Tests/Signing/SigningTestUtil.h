#pragma once
// Keys for the signing tests: one installation key per test binary, made in
// a temporary user data folder that goes away when the binary ends.

#include "Engine/Base/Tests/TempFolder.h"
#include "Engine/Core/Signing/Cryptography.h"
#include "Engine/Core/Signing/KeyRegistry.h"
#include "Engine/Core/Signing/SigningInstallationKey.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The user data folder of this binary's tests, with the installation key
// made in it (registered under the second key name).
inline const std::string &sgntestPrepareKeys(void) {
  static CTempFolder stf("VimoSigning");
  // Each time: another test of this process (one that lowers the
  // application's services) may have stopped the library or dropped the key.
  svcStartCryptography();
  filSetUserDataFolder((stf.tf_strPath + "/UserData").c_str());
  if (!sgnIsKeyRegistered(sgnGetSecondKeyName())) {
    CExceptionContext ec;
    sgnLoadInstallationKey_t(ec);
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
  }
  return stf.tf_strPath;
}

inline std::string sgntestKeyFilePath(void) {
  return sgntestPrepareKeys() + "/UserData/" SGN_INSTALLATION_KEY_FILE;
}

// The private key file's bytes.
inline std::vector<UBYTE> sgntestPrivateDER(void) {
  std::ifstream file(sgntestKeyFilePath(), std::ios::binary);
  return std::vector<UBYTE>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Registers the test key under a name for signing and verifying (replacing
// what the name held). A private key verifies as well as its public half.
inline void sgntestRegisterKey(IDENT idName) {
  const std::vector<UBYTE> aubDER = sgntestPrivateDER();
  if (sgnIsKeyRegistered(idName)) sgnUnregisterKey(idName, 0);
  CExceptionContext ec;
  SImportedKey *pkeySigning = sgnImportKey(ec, SGN_KEY_SIGNING, 4, aubDER.data(), (INDEX)aubDER.size());
  SImportedKey *pkeyVerifying = sgnImportKey(ec, SGN_KEY_VERIFYING, 4, aubDER.data(), (INDEX)aubDER.size());
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  sigRegisterKey(idName, pkeySigning);
  sigRegisterKey(idName, pkeyVerifying);
}
