// The force field: its hull's push and volume, its editor shapes and box,
// its switch and replication, its parent part, repaired properties, and a
// box it lifts in a stepped world.

#include "Game/Tests/Environment/Fields/FieldTestSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Hulls/Fields/ForceFieldHull.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/World/Worlds/World.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

class ForceFieldEntity : public FieldFixture {};

// The expected vector comes first. A tolerance is needed because turning angles such as 90 degrees
// into a direction leaves tiny remainders where the table has zeros.
void ExpectNearVector(const Vector3f &vExpected, const Vector3f &v, const char *strWhat) {
  EXPECT_NEAR(v.x, vExpected.x, 1e-5f) << strWhat;
  EXPECT_NEAR(v.y, vExpected.y, 1e-5f) << strWhat;
  EXPECT_NEAR(v.z, vExpected.z, 1e-5f) << strWhat;
}

// One table row feeds the properties, and the same row is then expected in the hull, the editor
// box and all three editor shapes.
TEST_F(ForceFieldEntity, TheHullPushesAlongTheAnglesWithThePropertiesValuesInThePrimitivesBox) {
  // Heading 0 and pitch 0 push along -Z, pitch 90 along +Y and heading 90 along -X. The box halves
  // its sizes 2, 4, 6 to 1, 2, 3. The cylinder takes 2 as its width on X and Z and 4 as its
  // height, leaving the 6 unused; the sphere takes only the 4.
  const struct {
    const char *strName;
    FLOAT fHeading, fPitch;
    CPrimitiveDesc pd;
    Vector3f vDirection;
    Box3f boxField;
  } aCases[] = {
    {"ahead", 0, 0, CPrimitiveDesc(PRT_BOX, 2, 4, 6), Vector3f(0, 0, -1), Box3f(-1, -2, -3, 1, 2, 3)},
    {"up", 0, 90, CPrimitiveDesc(PRT_CYLINDER, 2, 4, 6), Vector3f(0, 1, 0), Box3f(-1, -2, -1, 1, 2, 1)},
    {"left", 90, 0, CPrimitiveDesc(PRT_SPHERE, 4, 1, 9), Vector3f(-1, 0, 0), Box3f(-2, -2, -2, 2, 2, 2)},
  };
  for (const auto &c : aCases) {
    CForceFieldEntityProperties *pffp = NewForceProperties();
    pffp->ep_fRelH = c.fHeading;
    pffp->ep_fRelP = c.fPitch;
    pffp->ep_pdPrimitive = c.pd;
    pffp->ep_fForce = 20.0f;
    pffp->ep_fFieldVelocity = 3.0f;
    pffp->ep_fDampingFactor = 0.5f;
    // The entity is moved but not turned, so the angles alone decide the direction.
    pffp->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3));
    CForceFieldEntity *pen = PlaceField<CForceFieldEntity>(pffp);
    ASSERT_NE(pen, nullptr) << c.strName;
    CForceFieldHull *phu = pen->en_hhuField.Get();
    ASSERT_NE(phu, nullptr) << c.strName;
    EXPECT_EQ(phu->as_penOwner, pen);
    EXPECT_NE(phu->hu_pcdDomain, nullptr);
    ExpectNearVector(c.vDirection, phu->hu_vDirection, c.strName);
    EXPECT_EQ(phu->hu_boxField, c.boxField) << c.strName;
    EXPECT_EQ(pffp->GetEditorBox(), c.boxField) << c.strName;
    EXPECT_EQ(phu->hu_fForce, 20.0f);
    EXPECT_EQ(phu->hu_fVelocity, 3.0f);
    EXPECT_EQ(phu->hu_fDampingFactor, 0.5f);
    EXPECT_EQ(pen->GetPlacement().v, Vector3f(1, 2, 3));
    // The editor shape is the primitive; the marker's cone sits one metre
    // out along the push.
    CEditorPrimitiveRenderable *preShape = pen->en_hreRenderable.Get();
    ASSERT_NE(preShape, nullptr);
    EXPECT_EQ(preShape->as_pasParent, phu);
    EXPECT_EQ(preShape->re_pdPrimitive.pd_prtType, (INDEX)c.pd.pd_prtType);
    // Compared through GetSize on both sides, so the row does not fix what comes back for sizes a
    // shape ignores, such as the sphere's 1 and 9.
    EXPECT_EQ(preShape->re_pdPrimitive.GetSize(), c.pd.GetSize());
    EXPECT_EQ(preShape->re_colColor, (COLOR)0x80FF7F3FUL);
    Box3f boxEntity;
    pen->GetBoundingBox(boxEntity);
    // This entity's bounding box is that of its editor shape, whereas the barrier asks its hull
    // first.
    EXPECT_EQ(boxEntity, preShape->GetBoundingBox());
    CEditorPrimitiveRenderable *preShaft = pen->en_hreShaft.Get();
    CEditorPrimitiveRenderable *preArrow = pen->en_hreArrow.Get();
    ASSERT_TRUE(preShaft != nullptr && preArrow != nullptr);
    EXPECT_EQ(preShaft->re_pdPrimitive.pd_prtType, PRT_CYLINDER);
    EXPECT_EQ(preShaft->re_pdPrimitive.GetSize(), Vector3f(0.1f, 1, 0.1f));
    EXPECT_EQ(preArrow->re_pdPrimitive.pd_prtType, PRT_CONE);
    EXPECT_EQ(preArrow->re_colColor, (COLOR)0xFFFFFFFFUL);
    // The shaft is 1 long and centred half a metre out, so it reaches from the field's origin to
    // the cone. For "up" the shaft sits at (0, 0.5, 0) and the cone at (0, 1, 0).
    ExpectNearVector(c.vDirection * 0.5f, preShaft->GetRelativePlacement().v, c.strName);
    ExpectNearVector(c.vDirection, preArrow->GetRelativePlacement().v, c.strName);
    // The cone's axis (its Y) points along the push.
    ExpectNearVector(c.vDirection, preArrow->GetRelativePlacement().q.Rotate(Vector3f(0, 1, 0)), c.strName);
    pen->Delete();
    obDeleteObject(pffp);
  }
}

TEST_F(ForceFieldEntity, TheEditorSizeIsThePrimitivesAndThePlacementMovesTheHull) {
  CForceFieldEntityProperties *pffp = NewForceProperties();
  EXPECT_EQ(pffp->ep_pdPrimitive, CPrimitiveDesc(PRT_BOX, 1, 1, 1));
  // On the default box primitive the editor size becomes the three sizes directly, and the box is
  // half of each to either side: 4, 2, 6 gives 2, 1, 3.
  EXPECT_TRUE(pffp->SetEditorSize(Vector3f(4, 2, 6)));
  Vector3f vSize;
  EXPECT_TRUE(pffp->GetEditorSize(vSize));
  EXPECT_EQ(vSize, Vector3f(4, 2, 6));
  EXPECT_EQ(pffp->GetEditorBox(), Box3f(-2, -1, -3, 2, 1, 3));
  CForceFieldEntity *pen = PlaceField<CForceFieldEntity>(pffp);
  ASSERT_NE(pen, nullptr);
  const QuatVect qv(Quaternion(0, 1, 0, 0), Vector3f(5, 0, 0));
  pen->SetPlacement(qv);
  // Both the hull and the entity are asked, since a placement kept only by the entity would leave
  // the pushing volume behind. Only the position is compared, not the turn.
  EXPECT_EQ(pen->en_hhuField.Get()->GetAbsolutePlacement().v, qv.v);
  EXPECT_EQ(pen->GetPlacement().v, qv.v);
  EXPECT_EQ(pen->GetNetBehavior(), NEB_STATIC);
  EXPECT_EQ(pen->GetRelevantDistance(), 3e38f);
  pen->Delete();
  obDeleteObject(pffp);
}

TEST_F(ForceFieldEntity, SwitchingSetsTheCollisionAndTheReplicatedStateFollowsTheLastCall) {
  CForceFieldEntityProperties *pffp = NewForceProperties();
  CForceFieldEntity *pen = PlaceField<CForceFieldEntity>(pffp);
  ASSERT_NE(pen, nullptr);
  const CForceFieldHull *phu = pen->en_hhuField.Get();
  // The second Disable in a row has to change nothing; a switch that toggled would fail there.
  // Enabled means an empty category here, not a named one as for the barrier.
  const struct {
    void (CForceFieldEntity::*pfSwitch)(void);
    const char *strCategory;
    BOOL bEnabled;
  } aCalls[] = {
    {&CForceFieldEntity::Disable, "ignoreall", FALSE},
    {&CForceFieldEntity::Disable, "ignoreall", FALSE},
    {&CForceFieldEntity::Enable, "", TRUE},
    {&CForceFieldEntity::Disable, "ignoreall", FALSE},
  };
  for (const auto &c : aCalls) {
    (pen->*c.pfSwitch)();
    EXPECT_STREQ(Category(phu), c.strCategory);
    EXPECT_EQ(pen->en_bEnabled, c.bEnabled);
    pen->PrepareNetSync();
    EXPECT_EQ(pen->en_bNetEnabled, c.bEnabled);
  }
  pen->Delete();
  obDeleteObject(pffp);
}

// Each entity has its own properties, so the twin can learn of the switching only through Sync,
// never through shared settings.
TEST_F(ForceFieldEntity, AClientFollowsTheServerAndStaysOffAtBootWhileTheServerSwitchesOn) {
  CForceFieldEntityProperties *pffp = NewForceProperties();
  CForceFieldEntityProperties *pffpTwin = NewForceProperties();
  CForceFieldEntity *pen = PlaceField<CForceFieldEntity>(pffp);
  CForceFieldEntity *penTwin = PlaceField<CForceFieldEntity>(pffpTwin);
  ASSERT_TRUE(pen != nullptr && penTwin != nullptr);
  pen->Disable();
  Sync(pen, penTwin);
  EXPECT_FALSE(penTwin->en_bEnabled);
  EXPECT_STREQ(Category(penTwin->en_hhuField.Get()), "ignoreall");
  // Both entities were placed before the role changes, so it is only the boot that runs as a
  // client.
  BeClient();
  penTwin->OnBoot();
  EXPECT_FALSE(penTwin->en_bEnabled);
  EXPECT_STREQ(Category(penTwin->en_hhuField.Get()), "ignoreall");
  // The server's update switches the client on again.
  netSetState(ff_nsSaved);
  pen->Enable();
  Sync(pen, penTwin);
  EXPECT_TRUE(penTwin->en_bEnabled);
  EXPECT_STREQ(Category(penTwin->en_hhuField.Get()), "");
  // With authority the field comes on at boot whatever it last sent.
  ASSERT_TRUE(netHasAuthority());
  pen->Disable();
  // Neither the local flag nor the replicated one says "on" any more, so the result below comes
  // from the authority alone.
  pen->en_bNetEnabled = FALSE;
  pen->OnBoot();
  EXPECT_TRUE(pen->en_bEnabled);
  pen->Delete();
  penTwin->Delete();
  obDeleteObject(pffp);
  obDeleteObject(pffpTwin);
}

TEST_F(ForceFieldEntity, ItRidesOnTheBodyOfItsParentsPartOnly) {
  CDynamicBody *pbo = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
  // This hull gets no parent and no body, unlike the part in the barrier's test. It therefore has
  // nothing to lead the field to and needs its own delete at the end.
  CPrimitiveHull *phuPart = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  CFieldParentEntity *penParent = memNewTypedObject<CFieldParentEntity>(mdTypeOf<CWitEntity>());
  pbo->as_penOwner = penParent;
  phuPart->as_penOwner = penParent;
  penParent->fpe_idPart = IDENT("Hand");
  CForceFieldEntityProperties *pffpParent = NewForceProperties();
  // The parent was not created from these properties; the hand-made link is what lets the field
  // get from ep_pepParent to the entity.
  pffpParent->ep_penEntity = penParent;
  CForceFieldEntityProperties *pffp = NewForceProperties();
  pffp->ep_idParentPart = IDENT("Hand");
  CForceFieldEntity *pen = PlaceField<CForceFieldEntity>(pffp);
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->en_idParentPart, IDENT("Hand"));
  CForceFieldHull *phu = pen->en_hhuField.Get();
  pffp->ep_pepParent = pffpParent;
  // A part that is a hull is no body to ride on.
  penParent->fpe_pasPart = phuPart;
  pen->OnUpdateProperties(pffp);
  // The entity link depends on the part: although ep_pepParent leads to penParent and the name
  // matches, the parent is not recorded when the part is no body.
  EXPECT_EQ(pen->en_henParent.Get(), nullptr);
  EXPECT_EQ(phu->GetBody(), nullptr);
  penParent->fpe_pasPart = pbo;
  pen->OnUpdateProperties(pffp);
  EXPECT_EQ(pen->en_henParent.Get(), penParent);
  EXPECT_EQ(phu->GetBody(), pbo);
  EXPECT_EQ(phu->as_pasParent, pbo);
  // No OnUpdateProperties follows, so the field is still attached to pbo when it is deleted. These
  // lines only keep the properties from pointing to a parent that is about to go.
  pffp->ep_pepParent = nullptr;
  pffpParent->ep_penEntity = nullptr;
  // The field goes first; the body it rode on is left alone.
  pen->Delete();
  // Delete must have taken the hull out of the body's children; otherwise deleting the body's
  // subtree would reach a hull that is already gone.
  EXPECT_EQ(pbo->as_pasFirstChild, nullptr);
  pbo->DeleteSubtree();
  phuPart->DeleteSubtree();
  obDeleteObject(penParent);
  obDeleteObject(pffp);
  obDeleteObject(pffpParent);
}

// The repair happens in mdPostRead, on the properties alone, so no entity is needed.
TEST_F(ForceFieldEntity, NumbersThatAreNoNumbersTakeTheirDefaultsAndAnUnknownShapeIsABox) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  CForceFieldEntityProperties *pffp = NewForceProperties();
  pffp->ep_fForce = fNaN;
  pffp->ep_fFieldVelocity = fInf;
  pffp->ep_fRelH = -fInf;
  pffp->ep_fRelP = fNaN;
  pffp->ep_fDampingFactor = fNaN;
  // Three faults in one value: type 9 becomes a box, NaN and infinity become 1, and the sound 2 in
  // the middle is kept.
  pffp->ep_pdPrimitive = CPrimitiveDesc((PrimitiveType)9, fNaN, 2, fInf);
  pffp->mdPostRead();
  // Each number has its own default; zero is the answer only for the angles.
  EXPECT_EQ(pffp->ep_fForce, 1.0f);
  EXPECT_EQ(pffp->ep_fFieldVelocity, 5.0f);
  EXPECT_EQ(pffp->ep_fRelH, 0.0f);
  EXPECT_EQ(pffp->ep_fRelP, 0.0f);
  EXPECT_EQ(pffp->ep_fDampingFactor, 0.85f);
  EXPECT_EQ(pffp->ep_pdPrimitive, CPrimitiveDesc(PRT_BOX, 1, 2, 1));
  // Sound values stay as they are.
  pffp->ep_fForce = -3.0f;
  pffp->ep_pdPrimitive = CPrimitiveDesc(PRT_ELLIPSOID, 1, 2, 3);
  pffp->mdPostRead();
  // A negative force is a proper number and survives: the repair looks for values that are not
  // finite and does not limit the sign.
  EXPECT_EQ(pffp->ep_fForce, -3.0f);
  EXPECT_EQ(pffp->ep_pdPrimitive.pd_prtType, PRT_ELLIPSOID);
  obDeleteObject(pffp);
}

// Booting makes the entity step, the first step wakes what lies in the field, and the stepping
// then ends.
TEST_F(ForceFieldEntity, TheFirstStepAfterTheBootWakesTheBodiesMadeInTheFieldSinceThenOnce) {
  CForceFieldEntityProperties *pffp = NewForceProperties();
  pffp->ep_pdPrimitive = CPrimitiveDesc(PRT_BOX, 4, 4, 4);
  CForceFieldEntity *pen = PlaceField<CForceFieldEntity>(pffp);
  ASSERT_NE(pen, nullptr);
  pen->OnBoot();
  EXPECT_TRUE(pen->IsStepping());
  // A body made asleep in the field after its boot, as a prop's is.
  CDynamicBody *pbo = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
  // Nothing here sets a placement, so the field and the body both stay at their defaults, and the
  // box of 1 m lies within the field of 4 m.
  pbo->SetMass(CPrimitiveDesc(PRT_BOX, 1, 1, 1), 1.0f);
  pbo->Activate();
  CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phu->SetShape(CPrimitiveDesc(PRT_BOX, 1, 1, 1));
  phu->SetParent(pbo);
  phu->SetBody(pbo);
  phu->Activate();
  pbo->Sleep();
  // Without this check a body that had never gone to sleep would pass the one after the step.
  ASSERT_EQ(pbo->as_ulFlags & ASF_ACTIVE, 0u);
  // The physics domain is not stepped by hand here, unlike in the next test; the waking has to
  // come from the field entity's own step.
  StepTo(Now() + simSecondsToTime(1.0 / 60.0));
  EXPECT_NE(pbo->as_ulFlags & ASF_ACTIVE, 0u);
  // Shows the "once": with the stepping over, the field does not go on waking bodies each frame.
  EXPECT_FALSE(pen->IsStepping());
  pbo->DeleteSubtree();
  pen->Delete();
  obDeleteObject(pffp);
}

TEST_F(ForceFieldEntity, ABoxDroppedIntoAnUpwardFieldRises) {
  const FLOAT fStep = 1.0f / 60.0f;
  // The game's step, the world's time and the loops below all use this one value, so each pass is
  // a sixtieth of a second.
  ecf_game.ftg_fStep = fStep;
  ecf_pwo->wo_vGravity = Vector3f(0, -10, 0);
  // Registered before any stepping, since the field acts on the box through the collision of their
  // hulls.
  phyRegisterPairHandlers();
  CForceFieldEntityProperties *pffp = NewForceProperties();
  pffp->ep_fRelP = 90.0f;
  // Twice the box's weight, 1 kg times a gravity of 10, so the push can stop the fall and still
  // lift.
  pffp->ep_fForce = 20.0f;
  // The field reaches 3 m from the origin each way, so a box starting at a height of 2 is inside
  // it from the beginning.
  pffp->ep_pdPrimitive = CPrimitiveDesc(PRT_BOX, 6, 6, 6);
  CForceFieldEntity *pen = PlaceField<CForceFieldEntity>(pffp);
  ASSERT_NE(pen, nullptr);
  pen->OnBoot();
  // A box of 1 kg falling in at 2 m/s; the field's hull pushes only bodies
  // of hulls with an owner.
  const CPrimitiveDesc pdBox(PRT_BOX, 0.5f, 0.5f, 0.5f);
  CBaseEntity *penBox = memNewTypedObject<CBaseEntity>(mdTypeOf<CBaseEntity>());
  CDynamicBody *pbo = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
  pbo->SetMass(pdBox, 1.0f);
  pbo->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 2, 0)));
  pbo->Activate();
  pbo->SetLinearVelocity(Vector3f(0, -2, 0));
  CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phu->SetShape(pdBox);
  phu->as_penOwner = penBox;
  // The hull is brought to the body's place before it is attached, so that the two coincide and no
  // offset of 2 m comes between them.
  phu->SetAbsolutePlacement(pbo->GetAbsolutePlacement());
  phu->SetParent(pbo);
  phu->SetBody(pbo);
  phu->Activate();
  phu->WakeUp();
  // The lowest height starts at the box's own starting height, and the highest so low that the
  // first height counted replaces it.
  FLOAT fLowest = 2.0f, fHighest = -1e9f;
  // 90 passes are one and a half seconds: time for the fall to be stopped and turned into a rise.
  for (INDEX i = 1; i <= 90; i++) {
    // The world's time and entities move on first, then the physics, in both loops.
    StepTo(Now() + simSecondsToTime(fStep));
    ecf_pwo->wo_ppdPhysics->Step();
    const FLOAT fY = pbo->GetAbsolutePlacement().v.y;
    fLowest = std::min(fLowest, fY);
    // The highest point counts only once the box has dropped below 2, so its starting height
    // cannot pass for a rise.
    if (fLowest < 2.0f) fHighest = std::max(fHighest, fY);
  }
  // It is caught inside the field and carried up past where it came in.
  EXPECT_GT(fLowest, -3.0f);
  // Half a metre above the start, which a box that was only slowed down or held would not reach.
  EXPECT_GT(fHighest, 2.5f);
  // Switched off, the field lets it fall.
  pen->Disable();
  // In 60 passes, one second, gravity takes 10 m/s from the upward speed. The box thus ends faster
  // than 1 m/s downward even if it was still rising at nearly 9 m/s when the field went off.
  for (INDEX i = 1; i <= 60; i++) {
    StepTo(Now() + simSecondsToTime(fStep));
    ecf_pwo->wo_ppdPhysics->Step();
  }
  EXPECT_LT(pbo->GetLinearVelocity().y, -1.0f);
  // Takes the hull along, and comes before the delete of penBox, which the hull still names as its
  // owner.
  pbo->DeleteSubtree();
  obDeleteObject(penBox);
  pen->Delete();
  obDeleteObject(pffp);
}

}  // namespace
