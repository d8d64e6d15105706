#pragma once
// The running game as the main loop drives it: one instance per run of the
// loop, made by the project, activated, told that the project loaded and
// that the application is active, then once a frame given the window's
// events, stepped and drawn until its simulation step says to stop; ended
// and deleted after the loop. CProjectInstance (Game/Instance/) is the game;
// CNullProjectInstance runs none.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Reflection/Variant/Variant.h"
#include <atomic>
#include <vector>

class CBaseDFX;
class CDataType;
class CDrawPort;
class CSimulation;
class CSavedGame;
class CPlayerPuppetEntity;
class IProjectParams;

class IProjectInstance : public CMemoryObject {
public:
  // The instance's simulation (owned); null while no world or menu world is
  // set up.
  CSimulation *pi_psimSimulation = nullptr;

  IProjectInstance() = default;
  IProjectInstance(const IProjectInstance &) = delete;
  IProjectInstance &operator=(const IProjectInstance &) = delete;
  // Stops its simulation, takes it off the list of simulations and deletes it.
  virtual ~IProjectInstance();
  virtual CDataType *mdGetDataType(void) const = 0;

  virtual void InitializeMenus(void) = 0;
  virtual void OnProjectLoaded(void) = 0;
  // A dedicated server from the start options text.
  virtual void StartGame(const CString &strOptions) = 0;
  virtual void RestartWorld(void) = 0;
  virtual void StartWithParams(IProjectParams *ppp) = 0;
  virtual void StartDemoMode(FLOAT fTimeout, BOOL bKiosk) = 0;
  virtual void SetNetworkValues(INDEX i0, INDEX i1, INDEX i2) = 0;
  // One step of the game; FALSE ends the main loop.
  virtual BOOL SimulationStep(void) = 0;
  // Draws the frame into the draw port (null when there is no canvas).
  virtual void Render(CDrawPort *pdp) = 0;
  // A key event of the window: key index, repeat, text, kind (16 up, 17
  // down).
  virtual void OnInputEvent(const ULONG *pulKeyEvent) = 0;
  // A mouse event of the window: the pointer in the client area, the event
  // kind, the client area's size.
  virtual void OnWindowMoved(PIX pixX, PIX pixY, ULONG ulKind, PIX pixWidth, PIX pixHeight) = 0;
  virtual void EndGame(void) = 0;
  virtual void RequestQuit(void) = 0;
  virtual BOOL Activate(void) = 0;
  virtual BOOL Deactivate(void) = 0;
  // A world starts loading; 1 only when the name is missing.
  virtual BOOL OnWorldLoading(const CString &strWorld) = 0;
  virtual void OnWorldStarted(void) = 0;
  // The level ended towards the next world; 1 only when the name is missing.
  virtual BOOL OnLevelFinished(const CString &strNextWorld) = 0;
  virtual void MakeCurrent(void) = 0;
  virtual void ReleaseCurrent(void) = 0;
  virtual void OnAppActivated(void) = 0;
  virtual void OnAppDeactivated(void) = 0;
  virtual BOOL IsAppActive(void) = 0;
  virtual void UpdatePresence(void) = 0;
  virtual CString GetSessionLabel(void) = 0;
  // A network or simulation message: its identifier and its values.
  virtual void OnMessage(const char *strMessage, const CVariantList &vlArguments) = 0;
  virtual CString GetConnectionData(void) = 0;
  virtual void SetConnectionData(const CString &strData) = 0;
  // What a server hands its clients when a finished level leads to the next
  // world, and a client takes; the game carries nothing that way (empty).
  virtual void GetWorldChangeData(std::vector<UBYTE> &aubData) { aubData.clear(); }
  virtual void SetWorldChangeData(const std::vector<UBYTE> &aubData) { (void)aubData; }

  // The running game as the saved-game picture sees it: whether it is a game
  // (not a menu world or a demo), its local player's index (-1 without one)
  // and that player's puppet (null without one).
  virtual BOOL IsGameRunning(void) = 0;
  virtual INDEX GetPlayerIndex(void) = 0;
  virtual CPlayerPuppetEntity *GetPlayerPuppet(void) = 0;
  virtual CSimulation *GetSimulation(void) { return pi_psimSimulation; }
  // The destruction effect to play in place of one of a destruction
  // configuration: the effect itself, another of its class, or null to
  // leave it out. Every effect plays as it is here.
  virtual CBaseDFX *GetDestructionEffectSubstitute(CBaseDFX *pdfx) { return pdfx; }
  // The benchmark's on-screen report and the end of its frame.
  virtual void DrawBenchmarkReport(CDrawPort *pdp) = 0;
  virtual void EndBenchmarkFrame(void) = 0;

  // The saved game that loading the last saved game prefers. Kept as a weak
  // handle, so a deleted saved game is no longer remembered; a new saving
  // forgets it (on the job thread).
  void SetRememberedSavedGame(CSavedGame *psg);
  CSavedGame *GetRememberedSavedGame(void) const;
  void ForgetRememberedSavedGame(void) { pi_ulRememberedSave = 0; }

private:
  std::atomic<ULONG> pi_ulRememberedSave{0};
};

// The instance with the game's spawn flags: the difficulty and game type
// bits that entities compare with their own spawn flags.
class CGameProjectInstance : public IProjectInstance {
public:
  ULONG pi_ulActiveSpawnFlags = 0;
};

// Passes a world-load failure message to the current application object;
// nothing without one.
void prjReportWorldLoadFailure(const char *strMessage, CSavedGame *psg, const CString &strWorld);
// The values of a world-load failure message: the world's name, then the
// saved game being loaded, when there is one.
CVariantList prjWorldLoadFailureArguments(CSavedGame *psg, const CString &strWorld);

typedef IProjectInstance *(*FCreateProjectInstance)(void);

// The current project's new instance, owned by the caller: the project's
// own, else the installed factory's, else a null project instance.
IProjectInstance *prjCreateProjectInstance(void);
// Installs a factory (null: back to the project's, or the null instance).
void prjSetProjectInstanceFactory(FCreateProjectInstance pfCreate);

// Takes the simulation off the process-wide list of simulations (a
// simulation still current stays, with the code guard) and deletes it.
void prjDeleteSimulation(CSimulation *psim);
// A new simulation, added to the process-wide list.
CSimulation *prjCreateSimulation(void);

// The current application object (the running instance once the main loop
// activated it); null outside. Making one current deactivates the previous
// one and activates the new one, and gives the result of the activation
// (of the deactivation when none is given).
IProjectInstance *appGetCurrentState(void);
BOOL appSetCurrentState(IProjectInstance *ppi);
