#pragma once
// The game environment: the one object through which every part of the
// program reaches the platform's services (identity and folders, sign-in,
// sessions, invitations, voice, achievements, leaderboards, overlay pages,
// the storage of saved games and the profile). The class itself is the
// default environment, used without a store platform: each operation has a
// harmless answer, sessions are found on the local network and achievements
// are only logged. Start-up makes the one instance (genvCreateInterface)
// and program end destroys it (genvDestroyInterface).
//
//   genvCreateInterface("Steam", "");
//   genvGetCurrent()->GetSocketsAPI()->CreateSocket();
//   genvDestroyInterface();
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Text/StringMap.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Memory/SmartObject.h"
#include "Engine/Core/System/GenericCallbackEvent.h"

class CGameDataManager;
class CGameDataManagerImp;
class CEnumeratedSession;
class CLocalSessionSearch;
class CNetworkMessage;
class ISocket;
class ISocketsAPI;

// Results of DecompressVoice.
#define GEV_VOICE_OK 0
#define GEV_VOICE_BUFFERTOOSMALL 1   // more samples than the buffer holds
#define GEV_VOICE_DATACORRUPTED 2    // not whole samples

// States of a leaderboard write (LeaderboardGetWriteStatus).
#define GEV_WRITE_PENDING 1
#define GEV_WRITE_SUCCEEDED 2
#define GEV_WRITE_FAILED 3

// Bit of GetFlags: the level list is not loaded at start-up.
#define GEF_NOLEVELLISTATSTARTUP (1UL << 0)
// Bit of GetFlags: the platform supplies the player's name (the menus do
// not edit it).
#define GEF_PLATFORM_PLAYER_NAME (1UL << 2)
// Bit of GetFlags: the platform has community sessions (a party) to show.
#define GEF_COMMUNITY_SESSIONS (1UL << 4)
// Bit of GetFlags: the platform carries voice chat (the voice options).
#define GEF_VOICE (1UL << 6)
// Bit of GetCapabilities: the platform sells downloadable content.
#define GEC_DOWNLOADABLE_CONTENT (1UL << 0)

// Bit of GetFlags: the menus list the achievements themselves (without it
// the platform's own view shows them).
#define GEF_ACHIEVEMENT_LIST (1UL << 5)

// The key of a leaderboard row that tells whether its score was written by
// an untouched program: a row so written holds this same text as the key's
// value; another non-empty value marks the row as tampered with.
#define GENV_LEADERBOARD_INTEGRITY "Untouched"

// One achievement of a user as the platform delivers it.
struct SGameEnvAchievement {
  CString gea_strName;
  BOOL gea_bAchieved = FALSE;
  // The platform delivers icons on its own schedule: null, or no texture
  // yet, until it has; the achievements screen swaps it in at its next
  // layout.
  Ptr<CSmartObject> gea_psoIcon;
  CString gea_strTitle;
  CString gea_strDescription;
};

// The game port of the program: servers listen on it (or the next free one).
#define GENV_GAME_PORT 25600

// Tells that the installed downloadable content may have changed; the
// game-data services rebuild the level list on it.
class CGameEnv_ChangedDLCEvent : public CGenericCallbackEvent {
public:
  CDataType *mdGetDataType(void) const override;
};

class CGameEnvInterface {
public:
  // The sockets of the network (owned; made by Initialize).
  ISocketsAPI *gei_psaSockets = nullptr;
  // The local user on whose behalf the menus and the game act.
  INDEX gei_iActiveUser = 0;
  // The session's advertised properties.
  CStringMap gei_smSessionProperties;
  // The holder of the game-data manager (owned; null until made).
  CGameDataManager *gei_pgdmManager = nullptr;
  // The search of the local network (owned; only while one runs).
  CLocalSessionSearch *gei_plssSearch = nullptr;

  CGameEnvInterface() = default;
  CGameEnvInterface(const CGameEnvInterface &) = delete;
  CGameEnvInterface &operator=(const CGameEnvInterface &) = delete;
  // Deletes the search, shuts the sockets down and deletes them and the
  // game-data manager.
  virtual ~CGameEnvInterface();
  // Makes and starts the UDP sockets and posts CGameEnv_ChangedDLCEvent.
  virtual BOOL Initialize(const char *strSettings);
  // Near the end of the application's start-up.
  virtual void OnApplicationInitialized(void) {}
  // 0 for the default environment.
  virtual INDEX GetEnvironmentKind(void) { return 0; }
  // The folder (a system path, no trailing "/") that holds the users' data;
  // bPlatformFolder tells whether it already belongs to one user. The
  // default is the user's data folder of the system, which is per user.
  virtual void GetUserDataFolder(CString &strFolder, BOOL &bPlatformFolder);
  // The folder of the environment's own configuration texts; the default
  // environment has none to read.
  virtual void LoadConfiguration(const char *strFolder) { (void)strFolder; }
  virtual void StartSignIn(void) {}
  virtual void Shutdown(void) {}
  virtual ISocketsAPI *GetSocketsAPI(void) { return gei_psaSockets; }
  virtual BOOL IsNetworkLinkUp(void) { return TRUE; }
  // Bytes from the engine's shared random generator.
  virtual void GenerateRandomBytes(void *pvBuffer, INDEX ctBytes);
  virtual UWORD GetGamePort(void) { return GENV_GAME_PORT; }
  virtual void OnServerStarted(void) {}
  virtual void OnClientStarted(const char *strServerAddress) { (void)strServerAddress; }
  virtual void OnSessionEnded(void) {}
  virtual void OnWorldLoaded(void) {}
  virtual void OnWorldStarted(void) {}
  virtual void OnClientSlotActivated(INDEX iClient) { (void)iClient; }
  virtual void OnClientDisconnected(INDEX iClient) { (void)iClient; }
  virtual BOOL AreAchievementsAvailable(INDEX iUser) { (void)iUser; return TRUE; }
  virtual BOOL IsUserOnline(INDEX iUser) { (void)iUser; return FALSE; }
  virtual BOOL CanPlayOnline(INDEX iUser, ULONG ulFlags) { (void)iUser; (void)ulFlags; return FALSE; }
  virtual BOOL IsUserSignedIn(INDEX iUser) { (void)iUser; return TRUE; }
  // Whether users sign in to the environment online (the store), so that a
  // user may lose the connection; the default environment is none.
  virtual BOOL IsOnlinePlatform(void) { return FALSE; }
  virtual void SetInPlatformSession(BOOL bInSession) { (void)bInSession; }
  virtual BOOL IsSignedIn(void) { return FALSE; }
  // Whether games are advertised and joined through the platform.
  virtual BOOL UsesPlatformSessions(void) { return FALSE; }
  virtual BOOL IsInPlatformSession(void) { return FALSE; }
  virtual BOOL IsOverlayActive(void) { return FALSE; }
  virtual BOOL IsSignInPending(void) { return FALSE; }
  // A new storage implementation for the game-data manager, owned by the
  // caller: the disk store by default.
  virtual CGameDataManagerImp *CreateGameDataManager(void);
  // The platform's own messages (none here) and its handling of them.
  virtual CNetworkMessage *CreateNetworkMessage(INDEX iType) { (void)iType; return nullptr; }
  virtual BOOL HandleNetworkMessage(CNetworkMessage *pnm) { (void)pnm; return FALSE; }
  virtual BOOL HandleEnumerationPacket(const void *pvPacket, ISocket *pso) {
    (void)pvPacket;
    (void)pso;
    return FALSE;
  }
  virtual void SetSessionAvailability(BOOL bFreePublicSlot, BOOL bFreePrivateSlot) {
    (void)bFreePublicSlot;
    (void)bFreePrivateSlot;
  }
  virtual INDEX GetSignInError(void) { return 0; }
  virtual void CancelSignIn(void) {}
  // Hands a pending invitation over once (its connection text), then
  // forgets it; FALSE when none is pending.
  virtual BOOL TakePendingInvitation(CString &strConnect) { (void)strConnect; return FALSE; }
  // Platform data of the connection handshake: none, and every peer passes.
  virtual void GetConnectResponseData(INDEX iClient, UBYTE *&pubData, SLONG &slSize) {
    (void)iClient;
    pubData = nullptr;
    slSize = 0;
  }
  virtual void GetChallengeRequestData(const UBYTE *pubRequest, SLONG slRequestSize, UBYTE *&pubData, SLONG &slSize) {
    (void)pubRequest;
    (void)slRequestSize;
    pubData = nullptr;
    slSize = 0;
  }
  virtual void HandleChallengeRequestData(INDEX iClient, const char *strPeer, const UBYTE *pubData, SLONG slSize) {
    (void)iClient;
    (void)strPeer;
    (void)pubData;
    (void)slSize;
  }
  virtual BOOL IsChallengeAllowed(INDEX iClient) { (void)iClient; return TRUE; }
  virtual BOOL IsChallengeComplete(INDEX iClient) { (void)iClient; return TRUE; }
  virtual void OnPlayerJoined(INDEX iPlayer) { (void)iPlayer; }
  virtual void OnPlayerLeft(INDEX iPlayer) { (void)iPlayer; }
  // The platform's name of a player (a player index and a client slot are
  // the same number); empty when the platform names nobody.
  virtual void GetPlayerName(CString &strName, INDEX iPlayer) {
    (void)iPlayer;
    strName = CString();
  }
  // A player's small avatar texture; null when none is known.
  virtual CSmartObject *GetPlayerAvatar(INDEX iPlayer) { (void)iPlayer; return nullptr; }
  // Stable texts of a local user and of a player: their numbers in decimal.
  virtual void GetUserIDText(CString &strText, INDEX iUser);
  virtual void GetPlayerIDText(CString &strText, INDEX iPlayer);
  virtual INDEX GetPlayerVoiceState(INDEX iPlayer) { (void)iPlayer; return 0; }
  // Voice recording of the active user; the default environment has none.
  virtual void StartVoiceTransmit(void) {}
  virtual void StopVoiceTransmit(void) {}
  virtual BOOL IsMicrophoneAvailable(void) { return FALSE; }
  virtual void SetVoiceOptions(BOOL bEnabled, BOOL bPushToTalk, FLOAT fSensitivity, BOOL bBoost,
                               FLOAT fTransmitVolume, FLOAT fReceiveVolume) {
    (void)bEnabled;
    (void)bPushToTalk;
    (void)fSensitivity;
    (void)bBoost;
    (void)fTransmitVolume;
    (void)fReceiveVolume;
  }
  virtual void StartMicrophoneTest(void) {}
  virtual void StopMicrophoneTest(void) {}
  virtual FLOAT GetMicrophoneLevel(void) { return 0.0f; }
  // The platform's text for a key ("ConnectionLost"); empty without one.
  virtual void GetPlatformText(CString &strText, const char *strKey) {
    (void)strKey;
    strText = CString();
  }
  virtual void ShowPlayerCard(const char *strIDText) { (void)strIDText; }
  virtual void ShowStorePage(INDEX iPage, ULONG ulFlags) { (void)iPage; (void)ulFlags; }
  virtual void ShowAchievements(void) {}
  virtual void ShowCommunitySessions(void) {}
  virtual void ShowParty(void) {}
  // The members of the user's party on the platform (none by default).
  virtual INDEX GetPartyMemberCount(void) { return 0; }
  virtual void ShowFriends(void) {}
  virtual INDEX GetInviteMode(void) { return 0; }
  // The local user whose saved games and profile are used: always 0 here,
  // whatever the active-user field holds.
  virtual INDEX GetActiveUserIndex(void) { return 0; }
  // The platform language as a locale name; empty without a store.
  virtual void GetLanguage(CString &strCode) { strCode = CString(); }
  virtual void MutePlayer(INDEX iPlayer) { (void)iPlayer; }
  virtual void UnmutePlayer(INDEX iPlayer) { (void)iPlayer; }
  virtual void LeaveLobby(void) {}
  virtual void SetSlotCounts(INDEX ctMaxPublic, INDEX ctFullPublic, INDEX ctMaxPrivate, INDEX ctFullPrivate) {
    (void)ctMaxPublic;
    (void)ctFullPublic;
    (void)ctMaxPrivate;
    (void)ctFullPrivate;
  }
  // Sets a session property: FALSE, and nothing changes, when it already
  // holds the value.
  virtual BOOL SetSessionProperty(const char *strName, const char *strValue);
  virtual void GetSessionProperties(CStaticStackArray<CString> &astrNames, CStaticStackArray<CString> &astrValues);
  // Achievements and leaderboards by name. Without a platform an award is
  // only logged, and every leaderboard write is taken as finished at once.
  virtual void AwardAchievement(INDEX iUser, const char *strName);
  virtual void GetAchievementStates(CStringMap &smStates) { (void)smStates; }
  // The user's achievements in the platform's order (the list is emptied
  // first) and their count; none before the user's statistics arrived, and
  // none without a platform.
  virtual INDEX GetAchievements(INDEX iUser, CStaticStackArray<SGameEnvAchievement> &agea) {
    (void)iUser;
    agea.Clear();
    return 0;
  }
  virtual void GetLeaderboardNames(CStaticStackArray<CString> &astrNames) { astrNames.Clear(); }
  // Requests writing a record of texts to a board for a user (priority: how
  // many of the user's entries the board keeps); a write handle to ask its
  // state by, 0 for no write.
  virtual INDEX LeaderboardWrite(INDEX iUser, const char *strBoard, const CStringMap &smRecord, INDEX iPriority);
  // GEV_WRITE_ state of a write; a finished write's handle is used up.
  virtual INDEX LeaderboardGetWriteStatus(INDEX iWrite) { (void)iWrite; return GEV_WRITE_SUCCEEDED; }
  virtual void LeaderboardRequest(const char *strBoard, BOOL bFriends, BOOL bAroundUser) {
    (void)strBoard;
    (void)bFriends;
    (void)bAroundUser;
  }
  // The user's own row (-1: none) and the rows fetched (-1 while unknown);
  // the default environment fetches none, so it has no own row.
  virtual INDEX LeaderboardGetOwnRow(void) { return -1; }
  virtual INDEX LeaderboardGetRowCount(void) { return 0; }
  virtual const CStringMap *LeaderboardGetRow(INDEX iRow) { (void)iRow; return nullptr; }
  virtual BOOL LeaderboardIsBusy(void) { return FALSE; }
  virtual BOOL LeaderboardHasFailed(void) { return FALSE; }
  virtual void LeaderboardCancel(void) {}
  // The search for sessions: the default environment searches the local
  // network (Network/Discovery/LocalSessionSearch.h) and uses no filters.
  // A new search replaces a running one; its results are taken once each,
  // in no defined order.
  virtual void StartSessionEnumeration(const CStringMap &smFilters);
  // Whether a search exists (from its start to its stop).
  virtual BOOL IsEnumerating(void) { return gei_plssSearch != nullptr; }
  // Whether the search stopped listening (or none runs).
  virtual BOOL IsEnumerationFinished(void);
  // The next result, owned by the caller; null when none waits.
  virtual CEnumeratedSession *TakeEnumeratedSession(void);
  // Deletes the search with the results not taken.
  virtual void StopSessionEnumeration(void);
  // The environment's step of a frame: the search's step.
  virtual void Update(void);

  // Further operations that the game and the engine ask for.
  // GEF_ flags; none by default.
  virtual ULONG GetFlags(void) { return 0; }
  // GEC_ bits of what the platform offers; none by default.
  virtual ULONG GetCapabilities(void) { return 0; }
  // The signed-in user as text: GetUserIDText of the active user.
  virtual CString GetUserIdentifier(void);
  // Whether the handler just registered for events of the named type must
  // wait for the first event; otherwise its owner runs it once at once. The
  // default environment sends no such events, so none waits.
  virtual BOOL MustHandlerWaitForEvent(const char *strEventType) { (void)strEventType; return FALSE; }
  // Decompresses a received block of voice into the buffer: 0 with the bytes
  // written, else an error code (GEV_VOICE_). The default environment sends
  // its voice uncompressed: the payload is 16-bit PCM in the voice sound's
  // format (11025 Hz, mono), copied when it fits and is whole samples.
  virtual INDEX DecompressVoice(const void *pvCompressed, ULONG ulCompressedBytes, void *pvBuffer,
                                ULONG ulBufferBytes, ULONG &ulWritten);
  // The player's presence as the platform shows it; nothing by default.
  virtual void SetRichPresence(INDEX iUser, const char *strKey, const char *strValue) {
    (void)iUser;
    (void)strKey;
    (void)strValue;
  }
  // The world of the game has stopped; nothing by default.
  virtual void OnWorldStopped(void) {}
};

// Makes the program's one environment: the name (the override text wins
// when it is not "*") names the module "Bin/GameEnv_<name>.module", whose
// "genvCreateInterface" makes the instance; Initialize gets the settings,
// and the game-data manager is installed. Logs "GameEnv API: %1"; a missing
// factory or a failed Initialize ends the program with a fatal error. A
// second call only trips the code guard.
void genvCreateInterface(const char *strName, const char *strSettings);
// Shuts the instance down and deletes it.
void genvDestroyInterface(void);
// The text that replaces start-up's name unless it is "*" (the start).
extern CString genv_strOverrideName;

// The one instance once made; before that the built-in default (for tests
// and tools), unless a test set its own (genvSetCurrent; null restores).
CGameEnvInterface *genvGetCurrent(void);
void genvSetCurrent(CGameEnvInterface *pgei);
// The current environment's GEF_ flags.
ULONG genvGetFeatureFlags(void);
// The current environment shows its achievements overlay (the default one
// has none).
void genvShowAchievementsOverlay(void);
// The holder of the instance's game-data manager; null before creation.
CGameDataManager *genvGetGameDataManager(void);

// Through the current environment.
CSmartObject *genvGetPlayerAvatar(INDEX iPlayer);
CString genvGetPlayerName(INDEX iPlayer);
INDEX genvGetActiveUserIndex(void);
CString genvGetLanguage(void);
void genvOnApplicationInitialized(void);
void genvAwardAchievement(INDEX iUser, const char *strName);
INDEX genvLeaderboardWrite(INDEX iUser, const char *strBoard, const CStringMap &smRecord, INDEX iPriority);
INDEX genvLeaderboardGetWriteStatus(INDEX iWrite);

// The game environment's settings, read by neither environment.
extern BOOL genv_bAutoLogin;
extern FLOAT genv_fVoiceThroughSpeakersVolume;
