#include "Console/Telnet/TelnetServerProtocol.h"
#include "Console/ConsoleConstants.h"
#include "Console/Telnet/TelnetSession.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Core/Startup/CoreMain.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Sockets/UdpSockets.h"
#include "Platform/PlatformSockets.h"
#include <cstdio>

CString rcts_strAdminPassword = "*";
BOOL rcts_bLocalMode = FALSE;
BOOL rcts_bDebugNegotiations = TRUE;

namespace {

constexpr ULONG _ulTelnetSavedCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED;

constexpr SDeclEnumEntry _adeeLoginState[] = {
  {LS_REQUIRED, "LS_REQUIRED", ""},
  {LS_CONFIRMED, "LS_CONFIRMED", ""},
  {LS_DISABLED, "LS_DISABLED", ""},
};
constexpr SDeclMember _admTelnetSession[] = {
  MD_MEMBER(CRConTelnetSession, rcts_lsLogin, "ELoginState"),
  MD_MEMBER(CRConTelnetSession, rctc_ctRecvBuffSize, "INDEX"),
  MD_MEMBER(CRConTelnetSession, rctc_strLastLine, "CString"),
  MD_MEMBER(CRConTelnetSession, rctc_bStandardTelnetSession, "BOOL"),
  MD_MEMBER(CRConTelnetSession, rcts_strLocalHostAddress, "CString"),
};
constexpr SDeclRecord _adrTelnetServer[] = {
  MD_GLOBAL(rcts_strAdminPassword, "CString").Alias("rconpass").Flags(_ulTelnetSavedCvar | MDGF_SECRET),
  MD_GLOBAL(rcts_strWelcomeNote, "CString").Flags(_ulTelnetSavedCvar),
  MD_GLOBAL(rcts_bLocalMode, "BOOL").Flags(_ulTelnetSavedCvar),
  MD_GLOBAL(rcts_bDebugNegotiations, "BOOL").Flags(_ulTelnetSavedCvar),
  mdEnum<ELoginState>("ELoginState", _adeeLoginState),
  mdStruct<CTelnetRConServerProtocol>("CTelnetRConServerProtocol").Base("CBaseRConServerProtocol"),
  mdStruct<CRConTelnetSession>("CRConTelnetSession").Base("CRConSession").Members(_admTelnetSession),
};

// IAC WILL ECHO, IAC WILL SUPPRESS GO AHEAD, IAC WON'T TERMINAL TYPE: the
// server echoes and edits the line itself.
constexpr UBYTE _aubGreetingOptions[] = {255, 251, 1, 255, 251, 3, 255, 252, 24};

const char *const _astrDisabledWarning[] = {
  "WARNING!\n",
  "Due to missing (or invalid) server password, telnet access is disabled!\n",
  "To allow telnet access, cvar 'rcts_strAdminPassword' must be set.\n",
  "This can be done in application .cfg or .ini file.\n",
  "Example: 'user.cfg' or 'DedicatedServer.ini'\n",
  "\n",
};

}  // namespace

MD_DECLARE_BLOCK("Core", "Console/Telnet/TelnetServer", _adrTelnetServer);

CString rctsBuildDescription(void) {
  const SVersionRecord &vr = sys_vrVersion;
  char achNumbers[64];
  snprintf(achNumbers, sizeof(achNumbers), "%d.%03d.%02d:%d", (int)vr.vr_iMajor, (int)vr.vr_iMinor,
           (int)vr.vr_iPatch, (int)vr.vr_iBuild);
  return CString::PrintF("%1; %2; %3; %4; %5;", strNonNull(vr.vr_strProduct), strNonNull(vr.vr_strPlatform),
                         strNonNull(vr.vr_strConfiguration), strNonNull(vr.vr_strBuildKind), achNumbers);
}

CDataType *CTelnetRConServerProtocol::mdGetDataType(void) const { return mdTypeOf<CTelnetRConServerProtocol>(); }

CString CTelnetRConServerProtocol::GetName(void) { return "Telnet"; }

CTelnetRConServerProtocol::~CTelnetRConServerProtocol() {
  if (rctp_iListener == PLT_INVALID_SOCKET) return;
  int iError = 0;
  if (!pltCloseSocket(rctp_iListener, iError)) conError("Error closing telnet listener socket.\n");
  rctp_iListener = PLT_INVALID_SOCKET;
}

void CTelnetRConServerProtocol::Start(void) {
  if (!netAreSocketsStarted()) {
    conError("Winsock system isn't initialized. Failed to start telnet rcon server protocol.\n");
    return;
  }
  if (rctp_iListener != PLT_INVALID_SOCKET) return;
  int iError = 0;
  const int iListener = pltOpenTcpSocket(iError);
  if (iListener == PLT_INVALID_SOCKET) {
    conError("Error creating telnet socket.\n");
    return;
  }
  const ULONG ulIP = rcts_bLocalMode ? PLT_LOOPBACK_IP : 0;
  const UWORD uwPort = genvGetCurrent()->GetGamePort();
  const char *strFailure = nullptr;
  if (!pltBindSocket(iListener, ulIP, uwPort, iError)) {
    strFailure = "Error binding telnet socket.\n";
  } else if (!pltListenSocket(iListener, 4, iError) || !pltSetSocketNonBlocking(iListener, iError)) {
    // Non-blocking: a connection that vanishes between the poll and the
    // accept must not block the frame.
    strFailure = "Error listening on telnet socket.\n";
  }
  if (strFailure != nullptr) {
    conError(strFailure);
    pltCloseSocket(iListener, iError);
    return;
  }
  rctp_iListener = iListener;
}

void CTelnetRConServerProtocol::Step(void) {
  // A failed accept (out of descriptors, say) leaves the connection waiting:
  // trying again at once would never end, so the next frame tries.
  for (INDEX iAccept = 0; rctp_iListener != PLT_INVALID_SOCKET && iAccept < RCTS_MAX_ACCEPTS_PER_STEP; iAccept++) {
    int iError = 0;
    const INDEX iReady = pltPollSocket(rctp_iListener, FALSE, iError);
    if (iReady < 0) {
      conError("Error selecting telnet socket.\n");
      return;
    }
    if (iReady == 0) break;
    ULONG ulPeerIP = 0;
    UWORD uwPeerPort = 0;
    const int iSocket = pltAcceptSocket(rctp_iListener, ulPeerIP, uwPeerPort, iError);
    if (iSocket == PLT_INVALID_SOCKET) break;
    // Echoes and prompt lines go out as they are made, not gathered.
    pltSetSocketNoDelay(iSocket, iError);
    AcceptConnection(iSocket);
  }
  CBaseRConServerProtocol::Step();
}

void CTelnetRConServerProtocol::AcceptConnection(int iSocket) {
  CRConTelnetSession *prcts = new CRConTelnetSession(iSocket);
  // Logged before the session is listed: the line goes to every client, and
  // a terminal's first bytes must be the telnet options, not its own news.
  conInfo("Telnet connection from '%1' accepted.\n", prcts->AddressText());
  AddSession(prcts);
  prcts->rcts_lsLogin = CRConTelnetSession::InitialLoginState();

  prcts->QueueCommandBytes(_aubGreetingOptions, (INDEX)sizeof(_aubGreetingOptions));
  prcts->QueueText(CString(rcts_strWelcomeNote) + "\n");
  prcts->QueueText(rctsBuildDescription());
  prcts->QueueText("\n");
  if (prcts->rcts_lsLogin == LS_DISABLED) {
    for (const char *strLine : _astrDisabledWarning) prcts->QueueText(strLine);
  }
  prcts->QueueUpdateUserLine();
}
