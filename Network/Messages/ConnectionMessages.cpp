/*
 * Fills, clears and logs the messages that open and close a connection. The constructors of the
 * connect request and response call FillFromLocal, so a new one already carries this program's
 * version, and the request its password and bandwidth too; unpacking then overwrites the fields
 * that travel. Reset empties a message without filling it again, so a reused one needs
 * FillFromLocal to carry the local values.
 */
#include "Network/Messages/ConnectionMessages.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Core/Startup/CoreMain.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Game/Project/Running/ProjectGame.h"

INDEX cli_iMaxBPS = 6000;
CString net_strConnectPassword;
CString net_strVIPPassword;
CString net_strObserverPassword;

static constexpr ULONG _ulSavedCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED;
static constexpr SDeclRecord _adrConnectionMessages[] = {
  MD_GLOBAL(cli_iMaxBPS, "INDEX").Flags(_ulSavedCvar),
};
MD_DECLARE_BLOCK("Engine", "Network/Messages/ConnectionMessages", _adrConnectionMessages);

// The program has no editor mode: the version is the build's alone.
static CString CoreVersion(void) { return sysFormatVersionString(sys_vrVersion); }

// The base Reset sets the type to 0, so the request's own type has to be set after it.
void CNMConnectRequest::Reset(void) {
  CNetworkMessage::Reset();
  nm_ulType = NMT_REQ_CONNECT;
  nmcr_strPassword.Clear();
  nmcr_strCoreVersion.Clear();
  nmcr_ulFlags = 0;
}

// Takes the values as they are now: a later change of the cvar or the password shows only in
// messages filled afterwards. The flags are left as they were.
void CNMConnectRequest::FillFromLocal(void) {
  nmcr_strPassword = net_strConnectPassword;
  nmcr_strCoreVersion = CoreVersion();
  nmcr_iMaxBPS = cli_iMaxBPS;
}

// The tests run in the order connect, VIP, observer and the first match wins, so equal passwords
// log under the earlier name; a password matching none logs no line.
void CNMConnectRequest::DumpFields(void) const {
  // Passwords never reach the log: the line tells which one it is.
  if (nmcr_strPassword == net_strConnectPassword.ConstData()) {
    conLog("  Connect pass: %1\n", CVAR_SECRET_MASK);
  } else if (nmcr_strPassword == net_strVIPPassword.ConstData()) {
    conLog("  VIP pass: %1\n", CVAR_SECRET_MASK);
  } else if (nmcr_strPassword == net_strObserverPassword.ConstData()) {
    conLog("  Obesrver pass: %1\n", CVAR_SECRET_MASK);
  }
  if (nmcr_ulFlags & NMCR_PRIVATE) conLog("  Private\n");
  if (nmcr_ulFlags & NMCR_OBSERVER) conLog("  Observer\n");
  conLog("  Core version: %1\n", nmcr_strCoreVersion);
}

void CNMChallengeRequest::DumpFields(void) const {
  conLog("  Challenge data size: %1\n", (INDEX)nmcd_aubData.size());
}

void CNMChallengeResponse::DumpFields(void) const {
  conLog("  Response data size: %1\n", (INDEX)nmcd_aubData.size());
}

void CNMConnectResponse::Reset(void) {
  CNetworkMessage::Reset();
  nm_ulType = NMT_REP_CONNECT;
  nmcr_bAccepted = FALSE;
  nmcr_iClient = -1;
  nmcr_strCoreVersion.Clear();
  nmcr_strDescription.Clear();
  nmcr_strWorld.Clear();
}

void CNMConnectResponse::FillFromLocal(void) {
  nmcr_strCoreVersion = CoreVersion();
  // Only a running game has a simulation time; a message made elsewhere
  // (a received one, a tool's) starts at 0.
  nmcr_tmSimulation = prjGetRunningSimulation() != nullptr ? prjGetCurrentTime() : Time{0};
}

void CNMConnectResponse::DumpFields(void) const {
  conLog("Client index: %1\n", nmcr_iClient);
  conLog(nmcr_bAccepted ? "  Connection accepted.\n" : "  Connection refused.\n");
  if (!nmcr_strDescription.IsEmpty()) conLog("  Description: %1\n", nmcr_strDescription);
  conLog("  World name: %1\n", nmcr_strWorld);
  conLog("  Core version: %1\n", nmcr_strCoreVersion);
  // The time value has 32 fraction bits, so dividing by 2^32 gives the number shown: 6442450944
  // logs as 1.500.
  conLog("  Simulation time: %1\n", CString::PrintF("%1", fmtOption((DOUBLE)nmcr_tmSimulation.value / 4294967296.0, ".3f")));
  conLog("  Custom connection data: %1\n", nmcr_strCustomData);
}

void CNMDisconnect::Reset(void) {
  CNetworkMessage::Reset();
  nm_ulType = NMT_DISCONNECT;
  nmd_strExplanation.Clear();
}

void CNMDisconnect::DumpFields(void) const { conLog("  Explanation: %1\n", nmd_strExplanation); }
