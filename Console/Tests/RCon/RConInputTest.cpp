// A session's input line: what each edit changes and reports to the
// observers, completion sequences, and the messages the observers queue.

#include "Console/RCon/RConCommandList.h"
#include "Console/RCon/RConInputLine.h"
#include "Console/RCon/RConInputObservers.h"
#include "Console/RCon/RConInputWrapper.h"
#include "Console/RCon/RConMessage.h"
#include "Console/RCon/RConSession.h"
#include "Console/Completion/NameCompleter.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Types/DataType.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

namespace {

// Hears the flags of every edit.
class CRitObserver : public CRCInputObserver {
public:
  std::vector<INDEX> *ro_paiFlags;
  explicit CRitObserver(std::vector<INDEX> &aiFlags) : ro_paiFlags(&aiFlags) {}
  void OnInputChanged(INDEX iFlags) override { ro_paiFlags->push_back(iFlags); }
};

class RConInput : public ::testing::Test {
protected:
  CRConInputWrapper ri_rciw;
  std::vector<INDEX> ri_aiFlags;
  void SetUp(void) override {
    rttDeclareCore();  // the console variables that completion offers
    ri_rciw.AddObserver(memNewTypedObject<CRitObserver>(mdTypeOf<CRCInputObserver>(), ri_aiFlags));
    conResetCompletion();
  }
  void TearDown(void) override { conResetCompletion(); }
  // The line as "text|cursor".
  std::string Line(void) const {
    return std::string(ri_rciw.GetString()) + "|" + std::to_string(ri_rciw.GetCursor());
  }
  INDEX LastFlags(void) const { return ri_aiFlags.empty() ? -1 : ri_aiFlags.back(); }
};

TEST_F(RConInput, EditsReportWhatTheyChanged) {
  ri_rciw.SetString("x");
  ri_rciw.SetCursor(1);
  ri_rciw.SetString("abc");
  EXPECT_EQ(Line(), "abc|3");
  EXPECT_EQ(LastFlags(), RCIL_TEXTCHANGED | RCIL_CURSORCHANGED);
  ri_rciw.SetString("x");
  ri_rciw.SetString("x");
  EXPECT_EQ(LastFlags(), 0);

  struct SCase {
    const char *strText;
    INDEX iCursor;
    std::function<void(CRConInputWrapper &)> fEdit;
    const char *strLine;
    INDEX iFlags;
  } acases[] = {
    {"abc", 0, [](CRConInputWrapper &rciw) { rciw.DeleteChar(-1); }, "abc|0", 0},  // backspace at the start
    {"abc", 3, [](CRConInputWrapper &rciw) { rciw.DeleteChar(0); }, "abc|3", 0},   // delete at the end
    {"abc", 2, [](CRConInputWrapper &rciw) { rciw.DeleteChar(-1); }, "ac|1", 3},
    {"abc", 1, [](CRConInputWrapper &rciw) { rciw.DeleteChar(0); }, "ac|1", 1},
    {"abcde", 1, [](CRConInputWrapper &rciw) { rciw.DeleteChars(3); }, "ae|1", 1},
    {"abc", 2, [](CRConInputWrapper &rciw) { rciw.DeleteChars(9); }, "ab|2", 1},
    {"ac", 1, [](CRConInputWrapper &rciw) { rciw.InsertChar('b'); }, "abc|1", 1},  // the cursor stays
    {"ad", 1, [](CRConInputWrapper &rciw) { rciw.InsertString("bc"); }, "abcd|1", 1},
    {"abc", 1, [](CRConInputWrapper &rciw) { rciw.SetCursor(99); }, "abc|3", 2},
    {"abc", 1, [](CRConInputWrapper &rciw) { rciw.SetCursor(-5); }, "abc|0", 2},
    {"abc", 1, [](CRConInputWrapper &rciw) { rciw.SetCursor(1); }, "abc|1", 0},
  };
  for (const SCase &c : acases) {
    ri_rciw.SetString(c.strText);
    ri_rciw.SetCursor(c.iCursor);
    const size_t ctBefore = ri_aiFlags.size();
    c.fEdit(ri_rciw);
    EXPECT_EQ(Line(), c.strLine) << c.strText << " at " << c.iCursor;
    EXPECT_EQ(ri_aiFlags.size(), ctBefore + 1) << c.strText << " at " << c.iCursor;
    EXPECT_EQ(LastFlags(), c.iFlags) << c.strText << " at " << c.iCursor;
  }
}

TEST_F(RConInput, ACharacterOutsideThePrintableTableIsRefused) {
  ri_rciw.SetString("ab");
  ri_rciw.SetCursor(1);
  const size_t ctBefore = ri_aiFlags.size();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  for (const char ch : {(char)200, (char)128, (char)10, (char)127}) ri_rciw.InsertChar(ch);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(Line(), "ab|1");
  EXPECT_EQ(ri_aiFlags.size(), ctBefore);
}

TEST_F(RConInput, FavoritesAndHistoryNeedTheirLists) {
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  ri_rciw.SetString("say hi");
  ri_rciw.HistoryStep(1);
  ri_rciw.AddToHistory("say hi");
  ri_rciw.AddFavorite();
  ri_rciw.RemoveFavorite();
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 4);
  EXPECT_EQ(Line(), "say hi|6");

  CRConCommandList rcclFavorites;
  ri_rciw.rciw_prcclFavorites = &rcclFavorites;
  ri_rciw.AddFavorite();
  ri_rciw.SetString("other");
  ri_rciw.AddFavorite();
  ri_rciw.SetString("  SAY HI ");
  ri_rciw.RemoveFavorite();
  ASSERT_EQ(rcclFavorites.Count(), 1);
  EXPECT_STREQ(rcclFavorites.Get(0), "other");
  ri_rciw.rciw_prcclFavorites = nullptr;
}

// The console variables that begin with the prefix, as completion offers them.
std::vector<std::string> RitCandidates(const char *strPrefix) {
  std::vector<std::string> astr;
  const CStaticStackArray<CDeclaredGlobal *> &apdg = GetDeclaredGlobals();
  for (INDEX i = 0; i < apdg.Count(); i++) {
    const CDeclaredGlobal &dg = *apdg[i];
    if ((dg.dg_ulFlags & MDGF_CONSOLEVAR) == 0 || !strHasPrefixNoCase(dg.dg_idName.GetName(), strPrefix)) continue;
    const CDataType *pdt = dg.dg_dtlType.GetDataType();
    astr.push_back(std::string(dg.dg_idName.GetName()) + (pdt != nullptr && pdt->dt_slKind == DTK_FUNCTION ? "()" : ""));
  }
  return astr;
}

TEST_F(RConInput, RepeatedCompletionCyclesFromWhatWasTypedAndTypingStartsOver) {
  const std::vector<std::string> astr = RitCandidates("con_str");
  ASSERT_GE(astr.size(), 2u);
  ri_rciw.SetString("con_str = 1");
  ri_rciw.SetCursor(7);
  ri_rciw.AutoComplete(1);
  EXPECT_EQ(Line(), astr[0] + " = 1|" + std::to_string(astr[0].size()));
  EXPECT_EQ(ri_aiFlags.size() >= 2 ? ri_aiFlags[ri_aiFlags.size() - 2] : -1, RCIL_TEXTCHANGED | RCIL_CURSORCHANGED);
  ri_rciw.AutoComplete(1);
  EXPECT_EQ(Line(), astr[1] + " = 1|" + std::to_string(astr[1].size()));
  ri_rciw.AutoComplete(-1);
  EXPECT_EQ(Line(), astr[0] + " = 1|" + std::to_string(astr[0].size()));

  // A typed character ends the sequence: the next request completes the new
  // text, which nothing begins with.
  ri_rciw.InsertChar('q');
  ri_rciw.SetCursor(ri_rciw.GetCursor() + 1);
  const std::string strTyped = astr[0] + "q = 1";
  ri_rciw.AutoComplete(1);
  EXPECT_EQ(std::string(ri_rciw.GetString()), strTyped);
  ri_rciw.AutoComplete(1);
  EXPECT_EQ(std::string(ri_rciw.GetString()), strTyped);
}

TEST_F(RConInput, CompletionLeavesAnEmptyWordAndAPathWithoutMembersAsTheyAre) {
  for (const char *str : {"say ", "", "con_bFiltering."}) {
    ri_rciw.SetString(str);
    ri_rciw.AutoComplete(1);
    EXPECT_EQ(std::string(ri_rciw.GetString()), str);
  }
}

TEST(RConSessionInput, TheSessionObserverQueuesTheChangeForTheClient) {
  CRConSession rcs;
  ASSERT_EQ(rcs.rcs_rciwInput.rciw_crcioObservers.Count(), 1);
  rcs.rcs_rciwInput.SetString("abc");
  rcs.rcs_rciwInput.SetCursor(1);
  rcs.rcs_rciwInput.SetCursor(1);  // nothing changed: nothing queued
  CRConMessage rcm;
  ASSERT_TRUE(rcs.FetchForClient(rcm));
  EXPECT_EQ(rcm.ReadIndex(), RMT_INPUTCHANGED);
  EXPECT_EQ(rcm.ReadIndex(), 1);
  EXPECT_STREQ(rcm.ReadString(), "abc");
  EXPECT_EQ(rcm.ReadIndex(), 2);
  EXPECT_EQ(rcm.ReadIndex(), 3);
  EXPECT_EQ(rcm.ReadIndex(), -1);  // no server, no request
  ASSERT_TRUE(rcs.FetchForClient(rcm));
  EXPECT_EQ(rcm.ReadIndex(), RMT_INPUTCHANGED);
  EXPECT_EQ(rcm.ReadIndex(), 0);
  EXPECT_STREQ(rcm.ReadString(), "abc");
  EXPECT_EQ(rcm.ReadIndex(), 2);
  EXPECT_EQ(rcm.ReadIndex(), 1);
  EXPECT_FALSE(rcs.FetchForClient(rcm));
  EXPECT_FALSE(rcs.HasDataForClient());
}

TEST(RConSessionInput, ATerminalObserverAsksForTheLineToBeRedrawn) {
  CRConSession rcs;
  rcs.rcs_rciwInput.AddObserver(memNewTypedObject<CRCTelnetInputObserver>(mdTypeOf<CRCTelnetInputObserver>(), &rcs));
  // The session's own observer speaks first; drop its message.
  rcs.rcs_rciwInput.SetString("a");
  CRConMessage rcm;
  ASSERT_TRUE(rcs.FetchForClient(rcm));
  EXPECT_EQ(rcm.ReadIndex(), RMT_INPUTCHANGED);
  ASSERT_TRUE(rcs.FetchForClient(rcm));
  EXPECT_EQ(rcm.ReadIndex(), RMP_CUSTOM);
  EXPECT_STREQ(rcm.ReadString(), RCON_CUSTOM_UPDATEUSERLINE);
  EXPECT_FALSE(rcs.FetchForClient(rcm));
  // Without a session it only trips the code guard.
  CRCTelnetInputObserver rcio;
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  rcio.OnInputChanged(3);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
}

TEST(RConSessionInput, TheQueuesKeepTheirOrderAndAreTheSessionsOwn) {
  CRConSession rcs;
  CRConMessage rcm;
  for (INDEX i = 0; i < 3; i++) {
    rcm.Reset();
    rcm.WriteIndex(RMT_CMD_EXECUTE);
    rcm.WriteString(std::to_string(i).c_str());
    rcs.QueueForServer(rcm);
  }
  EXPECT_FALSE(rcs.HasDataForClient());
  for (INDEX i = 0; i < 3; i++) {
    ASSERT_TRUE(rcs.FetchForServer(rcm));
    EXPECT_EQ(rcm.ReadIndex(), RMT_CMD_EXECUTE);
    EXPECT_EQ(std::string(rcm.ReadString()), std::to_string(i));
  }
  EXPECT_FALSE(rcs.FetchForServer(rcm));
}

TEST(RConSessionInput, SessionsAndObserversAreMadeByClassName) {
  rttDeclareCore();
  for (const char *strClass : {"CRConSession", "CRCSessionInputObserver", "CRCTelnetInputObserver", "CRConInputWrapper"}) {
    CDataType *pdt = mdFindDataType(IDENT(strClass));
    ASSERT_NE(pdt, nullptr) << strClass;
    CMetaPointer mp;
    mdCreateObjectOfType(mp, pdt);
    ASSERT_NE(mp.mp_pvObject, nullptr) << strClass;
    EXPECT_EQ(mp.mp_pdtDataType, pdt) << strClass;
    mdDeleteObject(pdt, mp.mp_pvObject);
  }
  CMetaPointer mp;
  mdCreateObjectOfType(mp, mdFindDataType(IDENT("CRConSession")));
  CRConSession *prcs = static_cast<CRConSession *>(mp.mp_pvObject);
  ASSERT_NE(prcs, nullptr);
  EXPECT_EQ(prcs->mdGetDataType(), mp.mp_pdtDataType);
  EXPECT_EQ(prcs->rcs_rciwInput.rciw_crcioObservers.Count(), 1);
  mdDeleteObject(mp.mp_pdtDataType, prcs);
}

}  // namespace
