// The portal marker: its renderable with the editor boxes, the parent it
// rides on, and properties of another class.

#include "Game/Tests/Support/AspectTestParts.h"
#include "Game/Tests/WorldObjects/Portals/PortalTestSupport.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Rendering/Mirrors/MirrorRenderable.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include <vector>

namespace {

// Creates portal markers from properties and checks the entity's renderable, its link to a parent
// and the report made for properties of another class. The fixture registers the marker class,
// which hands out the properties; CreateEntity leaves the new entity in ep_penEntity, where the
// tests pick it up with a cast. The handlers OnUpdateProperties, OnBoot and OnCreate are then
// called directly, and each test deletes its markers itself.
class PortalMarkerEntity : public PortalFixture {
protected:
  CPortalMarkerProperties *NewMarkerProperties(const QuatVect &qv) {
    CPortalMarkerProperties *pmp = static_cast<CPortalMarkerProperties *>(pf_pecMarker->CreateProperties());
    pmp->SetPlacement(qv);
    return pmp;
  }
  // Inserting at the front turns the sibling order round: the last box in the child list becomes
  // element 0. The expected table below relies on that order.
  static std::vector<CEditorPrimitiveRenderable *> Boxes(CAspect *pas) {
    std::vector<CEditorPrimitiveRenderable *> apepr;
    for (CAspect *pasChild = pas->as_pasFirstChild; pasChild != nullptr; pasChild = pasChild->as_pasNextSibling) {
      if (auto *pepr = dynamic_cast<CEditorPrimitiveRenderable *>(pasChild)) apepr.insert(apepr.begin(), pepr);
    }
    return apepr;
  }
};

}  // namespace

TEST_F(PortalMarkerEntity, ItMarksItsPlacementWithTwoOrangeBoxes) {
  const QuatVect qv(Quaternion::Identity(), Vector3f(1, 2, 3));
  CPortalMarkerProperties *pmp = NewMarkerProperties(qv);
  pmp->CEntityProperties::CreateEntity();
  CPortalMarkerEntity *pen = dynamic_cast<CPortalMarkerEntity *>(pmp->ep_penEntity);
  ASSERT_NE(pen, nullptr);
  CPortalMarkerRenderable *pre = pen->en_hre.Get();
  ASSERT_NE(pre, nullptr);
  EXPECT_EQ(pre->as_penOwner, pen);
  EXPECT_EQ(pre->GetAbsolutePlacement().v, qv.v);
  EXPECT_EQ(pen->en_henParent.Get(), nullptr);
  EXPECT_TRUE(pen->en_idParentPart.IsEmpty());
  const std::vector<CEditorPrimitiveRenderable *> apepr = Boxes(pre);
  // Has to stop the test on another count, since the loop indexes aboxes, which has two rows, by
  // apepr's size.
  ASSERT_EQ(apepr.size(), 2u);
  // Around z = 3 the 0.5 long box reaches from 2.75 to 3.25; the flat one, 0.1 thick at 2.8, from
  // 2.75 to 2.85, so both end at the same plane.
  const struct {
    Vector3f vSize;
    Vector3f vPosition;
  } aboxes[] = {{Vector3f(0.3f, 0.3f, 0.5f), Vector3f(1, 2, 3)}, {Vector3f(0.5f, 0.5f, 0.1f), Vector3f(1, 2, 2.8f)}};
  for (size_t i = 0; i < apepr.size(); i++) {
    EXPECT_EQ(apepr[i]->re_pdPrimitive.pd_prtType, PRT_BOX);
    EXPECT_EQ(apepr[i]->re_pdPrimitive.GetSize(), aboxes[i].vSize);
    EXPECT_EQ(apepr[i]->re_colColor, (COLOR)0xFFFF7F3FUL);
    EXPECT_EQ(apepr[i]->as_penOwner, pen);
    const Vector3f v = apepr[i]->GetAbsolutePlacement().v;
    EXPECT_NEAR(Length(v - aboxes[i].vPosition), 0.0f, 1e-5f) << i;
  }
  pen->Delete();
}

TEST_F(PortalMarkerEntity, ItRidesOnItsParentsMainAspectAndHangsOnItAgainAtBoot) {
  CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  CAspectTestParent *penParent = memNewTypedObject<CAspectTestParent>(mdTypeOf<CWitEntity>());
  phu->as_penOwner = penParent;
  penParent->atp_pas = phu;
  CPortalMarkerProperties *pmpParent = NewMarkerProperties(QuatVect::Identity());
  // These properties never create an entity. They are pointed at the test parent by hand, so that
  // the marker can find it through ep_pepParent.
  pmpParent->ep_penEntity = penParent;
  CPortalMarkerProperties *pmp = NewMarkerProperties(QuatVect::Identity());
  pmp->CEntityProperties::CreateEntity();
  CPortalMarkerEntity *pen = dynamic_cast<CPortalMarkerEntity *>(pmp->ep_penEntity);
  ASSERT_NE(pen, nullptr);
  pmp->ep_pepParent = pmpParent;
  pen->OnUpdateProperties(pmp);
  EXPECT_EQ(pen->en_hre.Get()->as_pasParent, phu);
  EXPECT_EQ(pen->en_henParent.Get(), penParent);
  // Only the aspect link is cut; en_henParent still names the parent. OnBoot gets no properties
  // and has to hang the renderable up again from what the entity kept.
  pen->en_hre.Get()->SetParent(nullptr);
  pen->OnBoot();
  EXPECT_EQ(pen->en_hre.Get()->as_pasParent, phu);
  // Without a parent's aspect it rides on nothing.
  penParent->atp_pas = nullptr;
  pen->OnUpdateProperties(pmp);
  EXPECT_EQ(pen->en_henParent.Get(), nullptr);
  pmp->ep_pepParent = nullptr;
  // The properties must let go of the parent before it is deleted below, and the renderable leaves
  // the hull before the hull's subtree goes.
  pmpParent->ep_penEntity = nullptr;
  pen->en_hre.Get()->SetParent(nullptr);
  pen->Delete();
  phu->DeleteSubtree();
  obDeleteObject(penParent);
}

TEST_F(PortalMarkerEntity, PropertiesOfAnotherClassReportOnceAndMakeNothing) {
  dbgRearmCodeGuardSites();
  const INDEX ctBefore = dbgGetCodeGuardReportCount();
  CPortalProperties *pp = NewPortalProperties();
  // The first round makes the one report, the second shows that the same site stays silent:
  // ctBefore + 1 after two refusals. Rearming the sites beforehand lets the report come even if an
  // earlier test already caused it.
  for (INDEX i = 0; i < 2; i++) {
    CPortalMarkerEntity *pen = new (mdTypeOf<CPortalMarkerEntity>()) CPortalMarkerEntity;
    wldAddEntity(pen);
    pen->OnCreate(pp);
    EXPECT_EQ(pen->en_hre.Get(), nullptr);
    pen->Delete();
  }
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctBefore + 1);
}
