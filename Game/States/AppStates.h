#pragma once
// The small application states that do their one thing when they start and
// end at once (blocking the simulation, the demo idle timer, stopping the
// simulation, shutting down to the start screen, work of the caller's own),
// the pause state, and the operations that append them to the running
// game's queue.

#include "Game/States/JorrState.h"

class CInputBindings;

class CBlockSimState : public CJorrState {
public:
  BOOL bss_bBlock = FALSE;
  CBlockSimState() = default;
  explicit CBlockSimState(BOOL bBlock) : bss_bBlock(bBlock) {}
  CDataType *mdGetDataType(void) const override;
  // The running instance's block count up by one, or down (never below 0).
  BOOL Start(void) override;
  BOOL AllowsNotifications(void) override { return FALSE; }
};

class CDemoTimeoutState : public CJorrState {
public:
  INDEX dts_iReset = 0;
  INDEX dts_iResume = 0;
  CDemoTimeoutState() = default;
  CDemoTimeoutState(INDEX iReset, INDEX iResume) : dts_iReset(iReset), dts_iResume(iResume) {}
  CDataType *mdGetDataType(void) const override;
  // With a demo context: resumes then resets its idle timer as asked.
  BOOL Start(void) override;
  BOOL AllowsNotifications(void) override { return FALSE; }
};

// Work to run between frames, after what already waits.
typedef void (*FCustomStateCallback)(void *pvContext, CJorrState *pjs);

class CCustomAppState : public CJorrState {
public:
  FCustomStateCallback cas_pfCallback = nullptr;
  void *cas_pvContext = nullptr;
  CDataType *mdGetDataType(void) const override;
  BOOL Start(void) override;
  BOOL AllowsNotifications(void) override { return FALSE; }
};

// Stops the current simulation's world.
class CStopSimState : public CJorrState {
public:
  CDataType *mdGetDataType(void) const override;
  BOOL Start(void) override;
  BOOL AllowsNotifications(void) override { return FALSE; }
};

// Stops the running game and opens the start screen.
class CShutdownState : public CJorrState {
public:
  CDataType *mdGetDataType(void) const override;
  BOOL Start(void) override;
  BOOL AllowsNotifications(void) override { return FALSE; }
};

// "Application paused" over a black screen until the abort command (Enter,
// Space, Escape, the left button, the pad's Start or A) is newly pressed.
class CPauseAppState : public CJorrState {
public:
  CDataType *mdGetDataType(void) const override;
  BOOL Step(void) override;
  void Render(CDrawPort *pdp) override;
  BOOL WantsMousePointer(void) override { return TRUE; }
  BOOL AllowsInputCapture(void) override { return TRUE; }
  BOOL AllowsNotifications(void) override { return FALSE; }
};

// The frame-rate cap while the pause state runs.
#define PAS_FRAME_RATE_CAP 33

// The binding map of the pause state (the service "PauseAppState"); null
// while the service is down.
CInputBindings *prjGetPauseBindings(void);
void prjStartPauseAppState(void);
void prjStopPauseAppState(void);

// Each appends its state to the running game's queue; without a running
// game the code guard fires and nothing is made.
void prjPushDemoTimeoutState(INDEX iReset, INDEX iResume);
void prjQueueStopSimulation(void);
void prjQueueShutdown(void);
// A null callback is refused (code guard).
void prjQueueCustomState(FCustomStateCallback pfCallback, void *pvContext);
