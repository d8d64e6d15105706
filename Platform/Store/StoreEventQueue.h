#pragma once
// The service's queue of events and the handlers that take them: callbacks
// by kind and call results by call handle. Handlers run only inside
// Dispatch; a handler may register or unregister (itself included) while it
// runs. A call result reaches its handler once and is then forgotten.

#include "Platform/Store/StoreEvents.h"
#include <deque>
#include <functional>
#include <map>

#define STO_EVENTS_MAX 4096

class CStoreEventQueue {
public:
  typedef std::function<void(const SStoreEvent &se)> FHandler;

  // A flood of plain callbacks (from other instances) is cut at the cap;
  // call results are always kept, as their callers wait for them.
  void Post(const SStoreEvent &se) {
    if (se.se_uqCall == 0 && seq_dqEvents.size() >= STO_EVENTS_MAX) return;
    seq_dqEvents.push_back(se);
  }
  // Calls the handlers of the events queued before the call, in order;
  // events posted meanwhile wait for the next Dispatch.
  void Dispatch(void);
  INDEX RegisterCallback(StoreEventKind sek, FHandler fHandler);
  void UnregisterCallback(INDEX iRegistration);
  void RegisterCallResult(UQUAD uqCall, FHandler fHandler);
  void UnregisterCallResult(UQUAD uqCall) { seq_mapCallResults.erase(uqCall); }
  UQUAD NewCallHandle(void) { return ++seq_uqLastCall; }
  // Drops the events and every registration.
  void Clear(void);
  size_t CountQueued(void) const { return seq_dqEvents.size(); }

private:
  struct SCallback {
    StoreEventKind sek;
    FHandler fHandler;
  };
  std::deque<SStoreEvent> seq_dqEvents;
  std::map<INDEX, SCallback> seq_mapCallbacks;
  std::map<UQUAD, FHandler> seq_mapCallResults;
  INDEX seq_iLastRegistration = 0;
  UQUAD seq_uqLastCall = 0;
};
