// Path markers: the links their properties make in both directions, the
// routes they collect, and the visual they stand by.

#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/AI/Navigation/Markers/PathMarkerEntity.h"
#include "Game/AI/Navigation/Mesh/NavMeshMarkerEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <vector>

namespace {
class PathMarker : public EntityCommandsFixture {
protected:
  std::vector<CEntityProperties *> pm_apep;
  void TearDown(void) override {
    // The entities first: they may still name their properties.
    while (ecf_pwo->wo_cenEntities.Count() > 0) ecf_pwo->wo_cenEntities[0]->Delete();
    for (CEntityProperties *pep : pm_apep) obDeleteObject(pep);
    EntityCommandsFixture::TearDown();
  }
  template <class TProperties = CPathMarkerProperties>
  TProperties *NewProperties(CEntity *pen, const QuatVect &qv = QuatVect::Identity()) {
    TProperties *pep = new (mdTypeOf<TProperties>()) TProperties;
    pep->ep_qvPlacement = qv;
    pep->ep_penEntity = pen;
    pm_apep.push_back(pep);
    return pep;
  }
  // A marker made from its properties, which the test then edits.
  CPathMarkerEntity *NewMarker(CPathMarkerProperties **pppmp = nullptr, const QuatVect &qv = QuatVect::Identity()) {
    CPathMarkerEntity *pen = new (mdTypeOf<CPathMarkerEntity>()) CPathMarkerEntity;
    wldAddEntity(pen);
    CPathMarkerProperties *ppmp = NewProperties(pen, qv);
    pen->OnCreate(ppmp);
    if (pppmp != nullptr) *pppmp = ppmp;
    return pen;
  }
  static void Link(CPathMarkerProperties *ppmpFrom, CPathMarkerProperties *ppmpTo) {
    ppmpFrom->ep_hepNextMarker = Handle<CPathMarkerProperties>(ppmpTo);
    ppmpFrom->GetEntity()->OnUpdateProperties(ppmpFrom);
  }
  static std::vector<CPathMarkerEntity *> Route(CPathMarkerEntity *pen) {
    CPathMarkerRoute aRoute;
    pen->CollectRoute(aRoute);
    std::vector<CPathMarkerEntity *> apen;
    for (INDEX i = 0; i < aRoute.Count(); i++) apen.push_back(aRoute[i].Get());
    return apen;
  }
};

void ExpectNear(const Vector3f &v, const Vector3f &vExpected) {
  EXPECT_NEAR(v.x, vExpected.x, 1e-5f);
  EXPECT_NEAR(v.y, vExpected.y, 1e-5f);
  EXPECT_NEAR(v.z, vExpected.z, 1e-5f);
}
}  // namespace

TEST_F(PathMarker, LinkingAMarkerMakesItsNextOnePointBackAndAStaleLinkGoesAtTheNextUpdate) {
  CPathMarkerProperties *ppmpA, *ppmpB, *ppmpC;
  CPathMarkerEntity *penA = NewMarker(&ppmpA), *penB = NewMarker(&ppmpB), *penC = NewMarker(&ppmpC);
  EXPECT_EQ(ppmpA->ep_hepNextMarker.Get(), nullptr);
  Link(ppmpA, ppmpB);
  EXPECT_EQ(penA->en_henNextMarker.Get(), penB);
  EXPECT_EQ(penA->GetNextMarker(), penB);
  EXPECT_EQ(penB->en_henPrevMarker.Get(), penA);
  // A now leads to C: B's previous link is stale until B is updated.
  Link(ppmpA, ppmpC);
  EXPECT_EQ(penC->en_henPrevMarker.Get(), penA);
  EXPECT_EQ(penB->en_henPrevMarker.Get(), penA);
  penB->OnUpdateProperties(ppmpB);
  EXPECT_EQ(penB->en_henPrevMarker.Get(), nullptr);
  // Without a next marker in its properties a marker keeps its link.
  penA->en_henNextMarker = penB;
  ppmpA->ep_hepNextMarker = nullptr;
  penA->OnUpdateProperties(ppmpA);
  EXPECT_EQ(penA->en_henNextMarker.Get(), penB);
}

TEST_F(PathMarker, ALinkToSomethingThatIsNoPathMarkerIsEmptied) {
  CPathMarkerProperties *ppmpA, *ppmpB;
  CPathMarkerEntity *penA = NewMarker(&ppmpA);
  NewMarker(&ppmpB);
  Link(ppmpA, ppmpB);
  CNavMeshMarkerEntity *penOther = new (mdTypeOf<CNavMeshMarkerEntity>()) CNavMeshMarkerEntity;
  wldAddEntity(penOther);
  // Properties of a path marker whose entity is something else, and ones
  // without an entity.
  CPathMarkerProperties *ppmpOther = NewProperties(penOther);
  CPathMarkerProperties *ppmpNone = NewProperties(nullptr);
  for (CPathMarkerProperties *ppmp : {ppmpOther, ppmpNone}) {
    Link(ppmpA, ppmpB);
    ASSERT_NE(penA->en_henNextMarker.Get(), nullptr);
    Link(ppmpA, ppmp);
    EXPECT_EQ(penA->en_henNextMarker.Get(), nullptr);
  }
}

TEST_F(PathMarker, ARouteHoldsTheMarkerTheWayAheadAndTheWayBehindEachMarkerOnce) {
  const struct {
    const char *strCase;
    BOOL bLoop;
  } aCases[] = {{"straight chain", FALSE}, {"loop", TRUE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    CPathMarkerProperties *appmp[4];
    CPathMarkerEntity *apen[4];
    for (INDEX i = 0; i < 4; i++) apen[i] = NewMarker(&appmp[i]);
    for (INDEX i = 0; i < 3; i++) Link(appmp[i], appmp[i + 1]);
    if (c.bLoop) Link(appmp[3], appmp[0]);
    using VP = std::vector<CPathMarkerEntity *>;
    // From the second: itself, ahead to the end (or round to the first),
    // then behind what is not listed yet.
    EXPECT_EQ(Route(apen[1]), VP({apen[1], apen[2], apen[3], apen[0]}));
    EXPECT_EQ(Route(apen[0]), VP({apen[0], apen[1], apen[2], apen[3]}));
    EXPECT_EQ(Route(apen[3]), c.bLoop ? VP({apen[3], apen[0], apen[1], apen[2]})
                                      : VP({apen[3], apen[2], apen[1], apen[0]}));
    // A marker whose links lead back to itself only.
    CPathMarkerProperties *ppmpSelf;
    CPathMarkerEntity *penSelf = NewMarker(&ppmpSelf);
    Link(ppmpSelf, ppmpSelf);
    EXPECT_EQ(Route(penSelf), VP({penSelf}));
    // The list is emptied first.
    CPathMarkerRoute aRoute;
    apen[0]->CollectRoute(aRoute);
    penSelf->CollectRoute(aRoute);
    EXPECT_EQ(aRoute.Count(), 1);
  }
}

TEST_F(PathMarker, ANewMarkerShowsABoxAboveItWithAnArrowHeadAlongItsFacing) {
  // Banked a quarter turn: "above" is along the marker's own y axis.
  const Quaternion qTurn = mthAnglesToQuaternion(Vector3f(0.3f, 0.0f, 1.5707964f));
  const QuatVect qvAt(qTurn, Vector3f(3, 1, -2));
  CPathMarkerProperties *ppmp;
  CPathMarkerEntity *pen = NewMarker(&ppmp, qvAt);
  CEditorPrimitiveRenderable *peprBox = pen->en_hre.Get();
  ASSERT_NE(peprBox, nullptr);
  EXPECT_EQ(peprBox->re_pdPrimitive.pd_prtType, 1);
  EXPECT_EQ(peprBox->re_pdPrimitive.GetSize(), Vector3f(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(peprBox->re_colColor, 0xFFFF0000UL);
  EXPECT_EQ(peprBox->GetOwner(), pen);
  EXPECT_TRUE(peprBox->IsInitialized());
  ExpectNear(peprBox->GetAbsolutePlacement().v, Vector3f(3, 1, -2) + qTurn.Rotate(Vector3f(0, 0.25f, 0)));
  CEditorPrimitiveRenderable *peprHead = dynamic_cast<CEditorPrimitiveRenderable *>(peprBox->as_pasFirstChild);
  ASSERT_NE(peprHead, nullptr);
  EXPECT_EQ(peprHead->re_pdPrimitive.pd_prtType, 4);
  EXPECT_EQ(peprHead->re_pdPrimitive.GetSize(), Vector3f(0.5f, 0.6f, 0.5f));
  EXPECT_EQ(peprHead->re_colColor, 0xFFFF0000UL);
  EXPECT_EQ(peprHead->GetOwner(), pen);
  const QuatVect qvHead = peprHead->GetRelativePlacement();
  EXPECT_EQ(qvHead.v, Vector3f(0, 0, -0.55f));
  const Quaternion qPitch = mthAnglesToQuaternion(Vector3f(0, -1.5707964f, 0));
  EXPECT_NEAR(std::fabs(Dot(Vector4f(qvHead.q.x, qvHead.q.y, qvHead.q.z, qvHead.q.w),
                            Vector4f(qPitch.x, qPitch.y, qPitch.z, qPitch.w))), 1.0f, 1e-5f);
  // The cone's tip points along the marker's facing.
  ExpectNear(peprHead->GetAbsolutePlacement().q.Rotate(Vector3f(0, 1, 0)), qTurn.Rotate(Vector3f(0, 0, -1)));
  // The marker stands where it was placed, and moves its visual.
  ExpectNear(pen->GetPlacement().v, Vector3f(3, 1, -2));
  pen->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(5, 0, 5)));
  ExpectNear(peprBox->GetAbsolutePlacement().v, Vector3f(5, 0.25f, 5));
  ExpectNear(pen->GetPlacement().v, Vector3f(5, 0, 5));
  // The properties' colour; deleting the marker takes the visual along.
  ppmp->ep_colColor = 0xFF00FF00UL;
  pen->OnCreate(ppmp);
  ASSERT_NE(pen->en_hre.Get(), nullptr);
  EXPECT_EQ(pen->en_hre->re_colColor, 0xFF00FF00UL);
  Handle<CEditorPrimitiveRenderable> hepr = pen->en_hre;
  pen->Delete();
  EXPECT_EQ(hepr.Get(), nullptr);
}

TEST_F(PathMarker, AMarkerMadeWithoutPropertiesStandsWherePlacedAndAtTheOriginBefore) {
  CPathMarkerEntity *pen = new (mdTypeOf<CPathMarkerEntity>()) CPathMarkerEntity;
  wldAddEntity(pen);
  EXPECT_EQ(pen->en_hre.Get(), nullptr);
  EXPECT_EQ(pen->GetPlacement().v, Vector3f(0, 0, 0));
  pen->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(10, 0, 10)));
  ASSERT_NE(pen->en_hre.Get(), nullptr);
  EXPECT_EQ(pen->en_hre->re_colColor, 0xFFFF0000UL);
  ExpectNear(pen->GetPlacement().v, Vector3f(10, 0, 10));
  EXPECT_EQ(pen->GetPlacementFor(nullptr).v, pen->GetPlacement().v);
}
