#pragma once
// The application states of a project instance: the current state and the
// states waiting to run, first to run first. Each step starts the first
// waiting state when none is current (it runs from the next step), else
// steps the current one; a state whose Start or Step says it is done is
// ended and deleted.

#include "Game/States/JorrState.h"
#include "Engine/Base/Containers/StaticStackArray.h"

// A state whose Start appends another that fails would otherwise hold the
// frame for ever.
#define JSQ_MAX_CHANGES_PER_FRAME 256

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
  // One step: TRUE when a current state stays this frame; then the frame
  // result is the state's GetFrameResult.
  BOOL Step(BOOL *pbFrameResult = nullptr);
  // Steps until a state stays this frame or the queue is empty (frame
  // result 0). At most JSQ_MAX_CHANGES_PER_FRAME states start or end in one
  // frame; the rest wait for the next.
  BOOL ProcessFrame(BOOL *pbFrameResult = nullptr);
  // Suspends, ends and deletes the current state, then frees the stock as
  // its release level asks.
  void FinishCurrent(void);
  // The waiting state after the given one (the first for null or for the
  // current state); null when there is none.
  CJorrState *GetNextQueued(const CJorrState *pjs) const;
  // Takes a waiting state that never started out of the queue and deletes
  // it; FALSE (nothing done) for any other state.
  BOOL RemoveQueued(CJorrState *pjs);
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
