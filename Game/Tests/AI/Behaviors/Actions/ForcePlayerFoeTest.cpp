// The action that forces the closest player as the foe takes the closest
// living one: a dead player nearer by is passed over.
#include "Game/Tests/AI/Brains/FoeManagerSupport.h"
#include "Game/AI/Behaviors/Actions/BAFoes.h"

namespace {

class ForcePlayerFoe : public FoeManagerFixture {};

TEST_F(ForcePlayerFoe, TheClosestLivingPlayerBecomesTheFoeWithTheActionsHostilityAndPeriod) {
  CFmtPuppet *pen = NewMonster(BA_EVIL, Vector3f(0, 0, 0));
  CPlayerPuppetEntity *ppupDead = NewRegisteredPlayer(Vector3f(0, 0, 2));
  CPlayerPuppetEntity *ppupLiving = NewRegisteredPlayer(Vector3f(0, 0, 9));
  ppupDead->en_pnfNetFlags &= ~PNF_ALIVE;
  ASSERT_FALSE(ppupDead->IsAlive());
  CBAForcePlayerFoe ba;
  ba.bafpf_fhFoeHostility = FH_HUNTING;
  ba.bafpf_fAutoOffTime = 7.0f;
  EXPECT_EQ(ba.Execute(pen->GetBrain()), 1);
  EXPECT_EQ(FoeOf(pen), ppupLiving->GetBrain());
  EXPECT_EQ(ManagerOf(pen)->en_fhFoeHostility, FH_HUNTING);
  EXPECT_EQ(ManagerOf(pen)->en_fAutoLoseFoePeriod, 7.0f);
  // With no living player left the action does nothing.
  ppupLiving->en_pnfNetFlags &= ~PNF_ALIVE;
  ManagerOf(pen)->LoseFoe();
  EXPECT_EQ(ba.Execute(pen->GetBrain()), 0);
  EXPECT_EQ(FoeOf(pen), nullptr);
}

}  // namespace
