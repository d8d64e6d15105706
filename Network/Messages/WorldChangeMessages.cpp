/*
 * Puts the two world-change messages back to their empty state, type included, and formats their
 * fields for the log.
 */
#include "Network/Messages/WorldChangeMessages.h"
#include "Engine/Base/Log/Log.h"

// The base reset runs first, so the type and empty fields set here are what remains.
void CNMPreWorldChange::Reset(void) {
  CNetworkMessage::Reset();
  nm_ulType = NMT_PRE_WORLD_CHANGE;
  nmpwc_strWorld.Clear();
  nmpwc_bPreviousLevelFinished = FALSE;
  nmpwc_aubCustomData.clear();
}

void CNMPreWorldChange::DumpFields(void) const {
  conLog("  World name: %1; Previous level finished: %2; Custom data size: %3\n", nmpwc_strWorld,
         nmpwc_bPreviousLevelFinished, (INDEX)nmpwc_aubCustomData.size());
}

void CNMPostWorldChange::Reset(void) {
  CNetworkMessage::Reset();
  nm_ulType = NMT_POST_WORLD_CHANGE;
  nmpwc_bSuccess = FALSE;
}

void CNMPostWorldChange::DumpFields(void) const { conLog("  Successfull: %1\n", nmpwc_bSuccess); }
