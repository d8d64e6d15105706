// Tracking a foe: giving it up, the auto-lose period, the scream, a foe
// that is gone, kills, and the changes of foe: back to the nearest player
// and after an attack.
#include "Game/Tests/AI/Brains/FoeManagerSupport.h"

namespace {

// Every test starts with an evil monster at the origin and its foe manager. Players and good
// monsters are added per test as possible foes.
class FoeManagerTracking : public FoeManagerFixture {
protected:
  CFmtPuppet *fmt_pen = nullptr;
  CFoeManagerEntity *fmt_pfm = nullptr;

  void SetUp(void) override {
    FoeManagerFixture::SetUp();
    fmt_pen = NewMonster(BA_EVIL, Vector3f(0, 0, 0));
    fmt_pfm = ManagerOf(fmt_pen);
  }
  // Refers to the brain's own list, so clearing fb_astrNotes also empties what this returns.
  const std::vector<std::string> &Notes(void) { return BrainOf(fmt_pen)->fb_astrNotes; }
};
using VS = std::vector<std::string>;

}  // namespace

// The rows share one manager and differ in give-up time and period. A period of -1 means none,
// while 0 is a real period that has already run out, so the last row loses the foe at once.
TEST_F(FoeManagerTracking, AFoeIsLostWhenNotPerceivedForTooLongOrWhenItsPeriodEnds) {
  struct {
    const char *strCase;
    FLOAT fGiveUp;
    FLOAT fPeriod;
    FLOAT fKeptFor;  // still the foe after this long; lost 0.3 s later (-1: never lost)
  } aCases[] = {
    {"given up at once", -1.0f, -1.0f, 0.0f},
    {"never given up, no period", 30.0f, -1.0f, -1.0f},
    {"a period of one second", 30.0f, 1.0f, 0.9f},
    {"a period of zero", 30.0f, 0.0f, 0.0f},
  };
  CPlayerPuppetEntity *ppup = NewRegisteredPlayer(Vector3f(0, 0, 5));
  fmt_pfm->en_fActiveRange = 0.0f;  // the looks after a loss test nobody
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    fmt_pen->en_fGiveUpTime = c.fGiveUp;
    fmt_pfm->ForceFoe(ppup->GetBrain(), c.fPeriod);
    // Rows with 0 skip this check because their loss is already due.
    if (c.fKeptFor > 0.0f) {
      RunFor(c.fKeptFor);
      EXPECT_EQ(fmt_pfm->en_henFoe.Get(), ppup->GetBrain());
    }
    // For the one-second period this makes 0.9 + 0.3 = 1.2 s in all, just past its end. The row
    // that never loses its foe gets 3 s to prove it.
    RunFor(c.fKeptFor >= 0.0f ? 0.3f : 3.0f);
    EXPECT_EQ(fmt_pfm->en_henFoe.Get(), c.fKeptFor >= 0.0f ? nullptr : ppup->GetBrain());
    if (c.fKeptFor >= 0.0f) {
      // A loss also clears the period back to -1, so no old period is left behind.
      EXPECT_EQ(fmt_pfm->en_fAutoLoseFoePeriod, -1.0f);
      EXPECT_EQ(fmt_pfm->en_fmsState, FMS_LOOKING_FOR_FOE);
    }
    // One row still has its foe here. Dropping it lets the next row start without one.
    fmt_pfm->LoseFoe();
  }
}

TEST_F(FoeManagerTracking, AFoeIsScreamedAboutOnceShortlyAfterItWasTaken) {
  CPlayerPuppetEntity *ppup = NewRegisteredPlayer(Vector3f(0, 0, 5));
  // Monsters that look for a foe 50 m away hear the scream and see its foe;
  // one farther away does not. They never find the player by themselves.
  CFmtPuppet *penNear = NewMonster(BA_EVIL, Vector3f(0, 0, -50));
  // The two monsters stand on either side of the 50 m limit, only 0.1 m apart, so the check pins
  // the limit itself.
  CFmtPuppet *penFar = NewMonster(BA_EVIL, Vector3f(0, 0, -50.1f));
  for (CFmtPuppet *pen : {penNear, penFar}) ManagerOf(pen)->en_fActiveRange = 0.0f;
  // A monster that heard the scream may hold the player as its foe to be or already as its foe, so
  // either one counts.
  const auto Heard = [&](CFmtPuppet *pen) {
    return ManagerOf(pen)->en_henToBeFoe.Get() == ppup->GetBrain() || FoeOf(pen) == ppup->GetBrain();
  };
  fmt_pen->en_fRnd = 0.375f;  // 0.1 + 0.4 x 0.375 = 0.25 s
  fmt_pfm->ForceFoe(ppup->GetBrain(), -1.0f);
  // The checks at 0.2 s and 0.3 s enclose the scream that is due at 0.25 s.
  RunFor(0.2f);
  EXPECT_FALSE(Heard(penNear));
  EXPECT_FALSE(fmt_pfm->en_bScreamed);
  RunFor(0.1f);
  EXPECT_TRUE(Heard(penNear));
  EXPECT_FALSE(Heard(penFar));
  EXPECT_TRUE(fmt_pfm->en_bScreamed);
  // Once is enough: a monster that starts looking afterwards hears nothing.
  ManagerOf(penNear)->LoseFoe();
  // Heard reads this handle too, so a value left from the first scream would look like a second
  // one.
  ManagerOf(penNear)->en_henToBeFoe = nullptr;
  RunFor(2.0f);
  EXPECT_FALSE(Heard(penNear));
  // Tracking counts the foe as perceived and looks at it.
  EXPECT_GE(fmt_pfm->en_tmFoeLastSeenTime, Now() - ectDelay(0.15f));
  EXPECT_EQ(fmt_pen->en_henLookTarget.Get(), ppup);
}

// What counts is whether a hostile is still registered, not whether this foe lives. A dead puppet
// that stays registered, or one that only lost its brain, therefore still gives MyFoeDied with
// nobody else around.
TEST_F(FoeManagerTracking, AFoeThatIsGoneRaisesMyFoeDiedWhileHostilesRemainElseAllFoesDied) {
  enum Gone { GONE_PUPPET_DELETED, GONE_PUPPET_DEAD, GONE_BRAIN_DELETED };
  struct {
    const char *strCase;
    Gone gone;
    BOOL bOtherHostile;
    const char *strMoment;
  } aCases[] = {
    {"puppet deleted, another hostile left", GONE_PUPPET_DELETED, TRUE, "MyFoeDied"},
    {"puppet deleted, none left", GONE_PUPPET_DELETED, FALSE, "AllFoesDied"},
    {"puppet dead and still registered", GONE_PUPPET_DEAD, FALSE, "MyFoeDied"},
    {"brain deleted", GONE_BRAIN_DELETED, FALSE, "MyFoeDied"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    CFmtPuppet *penFoe = NewMonster(BA_GOOD, Vector3f(0, 0, 5));
    CFmtPuppet *penOther = c.bOtherHostile ? NewMonster(BA_GOOD, Vector3f(0, 0, 50)) : nullptr;
    // Looks after the loss must not find the other one.
    fmt_pfm->en_fActiveRange = 0.0f;
    fmt_pfm->ForceFoe(penFoe->GetBrain(), -1.0f);
    RunFor(0.2f);
    // Cleared after tracking has run for 0.2 s, so that only moments raised by the loss are
    // compared.
    BrainOf(fmt_pen)->fb_astrNotes.clear();
    switch (c.gone) {
      case GONE_PUPPET_DELETED: penFoe->Delete(); break;
      // Only the flag changes. The puppet stays in the world and stays registered.
      case GONE_PUPPET_DEAD: penFoe->en_pnfNetFlags &= ~PNF_ALIVE; break;
      case GONE_BRAIN_DELETED: penFoe->GetBrain()->Delete(); break;
    }
    RunFor(5.1f);
    // The whole list is compared, so the moment must come before FoeLost, and neither may come
    // twice.
    EXPECT_EQ(Notes(), (VS{c.strMoment, "FoeLost"}));
    EXPECT_EQ(fmt_pfm->en_henFoe.Get(), nullptr);
    EXPECT_EQ(fmt_pfm->en_fmsState, FMS_LOOKING_FOR_FOE);
    // A puppet left over would count as a hostile in the following rows. The deleted one must not
    // be touched again.
    if (c.gone != GONE_PUPPET_DELETED) penFoe->Delete();
    if (penOther != nullptr) penOther->Delete();
  }
}

// OnKilled is called directly and no puppet really dies, so each row sets up by hand what the
// manager finds: its state, its foe and the registered hostiles.
TEST_F(FoeManagerTracking, AKillTellsTheBrainWhomItKilledOrThatNoFoeIsLeft) {
  struct {
    const char *strCase;
    BOOL bTracking;
    BOOL bMyFoe;
    BOOL bHostilesLeft;
    const char *strMoment;  // null: none
  } aCases[] = {
    {"my foe, hostiles left", TRUE, TRUE, TRUE, "IKilledMyFoe"},
    {"another, hostiles left", TRUE, FALSE, TRUE, "IKilledSomeFoe"},
    {"my foe, none left", TRUE, TRUE, FALSE, "AllFoesDied"},
    {"not tracking", FALSE, TRUE, TRUE, nullptr},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    CFmtPuppet *penFoe = NewMonster(BA_GOOD, Vector3f(0, 0, 5));
    CFmtPuppet *penOther = NewMonster(BA_GOOD, Vector3f(0, 0, 8));
    fmt_pfm->ForceFoe(penFoe->GetBrain(), -1.0f);
    // Disabling after the foe was forced ends tracking, and the kill must then raise nothing.
    if (!c.bTracking) fmt_pfm->Disable();
    BrainOf(fmt_pen)->fb_astrNotes.clear();
    if (!c.bHostilesLeft) {
      // Both are only taken off the register. They must not be deleted yet, because OnKilled below
      // still needs their brains.
      gi_pwie->RemovePuppetFromExisting(penFoe);
      gi_pwie->RemovePuppetFromExisting(penOther);
    }
    fmt_pen->GetBrain()->OnKilled(c.bMyFoe ? penFoe->GetBrain() : penOther->GetBrain());
    EXPECT_EQ(Notes(), c.strMoment != nullptr ? VS{c.strMoment} : VS());
    // Puts the manager back to looking without a foe before the puppets are deleted, so that
    // nothing carries over into the next row.
    fmt_pfm->SetFMState(FMS_LOOKING_FOR_FOE);
    fmt_pfm->en_henFoe = nullptr;
    penFoe->Delete();
    penOther->Delete();
  }
}

// Only the plain row changes foe. The boss and a manager with automatic changes keep the monster,
// and their hostility stays FH_FORCED.
TEST_F(FoeManagerTracking, AnEvilPuppetFightingAMonsterTakesTheNearestPlayerAfterTwentySeconds) {
  struct {
    const char *strCase;
    BOOL bBoss;
    BOOL bAutoChanges;
    BOOL bReturns;
  } aCases[] = {
    {"plain", FALSE, FALSE, TRUE},
    {"the registered boss", TRUE, FALSE, FALSE},
    {"with automatic changes", FALSE, TRUE, FALSE},
  };
  // The far player is registered first, so taking the first registered player instead of the
  // nearest would fail the test.
  CPlayerPuppetEntity *ppupFar = NewRegisteredPlayer(Vector3f(0, 0, 30));
  CPlayerPuppetEntity *ppupNear = NewRegisteredPlayer(Vector3f(0, 0, -12));
  CFmtPuppet *penMonster = NewMonster(BA_GOOD, Vector3f(0, 0, 5));
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    // The empty handle also takes the boss role away again after the boss row.
    gi_pwie->en_henBoss = c.bBoss ? Handle<CPuppetEntity>(fmt_pen) : Handle<CPuppetEntity>();
    fmt_pfm->en_bAutoChangesFoes = c.bAutoChanges;
    fmt_pfm->ForceFoe(penMonster->GetBrain(), -1.0f);
    // The checks at 19.9 s and 20.2 s enclose the twenty seconds.
    RunFor(19.9f);
    EXPECT_EQ(fmt_pfm->en_henFoe.Get(), penMonster->GetBrain());
    RunFor(0.3f);
    EXPECT_EQ(fmt_pfm->en_henFoe.Get(), c.bReturns ? ppupNear->GetBrain() : penMonster->GetBrain());
    EXPECT_EQ(fmt_pfm->en_fhFoeHostility, c.bReturns ? FH_AUTO_CHANGED_FOE : FH_FORCED);
    // Ends tracking, so that the next row forces the monster anew and waits its own twenty
    // seconds.
    fmt_pfm->Disable();
    fmt_pfm->SetFMState(FMS_LOOKING_FOR_FOE);
  }
  EXPECT_NE(ppupFar->GetBrain(), nullptr);
}

TEST_F(FoeManagerTracking, ALookingEvilPuppetWhoseLastFoeWasAMonsterTurnsToTheNearestPlayer) {
  CPlayerPuppetEntity *ppupFar = NewRegisteredPlayer(Vector3f(0, 0, 30));
  CPlayerPuppetEntity *ppupNear = NewRegisteredPlayer(Vector3f(0, 0, -12));
  CFmtPuppet *penMonster = NewMonster(BA_GOOD, Vector3f(0, 0, 5));
  for (BOOL bPlayersRefused : {TRUE, FALSE}) {
    SCOPED_TRACE(bPlayersRefused ? "players refused" : "players allowed");
    // With no range to look in, a player taken below can only come from the turn away from the
    // lost monster.
    fmt_pfm->en_fActiveRange = 0.0f;  // the looks test nobody
    fmt_pfm->ForceFoe(penMonster->GetBrain(), -1.0f);
    // Forcing and at once losing the monster makes it the last foe, which is what the turn depends
    // on.
    fmt_pfm->LoseFoe();
    if (bPlayersRefused) fmt_pfm->DisablePlayerFoes();
    RunFor(0.1f);
    EXPECT_EQ(fmt_pfm->en_henFoe.Get(), bPlayersRefused ? nullptr : ppupNear->GetBrain());
    EXPECT_EQ(fmt_pfm->en_fmsState, bPlayersRefused ? FMS_LOOKING_FOR_FOE : FMS_TRACKING_CURRENT_FOE);
    // Lifts the refusal for the second pass, which must then take the player 12 m away rather than
    // the one 30 m away.
    fmt_pfm->EnablePlayerFoes();
    fmt_pfm->LoseFoe();
  }
  EXPECT_NE(ppupFar->GetBrain(), nullptr);
}

TEST_F(FoeManagerTracking, AnAutomaticChangeTakesTheNearestHostileInSightWithinOneAndAHalfTimesTheFoe) {
  CPlayerPuppetEntity *ppupFoe = NewRegisteredPlayer(Vector3f(0, 0, 10));
  // Without anyone else nobody is taken.
  fmt_pfm->ForceFoe(ppupFoe->GetBrain(), -1.0f);
  EXPECT_FALSE(fmt_pfm->AutoChangeFoe());
  EXPECT_EQ(fmt_pfm->en_henFoe.Get(), ppupFoe->GetBrain());
  // With the foe at 10 m the range is 1.5 x 10 = 15 m, so this monster at 16 m is too far.
  CFmtPuppet *penFar = NewMonster(BA_GOOD, Vector3f(0, 0, -16));
  EXPECT_FALSE(fmt_pfm->AutoChangeFoe());
  // At 14 m this player is inside the 15 m and is taken.
  CPlayerPuppetEntity *ppupNear = NewRegisteredPlayer(Vector3f(0, 0, -14));
  EXPECT_TRUE(fmt_pfm->AutoChangeFoe());
  EXPECT_EQ(fmt_pfm->en_henFoe.Get(), ppupNear->GetBrain());
  EXPECT_EQ(fmt_pfm->en_fhFoeHostility, FH_AUTO_CHANGED_FOE);
  // From 14 m the range is 21 m: the nearest other one is the old foe.
  EXPECT_TRUE(fmt_pfm->AutoChangeFoe());
  // The monster at 16 m is now in range as well, but the old foe at 10 m is nearer.
  EXPECT_EQ(fmt_pfm->en_henFoe.Get(), ppupFoe->GetBrain());
  // Without a foe any distance will do.
  fmt_pfm->LoseFoe();
  // Of the three at 10, 14 and 16 m the nearest is taken again.
  EXPECT_TRUE(fmt_pfm->AutoChangeFoe());
  EXPECT_EQ(fmt_pfm->en_henFoe.Get(), ppupFoe->GetBrain());
  EXPECT_NE(penFar, nullptr);
}
