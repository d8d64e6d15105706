#include "Platform/Store/StoreEventQueue.h"
#include <vector>

void CStoreEventQueue::Dispatch(void) {
  std::deque<SStoreEvent> dqNow;
  dqNow.swap(seq_dqEvents);
  for (const SStoreEvent &se : dqNow) {
    if (se.se_uqCall != 0) {
      auto it = seq_mapCallResults.find(se.se_uqCall);
      if (it != seq_mapCallResults.end()) {
        // Taken out before the call: it may register a new result.
        FHandler fHandler = std::move(it->second);
        seq_mapCallResults.erase(it);
        if (fHandler) fHandler(se);
      }
    }
    // The handlers registered now; each is looked up again before its call,
    // as an earlier one may have unregistered it.
    std::vector<INDEX> aiNow;
    for (const auto &[iRegistration, cb] : seq_mapCallbacks) {
      if (cb.sek == se.se_sekKind) aiNow.push_back(iRegistration);
    }
    for (const INDEX iRegistration : aiNow) {
      auto it = seq_mapCallbacks.find(iRegistration);
      if (it == seq_mapCallbacks.end()) continue;
      // A copy: unregistering itself must not destroy the running handler.
      FHandler fHandler = it->second.fHandler;
      if (fHandler) fHandler(se);
    }
  }
}

INDEX CStoreEventQueue::RegisterCallback(StoreEventKind sek, FHandler fHandler) {
  const INDEX iRegistration = ++seq_iLastRegistration;
  seq_mapCallbacks[iRegistration] = SCallback{sek, std::move(fHandler)};
  return iRegistration;
}

void CStoreEventQueue::UnregisterCallback(INDEX iRegistration) { seq_mapCallbacks.erase(iRegistration); }

void CStoreEventQueue::RegisterCallResult(UQUAD uqCall, FHandler fHandler) {
  if (uqCall == 0) return;
  seq_mapCallResults[uqCall] = std::move(fHandler);
}

void CStoreEventQueue::Clear(void) {
  seq_dqEvents.clear();
  seq_mapCallbacks.clear();
  seq_mapCallResults.clear();
}
