#pragma once
// The application states of a project instance: the current state and the
// states waiting to run, first to run first. Each step starts the first
// waiting state when none is current (it runs from the next step), else
// steps the current one; a state whose Start or Step says it is done is
// ended and deleted.

#include "Game/States/JorrState.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CJorrStateQueue {
public:
  CJorrState *ssq_pssCurrent = nullptr;
  CStaticStackArray<CJorrState *> ssq_cssQueue;
  CProjectInstance *ssq_pspiOwner = nullptr;

  CJorrStateQueue() { ssq_cssQueue.SetAllocationStep(16); }
  CJorrStateQueue(const CJorrStateQueue &) = delete;
  CJorrStateQueue &operator=(const CJorrStateQueue &) = delete;
  // Ends the current state and deletes every state.
  ~CJorrStateQueue();

  // Puts the state behind every waiting one; the queue owns it. Gives the
  // number of waiting states.
  INDEX Append(CJorrState *pjs);
  // Puts the state to run now: a current state is suspended and waits
  // right behind it (it is not started again). Without a current state it
  // is appended.
  void Push(CJorrState *pjs);
  // One step: TRUE when a current state stays this frame.
  BOOL Step(void);
  // Steps until a state stays this frame or the queue is empty.
  BOOL ProcessFrame(void);
  void FinishCurrent(void);
  INDEX Count(void) const { return ssq_cssQueue.Count() + (ssq_pssCurrent != nullptr ? 1 : 0); }
  // The current state, else the first waiting one; null when empty.
  CJorrState *GetFront(void) const {
    if (ssq_pssCurrent != nullptr) return ssq_pssCurrent;
    return ssq_cssQueue.Count() > 0 ? ssq_cssQueue[0] : nullptr;
  }
  // No current state, or one that lets the game capture the input.
  BOOL AllowsInputCapture(void) const;
  // Deletes every state (the current one ended first).
  void Clear(void);
};
