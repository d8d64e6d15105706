// The wind entity in a test world: its editor renderable, its own copy of
// the wind type and the hull that blows it, switching it off and on, the
// parent it follows, and the soft bodies it blows: a rope in a vortex takes
// the wind at its nodes and swings, and a wind without a type blows nothing.
#include "Game/Environment/Wind/WindEntity.h"
#include "Game/Environment/Wind/WindTypes.h"
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Physics/Hulls/Fields/WindHull.h"
#include "Engine/Physics/SoftBodies/RopeSoftBody.h"
#include "Engine/Physics/SoftBodies/SoftBodyCandidates.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Aspects/Aspect.h"
#include "Engine/World/Aspects/ParentingComponent.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <algorithm>
#include <cmath>

namespace {

// Each test builds properties with NewProperties, turns them into a live entity with Place, and
// reads back the entity's renderable, hull and wind type. The test deletes the entity itself,
// while a rope from HangRope is left to TearDown. SetUp registers the class first, because
// NewProperties makes its properties through we_pecWind.
class WindEntity : public EntityCommandsFixture {
protected:
  CEntityClass *we_pecWind = nullptr;
  // The one rope of a test, null until HangRope runs. A second HangRope would overwrite the
  // pointer, and TearDown would then delete just the later rope.
  CRopeSoftBody *we_prsb = nullptr;

  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    we_pecWind = RegisterClass("CWindEntity", "CWindProperties", 0x18021);
  }
  void TearDown(void) override {
    // The rope goes while the base fixture's world still stands. The collected candidates are kept
    // outside the fixture, so they are cleared here, or the next test could find winds gathered by
    // this one.
    if (we_prsb != nullptr) we_prsb->DeleteSubtree();
    phyClearSoftBodyCandidates();
    EntityCommandsFixture::TearDown();
  }
  // A null type is allowed and gives a wind that blows nothing. Type and placement must be in the
  // properties before Place, which makes the entity from them.
  CWindProperties *NewProperties(CWindType *pwt, const QuatVect &qv = QuatVect::Identity()) {
    CWindProperties *pwp = static_cast<CWindProperties *>(we_pecWind->CreateProperties());
    pwp->ep_pwtWind = pwt;
    pwp->ep_qvPlacement = qv;
    return pwp;
  }
  static CWindEntity *Place(CWindProperties *pwp) {
    // The qualified name calls the base class's CreateEntity directly, passing by any override of
    // it.
    pwp->CEntityProperties::CreateEntity();
    CWindEntity *pen = dynamic_cast<CWindEntity *>(pwp->ep_penEntity);
    // An ASSERT macro returns without a value, so it can't stand in a function that returns a
    // pointer. A null can therefore reach the caller, and the tests check the result with
    // ASSERT_NE before using it.
    EXPECT_NE(pen, nullptr);
    return pen;
  }
  static CWindVortex *NewVortex(FLOAT fSpeed) {
    CWindVortex *pwv = new (mdTypeOf<CWindVortex>()) CWindVortex;
    pwv->wt_fWindSpeed = fSpeed;
    return pwv;
  }
  // Looks at the direct children of pas and no deeper, which is where the entity hangs its hull.
  // The comparison adds 1 for a hull and 0 for another aspect.
  static INDEX CountHulls(const CAspect *pas) {
    INDEX ct = 0;
    for (const CAspect *pasChild = pas->as_pasFirstChild; pasChild != nullptr; pasChild = pasChild->as_pasNextSibling) {
      ct += dynamic_cast<const CWindHull *>(pasChild) != nullptr;
    }
    return ct;
  }
  // Walks the whole tree, pas included, and stops at the first aspect that has another owner or
  // isn't initialized. pas itself must not be null.
  static BOOL AllOwnedAndActive(const CAspect *pas, const CEntity *pen) {
    if (pas->as_penOwner != pen || !pas->IsInitialized()) return FALSE;
    for (const CAspect *pasChild = pas->as_pasFirstChild; pasChild != nullptr; pasChild = pasChild->as_pasNextSibling) {
      if (!AllOwnedAndActive(pasChild, pen)) return FALSE;
    }
    return TRUE;
  }
  // A rope fixed at its top, hanging from the position.
  CRopeSoftBody *HangRope(const Vector3f &vTop) {
    we_prsb = new (mdTypeOf<CRopeSoftBody>()) CRopeSoftBody;
    we_prsb->as_ulFlags |= ASF_OWNERLESS;
    we_prsb->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vTop));
    // The rope's shape is given before SetUp, and Activate comes last. With RFP_North one end is
    // held at vTop and the other hangs free, so the last node is the one that swings.
    we_prsb->rsb_fRopeLength = 2.0f;
    we_prsb->rsb_ctRopeNodes = 6;
    we_prsb->rsb_eFixPoints = RFP_North;
    we_prsb->SetUp();
    we_prsb->Activate();
    return we_prsb;
  }
  // Nodes are stored relative to the rope's placement. Adding the position alone is enough here
  // because HangRope gives the rope an identity rotation; a turned rope would need its nodes
  // rotated too.
  Vector3f NodeAt(INDEX i) const { return we_prsb->GetAbsolutePlacement().v + we_prsb->rsb_avNodesCurrent[i]; }
};

}  // namespace

TEST_F(WindEntity, AWindWithoutTypeShowsAGreyBoxAndHasAHullWithoutType) {
  CWindProperties *pwp = NewProperties(nullptr, QuatVect(Quaternion::Identity(), Vector3f(3, 1, 2)));
  CWindEntity *pen = Place(pwp);
  ASSERT_NE(pen, nullptr);
  const CEditorPrimitiveRenderable *pep = dynamic_cast<CEditorPrimitiveRenderable *>(pen->en_pre);
  ASSERT_NE(pep, nullptr);
  EXPECT_EQ(pep->re_pdPrimitive.pd_prtType, PRT_BOX);
  EXPECT_EQ(pep->re_pdPrimitive.GetSize(), Vector3f(1, 1, 1));
  EXPECT_EQ(pep->re_colColor, 0xC07F7F7FUL);
  ASSERT_NE(pen->en_pwh, nullptr);
  EXPECT_EQ(pen->en_pwh->wh_pwtWind, nullptr);
  EXPECT_EQ(pen->en_pwh->as_pasParent, pen->en_pre);
  EXPECT_EQ(pen->en_pwt, nullptr);
  EXPECT_TRUE(AllOwnedAndActive(pen->en_pre, pen));
  EXPECT_EQ(pen->GetNetBehavior(), NEB_NONE);
  Box3f box;
  pen->GetBoundingBox(box);
  // The box of size 1 reaches 0.5 to each side and is given around the entity's own origin: the
  // entity stands at (3, 1, 2), yet the box is centred on zero.
  EXPECT_EQ(box.Min(), Vector3f(-0.5f, -0.5f, -0.5f));
  EXPECT_EQ(box.Max(), Vector3f(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(pwp->GetEditorBox().Max(), Vector3f(0.5f, 0.5f, 0.5f));
  // The sevens are a marker: without a type there is no size to answer, so GetEditorSize returns
  // FALSE and must leave the vector as it was.
  Vector3f vSize(7, 7, 7);
  EXPECT_FALSE(pwp->SetEditorSize(Vector3f(1, 2, 3)));
  EXPECT_FALSE(pwp->GetEditorSize(vSize));
  EXPECT_EQ(vSize, Vector3f(7, 7, 7));
  EXPECT_TRUE(pwp->IsImportant());
  // Nothing is compared here; the call has to get through with en_pwt null.
  pen->RenderDebugTranslucent3D();
  pen->Delete();
}

TEST_F(WindEntity, ATypedWindBlowsItsOwnCopyFromItsRenderablesPlacement) {
  CWindVortex *pwvPlaced = NewVortex(2.0f);
  pwvPlaced->wv_fRadius = 3.0f;
  // A quarter turn about Y: the sine and cosine of 45 degrees are both the square root of 0.5.
  const QuatVect qvPlaced(Quaternion(0.0f, std::sqrt(0.5f), 0.0f, std::sqrt(0.5f)), Vector3f(5, 0, -2));
  CWindProperties *pwp = NewProperties(pwvPlaced, qvPlaced);
  CWindEntity *pen = Place(pwp);
  ASSERT_NE(pen, nullptr);
  // Its own copy, of the same kind and values.
  const CWindVortex *pwv = dynamic_cast<const CWindVortex *>(pen->en_pwt);
  ASSERT_NE(pwv, nullptr);
  EXPECT_NE(pen->en_pwt, pwvPlaced);
  EXPECT_EQ(pwv->wv_fRadius, 3.0f);
  EXPECT_EQ(pwv->wt_fWindSpeed, 2.0f);
  ASSERT_NE(pen->en_pwh, nullptr);
  EXPECT_EQ(pen->en_pwh->wh_pwtWind, pen->en_pwt);
  EXPECT_EQ(pen->en_pwh->as_pasParent, pen->en_pre);
  EXPECT_EQ(pen->en_pwh->GetRelativePlacement().v, Vector3f(0, 0, 0));
  EXPECT_TRUE(AllOwnedAndActive(pen->en_pre, pen));
  QuatVect qv;
  pen->GetPlacement(qv);
  EXPECT_EQ(qv.v, qvPlaced.v);
  Box3f box;
  pen->GetBoundingBox(box);
  // The radius 3 gives x and z, and the height left as constructed, 30, gives 15 as its half. The
  // placement at (5, 0, -2) doesn't enter into the box.
  EXPECT_EQ(box.Max(), Vector3f(3, 15, 3));
  // The hull blows the type's wind at its placement, and moves with it.
  const Vector3f vPoint(6, 1, -2);
  EXPECT_EQ(pen->en_pwh->GetWindAt(vPoint), pwv->GetWindVelocity(qvPlaced, vPoint));
  pen->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 10, 0)));
  EXPECT_EQ(pen->en_pwh->GetAbsolutePlacement().v, Vector3f(0, 10, 0));
  // The editor edits the placed type.
  EXPECT_TRUE(pwp->SetEditorSize(Vector3f(4, 6, 0)));
  Vector3f vSize;
  EXPECT_TRUE(pwp->GetEditorSize(vSize));
  // A vortex takes its radius from x and its height from y. The z of 0 isn't kept and is answered
  // as 1. The box then reaches 4 sideways and 6 / 2 = 3 upwards.
  EXPECT_EQ(vSize, Vector3f(4, 6, 1));
  EXPECT_EQ(pwp->GetEditorBox().Max(), Vector3f(4, 3, 4));
  pen->RenderDebugTranslucent3D();
  pen->Delete();
}

TEST_F(WindEntity, DeactivateRemovesTheHullAndActivateMakesOneOnlyWhenThereIsNone) {
  CWindProperties *pwp = NewProperties(NewVortex(1.0f));
  CWindEntity *pen = Place(pwp);
  ASSERT_NE(pen, nullptr);
  CWindHull *pwhFirst = pen->en_pwh;
  ASSERT_NE(pwhFirst, nullptr);
  // Placing has already activated the entity, so this second Activate must keep the hull it finds.
  // A second hull under the renderable would make the count 2.
  pen->Activate();
  EXPECT_EQ(pen->en_pwh, pwhFirst);
  EXPECT_EQ(CountHulls(pen->en_pre), 1);
  pen->Deactivate();
  EXPECT_EQ(pen->en_pwh, nullptr);
  EXPECT_EQ(CountHulls(pen->en_pre), 0);
  // Switching off twice must be harmless, with en_pwh already null. The Activate after it has to
  // build a hull again and give it the entity's own type.
  pen->Deactivate();
  pen->Activate();
  ASSERT_NE(pen->en_pwh, nullptr);
  EXPECT_EQ(pen->en_pwh->wh_pwtWind, pen->en_pwt);
  EXPECT_EQ(CountHulls(pen->en_pre), 1);
  pen->Delete();
}

TEST_F(WindEntity, TheFieldFollowsItsParentsPartAndOthersAspectsOutliveIt) {
  SHandModel hm;
  // A fatal failure inside the helper ends just the helper. The wrapper ends the test as well, so
  // hm isn't used half filled.
  ASSERT_NO_FATAL_FAILURE(PlaceHandModel(hm));

  CWindProperties *pwp = NewProperties(NewVortex(1.0f));
  // The parent's properties and the part's name are set before the entity is made. They decide
  // which aspect the wind's renderable hangs on.
  pwp->ep_idParentPart = IDENT("Hand");
  pwp->ep_pepParent = hm.hm_psmp;
  wldRegisterEntityProperties(pwp, FALSE);
  CWindEntity *pen = Place(pwp);
  ASSERT_NE(pen, nullptr);
  pen->OnUpdateProperties(pwp);
  EXPECT_EQ(pen->en_pecoParenting->eco_henParent.Get(), hm.hm_pen);
  EXPECT_EQ(pen->en_pre->as_pasParent, hm.hm_pasPart);
  // The hull is two steps below the part: part, renderable, hull. Raising the part by 3 must
  // therefore raise the hull by 3 in the world, although nothing is set on the wind.
  const Vector3f vBefore = pen->en_pwh->GetAbsolutePlacement().v;
  const Vector3f vPart = hm.hm_pasPart->GetRelativePlacement().v;
  hm.hm_pasPart->SetRelativePlacement(QuatVect(Quaternion::Identity(), vPart + Vector3f(0, 3, 0)));
  EXPECT_NEAR(pen->en_pwh->GetAbsolutePlacement().v.y - vBefore.y, 3.0f, 1e-4f);

  // Another entity's aspect hung on the wind stays where it is.
  CEditorPrimitiveRenderable *pepForeign = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  // The owner is the hand's entity, which sets this aspect apart from the wind's own when the wind
  // is deleted.
  pepForeign->as_penOwner = hm.hm_pen;
  pepForeign->SetParent(pen->en_pre);
  pepForeign->SetRelativePlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 0, 0)));
  const Vector3f vForeign = pepForeign->GetAbsolutePlacement().v;
  pen->Delete();
  // Delete has to unhook the foreign aspect rather than destroy it, and turn its relative
  // placement into an absolute one, so that it doesn't jump. With no parent left, the test deletes
  // it.
  EXPECT_EQ(pepForeign->as_pasParent, nullptr);
  EXPECT_EQ(pepForeign->GetAbsolutePlacement().v, vForeign);
  pepForeign->DeleteSubtree();
  // The properties are taken out and their link to the hand's properties cleared before the hand's
  // entity goes, so no pointer to it is left behind.
  wldRemoveEntityProperties(pwp);
  pwp->ep_pepParent = nullptr;
  hm.hm_pen->Delete();
}

TEST_F(WindEntity, ARopeInAVortexTakesTheWindAtItsNodesAndSwings) {
  CWindProperties *pwp = NewProperties(NewVortex(3.0f));
  CWindEntity *pen = Place(pwp);
  ASSERT_NE(pen, nullptr);
  QuatVect qvField;
  pen->GetPlacement(qvField);
  HangRope(Vector3f(3, 4, 0));
  const FLOAT fStep = 1.0f / 60.0f;
  we_prsb->Step(fStep);
  // The soft body's wind at each node is the vortex's.
  phyCollectSoftBodyCandidates(we_prsb->GetCandidateBox());
  ASSERT_EQ(phyGetSoftBodyWinds().Count(), 1);
  for (INDEX i = 0; i < we_prsb->GetNodeCount(); i++) {
    const Vector3f vNode = NodeAt(i);
    const Vector3f vExpected = pen->en_pwt->GetWindVelocity(qvField, vNode);
    const Vector3f vWind = phySoftBodyWindAt(vNode);
    EXPECT_NEAR(Length(vWind - vExpected), 0.0f, 1e-5f) << i;
    // Without this bound two zero winds would also pass the comparison above.
    EXPECT_GT(Length(vWind), 1.0f) << i;
  }
  // Blown round the axis, the free end leaves the vertical below the top.
  FLOAT fLargestSide = 0.0f;
  // 90 steps of 1/60 make 1.5 seconds. The largest distance from the vertical through (3, 0) is
  // kept, since a swinging end may be back near it at the last step.
  for (INDEX iStep = 0; iStep < 90; iStep++) {
    we_prsb->Step(fStep);
    const Vector3f vEnd = NodeAt(we_prsb->GetNodeCount() - 1);
    fLargestSide = std::max(fLargestSide, std::hypot(vEnd.x - 3.0f, vEnd.z));
  }
  EXPECT_GT(fLargestSide, 0.2f);
  // std::max keeps its first argument when the second is NaN, so a rope that broke down midway
  // could still pass the distance check. This catches it.
  EXPECT_TRUE(std::isfinite(NodeAt(5).x));
  pen->Delete();
}

TEST_F(WindEntity, ARopeOverAWindWithoutTypeFeelsNoWind) {
  // The typeless hull stands in the box of half-size 1 around the origin.
  CWindProperties *pwp = NewProperties(nullptr);
  CWindEntity *pen = Place(pwp);
  ASSERT_NE(pen, nullptr);
  HangRope(Vector3f(0, 0.9f, 0));
  // Hung from 0.9 with a length of 2, the rope passes right through the hull's box for one second.
  for (INDEX iStep = 0; iStep < 60; iStep++) we_prsb->Step(1.0f / 60.0f);
  phyCollectSoftBodyCandidates(we_prsb->GetCandidateBox());
  // The typeless hull is still collected as a candidate, so the zero wind below comes from asking
  // it and not from its absence.
  ASSERT_EQ(phyGetSoftBodyWinds().Count(), 1);
  EXPECT_EQ(phySoftBodyWindAt(NodeAt(1)), Vector3f(0, 0, 0));
  for (INDEX i = 0; i < we_prsb->GetNodeCount(); i++) {
    // Compared exactly: the rope starts straight down, and gravity alone never moves it sideways,
    // so the smallest push would show.
    EXPECT_EQ(we_prsb->rsb_avNodesCurrent[i].x, 0.0f) << i;
    EXPECT_EQ(we_prsb->rsb_avNodesCurrent[i].z, 0.0f) << i;
  }
  pen->Delete();
}
