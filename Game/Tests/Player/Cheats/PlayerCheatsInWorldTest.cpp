// The health cheat on a player in a test world: a negative amount hurts
// through the player's own damage rules.

#include "Game/Tests/Player/World/PlayerWorldSupport.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/GameInfo/Cheats.h"
#include <gtest/gtest.h>

namespace {

// Gives a local player a health amount through GiveHealthCheat and measures the loss, with the
// player's real damage code in between. SetUp puts in its own global parameters and sets the
// damage multiplier to 1, so that a loss equals the amount asked for. TearDown puts the cheat
// level and the earlier parameters back.
class PlayerCheatsInWorld : public PlayerWorldFixture {
protected:
  CPlayerPuppetEntity *pcw_ppup = nullptr;
  CGlobalGameJorrParams pcw_ggp;
  CGlobalGameJorrParams *pcw_pggpSaved = nullptr;
  INDEX pcw_iLevelSaved = cht_bEnableCheats;

  void SetUp(void) override {
    PlayerWorldFixture::SetUp();
    pcw_pggpSaved = prjGetGlobalGameJorrParams();
    prjSetGlobalGameJorrParams(&pcw_ggp);
    pcw_ppup = AddLocalPlayer();
    ASSERT_NE(pcw_ppup, nullptr);
    Ticks(4);
    piw_pgie->en_dpDifficulty.dif_fPlayerDamageMultiplier = 1.0f;
  }
  void TearDown(void) override {
    cht_bEnableCheats = pcw_iLevelSaved;
    prjSetGlobalGameJorrParams(pcw_pggpSaved);
    PlayerWorldFixture::TearDown();
  }
};

}  // namespace

TEST_F(PlayerCheatsInWorld, NegativeHealthHurtsByThatMuchUnlessGodOrWithoutCheats) {
  struct SCase {
    INDEX iLevel;
    ULONG ulFlags;
    SLONG slGiveHealth, slLoss;
  };
  for (const SCase &c : {SCase{CHTL_NORMAL, 0, -10, 10}, SCase{CHTL_NORMAL, 0, 0, 0},
                         SCase{CHTL_NORMAL, PCF_GOD, -10, 0}, SCase{CHTL_NONE, 0, -10, 0}}) {
    cht_bEnableCheats = c.iLevel;
    pcw_ppup->en_ulCheatFlags = c.ulFlags;
    // Armour is emptied so that it cannot take a part of the hit, and health starts at 100 in each
    // case: -10 leaves 90, a loss of 10.
    pcw_ppup->en_slArmor.Set(0);
    pcw_ppup->en_slHealth.Set(100);
    pcw_ppup->GiveHealthCheat(c.slGiveHealth);
    EXPECT_EQ(100 - pcw_ppup->en_slHealth.Get(), c.slLoss) << c.iLevel << " " << c.ulFlags << " " << c.slGiveHealth;
    EXPECT_TRUE(pcw_ppup->IsAlive());
  }
  pcw_ppup->en_ulCheatFlags = 0;
}
