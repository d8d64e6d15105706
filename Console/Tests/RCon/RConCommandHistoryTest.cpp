// Command lists, history browsing and the registry of the clients' histories
// and favourites with their files.

#include "Console/Fuzz/RConHistoryFileFuzzing.h"
#include "Console/RCon/RConClientRegistry.h"
#include "Console/RCon/RConCommandHistory.h"
#include "Console/RCon/RConInputWrapper.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Input/WindowSystem/WindowSystemRegistry.h"
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> RchEntries(const CRConCommandList &rccl) {
  std::vector<std::string> astr;
  for (INDEX i = 0; i < rccl.Count(); i++) astr.push_back((const char *)rccl.rccl_astrCommands[i]);
  return astr;
}

// A file's bytes; none when it does not exist.
std::optional<std::string> RchReadFile(const char *strFile) {
  if (!filFileExists(strFile)) return std::nullopt;
  CExceptionContext ec;
  CStream strm;
  strm.Open_t(ec, strFile, "rU");
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  std::string str((size_t)std::max<SLONG>(strm.GetSize(), 0), '\0');
  if (!str.empty()) strm.Read_t(ec, str.data(), (SLONG)str.size());
  return str;
}

void RchWriteFile(const char *strFile, const std::string &str) {
  CExceptionContext ec;
  CStream strm;
  strm.Open_t(ec, strFile, "w");
  if (!ec.HasException() && !str.empty()) strm.Write_t(ec, str.data(), (SLONG)str.size());
  if (!ec.HasException()) strm.Finish_t(ec);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
}

// The files a test writes go to a fresh root; the window setting is put back.
class RConClientFiles : public ::testing::Test {
protected:
  CFileTestRoot rcf_ftr;
  BOOL rcf_bWindowlessBefore = wnd_bWindowlessMode;
  void TearDown(void) override { wnd_bWindowlessMode = rcf_bWindowlessBefore; }
};

TEST(RConCommandList, AddingTrimsAndMovesAnEqualCommandToTheEnd) {
  CRConCommandList rccl;
  for (const char *str : {"x", " say hi ", "other", "SAY HI", "   ", ""}) rccl.Add(str);
  EXPECT_EQ(RchEntries(rccl), (std::vector<std::string>{"x", "other", "SAY HI"}));
  EXPECT_EQ(rccl.Find("  say HI"), 2);
  EXPECT_EQ(rccl.Find("nothing"), -1);
  EXPECT_STREQ(rccl.Get(4), "other");  // modulo the count
  EXPECT_STREQ(rccl.Get(-1), "");
  rccl.RemoveAt(3);
  rccl.RemoveAt(-1);
  rccl.RemoveAt(0);
  EXPECT_EQ(RchEntries(rccl), (std::vector<std::string>{"other", "SAY HI"}));
  CStaticStackArray<CString> astr;
  rccl.CollectPrefixed("say", astr);
  ASSERT_EQ(astr.Count(), 1);
  EXPECT_STREQ(astr[0], "SAY HI");
  EXPECT_STREQ(CRConCommandList().Get(0), "");
}

TEST(RConCommandList, TheCommandPastTheMaximumPushesOutTheOldest) {
  CRConCommandList rccl;
  for (INDEX i = 0; i < 101; i++) rccl.Add(("cmd " + std::to_string(i)).c_str());
  ASSERT_EQ(rccl.Count(), 100);
  EXPECT_STREQ(rccl.Get(0), "cmd 1");
  EXPECT_STREQ(rccl.Get(99), "cmd 100");
}

TEST(RConCommandList, PrefixedSearchFollowsItsOrderAndNeverAnswersItsStart) {
  CRConCommandList rccl;
  // Indices:                   0        1       2        3        4
  for (const char *str : {"say a", "quit", "SAY b", "map x", "say c"}) rccl.Add(str);
  struct SCase {
    const char *strPrefix;
    INDEX iStart;
    BOOL bBackwards;
    BOOL bWrap;
    INDEX iExpected;
  } acases[] = {
    {"say", -1, TRUE, FALSE, 4},  // from no position: the newest first
    {"say", -1, FALSE, FALSE, 0}, // and forwards the oldest
    {"say", 4, TRUE, FALSE, 2},   // letter case ignored
    {"say", 2, TRUE, FALSE, 0},
    {"say", 0, TRUE, FALSE, -1},
    {"say", 0, TRUE, TRUE, 4},    // wrapped to the newest
    {"say", 2, FALSE, FALSE, 4},
    {"say", 4, FALSE, FALSE, -1},
    {"say", 4, FALSE, TRUE, 0},   // wrapped to the oldest
    {"quit", 1, TRUE, TRUE, -1},  // the only match is the start itself
    {"quit", 1, FALSE, TRUE, -1},
    {"", 3, TRUE, FALSE, 2},      // an empty prefix matches everything
    {"", 3, FALSE, FALSE, 4},
    {"nothing", -1, TRUE, TRUE, -1},
  };
  for (const SCase &c : acases) {
    EXPECT_EQ(rccl.FindPrefixed(c.strPrefix, c.iStart, c.bBackwards, c.bWrap), c.iExpected)
      << c.strPrefix << " from " << c.iStart << (c.bBackwards ? " back" : " forth") << (c.bWrap ? " wrap" : "");
  }
  EXPECT_EQ(CRConCommandList().FindPrefixed("", -1, TRUE, TRUE), -1);
}

TEST(RConCommandHistory, ArrowsBrowseTheEntriesThatBeginWithWhatWasTyped) {
  CRConCommandHistory rcch;
  for (const char *str : {"say a", "quit", "say b"}) rcch.rcch_rcclList.Add(str);
  CRConInputWrapper rciw;
  rciw.rciw_prcchHistory = &rcch;
  rciw.SetString("say");
  std::vector<std::string> astrUp;
  for (INDEX i = 0; i < 3; i++) {
    rciw.HistoryStep(+1);
    astrUp.push_back((const char *)rciw.GetString());
  }
  EXPECT_EQ(astrUp, (std::vector<std::string>{"say b", "say a", "say b"}));
  // Typing starts over from the new text.
  rciw.SetString("say");
  rciw.HistoryStep(-1);
  EXPECT_STREQ(rciw.GetString(), "say a");
  rciw.SetString("qu");
  rciw.HistoryStep(+1);
  EXPECT_STREQ(rciw.GetString(), "quit");
  rciw.SetString("zz");
  rciw.HistoryStep(+1);
  EXPECT_STREQ(rciw.GetString(), "zz");
  // A command added while browsing starts the next browse over.
  rciw.SetString("say");
  rciw.HistoryStep(+1);
  rciw.AddToHistory("say c");
  rciw.SetString("say");
  rciw.HistoryStep(+1);
  EXPECT_STREQ(rciw.GetString(), "say c");
  rciw.rciw_prcchHistory = nullptr;
}

TEST(RConClientNames, OnlyPlainNamesHaveFiles) {
  struct SCase {
    const char *strName;
    BOOL bPlain;
  } acases[] = {
    {"Local", TRUE},        {"GameConsole", TRUE}, {"client-1.rcon", TRUE}, {"a_b", TRUE},
    {"", FALSE},            {".hidden", FALSE},    {"..", FALSE},           {"../escape", FALSE},
    {"a/b", FALSE},         {"a\\b", FALSE},       {"127.0.0.1:5000", FALSE}, {"a b", FALSE},
    {"\xC3\xA9t\xC3\xA9", FALSE},
  };
  for (const SCase &c : acases) EXPECT_EQ(rconIsPlainClientName(c.strName), c.bPlain) << c.strName;
  EXPECT_STREQ(rconClientListFile(RCON_HISTORY_FILE, IDENT("Local")), "Temp/RCon/History/Local.txt");
  EXPECT_STREQ(rconClientListFile(RCON_FAVORITES_FILE, IDENT("1.2.3.4:80")), "");
}

TEST_F(RConClientFiles, AHistoryFileLoadsAsItsLastDistinctLines) {
  const char *strFile = "Temp/RCon/History/RConTestLoad.txt";
  std::string strText = "\n   \n";
  for (INDEX i = 0; i < 150; i++) strText += "  cmd " + std::to_string(i) + "\t\n";
  strText += "CMD 149\r\n";
  RchWriteFile(strFile, strText);
  CRConClientRegistry rccr;
  CRConCommandHistory *prcch = rccr.GetHistory(IDENT("RConTestLoad"), TRUE);
  ASSERT_NE(prcch, nullptr);
  ASSERT_EQ(prcch->rcch_rcclList.Count(), 100);
  EXPECT_STREQ(prcch->rcch_rcclList.Get(0), "cmd 50");
  EXPECT_STREQ(prcch->rcch_rcclList.Get(98), "cmd 148");
  EXPECT_STREQ(prcch->rcch_rcclList.Get(99), "CMD 149");
  EXPECT_EQ(rccr.GetHistory(IDENT("RConTestLoad"), FALSE), prcch);
  EXPECT_EQ(rccr.GetHistory(IDENT("RConTestOther"), FALSE), nullptr);
  EXPECT_EQ(rccr.GetFavorites(IDENT("RConTestOther"), FALSE), nullptr);
}

TEST_F(RConClientFiles, SavingAnEmptyFavoritesListRemovesItsFile) {
  const char *strFavorites = "Temp/RCon/Favorites/Local.txt";
  const char *strHistory = "Temp/RCon/History/Local.txt";
  RchWriteFile(strFavorites, "say hi\n");
  wnd_bWindowlessMode = FALSE;
  {
    CRConClientRegistry rccr;
    CRConCommandList *prccl = rccr.GetFavorites(IDENT("Local"), TRUE);
    ASSERT_NE(prccl, nullptr);
    EXPECT_EQ(RchEntries(*prccl), (std::vector<std::string>{"say hi"}));
    prccl->RemoveAt(0);
    rccr.GetHistory(IDENT("Local"), TRUE)->rcch_rcclList.Add("quit");
    // A client's line with a break in it stays one command.
    rccr.GetHistory(IDENT("Local"), TRUE)->rcch_rcclList.Add("say a\nsay b");
    rccr.SaveAll();
  }
  EXPECT_FALSE(filFileExists(strFavorites));
  CRConCommandList rccl;
  rccl.Load(strHistory);
  EXPECT_EQ(RchEntries(rccl), (std::vector<std::string>{"quit", "say a say b"}));
}

TEST_F(RConClientFiles, ARunWithoutAWindowLeavesTheFilesAsTheyWere) {
  const char *strFavorites = "Temp/RCon/Favorites/Local.txt";
  const char *strHistory = "Temp/RCon/History/Local.txt";
  RchWriteFile(strFavorites, "fav\n");
  RchWriteFile(strHistory, "one\ntwo\n");
  wnd_bWindowlessMode = TRUE;
  {
    CRConClientRegistry rccr;
    rccr.GetFavorites(IDENT("Local"), TRUE)->Clear();
    rccr.GetHistory(IDENT("Local"), TRUE)->rcch_rcclList.Add("three");
    rccr.SaveAll();
  }
  EXPECT_EQ(RchReadFile(strFavorites), std::optional<std::string>("fav\n"));
  EXPECT_EQ(RchReadFile(strHistory), std::optional<std::string>("one\ntwo\n"));
}

TEST_F(RConClientFiles, AStrangersIdentifierKeepsItsListsInMemory) {
  wnd_bWindowlessMode = FALSE;
  const IDENT idPeer("127.0.0.1:5000");
  const char *strFile = "Temp/RCon/History/127.0.0.1:5000.txt";
  RchWriteFile(strFile, "planted\n");
  CRConClientRegistry rccr;
  CRConCommandHistory *prcch = rccr.GetHistory(idPeer, TRUE);
  ASSERT_NE(prcch, nullptr);
  EXPECT_EQ(prcch->rcch_rcclList.Count(), 0);  // the planted file is not read
  prcch->rcch_rcclList.Add("say hi");
  rccr.GetFavorites(idPeer, TRUE)->Add("quit");
  rccr.SaveAll();
  EXPECT_EQ(RchReadFile(strFile), std::optional<std::string>("planted\n"));
  EXPECT_FALSE(filFileExists("Temp/RCon/Favorites/127.0.0.1:5000.txt"));
  EXPECT_EQ(rccr.GetHistory(idPeer, FALSE)->rcch_rcclList.Count(), 1);
  // The empty identifier has no lists.
  EXPECT_EQ(rccr.GetHistory(IDENT(), TRUE), nullptr);
  EXPECT_EQ(rccr.GetFavorites(IDENT(), TRUE), nullptr);
}

TEST_F(RConClientFiles, TheHistoryFileEntryHoldsOnItsSeeds) {
  const char *strFile = "Temp/RCon/FuzzHistory.txt";
  const std::vector<std::string> astrSeeds = {
    "",
    "say hi\nSAY HI\n  quit  \n\n",
    std::string("a\0b\nc\r\n\r\xEF\xBB\xBFnext\n", 17),
    std::string(300, '\n') + "x\ty\n",
  };
  CLogLines ll(LL_ERROR | LL_WARNING);
  for (const std::string &str : astrSeeds) {
    confuzzLoadHistoryFile((const uint8_t *)str.data(), str.size(), strFile);
  }
}

}  // namespace
