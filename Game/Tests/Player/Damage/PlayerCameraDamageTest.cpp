// The camera a player looks through hears of every hit that reaches the
// player, and of nothing the player shrugs off.
#include "Game/Tests/Player/World/PlayerWorldSupport.h"
#include "Game/Tests/Support/TestCamera.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <gtest/gtest.h>

namespace {

class PlayerCameraDamage : public PlayerWorldFixture {};

TEST_F(PlayerCameraDamage, TheCurrentCameraHearsOfEveryHitThatReachesThePlayer) {
  CPlayerPuppetEntity *ppup = AddLocalPlayer();
  ASSERT_NE(ppup, nullptr);
  Ticks(2);
  CTestCameraEntity *pcam = tstNewTestCamera();
  ppup->en_henCurrentCamera = Handle<CEntity>(pcam);
  piw_pgie->en_gamGameParams.sgp_doDifficulty.do_gdDifficulty = GD_EASY;
  const struct {
    SLONG slAmount;
    EDamageType dmt;
    BOOL bOwn;
    INDEX ctHeard;
  } acases[] = {
    {10, DMT_BULLET, FALSE, 1},
    {0, DMT_BULLET, FALSE, 0},
    {-5, DMT_BULLET, FALSE, 0},
    // The player's own explosion on easy never reaches it.
    {10, DMT_EXPLOSION, TRUE, 0},
    {10, DMT_EXPLOSION, FALSE, 1},
  };
  for (const auto &c : acases) {
    SCOPED_TRACE(testing::Message() << "amount " << c.slAmount << " type " << c.dmt << " own " << c.bOwn);
    ppup->en_slHealth.Set(100);
    pcam->tc_ctDamage = 0;
    CDamage dmg;
    dmg.dmg_slAmount = c.slAmount;
    dmg.dmg_eType = c.dmt;
    dmg.dmg_henInflictor = Handle<CEntity>(c.bOwn ? (CEntity *)ppup : (CEntity *)piw_pgie);
    ppup->ReceiveDamage(dmg);
    EXPECT_EQ(pcam->tc_ctDamage, c.ctHeard);
  }
  // Without a camera a hit goes on as ever.
  ppup->en_henCurrentCamera = nullptr;
  pcam->tc_ctDamage = 0;
  ppup->en_slHealth.Set(100);
  CDamage dmg;
  dmg.dmg_slAmount = 10;
  dmg.dmg_eType = DMT_BULLET;
  dmg.dmg_henInflictor = Handle<CEntity>(piw_pgie);
  ppup->ReceiveDamage(dmg);
  EXPECT_EQ(pcam->tc_ctDamage, 0);
  EXPECT_LT(ppup->en_slHealth.Get(), 100);
}

}  // namespace
