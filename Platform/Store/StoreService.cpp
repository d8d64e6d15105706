#include "Platform/Store/StoreService.h"
#include "Platform/Store/StoreLeaderboards.h"
#include "Platform/Store/StoreLobbies.h"
#include "Platform/Store/StorePeerToPeer.h"
#include "Platform/Store/StoreRemoteStorage.h"
#include "Platform/Store/StoreUserStats.h"
#include "Platform/Store/StoreVoice.h"

struct CStoreService::SPrivate {
  explicit SPrivate(CStoreService &ss)
    : lobbies(ss), peers(ss), stats(ss), boards(ss), storage(ss), voice(ss) {}
  CStoreLobbies lobbies;
  CStorePeerToPeer peers;
  CStoreUserStats stats;
  CStoreLeaderboards boards;
  CStoreRemoteStorage storage;
  CStoreVoice voice;
  std::string strFolder;
  std::string strPersona;
  BOOL bSpeaking = FALSE;
};

CStoreService::CStoreService() : ss_pPrivate(std::make_unique<SPrivate>(*this)) {}
CStoreService::~CStoreService() { Stop(); }
BOOL CStoreService::Start(const SStoreSettings &sset, std::string &strError) {
  (void)sset;
  strError = "the store service is not built";
  return FALSE;
}
void CStoreService::Stop(void) {}
BOOL CStoreService::IsRunning(void) const { return FALSE; }
void CStoreService::RunCallbacks(void) {}
INDEX CStoreService::RegisterCallback(StoreEventKind sek, FStoreHandler fHandler) {
  (void)sek;
  (void)fHandler;
  return -1;
}
void CStoreService::UnregisterCallback(INDEX iRegistration) { (void)iRegistration; }
void CStoreService::RegisterCallResult(UQUAD uqCall, FStoreHandler fHandler) {
  (void)uqCall;
  (void)fHandler;
}
void CStoreService::UnregisterCallResult(UQUAD uqCall) { (void)uqCall; }
void CStoreService::PostEvent(const SStoreEvent &se) { (void)se; }
UQUAD CStoreService::NewCallHandle(void) { return 1; }
BOOL CStoreService::IsLoggedOn(void) const { return FALSE; }
UQUAD CStoreService::GetUserID(void) const { return 0; }
const std::string &CStoreService::GetPersonaName(void) const { return ss_pPrivate->strPersona; }
std::string CStoreService::GetFriendPersonaName(UQUAD uqUser) const {
  (void)uqUser;
  return "";
}
BOOL CStoreService::GetUserDataFolder(std::string &strFolder) const {
  strFolder.clear();
  return FALSE;
}
void CStoreService::SetInGameVoiceSpeaking(BOOL bSpeaking) { ss_pPrivate->bSpeaking = bSpeaking; }
BOOL CStoreService::IsInGameVoiceSpeaking(void) const { return ss_pPrivate->bSpeaking; }
CStoreLobbies &CStoreService::Lobbies(void) { return ss_pPrivate->lobbies; }
CStorePeerToPeer &CStoreService::PeerToPeer(void) { return ss_pPrivate->peers; }
CStoreUserStats &CStoreService::UserStats(void) { return ss_pPrivate->stats; }
CStoreLeaderboards &CStoreService::Leaderboards(void) { return ss_pPrivate->boards; }
CStoreRemoteStorage &CStoreService::RemoteStorage(void) { return ss_pPrivate->storage; }
CStoreVoice &CStoreService::Voice(void) { return ss_pPrivate->voice; }
const std::string &CStoreService::GetFolder(void) const { return ss_pPrivate->strFolder; }

CStoreService *stoGetService(void) { return nullptr; }
BOOL stoStartService(const SStoreSettings &sset, std::string &strError) {
  (void)sset;
  strError = "the store service is not built";
  return FALSE;
}
void stoStopService(void) {}

namespace {
FStoreLogHook sto_fLogHook = nullptr;
}
void stoSetLogHook(FStoreLogHook fHook) { sto_fLogHook = fHook; }
void stoLog(INDEX iLevel, const std::string &strLine) {
  if (sto_fLogHook != nullptr) sto_fLogHook(iLevel, strLine.c_str());
}
