#pragma once
// The small application states that do their one thing when they start and
// end at once: blocking and unblocking the simulation, and the demo mode's
// idle timer.

#include "Game/States/JorrState.h"

class CBlockSimState : public CJorrState {
public:
  BOOL bss_bBlock = FALSE;
  explicit CBlockSimState(BOOL bBlock) : bss_bBlock(bBlock) {}
  // The running instance's block count up by one, or down (never below 0).
  BOOL Start(void) override;
  BOOL AllowsNotifications(void) override { return FALSE; }
};

class CDemoTimeoutState : public CJorrState {
public:
  INDEX dts_iReset = 0;
  INDEX dts_iResume = 0;
  CDemoTimeoutState(INDEX iReset, INDEX iResume) : dts_iReset(iReset), dts_iResume(iResume) {}
  // With a demo context: resumes then resets its idle timer as asked.
  BOOL Start(void) override;
  BOOL AllowsNotifications(void) override { return FALSE; }
};
