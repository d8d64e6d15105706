/*
 * Sets the starting state of the session messages and prints their fields to the log.
 */
#include "Network/Messages/SessionMessages.h"
#include "Network/Messages/ConnectionMessages.h"
#include "Engine/Base/Log/Log.h"

// Replaces the 6000 default; the other parameters keep their initialisers.
CNMSessionParams::CNMSessionParams() { nmsp_sp.sp_iMaxBPS = cli_iMaxBPS; }

void CNMSessionParams::Reset(void) {
  CNetworkMessage::Reset();
  nm_ulType = NMT_SESSIONPARAMS;
}

void CNMSessionParams::DumpFields(void) const {
  const SSessionParams &sp = nmsp_sp;
  conLog("  Max bandwidth: %1 BPS\n", sp.sp_iMaxBPS);
  conLog(sp.sp_bJoinable ? "  Session is joinable.\n" : "  Session not joinable.\n");
  conLog(sp.sp_bInvitable ? "  Session is invitable.\n" : "  Session not invitable.\n");
  // A cleared flag has its own line, so a fresh message logs "Unpause requested".
  conLog(sp.sp_bPauseRequested ? "  Pause requested.\n" : "  Unpause requested.\n");
  conLog(sp.sp_bPaused ? "  Simulation paused.\n" : "  Simulation unpaused.\n");
}

void CNMRemapList::Reset(void) {
  CNetworkMessage::Reset();
  nm_ulType = NMT_REMAPLIST;
  nmrl_ctEntries = 0;
  // Clears all 50 slots, not just the counted ones, so no old entry shows up if the count grows
  // later.
  for (SRemapEntry &re : nmrl_areEntries) re = SRemapEntry();
}

void CNMRemapList::DumpFields(void) const { conLog("  Number of entries: %1\n", nmrl_ctEntries); }

void CNMModuleIndex::Reset(void) {
  CNetworkMessage::Reset();
  nm_ulType = NMT_MODULEINDEX;
  // -1 means no index yet, and it survives the signed one-byte field.
  nmmi_iModule = -1;
  nmmi_strModule.Clear();
}

void CNMModuleIndex::DumpFields(void) const {
  conLog("  Module name: %1,  index: %2\n", nmmi_strModule, nmmi_iModule);
}
