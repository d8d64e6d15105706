// Key files from any bytes: a public key file registered by name, and the
// installation key file loaded from the user's data folder.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Core/Signing/Cryptography.h"
#include "Engine/Core/Signing/KeyRegistry.h"
#include "Engine/Core/Signing/SigningInstallationKey.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include <sys/stat.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  fuzzQuietLog();
  static bool bStarted = false;
  const std::string strUserData = fuzzScratchFolder() + "/UserData";
  // The fuzzer calls this function many times in one process, so the cryptography and the data
  // folder are set up on the first input only.
  if (!bStarted) {
    bStarted = true;
    svcStartCryptography();
    mkdir(strUserData.c_str(), 0700);
    filSetUserDataFolder(strUserData.c_str());
  }

  const IDENT idName("FuzzKey");
  {
    CExceptionContext ec;
    sgnRegisterPublicKeyFile_t(ec, idName, fuzzWriteFile("Public.der", pubData, ctBytes).c_str());
    // Exactly one outcome is allowed: an exception and no key, or no exception and a key that can
    // be found.
    FUZZ_CHECK(ec.HasException() != (sgnFindKey(idName, SGN_KEY_VERIFYING) != nullptr));
    // A key left under this name would break the check above for the next input that is refused.
    if (sgnIsKeyRegistered(idName)) sgnUnregisterKey(idName, 0);
  }
  {
    fuzzWriteFile("UserData/" SGN_INSTALLATION_KEY_FILE, pubData, ctBytes);
    CExceptionContext ec;
    sgnLoadInstallationKey_t(ec);
    // A refused file is a normal result; an accepted one must give both the signing and the
    // verifying key.
    if (!ec.HasException()) {
      FUZZ_CHECK(sgnFindKey(sgnGetSecondKeyName(), SGN_KEY_SIGNING) != nullptr);
      FUZZ_CHECK(sgnFindKey(sgnGetSecondKeyName(), SGN_KEY_VERIFYING) != nullptr);
    }
    if (sgnIsKeyRegistered(sgnGetSecondKeyName())) sgnUnregisterKey(sgnGetSecondKeyName(), 0);
  }
  return 0;
}
