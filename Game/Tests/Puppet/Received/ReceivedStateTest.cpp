// A network client applying the puppet state it received.

#include "Game/Tests/Puppet/Support/PuppetStepFixture.h"
#include "Game/Puppet/Tools/CharacterTool.h"
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include <string>
#include <vector>

namespace {

// Notes the operations of other features that a received state reaches.
class CReceivingPuppet : public CRecordingPuppet {
public:
  // The overrides below note their names in place of doing the work, so a test can compare which
  // operations were reached and in what order, without their side effects.
  void StopLiving(void) override { Note("StopLiving"); }
  void PlayDeathSound(void) override { Note("PlayDeathSound"); }
  void UnregisterFromWorldInfo(void) override { Note("UnregisterFromWorldInfo"); }
  void ReenterServerState(void) override { Note("ReenterServerState"); }
  BOOL SetCurrentMechanism(const IDENT &idMechanism, const IDENT &, ULONG) override {
    Note(("SetCurrentMechanism " + std::string(idMechanism.GetName())).c_str());
    // Recorded as a switch that succeeded, so the current and the last set mechanism agree and the
    // placement error can be worked out in the same call.
    en_idLastSetMechanism = idMechanism;
    return TRUE;
  }
};

// Puts a CReceivingPuppet in the place of the base fixture's puppet. The mechanism is left out
// unless a test calls GiveMechanism, so the other tests run without one.
class ReceivedStateTest : public PuppetStepFixture {
protected:
  CReceivingPuppet *rs_pen = nullptr;

  void SetUp(void) override {
    PuppetStepFixture::SetUp();
    // The base fixture's puppet is deleted and ps_pen set to the new one, so the parameters and
    // the links between puppet and brain have to be made again, in both directions.
    obDeleteObject(ps_pen);
    rs_pen = memNewTypedObject<CReceivingPuppet>(mdTypeOf<CPuppetEntity>());
    ps_pen = rs_pen;
    rs_pen->en_pppPuppetParams = ps_ppp;
    // Alive both now and in the last step, so no test starts with a death or a revival pending.
    rs_pen->en_pnfNetFlags = PNF_ALIVE;
    rs_pen->en_pnfLastStepNetFlags = PNF_ALIVE;
    rs_pen->en_henBrain = ps_pbr;
    ps_pbr->en_henPuppet = rs_pen;
  }
  void TearDown(void) override {
    // The fixture owns the mechanism.
    rs_pen->en_pmch = nullptr;
    PuppetStepFixture::TearDown();
  }
  void GiveMechanism(void) {
    AddMechanism();
    rs_pen->en_pmch = rs_pen->rp_pmch;
  }
  static Ptr<CCharacterTool> NewTool(void) { return Ptr<CCharacterTool>(new (mdTypeOf<CCharacterTool>()) CCharacterTool); }
};

}  // namespace

TEST_F(ReceivedStateTest, ALocalExplosionGivesWayToTheServersRevival) {
  struct {
    const char *strCase;
    ULONG pnfServer;
    BOOL bRevived;
  } aCases[] = {
    {"revived on the server", PNF_ALIVE, TRUE},
    {"still exploded on the server", PNF_ALIVE | PNF_EXPLODED, FALSE},
  };
  for (const auto &c : aCases) {
    // The puppet as a local explosion leaves it: both flags set and no abilities. A revival clears
    // the flags and sets all ability bits; otherwise nothing may change.
    rs_pen->en_plfLocalFlags = PLF_EXPLODED | PLF_FINAL_SHUT_DOWN;
    rs_pen->en_ulPuppetExecutionAbilities = 0;
    rs_pen->en_pnfNetFlags = c.pnfServer;
    // The last step's flags equal the current ones, so the server's explosion is not a new one and
    // Explode must not be called.
    rs_pen->en_pnfLastStepNetFlags = c.pnfServer;
    // A server state for the revived puppet to enter. The one still exploded must not get as far
    // as ReenterServerState.
    rs_pen->en_psServerState = PS_SHUT_DOWN;
    rs_pen->TakeCalls();
    rs_pen->ApplyReceivedState(0);
    const ULONG plfExpected = c.bRevived ? 0 : (ULONG)(PLF_EXPLODED | PLF_FINAL_SHUT_DOWN);
    EXPECT_EQ(rs_pen->en_plfLocalFlags & (PLF_EXPLODED | PLF_FINAL_SHUT_DOWN), plfExpected) << c.strCase;
    EXPECT_EQ(rs_pen->en_ulPuppetExecutionAbilities, c.bRevived ? 0xFFFFFFFFUL : 0UL) << c.strCase;
    // Only a revived puppet goes on to the server's state.
    const std::vector<std::string> astrExpected =
        c.bRevived ? std::vector<std::string>{"ReenterServerState"} : std::vector<std::string>{};
    EXPECT_EQ(rs_pen->TakeCalls(), astrExpected) << c.strCase;
  }
}

TEST_F(ReceivedStateTest, ExplosionAndDeathFollowTheServerOnce) {
  struct {
    const char *strCase;
    PuppetState psLocal;
    ULONG pnfLast, pnfNow, plfLocal;
    std::vector<std::string> astrCalls;
  } aCases[] = {
    {"newly exploded", PS_DEFAULT, PNF_ALIVE, PNF_EXPLODED, 0, {"UnregisterFromWorldInfo", "Explode"}},
    {"exploded before", PS_DEFAULT, PNF_EXPLODED, PNF_EXPLODED, 0, {}},
    {"newly exploded in the fade", PS_FADE_OUT, PNF_ALIVE, PNF_EXPLODED, 0, {"UnregisterFromWorldInfo", "Explode"}},
    {"exploded here already in the fade", PS_FADE_OUT, PNF_ALIVE, PNF_EXPLODED, PLF_EXPLODED, {}},
    {"died in the lethal knock-out", LPS_LETHAL_KNOCK_OUT, PNF_ALIVE, 0, 0, {}},
    {"died", PS_DEFAULT, PNF_ALIVE, 0, 0, {"StopLiving", "PlayDeathSound", "UnregisterFromWorldInfo"}},
    {"lives", PS_DEFAULT, PNF_ALIVE, PNF_ALIVE, 0, {}},
  };
  // Explosion and death are read from the change between the last step's flags and the current
  // ones. A new explosion also drops PNF_ALIVE, yet only the explosion's calls follow and
  // StopLiving does not. In the lethal knock-out a death calls nothing.
  for (const auto &c : aCases) {
    rs_pen->en_psState = c.psLocal;
    // Equal to the local state, so no call to ReenterServerState mixes with the expected ones.
    rs_pen->en_psServerState = c.psLocal;
    rs_pen->en_pnfLastStepNetFlags = c.pnfLast;
    rs_pen->en_pnfNetFlags = c.pnfNow;
    rs_pen->en_plfLocalFlags = c.plfLocal;
    // Taking the calls empties the record, so that what follows belongs to this case alone.
    rs_pen->TakeCalls();
    rs_pen->ApplyReceivedState(0);
    EXPECT_EQ(rs_pen->TakeCalls(), c.astrCalls) << c.strCase;
  }
}

TEST_F(ReceivedStateTest, PlacementErrorIsKeptForSmoothingWithTheHeadingWrapped) {
  GiveMechanism();
  rs_pen->en_vNetPosition = Vector3f(1, 2, 3);
  struct {
    FLOAT fNetHeading;
    FLOAT fError;
  } aCases[] = {
    {-3.5f, 3.5f - 2.0f * MTH_PI},  // about -2.78
    {3.5f, 2.0f * MTH_PI - 3.5f},
    {0.25f, -0.25f},
    {-MTH_PI, -MTH_PI},
  };
  // The error is the mechanism's heading less the received one, brought into the range from -pi up
  // to but not including pi. A received -3.5 gives 3.5, and less a full turn about -2.78; a
  // received -pi gives pi, which wraps to -pi.
  for (const auto &c : aCases) {
    rs_pen->en_fNetHeading = c.fNetHeading;
    rs_pen->ApplyReceivedState(0);
    // The mechanism stands at the origin, heading 0.
    EXPECT_NEAR(rs_pen->en_fClientHeadingError, c.fError, 1e-4f) << c.fNetHeading;
    // The mechanism's origin less the received (1, 2, 3).
    EXPECT_EQ(rs_pen->en_vClientPositionError, Vector3f(-1, -2, -3));
  }
}

TEST_F(ReceivedStateTest, NoPlacementErrorWhileTheMechanismIsStillToChange) {
  GiveMechanism();
  rs_pen->en_vNetPosition = Vector3f(1, 2, 3);
  rs_pen->en_fNetHeading = 1.0f;
  // A knock-out keeps the old mechanism, so its placement is not the server's.
  rs_pen->en_psState = LPS_KNOCK_OUT;
  rs_pen->en_psServerState = LPS_KNOCK_OUT;
  rs_pen->en_idCurrentMechanism = IDENT("Ragdoll");
  // Ragdoll is wanted but not yet set, and the knock-out holds the switch back. Both errors stay
  // at zero, and SetCurrentMechanism is not called.
  rs_pen->ApplyReceivedState(0);
  EXPECT_EQ(rs_pen->en_vClientPositionError, Vector3f(0, 0, 0));
  EXPECT_EQ(rs_pen->en_fClientHeadingError, 0.0f);
  EXPECT_TRUE(rs_pen->TakeCalls().empty());

  // Out of it, the mechanism switches first and the error follows.
  rs_pen->en_psState = PS_DEFAULT;
  rs_pen->en_psServerState = PS_DEFAULT;
  rs_pen->ApplyReceivedState(0);
  EXPECT_EQ(rs_pen->TakeCalls(), std::vector<std::string>{"SetCurrentMechanism Ragdoll"});
  EXPECT_EQ(rs_pen->en_vClientPositionError, Vector3f(-1, -2, -3));
  EXPECT_NEAR(rs_pen->en_fClientHeadingError, -1.0f, 1e-5f);
}

TEST_F(ReceivedStateTest, VelocityIsTakenOncePerTriggerAndOnEnteringAKnockOut) {
  GiveMechanism();
  rs_pen->en_vNetMechVelocity = Vector3f(4, 0, 0);
  // The trigger and the last synced one are both still 0, so the received velocity is left alone.
  rs_pen->ApplyReceivedState(0);
  EXPECT_EQ(rs_pen->en_pmch->mch_vVelocity, Vector3f(0, 0, 0));

  rs_pen->en_ctClientVelocitySyncTrigger = 1;
  // The trigger of 1 differs from the last synced 0: the velocity is taken and the 1 remembered,
  // so the same trigger does not count twice.
  rs_pen->ApplyReceivedState(0);
  EXPECT_EQ(rs_pen->en_pmch->mch_vVelocity, Vector3f(4, 0, 0));
  EXPECT_EQ(rs_pen->en_ctLastSyncedVelocityTrigger, 1);

  rs_pen->en_vNetMechVelocity = Vector3f(0, 5, 0);
  // The trigger is unchanged here, so the velocity can only come from the server entering a
  // knock-out that the puppet is not in yet.
  rs_pen->en_psServerState = LPS_KNOCK_OUT;
  rs_pen->ApplyReceivedState(0);
  EXPECT_EQ(rs_pen->en_pmch->mch_vVelocity, Vector3f(0, 5, 0));
}

TEST_F(ReceivedStateTest, TheSecondDesiredToolCountsOnlyAfterTheFirst) {
  const Ptr<CCharacterTool> pctFirst = NewTool();
  const Ptr<CCharacterTool> pctSecond = NewTool();
  struct {
    BOOL bFirst, bSecond;
    INDEX ctExpected;
  } aCases[] = {{FALSE, FALSE, 0}, {TRUE, FALSE, 1}, {FALSE, TRUE, 0}, {TRUE, TRUE, 2}, {FALSE, FALSE, 0}};
  // A second tool without a first gives an empty list. The last case asks for none right after
  // two, which shows that the list is rebuilt on each call and not added to.
  for (const auto &c : aCases) {
    rs_pen->en_pctFirstDesiredTool = c.bFirst ? pctFirst : Ptr<CCharacterTool>();
    rs_pen->en_pctSecondDesiredTool = c.bSecond ? pctSecond : Ptr<CCharacterTool>();
    // Set in every case, together with the picked entity: the flag may reach only the first tool
    // and the entity only the second.
    rs_pen->en_bSetFirstDesiredToolImmediatelly = TRUE;
    rs_pen->en_henPickedEntityOfSecondDesiredTool = ps_pbr;
    rs_pen->ApplyReceivedState(0);
    const std::string strCase = std::to_string(c.bFirst) + std::to_string(c.bSecond);
    // Asserted and not just expected, since the entries are indexed below.
    ASSERT_EQ(rs_pen->en_adctDesiredCharacterTools.Count(), c.ctExpected) << strCase;
    if (c.ctExpected >= 1) {
      const CDesiredCharacterTool &dct = rs_pen->en_adctDesiredCharacterTools[0];
      EXPECT_EQ(dct.dct_pctTool.Get(), pctFirst.Get());
      EXPECT_TRUE(dct.dct_bImmediatelly);
      EXPECT_EQ(dct.dct_henPickedEntity.Get(), nullptr);
    }
    if (c.ctExpected == 2) {
      const CDesiredCharacterTool &dct = rs_pen->en_adctDesiredCharacterTools[1];
      EXPECT_EQ(dct.dct_pctTool.Get(), pctSecond.Get());
      EXPECT_FALSE(dct.dct_bImmediatelly);
      EXPECT_EQ(dct.dct_henPickedEntity.Get(), (CEntity *)ps_pbr);
    }
  }
  // The puppet drops its link to the brain before the fixture is torn down.
  rs_pen->en_henPickedEntityOfSecondDesiredTool = nullptr;
}

TEST_F(ReceivedStateTest, SmallAccessorsFollowTheChain) {
  rs_pen->SetInvulnerable(TRUE);
  EXPECT_NE(rs_pen->en_pnfNetFlags & PNF_INVULNERABILITY, 0UL);
  rs_pen->SetInvulnerable(FALSE);
  EXPECT_EQ(rs_pen->en_pnfNetFlags & PNF_INVULNERABILITY, 0UL);
  rs_pen->en_vLastDesiredTempoAbs = Vector3f(1, -2.5f, 3);
  EXPECT_EQ(rs_pen->GetLastDesiredTempoY(), -2.5f);
  // The recording brain has no foe manager.
  EXPECT_EQ(rs_pen->GetFoeManager(), nullptr);
  EXPECT_EQ(rs_pen->GetFoeBrain(), nullptr);

  // The chain runs from the puppet's brain to its foe manager and on to that manager's foe. It is
  // built up link by link, and GetFoeBrain must give null until the last link names a brain.
  CFoeManagerEntity *pfm = memNewTypedObject<CFoeManagerEntity>(mdTypeOf<CFoeManagerEntity>());
  CRecordingBrain *pbrFoe = memNewTypedObject<CRecordingBrain>(mdTypeOf<CBrainEntity>());
  ps_pbr->en_henFoeManager = pfm;
  EXPECT_EQ(rs_pen->GetFoeManager(), pfm);
  EXPECT_EQ(rs_pen->GetFoeBrain(), nullptr);
  pfm->en_henFoe = pbrFoe;
  EXPECT_EQ(rs_pen->GetFoeBrain(), pbrFoe);
  // A foe link to what is not a brain gives none.
  pfm->en_henFoe = rs_pen;
  EXPECT_EQ(rs_pen->GetFoeBrain(), nullptr);
  // The brain's link goes before the manager it names is deleted.
  ps_pbr->en_henFoeManager = nullptr;
  obDeleteObject(pfm);
  obDeleteObject(pbrFoe);

  // Without a brain the chain has no start, so both accessors must answer null.
  rs_pen->en_henBrain = nullptr;
  EXPECT_EQ(rs_pen->GetFoeManager(), nullptr);
  EXPECT_EQ(rs_pen->GetFoeBrain(), nullptr);
}
