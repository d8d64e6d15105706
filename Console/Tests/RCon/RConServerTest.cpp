// The remote-console server: running a client's command line, applying its
// edits in order within one frame, forwarding console lines, stepping its
// protocols and listing its connections.

#include "Console/Tests/RCon/RConServerFixture.h"
#include "Console/Fuzz/RConServerDispatchFuzzing.h"
#include "Console/Completion/RConInputChoices.h"
#include "Console/RCon/RConClientRegistry.h"
#include "Console/RCon/RConCommandHistory.h"
#include "Console/RCon/RConInputWrapper.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Core/Threads/FrameCallbacks.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Input/WindowSystem/WindowSystemRegistry.h"
#include <filesystem>
#include "ScriptLua/Interface/ScriptInterface.h"
#include <thread>

namespace {

// A shell that records what it was asked to run and which console was
// current then; "return ...;" texts fail unless they evaluate.
class CRstRecordingShell : public CScriptInterface {
public:
  // One recorded call. The current console is captured while the run is in progress, because the
  // server puts the previous one back before a test can look.
  struct SRun {
    std::string r_strText;
    ULONG r_ulFlags;
    CScriptInterface *r_psiCurrent;
  };
  std::vector<SRun> rs_arRuns;
  // While FALSE, a text starting with "return " reports failure, so a line tried as an expression
  // falls through to its statement form. TRUE makes the expression attempt succeed.
  BOOL rs_bEvaluates = FALSE;

  CDataType *mdGetDataType(void) const override { return nullptr; }
  void Start(EScriptEnvironment) override {}
  void Stop(void) override {}
  void ReleaseObjectReference(ULONG) override {}
  BOOL IsEventNeeded(const ULONG *, const IDENT &) override { return FALSE; }
  void SignalEvent(const ULONG *, CScriptEvent *) override {}
  void SignalEventNoParams(const ULONG *, const IDENT &) override {}
  BOOL CheckSyntax(const char *, SScriptSyntaxError *) override { return TRUE; }
  BOOL RunChunkWithVariables(const char *strText, const CStaticStackArray<SScriptVariable> *, ULONG ulFlags) override {
    rs_arRuns.push_back({strText, ulFlags, conGetCurrentConsole()});
    // The seven compared characters include the space: "return 1+1;" fails by default, while
    // "print(1)" and the text of a script file succeed at once.
    return strncmp(strText, "return ", 7) != 0 || rs_bEvaluates;
  }
  // Both entry points end in one record, so the tests count runs without depending on which of the
  // two was called.
  BOOL RunChunk(const char *strText, ULONG ulFlags) override { return RunChunkWithVariables(strText, nullptr, ulFlags); }
  void SetCurrentTime(Time) override {}
  void ProcessSignaledFilters(Time) override {}
};

// Makes the recording shell the main console while it lives.
class CRstMainShell {
public:
  CRstRecordingShell ms_rs;
  // These two initializers run before the constructor body, so they hold the consoles from before
  // the recording shell took over.
  CScriptInterface *ms_psiMainBefore = conGetMainConsole();
  CScriptInterface *ms_psiCurrentBefore = conGetCurrentConsole();
  CRstMainShell() { conSetMainConsole(&ms_rs); }
  // The body runs before ms_rs is destroyed, so the main console stops pointing at the recorder
  // while the recorder still exists. A test's local instance is gone by the time TearDown stops
  // the server.
  ~CRstMainShell() {
    conSetMainConsole(ms_psiMainBefore);
    conSetCurrentConsole(ms_psiCurrentBefore);
  }
};

CString rst_strSecret = "";
constexpr SDeclRecord _adrRConServerTest[] = {
  mdGlobal("rst_strSecret", &rst_strSecret, "CString").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SECRET),
};
// The block name is the one the secret test hands to mdDeclareModuleBlocks to get rst_strSecret
// registered.
MD_DECLARE_BLOCK("RConServerTest", "RConServerTest", _adrRConServerTest);

INDEX rst_ctHandled = 0;
// Returning 1 claims the line and 0 passes it on. The comma expression counts claimed lines only,
// so "say hi" raises the count and "1+1" leaves it alone.
INDEX RstSayHandler(const char *strLine) { return strncmp(strLine, "say ", 4) == 0 ? (rst_ctHandled++, 1) : 0; }

TEST_F(CRConServerFixture, ACommandLineIsLoggedEvaluatedThenRunRememberedAndAnswered) {
  CRstMainShell ms;
  CRConSession *prcs = AddLocalSession();
  {
    CLogLines ll(LL_INFO);
    // The spaces on both sides must be gone everywhere later: in the logged echo, in both texts
    // the shell gets and in the history entry.
    QueueTextMessage(prcs, RMT_CMD_EXECUTE, "  print(1)  ");
    rconStepServer();
    EXPECT_TRUE(ll.Has("> print(1)\n"));
  }
  // Tried as an expression without error reports, then as a statement, with
  // the main console current for both and the one before current after.
  ASSERT_EQ(ms.ms_rs.rs_arRuns.size(), 2u);
  EXPECT_EQ(ms.ms_rs.rs_arRuns[0].r_strText, "return print(1);");
  // The silent flag belongs to the first attempt alone. The statement run that follows drops it,
  // so a genuine error in the line can still be reported.
  EXPECT_EQ(ms.ms_rs.rs_arRuns[0].r_ulFlags, (ULONG)(SCR_RUN_PRINTRESULTS | SCR_RUN_SILENT));
  EXPECT_EQ(ms.ms_rs.rs_arRuns[1].r_strText, "print(1)");
  EXPECT_EQ(ms.ms_rs.rs_arRuns[1].r_ulFlags, (ULONG)SCR_RUN_PRINTRESULTS);
  EXPECT_EQ(ms.ms_rs.rs_arRuns[0].r_psiCurrent, &ms.ms_rs);
  EXPECT_EQ(ms.ms_rs.rs_arRuns[1].r_psiCurrent, &ms.ms_rs);
  EXPECT_EQ(conGetCurrentConsole(), ms.ms_psiCurrentBefore);
  // The client saw its line echoed, then the executed answer.
  std::vector<SRctReceived> arr = Received(prcs, TRUE);
  ASSERT_EQ(arr.size(), 2u);
  EXPECT_EQ(arr[0].rr_iType, RMT_CONOUTPUT);
  // A console message carries the log level first and the text second, which is why ConsoleLines
  // skips one index before it reads the string.
  EXPECT_EQ(arr[0].rr_prcm->ReadIndex(), (INDEX)LL_INFO);
  EXPECT_EQ(std::string(arr[0].rr_prcm->ReadString()), "> print(1)\n");
  EXPECT_EQ(arr[1].rr_iType, RMT_CMD_EXECUTED);
  CRConCommandHistory *prcch = prcs->rcs_rciwInput.rciw_prcchHistory;
  ASSERT_NE(prcch, nullptr);
  ASSERT_EQ(prcch->rcch_rcclList.Count(), 1);
  EXPECT_EQ(std::string(prcch->rcch_rcclList.Get(0)), "print(1)");

  // An expression runs once; a line a handler takes never reaches the shell.
  ms.ms_rs.rs_arRuns.clear();
  ms.ms_rs.rs_bEvaluates = TRUE;
  rst_ctHandled = 0;
  QueueTextMessage(prcs, RMT_CMD_EXECUTE, "1+1");
  // Adding the handler after "1+1" was queued makes no difference, since queued lines wait for the
  // step. The handler is offered both lines and declines the first.
  rconAddCommandHandler(RstSayHandler);
  QueueTextMessage(prcs, RMT_CMD_EXECUTE, "say hi");
  rconStepServer();
  rconRemoveCommandHandler(RstSayHandler);
  ASSERT_EQ(ms.ms_rs.rs_arRuns.size(), 1u);
  EXPECT_EQ(ms.ms_rs.rs_arRuns[0].r_strText, "return 1+1;");
  EXPECT_EQ(rst_ctHandled, 1);
  // The entries are "print(1)", "1+1" and "say hi": a line that a handler claims is remembered
  // just like one the shell runs.
  EXPECT_EQ(prcch->rcch_rcclList.Count(), 3);
  arr = Received(prcs);
  // Console echoes are filtered out here, which leaves one executed answer per command, the
  // handled one included.
  ASSERT_EQ(arr.size(), 2u);
  EXPECT_EQ(arr[1].rr_iType, RMT_CMD_EXECUTED);
}

TEST_F(CRConServerFixture, ExecRunsTheWholeLinesFileAndLeavesOtherLinesToTheShell) {
  // Both files hold the same text, so only their place under the root decides whether exec accepts
  // them. The recorder stores the chunk without executing it, so execRuns is never really changed.
  rsf_ftr.Write("Content/Sample.lua", "execRuns = (execRuns or 0) + 1\n");
  rsf_ftr.Write("Outside.lua", "execRuns = (execRuns or 0) + 1\n");
  CRstMainShell ms;
  CRConSession *prcs = AddLocalSession();
  // Through the command line: the exec handler comes first.
  QueueTextMessage(prcs, RMT_CMD_EXECUTE, "exec Content/Sample.lua");
  QueueTextMessage(prcs, RMT_CMD_EXECUTE, "exec Content/Sample.lua more");
  QueueTextMessage(prcs, RMT_CMD_EXECUTE, "exec");
  rconStepServer();
  // The first ran as a script (the shell's script files run as chunks of
  // the file's text); the others went to the shell as they are.
  std::vector<std::string> astrRuns;
  for (const auto &r : ms.ms_rs.rs_arRuns) astrRuns.push_back(r.r_strText);
  // One run comes from the script file, and two from each of the other lines, because the recorder
  // fails the "return ...;" form and the plain form follows: 1 + 2 + 2 = 5.
  ASSERT_EQ(astrRuns.size(), 5u);
  EXPECT_EQ(astrRuns[0], "execRuns = (execRuns or 0) + 1\n");
  EXPECT_EQ(astrRuns[1], "return exec Content/Sample.lua more;");
  EXPECT_EQ(astrRuns[2], "exec Content/Sample.lua more");
  EXPECT_EQ(astrRuns[3], "return exec;");
  EXPECT_EQ(astrRuns[4], "exec");
  EXPECT_EQ(ms.ms_rs.rs_arRuns[0].r_psiCurrent, &ms.ms_rs);
  // Lines the template leaves unconsumed are not the handler's; a file the
  // script rules refuse is still the exec command's, and does not run.
  const struct {
    const char *strLine;
    INDEX iHandled;
  } acases[] = {
    {"exec a b", 0},
    {"exec", 0},
    {"exec  Content/Sample.lua x", 0},
    {"print(1)", 0},
    {"exec Outside.lua", 1},
    {"exec ../Outside.lua", 1},
  };
  for (const auto &c : acases) {
    // A new log capture for each case keeps the count of refusals at exactly one per line instead
    // of adding up over the table.
    CLogLines ll(LL_ERROR);
    ms.ms_rs.rs_arRuns.clear();
    // Calling the handler directly skips the queue, the history and the fallback to the shell, so
    // an empty run list means that the handler itself started nothing.
    EXPECT_EQ(CRConServer::ExecHandler(c.strLine), c.iHandled) << c.strLine;
    EXPECT_TRUE(ms.ms_rs.rs_arRuns.empty()) << c.strLine;
    if (c.iHandled != 0) {
      EXPECT_EQ(ll.Count(LL_ERROR, "Refusing to run a script outside Content/ and the user's data folder"), 1)
        << c.strLine;
    }
  }
}

// Covers a whole frame's worth of edits: one step has to drain the queue completely, and each
// reply has to carry the request id of its own edit.
TEST_F(CRConServerFixture, TwentyEditsOfOneFrameAreAllAppliedInOrder) {
  CRConSession *prcs = AddLocalSession();
  // Ten characters, each inserted and stepped over: only the right order
  // spells the word.
  for (INDEX i = 0; i < 10; i++) {
    const char achOne[2] = {(char)('a' + i), 0};
    // Insertion leaves the cursor in front of the new character, hence the separate move by 1.
    // Without the moves each letter would land before the last one and spell "jihgfedcba". Inserts
    // use the even ids 0 to 18, moves the odd ids 1 to 19.
    QueueTextMessage(prcs, RMT_INSERTSTRING, achOne, 2 * i);
    QueueIndexMessage(prcs, RMT_CURSOROFFSET, {1, 2 * i + 1});
  }
  rconStepServer();
  EXPECT_EQ(std::string(prcs->rcs_rciwInput.GetString()), "abcdefghij");
  EXPECT_EQ(prcs->rcs_rciwInput.GetCursor(), 10);
  // Each change went back with the id of the edit that made it.
  std::vector<SRctReceived> arr = Received(prcs);
  ASSERT_EQ(arr.size(), 20u);
  for (INDEX i = 0; i < 20; i++) {
    CRConMessage &rcm = *arr[i].rr_prcm;
    ASSERT_EQ(arr[i].rr_iType, RMT_INPUTCHANGED);
    // The fields must be read in the order they were written: text flag, text, cursor flag,
    // cursor, request id. Skipping one would make every later read return the wrong field.
    const INDEX iTextChanged = rcm.ReadIndex();
    rcm.ReadString();
    const INDEX iCursorChanged = rcm.ReadIndex();
    rcm.ReadIndex();
    EXPECT_EQ(iTextChanged, (i % 2 == 0) ? 1 : 0) << i;
    // An insert reports changed text and an unchanged cursor (1, 0), a move the reverse (0, 2).
    EXPECT_EQ(iCursorChanged, (i % 2 == 0) ? 0 : 2) << i;
    EXPECT_EQ(rcm.ReadIndex(), i);
  }
  // The request id applies only while an edit is being handled. Once the step is over it is back
  // at -1, so later changes are not credited to the last edit.
  EXPECT_EQ(rconCurrentRequestID(), -1);
}

TEST_F(CRConServerFixture, HostileEditsAndUnknownMessagesEndAtOnce) {
  CRConSession *prcs = AddLocalSession();
  QueueTextMessage(prcs, RMT_SETSTRING, "abc", 1);
  // The huge offset stops at the end of "abc", at 3. That is why the equally huge deletion queued
  // next finds nothing behind the cursor and the text survives.
  QueueIndexMessage(prcs, RMT_CURSOROFFSET, {0x7FFFFFFF, 2});
  QueueIndexMessage(prcs, RMT_DELETESTRING, {0x7FFFFFFF, 3});
  QueueIndexMessage(prcs, 1000);
  QueueIndexMessage(prcs, RMT_SETOFFSET);  // fields missing: read as 0
  rconStepServer();
  EXPECT_EQ(std::string(prcs->rcs_rciwInput.GetString()), "abc");
  // The message without fields came last and moved the cursor to 0, which also shows that the
  // unknown type 1000 before it did not end the processing of the queue.
  EXPECT_EQ(prcs->rcs_rciwInput.GetCursor(), 0);
  // The same deletion now starts at 0 and takes all three characters: the count is limited to what
  // lies behind the cursor.
  QueueIndexMessage(prcs, RMT_DELETESTRING, {0x7FFFFFFF, 4});
  rconStepServer();
  EXPECT_EQ(std::string(prcs->rcs_rciwInput.GetString()), "");
}

TEST_F(CRConServerFixture, LinesOfAnotherThreadWhileTheServerIsLockedDoNotReachClients) {
  CRConSession *prcs = AddLocalSession();
  rconGetServerLock().Lock();
  // The join happens with the lock still held, so a logging thread that waited for the server
  // would hang the test here. Its line has to be dropped for clients instead.
  std::thread([] { conInfo("logged while locked\n"); }).join();
  // The thread that owns the lock still gets its own lines forwarded, as happens with the echo of
  // a command during a step.
  conInfo("logged by the holder\n");
  rconGetServerLock().Unlock();
  std::thread([] { conInfo("logged while free\n"); }).join();
  const std::vector<std::string> astr = ConsoleLines(prcs);
  EXPECT_EQ(astr, (std::vector<std::string>{"logged by the holder\n", "logged while free\n"}));
}

class CRstCountingProtocol : public CBaseRConServerProtocol {
public:
  INDEX cp_ctStarts = 0;
  INDEX cp_ctSteps = 0;
  void Start(void) override { cp_ctStarts++; }
  // Counts the frame, then lets the base step the sessions, so the protocol otherwise behaves like
  // a plain one.
  void Step(void) override {
    cp_ctSteps++;
    CBaseRConServerProtocol::Step();
  }
  CString GetName(void) override { return "counting"; }
};

TEST_F(CRConServerFixture, AProtocolAddedAfterTheFirstFrameIsSteppedButNeverStarted) {
  CRstCountingProtocol cpFirst, cpLate;
  CRConServer *prsv = CRConServer::Get();
  prsv->AddProtocol(&cpFirst);
  // The server steps in the frame's callbacks.
  sysRunPerFrameCallbacks();
  // The first frame has already passed, so of the three frames this protocol sees two, while
  // cpFirst sees all three.
  prsv->AddProtocol(&cpLate);
  sysRunPerFrameCallbacks();
  sysRunPerFrameCallbacks();
  EXPECT_EQ(cpFirst.cp_ctStarts, 1);
  EXPECT_EQ(cpFirst.cp_ctSteps, 3);
  EXPECT_EQ(cpLate.cp_ctStarts, 0);
  EXPECT_EQ(cpLate.cp_ctSteps, 2);
  // The server holds pointers to these two locals, so both must be taken out before the function
  // returns and TearDown stops the server.
  prsv->RemoveProtocol(&cpLate);
  prsv->RemoveProtocol(&cpFirst);
  EXPECT_EQ(prsv->rsv_cprotProtocols.Count(), 0);
}

TEST_F(CRConServerFixture, DumpConnectionsNamesEveryProtocolAndSession) {
  CRConSession *prcs = AddLocalSession();
  (void)prcs;
  {
    CLogLines ll(LL_INFO);
    rconDumpConnections();
    EXPECT_EQ(ll.Lines(), (std::vector<std::string>{"Rcon server support 1 communication protocol(s):\n",
                                                     "0. <local> - 1 connections:\n", " - Local\n"}));
  }
  // A protocol without sessions, and a session without an identifier.
  CRstCountingProtocol cpEmpty, cpAnonymous;
  CRConServer::Get()->AddProtocol(&cpEmpty);
  CRConServer::Get()->AddProtocol(&cpAnonymous);
  // The base session supplies no client id, so the listing falls back to a number. That number
  // starts at 1 although the protocols are numbered from 0.
  cpAnonymous.rcsp_crcsSessions.Add(new CRConSession);
  {
    CLogLines ll(LL_INFO);
    rconDumpConnections();
    const std::vector<std::string> astr = ll.Lines();
    // One header, two lines for the local protocol with its session, one for the empty protocol
    // and two for the anonymous one.
    ASSERT_EQ(astr.size(), 6u);
    EXPECT_EQ(astr[0], "Rcon server support 3 communication protocol(s):\n");
    EXPECT_EQ(astr[3], "1. <counting> - no connections.\n");
    EXPECT_EQ(astr[4], "2. <counting> - 1 connections:\n");
    EXPECT_EQ(astr[5], " - connection 1\n");
  }
  CRConServer::Get()->RemoveProtocol(&cpAnonymous);
  CRConServer::Get()->RemoveProtocol(&cpEmpty);
  rconStopLocalServerProtocol();
  rconStopServer();
  // Opened after the stop, so the capture holds nothing but the answer of the call below.
  CLogLines ll(LL_INFO);
  rconDumpConnections();
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{"No active server.\n"});
  // TearDown stops the server again, so a running one is put back for it.
  rconStartServer();
}

TEST_F(CRConServerFixture, HistoryAndFavouriteListsAnswerWithTheirEntries) {
  CRConSession *prcs = AddLocalSession();
  CRConInputWrapper &rciw = prcs->rcs_rciwInput;
  rciw.AddToHistory("say one");
  rciw.AddToHistory("kick two");
  rciw.AddToHistory("SAY three");
  rciw.SetString("  sa");
  // The favourite is taken from the input text at the time its message is handled, so "fav" has to
  // be in place before the step. The queued RMT_SETSTRING replaces it only afterwards.
  rciw.SetString("fav");
  QueueIndexMessage(prcs, RMT_ADDFAVORITE);
  QueueTextMessage(prcs, RMT_SETSTRING, "  sa", 5);
  QueueIndexMessage(prcs, RMT_HISTORYLIST, {77});
  QueueIndexMessage(prcs, RMT_FAVORITELIST);
  rconStepServer();
  std::vector<SRctReceived> arr = Received(prcs);
  // The edit may send change messages of its own ahead of the lists, so the two answers are looked
  // up from the end of what arrived.
  ASSERT_GE(arr.size(), 2u);
  CRConMessage &rcmHistory = *arr[arr.size() - 2].rr_prcm;
  ASSERT_EQ(arr[arr.size() - 2].rr_iType, RMT_HISTORYLIST);
  CRConInputChoices arcci;
  ASSERT_TRUE(arcci.Read(rcmHistory));
  // The input "  sa" filters the history with its leading spaces and letter case ignored: "say
  // one" and "SAY three" match, "kick two" does not.
  ASSERT_EQ(arcci.Count(), 2);
  EXPECT_EQ(std::string(arcci[0].rcci_strName), "say one");
  EXPECT_EQ(std::string(arcci[1].rcci_strFullLine), "SAY three");
  EXPECT_EQ(std::string(arcci[1].rcci_idType.GetName()), "HistoryCommand");
  // The cursor goes behind the full line, and "SAY three" has 9 characters.
  EXPECT_EQ(arcci[1].rcci_iCursorOffset, 9);
  EXPECT_TRUE(arcci[1].rcci_bHighPriority);
  EXPECT_EQ(std::string(rcmHistory.ReadString()), "");
  // The request id follows the choices and one string, so the choices must be read completely
  // before it can be reached.
  EXPECT_EQ(rcmHistory.ReadIndex(), 77);
  CRConMessage &rcmFavorites = *arr.back().rr_prcm;
  ASSERT_EQ(arr.back().rr_iType, RMT_FAVORITELIST);
  ASSERT_TRUE(arcci.Read(rcmFavorites));
  // Reading into the used list replaces its two history entries. "fav" is listed although the
  // input is "  sa", so favourites are not filtered by the text.
  ASSERT_EQ(arcci.Count(), 1);
  EXPECT_EQ(std::string(arcci[0].rcci_strName), "fav");
  EXPECT_EQ(std::string(arcci[0].rcci_idType.GetName()), "FavoriteCommand");
}

TEST_F(CRConServerFixture, LoopbackReturnsTheWholeMessage) {
  CRConSession *prcs = AddLocalSession();
  QueueTextMessage(prcs, RMT_LOOPBACK, "ping", 42);
  rconStepServer();
  std::vector<SRctReceived> arr = Received(prcs);
  ASSERT_EQ(arr.size(), 1u);
  EXPECT_EQ(arr[0].rr_iType, RMT_LOOPBACK);
  // Received has already consumed the type, so reading continues at the text and then the number.
  EXPECT_EQ(std::string(arr[0].rr_prcm->ReadString()), "ping");
  EXPECT_EQ(arr[0].rr_prcm->ReadIndex(), 42);
}

TEST_F(CRConServerFixture, ASecretSetFromAClientIsNeitherEchoedNorRemembered) {
  // The registry outlives a single test, so the declaration is made only if the global is not
  // there yet.
  if (mdFindGlobal("rst_strSecret") == nullptr) {
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("RConServerTest");
  }
  CRConSession *prcs = AddLocalSession();
  CLogLines ll;
  QueueTextMessage(prcs, RMT_CMD_EXECUTE, "rst_strSecret = \"hunter2\"");
  rconStepServer();
  // The echo keeps the variable's name and replaces the rest of the assignment by stars. The log
  // and the client's console lines are both searched for the value.
  EXPECT_TRUE(ll.Has("> rst_strSecret ***\n"));
  EXPECT_FALSE(ll.HasSubstring("hunter2"));
  for (const std::string &str : ConsoleLines(prcs)) EXPECT_EQ(str.find("hunter2"), std::string::npos) << str;
  // The command is left out of the history altogether, not stored in masked form, so saving the
  // history cannot write the value to disk.
  EXPECT_EQ(prcs->rcs_rciwInput.rciw_prcchHistory->rcch_rcclList.Count(), 0);
}

TEST_F(CRConServerFixture, StoppingUndoesTheStartAndSavesTheHistories) {
  const BOOL bWindowlessBefore = wnd_bWindowlessMode;
  wnd_bWindowlessMode = FALSE;
  CRConSession *prcs = AddLocalSession();
  QueueTextMessage(prcs, RMT_CMD_EXECUTE, "print(2)");
  rconStepServer();
  // Taken while the server is still running, so the stop must lower it by exactly one, the
  // server's own frame callback.
  const INDEX ctCallbacks = sysGetPerFrameCallbackCount();
  EXPECT_EQ(rconGetCommandHandlerCount(), 1);  // its exec command
  // The local protocol goes first, the same order as in TearDown. The session belongs to it, so
  // prcs must not be used from here on.
  rconStopLocalServerProtocol();
  rconStopServer();
  EXPECT_EQ(CRConServer::Get(), nullptr);
  EXPECT_EQ(rconGetClientRegistry(), nullptr);
  EXPECT_EQ(sysGetPerFrameCallbackCount(), ctCallbacks - 1);
  EXPECT_EQ(rconGetCommandHandlerCount(), 0);
  // No listener is left: a line logged now reaches nothing.
  conInfo("after the stop\n");
  wnd_bWindowlessMode = bWindowlessBefore;
  std::string strSaved;
  for (const auto &de : std::filesystem::recursive_directory_iterator(rsf_ftr.ftr_tf.tf_strPath)) {
    // The file is named after the session's client id, "Local". Searching the whole root keeps the
    // test independent of where below the user folder the History folder lies.
    if (de.path().filename() == "Local.txt" && de.path().parent_path().filename() == "History") {
      strSaved = rsf_ftr.Read(std::filesystem::relative(de.path(), rsf_ftr.ftr_tf.tf_strPath).string());
    }
  }
  // "print(2)" has 8 characters. If no file was found the string is empty, and substr at 0 then
  // yields an empty text that fails the comparison rather than throwing.
  EXPECT_EQ(strSaved.substr(0, 8), "print(2)");
  rconStartServer();
}

TEST_F(CRConServerFixture, AnyBytesAsAMessageKeepTheDispatchSound) {
  CRConSession *prcs = AddLocalSession();
  std::vector<std::vector<uint8_t>> aaub = {{}, {1, 2, 3}, {0xFF, 0xFF, 0xFF, 0xFF}};
  // Every type, with no payload, a short one and one of huge counts.
  for (uint8_t ubType = 0; ubType < 20; ubType++) {
    aaub.push_back({ubType, 0, 0, 0});
    // The length says 5 but only two bytes follow, so a string read has to stop at the end of the
    // message.
    aaub.push_back({ubType, 0, 0, 0, 5, 0, 0, 0, 'a', 'b'});
    aaub.push_back({ubType, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F});
  }
  // A fixed seed gives the same messages in every run, so a failure can be repeated.
  ULONG ulSeed = 163;
  for (INDEX i = 0; i < 200; i++) {
    // Sizes run from 4 to 43 bytes. At least four are needed because the type is patched into the
    // first four below.
    std::vector<uint8_t> aub(4 + i % 40);
    // The bits from 24 up are used because the lowest bits of such a generator repeat in very
    // short cycles.
    for (uint8_t &ub : aub) ub = (uint8_t)((ulSeed = ulSeed * 1664525u + 1013904223u) >> 24);
    // Together with the three zero bytes this keeps the type between 0 and 19. Fully random types
    // would nearly all be unknown ones and leave the handlers untouched.
    aub[0] %= 20;
    aub[1] = aub[2] = aub[3] = 0;
    aaub.push_back(aub);
  }
  // There is no expectation: the test passes if all 263 dispatches (3 + 60 + 200) return. They
  // share one session, so later messages also meet whatever state the earlier ones left.
  for (const auto &aub : aaub) rconfuzzDispatch(prcs, aub.data(), aub.size());
}

}  // namespace
