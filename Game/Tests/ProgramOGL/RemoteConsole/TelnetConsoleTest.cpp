// The remote console over telnet while the sample level runs: a plain TCP
// client on 127.0.0.1 at the game port sees the login prompt, logs in with
// the password given on the command line, runs a command whose line it
// reads back above a fresh prompt, and closes the connection with Ctrl+C.
// The log tells of the connection, its login and its end, never of the
// password, and holds no error or warning. The program runs in this
// process, as Vimo does, on the sample content and key of this build, under
// SDL's offscreen driver on Mesa's software renderer; the client is driven
// from the frames, so that it never waits on the program.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Instance/ProjectInstance.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Platform/PlatformSockets.h"
#include "Platform/PlatformTime.h"
#include <gtest/gtest.h>
#include <cerrno>
#include <filesystem>
#include <string>

namespace {

constexpr const char *TCT_PASSWORD = "Kl4viatura";
constexpr double TCT_LONGEST = 120.0;

enum ETelnetStage {
  TS_CONNECT,    // until the listener takes the connection
  TS_LOGIN,      // until "login: " shows
  TS_PASSWORD,   // the password sent, until the "> " prompt
  TS_COMMAND,    // the command sent, until its line and a fresh prompt
  TS_CLOSE,      // Ctrl+C sent, until the server closes the connection
  TS_DONE,
};

// What a terminal shows on its cursor's line, and everything it got.
struct STelnetClient {
  int tc_iSocket = PLT_INVALID_SOCKET;
  ETelnetStage tc_ts = TS_CONNECT;
  std::string tc_strRaw;
  std::string tc_strLine;  // the cursor's line: carriage returns go back to its start
  std::string tc_strScreen;  // finished lines
  size_t tc_iColumn = 0;
  INDEX tc_ctSkip = 0;
  BOOL tc_bClosed = FALSE;
  double tc_dStart = -1.0;
  std::string tc_strSeenPrompt;  // the prompt line when the password was sent
};
STelnetClient tct_tc;

double Now(void) { return (double)pltGetMonotonicNanoseconds() * 1e-9; }

std::string Shown(const std::string &str);

void Feed(STelnetClient &tc, const char *pch, size_t ct) {
  tc.tc_strRaw.append(pch, ct);
  for (size_t i = 0; i < ct; i++) {
    const unsigned char ch = (unsigned char)pch[i];
    if (tc.tc_ctSkip > 0) {
      tc.tc_ctSkip--;
    } else if (ch == 255) {
      tc.tc_ctSkip = 2;
    } else if (ch == '\r') {
      tc.tc_iColumn = 0;
    } else if (ch == '\n') {
      tc.tc_strScreen += Shown(tc.tc_strLine) + "\n";
      tc.tc_strLine = std::string(tc.tc_iColumn, ' ');
    } else if (ch >= 32) {
      if (tc.tc_strLine.size() <= tc.tc_iColumn) tc.tc_strLine.resize(tc.tc_iColumn + 1, ' ');
      tc.tc_strLine[tc.tc_iColumn++] = (char)ch;
    }
  }
}

std::string Shown(const std::string &str) {
  const size_t iEnd = str.find_last_not_of(' ');
  return iEnd == std::string::npos ? std::string() : str.substr(0, iEnd + 1);
}

void Send(STelnetClient &tc, const std::string &str) {
  int iError = 0;
  pltSendStream(tc.tc_iSocket, str.data(), (SLONG)str.size(), iError);
}

void OnFrame(void *) {
  STelnetClient &tc = tct_tc;
  CProjectInstance *ppi = prjGetProjectInstance();
  if (tc.tc_dStart < 0.0) tc.tc_dStart = Now();
  if (tc.tc_ts == TS_DONE || Now() - tc.tc_dStart > TCT_LONGEST) {
    if (ppi != nullptr) ppi->RequestQuit();
    return;
  }
  int iError = 0;
  if (tc.tc_ts == TS_CONNECT) {
    // The listener opens at the remote-console server's first step.
    const int iSocket = pltOpenTcpSocket(iError);
    if (!pltConnectSocket(iSocket, PLT_LOOPBACK_IP, genvGetCurrent()->GetGamePort(), iError)) {
      pltCloseSocket(iSocket, iError);
      return;
    }
    pltSetSocketNonBlocking(iSocket, iError);
    tc.tc_iSocket = iSocket;
    tc.tc_ts = TS_LOGIN;
  }
  char achBuffer[4096];
  for (;;) {
    const SLONG slRead = pltReceiveStream(tc.tc_iSocket, achBuffer, sizeof(achBuffer), iError);
    if (slRead == 0) tc.tc_bClosed = TRUE;
    if (slRead <= 0) break;
    Feed(tc, achBuffer, (size_t)slRead);
  }
  const std::string strLine = Shown(tc.tc_strLine);
  switch (tc.tc_ts) {
    case TS_LOGIN:
      if (strLine == "login:" && tc.tc_iColumn == 7) {
        tc.tc_strSeenPrompt = tc.tc_strLine;
        Send(tc, std::string(TCT_PASSWORD) + "\r\n");
        tc.tc_ts = TS_PASSWORD;
      }
      break;
    case TS_PASSWORD:
      if (strLine == ">") {
        Send(tc, "print(\"Heard over telnet.\")\r");
        tc.tc_ts = TS_COMMAND;
      }
      break;
    case TS_COMMAND:
      if (tc.tc_strScreen.find("\nHeard over telnet.\n") != std::string::npos && strLine == ">") {
        Send(tc, "\x03");
        tc.tc_ts = TS_CLOSE;
      }
      break;
    case TS_CLOSE:
      if (tc.tc_bClosed) tc.tc_ts = TS_DONE;
      break;
    default: break;
  }
}

TEST(ProgramTelnetConsole, ATerminalLogsInRunsACommandAndLeaves) {
  char strFolder[] = "/tmp/VimoTelnetConsoleXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  prg::RunProgram(strFolder, "TelnetConsole",
                  std::string("+rcts_strAdminPassword ") + TCT_PASSWORD +
                    " +rcts_bLocalMode 1 +services Service.RConServer_Telnet"
                    " +level Content/BrovikVimo/Levels/Sample/Sample.wld +width 640 +height 480 +fullscreen 0"
                    " +winwidth 640 +winheight 480 +maxfps 60 +sys_iQuitAfterFrames 100000",
                  OnFrame);
  STelnetClient &tc = tct_tc;
  int iError = 0;
  if (tc.tc_iSocket != PLT_INVALID_SOCKET) pltCloseSocket(tc.tc_iSocket, iError);
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/TelnetConsole.log");
  const std::string strTerminal = tc.tc_strScreen + tc.tc_strLine;
  EXPECT_EQ(tc.tc_ts, TS_DONE) << strTerminal << "\n----\n" << strLog;
  // The greeting's options, then the welcome and the prompt.
  EXPECT_EQ(tc.tc_strRaw.substr(0, 9), "\xFF\xFB\x01\xFF\xFB\x03\xFF\xFC\x18");
  EXPECT_NE(strTerminal.find("RCon telnet server\n"), std::string::npos) << strTerminal;
  EXPECT_EQ(tc.tc_strSeenPrompt, "login: ");
  // The command's own line, its output, the prompt again.
  EXPECT_NE(strTerminal.find("> print(\"Heard over telnet.\")\nHeard over telnet.\n"), std::string::npos)
    << strTerminal;
  EXPECT_EQ(tc.tc_strRaw.find(TCT_PASSWORD), std::string::npos);

  EXPECT_NE(strLog.find("Telnet connection from '127.0.0.1' accepted.\n"), std::string::npos) << strLog;
  EXPECT_NE(strLog.find("Telnet connection from '127.0.0.1' authenticated.\n"), std::string::npos) << strLog;
  EXPECT_NE(strLog.find("Telnet connection from '127.0.0.1' terminated.\n"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find(TCT_PASSWORD), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;
  std::error_code ec;
  std::filesystem::remove_all(strFolder, ec);
}

}  // namespace
