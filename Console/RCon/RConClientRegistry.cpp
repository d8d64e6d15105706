/*
 * Keeps one table of command histories and one of favourites, searched linearly by client
 * identifier and filled on demand. A lookup that may create builds the object, loads the client's
 * file if the identifier yields a file name, and then adds the entry. SaveAll builds its names the
 * same way, so what one run saves the next one loads. Changes stay in memory until then, so a
 * caller that wants them kept calls SaveAll before Clear or destruction.
 */
#include "Console/RCon/RConClientRegistry.h"
#include "Console/RCon/RConCommandHistory.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Input/WindowSystem/WindowSystemRegistry.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

// The lock when there is one; a registry of one thread has none.
class CRegistryLock {
public:
  // Holds the mutex for its own lifetime, so that early returns release it too. Copying is deleted
  // because a copy would unlock a second time.
  explicit CRegistryLock(CSyncMutex *psm) : rl_psm(psm) {
    if (rl_psm != nullptr) rl_psm->Lock();
  }
  ~CRegistryLock() {
    if (rl_psm != nullptr) rl_psm->Unlock();
  }
  CRegistryLock(const CRegistryLock &) = delete;
  CRegistryLock &operator=(const CRegistryLock &) = delete;

private:
  CSyncMutex *rl_psm;
};

}  // namespace

// Without a slash or backslash the name stays one path component, and the ban on a leading dot
// rules out "." and "..". "map.host-1" passes; "a b" and ".cfg" fail.
BOOL rconIsPlainClientName(const char *strName) {
  if (strName == nullptr || strName[0] == 0 || strName[0] == '.') return FALSE;
  for (const char *pch = strName; *pch != 0; pch++) {
    const UBYTE ub = (UBYTE)*pch;
    if (!strIsLetter(ub) && !strIsDigit(ub) && ub != '.' && ub != '_' && ub != '-') return FALSE;
  }
  return TRUE;
}

// For the identifier "bob" the history template gives "Temp/RCon/History/bob.txt". Callers take an
// empty result as the sign to skip the file.
CString rconClientListFile(const char *strTemplate, const IDENT &idClient) {
  if (!rconIsPlainClientName(idClient.GetName())) return CString();
  return CString::PrintF(strTemplate, idClient.GetName());
}

CRConClientRegistry::CRConClientRegistry(CSyncMutex *psmLock) : rccr_psmLock(psmLock) {}

CRConClientRegistry::~CRConClientRegistry() { Clear(); }

// The destructor comes through here too, so the mutex must outlive the registry. Pointers handed
// out by GetHistory and GetFavorites are invalid afterwards.
void CRConClientRegistry::Clear(void) {
  CRegistryLock rl(rccr_psmLock);
  for (INDEX i = 0; i < rccr_aheHistories.Count(); i++) {
    memDeleteTypedObject(rccr_aheHistories[i].he_prcchHistory, mdTypeOf<CRConCommandHistory>());
  }
  for (INDEX i = 0; i < rccr_afeFavorites.Count(); i++) {
    memDeleteTypedObject(rccr_afeFavorites[i].fe_prcclFavorites, mdTypeOf<CRConCommandList>());
  }
  rccr_aheHistories.Clear();
  rccr_afeFavorites.Clear();
}

CRConCommandHistory *CRConClientRegistry::GetHistory(const IDENT &idClient, BOOL bCreate) {
  if (CODEGUARD_CHECK(idClient.IsEmpty())) return nullptr;
  CRegistryLock rl(rccr_psmLock);
  for (INDEX i = 0; i < rccr_aheHistories.Count(); i++) {
    if (rccr_aheHistories[i].he_idClient == idClient) return rccr_aheHistories[i].he_prcchHistory;
  }
  if (!bCreate) return nullptr;
  CRConCommandHistory *prcch = memNewTypedObject<CRConCommandHistory>(mdTypeOf<CRConCommandHistory>());
  const CString strFile = rconClientListFile(RCON_HISTORY_FILE, idClient);
  if (!strFile.IsEmpty()) prcch->rcch_rcclList.Load(strFile);
  // The array holds pointers, so a history already handed out stays in place when later clients
  // make the array grow.
  SHistoryEntry &he = rccr_aheHistories.Push();
  he.he_idClient = idClient;
  he.he_prcchHistory = prcch;
  return prcch;
}

CRConCommandList *CRConClientRegistry::GetFavorites(const IDENT &idClient, BOOL bCreate) {
  if (CODEGUARD_CHECK(idClient.IsEmpty())) return nullptr;
  CRegistryLock rl(rccr_psmLock);
  for (INDEX i = 0; i < rccr_afeFavorites.Count(); i++) {
    if (rccr_afeFavorites[i].fe_idClient == idClient) return rccr_afeFavorites[i].fe_prcclFavorites;
  }
  if (!bCreate) return nullptr;
  CRConCommandList *prccl = memNewTypedObject<CRConCommandList>(mdTypeOf<CRConCommandList>());
  const CString strFile = rconClientListFile(RCON_FAVORITES_FILE, idClient);
  if (!strFile.IsEmpty()) prccl->Load(strFile);
  SFavoritesEntry &fe = rccr_afeFavorites.Push();
  fe.fe_idClient = idClient;
  fe.fe_prcclFavorites = prccl;
  return prccl;
}

void CRConClientRegistry::SaveAll(void) {
  CRegistryLock rl(rccr_psmLock);
  // A run without a window (a dedicated server, a test) leaves the user's
  // files as they were.
  if (wnd_bWindowlessMode) return;
  for (INDEX i = 0; i < rccr_aheHistories.Count(); i++) {
    const CString strFile = rconClientListFile(RCON_HISTORY_FILE, rccr_aheHistories[i].he_idClient);
    if (!strFile.IsEmpty()) rccr_aheHistories[i].he_prcchHistory->rcch_rcclList.Save(strFile);
  }
  for (INDEX i = 0; i < rccr_afeFavorites.Count(); i++) {
    const CString strFile = rconClientListFile(RCON_FAVORITES_FILE, rccr_afeFavorites[i].fe_idClient);
    if (!strFile.IsEmpty()) rccr_afeFavorites[i].fe_prcclFavorites->Save(strFile);
  }
}
