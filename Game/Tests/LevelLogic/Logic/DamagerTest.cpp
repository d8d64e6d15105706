// The damager and the environment damager: the blow a trigger deals (to the
// causer or a fixed victim, blamed on the damager or the causer, its amount
// truncated), the environment box and its editing, the marker placement,
// and the repair of values read from files.
#include "Game/Tests/LevelLogic/Logic/HolderTestSupport.h"
#include "Game/LevelLogic/Logic/Damagers/EnvironmentDamagerEntity.h"
#include "Game/LevelLogic/Logic/LogicMarker.h"
#include "Game/LevelLogic/Logic/Damagers/VQ1DamagerEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

// These tests place damagers built from properties, trigger them and read back the blow that
// reached the victim. A trigger reaches a damager either straight from Send or through a touch
// field that a player walks into. The recorder entities keep each blow they receive in dr_admg, so
// a test can check who was hit, who is blamed and by how much. The environment damager is checked
// for its box, marker and placement, and both kinds for what mdPostRead makes of unusable values.
class Damager : public LogicHolderFixture {
protected:
  void TearDown(void) override {
    // Reports of repaired values are remembered outside the fixture, so they are dropped here to
    // keep one test's repairs from affecting the log checks of the next.
    gmForgetValueRepairReports();
    LogicHolderFixture::TearDown();
  }
  // The fixed victim is named through its properties, not by entity pointer. With a null penVictim
  // the target keeps its default and the blow goes to the causer.
  CVQ1DamagerEntity *NewDamager(FLOAT fAmount = 1000.0f, BOOL bFromTriggerer = FALSE, CEntity *penVictim = nullptr) {
    CVQ1DamagerProperties *pdp = NewProperties<CVQ1DamagerProperties>(Vector3f(3, 0, 0));
    pdp->ep_fAmmount = fAmount;
    pdp->ep_bDamageFromTriggerer = bFromTriggerer;
    if (penVictim != nullptr) pdp->ep_hepToDamage = PropertiesOf(penVictim);
    return NewPlaced<CVQ1DamagerEntity>(pdp);
  }
};

}  // namespace

TEST_F(Damager, ADefaultDamagerKillsThePlayerWhoWalksIntoItsTouchFieldWithAnAbyssBlow) {
  CVQ1DamagerEntity *penDamager = NewDamager();
  EXPECT_EQ(penDamager->en_dmtType, DMT_ABYSS);
  CVQ1TouchFieldProperties *ptfp = NewFieldProperties(Vector3f(8, 1, 2), Vector3f(2, 2, 2));
  ptfp->ep_hepEnter = PropertiesOf(penDamager);
  NewField(ptfp);
  CPlayerPuppetEntity *ppup = AddLocalPlayer();
  ASSERT_NE(ppup, nullptr);
  const FLOAT fY = ppup->GetPlacement().v.y;
  // The walk keeps the player's own height and z 2, and goes from x 4, short of the field placed
  // at x 8, to x 9.
  Walk(ppup, Vector3f(4, fY, 2), Vector3f(9, fY, 2), 0.25f);
  EXPECT_LT(ppup->en_slHealth.Get(), 1);
  EXPECT_EQ(ppup->en_dmtDeathDamageType, DMT_ABYSS);
  // The player is the causer here, but bFromTriggerer is FALSE by default, so the damager counts
  // as the killer.
  EXPECT_EQ(ppup->en_henKiller.Get(), penDamager);
  EXPECT_EQ(ppup->en_slLastDamage, 1000);
}

TEST_F(Damager, TheBlowGoesToTheFixedVictimOrTheCauserAndIsBlamedAsTheFlagSays) {
  CHldDamageRecorder *penCauser = NewDamageRecorder(Vector3f(1, 2, 3));
  CHldDamageRecorder *penFixed = NewDamageRecorder(Vector3f(-4, 0, 7));
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const struct {
    FLOAT fAmount;
    BOOL bFromTriggerer, bFixed, bCauser;
    CHldDamageRecorder *penVictim;  // null: nobody
    BOOL bBlameCauser;
    SLONG slAmount;
  } aCases[] = {
    {1000.0f, FALSE, FALSE, TRUE, penCauser, FALSE, 1000},
    {1000.0f, TRUE, TRUE, TRUE, penFixed, TRUE, 1000},
    {1000.0f, FALSE, TRUE, TRUE, penFixed, FALSE, 1000},
    // Without a causer the damager takes the blame; without either victim
    // nothing happens.
    {1000.0f, TRUE, TRUE, FALSE, penFixed, FALSE, 1000},
    {1000.0f, TRUE, FALSE, FALSE, nullptr, FALSE, 0},
    {12.9f, FALSE, FALSE, TRUE, penCauser, FALSE, 12},
    {-3.7f, FALSE, FALSE, TRUE, penCauser, FALSE, -3},
    {fNaN, FALSE, FALSE, TRUE, penCauser, FALSE, 0},
    {std::numeric_limits<FLOAT>::infinity(), FALSE, FALSE, TRUE, penCauser, FALSE, 0},
  };
  for (const auto &c : aCases) {
    // The index comes from the element's address, so c has to stay a reference; a copy would not
    // lie in aCases.
    const INDEX iCase = (INDEX)(&c - aCases);
    // Both recorders serve all the cases, so blows from the previous case must go before the next
    // one is counted.
    penCauser->dr_admg.clear();
    penFixed->dr_admg.clear();
    CVQ1DamagerEntity *pen = NewDamager(c.fAmount, c.bFromTriggerer, c.bFixed ? penFixed : nullptr);
    Send(pen, EET_TRIGGER, c.bCauser ? penCauser : nullptr);
    // Other events do nothing.
    Send(pen, EET_ACTIVATE, penCauser);
    Send(pen, EET_DEACTIVATE, penCauser);
    // Both recorders are checked, so a blow to the wrong one shows as well as a missing one. When
    // penVictim is null, both must stay empty.
    for (CHldDamageRecorder *penRec : {penCauser, penFixed}) {
      EXPECT_EQ(penRec->dr_admg.size(), penRec == c.penVictim ? 1u : 0u) << iCase;
    }
    // A failed EXPECT above does not stop the test, so this keeps dr_admg[0] from being read when
    // there is no blow.
    if (c.penVictim == nullptr || c.penVictim->dr_admg.size() != 1) continue;
    const CDamage &dmg = c.penVictim->dr_admg[0];
    // The cast gives both branches a common type, as the two entity pointers do not convert to
    // each other.
    EXPECT_EQ(dmg.dmg_henInflictor.Get(), c.bBlameCauser ? static_cast<CEntity *>(penCauser) : pen) << iCase;
    // The fraction is cut toward zero: 12.9 gives 12 and -3.7 gives -3, not -4. NaN and infinity
    // give 0, but the blow is still delivered.
    EXPECT_EQ(dmg.dmg_slAmount, c.slAmount) << iCase;
    EXPECT_EQ(dmg.dmg_eType, DMT_ABYSS) << iCase;
    EXPECT_EQ(dmg.dmg_vDirection, Vector3f(0, 1, 0)) << iCase;
    // The hit position is the victim's own placement, not the damager's at (3, 0, 0).
    EXPECT_EQ(dmg.dmg_vHitPosition, c.penVictim->dr_qvPlacement.v) << iCase;
    EXPECT_EQ(dmg.dmg_idWeapon, IDENT()) << iCase;
    EXPECT_EQ(dmg.dmg_hasHitObject.Get(), nullptr) << iCase;
  }
}

TEST_F(Damager, EveryTriggerDealsItsBlowEvenInTheSameInstant) {
  CHldDamageRecorder *penVictim = NewDamageRecorder(Vector3f(0, 0, 0));
  CVQ1DamagerEntity *pen = NewDamager(5.0f);
  // No time passes between the sends, so a limit of one blow per tick would leave fewer than
  // three.
  for (INDEX i = 0; i < 3; i++) Send(pen, EET_TRIGGER, penVictim);
  EXPECT_EQ(penVictim->dr_admg.size(), 3u);
}

TEST_F(Damager, TheMarkerHoldsThePlacementAndWithoutItThePlacementIsTheIdentity) {
  CVQ1DamagerEntity *pen = NewDamager();
  EXPECT_EQ(pen->GetPlacement().v, Vector3f(3, 0, 0));
  Box3f box;
  pen->GetBoundingBox(box);
  // The box is local: it stays centred on the origin although the damager stands at x 3.
  EXPECT_EQ(box, Box3f(-0.25f, -0.25f, -0.25f, 0.25f, 0.25f, 0.25f));
  ASSERT_NE(pen->en_pre.Get(), nullptr);
  EXPECT_EQ(pen->en_pre->re_colColor, 0xFFBFBFFFUL);
  pen->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 5, 0)));
  EXPECT_EQ(pen->GetPlacement().v, Vector3f(0, 5, 0));
  EXPECT_EQ(NewProperties<CVQ1DamagerProperties>()->GetEditorBox(), box);
}

TEST_F(Damager, AnEnvironmentBoxEditedToASizeIsCentredAndTheEntityKeepsIt) {
  CEnvironmentDamagerProperties *pedp = NewProperties<CEnvironmentDamagerProperties>(Vector3f(1, 2, 3));
  EXPECT_EQ(pedp->GetEditorBox(), Box3f(-5, -5, -5, 5, 5, 5));
  EXPECT_TRUE(pedp->SetEditorSize(Vector3f(4, 2, 6)));
  // Half the size goes to each side of the origin, so 4, 2 and 6 give 2, 1 and 3.
  EXPECT_EQ(pedp->ep_boxEnvironment, Box3f(-2, -1, -3, 2, 1, 3));
  EXPECT_EQ(pedp->GetEditorBox(), pedp->ep_boxEnvironment);
  Vector3f vSize;
  EXPECT_TRUE(pedp->GetEditorSize(vSize));
  EXPECT_EQ(vSize, Vector3f(4, 2, 6));
  // One set of properties is placed twice, so placing must leave its box as it was. The flag
  // changes the marker's colour but not the box, type or placement.
  for (BOOL bHealing : {FALSE, TRUE}) {
    pedp->ep_bHealing = bHealing;
    CEnvironmentDamagerEntity *pen = NewPlaced<CEnvironmentDamagerEntity>(pedp);
    EXPECT_EQ(pen->en_boxEnvironment, Box3f(-2, -1, -3, 2, 1, 3));
    EXPECT_EQ(pen->en_edtType, EDT_FREEZING);
    EXPECT_EQ(pen->en_bHealing, bHealing);
    EXPECT_EQ(pen->GetPlacement().v, Vector3f(1, 2, 3));
    ASSERT_NE(pen->en_hre.Get(), nullptr);
    EXPECT_EQ(pen->en_hre->re_pdPrimitive.pd_prtType, (INDEX)PRT_SPHERE);
    EXPECT_EQ(pen->en_hre->re_colColor, bHealing ? 0xFF007F00UL : 0xFF7F0000UL);
    // Only the editor shows the marker: views list it apart and play never draws it.
    EXPECT_EQ(pen->en_hre->as_ulFlags & ASF_EDITOR_RENDERABLE, (ULONG)ASF_EDITOR_RENDERABLE);
    // Drawn without a device, it draws nothing.
    pen->RenderDebugTranslucent3D();
  }
}

TEST_F(Damager, AnEnvironmentDamagerWithoutItsMarkerLogsAndAnswersTheIdentity) {
  CEnvironmentDamagerEntity *pen = NewPlaced<CEnvironmentDamagerEntity>(NewProperties<CEnvironmentDamagerProperties>(
    Vector3f(1, 2, 3)));
  // The renderable gone (as removed in the editor).
  lgcDeleteMarker(pen->en_hre);
  // The collector has to exist before GetPlacement runs, because the message is logged during that
  // call.
  CLogLines ll(LL_INFO);
  const QuatVect qv = pen->GetPlacement();
  EXPECT_TRUE(ll.Has("Environment damager entity returns invalid placement\n"));
  // The placement was held by the marker, so the (1, 2, 3) from the properties is gone with it.
  EXPECT_EQ(qv.v, Vector3f(0, 0, 0));
  EXPECT_EQ(qv.q, Quaternion::Identity());
}

TEST_F(Damager, ValuesReadThatCannotBeUsedTakeSafeOnes) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  CLogLines ll(LL_WARNING);
  CVQ1DamagerProperties *pdp = NewProperties<CVQ1DamagerProperties>();
  pdp->ep_fAmmount = fNaN;
  pdp->ep_dmtType = (EDamageType)77;
  pdp->mdPostRead();
  EXPECT_EQ(pdp->ep_fAmmount, 1000.0f);
  EXPECT_EQ(pdp->ep_dmtType, DMT_NONE);
  CVQ1DamagerEntity *pen = NewDamager();
  pen->en_fAmmount = fNaN;
  pen->en_dmtType = (EDamageType)10;
  pen->mdPostRead();
  EXPECT_EQ(pen->en_fAmmount, 1000.0f);
  EXPECT_EQ(pen->en_dmtType, DMT_NONE);
  CEnvironmentDamagerProperties *pedp = NewProperties<CEnvironmentDamagerProperties>();
  // Each component is repaired by itself: the NaN minimum x becomes -5 and the infinite maximum y
  // becomes 5, both from the default box, while the usable values stay.
  pedp->ep_boxEnvironment = Box3f(fNaN, -1, -1, 1, std::numeric_limits<FLOAT>::infinity(), 1);
  pedp->ep_edtType = (EnvironmentDamagerType)1;
  pedp->mdPostRead();
  EXPECT_EQ(pedp->ep_boxEnvironment, Box3f(-5, -1, -1, 1, 5, 1));
  EXPECT_EQ(pedp->ep_edtType, EDT_FREEZING);
  EXPECT_TRUE(ll.HasSubstring("ep_dmtType"));
  EXPECT_TRUE(ll.HasSubstring("ep_boxEnvironment"));
}
