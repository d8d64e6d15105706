#pragma once
// The running game: what the main loop steps and draws every frame. It owns
// the simulation, the network interface, the state queue, the game
// parameters, the game console and chat window, the controllers and their
// bindings, and it starts, stops and ends games in every form (single
// player, dedicated server, server, client, demo, the menus).

#include "Game/Project/Running/ProjectInstance.h"
#include "Game/Rules/ProjectParams.h"
#include "Game/Stats/GameStats.h"
#include "Game/States/StateQueue.h"
#include "Game/Instance/GameConsoleHolder.h"
#include "Game/Instance/Chat/ChatBox.h"
#include "Game/Menus/MenuSimulation.h"
#include "Game/Menus/Screens/Dialogs/MessageBoxResult.h"
#include "Game/Menus/Screens/Dialogs/ChoiceBoxResult.h"
#include "Engine/Core/Threads/LoadingTasks.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Game/Saving/SavingIndicator.h"
#include "Game/Player/Inventory/OrvantaMessageHolder.h"
#include <memory>

class CNetworkInterface;
class CInputController;
class CSystemController;
class CInputBindings;
class CResource;
class CDemoContext;
class CJorrMoviePlayer;
class CBaseMovie;
class CDrawPort;
class CNotificator;
class CBaseMenuEventCallback;
class CMenuParamHolder;
struct SConnectTarget;

// Stop modes of the simulation step.
#define PSM_NONE     0
#define PSM_ATTIME   1
#define PSM_NOMENUS  2
#define PSM_STOPPING 3


// Steps of the start sequence; SSQ_DONE is final.
#define SSQ_BOOT 0
#define SSQ_BOOTING 1
#define SSQ_MENUSIM 2
#define SSQ_ASSISTANT 3
#define SSQ_DONE 4

class CProjectInstance : public CGameProjectInstance {
public:
  BOOL pi_bRunning = FALSE;
  BOOL pi_bAppActive = FALSE;
  BOOL pi_bDedicatedServer = FALSE;
  BOOL pi_bStartedFromParams = FALSE;
  BOOL pi_bLeaving = FALSE;
  // The profile options the player's character holds: 0 once it was given
  // them (its spawn and a load do that), -1 when an option screen changed
  // them since; the next simulation step gives them again.
  INDEX pi_iOptionIndex = 0;
  INDEX pi_iStopMode = PSM_NONE;
  Time pi_tmStopTime;
  BOOL pi_bQuickLoading = FALSE;
  // A quick load's world resource as the stock holds it under its name
  // (never the running world), kept loaded with the files it uses until the
  // new world has started or the game stops.
  Ptr<CResource> pi_presQuickLoadWorld;
  BOOL pi_bStartedUp = FALSE;
  // The staged start-up: 0 before it, 1 and 2 while the shaders and the
  // input are made, 3 once StartUp is done, 4 once the menus have their
  // resources. The menus wait below 3.
  INDEX pi_iStartUpPhase = 0;
  // The simulation step does not step the world while above 0.
  INDEX pi_ctSimulationBlocks = 0;
  // A stop or an end of the game asked for while the simulation was inside
  // its step, carried out once the step is over.
  BOOL pi_bStopAfterStep = FALSE;
  BOOL pi_bEndAfterStep = FALSE;
  CGameConsoleHolder pi_gchConsole;
  CChatBox pi_ccChat;
  CProjectParams *pi_pppParams = nullptr;  // owned
  // A cooperative campaign's statistics of the finished levels, carried
  // from one world's game information to the next; null when none.
  std::unique_ptr<CGameStats> pi_pgsCarriedStats;
  CString pi_strStartOptions;
  BOOL pi_bMouseInside = FALSE;
  PIX pi_pixMouseX = 0, pi_pixMouseY = 0;
  PIX pi_pixRawMouseX = 0, pi_pixRawMouseY = 0;
  CInputController *pi_picController = nullptr;  // owned
  CSystemController *pi_pscSystem = nullptr;     // owned
  CInputBindings *pi_pibSystemBindings = nullptr;  // owned
  CInputBindings *pi_pibMenuBindings = nullptr;    // owned
  CNetworkInterface *pi_pniNetwork = nullptr;      // owned
  CDemoContext *pi_pdcDemo = nullptr;              // owned
  CJorrMoviePlayer *pi_pjmpMovies = nullptr;       // owned; made by the start-up
  BOOL pi_bMovieStatistics = FALSE;                // the frame-rate overlay over movies
  CJorrStateQueue pi_jsqStates;
  CString pi_strSessionLabel;
  BOOL pi_bLoadingScreenSkipped = FALSE;
  // The loading screen was opened for the load in progress and releases it;
  // otherwise the simulation step takes the load once it is there. The
  // number counts the loads, so that a loading screen let go late speaks
  // for its own load only.
  BOOL pi_bLoadingScreenReleases = FALSE;
  INDEX pi_iLoadNumber = 0;
  // The saving in progress and what it shows.
  CSavingIndicator pi_siSaving;
  // The boot logos of the loading screens.
  Ptr<CResource> pi_aptxLogos[4];
  // The text box shown over the game (its name and text); empty for none.
  CString pi_strTextBoxName;
  CString pi_strTextBoxText;
  // The rating-board logo is shown before the others.
  BOOL pi_bRatingLogoQueued = FALSE;
  // A dedicated server had players in the last frame.
  BOOL pi_bPlayersPresent = FALSE;
  // The start sequence: its step, the boot stage it waits for, the menus'
  // simulations it starts and the weapons' parameters it obtains.
  INDEX pi_iStartSequence = SSQ_BOOT;
  SBootStage pi_bsBoot;
  CMenuInstance pi_miMenus;
  CStaticStackArray<Ptr<CResource>> pi_apWeaponParams;
  // The boxes the game opened, at most one of each.
  std::unique_ptr<CMessageBoxResult> pi_pmbrMessageBox;
  std::unique_ptr<CChoiceBoxResult> pi_pcbrChoiceBox;
  // The notifications for the player (owned), and the callbacks that the
  // boxes' events are delivered to (their owners add and remove them).
  std::unique_ptr<CNotificator> pi_pntNotificator;
  CStaticStackArray<CBaseMenuEventCallback *> pi_apmecMenuCallbacks;
  // The host was warned that it is off-line; cleared once it is online.
  BOOL pi_bServerOfflineNotified = FALSE;
  // Holds taken on the project by screens that wait for it (the connecting
  // screen while a client connects); never below 0.
  INDEX pi_ctHolds = 0;
  void Hold(void) { pi_ctHolds++; }
  void ReleaseHold(void) {
    if (pi_ctHolds > 0) pi_ctHolds--;
  }
  // The assistant's messages of a game that is not single player (a
  // single-player game keeps them in the player's inventory, and carries
  // them here between levels).
  COrvantaMessageHolder pi_nmhOrvantaMessages;

  // Makes itself the current project instance, with an empty queue, new
  // default parameters, the game console ("local", "GameConsole") and the
  // chat window.
  CProjectInstance();
  ~CProjectInstance() override;
  CDataType *mdGetDataType(void) const override;

  void InitializeMenus(void) override;
  void OnProjectLoaded(void) override;
  void StartGame(const CString &strOptions) override;
  void RestartWorld(void) override;
  void StartWithParams(IProjectParams *ppp) override;
  void StartDemoMode(FLOAT fTimeout, BOOL bKiosk) override;
  void SetNetworkValues(INDEX i0, INDEX i1, INDEX i2) override;
  BOOL SimulationStep(void) override;
  void Render(CDrawPort *pdp) override;
  void OnInputEvent(const ULONG *pulKeyEvent) override;
  void OnWindowMoved(PIX pixX, PIX pixY, ULONG ulKind, PIX pixWidth, PIX pixHeight) override;
  void EndGame(void) override;
  // The game's end, as its rules tell it: every screen closes and the
  // statistics page opens locked; a server leaves 2 s of real time later, a
  // client leaves its server now, and a local game stops once the page has
  // closed.
  void OnEndOfGame(void);
  void RequestQuit(void) override;
  BOOL Activate(void) override;
  BOOL Deactivate(void) override;
  BOOL OnWorldLoading(const CString &strWorld) override;
  void OnWorldStarted(void) override;
  BOOL OnLevelFinished(const CString &strNextWorld) override;
  void MakeCurrent(void) override;
  void ReleaseCurrent(void) override;
  void OnAppActivated(void) override;
  void OnAppDeactivated(void) override;
  BOOL IsAppActive(void) override { return pi_bAppActive; }
  void UpdatePresence(void) override;
  // Sets the session properties that a hosted game advertises (searches of
  // the local network read them): "Presence", "GameType", "GameMode",
  // "Difficulty", "DifficultyCustomized", "Scoremultiplier" and "Level".
  void PublishSessionProperties(void);
  CString GetSessionLabel(void) override { return pi_strSessionLabel; }
  void OnMessage(const char *strMessage, const CVariantList &vlArguments) override;
  CString GetConnectionData(void) override;
  void SetConnectionData(const CString &strData) override;
  BOOL IsGameRunning(void) override;
  INDEX GetPlayerIndex(void) override;
  CPlayerPuppetEntity *GetPlayerPuppet(void) override;
  // ---- The assistant's messages (InstanceOrvantaMessages.cpp) ----
  // The puppet of the player this machine controls: the brain the current
  // controller names, when it is a player controller; null while a demo
  // plays and without such a puppet.
  CPlayerPuppetEntity *GetLocalPlayerPuppet(void);
  // The holder the assistant's browser shows: in a single-player game the
  // local player's own; otherwise, or without that player, the instance's,
  // made and reset when it has no themes (its first use, or after its
  // messages were handed to a player).
  COrvantaMessageHolder *GetActiveOrvantaMessageHolder(void);
  void DrawBenchmarkReport(CDrawPort *pdp) override;
  void EndBenchmarkFrame(void) override;

  void StartUp(void);
  // Appends a page for each boot logo the content has; the rating-board
  // logo only without its marker file.
  void QueueBootLogos(void);
  // One step of the start sequence (each frame).
  void StepStartSequence(void);
  // The message box: 0 when opened now, -1 while open, 1 once answered
  // (which forgets it).
  INDEX ShowMessageBox(const char *strMessage);
  void CloseMessageBox(void);
  // The choice box: -1 when opened now and while open, then the chosen
  // choice's number once (which forgets it). Choices are numbered from 0 in
  // order; the two further numbers are accepted and not used.
  INDEX ShowChoiceBox(const char *strTitle, const CStaticStackArray<CString> &astrChoices, INDEX iFurther1,
                      INDEX iFurther2);
  void CloseChoiceBox(void);
  // A world (empty: the default level), or a saved game's file with the
  // saved game, which resumes its world.
  void StartSinglePlayer(const CString &strFile, CSavedGame *psg);
  // The single-player start of a loaded saved game (its file and record);
  // then the player takes the profile's settings.
  void StartLoadedGame(const CString &strFile, CSavedGame *psg);
  // The player controller passes the profile's settings to its player (not
  // while a demo plays): after a load and after the name or model changed.
  void ApplyProfileSettingsToPlayer(void);
  void StartServer(const CString &strWorld);
  void StartClient(const SConnectTarget &ct);
  void StartDemoPlayback(const CString &strDemo);
  // Stops the game: the simulation, its world and the network interface go.
  // Asked for while the simulation is inside its step (as the end of the
  // game is too), it waits for the step to end; a start asked for there is
  // refused (code guard).
  void StopGame(void);
  BOOL IsSimulationInStep(void) const;
  // Carries out the stop or end that waited for the step.
  void RunStopAfterStep(void);
  void OpenMenu(const char *strScreen, FLOAT fValue, const CMenuParamHolder *pmphParams);
  // Logs on to the online service, waiting at most 10 s; FALSE (the default
  // menu opened with a popup) when the user is not logged on then.
  BOOL WaitForOnlineLogon(void);
  // The free camera's view of the current world into the current draw port.
  void DrawGameView(void);
  void StartFromMenu(IProjectParams *ppp);
  void UpdateInputCapture(BOOL bWanted);
  // The element of the skin table that stands in for the named element
  // while blood and gore are limited (prj_iBloodAndGoreSkin).
  const CString *GetBloodAndGoreSubstitute(const CString &strElement);
  // Starts leaving the game: a hosting network session tells its clients
  // that the server shuts down (the stop follows once it is gone); else the
  // platform session is left and the game stops now.
  void BeginLeaving(void);
  // Parts of the simulation step. The stop modes: TRUE when the game was
  // stopped and the frame's game work ends.
  BOOL StepStopMode(void);
  // Lets a finished world load be taken over where nobody else does.
  void ReleaseFinishedLoad(void);
  // Whether the interface holds the game this frame (bSaving: the saving
  // indicator still shows).
  BOOL IsHeldByInterface(BOOL bStateCovers, BOOL bSaving);
  // Demo mode: pad input goes back to standard mode; FALSE once idle past
  // the timeout.
  BOOL StepDemoMode(void);
  // A dedicated server pauses without players and restarts when all left.
  void WatchServerPlayers(void);
  // A host with network sessions that went off-line with nobody joined is
  // warned once.
  void CheckServerOffline(void);
  // Recomputes the spawn flags from the parameters.
  void UpdateActiveSpawnFlags(void);
  // Appends the state that starts a saving of the running world.
  virtual void QueueGameSaving(const char *strName, BOOL bQuickSave, const SSavingOptions &so);
  // Loads the remembered or the newest saved game; FALSE without one.
  virtual BOOL LoadLastSavedGame(void);
  // Scripts' kill-all: the game info kills every living non-player
  // character; FALSE (with the code guard) without one.
  BOOL KillAllEntities_EDT(void);
  // Full-screen playback on the movie player. A start is refused (code
  // guard) without a player or a movie and while one plays; a stop while
  // idle does nothing.
  void StartMovie(CBaseMovie *pbmMovie, BOOL bStreaming);
  void StopMovie(void);
};

// The current project instance (set by the constructor and Activate,
// cleared by Deactivate and the destructor), or null.
CProjectInstance *prjGetProjectInstance(void);
// On by default: the menus wait for the staged start-up's phase 3. Off, an
// instance counts as started at once.
extern BOOL prj_bStagedStartUp;
// True while the staged start-up is on and the running instance's phase is
// below 3 (also without an instance).
BOOL prjIsWaitingForStartUp(void);
// The local user the menus act for (-1: none), kept by the game
// environment.
INDEX &prjGetActiveUserIndex(void);
// Whether a game is loaded and running in the instance (false without an
// instance or a simulation).
BOOL prjIsGameInProgress(const CProjectInstance *ppi);
// Has the running instance give the player's character the profile's
// options again at its next simulation step (nothing without an instance).
void prjClearOptionIndex(void);
// Makes another instance current (a test's own game); null clears it.
void prjSetProjectInstance(CProjectInstance *ppi);
// Its state queue, or null.
CJorrStateQueue *prjGetStateQueue(void);
// Sets the leaving flag and stops the game (a networked server tells its
// clients first); then the game-ended menu.
void prjLeaveGame(void);
// The world file of the first level of the level list that is neither a
// custom level nor locked; empty when there is none.
CString prjGetDefaultLevel(void);
// The world file of a world or saved-game file: the name itself for a
// ".wld", else the world that the saved game's information names (the file
// name when that cannot be read, with the error reported).
CString prjGetWorldFromFile(const CString &strFile);
// The game type a dedicated server's start options ask for: deathmatch when
// the key "gametype" has the value "dm" or "deathmatch" (any letter case),
// else cooperative.
EGameType prjGetStartOptionsGameType(const CString &strOptions);
// Whether a name from outside may name a content file: a relative path
// without "..", a leading "/" or "$", ":" or "\\".
BOOL prjIsSafeContentPath(const CString &strPath);

// Signals an event with no entity to the scripts of the main console.
void prjSignalProjectEvent(const char *strEvent);

// The instance stops being the owner of the captured input devices.
void prjForgetInputCapture(CProjectInstance *ppi);
// Whether an instance holds the input devices captured.
BOOL prjIsInputCaptured(void);

// The global skin table of the blood-and-gore substitution: sets of
// element names, loaded by the content.
CStaticStackArray<CStaticStackArray<CString>> &prjGetBloodAndGoreSkins(void);
