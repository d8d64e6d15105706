#pragma once
// The running game as the main loop drives it: one instance per run of the
// loop, made by the project, stepped, drawn and told about input once a
// frame, until its simulation step says to stop.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Game/States/StateQueue.h"
#include <atomic>

class CDrawPort;
class CSimulation;
class CString;
class CSavedGame;
class CPlayerPuppetEntity;

class CProjectInstance : public CMemoryObject {
public:
  virtual ~CProjectInstance() = default;

  // Once at the loop's start, in this order.
  virtual void OnProjectLoaded(void) {}
  virtual void Activate(void) {}
  // Clears the running flag: the simulation step of this frame returns FALSE.
  virtual void RequestQuit(void) = 0;
  // Makes the instance's simulation, network interface and time the current
  // ones, and back.
  virtual void MakeCurrent(void) {}
  virtual void ReleaseCurrent(void) {}
  // One step of the game; FALSE ends the main loop.
  virtual BOOL SimulationStep(void) = 0;
  // Draws the frame into the draw port (null when there is no canvas).
  virtual void RenderStep(CDrawPort *pdp) = 0;
  // The main loop's draw of a frame: first the textures uploaded while
  // pretouching was on, once each over the draw port, then RenderStep.
  void Render(CDrawPort *pdp);
  // The benchmark's on-screen report and the end of its frame.
  virtual void DrawBenchmarkReport(CDrawPort *) {}
  virtual void EndBenchmarkFrame(void) {}
  // A key event's payload (key code, repeat flag, a byte, key state).
  virtual void OnInputEvent(const ULONG *) {}
  // The cursor relative to the client area, the mouse data of the event and
  // the client area's size.
  virtual void OnMouseEvent(PIX, PIX, const ULONG *, PIX, PIX) {}
  // Once after the loop, before the instance is deleted.
  virtual void EndGame(void) {}
  // The running game as the saved-game picture sees it: whether it is a game
  // (not a menu world or a demo), its local player's index (-1 without one)
  // and that player's puppet (null without one).
  virtual BOOL IsGameRunning(void) { return FALSE; }
  virtual INDEX GetPlayerIndex(void) { return -1; }
  virtual CPlayerPuppetEntity *GetPlayerPuppet(void) { return nullptr; }
  // The instance's simulation; null while it has none.
  virtual CSimulation *GetSimulation(void) { return nullptr; }
  // A world could not be run as asked: the message identifier (for example
  // "Message.Simulation.WorldLoadFailed") with the saved game and the world
  // name it concerns. The instance shows it to the player.
  virtual void OnWorldLoadFailure(const char *strMessage, CSavedGame *psg, const CString &strWorld) {
    (void)strMessage;
    (void)psg;
    (void)strWorld;
  }

  // The application states; the instance's simulation step steps them first.
  CApplicationStateQueue pi_asqStates;

  // The saved game that loading the last saved game prefers. Kept as a weak
  // handle, so a deleted saved game is no longer remembered; a new saving
  // forgets it (on the job thread).
  void SetRememberedSavedGame(CSavedGame *psg);
  CSavedGame *GetRememberedSavedGame(void) const;
  void ForgetRememberedSavedGame(void) { pi_ulRememberedSave = 0; }

private:
  std::atomic<ULONG> pi_ulRememberedSave{0};
};

// Passes a world-load failure to the current project instance; nothing
// without one.
void prjReportWorldLoadFailure(const char *strMessage, CSavedGame *psg, const CString &strWorld);

typedef CProjectInstance *(*FCreateProjectInstance)(void);

// The current project's new instance, owned by the caller: the installed
// factory's, else a null project instance.
CProjectInstance *prjCreateProjectInstance(void);
// Installs the project's factory (null: back to the null instance).
void prjSetProjectInstanceFactory(FCreateProjectInstance pfCreate);
