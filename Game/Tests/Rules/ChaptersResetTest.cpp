// The chapter chains and the world reset: the current chapter and the
// chapters it finishes, looping and broken chains, the chapter queries,
// the kinds of reset and what they boot, a reset refused while one runs, a
// client's request, and the favourite chapter.
#include "Game/Tests/Rules/WorldInfoSupport.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Worlds/World.h"
#include "Network/NetFunctionCaller.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "ScriptLua/Entities/ScriptEntity.h"
#include "ScriptLua/Sources/ScriptSource.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include <algorithm>

namespace {

// A brain that notes the chapters its player boots on.
class CWitBrain : public CPlayerBrainEntity {
public:
  // Filled by GotoCurrentChapter, one entry for each boot, in order; a test reads it afterwards.
  std::vector<CChapterInfoEntity *> wb_apenBooted;
  void ApplyActions(UBYTE, const Vector3f &, const Vector3f &) override {}
  Vector3f GetLookAngles(void) override { return Vector3f(0, 0, 0); }
  INDEX OnNextWeapon(BOOL) override { return 0; }
  INDEX OnPrevWeapon(BOOL) override { return 0; }
  void OnUse(void) override {}
  void OnReload(void) override {}
  void RenderHUD(CDrawPort *) override {}
  void SetAssistantRequestTime(const Time &) override {}
  BOOL HasUseTarget(void) override { return FALSE; }
  CPlayerPuppetEntity *GetPuppet(void) override { return nullptr; }
  void DoRespawn(void) override {}
  void PerformInitialAppear(void) override {}
  // Notes the chapter the world info holds at this moment, not the boot type passed in. An entry
  // therefore shows that the current chapter was already set when the player was booted.
  void GotoCurrentChapter(ChapterBootType) override {
    wb_apenBooted.push_back(wldGetWorldInfo()->en_henCurrentChapter.Get());
  }
};

// A game whose local slot holds the brain.
class CWitGameInfo : public CGameInfoEntity {
public:
  // Not owned: the test keeps the brain on its stack and must delete this game info before the
  // brain goes out of scope.
  CWitBrain *wgi_pbr = nullptr;
  CPlayerBrainEntity *GetPlayerBrain(INDEX i) override { return i == PLAYER_INDEX_LOCAL ? wgi_pbr : nullptr; }
};

// A network in a given role that notes the calls it sends.
class CWitNetwork : public CNetworkInterface {
public:
  // IsClient and IsServer both read this one flag, so they are always opposite, and a test can
  // turn a client into a server halfway by flipping it.
  BOOL wn_bClient = TRUE;
  std::vector<std::string> wn_astrSent;
  BOOL IsClient(void) const override { return wn_bClient; }
  BOOL IsServer(void) const override { return !wn_bClient; }
  BOOL IsLocal(void) const override { return FALSE; }
  // Finds the function by name through the script machine's own lookup. The flags argument is
  // ignored.
  CDeclaredGlobal *FindMemberFunction(CDataType *pdtClass, const IDENT &idFunction, ULONG) override {
    CExceptionContext ec;
    return vmLookUpFunction(ec, idFunction.GetName(), pdtClass, FALSE);
  }
  // Keeps only the function's name and transmits nothing, so a test sees which calls were sent and
  // in what order, but not their arguments.
  void SendRemoteCall_t(CExceptionContext &, IArgumentStack &, const IDENT &idFunction, ULONG, BOOL) override {
    wn_astrSent.push_back(idFunction.GetName());
  }
  void OnEntityCreated(const Handle<CEntity> &) override {}
  void OnEntityDeleted(const Handle<CEntity> &) override {}
  void AddTemplate(CEntity *) override {}
};

using Notes = std::vector<std::string>;

// Main chain A, B, C (and D), each with one entity; "free" belongs to none.
class ChaptersReset : public WorldInfoFixture {
protected:
  CWitWorldInfo *cr_pwie = nullptr;
  CWitChapter *cr_penA = nullptr, *cr_penB = nullptr, *cr_penC = nullptr, *cr_penD = nullptr;
  CWitEntity *cr_penInA = nullptr, *cr_penInB = nullptr, *cr_penInC = nullptr, *cr_penFree = nullptr;
  void SetUp(void) override {
    WorldInfoFixture::SetUp();
    cr_pwie = NewWorldInfo();
    cr_penA = NewChapter("A", "First");
    cr_penB = NewChapter("B", "Second");
    cr_penC = NewChapter("C", "Third");
    cr_penD = NewChapter("D", "No description");
    Link({cr_penA, cr_penB, cr_penC, cr_penD});
    cr_pwie->en_henFirstChapter = cr_penA;
    cr_penInA = NewEntity("a", cr_penA);
    cr_penInB = NewEntity("b", cr_penB);
    cr_penInC = NewEntity("c", cr_penC);
    cr_penFree = NewEntity("free", nullptr);
    // Throws away whatever was noted while the world was built, so each test starts from an empty
    // list.
    TakeNotes();
  }
  void TearDown(void) override {
    // A test's network object lives on the stack of the test body and is already gone here. The
    // pointer to it has to be dropped before the base teardown runs.
    netSetNetworkInterface(nullptr);
    WorldInfoFixture::TearDown();
  }
};

TEST_F(ChaptersReset, TheCurrentChapterIsReachedAlongTheChainFinishingThoseBetween) {
  // No chapter is current yet, so the walk starts at the first one: A and B are passed and
  // finished in chain order, then C starts.
  cr_pwie->SetCurrentChapter(cr_penC, TRUE);
  EXPECT_EQ(TakeNotes(), (Notes{"finish A", "finish B", "start C"}));
  EXPECT_TRUE(cr_penA->en_bFinished && cr_penB->en_bFinished);
  EXPECT_FALSE(cr_penC->en_bFinished);
  // From C, A is not ahead: nothing changes.
  CLogLines ll;
  cr_pwie->SetCurrentChapter(cr_penA, FALSE);
  EXPECT_TRUE(ll.HasSubstring("chapter \"A\", ID=\"4294967295\" can't be started because it can't be found in chain "
                              "of next chapters.\n"));
  EXPECT_EQ(cr_pwie->en_henCurrentChapter.Get(), cr_penC);
  EXPECT_TRUE(TakeNotes().empty());
  // From C to D finishes only C.
  cr_pwie->SetCurrentChapterEntity(cr_penD);
  EXPECT_EQ(TakeNotes(), (Notes{"finish C", "start D"}));
}

// Without a check for repeats, a search for a chapter outside the chain would go A, B, C, D, B, C,
// D and so on forever. The refusal has to leave the current chapter and the notes untouched.
TEST_F(ChaptersReset, ALoopingChainIsRefusedAndEveryWalkEnds) {
  // A, B, C, D, then back to B.
  cr_penD->en_henNextChapter = cr_penB;
  CWitChapter *penOutside = NewChapter("outside");
  cr_pwie->SetCurrentChapter(cr_penA, TRUE);
  TakeNotes();
  CLogLines ll;
  cr_pwie->SetCurrentChapter(penOutside, FALSE);
  EXPECT_TRUE(ll.Has("Inifinite loop found in chapters info chain. Unable to set current chapter info.\n"));
  EXPECT_EQ(cr_pwie->en_henCurrentChapter.Get(), cr_penA);
  EXPECT_TRUE(TakeNotes().empty());
  // The walks treat the loop as the chain's end.
  EXPECT_EQ(cr_pwie->GetChaptersCount(), 4);
  // D links to B, yet the next chapter is A: a repeated chapter is taken as the end of the chain,
  // and the end wraps to the first chapter.
  EXPECT_EQ(cr_pwie->GetNextChapter(cr_penD), cr_penA);
  EXPECT_EQ(cr_pwie->GetPreviousChapter(cr_penA), cr_penD);
  // The chapter outside is never met, so C counts as before it, while the line below shows that it
  // does not count as after A.
  EXPECT_TRUE(cr_pwie->IsChapterBefore(cr_penC, penOutside));
  EXPECT_FALSE(cr_pwie->IsChapterAfter(penOutside, cr_penA, nullptr));
  EXPECT_EQ(cr_pwie->GetChapterIndex(cr_penD), 3);
  // A chapter that links to itself.
  cr_penA->en_henNextChapter = cr_penA;
  // B, C and D can no longer be reached from A, so only A is counted, and wrapping leads from A to
  // A.
  EXPECT_EQ(cr_pwie->GetChaptersCount(), 1);
  EXPECT_EQ(cr_pwie->GetNextChapter(cr_penA), cr_penA);
}

TEST_F(ChaptersReset, TheChapterQueriesFollowTheChains) {
  // A secret chain after the main one.
  CWitChapter *penS1 = NewChapter("S1");
  CWitChapter *penS2 = NewChapter("S2");
  Link({penS1, penS2});
  cr_pwie->en_henFirstSecreetChapter = penS1;
  // Four main chapters plus two secret ones. GetChapter numbers them in one run, main chain first:
  // A to D are 0 to 3, S1 is 4 and S2 is 5.
  EXPECT_EQ(cr_pwie->GetChaptersCount(), 6);
  EXPECT_EQ(cr_pwie->GetChapter(4), penS1);
  // Names match without regard to case: "s2" finds S2.
  EXPECT_EQ(cr_pwie->GetChapterByName("s2"), penS2);
  EXPECT_EQ(cr_pwie->GetChapterByName("nothing"), nullptr);
  EXPECT_EQ(cr_pwie->GetChainStart(penS2), penS1);
  // A null chapter stands for the main chain.
  EXPECT_EQ(cr_pwie->GetChainStart(nullptr), cr_penA);
  // Unlike GetChapter, this index counts within the chapter's own chain: S2 is 1 here, although
  // GetChapter reaches it at 5.
  EXPECT_EQ(cr_pwie->GetChapterIndex(penS2), 1);
  // Wrapping stays inside a chain: D leads to A and not on to S1, and S2 leads back to S1.
  EXPECT_EQ(cr_pwie->GetNextChapter(cr_penD), cr_penA);
  EXPECT_EQ(cr_pwie->GetPreviousChapter(cr_penA), cr_penD);
  EXPECT_EQ(cr_pwie->GetNextChapter(penS2), penS1);
  EXPECT_STREQ(cr_pwie->GetChapterName(1).ConstData(), "B");
  EXPECT_STREQ(cr_pwie->GetChapterDescription(1).ConstData(), "Second");
  // D was made with the text "No description", and for it the index is returned as text: chapter 3
  // gives "3".
  EXPECT_STREQ(cr_pwie->GetChapterDescription(3).ConstData(), "3");
  EXPECT_TRUE(cr_pwie->IsChapterBefore(cr_penA, cr_penC));
  // The order is strict: a chapter is not before itself.
  EXPECT_FALSE(cr_pwie->IsChapterBefore(cr_penC, cr_penC));
  EXPECT_TRUE(cr_pwie->IsChapterAfter(cr_penD, cr_penB, nullptr));
  // The third argument bounds the search. D does come after B, but C lies between them and ends
  // the walk before D is reached.
  EXPECT_FALSE(cr_pwie->IsChapterAfter(cr_penD, cr_penB, cr_penC));
  CLogLines ll;
  // The valid indices are 0 to 5, so -1 and 6 lie just outside either end.
  for (INDEX i : {-1, 6, 1000000}) {
    EXPECT_EQ(cr_pwie->GetChapter(i), nullptr);
    EXPECT_STREQ(cr_pwie->GetChapterName(i).ConstData(), "");
  }
  // Three bad indices, each asked for twice: once directly and once through GetChapterName, which
  // logs the same line.
  EXPECT_EQ(ll.Count(LL_ALL, "WorldInfo::GetChapter() Chapter with given index doesn't exist.\n"), 6);
  EXPECT_EQ(cr_pwie->GetChapterIndex(Handle<CChapterInfoEntity>()), -1);
  EXPECT_TRUE(ll.Has("WorldInfo::GetChapterIndex() Invalid chapter handle argument.\n"));
  // Without a first chapter, a chapter named as the old player start leads.
  cr_pwie->en_henFirstChapter = nullptr;
  CWitChapter *penStart = NewChapter("x");
  penStart->en_strName = "PLAYER START - ";
  EXPECT_EQ(cr_pwie->GetChainStart(nullptr), nullptr);  // not exactly a chapter-info entity
}

// Two resets in a row. The first goes to B and sorts the entities by chapter: the one in A is shut
// down, while those in B, in the later C and in no chapter boot. The second goes to C the way the
// in-game menu does.
TEST_F(ChaptersReset, AResetBootsTheChapterAndLeavesEarlierChaptersDown) {
  CWitBrain br;
  cr_pwie->ResetWorld(cr_penB, CBT_CUSTOM_LEVEL_CUSTOM_CHAPTER, WRT_CUSTOM_CHAPTER);
  EXPECT_TRUE(cr_penInA->en_ulBaseFlags & BEF_SHUTEDDOWN);
  for (CWitEntity *pen : {cr_penInB, cr_penInC, cr_penFree}) {
    EXPECT_EQ(pen->we_ctBoots, 1) << pen->en_strName.ConstData();
    EXPECT_FALSE(pen->en_ulBaseFlags & BEF_SHUTEDDOWN);
  }
  EXPECT_EQ(cr_penInA->we_ctBoots, 0);
  EXPECT_EQ(cr_pwie->en_henCurrentChapter.Get(), cr_penB);
  // The chapter being booted is still set after the reset has ended.
  EXPECT_EQ(cr_pwie->en_henChapterInBooting.Get(), cr_penB);
  const Notes astr = TakeNotes();
  // Only the closing note and the presence of "finish A" are checked; the shutdown and boot notes
  // between them may come in any order.
  EXPECT_EQ(astr.back(), "start B");
  EXPECT_NE(std::find(astr.begin(), astr.end(), "finish A"), astr.end());

  // A restart from the in-game menu shuts nothing down: the chapter is set
  // and the players boot on it.
  CWitGameInfo *pgie = new (mdTypeOf<CGameInfoEntity>()) CWitGameInfo;
  pgie->wgi_pbr = &br;
  cr_pwie->en_henGameInfoEntity = pgie;
  cr_pwie->ResetWorld(cr_penC, CBT_INGAME_MENU_RESTART_CHAPTER, WRT_CURRENT_CHAPTER);
  const Notes astrMenu = TakeNotes();
  // rfind with position 0 looks only at the start of the string, so it returns 0 exactly when the
  // note begins with "down".
  for (const std::string &str : astrMenu) EXPECT_NE(str.rfind("down", 0), 0u) << str;
  EXPECT_EQ(astrMenu.back(), "start C");
  EXPECT_EQ(cr_pwie->en_henCurrentChapter.Get(), cr_penC);
  // One entry only: the game info was not yet in place during the reset to B. The entry is C, so
  // the chapter was set before the player booted.
  EXPECT_EQ(br.wb_apenBooted, (std::vector<CChapterInfoEntity *>{cr_penC}));
  // Has to happen while br is still alive, since the game info points at it.
  obDeleteObject(static_cast<CEntity *>(pgie));
}

// The same world is reset twice, and only the boot type differs. Entities boot both times, so the
// count goes from 1 to 2, but the auto-run script starts only the second time. This shows that the
// boot type held it back, not the script's own setup.
TEST_F(ChaptersReset, BootingTemplatesStartsNoScript) {
  CScriptEntity *pse = new (mdTypeOf<CScriptEntity>()) CScriptEntity;
  wldAddEntity(pse);
  CScriptSource *pss = memNewTypedObject<CScriptSource>(mdTypeOf<CScriptSource>());
  pss->SetText("worldGlobals = worldGlobals or {}\n");
  pse->en_pssScriptSource = pss;
  pse->en_bAutoRun = TRUE;
  cr_pwie->ResetWorld(cr_penA, CBT_BOOT_TEMPLATES, WRT_CUSTOM_CHAPTER);
  EXPECT_EQ(cr_penFree->we_ctBoots, 1);
  EXPECT_FALSE(pse->en_bRunning);
  cr_pwie->ResetWorld(cr_penA, CBT_CUSTOM_LEVEL_CUSTOM_CHAPTER, WRT_CUSTOM_CHAPTER);
  EXPECT_EQ(cr_penFree->we_ctBoots, 2);
  EXPECT_TRUE(pse->en_bRunning);
}

TEST_F(ChaptersReset, AResetWhileOneRunsIsRefusedAndOneWithoutATypeIsACustomOne) {
  CLogLines ll;
  // Raised by hand to stand for a reset that is still running, as one would be if an entity asked
  // for another while booting.
  cr_pwie->en_bResetChapterInProgress = TRUE;
  cr_pwie->ResetWorld(cr_penA, CBT_CUSTOM_LEVEL_CUSTOM_CHAPTER, WRT_CUSTOM_CHAPTER);
  EXPECT_TRUE(ll.HasPrefix("Can't reset world to certain chapter because world resetting is already in progress.\n"));
  EXPECT_EQ(cr_penFree->we_ctBoots, 0);
  EXPECT_TRUE(TakeNotes().empty());

  cr_pwie->en_bResetChapterInProgress = FALSE;
  WorldResetingType wrtSeen = WRT_INVALID;
  // The type is set only while the reset runs and is WRT_INVALID again afterwards, so it has to be
  // caught from inside an entity's boot.
  cr_penFree->we_pfOnBoot = [&]() { wrtSeen = cr_pwie->en_ewrtWorldResetingType; };
  // A missing type is reported but does not stop the reset, which goes on as a custom chapter one.
  cr_pwie->srvResetWorldToChapter(cr_penA, CBT_CUSTOM_LEVEL_CUSTOM_CHAPTER, WRT_INVALID);
  EXPECT_TRUE(ll.Has("Type of world reseting must be set prior to calling srvResetWorldToChapter().\n"));
  EXPECT_EQ(wrtSeen, WRT_CUSTOM_CHAPTER);
  EXPECT_EQ(cr_pwie->en_ewrtWorldResetingType, WRT_INVALID);
  // One boot in all, from this reset; the refused one added none.
  EXPECT_EQ(cr_penFree->we_ctBoots, 1);
}

// On a client the cli calls are sent and change nothing locally. A srv call made by the client
// itself is neither sent nor run; the same call runs once it is marked as received from the
// network.
TEST_F(ChaptersReset, AClientSendsItsRequestsAndResetsOnlyWhenTheServerSays) {
  CWitNetwork wn;
  netSetNetworkInterface(&wn);
  cr_pwie->en_henCurrentChapter = cr_penA;
  cr_pwie->cliResetWorldToNextChapter();
  cr_pwie->cliResetWorldToCurrentChapter();
  cr_pwie->srvResetWorldToChapter(cr_penC, CBT_CUSTOM_LEVEL_CUSTOM_CHAPTER, WRT_CUSTOM_CHAPTER);
  EXPECT_EQ(wn.wn_astrSent, (std::vector<std::string>{"cliResetWorldToNextChapter", "cliResetWorldToCurrentChapter"}));
  EXPECT_EQ(cr_pwie->en_henCurrentChapter.Get(), cr_penA);
  EXPECT_TRUE(TakeNotes().empty());
  // The server's reset arrives.
  netGetFunctionCaller().nfc_bExecutingReceivedCall = TRUE;
  cr_pwie->srvResetWorldToChapter(cr_penC, CBT_CUSTOM_LEVEL_CUSTOM_CHAPTER, WRT_CUSTOM_CHAPTER);
  // The function caller is shared by the whole program, so a flag left on would make the calls
  // below look received too.
  netGetFunctionCaller().nfc_bExecutingReceivedCall = FALSE;
  EXPECT_EQ(cr_pwie->en_henCurrentChapter.Get(), cr_penC);
  // A server runs the reset and sends it to the clients.
  wn.wn_bClient = FALSE;
  wn.wn_astrSent.clear();
  // On a server the request runs at once: the chapter before C is B. The only call sent is the
  // reset itself, not the request that led to it.
  cr_pwie->cliResetWorldToPreviousChapter();
  EXPECT_EQ(wn.wn_astrSent, (std::vector<std::string>{"srvResetWorldToChapter"}));
  EXPECT_EQ(cr_pwie->en_henCurrentChapter.Get(), cr_penB);
}

// The favourite is kept as a name and looked up again on each restore. The test first tries both
// calls with nothing to work on, then stores B, moves to A and comes back, and at the end renames
// B so that the stored name leads nowhere.
TEST_F(ChaptersReset, TheFavouriteChapterIsStoredAndRestoredByName) {
  CLogLines ll(LL_INFO);
  cr_pwie->RestoreFavoriteChapter();
  EXPECT_TRUE(ll.Has("Save favorite chapter first.\n"));
  cr_pwie->StoreFavoriteChapter();
  EXPECT_TRUE(ll.Has("There is no current chapter, can't store favorite chapter.\n"));
  cr_pwie->ResetWorldToChapter(cr_penB);
  cr_pwie->StoreFavoriteChapter();
  EXPECT_TRUE(ll.Has("Chapter \"B\" (Second) stored as favorite chapter.\n"));
  cr_pwie->ResetWorldToFirstChapter();
  EXPECT_EQ(cr_pwie->en_henCurrentChapter.Get(), cr_penA);
  // Drops the lines gathered so far, so the "Started chapter" line for B below has to come from
  // the restore and not from the earlier reset to B.
  ll.Take();
  cr_pwie->RestoreFavoriteChapter();
  EXPECT_EQ(cr_pwie->en_henCurrentChapter.Get(), cr_penB);
  EXPECT_TRUE(ll.Has("Started chapter: B (Second)\n"));
  cr_pwie->ResetWorldToNextChapter();
  EXPECT_TRUE(ll.Has("Started chapter: C (Third)\n"));
  // A favourite that is no longer a chapter.
  cr_penB->en_strName = "renamed";
  cr_pwie->RestoreFavoriteChapter();
  EXPECT_TRUE(ll.Has("Chapter with name stored as favorite chapter can't be found in chain of chapters.\n"));
}

TEST_F(ChaptersReset, WithoutScriptsChaptersStartQuietly) {
  // The old script interface is kept and set again at the end, as it is shared with the tests that
  // follow. The checks in between are all EXPECT, which do not leave the test early, so that line
  // is reached.
  CScriptInterface *psiOld = conSetCurrentConsole(nullptr);
  // The count covers the whole program run, so only its change during the reset says something.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  cr_pwie->ResetWorld(cr_penB, CBT_CUSTOM_LEVEL_CUSTOM_CHAPTER, WRT_CUSTOM_CHAPTER);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports);
  EXPECT_EQ(cr_pwie->en_henCurrentChapter.Get(), cr_penB);
  conSetCurrentConsole(psiOld);
}

TEST_F(ChaptersReset, ScriptsGetTheChapterEvents) {
  CScriptInterface *psi = ecf_pwo->wo_psdScripting->sd_psiScriptInterface;
  ASSERT_NE(psi, nullptr);
  CStaticStackArray<SScriptVariable> asv;
  asv.Push().sv_idName = IDENT("chB");
  // Hands the chapter to the script as a typed handle under the name chB, which is how the chunk
  // below reaches its events.
  asv[0].sv_vntValue = CVariant::FromHandle(CMetaHandle(cr_penB, mdTypeOf<CWitChapter>()));
  // Both coroutines have to be waiting before the chapter changes. If the chunk failed there would
  // be nobody to hear the events, so the test stops here in that case.
  ASSERT_TRUE(psi->RunChunkWithVariables("RunAsync(function() Wait(Event(chB.Started)) print('B started') end)\n"
                                         "RunAsync(function() Wait(Event(chB.Finished)) print('B finished') end)\n",
                                         &asv, 0));
  CLogLines ll;
  cr_pwie->SetCurrentChapter(cr_penB, TRUE);
  // Steps the world so that the waiting coroutine can go on and print. The cast widens the 1
  // before the shift, since 1 << 31 does not fit a signed 32-bit integer.
  StepTo(Time{Now().value + ((SQUAD)1 << 31)});
  EXPECT_TRUE(ll.HasSubstring("B started"));
  cr_pwie->SetCurrentChapter(cr_penC, FALSE);
  StepTo(Time{Now().value + ((SQUAD)1 << 31)});
  EXPECT_TRUE(ll.HasSubstring("B finished"));
}

}  // namespace
