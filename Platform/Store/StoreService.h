#pragma once
// The store platform's services, as a loopback of our own: the user's
// identity, callbacks and call results, peer-to-peer packets, lobbies, user
// statistics and achievements, leaderboards, remote storage and voice. Its
// state lives in a folder of the user's data folder; lobbies and packets go
// between the program instances of this machine over UDP on 127.0.0.1 (the
// first instance keeps the lobby directory on the rendezvous port). Nothing
// leaves the machine, and no overlay exists.
//
//   CStoreService ss;
//   SStoreSettings sset;
//   sset.sset_strFolder = "/home/user/.local/share/Vimo/Store";
//   std::string strError;
//   if (!ss.Start(sset, strError)) { ... }
//   const UQUAD uqCall = ss.Lobbies().CreateLobby(STO_LOBBY_PUBLIC, 4);
//   ss.RegisterCallResult(uqCall, [](const SStoreEvent &se) { ... });
//   ss.RunCallbacks();     // once a frame, on the main thread
//   ss.Stop();
//
// Main thread only, except the voice capture (its own SDL thread, behind
// the voice object's lock) and the directory (a thread of its own that
// shares nothing with the rest). Every event is queued by the service and
// handed to its handlers only inside RunCallbacks.

#include "Engine/Base/Types.h"
#include "Platform/Store/StoreEvents.h"
#include <functional>
#include <memory>
#include <string>

class CStoreLobbies;
class CStorePeerToPeer;
class CStoreUserStats;
class CStoreLeaderboards;
class CStoreRemoteStorage;
class CStoreVoice;
class CStoreRendezvous;

// The fixed port on 127.0.0.1 where the first instance keeps the lobby
// directory (outside the game's ports 25600 to 25604).
#define STO_RENDEZVOUS_PORT 25710
// The application number of this program in the store (GetAppID).
#define STO_APP_ID 0x0001B2F0UL

struct SStoreSettings {
  // The service's own folder (a system path): "Identity.bin", the
  // statistics file and "Cloud/" live in it; made when missing.
  std::string sset_strFolder;
  // The persona name of a new identity: the login name when empty, else
  // "Player".
  std::string sset_strPersonaName;
  // The rendezvous port (tests give their own so that runs do not meet).
  UWORD sset_uwRendezvousPort = STO_RENDEZVOUS_PORT;
};

typedef std::function<void(const SStoreEvent &se)> FStoreHandler;

class CStoreService {
public:
  CStoreService();
  ~CStoreService();  // stops the service when it runs
  CStoreService(const CStoreService &) = delete;
  CStoreService &operator=(const CStoreService &) = delete;

  // Loads (or makes) the identity, opens the peer socket and registers it
  // with the rendezvous (binding the rendezvous port itself when it is
  // free). FALSE with a one-line reason when the folder or the sockets
  // cannot be used.
  BOOL Start(const SStoreSettings &sset, std::string &strError);
  // Leaves every lobby, unregisters from the rendezvous, closes the
  // sockets and stops voice recording. Registrations are forgotten.
  void Stop(void);
  BOOL IsRunning(void) const;

  // Receives what the sockets hold, moves the service's timers on, then
  // calls the handlers of every queued event, in the order queued.
  void RunCallbacks(void);
  // Callbacks of a kind (every event of that kind) and call results (the
  // one event of an asynchronous call, by its call handle). A handle of 0
  // is never a call. Registrations return a number to unregister by.
  INDEX RegisterCallback(StoreEventKind sek, FStoreHandler fHandler);
  void UnregisterCallback(INDEX iRegistration);
  void RegisterCallResult(UQUAD uqCall, FStoreHandler fHandler);
  void UnregisterCallResult(UQUAD uqCall);
  // Queues an event for the next RunCallbacks (the service's parts use it;
  // tests post events as another instance would cause them).
  void PostEvent(const SStoreEvent &se);
  // A new call handle (never 0).
  UQUAD NewCallHandle(void);

  // The user.
  BOOL IsLoggedOn(void) const;
  UQUAD GetUserID(void) const;
  const std::string &GetPersonaName(void) const;
  // The name of another user this instance has heard of (through the
  // rendezvous or a lobby); "" for a stranger.
  std::string GetFriendPersonaName(UQUAD uqUser) const;
  // The user's data folder as the store gives it: the service folder's
  // parent with a trailing "/". FALSE when the service does not run.
  BOOL GetUserDataFolder(std::string &strFolder) const;
  // "english": the store has no other language here.
  const char *GetCurrentGameLanguage(void) const { return "english"; }
  ULONG GetAppID(void) const { return STO_APP_ID; }
  // No overlay exists: these do nothing, and no overlay event is posted.
  void ActivateGameOverlay(const char *strDialog) { (void)strDialog; }
  void ActivateGameOverlayToUser(const char *strDialog, UQUAD uqUser) {
    (void)strDialog;
    (void)uqUser;
  }
  // Whether the user speaks in the game (kept for the talking state).
  void SetInGameVoiceSpeaking(BOOL bSpeaking);
  BOOL IsInGameVoiceSpeaking(void) const;
  // Avatars do not exist: 0.
  INDEX GetFriendAvatar(UQUAD uqUser) const {
    (void)uqUser;
    return 0;
  }

  // The service's areas (valid while the object lives).
  CStoreLobbies &Lobbies(void);
  CStorePeerToPeer &PeerToPeer(void);
  CStoreUserStats &UserStats(void);
  CStoreLeaderboards &Leaderboards(void);
  CStoreRemoteStorage &RemoteStorage(void);
  CStoreVoice &Voice(void);

  // The folder given to Start.
  const std::string &GetFolder(void) const;
  // The instance's side of the rendezvous (its sockets and the directory).
  CStoreRendezvous &Rendezvous(void);

private:
  struct SPrivate;
  std::unique_ptr<SPrivate> ss_pPrivate;
  friend class CStoreRendezvous;
};

// Where the service's error and warning lines go: the store environment
// registers the engine's log at its start (Platform includes nothing above
// it). Without a hook the lines are dropped. A line ends with "\n".
#define STO_LOG_ERROR 0
#define STO_LOG_WARNING 1
#define STO_LOG_INFO 2
typedef void (*FStoreLogHook)(INDEX iLevel, const char *strLine);
void stoSetLogHook(FStoreLogHook fHook);
void stoLog(INDEX iLevel, const std::string &strLine);

// The process's running service, or null: set by stoStartService and
// cleared by stoStopService (the store environment's start and end).
CStoreService *stoGetService(void);
BOOL stoStartService(const SStoreSettings &sset, std::string &strError);
void stoStopService(void);
