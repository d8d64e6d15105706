/*
 * The service owns one object for each area and ties them together: Start loads the identity and
 * opens the rendezvous, RunCallbacks moves everything on once a frame, and Stop takes it down in
 * order. The areas reach each other through the service, post their events into its one queue, and
 * depend on bRunning to know whether there is a user. At the end of the file a single process-wide
 * service and the log hook are kept for callers without an object of their own.
 */
#include "Platform/Store/StoreService.h"
#include "Platform/Store/StoreEventQueue.h"
#include "Platform/Store/StoreIdentity.h"
#include "Platform/Store/StoreLeaderboards.h"
#include "Platform/Store/StoreLobbies.h"
#include "Platform/Store/StorePeerToPeer.h"
#include "Platform/Store/StoreRemoteStorage.h"
#include "Platform/Store/Rendezvous/StoreRendezvous.h"
#include "Platform/Store/StoreUserStats.h"
#include "Platform/Store/StoreVoice.h"

// The parts receive the service while ss_pPrivate is still being set, so their constructors may
// keep the reference but must not call the service through it. Members are destroyed in reverse
// order, which leaves the event queue until last.
struct CStoreService::SPrivate {
  explicit SPrivate(CStoreService &ss)
    : rendezvous(ss), lobbies(ss), peers(ss), stats(ss), boards(ss), storage(ss), voice(ss) {}
  CStoreEventQueue events;
  CStoreRendezvous rendezvous;
  CStoreLobbies lobbies;
  CStorePeerToPeer peers;
  CStoreUserStats stats;
  CStoreLeaderboards boards;
  CStoreRemoteStorage storage;
  CStoreVoice voice;
  std::string strFolder;
  SStoreIdentity identity;
  BOOL bRunning = FALSE;
  BOOL bSpeaking = FALSE;
};

CStoreService::CStoreService() : ss_pPrivate(std::make_unique<SPrivate>(*this)) {}
// Stop runs in the destructor's body, while the parts still exist and can reach each other through
// the service.
CStoreService::~CStoreService() { Stop(); }

BOOL CStoreService::Start(const SStoreSettings &sset, std::string &strError) {
  strError.clear();
  Stop();
  SPrivate &sp = *ss_pPrivate;
  // Trailing slashes are cut, "/a/Store//" becoming "/a/Store", because GetUserDataFolder takes
  // the last slash as the end of the parent folder.
  std::string strFolder = sset.sset_strFolder;
  while (strFolder.size() > 1 && strFolder.back() == '/') strFolder.pop_back();
  if (strFolder.empty()) {
    strError = "the store service has no folder";
    return FALSE;
  }
  if (!stoLoadIdentity(strFolder, sset.sset_strPersonaName, sp.identity, strError)) return FALSE;
  sp.strFolder = strFolder;
  // Running from here: the registration sent while opening carries the user.
  sp.bRunning = TRUE;
  sp.rendezvous.sr_fOnRegistered = [this]() { ss_pPrivate->lobbies.OnRegistered(); };
  if (!sp.rendezvous.Open(sset.sset_uwRendezvousPort != 0 ? sset.sset_uwRendezvousPort : STO_RENDEZVOUS_PORT,
                          strError)) {
    // A failed Open is undone by hand, since Stop is not called here. The identity is reset too,
    // as GetPersonaName returns it without looking at bRunning.
    sp.rendezvous.sr_fOnRegistered = nullptr;
    sp.bRunning = FALSE;
    sp.identity = SStoreIdentity();
    return FALSE;
  }
  return TRUE;
}

void CStoreService::Stop(void) {
  SPrivate &sp = *ss_pPrivate;
  if (!sp.bRunning) return;
  sp.voice.StopVoiceRecording();
  // The lobbies are left while the rendezvous is still open and bRunning still TRUE, as GetUserID
  // answers 0 afterwards. The events are cleared after these steps so that nothing they post
  // survives.
  sp.lobbies.Reset(TRUE);
  sp.peers.Reset();
  sp.rendezvous.Close();
  sp.rendezvous.sr_fOnRegistered = nullptr;
  sp.events.Clear();
  sp.bRunning = FALSE;
  sp.bSpeaking = FALSE;
}

BOOL CStoreService::IsRunning(void) const { return ss_pPrivate->bRunning; }

void CStoreService::RunCallbacks(void) {
  SPrivate &sp = *ss_pPrivate;
  if (sp.bRunning) {
    // Pumping comes before the steps, so an answer already waiting in a socket is taken before a
    // timeout can give up on it, and its event goes out in this same call.
    sp.rendezvous.Pump();
    sp.rendezvous.Step();
    sp.lobbies.Step();
    sp.peers.Step();
  }
  // Outside the check: events posted while the service is stopped are still handed out.
  sp.events.Dispatch();
}

INDEX CStoreService::RegisterCallback(StoreEventKind sek, FStoreHandler fHandler) {
  return ss_pPrivate->events.RegisterCallback(sek, std::move(fHandler));
}
void CStoreService::UnregisterCallback(INDEX iRegistration) { ss_pPrivate->events.UnregisterCallback(iRegistration); }
void CStoreService::RegisterCallResult(UQUAD uqCall, FStoreHandler fHandler) {
  ss_pPrivate->events.RegisterCallResult(uqCall, std::move(fHandler));
}
void CStoreService::UnregisterCallResult(UQUAD uqCall) { ss_pPrivate->events.UnregisterCallResult(uqCall); }
void CStoreService::PostEvent(const SStoreEvent &se) { ss_pPrivate->events.Post(se); }
UQUAD CStoreService::NewCallHandle(void) { return ss_pPrivate->events.NewCallHandle(); }
BOOL CStoreService::IsLoggedOn(void) const { return ss_pPrivate->bRunning; }
UQUAD CStoreService::GetUserID(void) const { return ss_pPrivate->bRunning ? ss_pPrivate->identity.si_uqUser : 0; }
const std::string &CStoreService::GetPersonaName(void) const { return ss_pPrivate->identity.si_strPersona; }

std::string CStoreService::GetFriendPersonaName(UQUAD uqUser) const {
  const SPrivate &sp = *ss_pPrivate;
  if (!sp.bRunning) return "";
  if (uqUser == sp.identity.si_uqUser) return sp.identity.si_strPersona;
  SStoreMember sm;
  if (sp.rendezvous.FindUser(uqUser, sm)) return sm.sm_strPersona;
  return sp.lobbies.FindPersona(uqUser);
}

BOOL CStoreService::GetUserDataFolder(std::string &strFolder) const {
  strFolder.clear();
  if (!ss_pPrivate->bRunning) return FALSE;
  const std::string &strOwn = ss_pPrivate->strFolder;
  // "/home/u/Store" gives "/home/u/", and a bare "Store" gives "./".
  const size_t iSlash = strOwn.rfind('/');
  strFolder = iSlash == std::string::npos ? std::string("./") : strOwn.substr(0, iSlash + 1);
  return TRUE;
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
CStoreRendezvous &CStoreService::Rendezvous(void) { return ss_pPrivate->rendezvous; }

namespace {
std::unique_ptr<CStoreService> sto_pService;
FStoreLogHook sto_fLogHook = nullptr;
}  // namespace

CStoreService *stoGetService(void) { return sto_pService.get(); }

BOOL stoStartService(const SStoreSettings &sset, std::string &strError) {
  // The old service goes first, so that its sockets are closed before the new one opens its own.
  // If Start then fails, no service is left and stoGetService returns null.
  stoStopService();
  auto pService = std::make_unique<CStoreService>();
  if (!pService->Start(sset, strError)) return FALSE;
  sto_pService = std::move(pService);
  return TRUE;
}

void stoStopService(void) { sto_pService.reset(); }

void stoSetLogHook(FStoreLogHook fHook) { sto_fLogHook = fHook; }
void stoLog(INDEX iLevel, const std::string &strLine) {
  // The text belongs to the caller's string, so a hook that keeps the line must copy it.
  if (sto_fLogHook != nullptr) sto_fLogHook(iLevel, strLine.c_str());
}
