#pragma once
// The telnet server as the program runs it, for tests: the remote-console
// server with the telnet protocol listening on 127.0.0.1 at a free port (the
// game environment's port of the test), and plain TCP clients that read
// what the server writes into a small terminal of their own.

#include "Console/ConsoleConstants.h"
#include "Console/RCon/RConMessage.h"
#include "Console/RCon/RConServer.h"
#include "Console/Telnet/TelnetServerProtocol.h"
#include "Console/Telnet/TelnetServerService.h"
#include "Console/Telnet/TelnetSession.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Input/WindowSystem/WindowSystemRegistry.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Sockets/UdpSockets.h"
#include "Platform/PlatformSockets.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace tlt {

// What a terminal shows: lines of characters, a cursor; telnet commands
// are taken apart, not shown.
class CTerminalScreen {
public:
  std::vector<std::string> ts_astrRows{std::string()};
  size_t ts_iRow = 0;
  size_t ts_iColumn = 0;
  std::string ts_strRaw;  // every byte received
  INDEX ts_ctCommandBytes = 0;  // bytes of telnet commands still to skip

  void Feed(const char *pch, size_t ct) {
    ts_strRaw.append(pch, ct);
    for (size_t i = 0; i < ct; i++) {
      const unsigned char ch = (unsigned char)pch[i];
      if (ts_ctCommandBytes > 0) {
        ts_ctCommandBytes--;
      } else if (ch == 255) {
        ts_ctCommandBytes = 2;
      } else if (ch == '\r') {
        ts_iColumn = 0;
      } else if (ch == '\n') {
        ts_iRow++;
        if (ts_iRow >= ts_astrRows.size()) ts_astrRows.resize(ts_iRow + 1);
      } else if (ch >= 32) {
        std::string &strRow = ts_astrRows[ts_iRow];
        if (strRow.size() <= ts_iColumn) strRow.resize(ts_iColumn + 1, ' ');
        strRow[ts_iColumn++] = (char)ch;
      }
    }
  }
  // The cursor's line as shown (trailing blanks are nothing to see).
  std::string Line(void) const { return Trimmed(ts_astrRows[ts_iRow]); }
  std::string Text(void) const {
    std::string str;
    for (const std::string &strRow : ts_astrRows) str += Trimmed(strRow) + "\n";
    return str;
  }
  static std::string Trimmed(const std::string &str) {
    const size_t iEnd = str.find_last_not_of(' ');
    return iEnd == std::string::npos ? std::string() : str.substr(0, iEnd + 1);
  }
};

// A TCP client of the server.
class CTestClient {
public:
  int tc_iSocket = PLT_INVALID_SOCKET;
  CTerminalScreen tc_tsScreen;
  BOOL tc_bClosed = FALSE;  // the server closed the connection

  explicit CTestClient(UWORD uwPort) {
    int iError = 0;
    tc_iSocket = pltOpenTcpSocket(iError);
    EXPECT_TRUE(pltConnectSocket(tc_iSocket, PLT_LOOPBACK_IP, uwPort, iError)) << pltSocketErrorName(iError);
    pltSetSocketNonBlocking(tc_iSocket, iError);
  }
  ~CTestClient() { Close(); }
  CTestClient(const CTestClient &) = delete;
  CTestClient &operator=(const CTestClient &) = delete;

  void Close(void) {
    int iError = 0;
    if (tc_iSocket != PLT_INVALID_SOCKET) pltCloseSocket(tc_iSocket, iError);
    tc_iSocket = PLT_INVALID_SOCKET;
  }
  void Send(const std::string &strBytes) {
    int iError = 0;
    EXPECT_EQ(pltSendStream(tc_iSocket, strBytes.data(), (SLONG)strBytes.size(), iError), (SLONG)strBytes.size());
  }
  void Read(void) {
    char achBuffer[4096];
    int iError = 0;
    for (;;) {
      const SLONG slRead = pltReceiveStream(tc_iSocket, achBuffer, sizeof(achBuffer), iError);
      if (slRead == 0) tc_bClosed = TRUE;
      if (slRead <= 0) return;
      tc_tsScreen.Feed(achBuffer, (size_t)slRead);
    }
  }
  const std::string &Raw(void) const { return tc_tsScreen.ts_strRaw; }
};

// One framed message as a client sends it: size, then the payload.
inline std::string Frame(CRConMessage &rcm) {
  const SLONG slSize = rcm.GetSize();
  std::string str(4, '\0');
  for (INDEX i = 0; i < 4; i++) str[i] = (char)(((ULONG)slSize >> (8 * i)) & 0xFF);
  std::string strPayload((size_t)slSize, '\0');
  CExceptionContext ec;
  rcm.Rewind();
  if (slSize > 0) rcm.GetStream().Read_t(ec, strPayload.data(), slSize);
  return str + strPayload;
}
inline std::string CommandFrame(const char *strLine) {
  CRConMessage rcm;
  rcm.WriteIndex(RMT_CMD_EXECUTE);
  rcm.WriteString(strLine);
  return Frame(rcm);
}
// The frames in the bytes a framed client received: the whole messages.
inline std::vector<std::string> CutFrames(const std::string &strBytes) {
  std::vector<std::string> astr;
  size_t i = 0;
  while (i + 4 <= strBytes.size()) {
    ULONG ulSize = 0;
    for (INDEX j = 0; j < 4; j++) ulSize |= (ULONG)(unsigned char)strBytes[i + j] << (8 * j);
    if (i + 4 + ulSize > strBytes.size()) break;
    astr.push_back(strBytes.substr(i + 4, ulSize));
    i += 4 + ulSize;
  }
  return astr;
}
// The text of an RMT_CONOUTPUT payload, "" for another message.
inline std::string OutputText(const std::string &strPayload) {
  if (strPayload.size() < 12 || (unsigned char)strPayload[0] != RMT_CONOUTPUT) return std::string();
  ULONG ulLength = 0;
  for (INDEX j = 0; j < 4; j++) ulLength |= (ULONG)(unsigned char)strPayload[8 + j] << (8 * j);
  return strPayload.substr(12, ulLength);
}

// The game environment of the tests: its game port is a free one.
class CTelnetTestEnvironment : public CGameEnvInterface {
public:
  UWORD tte_uwPort = 0;
  UWORD GetGamePort(void) override { return tte_uwPort; }
};

// A port of 127.0.0.1 that nothing listens on.
inline UWORD FreeLoopbackPort(void) {
  int iError = 0;
  const int iSocket = pltOpenTcpSocket(iError);
  ULONG ulIP = 0;
  UWORD uwPort = 0;
  pltBindSocket(iSocket, PLT_LOOPBACK_IP, 0, iError);
  pltGetSocketName(iSocket, ulIP, uwPort, iError);
  pltCloseSocket(iSocket, iError);
  return uwPort;
}

// The remote-console server for one test, when none runs: sessions bind
// their histories there. Run as without a window, so that stopping it
// leaves the history files as they were.
class CServerScope {
public:
  BOOL ss_bWindowlessWas = wnd_bWindowlessMode;
  BOOL ss_bStarted = FALSE;
  void Start(void) {
    wnd_bWindowlessMode = TRUE;
    if (CRConServer::Get() != nullptr) return;
    rconStartServer();
    ss_bStarted = TRUE;
  }
  void Stop(void) {
    if (ss_bStarted) rconStopServer();
    ss_bStarted = FALSE;
    wnd_bWindowlessMode = ss_bWindowlessWas;
  }
};

// The server and its telnet protocol, with the settings the test gives;
// everything is put back at the end.
class CTelnetFixture : public ::testing::Test {
public:
  CServerScope tf_ssServer;
  CString tf_strPasswordWas, tf_strWelcomeWas;
  BOOL tf_bLocalModeWas = FALSE, tf_bDebugNegotiationsWas = FALSE;
  CGameEnvInterface *tf_pgeiWas = nullptr;
  CTelnetTestEnvironment tf_tte;
  CSocketsAPI tf_saSockets;
  BOOL tf_bStartedSockets = FALSE;

  void SetUp(void) override {
    tf_strPasswordWas = rcts_strAdminPassword;
    tf_strWelcomeWas = rcts_strWelcomeNote;
    tf_bLocalModeWas = rcts_bLocalMode;
    tf_bDebugNegotiationsWas = rcts_bDebugNegotiations;
    rcts_bLocalMode = TRUE;
    tf_pgeiWas = genvGetCurrent();
    tf_tte.tte_uwPort = FreeLoopbackPort();
    genvSetCurrent(&tf_tte);
    if (!netAreSocketsStarted()) {
      tf_saSockets.Startup();
      tf_bStartedSockets = TRUE;
    }
  }
  void TearDown(void) override {
    StopServer();
    if (tf_bStartedSockets) tf_saSockets.Shutdown();
    genvSetCurrent(nullptr);
    if (genvGetCurrent() != tf_pgeiWas) genvSetCurrent(tf_pgeiWas);
    rcts_strAdminPassword = tf_strPasswordWas;
    rcts_strWelcomeNote = tf_strWelcomeWas;
    rcts_bLocalMode = tf_bLocalModeWas;
    rcts_bDebugNegotiations = tf_bDebugNegotiationsWas;
  }

  // The server with the telnet protocol, which listens from the first step.
  void StartServer(const char *strPassword) {
    rcts_strAdminPassword = strPassword;
    tf_ssServer.Start();
    rconStartTelnetServerProtocol();
    Step();
    ASSERT_NE(rconGetTelnetServerProtocol(), nullptr);
    ASSERT_NE(rconGetTelnetServerProtocol()->rctp_iListener, PLT_INVALID_SOCKET);
  }
  void StopServer(void) {
    rconStopTelnetServerProtocol();
    tf_ssServer.Stop();
  }
  UWORD Port(void) const { return tf_tte.tte_uwPort; }
  CTelnetRConServerProtocol *Protocol(void) { return rconGetTelnetServerProtocol(); }
  CRConTelnetSession *Session(INDEX i) {
    CTelnetRConServerProtocol *ptp = Protocol();
    if (ptp == nullptr || i >= ptp->GetSessionCount()) return nullptr;
    return static_cast<CRConTelnetSession *>(ptp->rcsp_crcsSessions[i]);
  }
  // One frame of the program: the server's step.
  void Step(void) { rconStepServer(); }
  // Frames until the clients' bytes satisfy the test (at most some
  // hundreds; loopback delivers at once, but a poll that never waits can
  // run ahead of it).
  BOOL StepUntil(const std::vector<CTestClient *> &aptc, const std::function<bool(void)> &fDone,
                 INDEX ctMaxFrames = 400) {
    for (INDEX i = 0; i < ctMaxFrames; i++) {
      Step();
      for (CTestClient *ptc : aptc) ptc->Read();
      if (fDone()) return TRUE;
      usleep(200);
    }
    return FALSE;
  }
  BOOL StepUntilLine(CTestClient &tc, const std::string &strLine) {
    return StepUntil({&tc}, [&]() { return tc.tc_tsScreen.Line() == strLine; });
  }
  // Frames until the server has nothing left to write to the client.
  void StepUntilQuiet(CTestClient &tc, INDEX iSession = 0) {
    StepUntil({&tc}, [&]() {
      CRConTelnetSession *prcts = Session(iSession);
      return prcts == nullptr || !prcts->HasDataForClient();
    });
  }
};

}  // namespace tlt
