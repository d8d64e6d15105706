// The player on the network: what the server publishes before sending it,
// the steps a client takes after an update, and showing and hiding at once.

#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// A player that notes its wound reactions and released fire buttons.
class CPnsPlayer : public CPlayerPuppetEntity {
public:
  // Keeps the damage values in call order, so a reaction that ran twice shows as a second element.
  // The overrides do not call the base versions: a case sees that the call came, without its usual
  // effects on the player.
  std::vector<SLONG> pp_aslWounds;
  INDEX pp_ctReleases = 0;
  CDataType *mdGetDataType(void) const override;
  void OnDamaged(SLONG slDamage) override { pp_aslWounds.push_back(slDamage); }
  void ReleaseBothFireButtons(void) override { pp_ctReleases++; }
};
CDataType *CPnsPlayer::mdGetDataType(void) const { return mdTypeOf<CPnsPlayer>(); }

// The base is given by name, so the text must match the declared name of CPlayerPuppetEntity
// exactly.
constexpr SDeclRecord _adrPlayerNetSyncTest[] = {
  mdStruct<CPnsPlayer>("CPnsPlayer").Base("CPlayerPuppetEntity"),
};

class PlayerNetSync : public GameInfoFixture {
protected:
  // The player is added to the world in SetUp. The renderable is made by the fixture and lent to
  // the player through a plain pointer, so the fixture also has to take it back and delete it.
  CPnsPlayer *ns_ppup = nullptr;
  CModelRenderable *ns_pmr = nullptr;

  void SetUp(void) override {
    GameInfoFixture::SetUp();
    // SetUp runs once per case, but the module stays known between cases: the first one declares
    // it, later ones only declare its blocks again. This comes before the first use of
    // CPnsPlayer's data type below.
    if (modFindModule("PlayerNetSyncTest") == nullptr) mdDeclareModule("PlayerNetSyncTest");
    else mdDeclareModuleBlocks("PlayerNetSyncTest");
    ns_ppup = new (mdTypeOf<CPnsPlayer>()) CPnsPlayer;
    wldAddEntity(ns_ppup);
    ns_ppup->OnCreate(nullptr);
    ns_pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    ns_pmr->as_ulFlags |= ASF_OWNERLESS;
    // Set after OnCreate, so the cases work on this renderable whatever the set-up left in en_pre.
    ns_ppup->en_pre = ns_pmr;
  }
  void TearDown(void) override {
    // The player lets go of the renderable before it is deleted; otherwise the base tear-down
    // would run with a player that points at a freed object.
    ns_ppup->en_pre = nullptr;
    ns_pmr->DeleteSubtree();
    GameInfoFixture::TearDown();
  }
  // An update that changes nothing but what the case sets.
  void SettleModelAndName(void) {
    // An update acts where the current value differs from the one sent. With both pairs equal, no
    // model change or warning mixes into cases about wounds, visibility or fire buttons.
    ns_ppup->en_strCurrentCharacterModel = ns_ppup->en_strMultiPlayerCharacterModel;
    ns_ppup->en_strCurrentPlayerName = ns_ppup->en_strPlayerName;
  }
};

}  // namespace
MD_DECLARE_BLOCK("PlayerNetSyncTest", "PlayerNetSyncTest", _adrPlayerNetSyncTest);

TEST_F(PlayerNetSync, TheServerPublishesItsChapterAndWhetherTheModelIsHidden) {
  CWitChapter *pch = NewChapter("Hall");
  gi_pwie->en_henCurrentChapter = pch;
  // Hidden comes first and shown second, so the second round proves that the flag is also cleared,
  // not just set.
  for (BOOL bHidden : {TRUE, FALSE}) {
    if (bHidden) ns_pmr->Hide();
    else ns_pmr->Show();
    ns_ppup->PrepareNetSync();
    EXPECT_EQ(ns_ppup->en_henCurrentChapter.Get(), pch);
    EXPECT_EQ(ns_ppup->en_bNetDisappeared, bHidden);
  }
  // Without a model renderable nothing is hidden.
  ns_ppup->en_pre = nullptr;
  // The loop ended with FALSE, so the flag is raised by hand: the FALSE expected below can then
  // come only from PrepareNetSync.
  ns_ppup->en_bNetDisappeared = TRUE;
  ns_ppup->PrepareNetSync();
  EXPECT_FALSE(ns_ppup->en_bNetDisappeared);
}

TEST_F(PlayerNetSync, ANewWoundCounterRunsTheWoundReactionOnce) {
  SettleModelAndName();
  SetTime(5.0f);
  ns_ppup->en_ubDamageCountNet = 2;
  ns_ppup->en_slLastAppliedDamage = 17;
  // The first update finds 2 against another local count, reacts with 17 and stores 2 locally. The
  // second finds 2 against 2 and does nothing, so the list is exactly {17}.
  ns_ppup->OnNetUpdateReceived();
  ns_ppup->OnNetUpdateReceived();
  EXPECT_EQ(ns_ppup->pp_aslWounds, std::vector<SLONG>{17});
  EXPECT_EQ(ns_ppup->en_ubDamageCountLocal, 2);
  // The time value carries 32 fraction bits, so five seconds are 5 << 32.
  EXPECT_EQ(ns_ppup->en_tmLastDamage.value, Time{(SQUAD)5 << 32}.value);
  // The counter wraps: any difference is a wound.
  ns_ppup->en_ubDamageCountNet = 0;
  // Now 0 meets the local 2. A test for "greater than" would miss this wound; a test for "not
  // equal" finds it.
  ns_ppup->OnNetUpdateReceived();
  EXPECT_EQ(ns_ppup->pp_aslWounds.size(), 2u);
}

TEST_F(PlayerNetSync, TheNameAndModelFollowTheServer) {
  SettleModelAndName();
  ns_ppup->en_strPlayerName = "Bo";
  ns_ppup->en_strMultiPlayerCharacterModel = "Missing/Missing.mdl";
  CLogLines ll(LL_WARNING);
  ns_ppup->OnNetUpdateReceived();
  EXPECT_STREQ(ns_ppup->en_strCurrentPlayerName.ConstData(), "Bo");
  // The name sent becomes the current one even though its file cannot be used and the default
  // model stands in for it.
  EXPECT_STREQ(ns_ppup->en_strCurrentCharacterModel.ConstData(), "Missing/Missing.mdl");
  EXPECT_EQ(ll.Count(LL_WARNING, "Player's model \"Content/BrovikVimo/Models/Player/Missing/Missing.mdl\" doesn't "
                                 "have default mechanism so default player's model will be used.\n"),
            1);
}

TEST_F(PlayerNetSync, TheModelIsShownOrHiddenWhereItDiffersFromTheServer) {
  SettleModelAndName();
  struct SCase {
    BOOL bHiddenHere, bDisappearedThere, bHiddenAfter;
  };
  // The first two cases differ and must change the model; the last two agree and must leave it as
  // it was.
  for (const SCase &c : {SCase{TRUE, FALSE, FALSE}, SCase{FALSE, TRUE, TRUE}, SCase{TRUE, TRUE, TRUE},
                         SCase{FALSE, FALSE, FALSE}}) {
    if (c.bHiddenHere) ns_pmr->Hide();
    else ns_pmr->Show();
    ns_ppup->en_bNetDisappeared = c.bDisappearedThere;
    ns_ppup->OnNetUpdateReceived();
    EXPECT_EQ(ns_pmr->IsHidden(), c.bHiddenAfter) << c.bHiddenHere << c.bDisappearedThere;
  }
}

TEST_F(PlayerNetSync, OnlyADeathOnTheServerReleasesTheFireButtons) {
  SettleModelAndName();
  struct SCase {
    ULONG ulLastStep, ulNow;
    INDEX ctReleases;
  };
  // The release needs the alive flag in the last step and its absence now: PNF_ALIVE then 0 gives
  // 1. Staying alive, staying dead and coming back to life give 0.
  for (const SCase &c : {SCase{PNF_ALIVE, 0, 1}, SCase{PNF_ALIVE, PNF_ALIVE, 0}, SCase{0, 0, 0},
                         SCase{0, PNF_ALIVE, 0}}) {
    ns_ppup->pp_ctReleases = 0;
    // Both flag words and the counter are set anew in each round, so no case depends on what the
    // update before it left behind.
    ns_ppup->en_pnfLastStepNetFlags = c.ulLastStep;
    ns_ppup->en_pnfNetFlags = c.ulNow;
    ns_ppup->OnNetUpdateReceived();
    EXPECT_EQ(ns_ppup->pp_ctReleases, c.ctReleases) << c.ulLastStep << " " << c.ulNow;
  }
}

TEST_F(PlayerNetSync, HidingAndShowingAtOnceLeaveTheAliveFlagAsItIs) {
  ns_ppup->en_pnfNetFlags |= PNF_ALIVE;
  ns_ppup->RegisterWithWorldInfo();
  ns_ppup->HideImmediately();
  EXPECT_TRUE(ns_pmr->IsHidden());
  // Clearing the flag here would make hiding look like a death, and a death releases the fire
  // buttons in OnNetUpdateReceived.
  EXPECT_NE(ns_ppup->en_pnfNetFlags & PNF_ALIVE, 0u);
  ns_ppup->ShowImmediately();
  EXPECT_FALSE(ns_pmr->IsHidden());
  EXPECT_NE(ns_ppup->en_pnfNetFlags & PNF_ALIVE, 0u);
}
