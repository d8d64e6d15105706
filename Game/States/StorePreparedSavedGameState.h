#pragma once
// The state that a deferred saving appends to the instance's state queue:
// it holds the queue until the game state has been prepared in memory, then
// queues the create job that the saving record kept back and finishes.

#include "Game/States/JorrState.h"

class CSavingRecord;

class CStorePreparedSavedGameState : public CJorrState {
public:
  // Ties the state and the record to each other; whichever goes first
  // unties them, so the state never reaches a record that is gone.
  explicit CStorePreparedSavedGameState(CSavingRecord &sr);
  // One made by its type (reflection) has no record and ends at its first step.
  CStorePreparedSavedGameState(void) = default;
  ~CStorePreparedSavedGameState() override;
  CDataType *mdGetDataType(void) const override;

  BOOL Step(void) override;
  BOOL AllowsNotifications(void) override { return FALSE; }
  // Forgets the record (it is going, or a newer saving replaced this one).
  void DetachRecord(void);

private:
  CSavingRecord *spsgs_psr = nullptr;
};
