#include "Platform/Store/StoreIdentity.h"
#include "Platform/Store/StoreIDs.h"
#include "Platform/Store/StoreService.h"
#include "Platform/Store/StoreStatsFile.h"
#include "Platform/Store/Rendezvous/StoreWire.h"
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

std::string stoWriteIdentity(const SStoreIdentity &si) {
  CStoreWriter sw;
  sw.ULong(STO_IDENTITY_MAGIC);
  sw.UWord(STO_IDENTITY_VERSION);
  sw.UQuad(si.si_uqUser);
  sw.Text(stoCleanPersona(si.si_strPersona));
  sw.ULong(stoCrc32(sw.sw_str.data(), sw.sw_str.size()));
  return sw.sw_str;
}

BOOL stoReadIdentity(const void *pvData, size_t ctSize, SStoreIdentity &si, std::string &strReason) {
  si = SStoreIdentity();
  const UBYTE *pub = (const UBYTE *)pvData;
  if (pub == nullptr || ctSize < 4 + 2 + 8 + 2 + 4) {
    strReason = "too short";
    return FALSE;
  }
  CStoreReader sr(pub, ctSize - 4);
  ULONG ulMagic;
  UWORD uwVersion;
  UQUAD uqUser;
  std::string strPersona;
  sr.ULong(ulMagic);
  sr.UWord(uwVersion);
  if (ulMagic != STO_IDENTITY_MAGIC) {
    strReason = "not an identity file";
    return FALSE;
  }
  if (uwVersion != STO_IDENTITY_VERSION) {
    strReason = "unknown version " + std::to_string(uwVersion);
    return FALSE;
  }
  sr.UQuad(uqUser);
  if (!sr.Text(strPersona, STO_PERSONA_MAX) || !sr.AtEnd()) {
    strReason = "wrong size";
    return FALSE;
  }
  CStoreReader srCrc(pub + ctSize - 4, 4);
  ULONG ulCrc;
  srCrc.ULong(ulCrc);
  if (stoCrc32(pub, ctSize - 4) != ulCrc) {
    strReason = "checksum mismatch";
    return FALSE;
  }
  if (!stoIsValidID(uqUser) || stoTypeOf(uqUser) != STO_ACCOUNT_INDIVIDUAL) {
    strReason = "invalid user identifier";
    return FALSE;
  }
  si.si_uqUser = uqUser;
  si.si_strPersona = stoCleanPersona(strPersona);
  return TRUE;
}

std::string stoDefaultPersona(const std::string &strGiven) {
  if (!stoCleanPersona(strGiven).empty()) return stoCleanPersona(strGiven);
  char ach[256];
  if (getlogin_r(ach, sizeof(ach)) == 0 && ach[0] != 0) return stoCleanPersona(ach);
  const passwd *ppw = getpwuid(geteuid());
  if (ppw != nullptr && ppw->pw_name != nullptr && ppw->pw_name[0] != 0) return stoCleanPersona(ppw->pw_name);
  return "Player";
}

UQUAD stoNewUserID(void) {
  ULONG ulAccount = 0;
  while (ulAccount == 0) {
    if (getrandom(&ulAccount, sizeof(ulAccount), 0) != (ssize_t)sizeof(ulAccount)) {
      // No random source: the clock and the process still tell instances apart.
      ulAccount = (ULONG)(std::chrono::steady_clock::now().time_since_epoch().count() ^ ((UQUAD)getpid() << 16));
    }
  }
  return stoMakeUserID(ulAccount);
}


BOOL stoLoadIdentity(const std::string &strFolder, const std::string &strPersona, SStoreIdentity &si,
                     std::string &strError) {
  si = SStoreIdentity();
  std::error_code ec;
  std::filesystem::create_directories(strFolder, ec);
  if (!std::filesystem::is_directory(strFolder, ec)) {
    strError = "cannot make the store folder \"" + strFolder + "\"";
    return FALSE;
  }
  const std::string strPath = strFolder + "/" STO_IDENTITY_FILE;
  std::string strData, strReason;
  BOOL bMissing = FALSE;
  // Anything this long is no identity file.
  if (stoDataReadFile(strPath, 4096, strData, bMissing, strReason)) {
    if (stoReadIdentity(strData.data(), strData.size(), si, strReason)) return TRUE;
    stoLog(STO_LOG_ERROR, "Store identity \"" + strPath + "\" refused (" + strReason + "); a new identity is made\n");
  } else if (!bMissing) {
    stoLog(STO_LOG_ERROR, "Store identity \"" + strPath + "\" cannot be read (" + strReason + "); a new identity is made\n");
  }
  si.si_uqUser = stoNewUserID();
  si.si_strPersona = stoDefaultPersona(strPersona);
  const std::string strBytes = stoWriteIdentity(si);
  if (!stoDataWriteFileAtomically(strPath, strBytes.data(), strBytes.size(), strReason)) {
    strError = "cannot write \"" + strPath + "\": " + strReason;
    return FALSE;
  }
  return TRUE;
}
