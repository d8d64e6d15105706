// The lava elemental's starts: the puddle that rises when its brain finds
// a foe, the landed projectile that rises at once, a client following the
// server's rise, and what the kind answers in each state.
#include "Game/Tests/PuppetKinds/FirstEpisode/LavaElemental/LavaElementalWorld.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Network/NetworkState.h"
#include <gtest/gtest.h>

namespace {

// Drives elementals through their three states in a test world and checks what hangs on the state:
// mechanism, collision category, drawing, invulnerability, listing in the world info and the
// brain's abilities. A puddle waits until its brain's foe manager has a foe, while a projectile
// begins its rise at boot. Both keep their state while the rise runs and turn normal when its end
// time is reached. The client test swaps the global network state and puts it back. This mask is
// the exact set of abilities expected of the brain after a puddle's rise.
constexpr ULONG LES_ALL_ABILITIES = EAF_AI_MOMENT_HANDLING | EAF_FOE_MANAGER | EAF_MOVER_ENABLED;

class LavaElementalStates : public LavaElementalWorldFixture {
protected:
  // The world info's container is the list meant here. An elemental enters it when it is normal,
  // so a puddle or a projectile must not be found in it.
  BOOL IsRegistered(CPuppetEntity *pen) const { return plf_pwie->en_cenPuppetsInExisting.Contains(pen); }
  // Ticks until the elemental is normal; how many (at most ctMost).
  INDEX TicksToNormal(CVQ1LavaElementalPuppetEntity *pen, INDEX ctMost) {
    // Gives 0 if the elemental is normal already. A result equal to ctMost can also mean that it
    // never got there.
    INDEX ct = 0;
    while (ct < ctMost && pen->en_lesCurrentState != LES_NORMAL) {
      Steps(1);
      ct++;
    }
    return ct;
  }
};

TEST_F(LavaElementalStates, APuddleIsUndrawnUnhurtIgnoredAndUnlistedUntilItsBrainHasAFoe) {
  CVQ1LavaElementalPuppetEntity *pen = NewElemental(NewElementalProperties("LavaElementalBig", LES_PUDDLE));
  Steps(10);
  CBrainEntity *pbr = pen->GetBrain();
  ASSERT_NE(pbr, nullptr);
  EXPECT_EQ(pen->en_lesCurrentState, LES_PUDDLE);
  // This flag hides the puddle's model in the game. It is set while the puddle waits and cleared
  // as soon as the rise begins, before the state changes.
  EXPECT_NE(pen->en_pre->as_ulFlags & ASF_EDITOR_RENDERABLE, 0u);
  EXPECT_EQ(pen->en_pre->as_ulFlags & ASF_AMBIENT_SHADOW, 0u);
  EXPECT_TRUE(pen->IsInvulnerable());
  EXPECT_STREQ(pen->en_idCurrentMechanism.GetName(), "Puddle");
  EXPECT_STREQ(pen->en_idLastSetCollisionCategory.GetName(), "ignoreall");
  EXPECT_FALSE(IsRegistered(pen));
  // The foe manager is the one ability left on, because a foe found there is what ends the wait.
  EXPECT_EQ(pbr->en_ulExecutionAbilities, (ULONG)EAF_FOE_MANAGER);
  EXPECT_FALSE(pen->en_bAutoAnimations);
  // The hit must cost no health and throw nothing, although throwing on a wound is switched on by
  // default.
  Hit(pen, 30);
  EXPECT_EQ(pen->GetHealth(), 100);
  EXPECT_TRUE(Throws(pen).empty());
  EXPECT_FALSE(pen->IsTransitionRunning());

  // A foe: "Born" plays, drawn again, still a puddle while it plays.
  CFoeManagerEntity *pfm = memNewTypedObject<CFoeManagerEntity>(mdTypeOf<CFoeManagerEntity>());
  // A plain wall serves as the foe: the rise asks only that the manager has one.
  pfm->en_henFoe = NewWall(Vector3f(5, 0.5f, 0), Vector3f(1, 1, 1));
  pbr->en_henFoeManager = pfm;
  Steps(1);
  // Read after the step that began the rise, so the end time must lie half a second, the length of
  // "Born", after this moment.
  const DOUBLE dRise = Now();
  // The manager goes while the rise has only begun. The checks below then show that a rise, once
  // started, runs to its end without a foe.
  pbr->en_henFoeManager = nullptr;
  obDeleteObject(pfm);
  ASSERT_TRUE(pen->IsTransitionRunning());
  EXPECT_TRUE(pen->en_bNetStartTransitionToNormal);
  EXPECT_EQ(pen->en_pre->as_ulFlags & ASF_EDITOR_RENDERABLE, 0u);
  EXPECT_NEAR(timToSeconds(pen->en_tmTransitionToNormalEnd), dRise + 0.5, 1e-6);
  EXPECT_EQ(pen->en_lesCurrentState, LES_PUDDLE);
  EXPECT_TRUE(pen->IsInvulnerable());

  const INDEX ct = TicksToNormal(pen, 200);
  EXPECT_NEAR(ct * LWW_TICK, 0.5f, 0.011f);
  EXPECT_FALSE(pen->IsTransitionRunning());
  // On this side the network flag stays set for the whole rise and is cleared when it ends.
  EXPECT_FALSE(pen->en_bNetStartTransitionToNormal);
  EXPECT_TRUE(IsRegistered(pen));
  EXPECT_FALSE(pen->IsInvulnerable());
  EXPECT_STREQ(pen->en_idCurrentMechanism.GetName(), "Default");
  EXPECT_STREQ(pen->en_idLastSetCollisionCategory.GetName(), "character");
  EXPECT_EQ(pbr->en_ulExecutionAbilities, LES_ALL_ABILITIES);
  EXPECT_TRUE(pen->en_bAutoAnimations);
  // The same kind of hit now counts: 100 less 10 leaves 90.
  Hit(pen, 10);
  EXPECT_EQ(pen->GetHealth(), 90);
}

TEST_F(LavaElementalStates, ALandedProjectileRisesAtBootAndIsNormalExactlyWhenBornEnds) {
  CVQ1LavaElementalPuppetEntity *pen = NewElemental(NewElementalProperties("LavaElementalBig", LES_PROJECTILE));
  // Copied at boot, because the loop and the checks after it still need the end time once the rise
  // is over.
  const Time tmEnd = pen->en_tmTransitionToNormalEnd;
  ASSERT_TRUE(pen->IsTransitionRunning());
  EXPECT_NEAR(timToSeconds(tmEnd), Now() + 0.5, 1e-6);
  // A projectile has a mechanism of its own but, unlike the puddle, already the category of a
  // character, and it is drawn from the start. It still cannot be hurt.
  EXPECT_STREQ(pen->en_idCurrentMechanism.GetName(), "Projectile");
  EXPECT_STREQ(pen->en_idLastSetCollisionCategory.GetName(), "character");
  EXPECT_EQ(pen->en_pre->as_ulFlags & ASF_EDITOR_RENDERABLE, 0u);
  EXPECT_TRUE(pen->IsInvulnerable());
  EXPECT_FALSE(IsRegistered(pen));
  // It never waits for a foe, so the network has nothing to follow.
  EXPECT_FALSE(pen->en_bNetStartTransitionToNormal);
  // On each tick that leaves it unrisen the clock must not have passed the end time. The two
  // checks after the loop then place the first normal tick between the end time and one tick
  // later.
  for (INDEX ct = 0; ct < 200 && pen->en_lesCurrentState != LES_NORMAL; ct++) {
    Steps(1);
    if (pen->en_lesCurrentState != LES_NORMAL) { EXPECT_LT(Now(), timToSeconds(tmEnd) + 1e-6); }
  }
  EXPECT_GE(Now(), timToSeconds(tmEnd) - 1e-6);
  EXPECT_LE(Now(), timToSeconds(tmEnd) + LWW_TICK + 1e-6);
  EXPECT_TRUE(IsRegistered(pen));
  EXPECT_STREQ(pen->en_idCurrentMechanism.GetName(), "Default");
}

TEST_F(LavaElementalStates, ANormalOneBootsAsAPlainMonster) {
  CVQ1LavaElementalPuppetEntity *pen = NewElemental(NewElementalProperties("LavaElementalBig", LES_NORMAL));
  EXPECT_TRUE(IsRegistered(pen));
  EXPECT_FALSE(pen->IsInvulnerable());
  EXPECT_FALSE(pen->IsTransitionRunning());
  EXPECT_EQ(pen->en_pre->as_ulFlags & (ASF_EDITOR_RENDERABLE | ASF_AMBIENT_SHADOW), 0u);
  // One that boots normal never had its abilities cut, so it is held to the full set and not to
  // the mask used after a rise.
  EXPECT_EQ(pen->GetBrain()->en_ulExecutionAbilities, EAF_ALL);
  EXPECT_STREQ(pen->GetDefaultMechanismName().GetName(), "Default");
}

TEST_F(LavaElementalStates, AClientRisesWhenTheServerSaysSo) {
  CVQ1LavaElementalPuppetEntity *pen = NewElemental(NewElementalProperties("LavaElementalBig", LES_PUDDLE));
  const SNetworkState nsSaved = netGetState();
  SNetworkState ns = nsSaved;
  ns.ns_bInterface = TRUE;
  ns.ns_bConnectedClient = TRUE;
  ns.ns_bServer = FALSE;
  ns.ns_bAuthority = FALSE;
  netSetState(ns);
  // OnStep is called directly, so only this elemental steps under the client's state. The first
  // step must start nothing, as the flag from the server is not set yet.
  pen->OnStep();
  EXPECT_FALSE(pen->IsTransitionRunning());
  pen->en_bNetStartTransitionToNormal = TRUE;
  pen->OnStep();
  EXPECT_TRUE(pen->IsTransitionRunning());
  // The client uses the flag up as it starts its rise, unlike the server, which keeps it until the
  // end.
  EXPECT_FALSE(pen->en_bNetStartTransitionToNormal);
  EXPECT_EQ(pen->en_pre->as_ulFlags & ASF_EDITOR_RENDERABLE, 0u);
  // The network state is global, so it has to be put back for the tests that follow.
  netSetState(nsSaved);
}

TEST_F(LavaElementalStates, OnlyThoseAddedToTheKilledCountCountAsKills) {
  for (BOOL bCounted : {TRUE, FALSE}) {
    CVQ1LavaElementalPuppetProperties *ppr = NewElementalProperties("LavaElementalSmall", LES_NORMAL);
    // Set on the placed record before the elemental is made from it, hence a new elemental for
    // each value.
    ppr->ep_bAddedToKilledCount = bCounted;
    CVQ1LavaElementalPuppetEntity *pen = NewElemental(ppr);
    EXPECT_EQ(pen->CountsAsKill(), bCounted);
  }
}

TEST_F(LavaElementalStates, TheMechanismAndCategoryFollowTheState) {
  CVQ1LavaElementalPuppetEntity *pen = NewElemental(NewElementalProperties("LavaElementalSmall", LES_NORMAL));
  const struct {
    LavaElementalState les;
    const char *strMechanism, *strCategory;
  } aCases[] = {
    {LES_NORMAL, "Default", "character"},
    {LES_PUDDLE, "Puddle", "ignoreall"},
    {LES_PROJECTILE, "Projectile", "character"},
  };
  for (const auto &c : aCases) {
    // Writing the state directly skips the rise. Both names are worked out from the state when
    // asked for, so no boot or step is needed between the rows.
    pen->en_lesCurrentState = c.les;
    EXPECT_STREQ(pen->GetDefaultMechanismName().GetName(), c.strMechanism);
    EXPECT_STREQ(pen->GetCollisionCategoryName().GetName(), c.strCategory);
  }
  pen->en_lesCurrentState = LES_NORMAL;
}

}  // namespace
