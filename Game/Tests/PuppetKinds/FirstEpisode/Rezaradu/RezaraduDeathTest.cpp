// The boss's death: "DeathBlow" while the particles scatter, then the
// monsters within 500 m die three times over, and players live on.
#include "Game/Tests/PuppetKinds/FirstEpisode/Rezaradu/RezaraduWorld.h"
#include "Game/Effects/FirstEpisodeRenderables.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Game/Puppet/Damage/Damage.h"
#include <gtest/gtest.h>

namespace {
using RezaraduDeath = RezaraduWorldFixture;
}  // namespace

TEST_F(RezaraduDeath, ItKillsEvilPuppetsWithin500MetresThreeTimesAndLeavesPlayersAlive) {
  CVQ1RezaraduPuppetEntity *pen = NewBoss(Vector3f(0, 50, 0));
  CPlayerPuppetEntity *ppup = NewPlayer(Vector3f(0, 50, -40), pen);
  Start(pen);
  // A blow through a stage kills it all the same.
  Hit(pen, 5000);
  ASSERT_FALSE(pen->TestFlag16());
  EXPECT_FALSE(pen->IsStepping());
  EXPECT_EQ(pen->en_tmGrowthStart, REZARADU_NO_TIME);
  const Time tmDeath = Now();
  // "DeathBlow" lasts 2 s: the particles scatter from its end.
  EXPECT_EQ(pen->en_preRezaradu.Get()->re_tmDeath, tmDeath + simSecondsToTime(2.0));
  Time tm;
  EXPECT_EQ(Pending(pen, &tm), &mdMethodThunk<&CVQ1RezaraduPuppetEntity::DeathSequence0>);
  EXPECT_EQ(tm, tmDeath + ectDelay(1.9f));

  CWitFoePuppet *penNear = NewMonster(BA_EVIL, Vector3f(0, 50, 499));
  CWitFoePuppet *penFar = NewMonster(BA_EVIL, Vector3f(0, 50, 501));
  CWitFoePuppet *penGood = NewMonster(BA_GOOD, Vector3f(0, 50, 10));
  CWitFoePuppet *penDead = NewMonster(BA_EVIL, Vector3f(0, 50, 10));
  penDead->en_pnfNetFlags &= ~(ULONG)PNF_ALIVE;
  const FLOAT afKills[] = {1.9f, 5.9f, 6.9f};
  for (size_t i = 0; i < 3; i++) {
    // The last tick before the kill is due.
    while (Now() + simSecondsToTime(0.05) < tmDeath + simSecondsToTime(afKills[i] - 0.001)) Tick(nullptr);
    EXPECT_EQ(penNear->wfp_admgReceived.size(), i) << i;
    Ticks(nullptr, 2);
    ASSERT_EQ(penNear->wfp_admgReceived.size(), i + 1) << i;
    EXPECT_EQ(penNear->wfp_admgReceived[i].dmg_eType, DMT_EXPLOSION);
    EXPECT_EQ(penNear->wfp_admgReceived[i].dmg_slAmount, DMG_KILL_AMOUNT);
    EXPECT_EQ(penNear->wfp_admgReceived[i].dmg_idWeapon, IDENT());
  }
  EXPECT_TRUE(penFar->wfp_admgReceived.empty());
  EXPECT_TRUE(penGood->wfp_admgReceived.empty());
  EXPECT_TRUE(penDead->wfp_admgReceived.empty());
  EXPECT_TRUE(ppup->TestFlag16());
  EXPECT_EQ(ppup->GetHealth(), 100);
  EXPECT_EQ(Pending(pen), nullptr);
}
