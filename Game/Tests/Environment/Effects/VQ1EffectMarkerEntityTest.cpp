// The first-episode effect marker: its settings and editor marker, the
// hiding and showing of a static model and a moving brush on ETrigger, the
// types and targets that do nothing, and the values it repairs.

#include "Game/Environment/Effects/VQ1EffectMarkerEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Tests/WorldObjects/MovingBrushes/MovingBrushTestSupport.h"
#include "Game/WorldObjects/MovingBrushes/MovingBrushEntity.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/Properties/EntityClass.h"
#include <limits>
#include <vector>

namespace {

// Marker and Brush only prepare properties; the entities appear when Realize runs. A test
// therefore makes everything it needs, calls Realize once, fetches the live markers with EntityOf
// and sends them events directly.
class VQ1EffectMarker : public MovingBrushFixture {
protected:
  CEntityClass *em_pec = nullptr;

  void SetUp(void) override {
    MovingBrushFixture::SetUp();
    em_pec = RegisterClass("CVQ1EffectMarkerEntity", "CVQ1EffectMarkerProperties", 0x29016);
  }
  void TearDown(void) override {
    // Repair reports outlast a single test, so they are cleared here to keep one test's repairs
    // from affecting the next.
    gmForgetValueRepairReports();
    MovingBrushFixture::TearDown();
  }
  CVQ1EffectMarkerProperties *Marker(VQ1EffectMarkerType emt, SBaseProperties *pepTarget) {
    auto *pemp = static_cast<CVQ1EffectMarkerProperties *>(em_pec->CreateProperties());
    pemp->ep_emtType = emt;
    pemp->ep_hepTarget = pepTarget;
    pemp->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3));
    // Realize works from this list, so properties that are not added to it would get no entity.
    mbt_apep.push_back(pemp);
    return pemp;
  }
  // Gives null before Realize has made the entity, and Trigger uses the pointer unchecked, so this
  // must be called after Realize.
  static CVQ1EffectMarkerEntity *EntityOf(CVQ1EffectMarkerProperties *pemp) {
    return dynamic_cast<CVQ1EffectMarkerEntity *>(pemp->ep_penEntity);
  }
  static void Trigger(CVQ1EffectMarkerEntity *pen) { pen->HandleEvent(CEntityEvent(EEID_TRIGGER)); }
  // A brush on two markers (made by the next Realize) and the placed static
  // model of the hand.
  void BrushAndModel(SHandModel &hm, CVQ1MovingBrushProperties *&pbp) {
    // The Marker of this class hides the one of the base fixture, so the brush's path markers need
    // the qualified name.
    CVQ1MovingBrushMarkerProperties *pmpA = MovingBrushFixture::Marker(Vector3f(0, 0, 0));
    CVQ1MovingBrushMarkerProperties *pmpB = MovingBrushFixture::Marker(Vector3f(0, 4, 0));
    // The path ends where it starts, from A to B and back to A, which makes it a closed loop.
    Link({pmpA, pmpB, pmpA});
    pbp = Brush(pmpA);
    PlaceHandModel(hm);
  }
};

}  // namespace

TEST_F(VQ1EffectMarker, HideAndShowActOnAStaticModelAndAFirstEpisodeMovingBrush) {
  SHandModel hm;
  CVQ1MovingBrushProperties *pbp = nullptr;
  ASSERT_NO_FATAL_FAILURE(BrushAndModel(hm, pbp));
  CVQ1EffectMarkerProperties *pempHideModel = Marker(EMT_HIDE_ENTITY, hm.hm_psmp);
  CVQ1EffectMarkerProperties *pempShowModel = Marker(EMT_SHOW_ENTITY, hm.hm_psmp);
  CVQ1EffectMarkerProperties *pempHideBrush = Marker(EMT_HIDE_ENTITY, pbp);
  CVQ1EffectMarkerProperties *pempShowBrush = Marker(EMT_SHOW_ENTITY, pbp);
  CVQ1MovingBrushEntity *penBrush = Realize(pbp);
  ASSERT_NE(penBrush, nullptr);
  ASSERT_NE(EntityOf(pempHideModel), nullptr);
  // The marker was given properties as its target, but the entity holds the live entity that was
  // made from them.
  EXPECT_EQ(EntityOf(pempHideModel)->en_henTarget.Get(), hm.hm_pen);
  EXPECT_FALSE(hm.hm_pen->IsDisappeared());
  Trigger(EntityOf(pempHideModel));
  EXPECT_TRUE(hm.hm_pen->IsDisappeared());
  // Hiding and showing come from two separate markers, so the state lies in the target and not in
  // the marker that changed it.
  Trigger(EntityOf(pempShowModel));
  EXPECT_FALSE(hm.hm_pen->IsDisappeared());

  Trigger(EntityOf(pempHideBrush));
  EXPECT_TRUE(penBrush->en_bHidden);
  Trigger(EntityOf(pempShowBrush));
  EXPECT_FALSE(penBrush->en_bHidden);
  // Only ETrigger acts.
  EntityOf(pempHideBrush)->HandleEvent(CEntityEvent(EEID_START));
  // The brush is visible at this point, so a hiding marker that also reacted to EEID_START would
  // be noticed.
  EXPECT_FALSE(penBrush->en_bHidden);
}

TEST_F(VQ1EffectMarker, OtherTypesAndOrdinaryTargetsChangeNothing) {
  SHandModel hm;
  CVQ1MovingBrushProperties *pbp = nullptr;
  ASSERT_NO_FATAL_FAILURE(BrushAndModel(hm, pbp));
  std::vector<CVQ1EffectMarkerProperties *> apemp;
  // Each of the five types is aimed at both the model and the brush, which gives ten markers. Both
  // targets start visible, so one that hid its target would show up below.
  for (VQ1EffectMarkerType emt : {EMT_SHAKE_IT_BABY, EMT_BASIC_EFFECT, EMT_DISAPPEAR_MODEL, EMT_NONE, EMT_GLARE}) {
    apemp.push_back(Marker(emt, hm.hm_psmp));
    apemp.push_back(Marker(emt, pbp));
  }
  // A marker is neither a static model nor a brush; a marker without a target.
  CVQ1EffectMarkerProperties *pempOrdinary = Marker(EMT_HIDE_ENTITY, apemp[0]);
  CVQ1EffectMarkerProperties *pempNone = Marker(EMT_HIDE_ENTITY, nullptr);
  CVQ1MovingBrushEntity *penBrush = Realize(pbp);
  ASSERT_NE(penBrush, nullptr);
  for (CVQ1EffectMarkerProperties *pemp : apemp) Trigger(EntityOf(pemp));
  Trigger(EntityOf(pempOrdinary));
  Trigger(EntityOf(pempNone));
  EXPECT_FALSE(hm.hm_pen->IsDisappeared());
  EXPECT_FALSE(penBrush->en_bHidden);
  EXPECT_NE(EntityOf(apemp[0]), nullptr);
  // Without a target the handle is empty, and the trigger above had to get past that without doing
  // anything.
  EXPECT_EQ(EntityOf(pempNone)->en_henTarget.Get(), nullptr);
}

TEST_F(VQ1EffectMarker, TheEntityTakesTheSettingsAndShowsAnEditorBox) {
  CVQ1EffectMarkerProperties *pemp = Marker(EMT_SHAKE_IT_BABY, nullptr);
  EXPECT_EQ(pemp->GetEditorBox(), Box3f(-0.25f, -0.25f, -0.25f, 0.25f, 0.25f, 0.25f));
  EXPECT_EQ(pemp->ep_betType, BET_ROCKET);
  EXPECT_EQ(pemp->ep_colColor, 0x00FFFFFFUL);
  // Some settings are changed and others left alone. The falloff of 250 expected below is a
  // default that has to reach the entity as well.
  pemp->ep_fShakeFrequencyB = 9.0f;
  pemp->ep_betType = BET_BULLETSTAINSNOWNOSOUND;
  pemp->ep_colColor = 0x11223344UL;
  pemp->ep_fEffectLife = 4.0f;
  // There is no brush in this test; the call is needed only to make the marker's entity.
  Realize(nullptr);
  CVQ1EffectMarkerEntity *pen = EntityOf(pemp);
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->en_emtType, EMT_SHAKE_IT_BABY);
  EXPECT_EQ(pen->en_fShakeFrequencyB, 9.0f);
  EXPECT_EQ(pen->en_fShakeFalloff, 250.0f);
  EXPECT_EQ(pen->en_betType, BET_BULLETSTAINSNOWNOSOUND);
  EXPECT_EQ(pen->en_colColor, 0x11223344UL);
  EXPECT_EQ(pen->en_fEffectLife, 4.0f);
  ASSERT_NE(pen->en_pre, nullptr);
  EXPECT_EQ(pen->en_pre->re_pdPrimitive.pd_prtType, PRT_BOX);
  EXPECT_EQ(pen->en_pre->re_pdPrimitive.GetSize(), Vector3f(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(pen->en_pre->re_colColor, VQ1EM_MARKER_COLOR);
  EXPECT_EQ(pen->CEntity::GetPlacement().v, Vector3f(1, 2, 3));
  pen->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(4, 5, 6)));
  EXPECT_EQ(pen->en_pre->GetAbsolutePlacement().v, Vector3f(4, 5, 6));
  Box3f box;
  // The box is relative to the entity: after the move to (4, 5, 6) it is still centred on zero.
  pen->GetBoundingBox(box);
  EXPECT_EQ(box, Box3f(-0.25f, -0.25f, -0.25f, 0.25f, 0.25f, 0.25f));
}

TEST_F(VQ1EffectMarker, TypesOutsideTheirTablesAndBrokenValuesTakeTheDefaults) {
  CVQ1EffectMarkerProperties *pemp = Marker(EMT_NONE, nullptr);
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  struct SCase {
    // Plain integers, because the table needs values that the enums do not have; they are cast
    // just before use.
    SLONG c_slType, c_slBasic;
    VQ1EffectMarkerType c_emt;
    VQ1BasicEffectType c_bet;
  };
  // Marker types 6 and 14 are kept, while -1 and 15 become EMT_NONE. The basic types have gaps
  // inside their range: 19 and 55 are kept, but 8 and 51 become BET_ROCKET just like 56, so a
  // check against the highest value alone would not be enough.
  const SCase acCases[] = {
    {15, 8, EMT_NONE, BET_ROCKET},     {-1, 51, EMT_NONE, BET_ROCKET},
    {14, 55, EMT_GLARE, BET_BULLETSTAINSNOWNOSOUND}, {6, 19, EMT_HIDE_ENTITY, BET_BLOODSTAINGROW},
    {0, 56, EMT_NONE, BET_ROCKET},
  };
  for (const SCase &c : acCases) {
    pemp->ep_emtType = (VQ1EffectMarkerType)c.c_slType;
    pemp->ep_betType = (VQ1BasicEffectType)c.c_slBasic;
    // The previous round repaired these fields, so the bad values have to be set again each time.
    pemp->ep_fShakeFade = fNaN;
    pemp->ep_fStretch = std::numeric_limits<FLOAT>::infinity();
    // The repair step is called directly, which tests it without writing and reading a file.
    pemp->mdPostRead();
    EXPECT_EQ(pemp->ep_emtType, c.c_emt) << c.c_slType;
    EXPECT_EQ(pemp->ep_betType, c.c_bet) << c.c_slBasic;
    EXPECT_EQ(pemp->ep_fShakeFade, 3.0f);
    EXPECT_EQ(pemp->ep_fStretch, 1.0f);
  }
}
