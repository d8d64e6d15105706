#pragma once
// The application states of a project instance run one after another: each
// simulation step steps the state at the front, and a state that has
// finished is removed and deleted, so the next one runs from the next step.

#include "Game/States/ApplicationState.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CApplicationStateQueue {
public:
  CApplicationStateQueue() = default;
  CApplicationStateQueue(const CApplicationStateQueue &) = delete;
  CApplicationStateQueue &operator=(const CApplicationStateQueue &) = delete;
  // Deletes the states still queued.
  ~CApplicationStateQueue();

  // Appends the state behind every queued one; the queue owns it.
  void Append(CApplicationState *pas);
  // Steps the front state; when it finishes it is removed and deleted.
  void Step(void);
  INDEX Count(void) const { return asq_apas.Count(); }
  // The state that runs now, or null.
  CApplicationState *GetFront(void) const { return asq_apas.Count() > 0 ? asq_apas[0] : nullptr; }
  // Deletes every queued state.
  void Clear(void);

private:
  CStaticStackArray<CApplicationState *> asq_apas;
};
