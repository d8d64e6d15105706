// The telnet server over real loopback connections: what a terminal sees
// when it connects and logs in, its line editing, and framed clients.
#include "Console/Tests/Telnet/TelnetTestSupport.h"
#include "Console/ConsoleFilters.h"
#include <sys/socket.h>

namespace {

using tlt::CTelnetFixture;
using tlt::CTestClient;

const std::string tlt_strGreetingOptions = "\xFF\xFB\x01\xFF\xFB\x03\xFF\xFC\x18";

class TelnetServer : public CTelnetFixture {};

// What a terminal gets on connecting, by the password the server has.
TEST_F(TelnetServer, GreetsATerminalByItsLogin) {
  struct SCase {
    const char *c_strPassword;
    const char *c_strPrompt;
    BOOL c_bWarning;
  };
  const SCase acCases[] = {
    {"secret", "login:", FALSE},
    {"", ">", FALSE},
    {"*", "login: (*DISABLED*)", TRUE},
  };
  for (const SCase &c : acCases) {
    SCOPED_TRACE(c.c_strPassword);
    CLogLines ll(LL_INFO);
    StartServer(c.c_strPassword);
    CTestClient tc(Port());
    ASSERT_TRUE(StepUntil({&tc}, [&]() { return Session(0) != nullptr && !Session(0)->HasDataForClient(); }));
    // The options come first, before any text.
    EXPECT_EQ(tc.Raw().substr(0, tlt_strGreetingOptions.size()), tlt_strGreetingOptions);
    const std::string strText = tc.tc_tsScreen.Text();
    EXPECT_NE(strText.find("RCon telnet server\n" + std::string(rctsBuildDescription().ConstData()) + "\n"),
              std::string::npos)
      << strText;
    EXPECT_EQ(tc.tc_tsScreen.Line(), c.c_strPrompt) << strText;
    const std::string strWarning =
      "WARNING!\nDue to missing (or invalid) server password, telnet access is disabled!\n"
      "To allow telnet access, cvar 'rcts_strAdminPassword' must be set.\n"
      "This can be done in application .cfg or .ini file.\nExample: 'user.cfg' or 'DedicatedServer.ini'\n\n";
    EXPECT_EQ(strText.find(strWarning) != std::string::npos, c.c_bWarning == TRUE) << strText;
    EXPECT_TRUE(ll.Has("Telnet connection from '127.0.0.1' accepted.\n"));
    StopServer();
    EXPECT_TRUE(ll.Has("Telnet connection from '127.0.0.1' terminated.\n"));
  }
  // The build line is the core version's.
  EXPECT_EQ(std::string(rctsBuildDescription().ConstData()), "BrovikVimo; Linux; Standard; Final; 3.003.00:112834;");
}

// Two terminals that connect before one frame are both taken in that frame
// and greeted each.
TEST_F(TelnetServer, TakesTwoTerminalsInOneFrame) {
  StartServer("secret");
  CTestClient tc1(Port()), tc2(Port());
  usleep(20000);
  Step();
  EXPECT_EQ(Protocol()->GetSessionCount(), 2);
  ASSERT_TRUE(StepUntil({&tc1, &tc2}, [&]() {
    return tc1.tc_tsScreen.Line() == "login:" && tc2.tc_tsScreen.Line() == "login:";
  }));
  EXPECT_EQ(tc1.Raw().substr(0, tlt_strGreetingOptions.size()), tlt_strGreetingOptions);
  EXPECT_EQ(tc2.Raw().substr(0, tlt_strGreetingOptions.size()), tlt_strGreetingOptions);
  // Both are clients of one local address.
  CLogLines ll(LL_INFO);
  rconDumpConnections();
  EXPECT_EQ(ll.Lines(), (std::vector<std::string>{"Rcon server support 1 communication protocol(s):\n",
                                                 "0. <Telnet> - 2 connections:\n", " - 127.0.0.1\n",
                                                 " - 127.0.0.1\n"}));
}

// The password shows as stars; a wrong one is refused with a fresh prompt,
// the right one opens the console, and the password is never logged.
TEST_F(TelnetServer, LogsInWithThePassword) {
  CLogLines ll;
  StartServer("Open5esame");
  CTestClient tc(Port());
  ASSERT_TRUE(StepUntilLine(tc, "login:"));
  tc.Send("open");
  ASSERT_TRUE(StepUntilLine(tc, "login: ****"));
  tc.Send("5esame\r\n");
  // The refusal and an empty line above the fresh prompt.
  ASSERT_TRUE(StepUntil({&tc}, [&]() {
    return tc.tc_tsScreen.Text().find("\nIncorrect login\n\nlogin:\n") != std::string::npos &&
           !Session(0)->HasDataForClient();
  })) << tc.tc_tsScreen.Text();
  EXPECT_EQ(tc.tc_tsScreen.Line(), "login:");
  EXPECT_EQ(tc.tc_tsScreen.ts_iColumn, 7u);

  tc.Send("Open5esame\r");
  ASSERT_TRUE(StepUntilLine(tc, ">")) << tc.tc_tsScreen.Text();
  EXPECT_TRUE(ll.Has("Telnet connection from '127.0.0.1' authenticated.\n"));
  EXPECT_EQ(Session(0)->rcts_lsLogin, LS_CONFIRMED);
  for (const std::string &str : ll.Lines()) {
    EXPECT_EQ(str.find("esame"), std::string::npos) << str;
  }
}

// Console output reaches a terminal only once it is logged in; a command
// line goes to the server, whose output shows above the prompt, and the
// line is empty again once the server ran it.
TEST_F(TelnetServer, RunsCommandsOfALoggedInTerminal) {
  StartServer("pw");
  CTestClient tc(Port());
  ASSERT_TRUE(StepUntilLine(tc, "login:"));
  conInfo("Before the login.\n");
  StepUntilQuiet(tc);
  EXPECT_EQ(tc.tc_tsScreen.Text().find("Before the login."), std::string::npos);
  tc.Send("pw\r");
  ASSERT_TRUE(StepUntilLine(tc, ">"));
  tc.Send("x = 3\r");
  ASSERT_TRUE(StepUntil({&tc}, [&]() {
    return tc.tc_tsScreen.Text().find("\n> x = 3\n>\n") != std::string::npos && tc.tc_tsScreen.Line() == ">";
  })) << tc.tc_tsScreen.Text();
  conInfo("After the login.\n");
  ASSERT_TRUE(StepUntil({&tc}, [&]() {
    return tc.tc_tsScreen.Text().find("\nAfter the login.\n>\n") != std::string::npos;
  })) << tc.tc_tsScreen.Text();
}

// Arrow up recalls nothing before the login, and the history after it.
TEST_F(TelnetServer, ArrowUpRecallsTheHistoryAfterTheLogin) {
  StartServer("pw");
  CTestClient tc(Port());
  ASSERT_TRUE(StepUntilLine(tc, "login:"));
  tc.Send("\x1B[A");
  StepUntilQuiet(tc);
  EXPECT_EQ(tc.tc_tsScreen.Line(), "login:");
  EXPECT_EQ(Session(0)->rcs_rciwInput.GetString(), CString(""));
  tc.Send("pw\r");
  ASSERT_TRUE(StepUntilLine(tc, ">"));
  tc.Send("x = 1\r");
  ASSERT_TRUE(StepUntil({&tc}, [&]() { return Session(0)->rcs_rciwInput.GetString().IsEmpty(); }));
  ASSERT_TRUE(StepUntilLine(tc, ">"));
  tc.Send("\x1B[A");
  ASSERT_TRUE(StepUntilLine(tc, "> x = 1")) << tc.tc_tsScreen.Text();
}

// Typing over a longer line blanks what is left of it; the cursor keys and
// Ctrl+A/Ctrl+E move the terminal's cursor with the line's.
TEST_F(TelnetServer, EditsTheLineOnTheTerminal) {
  StartServer("");
  CTestClient tc(Port());
  ASSERT_TRUE(StepUntilLine(tc, ">"));
  tc.Send("abcdef");
  ASSERT_TRUE(StepUntilLine(tc, "> abcdef"));
  tc.Send("\x15x");
  ASSERT_TRUE(StepUntilLine(tc, "> x")) << tc.tc_tsScreen.Text();
  tc.Send("yz\x1B[D\x1B[D");
  ASSERT_TRUE(StepUntil({&tc}, [&]() { return tc.tc_tsScreen.Line() == "> xyz" && tc.tc_tsScreen.ts_iColumn == 3; }));
  tc.Send("\x01");
  ASSERT_TRUE(StepUntil({&tc}, [&]() { return tc.tc_tsScreen.ts_iColumn == 2; }));
  tc.Send("\x05\x08");
  ASSERT_TRUE(StepUntil({&tc}, [&]() { return tc.tc_tsScreen.Line() == "> xy" && tc.tc_tsScreen.ts_iColumn == 4; }));
}

// Ctrl+C closes the connection.
TEST_F(TelnetServer, CtrlCClosesTheConnection) {
  CLogLines ll(LL_INFO);
  StartServer("");
  CTestClient tc(Port());
  ASSERT_TRUE(StepUntilLine(tc, ">"));
  tc.Send("\x03");
  ASSERT_TRUE(StepUntil({&tc}, [&]() { return tc.tc_bClosed == TRUE; }));
  EXPECT_EQ(Protocol()->GetSessionCount(), 0);
  EXPECT_TRUE(ll.Has("Telnet connection from '127.0.0.1' terminated.\n"));
}

// A client that goes away is removed at the next frame, with no error:
// closed in order, or closed with output unread (which resets the
// connection).
TEST_F(TelnetServer, RemovesAClientThatLeft) {
  CLogLines ll(LL_ERROR | LL_WARNING);
  StartServer("pw");
  CTestClient tcOrderly(Port()), tcReset(Port());
  ASSERT_TRUE(StepUntilLine(tcOrderly, "login:"));
  tcOrderly.Close();
  ASSERT_TRUE(StepUntil({}, [&]() { return Protocol()->GetSessionCount() == 1; }));
  conInfo("Output the second client never reads.\n");
  tcReset.Close();
  ASSERT_TRUE(StepUntil({}, [&]() { return Protocol()->GetSessionCount() == 0; }));
  EXPECT_TRUE(ll.Lines().empty()) << ll.Lines()[0];
}

// The local mode listens on 127.0.0.1 only (the system refuses other
// machines); otherwise on every address of the machine, at the game port.
TEST_F(TelnetServer, ListensWhereTheLocalModeSays) {
  for (const BOOL bLocal : {TRUE, FALSE}) {
    rcts_bLocalMode = bLocal;
    CTelnetRConServerProtocol tp;
    tp.Start();
    ASSERT_NE(tp.rctp_iListener, PLT_INVALID_SOCKET);
    ULONG ulIP = 1;
    UWORD uwPort = 0;
    int iError = 0;
    ASSERT_TRUE(pltGetSocketName(tp.rctp_iListener, ulIP, uwPort, iError));
    EXPECT_EQ(ulIP, bLocal ? PLT_LOOPBACK_IP : 0UL);
    EXPECT_EQ(uwPort, Port());
  }
}

// The listener's failures end in the errors of their kind and leave the
// protocol without one.
TEST_F(TelnetServer, ReportsWhatKeepsItFromListening) {
  CLogLines ll(LL_ERROR);
  // The port taken by another listener.
  int iError = 0;
  const int iTaken = pltOpenTcpSocket(iError);
  ASSERT_TRUE(pltBindSocket(iTaken, PLT_LOOPBACK_IP, Port(), iError));
  ASSERT_TRUE(pltListenSocket(iTaken, 1, iError));
  {
    CTelnetRConServerProtocol tp;
    tp.Start();
    EXPECT_EQ(tp.rctp_iListener, PLT_INVALID_SOCKET);
    EXPECT_TRUE(ll.Has("Error binding telnet socket.\n"));
    tp.Step();
  }
  pltCloseSocket(iTaken, iError);
  // The sockets not started.
  if (tf_bStartedSockets) {
    tf_saSockets.Shutdown();
    CTelnetRConServerProtocol tp;
    tp.Start();
    EXPECT_EQ(tp.rctp_iListener, PLT_INVALID_SOCKET);
    EXPECT_TRUE(ll.Has("Winsock system isn't initialized. Failed to start telnet rcon server protocol.\n"));
    tf_saSockets.Startup();
  }
}

// ---- framed clients

// A framed client's messages, two in one segment, are queued in one frame;
// half a frame waits for its rest.
TEST_F(TelnetServer, CutsFramesAsTheyArrive) {
  StartServer("");
  CTestClient tc(Port());
  ASSERT_TRUE(StepUntil({&tc}, [&]() { return Session(0) != nullptr; }));
  CRConMessage rcm1, rcm2;
  rcm1.WriteIndex(RMT_NONE);
  rcm2.WriteIndex(RMT_AUTOCOMPLETE);
  rcm2.WriteIndex(1);
  const std::string strTwo = tlt::Frame(rcm1) + tlt::Frame(rcm2);
  // Stepped by hand: the server's own step would take the messages.
  CRConTelnetSession *prcts = Session(0);
  tc.Send("\xFF\xFD\xEB" + strTwo);
  for (INDEX i = 0; i < 400 && prcts->rcs_rcmqToServer.Count() == 0; i++) {
    prcts->Step(Protocol());
    usleep(200);
  }
  EXPECT_FALSE(prcts->rctc_bStandardTelnetSession);
  EXPECT_EQ(prcts->rcs_rcmqToServer.Count(), 2);
  CRConMessage rcm;
  ASSERT_TRUE(prcts->FetchForServer(rcm));
  EXPECT_EQ(rcm.ReadIndex(), RMT_NONE);
  ASSERT_TRUE(prcts->FetchForServer(rcm));
  EXPECT_EQ(rcm.ReadIndex(), RMT_AUTOCOMPLETE);
  EXPECT_EQ(rcm.ReadIndex(), 1);

  // Half a frame, then its rest; an empty frame between gives nothing.
  const std::string strFrame = tlt::CommandFrame("x = 2");
  tc.Send(std::string(4, '\0') + strFrame.substr(0, 6));
  for (INDEX i = 0; i < 20; i++) {
    prcts->Step(Protocol());
    usleep(200);
  }
  EXPECT_EQ(prcts->rcs_rcmqToServer.Count(), 0);
  EXPECT_EQ(prcts->rctc_ctRecvBuffSize, 6);
  tc.Send(strFrame.substr(6));
  for (INDEX i = 0; i < 400 && prcts->rcs_rcmqToServer.Count() == 0; i++) {
    prcts->Step(Protocol());
    usleep(200);
  }
  ASSERT_TRUE(prcts->FetchForServer(rcm));
  EXPECT_EQ(rcm.ReadIndex(), RMT_CMD_EXECUTE);
  EXPECT_EQ(rcm.ReadString(), CString("x = 2"));
  EXPECT_EQ(prcts->rctc_ctRecvBuffSize, 0);
}

// A size that can never arrive whole ends the connection at once.
TEST_F(TelnetServer, DropsAClientWithAnImpossibleFrameSize) {
  const char *const astrSizes[] = {"\xFF\xFF\xFF\xFF", "\xFD\x03\x00\x00"};  // -1, 1021
  for (const char *strSize : astrSizes) {
    CLogLines ll(LL_ERROR);
    StartServer("");
    CTestClient tc(Port());
    ASSERT_TRUE(StepUntil({&tc}, [&]() { return Session(0) != nullptr; }));
    tc.Send(std::string("\xFF\xFD\xEB") + std::string(strSize, 4));
    ASSERT_TRUE(StepUntil({&tc}, [&]() { return tc.tc_bClosed == TRUE; }));
    EXPECT_TRUE(ll.Has("Error reading from telnet socket.\n"));
    StopServer();
  }
}

// A frame that cannot go whole to a client that stopped reading leaves its
// stream broken: the connection ends.
TEST_F(TelnetServer, EndsAFramedClientWhoseFrameCannotGoWhole) {
  CLogLines ll(LL_ERROR);
  StartServer("");
  CTestClient tc(Port());
  ASSERT_TRUE(StepUntil({&tc}, [&]() { return Session(0) != nullptr; }));
  tc.Send("\xFF\xFD\xEB");
  ASSERT_TRUE(StepUntil({&tc}, [&]() { return !Session(0)->rctc_bStandardTelnetSession; }));
  const int iSmall = 4096;
  setsockopt(Session(0)->rctc_iSocket, SOL_SOCKET, SO_SNDBUF, &iSmall, sizeof(iSmall));
  setsockopt(tc.tc_iSocket, SOL_SOCKET, SO_RCVBUF, &iSmall, sizeof(iSmall));
  CRConMessage rcm;
  rcm.WriteIndex(RMT_CONOUTPUT);
  rcm.WriteIndex(CMT_INFO);
  rcm.WriteString(std::string(100000, 'w').c_str());
  Session(0)->QueueForClient(rcm);
  // The client reads nothing from here on.
  for (INDEX i = 0; i < 200 && Protocol()->GetSessionCount() > 0; i++) Step();
  EXPECT_EQ(Protocol()->GetSessionCount(), 0);
  EXPECT_TRUE(ll.Has("Send operation failed, error code: 11.\n"));
}

// Framed clients obey the login: before the password nothing runs and no
// console output goes out; a wrong one is answered; after the right one
// commands run and output flows.
TEST_F(TelnetServer, FramedClientsLogInFirst) {
  CLogLines ll;
  StartServer("Pa55");
  CTestClient tc(Port());
  ASSERT_TRUE(StepUntil({&tc}, [&]() { return Session(0) != nullptr; }));
  tc.Send("\xFF\xFD\xEB" + tlt::CommandFrame("x = 1") + tlt::CommandFrame("pa55"));
  ASSERT_TRUE(StepUntil({&tc}, [&]() { return tlt::CutFrames(tc.Raw().substr(9)).size() >= 2; }));
  conInfo("Not for strangers.\n");
  for (INDEX i = 0; i < 20; i++) {
    Step();
    usleep(200);
  }
  tc.Read();
  std::vector<std::string> astrFrames = tlt::CutFrames(tc.Raw().substr(9));
  // The greeting's options went before the switch; then a refusal for
  // each wrong password, nothing else.
  ASSERT_EQ(astrFrames.size(), 2u);
  EXPECT_EQ(tlt::OutputText(astrFrames[0]), "Incorrect login\n\n");
  EXPECT_EQ(tlt::OutputText(astrFrames[1]), "Incorrect login\n\n");
  EXPECT_FALSE(ll.HasSubstring("x = 1"));
  EXPECT_EQ(Session(0)->rcts_lsLogin, LS_REQUIRED);

  const size_t ctBefore = tc.Raw().size();
  tc.Send(tlt::CommandFrame("Pa55") + tlt::CommandFrame("x = 2"));
  ASSERT_TRUE(StepUntil({&tc}, [&]() {
    for (const std::string &str : tlt::CutFrames(tc.Raw().substr(ctBefore))) {
      if ((unsigned char)str[0] == RMT_CMD_EXECUTED) return true;
    }
    return false;
  }));
  EXPECT_TRUE(ll.Has("> x = 2\n"));
  EXPECT_TRUE(ll.Has("Telnet connection from '127.0.0.1' authenticated.\n"));
  // Console output flows from the login on.
  BOOL bSawOutput = FALSE;
  for (const std::string &str : tlt::CutFrames(tc.Raw().substr(ctBefore))) {
    bSawOutput = bSawOutput || tlt::OutputText(str) == "> x = 2\n";
  }
  EXPECT_TRUE(bSawOutput);
  for (const std::string &str : ll.Lines()) EXPECT_EQ(str.find("Pa55"), std::string::npos) << str;
}

// Without a password configured nothing of a framed client reaches the
// server.
TEST_F(TelnetServer, FramedClientsGetNothingWhileTelnetIsDisabled) {
  CLogLines ll;
  StartServer("*");
  CTestClient tc(Port());
  ASSERT_TRUE(StepUntil({&tc}, [&]() { return Session(0) != nullptr; }));
  tc.Send("\xFF\xFD\xEB" + tlt::CommandFrame("*") + tlt::CommandFrame("x = 4"));
  for (INDEX i = 0; i < 40; i++) {
    Step();
    tc.Read();
    usleep(200);
  }
  EXPECT_FALSE(ll.HasSubstring("x = 4"));
  EXPECT_TRUE(tlt::CutFrames(tc.Raw().substr(std::min<size_t>(tc.Raw().size(), 9))).empty());
  EXPECT_EQ(Session(0)->rcts_lsLogin, LS_DISABLED);
}

}  // namespace
