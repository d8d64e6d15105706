// The detector area in the player world: a plain area fires once per
// recharge, a custom one watches registered entities, and an area on a
// parent part that is no body stays put.
#include "Game/Tests/LevelLogic/Places/DetectorAreaSupport.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Rendering/Renderables/Simple/PrimitiveRenderable.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

// StartPlayer has to run before AreaAhead and WalkThrough, because both build on dat_vStart. Tests
// in which nothing walks leave it out.
class DetectorAreaTest : public DetectorAreaFixture {
protected:
  CPlayerPuppetEntity *dat_ppup = nullptr;
  Vector3f dat_vStart;

  void StartPlayer(void) {
    dat_ppup = AddLocalPlayer();
    ASSERT_NE(dat_ppup, nullptr);
    // The start is read after ten ticks, so any settling of the new player in its first steps is
    // already in it.
    Ticks(10);
    dat_vStart = dat_ppup->GetPlacement().v;
  }
  // An area 5 m ahead of the player's start, at the height of its body.
  CDetectorAreaProperties *AreaAhead(void) {
    // With the 2 m box this covers 4 to 6 m ahead and 0 to 2 m above the start, so a walk along
    // the ground line passes through it.
    return NewAreaProperties(dat_vStart + Vector3f(5.0f, 1.0f, 0.0f));
  }
  // From the start through the area and back out.
  void WalkThrough(void) {
    // The walk ends 8 m ahead, 2 m beyond the far face of the box. The way back is a single
    // teleport, so one call means one pass through the area.
    Walk(dat_ppup, dat_vStart, dat_vStart + Vector3f(8.0f, 0.0f, 0.0f), 0.25f);
    dat_ppup->Teleport(QuatVect(dat_ppup->GetPlacement().q, dat_vStart), FALSE);
    // A waiting script wakes only at a later step, so these ticks let it print before the caller
    // counts log lines.
    Ticks(2);
  }
  static COLOR ShapeColor(CDetectorAreaEntity *pen) {
    CPrimitiveRenderable *pre = pen->en_pre.Get();
    return pre != nullptr ? pre->re_colColor : 0;
  }
  // A missing shape counts as hidden, so a test that expects FALSE here also proves that the shape
  // exists.
  static BOOL ShapeHidden(CDetectorAreaEntity *pen) {
    CPrimitiveRenderable *pre = pen->en_pre.Get();
    return pre == nullptr || pre->IsHidden();
  }
};

// The loop waits again after each event, which gives one log line per activation. RunAsync lets
// the chunk itself return while the loop goes on waiting.
constexpr const char *dat_strCountActivations =
  "RunAsync(function() while true do Wait(Event(area.Activated)) print('DetectorActivated') end end)\n";

TEST_F(DetectorAreaTest, APlainAreaFiresItsTargetOnceUntilRecharged) {
  StartPlayer();
  CDtaTarget *penTarget = NewEntity<CDtaTarget>();
  CDetectorAreaProperties *pdap = AreaAhead();
  // The target is named through a second properties object whose live entity is already set;
  // creating the area turns that into the handle checked below.
  pdap->ep_hepTarget = PropertiesNaming(penTarget);
  CDetectorAreaEntity *pen = NewArea(pdap);
  ASSERT_EQ(pen->en_henTarget.Get(), penTarget);
  EXPECT_EQ(CategoryOf(pen), IDENT("playerdetector"));
  EXPECT_EQ(ShapeColor(pen), DTA_COLOR_ACTIVE);

  // Made before the script starts, so no line printed during the walks is missed.
  CLogLines ll;
  RunWithArea(pen, dat_strCountActivations);
  WalkThrough();
  // Fatal on a mismatch, because the next line reads the first element.
  ASSERT_EQ(penTarget->dt_ahenActivators.size(), 1u);
  EXPECT_EQ(penTarget->dt_ahenActivators[0].Get(), dat_ppup);
  EXPECT_EQ(ll.Count(LL_ALL, "DetectorActivated"), 1);
  EXPECT_TRUE(pen->en_bTriggered);
  // Firing takes the hull away while the shape stays in its inactive colour. With no hull there is
  // nothing left to touch, which is why the second walk below changes no count.
  EXPECT_EQ(pen->en_phu.Get(), nullptr);
  EXPECT_EQ(ShapeColor(pen), DTA_COLOR_INACTIVE);
  EXPECT_EQ(pen->GetLastActivator().Get(), dat_ppup);

  // Off: a second walk-in does nothing.
  WalkThrough();
  EXPECT_EQ(penTarget->dt_ahenActivators.size(), 1u);
  EXPECT_EQ(ll.Count(LL_ALL, "DetectorActivated"), 1);

  // Recharging undoes all three effects of firing: the flag, the missing hull and the colour. The
  // third walk then brings both counts from 1 to 2.
  RunWithArea(pen, "area:Recharge()");
  EXPECT_FALSE(pen->en_bTriggered);
  EXPECT_EQ(CategoryOf(pen), IDENT("playerdetector"));
  EXPECT_EQ(ShapeColor(pen), DTA_COLOR_ACTIVE);
  WalkThrough();
  EXPECT_EQ(penTarget->dt_ahenActivators.size(), 2u);
  EXPECT_EQ(ll.Count(LL_ALL, "DetectorActivated"), 2);
}

TEST_F(DetectorAreaTest, APlainAreaWithoutTargetStillReportsItsActivator) {
  StartPlayer();
  CDetectorAreaProperties *pdap = AreaAhead();
  // This flag picks the hull's category: "detector" here, "playerdetector" when it is left at its
  // default.
  pdap->ep_bPlayersOnly = FALSE;
  CDetectorAreaEntity *pen = NewArea(pdap);
  EXPECT_EQ(CategoryOf(pen), IDENT("detector"));
  CLogLines ll;
  // The line is printed only if the event and the area name the same activator, so the area must
  // have stored it by the time the script wakes.
  RunWithArea(pen, "RunAsync(function() local e = Wait(Event(area.Activated)) "
                   "if e:GetActivator() == area:GetLastActivator() then print('DetectorActivatedBySame') end end)\n");
  WalkThrough();
  EXPECT_EQ(pen->GetLastActivator().Get(), dat_ppup);
  EXPECT_EQ(ll.Count(LL_ALL, "DetectorActivatedBySame"), 1);
  EXPECT_TRUE(pen->en_bTriggered);
}

TEST_F(DetectorAreaTest, ATargetThatDeletesTheAreaEndsTheTouchSafely) {
  StartPlayer();
  CDtaTarget *penTarget = NewEntity<CDtaTarget>();
  CDetectorAreaProperties *pdap = AreaAhead();
  pdap->ep_hepTarget = PropertiesNaming(penTarget);
  CDetectorAreaEntity *pen = NewArea(pdap);
  // The raw pointer may dangle once the walk has deleted the area, so the checks after it go
  // through this handle.
  const Handle<CEntity> henArea(pen);
  // The target deletes the area from inside ActivateBy, that is, while the area is still busy
  // activating it.
  penTarget->dt_henDeleteOnActivation = henArea;
  WalkThrough();
  EXPECT_EQ(penTarget->dt_ahenActivators.size(), 1u);
  // Either state is accepted: the entity may already be gone, or only be marked for deletion.
  EXPECT_TRUE(henArea.Get() == nullptr || henArea.Get()->IsBeingDeleted());
}

TEST_F(DetectorAreaTest, DeactivateSwitchesOffWithoutFiringAndTheBootRecharges) {
  StartPlayer();
  CDtaTarget *penTarget = NewEntity<CDtaTarget>();
  CDetectorAreaProperties *pdap = AreaAhead();
  pdap->ep_hepTarget = PropertiesNaming(penTarget);
  CDetectorAreaEntity *pen = NewArea(pdap);
  RunWithArea(pen, "area:Deactivate()");
  EXPECT_EQ(pen->en_phu.Get(), nullptr);
  // Unlike firing, which leaves a recoloured shape, deactivating also hides the shape, and the
  // triggered flag stays FALSE.
  EXPECT_TRUE(ShapeHidden(pen));
  EXPECT_EQ(ShapeColor(pen), DTA_COLOR_INACTIVE);
  EXPECT_FALSE(pen->en_bTriggered);
  WalkThrough();
  EXPECT_TRUE(penTarget->dt_ahenActivators.empty());
  // The boot has the effect of a recharge: hull and shape are back, and the next walk activates
  // the target for the first time.
  pen->OnBoot();
  EXPECT_NE(pen->en_phu.Get(), nullptr);
  EXPECT_FALSE(ShapeHidden(pen));
  WalkThrough();
  EXPECT_EQ(penTarget->dt_ahenActivators.size(), 1u);
}

TEST_F(DetectorAreaTest, ACustomAreaKeepsEachRegistrationOnceAndDropsDeletedOnes) {
  StartPlayer();
  CDetectorAreaProperties *pdap = AreaAhead();
  pdap->ep_bCustomEventDetectorArea = TRUE;
  CDetectorAreaEntity *pen = NewArea(pdap);
  // The category follows the list: "ignoreall" while nothing is registered, "custom_detector" as
  // soon as one entity is.
  EXPECT_EQ(CategoryOf(pen), IDENT("ignoreall"));
  CDtaTarget *penOther = NewEntity<CDtaTarget>();

  // The same entity is passed twice in one call, yet the list must hold it once.
  RunWithArea(pen, "area:RegisterCustomDetection({other, other})", penOther);
  ASSERT_EQ(pen->en_eaCustomDetections.Count(), 1);
  EXPECT_EQ(pen->en_eaCustomDetections[0].Get(), penOther);
  EXPECT_EQ(CategoryOf(pen), IDENT("custom_detector"));
  // Unregistering what is not registered changes nothing.
  RunWithArea(pen, "area:UnregisterCustomDetection({other})", dat_ppup);
  EXPECT_EQ(pen->en_eaCustomDetections.Count(), 1);

  // Null entries of a list from the code are skipped; the list is the
  // area's to free.
  CDynamicContainer<CEntity> *pcen = new CDynamicContainer<CEntity>;
  pcen->Add(nullptr);
  // Already registered by the script above, so the count has to stay at 1 on this path from C++
  // too.
  pcen->Add(penOther);
  pen->RegisterCustomDetection(pcen);
  EXPECT_EQ(pen->en_eaCustomDetections.Count(), 1);
  pen->RegisterCustomDetection(nullptr);
  // A script passing no table passes an empty list.
  RunWithArea(pen, "area:RegisterCustomDetection(5) area:UnregisterCustomDetection()");
  EXPECT_EQ(pen->en_eaCustomDetections.Count(), 1);

  penOther->Delete();
  // An empty registration adds nothing but still clears out the deleted entity. The count falls
  // from 1 to 0, and the category goes back with it.
  RunWithArea(pen, "area:RegisterCustomDetection({})");
  EXPECT_EQ(pen->en_eaCustomDetections.Count(), 0);
  EXPECT_EQ(CategoryOf(pen), IDENT("ignoreall"));
}

TEST_F(DetectorAreaTest, ACustomAreaDetectsARegisteredEntityOncePerRegistration) {
  StartPlayer();
  CDtaTarget *penTarget = NewEntity<CDtaTarget>();
  CDetectorAreaProperties *pdap = AreaAhead();
  pdap->ep_bCustomEventDetectorArea = TRUE;
  pdap->ep_hepTarget = PropertiesNaming(penTarget);
  CDetectorAreaEntity *pen = NewArea(pdap);
  CLogLines ll;
  // Here "other" is the player, so the line is printed only when the event carries the registered
  // entity as its activator.
  RunWithArea(pen, "RunAsync(function() while true do local e = Wait(Event(area.CustomDetection)) "
                   "if e:GetActivator() == other then print('DetectorCustomDetection') end end end)\n",
              dat_ppup);
  // Nobody registered: the walk is not seen.
  WalkThrough();
  EXPECT_EQ(ll.Count(LL_ALL, "DetectorCustomDetection"), 0);

  RunWithArea(pen, "area:RegisterCustomDetection({other})", dat_ppup);
  WalkThrough();
  EXPECT_EQ(ll.Count(LL_ALL, "DetectorCustomDetection"), 1);
  // A detection uses up its registration, so a further walk would go unseen until the entity is
  // registered again, as happens below.
  EXPECT_EQ(pen->en_eaCustomDetections.Count(), 0);
  EXPECT_EQ(CategoryOf(pen), IDENT("ignoreall"));
  // The hull stays and nothing is activated in this mode.
  EXPECT_NE(pen->en_phu.Get(), nullptr);
  EXPECT_FALSE(pen->en_bTriggered);
  EXPECT_TRUE(penTarget->dt_ahenActivators.empty());

  RunWithArea(pen, "area:RegisterCustomDetection({other})", dat_ppup);
  WalkThrough();
  EXPECT_EQ(ll.Count(LL_ALL, "DetectorCustomDetection"), 2);
}

TEST_F(DetectorAreaTest, RegisteringOnAPlainAreaLogsTheErrorAndChangesNothing) {
  // No player is started: only the calls and their log lines matter, and the area is a plain one
  // by default.
  CDetectorAreaEntity *pen = NewArea(NewAreaProperties(Vector3f(0, 1, 0)));
  CDtaTarget *penOther = NewEntity<CDtaTarget>();
  const struct {
    const char *strCall;
    const char *strError;
  } aCases[] = {
    {"area:RegisterCustomDetection({other})",
     "Macro function RegisterCustomDetection() is called on detector area that is not marked as \"Custom entity "
     "detector\""},
    {"area:UnregisterCustomDetection({other})",
     "Macro function UnregisterCustomDetection() is called on detector area that is not marked as \"Custom entity "
     "detector\""},
  };
  for (const auto &c : aCases) {
    // A new collector for each case keeps the first call's error out of the second call's count.
    CLogLines ll(LL_ERROR);
    RunWithArea(pen, c.strCall, penOther);
    EXPECT_EQ(ll.Count(LL_ERROR, c.strError), 1) << c.strCall;
    EXPECT_EQ(pen->en_eaCustomDetections.Count(), 0);
    EXPECT_EQ(CategoryOf(pen), IDENT("playerdetector"));
  }
}

TEST_F(DetectorAreaTest, AnAreaOnAParentPartThatIsNoBodyStaysWhereItWasPlaced) {
  CDtaParent *penParent = NewEntity<CDtaParent>();
  // NewEntity only adds the entity to the world. The renderable is made in OnCreate, and without
  // this call GetAspect would answer null for the part.
  penParent->OnCreate(nullptr);
  CDetectorAreaProperties *pdap = NewAreaProperties(Vector3f(3, 1, 2));
  pdap->ep_pepParent = PropertiesNaming(penParent);
  pdap->ep_idParentPart = IDENT("Door");
  CDetectorAreaEntity *pen = NewArea(pdap);
  EXPECT_EQ(pen->en_henParent.Get(), penParent);
  EXPECT_EQ(pen->en_idParentPart, IDENT("Door"));
  // Were the area riding on the part, it would end up at (43, 1, 2) instead of (3, 1, 2).
  penParent->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(40, 0, 0)));
  const Vector3f vArea = pen->GetPlacement().v;
  EXPECT_NEAR(Length(vArea - Vector3f(3, 1, 2)), 0.0f, 1e-4f);
  CPrimitiveHull *phu = pen->en_phu.Get();
  ASSERT_NE(phu, nullptr);
  // The parent and part name are kept, but the hull is tied to no body, so the parent's move does
  // not reach it.
  EXPECT_EQ(phu->hu_pboBody, nullptr);
  EXPECT_NEAR(Length(phu->GetAbsolutePlacement().v - Vector3f(3, 1, 2)), 0.0f, 1e-4f);
  pdap->ep_pepParent = nullptr;
}

TEST_F(DetectorAreaTest, ShapeSizesThatAreNotFiniteTakeTheDefault) {
  CDetectorAreaProperties *pdap = NewAreaProperties(Vector3f(0, 0, 0));
  // Three bad values and one good one: the unknown type becomes a box, the NaN and the infinity
  // each become 1, and the finite 3 is kept.
  pdap->ep_pdPrimitive =
    CPrimitiveDesc((PrimitiveType)77, std::numeric_limits<FLOAT>::quiet_NaN(), 3.0f, std::numeric_limits<FLOAT>::infinity());
  // Called directly in place of reading a file; no area is created from these properties.
  pdap->mdPostRead();
  EXPECT_EQ(pdap->ep_pdPrimitive, CPrimitiveDesc(PRT_BOX, 1.0f, 3.0f, 1.0f));
}

}  // namespace
