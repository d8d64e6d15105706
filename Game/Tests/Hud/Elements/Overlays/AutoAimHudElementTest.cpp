// The HUD's auto-aim marker: when it shows (the game pad's auto-aim and a
// target), its pulse between 0.6 and 0.8 of its base size, the base size
// kept between its bounds, where it lies, its colour by the target's health
// and a target behind the view.

#include "Game/Tests/Hud/Elements/Overlays/PlayerHudDrawing.h"
#include "Game/Hud/Elements/Overlays/AutoAimHudElement.h"
#include "Game/Hud/Elements/Overlays/BloodSprayHudElement.h"
#include "Game/Puppet/View/LastRenderedView.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

class AutoAimHudElement : public PlayerHudDrawingFixture {
protected:
  CAutoAimHudElement *aa_phe = nullptr;
  CAutoAimHudElementParams *aa_phep = nullptr;
  CStaticTexture *aa_ptx = nullptr;
  CPlayerPuppetEntity *aa_ppupTarget = nullptr;
  INDEX aa_iAimingWas = prj_iGamepadAutoAiming;
  QuatVect aa_qvViewWas = pupGetLastRenderedView();

  void SetUp(void) override {
    PlayerHudDrawingFixture::SetUp();
    aa_phe = dynamic_cast<CAutoAimHudElement *>(Hud()->FindElement(IDENT("CAutoAimHudElement")));
    ASSERT_NE(aa_phe, nullptr);
    aa_phep = aa_phe->GetParams();
    ASSERT_NE(aa_phep, nullptr);
    aa_ptx = NewTexture(32, 32);
    aa_phep->aahep_ptxTexture = aa_ptx;
    aa_ppupTarget = NewPlayer(1, "Bea", Vector3f(0, 0, 0));
    aa_ppupTarget->en_pnfNetFlags |= PNF_ALIVE;
    aa_ppupTarget->en_slHealthMax.Set(100);
    aa_ppupTarget->en_slHealth.Set(100);
    prj_iGamepadAutoAiming = 2;
  }
  void TearDown(void) override {
    if (aa_phep != nullptr) aa_phep->aahep_ptxTexture = nullptr;
    prj_iGamepadAutoAiming = aa_iAimingWas;
    pupSetLastRenderedView(aa_qvViewWas);
    PlayerHudDrawingFixture::TearDown();
  }
  // The middle of the entity's box in the world.
  static Vector3f BoxCentre(CEntity *pen) {
    Box3f box;
    pen->GetBoundingBox(box);
    return pen->GetPlacement().TransformPoint(box.Center());
  }
  // The view looks along -z at the entity's middle from that far.
  static void ViewFrom(CEntity *pen, FLOAT fDistance) {
    pupSetLastRenderedView(QuatVect(Quaternion::Identity(), BoxCentre(pen) + Vector3f(0, 0, fDistance)));
  }
  // The marker as drawn that many seconds after the target was found.
  std::vector<SHudQuad> Marker(FLOAT fSeconds) {
    Brain()->en_tmFoundNewAutoAimedEntity = Time{10 * TIM_ONESECOND};
    SetTime(10.0f + fSeconds);
    ForgetDrawn();
    EXPECT_EQ(aa_phe->Render(nullptr, nullptr), 1);
    return QuadsOf(aa_ptx);
  }
};

}  // namespace

TEST_F(AutoAimHudElement, TheMarkerShowsOnlyForTheGamepadsAutoAimWithATarget) {
  const struct {
    INDEX iAiming;
    BOOL bTarget, bVisible;
  } aCases[] = {{1, TRUE, FALSE}, {2, TRUE, TRUE}, {2, FALSE, FALSE}, {0, TRUE, FALSE}, {3, TRUE, FALSE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.iAiming * 10 + c.bTarget);
    prj_iGamepadAutoAiming = c.iAiming;
    Brain()->en_henAutoAimed = c.bTarget ? Handle<CEntity>(aa_ppupTarget) : Handle<CEntity>();
    aa_phe->Step();
    EXPECT_EQ(aa_phe->he_bIsVisible, c.bVisible);
  }
  // Hidden by the default even when its record says always.
  aa_phep->hep_rheRender = RHE_ALWAYS;
  prj_iGamepadAutoAiming = 1;
  Brain()->en_henAutoAimed = Handle<CEntity>(aa_ppupTarget);
  aa_phe->Step();
  EXPECT_FALSE(aa_phe->he_bIsVisible);
  // Without a target nothing is drawn.
  Brain()->en_henAutoAimed = Handle<CEntity>();
  EXPECT_TRUE(Marker(0.0f).empty());
}

TEST_F(AutoAimHudElement, TheMarkerPulsesEvery1_4SecondsBetweenItsBoundsOverTheTarget) {
  Brain()->en_henAutoAimed = Handle<CEntity>(aa_ppupTarget);
  // Far away the base size is the least, 40; near by the most, 200.
  const struct {
    FLOAT fDistance, fBase;
  } aDistances[] = {{500.0f, 40.0f}, {1.0f, 200.0f}};
  const struct {
    FLOAT fSeconds, fShare;
  } aPhases[] = {{0.0f, 0.7f}, {0.35f, 0.8f}, {0.7f, 0.7f}, {1.05f, 0.6f}, {1.4f, 0.7f}, {1.75f, 0.8f}};
  for (const auto &d : aDistances) {
    ViewFrom(aa_ppupTarget, d.fDistance);
    for (const auto &p : aPhases) {
      SCOPED_TRACE(d.fDistance * 100 + p.fSeconds);
      const std::vector<SHudQuad> ahq = Marker(p.fSeconds);
      ASSERT_EQ(ahq.size(), 1u);
      EXPECT_NEAR(ahq[0].Width(), d.fBase * p.fShare, 0.01f);
      EXPECT_NEAR(ahq[0].Height(), d.fBase * p.fShare, 0.01f);
      // Straight ahead: the middle of the screen.
      EXPECT_NEAR(ahq[0].Centre().x, 320.0f, 0.01f);
      EXPECT_NEAR(ahq[0].Centre().y, 240.0f, 0.01f);
    }
  }
  // Behind the view nothing is drawn.
  pupSetLastRenderedView(
    QuatVect(Quaternion::Identity(), BoxCentre(aa_ppupTarget) + Vector3f(0, 0, -10.0f)));
  EXPECT_TRUE(Marker(0.0f).empty());
}

TEST_F(AutoAimHudElement, TheMarkersColourFollowsTheTargetsHealthAndIsLightBlueForOtherThings) {
  ViewFrom(aa_ppupTarget, 20.0f);
  Brain()->en_henAutoAimed = Handle<CEntity>(aa_ppupTarget);
  const struct {
    SLONG slHealth;
    COLOR col;
  } aCases[] = {{10, 0xFFFF0000UL}, {24, 0xFFFF0000UL}, {25, 0xFFFFFF00UL}, {74, 0xFFFFFF00UL}, {75, 0xFF00FF00UL},
                {100, 0xFF00FF00UL}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.slHealth);
    aa_ppupTarget->en_slHealth.Set(c.slHealth);
    const std::vector<SHudQuad> ahq = Marker(0.2f);
    ASSERT_EQ(ahq.size(), 1u);
    EXPECT_EQ(ahq[0].hq_col, c.col);
  }
  // The game info is no puppet.
  ViewFrom(gi_pgie, 20.0f);
  Brain()->en_henAutoAimed = Handle<CEntity>(gi_pgie);
  const std::vector<SHudQuad> ahq = Marker(0.2f);
  ASSERT_EQ(ahq.size(), 1u);
  EXPECT_EQ(ahq[0].hq_col, HUD_AUTOAIM_OTHER_COLOR);
}

TEST_F(AutoAimHudElement, ThePlayersHudHasTheShippedOverlaysAndSplashesTheFirstBloodSprayElement) {
  CHUD *phud = Hud();
  for (const char *strClass : {"CAmmoHudElement", "CAutoAimHudElement", "CBloodSprayHudElement"}) {
    SCOPED_TRACE(strClass);
    CHudElement *phe = phud->FindElement(IDENT(strClass));
    ASSERT_NE(phe, nullptr);
    EXPECT_NE(phe->he_hhepParams.Get(), nullptr);
  }
  // The blood spray effect's search finds the one the database made.
  EXPECT_EQ(CHUD::GetBloodSprayElement(phud), phud->FindElement(IDENT("CBloodSprayHudElement")));
}
