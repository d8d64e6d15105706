// What a terminal's bytes do to a session's line, byte by byte, on a local
// socket pair (no server): keys and their escape sequences, telnet commands,
// and bytes of any kind, in any split.
#include "Console/Fuzz/TelnetFuzzing.h"
#include "Console/Tests/Telnet/TelnetTestSupport.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <random>

namespace {

// A session of a protocol that is never started, its socket one end of a
// pair; what it sends is read from the other.
class TelnetInput : public ::testing::Test {
public:
  tlt::CServerScope ti_ssServer;
  CTelnetRConServerProtocol ti_tp;
  CRConTelnetSession *ti_prcts = nullptr;
  int ti_iPeer = PLT_INVALID_SOCKET;
  BOOL ti_bDebugNegotiationsWas = FALSE;

  void SetUp(void) override {
    ti_ssServer.Start();
    ti_bDebugNegotiationsWas = rcts_bDebugNegotiations;
    int iServer = PLT_INVALID_SOCKET, iError = 0;
    ASSERT_TRUE(pltOpenSocketPair(iServer, ti_iPeer, iError));
    ti_prcts = new CRConTelnetSession(iServer);
    ti_tp.AddSession(ti_prcts);
    ti_prcts->rcts_lsLogin = LS_CONFIRMED;
  }
  void TearDown(void) override {
    ti_tp.StopAll();
    int iError = 0;
    pltCloseSocket(ti_iPeer, iError);
    rcts_bDebugNegotiations = ti_bDebugNegotiationsWas;
    ti_ssServer.Stop();
  }
  // The bytes arrive as one read and are handled until the dialogue is done.
  void Arrive(const std::string &strBytes) {
    CRConTelnetSession &rcts = *ti_prcts;
    ASSERT_LE(rcts.rctc_ctRecvBuffSize + (INDEX)strBytes.size(), RCTS_RECEIVE_BUFFER_SIZE);
    memcpy(rcts.rctc_aubRecvBuffer + rcts.rctc_ctRecvBuffSize, strBytes.data(), strBytes.size());
    rcts.rctc_ctRecvBuffSize += (INDEX)strBytes.size();
    for (INDEX i = 0; i < 2000 && rcts.ProcessInput(); i++) {
    }
  }
  CString Text(void) { return ti_prcts->rcs_rciwInput.GetString(); }
  INDEX Cursor(void) { return ti_prcts->rcs_rciwInput.GetCursor(); }
};

// Keys and sequences on the line "abcd" with the cursor at 2.
TEST_F(TelnetInput, KeysEditTheLine) {
  struct SCase {
    const char *c_strBytes;
    INDEX c_ctBytes;
    const char *c_strText;
    INDEX c_iCursor;
    INDEX c_ctLeft;  // bytes still waiting
  };
  const SCase acCases[] = {
    {"\x01", 1, "abcd", 0, 0},                // Ctrl+A
    {"\x05", 1, "abcd", 4, 0},                // Ctrl+E
    {"\x08", 1, "acd", 1, 0},                 // backspace
    {"\x7F", 1, "abd", 2, 0},                 // delete
    {"\x15", 1, "", 0, 0},                    // Ctrl+U
    {"\x1B[C", 3, "abcd", 3, 0},              // right
    {"\x1B[D", 3, "abcd", 1, 0},              // left
    {"\x1B[H", 3, "abcd", 0, 0},              // home
    {"\x1B[K", 3, "abcd", 4, 0},              // end
    {"\x1B[1~", 4, "abcd", 0, 0},             // home, four bytes
    {"\x1B[4~", 4, "abcd", 4, 0},             // end, four bytes
    {"\x1B[4", 3, "abcd", 2, 3},              // waits for its fourth byte
    {"\x1B[1;5C", 6, "ab[1;5Ccd", 7, 0},      // unknown: the escape byte alone goes
    {"\x1BOA", 3, "abOAcd", 4, 0},
    {"\x1B[Z", 3, "ab[Zcd", 4, 0},
    {"\x1B[", 2, "ab[cd", 3, 0},              // too short to tell
    {"\x00\n", 2, "abcd", 2, 0},              // ignored
    {"x", 1, "abxcd", 3, 0},
    {"\xC3\xA9", 2, "abcd", 4, 0},            // not taken, but the cursor moves
    {"\x1B[A", 3, "abcd", 2, 0},              // no history to step through here
  };
  for (const SCase &c : acCases) {
    SCOPED_TRACE(std::string(c.c_strBytes, c.c_ctBytes));
    ti_prcts->rctc_ctRecvBuffSize = 0;
    ti_prcts->rcs_rciwInput.SetString("abcd");
    ti_prcts->rcs_rciwInput.SetCursor(2);
    if (c.c_ctBytes == 3 && strcmp(c.c_strBytes, "\x1B[A") == 0) ti_prcts->rcts_lsLogin = LS_REQUIRED;
    Arrive(std::string(c.c_strBytes, c.c_ctBytes));
    ti_prcts->rcts_lsLogin = LS_CONFIRMED;
    EXPECT_EQ(std::string(Text().ConstData()), c.c_strText);
    EXPECT_EQ(Cursor(), c.c_iCursor);
    EXPECT_EQ(ti_prcts->rctc_ctRecvBuffSize, c.c_ctLeft);
  }
  // The fourth byte of a waiting sequence in the next read completes it.
  ti_prcts->rctc_ctRecvBuffSize = 0;
  ti_prcts->rcs_rciwInput.SetCursor(1);
  Arrive("\x1B[4");
  Arrive("~q");
  EXPECT_EQ(std::string(Text().ConstData()), "abcdq");
  EXPECT_EQ(ti_prcts->rctc_ctRecvBuffSize, 0);
}

// A telnet command is reported byte by byte, and takes the rest of its read
// with it; the framed client's request switches the session and leaves the
// rest waiting as frames.
TEST_F(TelnetInput, TelnetCommandsTakeTheirRead) {
  rcts_bDebugNegotiations = TRUE;
  {
    CLogLines ll(LL_INFO);
    Arrive("\xFF\xFB\x1F\x07typed");
    EXPECT_EQ(ll.Lines(), (std::vector<std::string>{"Client feature request:\n", " - COMMAND\n", " - WILL\n",
                                                   " - WINDOW SIZE\n", " - <7>\n", " - <116>\n", " - <121>\n",
                                                   " - <112>\n", " - <101>\n", " - <100>\n"}));
    EXPECT_EQ(std::string(Text().ConstData()), "");
    EXPECT_EQ(ti_prcts->rctc_ctRecvBuffSize, 0);
  }
  // A client that keeps sending commands is reported up to a bound.
  {
    CLogLines ll(LL_INFO);
    for (INDEX i = 0; i < 10; i++) Arrive(std::string(100, '\xFF'));
    EXPECT_EQ(ll.Count(LL_INFO, " - COMMAND\n"), RCTS_MAX_REPORTED_COMMAND_BYTES - 9);
    EXPECT_EQ(ti_prcts->rctc_ctRecvBuffSize, 0);
  }
  rcts_bDebugNegotiations = FALSE;
  ti_prcts->rctc_ctReportedCommandBytes = 0;
  {
    CLogLines ll(LL_INFO);
    Arrive("\xFF\xFD\x01");
    EXPECT_TRUE(ll.Lines().empty());
  }
  Arrive(std::string("\xFF\xFD\xEB\x04\x00\x00\x00\x03\x00", 9));
  EXPECT_FALSE(ti_prcts->rctc_bStandardTelnetSession);
  EXPECT_EQ(ti_prcts->rctc_ctRecvBuffSize, 6);
}

// Prompt lines and how they are drawn over the one before.
TEST_F(TelnetInput, DrawsThePromptLine) {
  ti_prcts->rcs_rciwInput.SetString("ab");
  ti_prcts->rcs_rciwInput.SetCursor(1);
  INDEX iCursor = -1;
  EXPECT_EQ(ti_prcts->BuildUserLine(iCursor), CString("> ab"));
  EXPECT_EQ(iCursor, 3);
  ti_prcts->rcts_lsLogin = LS_REQUIRED;
  EXPECT_EQ(ti_prcts->BuildUserLine(iCursor), CString("login: **"));
  EXPECT_EQ(iCursor, 8);
  ti_prcts->rcts_lsLogin = LS_DISABLED;
  EXPECT_EQ(ti_prcts->BuildUserLine(iCursor), CString("login: (*DISABLED*)"));
  EXPECT_EQ(iCursor, 7);

  struct SCase {
    const char *c_strNew, *c_strOld;
    INDEX c_iCursor;
    BOOL c_bFinish;
    const char *c_strSent;
  };
  const SCase acCases[] = {
    {"> ab", "> abcd", 3, FALSE, "\r      \r> ab\r> a"},
    {"> ab", "", 4, FALSE, "\r> ab"},
    {"text\n", "> a", -1, TRUE, "\rtext\n\r"},
    {"\n", "login: ", -1, TRUE, "\r       \r\n\r"},
    // As long as the old line, but its first line is shorter.
    {"No\n\n", "> ab", -1, TRUE, "\r    \rNo\n\n\r"},
    // A data byte 255 is doubled, as the telnet stream wants it.
    {"a\xFF\xFD\x01\n", "", -1, TRUE, "\ra\xFF\xFF\xFD\x01\n\r"},
  };
  char achBuffer[256];
  int iError = 0;
  for (const SCase &c : acCases) {
    ti_prcts->Redraw(c.c_strNew, c.c_strOld, c.c_iCursor, c.c_bFinish);
    const SLONG slRead = pltReceiveStream(ti_iPeer, achBuffer, sizeof(achBuffer), iError);
    ASSERT_GT(slRead, 0);
    EXPECT_EQ(std::string(achBuffer, (size_t)slRead), c.c_strSent);
  }
}

TEST_F(TelnetInput, TellsItsAddress) {
  // A local pair has no IPv4 address: the cache keeps the stand-in.
  int iSocket = PLT_INVALID_SOCKET, iPeer = PLT_INVALID_SOCKET, iError = 0;
  ASSERT_TRUE(pltOpenSocketPair(iSocket, iPeer, iError));
  {
    CRConTelnetSession rctsPair(iSocket);
    EXPECT_EQ(rctsPair.AddressText(), CString("(error)"));
    EXPECT_EQ(rctsPair.rcts_strLocalHostAddress, CString("0.0.0.0"));
    EXPECT_EQ(rctsPair.AddressText(), CString("0.0.0.0"));
  }
  pltCloseSocket(iPeer, iError);
  CRConTelnetSession rcts;
  EXPECT_EQ(rcts.AddressText(), CString("(non connected)"));
  EXPECT_EQ(std::string(rcts.GetClientID().GetName()), "(non connected)");
}

// The protocol and its sessions are made by class name, as every kind is;
// a session made so is unconnected, with the terminal's observer of its line.
TEST(TelnetTypes, AreMadeByClassName) {
  rttDeclareCore();
  for (const char *strClass : {"CTelnetRConServerProtocol", "CRConTelnetSession"}) {
    CDataType *pdt = mdFindDataType(IDENT(strClass));
    ASSERT_NE(pdt, nullptr) << strClass;
    CMetaPointer mp;
    mdCreateObjectOfType(mp, pdt);
    ASSERT_NE(mp.mp_pvObject, nullptr) << strClass;
    if (strcmp(strClass, "CRConTelnetSession") == 0) {
      CRConTelnetSession *prcts = static_cast<CRConTelnetSession *>(mp.mp_pvObject);
      EXPECT_EQ(prcts->mdGetDataType(), pdt);
      EXPECT_EQ(prcts->rctc_iSocket, PLT_INVALID_SOCKET);
      EXPECT_TRUE(prcts->rctc_bStandardTelnetSession);
      EXPECT_EQ(prcts->rcs_rciwInput.rciw_crcioObservers.Count(), 2);
    }
    mdDeleteObject(pdt, mp.mp_pvObject);
  }
  // The settings are saved console variables; the password is a secret,
  // under its alias too.
  struct SCase {
    const char *c_strName;
    const void *c_pvVariable;
  };
  const SCase acCases[] = {
    {"rcts_strAdminPassword", &rcts_strAdminPassword},
    {"rconpass", &rcts_strAdminPassword},
    {"rcts_strWelcomeNote", &rcts_strWelcomeNote},
    {"rcts_bLocalMode", &rcts_bLocalMode},
    {"rcts_bDebugNegotiations", &rcts_bDebugNegotiations},
  };
  for (const SCase &c : acCases) {
    const CDeclaredGlobal *pdg = cvarFindGlobal(c.c_strName);
    ASSERT_NE(pdg, nullptr) << c.c_strName;
    EXPECT_EQ(pdg->dg_pvAddress, c.c_pvVariable) << c.c_strName;
    EXPECT_TRUE(cvarIsConsoleVariable(pdg)) << c.c_strName;
    EXPECT_NE(pdg->dg_ulFlags & MDGF_SAVED, 0UL) << c.c_strName;
    EXPECT_EQ(cvarIsSecret(pdg), c.c_pvVariable == &rcts_strAdminPassword) << c.c_strName;
  }
}

// Any bytes in any split: the entry points of the fuzzer on typical inputs
// and on random ones.
TEST(TelnetFuzzBodies, AnyBytesKeepTheSessionSound) {
  tlt::CServerScope ss;
  ss.Start();
  std::vector<std::string> astrInputs = {
    std::string("\x01\x05") + "abc\x1B[D\x1B[1~\x1B[4\r\t\x03",
    std::string("\x00\x01") + "pass\r\x1B[A\x1B[B\x15x\x7F\x08",
    std::string("\x02\x10") + "\xFF\xFB\x01\xFF\xFD\x03more",
    std::string("\x01\x03") + "\xFF\xFD\xEB" + std::string("\x05\x00\x00\x00\x03\x00\x00\x00\x00", 9),
    std::string("\x00\x00", 2) + std::string("\x0C\x00\x00\x00\x03\x00\x00\x00\x04\x00\x00\x00pass", 16),
    std::string("\x01\x00", 2) + std::string("\xFF\xFF\xFF\xFF", 4),
    std::string("\x01\x3F", 2) + std::string("\xFD\x03\x00\x00", 4) + std::string(1100, 'z'),
  };
  std::mt19937 mt(1234);
  for (INDEX i = 0; i < 60; i++) {
    std::string str(2 + mt() % 700, '\0');
    for (char &ch : str) ch = (char)(mt() % 4 == 0 ? 27 + mt() % 2 * 228 : mt() % 256);
    astrInputs.push_back(str);
  }
  for (const std::string &str : astrInputs) {
    telfuzz::TerminalInput(reinterpret_cast<const uint8_t *>(str.data()), str.size());
    telfuzz::FramedInput(reinterpret_cast<const uint8_t *>(str.data()), str.size());
  }
  ss.Stop();
}

}  // namespace
