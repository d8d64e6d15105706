// The test bot's life: the controller makes it from its properties at
// developer cheats with the mode on, hands it the current brain at every
// update and starts it; the cheats it forces come back when it stops or is
// deleted; a second start changes nothing; a vanished brain stops it; and
// items go to a running bot whatever it holds.
#include "Debug/Tests/TestBot/AutoTestBotSupport.h"
#include "Engine/Input/Controllers/PlayerController.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Game/Items/Kinds/ItemKindRules.h"
#include "Game/Rules/GameInfo/Cheats.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Game/Project/Running/ProjectGame.h"

namespace {

class AutoTestBotLife : public AutoTestBotFixture {
protected:
  CPlayerController *atl_ppc = nullptr;
  void SetUp(void) override {
    AutoTestBotFixture::SetUp();
    atl_ppc = new CPlayerController;
    atl_ppc->plc_iLocalPlayer = 0;
    ecf_game.pi_picController = atl_ppc;
  }
  void TearDown(void) override {
    ecf_game.pi_picController = nullptr;
    delete atl_ppc;
    AutoTestBotFixture::TearDown();
  }
  CAutoTestBotEntity *Bot(void) const { return atl_ppc->plc_henBot.Get(); }
};

}  // namespace

TEST_F(AutoTestBotLife, TheControllerMakesAndStartsTheBotOnlyAtDeveloperCheatsAndTheCheatsComeBack) {
  cht_bGod = TRUE;
  cht_bInfiniteAmmo = FALSE;
  // Below developer cheats (the idle hook included) no bot is made.
  cht_bEnableCheats = 1;
  atl_ppc->IdleUpdate();
  EXPECT_EQ(Bot(), nullptr);

  cht_bEnableCheats = 2;
  atl_ppc->IdleUpdate();
  CAutoTestBotEntity *pbot = Bot();
  ASSERT_NE(pbot, nullptr);
  EXPECT_TRUE(pbot->IsRunning());
  EXPECT_TRUE(pbot->IsStepping());
  EXPECT_EQ(pbot->GetBrain(), Brain());
  EXPECT_TRUE(cht_bGod);
  EXPECT_TRUE(cht_bInfiniteAmmo);
  EXPECT_TRUE(itmTestBotTakesEverything());
  // Scripts and the game find it through the controller.
  EXPECT_EQ(gi_pwie->GetAutoTestBot().Get(), pbot);
  EXPECT_TRUE(prjIsRunningTest());
  // The next update keeps the bot.
  atl_ppc->IdleUpdate();
  EXPECT_EQ(Bot(), pbot);

  // Dropping below developer cheats holds the mode at 0 and the running bot
  // stops at its next step, giving the cheats their old values.
  cht_bEnableCheats = 1;
  ResetDisallowedCheats();
  EXPECT_EQ(cht_iAutoTestBot, 0);
  EXPECT_TRUE(pbot->IsRunning());
  pbot->OnStep();
  EXPECT_FALSE(pbot->IsRunning());
  EXPECT_FALSE(pbot->IsStepping());
  EXPECT_TRUE(cht_bGod);
  EXPECT_FALSE(cht_bInfiniteAmmo);
  EXPECT_FALSE(itmTestBotTakesEverything());
  EXPECT_FALSE(prjIsRunningTest());
}

TEST_F(AutoTestBotLife, ModeZeroStopsTheBotAndTheNextUpdateStartsItAgain) {
  atl_ppc->IdleUpdate();
  CAutoTestBotEntity *pbot = Bot();
  ASSERT_NE(pbot, nullptr);
  cht_iAutoTestBot = 0;
  atl_ppc->IdleUpdate();
  EXPECT_FALSE(pbot->IsRunning());
  EXPECT_FALSE(cht_bGod);
  cht_iAutoTestBot = 2;
  atl_ppc->IdleUpdate();
  EXPECT_EQ(Bot(), pbot);
  EXPECT_TRUE(pbot->IsRunning());
}

TEST_F(AutoTestBotLife, DeletingTheRunningBotGivesTheCheatsBackAndAStoppedOneLeavesThem) {
  struct {
    BOOL bGod, bAmmo;
  } acase[] = {{FALSE, FALSE}, {TRUE, FALSE}, {FALSE, TRUE}};
  for (const auto &c : acase) {
    SCOPED_TRACE(testing::Message() << c.bGod << c.bAmmo);
    cht_bGod = c.bGod;
    cht_bInfiniteAmmo = c.bAmmo;
    CAutoTestBotEntity *pbot = NewBot();
    pbot->Start();
    EXPECT_TRUE(cht_bGod && cht_bInfiniteAmmo);
    pbot->Delete();
    EXPECT_EQ(cht_bGod, c.bGod);
    EXPECT_EQ(cht_bInfiniteAmmo, c.bAmmo);
  }
  // A bot that stopped holds nothing: what the user set since stays.
  CAutoTestBotEntity *pbot = NewBot();
  pbot->Start();
  pbot->Stop();
  cht_bGod = TRUE;
  pbot->Stop();
  pbot->Delete();
  EXPECT_TRUE(cht_bGod);
}

TEST_F(AutoTestBotLife, ASecondStartIsReportedAndChangesNothing) {
  CAutoTestBotEntity *pbot = NewBot();
  pbot->Start();
  SetFirstMarker(NewMarker(Vector3f(5, 0, 0)));
  pbot->OnStep();
  const std::vector<ATBGoalKind> agk = Kinds(pbot);
  ASSERT_EQ(agk.size(), 2u);
  CLogLines ll(LL_ERROR);
  pbot->Start();
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{"Attempted to run auto test bot while it was already running!\n"});
  EXPECT_EQ(Kinds(pbot), agk);
  EXPECT_TRUE(pbot->IsRunning());
  EXPECT_FALSE(pbot->en_bSavedGodCheat);
  pbot->Stop();
  EXPECT_FALSE(cht_bGod);
  EXPECT_TRUE(Kinds(pbot).empty());
}

TEST_F(AutoTestBotLife, TheBotSteersTheCurrentBrainAndADeletedBrainStopsIt) {
  atl_ppc->IdleUpdate();
  CAutoTestBotEntity *pbot = Bot();
  ASSERT_NE(pbot, nullptr);
  // A chapter reset makes the player anew: the next update hands the bot
  // the new brain.
  CPlayerBrainEntity *pbrOld = Brain();
  atf_ppup = NewPlayer(0, "Jorr", Vector3f(1, 0, 1));
  ASSERT_NE(Brain(), pbrOld);
  atl_ppc->IdleUpdate();
  EXPECT_EQ(pbot->GetBrain(), Brain());
  // The brain deleted under the running bot stops it at its next step.
  Brain()->Delete();
  EXPECT_EQ(pbot->GetBrain(), nullptr);
  pbot->OnStep();
  EXPECT_FALSE(pbot->IsRunning());
  EXPECT_FALSE(cht_bGod);
}

TEST_F(AutoTestBotLife, ANewWorldDeletesTheBotWithItAndTheControllerMakesAnother) {
  atl_ppc->IdleUpdate();
  CAutoTestBotEntity *pbot = Bot();
  ASSERT_NE(pbot, nullptr);
  pbot->Delete();
  EXPECT_EQ(Bot(), nullptr);
  EXPECT_FALSE(cht_bGod);
  atl_ppc->IdleUpdate();
  ASSERT_NE(Bot(), nullptr);
  EXPECT_TRUE(Bot()->IsRunning());
  EXPECT_EQ(Bot()->GetBrain(), Brain());
}

// The controller's update of a frame with input: the bot is made and
// started at developer cheats with the mode on, and mode 0 stops it; below
// developer cheats no bot is made.
TEST_F(AutoTestBotLife, TheControllersUpdateMakesAndStartsTheBotAndStopsItAtModeZero) {
  CInputBindings ib;
  const struct {
    INDEX iCheats, iMode;
    BOOL bBot, bRunning;
  } asteps[] = {{1, 1, FALSE, FALSE}, {2, 1, TRUE, TRUE}, {2, 0, TRUE, FALSE}, {2, 2, TRUE, TRUE}};
  INDEX iStep = 0;
  for (const auto &c : asteps) {
    SCOPED_TRACE(iStep++);
    cht_bEnableCheats = c.iCheats;
    cht_iAutoTestBot = c.iMode;
    atl_ppc->Update(ib);
    ASSERT_EQ(Bot() != nullptr, c.bBot);
    if (Bot() != nullptr) {
      EXPECT_EQ(Bot()->IsRunning(), c.bRunning);
      EXPECT_EQ(Bot()->GetBrain(), Brain());
    }
    EXPECT_EQ(cht_bGod, c.bRunning);
  }
}
