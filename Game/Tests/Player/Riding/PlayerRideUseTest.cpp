// A player takes the seat of a ride in front of it by "use" and leaves it
// by "use" again, its tools kept aside meanwhile; the seat shields it.
#include "Game/Tests/Puppet/Rides/RidingFixture.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Puppet/Params/PuppetAttackRecords.h"
#include "Game/Project/Running/ProjectGame.h"
#include <gtest/gtest.h>

namespace {

// Seats a player puppet on a ride and checks what the seat changes: the links between the two, the
// puppet's tools and the damage it takes. The first two tests go through the brain's OnUse, which
// takes a seat or leaves it depending on whether the puppet rides already. The other two seat the
// puppet with SitOn and release it with UnregisterFromRide, then read en_slAccuDamage after a hit.
// Leaving also sets en_tmLastRiding, the time from which the short protection afterwards is
// counted.
class PlayerRideUse : public RidingFixture {
protected:
  CPlayerPuppetEntity *NewPlayerPuppet(void) {
    CPlayerPuppetEntity *ppup = CreateOf<CPlayerPuppetEntity>(NewProperties());
    // Added with an OR, so the net flags that creation has set are kept.
    ppup->en_pnfNetFlags |= PNF_ALIVE;
    return ppup;
  }
};

TEST_F(PlayerRideUse, UseTakesTheBestSeatWithinTheAllowedDistanceAndUseAgainLeavesIt) {
  // Read from the game's parameters, so the two cases follow the limit when it is tuned. With a
  // limit of 2, the rides would stand 0.6 and 5 ahead.
  const FLOAT fAllowed = plf_ggp.ggp_fAllowedPlayerDistanceFromSeat;
  const struct {
    FLOAT fAhead;
    BOOL bSeated;
  } acases[] = {{fAllowed * 0.3f, TRUE}, {fAllowed + 3.0f, FALSE}};
  for (const auto &c : acases) {
    CPuppetEntity *penRide = NewRide({"Back", "Front"}, Vector3f(0, 0, -c.fAhead));
    CPlayerPuppetEntity *ppup = NewPlayerPuppet();
    ASSERT_NE(ppup->en_pmch, nullptr);
    CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(ppup->en_henBrain.Get());
    ASSERT_NE(pbr, nullptr);
    const Ptr<CCharacterTool> pctTorch = NewRidingTool("Torch");
    ppup->en_adctDesiredCharacterTools.Push().dct_pctTool = pctTorch;
    // The target is handed to the brain directly, so the outcome depends on the distance to the
    // seat and not on how a usable entity is found.
    pbr->en_henUsableEntity = penRide;
    pbr->OnUse();
    // Holds for the ride out of reach too: a successful use does not mean that the player got a
    // seat. The ride handle tells that.
    EXPECT_TRUE(pbr->en_bUsedSuccess);
    if (!c.bSeated) {
      EXPECT_EQ(ppup->en_henRide.Get(), nullptr) << c.fAhead;
      continue;
    }
    ASSERT_EQ(ppup->en_henRide.Get(), penRide) << c.fAhead;
    EXPECT_EQ(ppup->en_rsRidingState, RS_RIDING);
    // The seat is looked up by the id the puppet itself keeps, so both sides must agree on it.
    // Which of the two seats was chosen is left open.
    EXPECT_EQ(penRide->GetRiderOnSeat(ppup->en_idSeat).Get(), ppup);
    EXPECT_EQ(ppup->en_adctDesiredCharacterTools.Count(), 0);
    // The same call with the same usable entity now means leaving, because the puppet is riding.
    pbr->OnUse();
    EXPECT_TRUE(pbr->en_bUsedSuccess);
    EXPECT_EQ(ppup->en_henRide.Get(), nullptr);
    EXPECT_EQ(ppup->en_rsRidingState, RS_NOT_RIDING);
    EXPECT_EQ(penRide->en_eaRiders.Count(), 0);
    // Has to stop the test on a wrong count, as the next line reads element 0.
    ASSERT_EQ(ppup->en_adctDesiredCharacterTools.Count(), 1);
    EXPECT_EQ(ppup->en_adctDesiredCharacterTools[0].dct_pctTool.Get(), pctTorch.Get());
  }
}

TEST_F(PlayerRideUse, APlayerStaysOnASeatItCannotLeave) {
  CPuppetEntity *penRide = NewRide({"Cage"}, Vector3f(0, 0, -2));
  SeatData(penRide, "Cage")->psd_sfSeatFlags = SF_PLAYER_CANT_EXIT;
  CPlayerPuppetEntity *ppup = NewPlayerPuppet();
  CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(ppup->en_henBrain.Get());
  ASSERT_NE(pbr, nullptr);
  SitOn(ppup, penRide, "Cage");
  // Preset to the opposite of what is expected, so the FALSE below must have been written by
  // OnUse.
  pbr->en_bUsedSuccess = TRUE;
  pbr->OnUse();
  EXPECT_FALSE(pbr->en_bUsedSuccess);
  EXPECT_EQ(ppup->en_henRide.Get(), penRide);
}

// A seat shields its player from everything but the ride itself, unless
// the seat lets players be hurt.
TEST_F(PlayerRideUse, ASeatProtectsThePlayerUnlessItLetsPlayersBeHurt) {
  CPlayerPuppetEntity *ppup = NewPlayerPuppet();
  EXPECT_FALSE(ppup->IsProtectedBySeat());
  // Serves twice: it lends its parameters to the player, and it is the inflictor that is not the
  // ride.
  CPuppetEntity *penOther = NewRider();
  // The player's own parameters are in no file here; damage needs some.
  ppup->en_pppPuppetParams = penOther->en_pppPuppetParams;
  ASSERT_NE(ppup->en_pppPuppetParams.Get(), nullptr);
  const struct {
    ULONG ulSeatFlags;
    BOOL bFromRide;
    BOOL bProtected;
    BOOL bHurt;
  } acases[] = {
    {0, FALSE, TRUE, FALSE},
    {SF_PLAYER_CANT_EXIT, FALSE, TRUE, FALSE},
    {0, TRUE, TRUE, TRUE},
    {SF_PLAYER_CAN_BE_DAMAGED, FALSE, FALSE, TRUE},
    {SF_PLAYER_CAN_BE_DAMAGED | SF_PLAYER_CANT_EXIT, FALSE, FALSE, TRUE},
  };
  for (const auto &c : acases) {
    SCOPED_TRACE(testing::Message() << "flags " << c.ulSeatFlags << " from ride " << c.bFromRide);
    CPuppetEntity *penRide = NewRide({"Bench"}, Vector3f(0, 0, -2));
    SeatData(penRide, "Bench")->psd_sfSeatFlags = c.ulSeatFlags;
    SitOn(ppup, penRide, "Bench");
    // The answer does not depend on who strikes. In the third case the seat protects, yet the
    // ride's own 10 points still get through.
    EXPECT_EQ(ppup->IsProtectedBySeat(), c.bProtected);
    // Damage adds up on this one puppet, so without the reset a second hurting case would read 20
    // instead of 10.
    ppup->en_slAccuDamage = 0;
    CDamage dmg;
    dmg.dmg_slAmount = 10;
    dmg.dmg_eType = DMT_BULLET;
    dmg.dmg_henInflictor = Handle<CEntity>(c.bFromRide ? penRide : penOther);
    ppup->ReceiveDamage(dmg);
    // Damage gathers until the player's next step.
    EXPECT_EQ(ppup->en_slAccuDamage, c.bHurt ? 10 : 0);
    ppup->UnregisterFromRide();
    // Only the seat is asked about here, not the moment after leaving it.
    ppup->en_tmLastRiding = Time{-100 * TIM_ONESECOND};
  }
  EXPECT_FALSE(ppup->IsProtectedBySeat());
}

// Getting out of a ride spares the player for a second.
TEST_F(PlayerRideUse, NothingHurtsThePlayerForASecondAfterItLeavesARide) {
  CPlayerPuppetEntity *ppup = NewPlayerPuppet();
  CPuppetEntity *penOther = NewRider();
  ppup->en_pppPuppetParams = penOther->en_pppPuppetParams;
  ASSERT_NE(ppup->en_pppPuppetParams.Get(), nullptr);
  // Unregistering without a ride is no leaving.
  ppup->UnregisterFromRide();
  // Had the call above counted as leaving, the puppet would be invulnerable now.
  EXPECT_FALSE(ppup->IsInvulnerable());
  CPuppetEntity *penRide = NewRide({"Bench"}, Vector3f(0, 0, -2));
  SitOn(ppup, penRide, "Bench");
  ppup->UnregisterFromRide();
  const struct {
    FLOAT fAfter;
    BOOL bHurt;
  } acases[] = {{0.0f, FALSE}, {0.5f, FALSE}, {1.2f, TRUE}};
  for (const auto &c : acases) {
    SCOPED_TRACE(testing::Message() << "after " << c.fAfter);
    // The cases give times since leaving, so only the part not yet run is added: after 0.5
    // seconds, the last case runs about 0.7 more to reach 1.2. The times must therefore rise from
    // case to case, or the difference would turn negative.
    RunFor(c.fAfter - timToSeconds(prjGetCurrentTime() - ppup->en_tmLastRiding));
    ppup->en_slAccuDamage = 0;
    CDamage dmg;
    dmg.dmg_slAmount = 10;
    dmg.dmg_eType = DMT_BULLET;
    dmg.dmg_henInflictor = Handle<CEntity>(penOther);
    ppup->ReceiveDamage(dmg);
    EXPECT_EQ(ppup->en_slAccuDamage, c.bHurt ? 10 : 0);
  }
}

}  // namespace
