// A puppet's foes through its brain's foe manager: forcing, hunting and
// losing them with their messages, the switches, the foe query along the
// chain of handles, the sight test and the threat sensitivity.
#include "Game/Tests/Puppet/AI/PuppetAISupport.h"
#include "Game/Tests/Support/TestWorldInfo.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include <functional>

namespace {

// Hostility is the world information's to say.
class PuppetFoes : public PuppetAIFixture {
protected:
  // A member, so it outlives the test body; TearDown unregisters it before the fixture is
  // destroyed.
  CTestWorldInfo pf_wi;
  void SetUp(void) override {
    PuppetAIFixture::SetUp();
    wldSetWorldInfo(&pf_wi);
  }
  void TearDown(void) override {
    wldSetWorldInfo(nullptr);
    PuppetAIFixture::TearDown();
  }
  // An evil puppet, and a good one it may fight.
  CAicPuppet *NewEvil(ULONG ulParts) {
    CAicPuppet *pen = NewPuppet(ulParts);
    pen->en_baAlignment = BA_EVIL;
    return pen;
  }
  CAicPuppet *NewGood(ULONG ulParts) {
    CAicPuppet *pen = NewPuppet(ulParts);
    pen->en_baAlignment = BA_GOOD;
    return pen;
  }
};
using VS = std::vector<std::string>;

}  // namespace

TEST_F(PuppetFoes, ForcingAndHuntingLogWhatIsMissingAndTakeTheFoeWithoutLimit) {
  using FOrder = std::function<void(CPuppetEntity *, CPuppetEntity *)>;
  // Both orders get one signature, so that a single table can drive them and the rows show where
  // they differ.
  const FOrder pfForce = [](CPuppetEntity *pen, CPuppetEntity *penFoe) { pen->ForceFoe(penFoe); };
  const FOrder pfHunt = [](CPuppetEntity *pen, CPuppetEntity *penFoe) { pen->HuntFoe(penFoe); };
  // strLine is the complete line that the order logs, or null when it must log nothing. Forcing
  // does not ask about hostility: an evil puppet takes an evil foe with FH_FORCED. Hunting the
  // same foe leaves FH_NO_FOE, and does so without a message.
  struct {
    const char *strCase;
    FOrder pfOrder;
    ULONG ulParts;
    ULONG ulFoeParts;  // -1: the null handle
    EBrainAligment baFoe;
    const char *strLine;
    FoeHostility fhTaken;  // FH_NO_FOE: not taken
  } aCases[] = {
    {"force without brain", pfForce, 0, AIC_BRAIN, BA_GOOD, "CPuppetEntity::ForceFoe() Puppet doesn't have brain.\n", FH_NO_FOE},
    {"force the null handle", pfForce, AIC_ALL, 0xFFFFFFFFu, BA_GOOD, "CPuppetEntity::ForceFoe() Foe to force is not valid.\n", FH_NO_FOE},
    {"force a foe without brain", pfForce, AIC_ALL, 0, BA_GOOD, "CPuppetEntity::ForceFoe() Foe to force is not valid.\n", FH_NO_FOE},
    {"force", pfForce, AIC_ALL, AIC_BRAIN, BA_GOOD, nullptr, FH_FORCED},
    {"force a friend", pfForce, AIC_ALL, AIC_BRAIN, BA_EVIL, nullptr, FH_FORCED},
    {"hunt without brain", pfHunt, 0, AIC_BRAIN, BA_GOOD, "CPuppetEntity::HuntFoe() Puppet doesn't have brain.\n", FH_NO_FOE},
    {"hunt the null handle", pfHunt, AIC_ALL, 0xFFFFFFFFu, BA_GOOD, "CPuppetEntity::HuntFoe() Foe to force is not valid.\n", FH_NO_FOE},
    {"hunt", pfHunt, AIC_ALL, AIC_BRAIN, BA_GOOD, nullptr, FH_HUNTING},
    {"hunt a friend", pfHunt, AIC_ALL, AIC_BRAIN, BA_EVIL, nullptr, FH_NO_FOE},
  };
  for (const auto &c : aCases) {
    CAicPuppet *pen = NewEvil(c.ulParts);
    CAicPuppet *penFoe = nullptr;
    // For the marker value penFoe stays null, which is how the order receives the null handle.
    if (c.ulFoeParts != 0xFFFFFFFFu) {
      penFoe = NewPuppet(c.ulFoeParts);
      penFoe->en_baAlignment = c.baFoe;
    }
    // FoeManagerOf goes through the brain without a check, so it is called only for rows with a
    // manager; those use AIC_ALL and so have a brain too.
    CFoeManagerEntity *pfm = c.ulParts & AIC_FOE_MANAGER ? FoeManagerOf(pen) : nullptr;
    // The capture starts after the puppets are made, so that only lines logged by the order itself
    // are compared.
    CLogLines ll(LL_INFO | LL_WARNING | LL_ERROR);
    c.pfOrder(pen, penFoe);
    EXPECT_EQ(ll.Lines(), c.strLine != nullptr ? VS{c.strLine} : VS()) << c.strCase;
    if (pfm == nullptr) continue;
    const BOOL bTaken = c.fhTaken != FH_NO_FOE;
    // The manager holds the foe's brain, not the foe. GetFoe makes the last step from that brain
    // back to the puppet, which is why it is compared with penFoe further down.
    EXPECT_EQ(pfm->en_henFoe.Get(), bTaken ? penFoe->GetBrain() : nullptr) << c.strCase;
    EXPECT_EQ(pfm->en_fhFoeHostility, c.fhTaken) << c.strCase;
    if (!bTaken) continue;
    // A period of -1 means that the foe is not lost by itself after some time.
    EXPECT_EQ(pfm->en_fAutoLoseFoePeriod, -1.0f) << c.strCase;
    EXPECT_EQ(pfm->en_fmsState, FMS_TRACKING_CURRENT_FOE) << c.strCase;
    EXPECT_EQ(pen->GetFoe(), penFoe) << c.strCase;
    EXPECT_EQ(pen->ScriptGetFoe().Get(), penFoe) << c.strCase;
  }
}

TEST_F(PuppetFoes, ADisabledManagerIgnoresTheOrderAndTheSameFoeOnlyRaisesTheHostility) {
  CAicPuppet *pen = NewEvil(AIC_ALL);
  CAicPuppet *penFoe = NewGood(AIC_BRAIN);
  CFoeManagerEntity *pfm = FoeManagerOf(pen);
  pfm->Disable();
  pen->ForceFoe(penFoe);
  pen->HuntFoe(penFoe);
  EXPECT_EQ(pfm->en_henFoe.Get(), nullptr);
  // Leaves the disabled state, so that the orders below reach a manager that acts on them.
  pfm->SetFMState(FMS_LOOKING_FOR_FOE);
  struct {
    FoeHostility fhBefore, fhAfter;
  } aCases[] = {{FH_DAMAGED, FH_HUNTING}, {FH_AUTO_CHANGED_FOE, FH_AUTO_CHANGED_FOE}};
  // The foe is already set in each round, so the order meets the same foe again. FH_DAMAGED rises
  // to FH_HUNTING, while FH_AUTO_CHANGED_FOE stays and is not lowered. The period goes from 2 to
  // -1 in both rounds, even where the hostility does not change.
  for (const auto &c : aCases) {
    pfm->en_henFoe = penFoe->GetBrain();
    pfm->en_fhFoeHostility = c.fhBefore;
    pfm->en_fAutoLoseFoePeriod = 2.0f;
    pen->HuntFoe(penFoe);
    EXPECT_EQ(pfm->en_fhFoeHostility, c.fhAfter);
    EXPECT_EQ(pfm->en_fAutoLoseFoePeriod, -1.0f);
  }
}

TEST_F(PuppetFoes, LosingForgetsBothFoesAndTheSwitchesNeedAManager) {
  CAicPuppet *pen = NewPuppet(AIC_ALL);
  CAicPuppet *penFoe = NewPuppet(AIC_BRAIN);
  CFoeManagerEntity *pfm = FoeManagerOf(pen);
  // The fields are written directly, so neither the alignment of the puppets nor the rules for
  // taking a foe play a part here.
  pfm->en_henFoe = penFoe->GetBrain();
  pfm->en_henToBeFoe = penFoe->GetBrain();
  pfm->en_fmsState = FMS_TRACKING_CURRENT_FOE;
  pen->LoseFoe();
  EXPECT_EQ(pfm->en_henFoe.Get(), nullptr);
  EXPECT_EQ(pfm->en_henToBeFoe.Get(), nullptr);
  EXPECT_EQ(pfm->en_fmsState, FMS_LOOKING_FOR_FOE);
  {
    CLogLines ll(LL_INFO);
    NewPuppet(0)->LoseFoe();
    EXPECT_EQ(ll.Lines(), VS{"CPuppetEntity::LoseFoe() Puppet doesn't have brain.\n"});
  }
  // Each switch alone: player foes, non-player foes.
  struct {
    BOOL bPlayer;
    BOOL bTrue;
    BOOL bPlayerAfter, bNonPlayerAfter;
  } aCases[] = {
    {TRUE, TRUE, TRUE, FALSE}, {FALSE, TRUE, TRUE, TRUE}, {TRUE, FALSE, FALSE, TRUE}, {FALSE, FALSE, FALSE, FALSE},
  };
  // The rows share one manager and build on each other, so their order matters. From both off, the
  // player switch gives on/off, the non-player switch on/on, then clearing the player switch gives
  // off/on and clearing the other off/off. A switch that touched its neighbour would fail in one
  // of these steps.
  for (const auto &c : aCases) {
    if (c.bPlayer) pen->DisablePlayerFoes(c.bTrue);
    else pen->DisableNonPlayerFoes(c.bTrue);
    EXPECT_EQ(pfm->en_bCantAssignPlayerAsFoe, c.bPlayerAfter);
    EXPECT_EQ(pfm->en_bCantAssignNonPlayerAsFoe, c.bNonPlayerAfter);
  }
  // Without a manager or a brain: nothing, silently.
  CLogLines ll(LL_ALL);
  // The first puppet has a brain but no manager, the second has no brain, so each stops at a
  // different link.
  NewPuppet(AIC_BRAIN)->DisablePlayerFoes(TRUE);
  NewPuppet(0)->DisableNonPlayerFoes(TRUE);
  EXPECT_TRUE(ll.Lines().empty());
}

TEST_F(PuppetFoes, TheFoeIsNullAtTheFirstMissingLink) {
  // The chain runs from the puppet to its brain, the foe manager, the foe's brain and the foe.
  // Each row cuts one link; the last deletes the foe's brain while the manager still holds a
  // handle to it.
  struct {
    const char *strCase;
    std::function<void(CAicPuppet *pen, CAicPuppet *penFoe)> pfBreak;
  } aCases[] = {
    {"no brain", [](CAicPuppet *pen, CAicPuppet *) { pen->en_henBrain = nullptr; }},
    {"no manager", [](CAicPuppet *pen, CAicPuppet *) { BrainOf(pen)->en_henFoeManager = nullptr; }},
    {"no foe", [](CAicPuppet *pen, CAicPuppet *) { FoeManagerOf(pen)->en_henFoe = nullptr; }},
    {"foe's brain lost its puppet", [](CAicPuppet *, CAicPuppet *penFoe) { BrainOf(penFoe)->en_henPuppet = nullptr; }},
    {"foe's brain gone", [](CAicPuppet *, CAicPuppet *penFoe) { BrainOf(penFoe)->Delete(); }},
  };
  for (const auto &c : aCases) {
    // A cut link is not mended, so every row needs a chain of its own.
    CAicPuppet *pen = NewPuppet(AIC_ALL);
    CAicPuppet *penFoe = NewPuppet(AIC_BRAIN);
    FoeManagerOf(pen)->en_henFoe = penFoe->GetBrain();
    // Shows that the chain is whole before the cut, so that the null afterwards can come only from
    // the cut.
    ASSERT_EQ(pen->GetFoe(), penFoe) << c.strCase;
    c.pfBreak(pen, penFoe);
    EXPECT_EQ(pen->GetFoe(), nullptr) << c.strCase;
    EXPECT_EQ(pen->ScriptGetFoe().Get(), nullptr) << c.strCase;
    EXPECT_FALSE(pen->SeesFoe(LRP_LOOK)) << c.strCase;
  }
}

TEST_F(PuppetFoes, ASeenFoeIsRecordedAndBecomesTheLookTarget) {
  CAicPuppet *pen = NewPuppet(AIC_ALL, Vector3f(0, 0, 0));
  CAicPuppet *penFoe = NewPuppet(AIC_BRAIN, Vector3f(0, 0, -10));
  CFoeManagerEntity *pfm = FoeManagerOf(pen);
  pfm->en_henFoe = penFoe->GetBrain();
  // Moves the clock on, so that Now() differs from the time at which the manager was made and the
  // last-seen time has to come from the sight test.
  StepTo(Now() + ectDelay(1.0f));
  for (LOSRequestPurpose lrp : {LRP_LOOK, LRP_SHOOT}) {
    // Clears what the round before has set, so that each purpose has to record the sighting and
    // set the look target by itself.
    pfm->en_bFoeSeenOnLastTest = FALSE;
    pen->en_henLookTarget = nullptr;
    EXPECT_TRUE(pen->SeesFoe(lrp)) << lrp;
    EXPECT_TRUE(pfm->en_bFoeSeenOnLastTest) << lrp;
    EXPECT_EQ(pfm->en_tmFoeLastSeenTime, Now()) << lrp;
    EXPECT_EQ(pfm->en_vFoeLastSeenPos, Vector3f(0, 0, -10)) << lrp;
    EXPECT_EQ(pen->en_henLookTarget.Get(), penFoe) << lrp;
  }
}

TEST_F(PuppetFoes, AFoeBrainWithoutItsPuppetIsNotSeenAndTripsTheGuard) {
  CAicPuppet *pen = NewPuppet(AIC_ALL);
  CAicPuppet *penFoe = NewPuppet(AIC_BRAIN);
  FoeManagerOf(pen)->en_henFoe = penFoe->GetBrain();
  BrainOf(penFoe)->en_henPuppet = nullptr;
  // A round of its own, so that the site reports whatever ran before.
  const ULONG ulRound = dbg_ulCodeGuardRound.fetch_add(1);
  // The count runs on across tests, so the check is for exactly one report more and not for a
  // fixed number.
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  EXPECT_FALSE(pen->SeesFoe(LRP_LOOK));
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards + 1);
  // fetch_add returned the round from before the increment, so this puts the old one back for the
  // code that runs next.
  dbg_ulCodeGuardRound.store(ulRound);
  EXPECT_FALSE(FoeManagerOf(pen)->en_bFoeSeenOnLastTest);
}

TEST_F(PuppetFoes, ThreatSensitivityIsChosenByDisplayNameIgnoringCase) {
  // The display names do not follow the enumerators: "Damage and sense" selects TS_BLINDANDDEAF,
  // while "Blind and deaf" is rejected. The odd capitals in some rows check that case is ignored.
  struct {
    const char *strName;
    EThreatSensitivity ts;  // TS_INVALID: rejected
  } aCases[] = {
    {"Dead horse", TS_DEADHORSE},   {"DAMAGE ONLY", TS_DAMAGEONLY},    {"blind", TS_BLIND},
    {"Deaf", TS_DEAF},              {"Damage and sense", TS_BLINDANDDEAF}, {"standard", TS_STANDARD},
    {"Infinite sense", TS_INFINITE_SENSE}, {"Blind and deaf", TS_INVALID}, {"Short sighted", TS_INVALID},
    {"", TS_INVALID},
  };
  CAicPuppet *pen = NewPuppet(0);
  for (const auto &c : aCases) {
    // No row selects TS_OBSOLETE, so finding it afterwards proves that a rejected name left the
    // setting alone.
    pen->en_tsCurrentThreatSensitivity = TS_OBSOLETE;
    CLogLines ll(LL_INFO);
    pen->SetThreatSensitivity(CString(c.strName));
    const BOOL bKnown = c.ts != TS_INVALID;
    EXPECT_EQ(pen->en_tsCurrentThreatSensitivity, bKnown ? c.ts : TS_OBSOLETE) << c.strName;
    // A rejected name logs exactly one line and a known one logs nothing; the capture is new for
    // each row, so lines do not add up.
    EXPECT_EQ(ll.Lines(), bKnown ? VS() : VS{"CPuppetEntity::macSetThreatSensitivity() Unknown threat sensitivity.\n"})
      << c.strName;
  }
}
