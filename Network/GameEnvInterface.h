#pragma once
// What the engine uses of the game environment (the platform services):
// users' avatars and voice transmission, where the user's data is kept, and
// which storage the game-data manager uses.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CSmartObject;
class CGameDataManager;
class CGameDataManagerImp;
class CStringMap;

// Results of DecompressVoice.
#define GEV_VOICE_OK 0
#define GEV_VOICE_BUFFERTOOSMALL 1   // more samples than the buffer holds
#define GEV_VOICE_DATACORRUPTED 2    // not whole samples

// States of a leaderboard write (GetLeaderboardWriteStatus).
#define GEV_WRITE_PENDING 1
#define GEV_WRITE_SUCCEEDED 2
#define GEV_WRITE_FAILED 3

// Bit of GetFlags: the level list is not loaded at start-up.
#define GEF_NOLEVELLISTATSTARTUP (1UL << 0)

class CGameEnvInterface {
public:
  virtual ~CGameEnvInterface() = default;
  // The user's small avatar texture; null when none is known. The default
  // environment knows none.
  virtual CSmartObject *GetUserAvatarTexture(INDEX iUser) { (void)iUser; return nullptr; }
  // Voice transmission of a local user; the default environment has none.
  virtual void StartVoiceTransmission(INDEX iUser) { (void)iUser; }
  virtual void StopVoiceTransmission(INDEX iUser) { (void)iUser; }
  // The user whose voice is sent.
  virtual INDEX GetActiveUser(void) { return 0; }
  // Decompresses a received block of voice into the buffer: 0 with the bytes
  // written, else an error code (GEV_VOICE_). The default environment sends
  // its voice uncompressed: the payload is 16-bit PCM in the voice sound's
  // format (11025 Hz, mono), copied when it fits and is whole samples.
  virtual INDEX DecompressVoice(const void *pvCompressed, ULONG ulCompressedBytes, void *pvBuffer,
                                ULONG ulBufferBytes, ULONG &ulWritten);

  // The game-data manager of this environment (owned; null until made).
  CGameDataManager *gei_pgdmManager = nullptr;

  // The folder (a system path, no trailing "/") that holds the users' data;
  // bPerUser tells whether it already belongs to one user. The default is
  // the user's data folder of the system, which is per user.
  virtual CString GetUserDataFolder(BOOL &bPerUser);
  // The signed-in user as text: the user number in decimal by default.
  virtual CString GetUserIdentifier(void);
  virtual INDEX GetUserNumber(void) { return 0; }
  // Whether the platform names the players (then GetPlayerName, by player
  // index or client slot, which are the same number, is the name to show);
  // the default environment does not, and names nobody.
  virtual BOOL ProvidesPlayerNames(void) { return FALSE; }
  virtual CString GetPlayerName(INDEX iPlayer) { (void)iPlayer; return CString(); }
  // GEF_ flags; none by default.
  virtual ULONG GetFlags(void) { return 0; }
  // A new storage implementation for the game-data manager, owned by the
  // caller: the disk store by default.
  virtual CGameDataManagerImp *CreateGameDataManagerImp(void);
  // The local user whose saved games and profile are used.
  virtual INDEX GetActiveUserIndex(void) { return 0; }
  // The folder of the environment's own configuration texts, handed over by
  // the game data's start-up; the default environment has none to read.
  virtual void SetConfigurationFolder(const CString &strFolder) { (void)strFolder; }
  // Whether the handler just registered for events of the named type must
  // wait for the first event; otherwise its owner runs it once at once. The
  // default environment sends no such events, so none waits.
  virtual BOOL MustHandlerWaitForEvent(const char *strEventType) { (void)strEventType; return FALSE; }

  // What the running game asks of the platform. Without a store there is no
  // platform session, no online service, no invitation, no overlay and no
  // rich presence: each of these does nothing or answers no, empty or 0.
  virtual void OnStartUp(void) {}
  virtual void LeavePlatformSession(void) {}
  virtual void OnStopLocalGame(void) {}
  virtual void OnWorldStopped(void) {}
  virtual BOOL IsSignedInUserAbsent(void) { return FALSE; }
  virtual BOOL IsConnectedToOnlineService(void) { return FALSE; }
  virtual void BeginLogon(void) {}
  virtual BOOL IsLogonPending(void) { return FALSE; }
  virtual INDEX GetLogonErrorCode(void) { return 0; }
  virtual void CancelLogon(void) {}
  // Runs the callbacks the platform's services have waiting (a logon's
  // progress among them); the default environment has none.
  virtual void RunCallbacks(void) {}
  virtual BOOL HasNetworkSessions(void) { return FALSE; }
  // Hands a pending invitation over once (its connection text), then
  // forgets it; FALSE when none is pending.
  virtual BOOL TakePendingInvitation(CString &strConnect) { (void)strConnect; return FALSE; }
  // The platform's text for a key ("ConnectionLost"); empty without one.
  virtual CString GetPlatformText(const char *strKey) { (void)strKey; return CString(); }
  virtual void SetRichPresence(INDEX iUser, const char *strKey, const char *strValue) {
    (void)iUser;
    (void)strKey;
    (void)strValue;
  }
  virtual BOOL IsOverlayShown(void) { return FALSE; }
  // The platform language as a locale name; empty without a store.
  virtual CString GetPlatformLanguage(void) { return CString(); }
  // Runs once at the end of the application's start-up; nothing by default.
  virtual void StartupHook(void) {}
  // Player slots (their platform names are GetPlayerName's): a slot's
  // identity text (its number by default) and a small state value (0 by
  // default).
  virtual CString GetSlotIdentity(INDEX iSlot);
  virtual INDEX GetSlotState(INDEX iSlot) { (void)iSlot; return 0; }

  // Achievements and leaderboards by name. Without a platform an award is
  // only logged, and every leaderboard write is taken as finished at once.
  virtual void AwardAchievement(INDEX iUser, const char *strName);
  // Requests writing a record of texts to a board for a user, keeping at
  // most ctMaxEntries of the user's entries; a handle of 0 or above to ask
  // the write's state by.
  virtual INDEX LeaderboardWrite(INDEX iUser, const char *strBoard, const CStringMap &smRecord, INDEX ctMaxEntries);
  // GEV_WRITE_ state of a write; a finished write's handle is used up.
  virtual INDEX GetLeaderboardWriteStatus(INDEX iHandle) { (void)iHandle; return GEV_WRITE_SUCCEEDED; }
};

// The current environment; the default one until a platform service sets its
// own (null restores the default).
CGameEnvInterface *genvGetCurrent(void);
void genvSetCurrent(CGameEnvInterface *pgei);
// The user's avatar texture through the current environment, or null.
CSmartObject *genvGetUserAvatarTexture(INDEX iUser);
// The current environment's active user index: 0 when awards and
// leaderboard writes are allowed.
INDEX genvGetActiveUserIndex(void);
// The current environment's platform language as a locale name, or empty.
CString genvGetPlatformLanguage(void);
void genvStartupHook(void);
// Through the current environment.
void genvAwardAchievement(INDEX iUser, const char *strName);
INDEX genvLeaderboardWrite(INDEX iUser, const char *strBoard, const CStringMap &smRecord, INDEX ctMaxEntries);
INDEX genvGetLeaderboardWriteStatus(INDEX iHandle);
