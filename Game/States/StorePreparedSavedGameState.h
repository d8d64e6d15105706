#pragma once
// The state that a saving held back for later appends to the instance's
// state queue: once the states queued before it have run, it hands the
// create job that the saving record kept back to the job thread (behind the
// prepare job) and ends at once.

#include "Game/States/JorrState.h"

class CSavingRecord;

class CStorePreparedSavedGameState : public CJorrState {
public:
  // Ties the state and the record to each other; whichever goes first
  // unties them, so the state never reaches a record that is gone.
  explicit CStorePreparedSavedGameState(CSavingRecord &sr);
  // One made by its type (reflection) has no record: it trips the code
  // guard when it starts.
  CStorePreparedSavedGameState(void) = default;
  ~CStorePreparedSavedGameState() override;
  CDataType *mdGetDataType(void) const override;

  // Queues the held-back create job; the running instance's own saving
  // then shows its indicator. Without an owning instance, or a record with
  // a held-back job, the code guard.
  BOOL Start(void) override;
  BOOL AllowsNotifications(void) override { return FALSE; }
  // Forgets the record (it is going, or a newer saving replaced this one).
  void DetachRecord(void);

private:
  CSavingRecord *spsgs_psr = nullptr;
};
