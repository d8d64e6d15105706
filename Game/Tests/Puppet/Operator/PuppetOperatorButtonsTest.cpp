// The operator's fire buttons: edges of its action bits become holds,
// presses and releases; blocked buttons only wait for their release; a
// carried object takes button 0 and is thrown harder the longer it is held.

#include "Game/Tests/Project/FixedTimeGame.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <string>
#include <vector>

namespace {

// Drives an operated puppet's fire button handling through a subclass that records the hooks the
// handler calls. Handle puts a button byte into the brain, runs HandleOperatorFireButtons once and
// returns the calls of that one run. The puppet remembers the buttons it saw last and the brain
// keeps its mask of blocked ones, so the Handle calls within a test build on each other and their
// order matters. Hold times come from a clock the tests set by hand, and throw times from a
// parameter object owned by the fixture.
Time Seconds(DOUBLE d) { return Time{SQUAD(d * DOUBLE(TIM_ONESECOND))}; }

// Hooks are noted by name in call order. Press, release, carried press and throw stop here without
// running the base code, so the tests see the handler's decisions and not their consequences.
class CButtonPuppet : public CPuppetEntity {
public:
  std::vector<std::string> bp_astrCalls;
  BOOL bp_bStrengthened = FALSE;
  // No case expects a negative power, so a throw that has not happened yet cannot pass for one of
  // power 0.
  FLOAT bp_fThrowPower = -1.0f;
  // The note is made before the base runs, so a press that follows from the hold is listed after
  // it, as in "held1", "down1".
  void OnFireButtonHeld(INDEX iButton) override {
    bp_astrCalls.push_back("held" + std::to_string(iButton));
    CPuppetEntity::OnFireButtonHeld(iButton);
  }
  void OnFireButtonDown(INDEX iButton) override { bp_astrCalls.push_back("down" + std::to_string(iButton)); }
  void OnFireButtonUp(INDEX iButton) override { bp_astrCalls.push_back("up" + std::to_string(iButton)); }
  void OnObjectThrowPrepare(void) override { bp_astrCalls.push_back("carried press"); }
  void ThrowCarriedObject(FLOAT fPower) override {
    bp_astrCalls.push_back("throw");
    bp_fThrowPower = fPower;
  }
  // Lets a test switch the strong values on without a player or an inventory behind the puppet.
  BOOL IsOnProteins(void) override { return bp_bStrengthened; }
};

class PuppetOperatorButtons : public GameTypesFixture {
protected:
  CFixedTimeGame *ob_pgame = nullptr;
  CProjectInstance *ob_ppiSaved = nullptr;
  CGlobalGameJorrParams *ob_pggpSaved = nullptr;
  CGlobalGameJorrParams ob_ggp;
  CButtonPuppet *ob_pen = nullptr;
  CButtonPuppet *ob_penCarried = nullptr;
  CPlayerBrainEntity *ob_pbr = nullptr;

  void SetUp(void) override {
    GameTypesFixture::SetUp();
    ob_ppiSaved = prjGetProjectInstance();
    ob_pgame = new CFixedTimeGame;
    prjSetProjectInstance(ob_pgame);
    ob_pggpSaved = prjGetGlobalGameJorrParams();
    prjSetGlobalGameJorrParams(&ob_ggp);
    // The recording subclass has no data type of its own here, so it is created under that of its
    // base class.
    ob_pen = memNewTypedObject<CButtonPuppet>(mdTypeOf<CPuppetEntity>());
    ob_penCarried = memNewTypedObject<CButtonPuppet>(mdTypeOf<CPuppetEntity>());
    ob_pbr = new (mdTypeOf<CPlayerBrainEntity>()) CPlayerBrainEntity;
    // The link is needed both ways: the puppet reads the buttons through en_henOperator, while the
    // brain names its puppet in en_henPuppet.
    ob_pbr->en_henPuppet = ob_pen;
    ob_pen->en_henOperator = ob_pbr;
    // Shooting: a held button only keeps the attack wished for.
    ob_pen->en_psState = PS_SHOOTING;
  }
  void TearDown(void) override {
    // The objects go while the test's game and parameters are still installed. The globals are put
    // back before the game is deleted, so they do not point at freed memory.
    obDeleteObject(ob_pen);
    obDeleteObject(ob_penCarried);
    obDeleteObject(ob_pbr);
    prjSetGlobalGameJorrParams(ob_pggpSaved);
    prjSetProjectInstance(ob_ppiSaved);
    delete ob_pgame;
  }
  // One handling with the operator's buttons as given; the calls it made.
  std::vector<std::string> Handle(UBYTE ubButtons) {
    ob_pen->bp_astrCalls.clear();
    // The whole byte is replaced, so a button missing from ubButtons counts as released in this
    // handling.
    ob_pbr->en_ubFireButtonStates = ubButtons;
    ob_pen->HandleOperatorFireButtons();
    return ob_pen->bp_astrCalls;
  }
};

using Calls = std::vector<std::string>;

TEST_F(PuppetOperatorButtons, AHeldButtonIsPressedOnceHeldEveryTimeAndReleasedOnce) {
  EXPECT_EQ(Handle(0x2), (Calls{"held1", "down1"}));
  EXPECT_EQ(Handle(0x2), (Calls{"held1"}));
  // Going from 0x2 to 0x3 makes only bit 0 new. Buttons are handled in rising order, so button 0's
  // hold and press come before the hold of button 1.
  EXPECT_EQ(Handle(0x3), (Calls{"held0", "down0", "held1"}));
  EXPECT_EQ(Handle(0x1), (Calls{"held0", "up1"}));
  EXPECT_EQ(Handle(0x0), (Calls{"up0"}));
  EXPECT_EQ(Handle(0x0), Calls{});
  EXPECT_EQ(ob_pen->en_ubLastSeenFireButtonStates, 0);
  // Buttons above the four fire buttons are not handled.
  EXPECT_EQ(Handle(0x10), Calls{});
  EXPECT_EQ(Handle(0x0), Calls{});
}

TEST_F(PuppetOperatorButtons, HoldingWhileShootingKeepsTheAttackWishedForAndOtherwisePressesAgain) {
  ob_pgame->ftg_tmNow = Seconds(3);
  Handle(0x1);
  EXPECT_EQ(ob_pen->en_tmAttackDesired, Seconds(3));
  EXPECT_EQ(ob_pen->en_tmFire0Pressed, Seconds(3));
  ob_pen->en_psState = PS_DEFAULT;
  ob_pgame->ftg_tmNow = Seconds(4);
  // Outside the shooting state a button that is still down leads to another press call, although
  // its bit did not change.
  EXPECT_EQ(Handle(0x1), (Calls{"held0", "down0"}));
  // The recorder swallows that press and there is no new edge at 4 s, so both times stay at the 3
  // s of the first handling.
  EXPECT_EQ(ob_pen->en_tmAttackDesired, Seconds(3));
  EXPECT_EQ(ob_pen->en_tmFire0Pressed, Seconds(3));
}

TEST_F(PuppetOperatorButtons, ABlockedButtonMakesNoCallsAndItsReleaseOnlyUnblocksIt) {
  // Bit 0 is blocked before the first handling, so button 0 is already down when it is first seen.
  ob_pbr->en_ubMustReleaseButtons = 0x1;
  EXPECT_EQ(Handle(0x3), (Calls{"held1", "down1"}));
  EXPECT_FALSE(ob_pen->IsActionBitSet(0));
  EXPECT_TRUE(ob_pen->IsActionBitSet(1));
  EXPECT_EQ(Handle(0x3), (Calls{"held1"}));
  // Bit 0 goes up here: its block is lifted without an "up0", because no press was ever reported
  // for it. The next 0x3 then counts as a fresh press.
  EXPECT_EQ(Handle(0x2), (Calls{"held1"}));
  EXPECT_EQ(ob_pbr->en_ubMustReleaseButtons, 0);
  EXPECT_EQ(Handle(0x3), (Calls{"held0", "down0", "held1"}));
  EXPECT_TRUE(ob_pen->IsActionBitSet(0));
}

TEST_F(PuppetOperatorButtons, ActionBitsNeedAnOperator) {
  ob_pbr->en_ubFireButtonStates = 0xFF;
  EXPECT_TRUE(ob_pen->IsActionBitSet(7));
  // The states fit in one byte, so 0 to 7 are the valid indices. Both neighbours of that range
  // must answer FALSE rather than shift out of bounds.
  EXPECT_FALSE(ob_pen->IsActionBitSet(8));
  EXPECT_FALSE(ob_pen->IsActionBitSet(-1));
  ob_pen->en_henOperator = nullptr;
  EXPECT_FALSE(ob_pen->IsActionBitSet(0));
  EXPECT_EQ(Handle(0x1), Calls{});
}

TEST_F(PuppetOperatorButtons, ACarriedObjectTakesButtonZeroAndIsThrownByHowLongItWasHeld) {
  ob_ggp.ggp_fMinObjectShootoutTime = 0.1f;
  ob_ggp.ggp_fMaxObjectShootoutTime = 0.5f;
  const struct {
    FLOAT fHeld;
    FLOAT fMax;
    FLOAT fPower;
  } aCases[] = {
    {0.05f, 0.5f, 0.0f}, {0.35f, 0.5f, 0.5f}, {2.0f, 0.5f, 1.0f},
    // Without a span to grow over: all or nothing by the minimum.
    {0.05f, 0.0f, 0.0f}, {0.1f, 0.0f, 1.0f}, {0.2f, -1.0f, 1.0f},
  };
  // Set once for all rounds: the throw override lets go of nothing, so the puppet still carries
  // the object in the next round.
  ob_pen->en_henCarrying = ob_penCarried;
  for (const auto &c : aCases) {
    // The maximum acts as a span counted from the minimum: power is (held - 0.1) / max, kept
    // within 0 and 1. Held for 0.35 s with a span of 0.5 s gives 0.25 / 0.5 = 0.5, and 2 s gives
    // 3.8, cut to 1.
    ob_ggp.ggp_fMaxObjectShootoutTime = c.fMax;
    ob_pgame->ftg_tmNow = Seconds(10);
    EXPECT_EQ(Handle(0x3), (Calls{"held0", "carried press", "held1", "down1"}));
    ob_pgame->ftg_tmNow = Seconds(10) + Seconds(c.fHeld);
    // The throw stands in for "up0", while button 1 is released as usual.
    EXPECT_EQ(Handle(0x0), (Calls{"throw", "up1"}));
    EXPECT_NEAR(ob_pen->bp_fThrowPower, c.fPower, 1e-4f) << c.fHeld << " " << c.fMax;
  }
}

TEST_F(PuppetOperatorButtons, AStrengthenedThrowLeavesTheSharedParametersAlone) {
  EXPECT_EQ(ob_pen->GetObjectManipulationParams(), nullptr);
  Ptr<CPuppetParams> ppp = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
  ppp->pp_omObjectManipulation.om_ompOnProteins.omp_fMaxThrowVelocity = 99.0f;
  ob_pen->en_pppPuppetParams = ppp;
  // Both puppets share one parameter object, so a value written into it for the strong thrower
  // would show up in the carried puppet as well.
  ob_penCarried->en_pppPuppetParams = ppp;
  ob_pen->bp_bStrengthened = TRUE;
  EXPECT_EQ(ob_pen->GetObjectManipulationParams()->omp_fMaxThrowVelocity, 99.0f);
  ob_pen->en_henCarrying = ob_penCarried;
  Handle(0x1);
  Handle(0x0);
  EXPECT_EQ(ppp->pp_omObjectManipulation.om_ompNormal.omp_fMaxThrowVelocity, 20.0f);
  // The carried puppet is not strengthened, so it reads the normal set, which must still hold its
  // default of 20.
  EXPECT_EQ(ob_penCarried->GetObjectManipulationParams()->omp_fMaxThrowVelocity, 20.0f);
}

}  // namespace
