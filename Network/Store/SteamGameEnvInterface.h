#pragma once
// The store environment: the game environment over the store platform's
// services (Platform/Store/, our loopback service). It owns one object per
// service area, makes them at Initialize, steps them every frame in Update
// and deletes them at Shutdown. The module's factory answers it only while
// genv_bLoopbackStore is 1; otherwise the default environment runs.
//
// Its operations are written by area: identity, start and step here
// (SteamGameEnvInterface.cpp), lobbies, the player table and invitations
// (SteamEnvSessions.cpp), voice (SteamEnvVoice.cpp), achievements and
// leaderboards (SteamEnvStats.cpp), the lobby search (SteamEnvSearch.cpp)
// and the profile's storage (SteamEnvStorage.cpp).
//
// Main thread only.

#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/NetworkConstants.h"

class CSteamStatsAndAchievements;
class CSteamLeaderboards;
class CSteamSession;
class CSteamMatchmakingQuery;
class CVoiceChatManager;
class CSteamPlayerTable;
class COnlineInvitation;
class CStoreService;

// The player indices of a game: the clients' 0 to 15 and the host's 16.
#define GENV_PLAYER_INDICES 17

// GetEnvironmentKind of the store environment.
#define GENV_KIND_STORE 110

// Whether the module's factory makes the store environment (start variable).
extern BOOL genv_bLoopbackStore;
// The rendezvous port of the loopback store on 127.0.0.1 (start variable:
// program tests give their own, so that their instances meet only each
// other).
extern INDEX genv_iLoopbackStorePort;

class CSteamGameEnvInterface : public CGameEnvInterface {
public:
  // The two callback registrations of the environment (overlay and lobby
  // join requests); -1 when not registered.
  INDEX sgei_iOverlayActivated = -1;
  INDEX sgei_iLobbyJoinRequested = -1;
  CSteamStatsAndAchievements *sgei_pssaStats = nullptr;
  CSteamLeaderboards *sgei_pslLeaderboards = nullptr;
  CSteamSession *sgei_pssSession = nullptr;
  CSteamMatchmakingQuery *sgei_psmqSearch = nullptr;
  CVoiceChatManager *sgei_pvcmVoice = nullptr;
  CSteamPlayerTable *sgei_pptPlayers = nullptr;
  BOOL sgei_bOverlayActive = FALSE;
  COnlineInvitation *sgei_poiPendingInvitation = nullptr;
  BOOL sgei_bInPlatformSession = FALSE;
  // The server's connections (by player index 0 to 16) already warned of
  // for a player or voice message in another player's name: one warning
  // per connection until its player leaves.
  BOOL sgei_abWarnedSender[GENV_PLAYER_INDICES] = {};

  // Registers the two callbacks with the running service (none yet: then at
  // Initialize).
  CSteamGameEnvInterface();
  ~CSteamGameEnvInterface() override;

  // Start, step, end and identity (SteamGameEnvInterface.cpp).
  BOOL Initialize(const char *strSettings) override;
  void Shutdown(void) override;
  void Update(void) override;
  INDEX GetEnvironmentKind(void) override { return GENV_KIND_STORE; }
  // Achievements (0x2), 0x4, leaderboards (0x8), the menus' achievement
  // list (0x20) and voice (0x40): 110.
  ULONG GetFlags(void) override { return 0x6EUL; }
  void GetUserDataFolder(CString &strFolder, BOOL &bPlatformFolder) override;
  BOOL IsUserOnline(INDEX iUser) override;
  BOOL IsSignedIn(void) override;
  // Whether the user is logged on to the store (the one local user).
  BOOL IsUserSignedIn(INDEX iUser) override {
    (void)iUser;
    return IsSignedIn();
  }
  BOOL IsOnlinePlatform(void) override { return TRUE; }
  BOOL CanPlayOnline(INDEX iUser, ULONG ulFlags) override;
  BOOL UsesPlatformSessions(void) override { return TRUE; }
  BOOL IsOverlayActive(void) override { return sgei_bOverlayActive; }
  void GetUserIDText(CString &strText, INDEX iUser) override;
  void GetPlatformText(CString &strText, const char *strKey) override;
  void ShowPlayerCard(const char *strIDText) override;
  void ShowAchievements(void) override;
  void ShowFriends(void) override;
  // The locale of the store's language ("english" gives "enu"), when the
  // content has that locale; else "".
  void GetLanguage(CString &strCode) override;
  // The locale code of a store language, matched without regard to case;
  // "" for a language the game does not speak.
  static const char *LanguageCode(const char *strStoreLanguage);

  // Lobbies, the player table and invitations (SteamEnvSessions.cpp).
  void OnServerStarted(void) override;
  void OnClientStarted(const char *strServerAddress) override;
  void OnSessionEnded(void) override;
  void SetInPlatformSession(BOOL bInSession) override;
  BOOL IsInPlatformSession(void) override;
  void LeaveLobby(void) override;
  void SetSlotCounts(INDEX ctMaxPublic, INDEX ctFullPublic, INDEX ctMaxPrivate, INDEX ctFullPrivate) override;
  BOOL SetSessionProperty(const char *strName, const char *strValue) override;
  void OnPlayerJoined(INDEX iPlayer) override;
  void OnPlayerLeft(INDEX iPlayer) override;
  void GetPlayerName(CString &strName, INDEX iPlayer) override;
  CSmartObject *GetPlayerAvatar(INDEX iPlayer) override;
  void GetPlayerIDText(CString &strText, INDEX iPlayer) override;
  BOOL TakePendingInvitation(CString &strConnect) override;
  BOOL HandleNetworkMessage(CNetworkMessage *pnm) override;
  // Makes the pending invitation point at a lobby (replacing any earlier).
  void SetPendingInvitation(UQUAD uqLobby);
  // The service the sessions work through: the lobby session's, else the
  // running one (null when none runs).
  CStoreService *GetSessionService(void) const;
  // The local user's identifier (0 without a service).
  UQUAD GetLocalUserID(void) const;

  // Voice (SteamEnvVoice.cpp).
  CNetworkMessage *CreateNetworkMessage(INDEX iType) override;
  INDEX GetPlayerVoiceState(INDEX iPlayer) override;
  void StartVoiceTransmit(void) override;
  void StopVoiceTransmit(void) override;
  BOOL IsMicrophoneAvailable(void) override;
  void SetVoiceOptions(BOOL bEnabled, BOOL bPushToTalk, FLOAT fSensitivity, BOOL bBoost, FLOAT fTransmitVolume,
                       FLOAT fReceiveVolume) override;
  void StartMicrophoneTest(void) override;
  void StopMicrophoneTest(void) override;
  FLOAT GetMicrophoneLevel(void) override;
  void MutePlayer(INDEX iPlayer) override;
  void UnmutePlayer(INDEX iPlayer) override;
  INDEX DecompressVoice(const void *pvCompressed, ULONG ulCompressedBytes, void *pvBuffer, ULONG ulBufferBytes,
                        ULONG &ulWritten) override;
  // The saved and command-line vo_ settings are in only by the end of the
  // program's start: applied again then.
  void OnApplicationInitialized(void) override;

  // Achievements and leaderboards (SteamEnvStats.cpp).
  void LoadConfiguration(const char *strFolder) override;
  void AwardAchievement(INDEX iUser, const char *strName) override;
  void GetAchievementStates(CStringMap &smStates) override;
  INDEX GetAchievements(INDEX iUser, CStaticStackArray<SGameEnvAchievement> &agea) override;
  void GetLeaderboardNames(CStaticStackArray<CString> &astrNames) override;
  INDEX LeaderboardWrite(INDEX iUser, const char *strBoard, const CStringMap &smRecord, INDEX iPriority) override;
  INDEX LeaderboardGetWriteStatus(INDEX iWrite) override;
  void LeaderboardRequest(const char *strBoard, BOOL bFriends, BOOL bAroundUser) override;
  INDEX LeaderboardGetOwnRow(void) override;
  INDEX LeaderboardGetRowCount(void) override;
  const CStringMap *LeaderboardGetRow(INDEX iRow) override;
  BOOL LeaderboardIsBusy(void) override;
  BOOL LeaderboardHasFailed(void) override;
  void LeaderboardCancel(void) override;

  // The lobby search (SteamEnvSearch.cpp).
  void StartSessionEnumeration(const CStringMap &smFilters) override;
  BOOL IsEnumerating(void) override;
  BOOL IsEnumerationFinished(void) override;
  CEnumeratedSession *TakeEnumeratedSession(void) override;
  void StopSessionEnumeration(void) override;
  BOOL HandleEnumerationPacket(const void *pvPacket, ISocket *pso) override;

  // The profile in remote storage (SteamEnvStorage.cpp).
  CGameDataManagerImp *CreateGameDataManager(void) override;

private:
  // Whether Initialize started the process's service (and Shutdown stops it).
  BOOL sgei_bStartedService = FALSE;

  // Deletes every service object, in the order of Shutdown (each may be null).
  void DeleteServices(void);
  // The two callbacks, with the running service; unregistering forgets them.
  void RegisterCallbacks(void);
  void UnregisterCallbacks(void);
  // Starts the service in the folder "Store" of the user's data folder
  // unless one runs; FALSE after one error line.
  BOOL StartService(void);
  // The lobby that the command line names becomes the pending invitation.
  void StartLobbyOfCommandLine(void);
};

// The store environment when it is the current one, else null.
CSteamGameEnvInterface *genvGetStore(void);
