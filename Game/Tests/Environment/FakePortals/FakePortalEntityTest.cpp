// The fake portal in a test world with a hall and a cellar: which portals
// its model flags, with what, when the flags go, its editor box, and the
// located-polygon marks it uses.

#include "Game/Environment/FakePortals/FakePortalEntity.h"
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/ModelComponent.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Variant/Variant.h"
#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include "Engine/Rendering/Domains/VisibilityPolyMarks.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/Tests/Support/VisibilityRooms.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Worlds/World.h"
#include <limits>

namespace {

// Builds a small visibility domain in the test world and keeps the indices of its interesting
// polygons, so tests can read their flags directly. The entity works on the same domain: when it
// is placed or its model moves, it flags the dynamic portals near the model and keeps locators to
// them, and when it is deleted it uses those locators to clear the flags.
class FakePortal : public EntityCommandsFixture {
protected:
  CEntityClass *fp_pec = nullptr;
  INDEX fp_iHall = -1;
  // Polygons of both sides of the portals, and a wall of the hall.
  INDEX fp_aiDynamic[2] = {-1, -1};
  INDEX fp_aiPlain[2] = {-1, -1};
  INDEX fp_iWall = -1;
  // Properties read from a stream belong to the test. They are held here so that TearDown can
  // delete them when an assertion ends the test early; a test that deletes them itself must set
  // this back to null.
  CEntityProperties *fp_pepRead = nullptr;

  // A hall and a cellar joined by a dynamic opening (x = 10, y 0..3,
  // z 4..6) and a plain one beside it (z 7..9).
  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    gmForgetValueRepairReports();
    fp_pec = RegisterClass("CFakePortalEntity", "CFakePortalProperties", 0x18024);
    CVisibilityRooms vr(Domain());
    fp_iHall = vr.GetRoomNode(vr.AddRoom("Hall", Box3f(0, 0, 0, 10, 4, 10)));
    const INDEX iCellar = vr.GetRoomNode(vr.AddRoom("Cellar", Box3f(10, 0, 0, 20, 4, 10)));
    // The box is flat in x, lying in the wall that both rooms share. Only this opening gets the
    // dynamic flag; the one below keeps the default flags.
    const INDEX iDynamic = vr.AddPortal(fp_iHall, iCellar, Box3f(10, 0, 4, 10, 3, 6), VPF_DYNAMIC_PORTAL);
    const INDEX iPlain = vr.AddPortal(fp_iHall, iCellar, Box3f(10, 0, 7, 10, 3, 9));
    vr.Build();
    // A portal has one polygon in each room. Their indices are fetched after Build, when the
    // domain's polygons are in place.
    for (INDEX iSide = 0; iSide < 2; iSide++) {
      fp_aiDynamic[iSide] = vr.GetPortalPolygon(iDynamic, iSide);
      fp_aiPlain[iSide] = vr.GetPortalPolygon(iPlain, iSide);
    }
    // A wall of the hall above the dynamic opening (it has the corner
    // (10, 3, 6)) says it is a dynamic portal but leads nowhere.
    const CVisibilityNode &vn = Domain().vd_avnNodes[fp_iHall];
    // The domain keeps the polygons of all nodes in one array, and the offset says where the
    // hall's begin. The search ends at the first match.
    for (INDEX i = 0; i < vn.vn_ctPolygonCount && fp_iWall < 0; i++) {
      const INDEX iPolygon = vn.vn_ulPolygonOffset + i;
      const CVisibilityPolygon &vp = Domain().vd_avpPolygons[iPolygon];
      // The opening has the corner (10, 3, 6) too, so polygons with another side must be skipped
      // or the portal itself could be taken for the wall.
      if (vp.vp_iOtherPortal != -1) continue;
      for (INDEX iPoint = 0; iPoint < vp.vp_ctPoints; iPoint++) {
        if (Domain().vd_avPoints[vp.vp_iPointOffset + iPoint] == Vector3f(10, 3, 6)) fp_iWall = iPolygon;
      }
    }
    ASSERT_GE(fp_iWall, 0);
    // This makes the wall a decoy: it has the flag and the right position, so only the missing
    // other side can keep the entity from marking it.
    Domain().vd_avpPolygons[fp_iWall].vp_ulFlags |= VPF_DYNAMIC_PORTAL;
  }
  void TearDown(void) override {
    if (fp_pepRead != nullptr) obDeleteObject(fp_pepRead);
    gmForgetValueRepairReports();
    EntityCommandsFixture::TearDown();
  }
  CVisibilityDomain &Domain(void) { return *ecf_pwo->wo_pvdVisibility; }
  CVisibilityPolygon &Polygon(INDEX iPolygon) { return Domain().vd_avpPolygons[iPolygon]; }
  BOOL IsFlagged(INDEX iPolygon) { return (Polygon(iPolygon).vp_ulFlags & VPF_FAKE_PORTAL) != 0; }

  // Properties of a model whose box is the one given, placed there.
  CFakePortalProperties *NewProperties(const Vector3f &vPosition, const Box3f &box = Box3f(-1, -1, -1, 1, 1, 1)) {
    CFakePortalProperties *pfpp = static_cast<CFakePortalProperties *>(fp_pec->CreateProperties());
    Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
    // The mesh is empty, so the bounding box is written by hand. It is what decides which portals
    // count as near.
    pmc->AddMesh(CMesh::CreateObject());
    pmc->mc_boxBoundingBox = box;
    pfpp->ep_pmcModel = pmc;
    pfpp->SetPlacement(QuatVect(Quaternion::Identity(), vPosition));
    return pfpp;
  }
  CFakePortalEntity *Place(CFakePortalProperties *pfpp) {
    pfpp->CEntityProperties::CreateEntity();
    CFakePortalEntity *pen = dynamic_cast<CFakePortalEntity *>(pfpp->ep_penEntity);
    EXPECT_NE(pen, nullptr);
    return pen;
  }
};

}  // namespace

// In the first row the box begins at y 3.05 and z 6.05, which misses the corner by 0.05 on both
// axes and still counts. In the second it begins at 3.2 and 6.2, misses by 0.2 and does not, so
// the margin lies between the two. In the third it spans y 1.5 to 3.5 and z 4 to 6 and holds the
// upper corners.
TEST_F(FakePortal, AModelNearOneVertexOfADynamicPortalFlagsBothItsSides) {
  // The opening's corner (10, 3, 6); the box reaches 1 from its centre.
  const struct {
    Vector3f vPosition;
    BOOL bFlagged;
  } acase[] = {
    {Vector3f(10, 4.05f, 7.05f), TRUE},   // 0.05 short of the corner: within the margin
    {Vector3f(10, 4.2f, 7.2f), FALSE},    // 0.2 short, though the portal's plane crosses the box
    {Vector3f(10, 2.5f, 5.0f), TRUE},     // round the opening's upper edge
  };
  for (const auto &c : acase) {
    SCOPED_TRACE(c.vPosition.y);
    CFakePortalEntity *pen = Place(NewProperties(c.vPosition));
    ASSERT_NE(pen, nullptr);
    // The entity remembers which build its locators belong to; the rebuild test below depends on
    // this number.
    EXPECT_EQ(pen->en_ulVisibilityAge, Domain().vd_ulBuildAge);
    EXPECT_EQ(pen->en_avplFakePortals.Count(), c.bFlagged ? 2 : 0);
    for (INDEX iSide = 0; iSide < 2; iSide++) {
      EXPECT_EQ(IsFlagged(fp_aiDynamic[iSide]), c.bFlagged);
      // In the first row the box also comes within 0.05 of the plain opening's corner (10, 3, 7),
      // so there only the missing dynamic flag keeps that opening out.
      EXPECT_FALSE(IsFlagged(fp_aiPlain[iSide]));
      if (!c.bFlagged) continue;
      const CVisPolyExtraData *ped = Polygon(fp_aiDynamic[iSide]).vp_pvpedExtraData;
      ASSERT_NE(ped, nullptr);
      EXPECT_EQ(ped->vped_vVisPolyPosition, c.vPosition);
      // The default of ep_fMinDistance, which this test leaves unchanged.
      EXPECT_EQ(ped->vped_fFakePortalDistance, 10.0f);
      EXPECT_EQ(ped->vped_ulUsageFlags, VPED_USAGE_FAKE_PORTAL);
    }
    EXPECT_FALSE(IsFlagged(fp_iWall));
    // The flags, and their extra data, go with the entity.
    pen->Delete();
    // All rows share one domain, so a flag left over from the first row would spoil the second,
    // which expects none.
    for (INDEX iSide = 0; iSide < 2; iSide++) {
      EXPECT_FALSE(IsFlagged(fp_aiDynamic[iSide]));
      EXPECT_EQ(Polygon(fp_aiDynamic[iSide]).vp_pvpedExtraData, nullptr);
    }
  }
}

TEST_F(FakePortal, TheModelsDistanceIsMeasuredFromItsPositionAndANegativeOneIsStoredAsZero) {
  CFakePortalProperties *pfpp = NewProperties(Vector3f(10, 2.5f, 5));
  pfpp->ep_fMinDistance = -5.0f;
  CFakePortalEntity *pen = Place(pfpp);
  ASSERT_NE(pen, nullptr);
  CModelRenderable *pmr = pfpp->GetModelRenderable();
  ASSERT_NE(pmr, nullptr);
  EXPECT_EQ(pmr, pen->GetModelRenderable());
  EXPECT_FALSE(pmr->mr_bBoxDistance);
  // The renderable keeps the negative distance as it was set; only the value stored with the
  // portal polygons is raised to 0.
  EXPECT_EQ(pmr->mr_fMinDistance, -5.0f);
  for (INDEX iSide = 0; iSide < 2; iSide++) {
    ASSERT_TRUE(IsFlagged(fp_aiDynamic[iSide]));
    EXPECT_EQ(Polygon(fp_aiDynamic[iSide]).vp_pvpedExtraData->vped_fFakePortalDistance, 0.0f);
  }
  pen->Delete();
}

TEST_F(FakePortal, AfterARebuildTheOldLocatorsAreDroppedUntouched) {
  CFakePortalEntity *pen = Place(NewProperties(Vector3f(10, 2.5f, 5)));
  ASSERT_NE(pen, nullptr);
  ASSERT_TRUE(IsFlagged(fp_aiDynamic[0]));
  // Only the build age moves on; the polygons and their flags stay as they were. That lets the
  // test see whether the entity still reaches them through its old locators.
  Domain().OnDataChanged();
  const ULONG ulAge = Domain().vd_ulBuildAge;
  // Moved into the middle of the hall: linked again, near no portal.
  pen->en_pecoModel->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(5, 2, 5)));
  // At (5, 2, 5) the box ends at x = 6, four units short of the wall with the openings, so nothing
  // new is listed and the old entries are gone.
  EXPECT_EQ(pen->en_avplFakePortals.Count(), 0);
  EXPECT_EQ(pen->en_ulVisibilityAge, ulAge);
  // Locators of an earlier build may point at different polygons after a rebuild, so the entity
  // forgets them and does not clear flags through them.
  for (INDEX iSide = 0; iSide < 2; iSide++) EXPECT_TRUE(IsFlagged(fp_aiDynamic[iSide]));
  // Back over the opening: the new build's polygons are flagged and listed.
  pen->en_pecoModel->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(10, 2.5f, 5)));
  // The flags were still set from before the rebuild, so the count is what proves that the portal
  // was marked anew. Without these new entries the deletion below could not clear the flags.
  EXPECT_EQ(pen->en_avplFakePortals.Count(), 2);
  pen->Delete();
  for (INDEX iSide = 0; iSide < 2; iSide++) EXPECT_FALSE(IsFlagged(fp_aiDynamic[iSide]));
}

TEST_F(FakePortal, TheEditorBoxIsTheStretchedModelBoxUnderTheModel) {
  CFakePortalProperties *pfpp = NewProperties(Vector3f(10, 2.5f, 5), Box3f(-1, 0, -0.5f, 1, 2, 0.5f));
  pfpp->ep_vStretch = Vector3f(2, -1, 1);
  // The stretch is applied to each axis: x from -1..1 to -2..2, and y from 0..2 to 0..-2. The
  // negative factor swaps the ends, which must be put back in order to give -2..0.
  EXPECT_EQ(pfpp->GetEditorBox(), Box3f(-2, -2, -0.5f, 2, 0, 0.5f));
  Vector3f vSize;
  EXPECT_TRUE(pfpp->GetEditorSize(vSize));
  // The editor size is the stretch itself with its sign, not the extent of the box, so
  // SetEditorSize further down can write it straight back.
  EXPECT_EQ(vSize, Vector3f(2, -1, 1));
  CFakePortalEntity *pen = Place(pfpp);
  ASSERT_NE(pen, nullptr);
  CEditorPrimitiveRenderable *pepr = pen->en_hre.Get();
  ASSERT_NE(pepr, nullptr);
  EXPECT_EQ(pepr->re_pdPrimitive.pd_prtType, PRT_BOX);
  EXPECT_EQ(pepr->re_pdPrimitive.GetSize(), Vector3f(4, 2, 1));
  EXPECT_EQ(pepr->re_colColor, FAKE_PORTAL_BOX_COLOR);
  EXPECT_EQ(pepr->as_penOwner, pen);
  EXPECT_EQ(pepr->as_pasParent, pfpp->GetModelRenderable());
  // The stretched box has its centre at (0, -1, 0). Added to the model's position (10, 2.5, 5)
  // this gives (10, 1.5, 5), so the primitive is shifted under its parent instead of sitting on
  // the parent's origin.
  EXPECT_NEAR(Length(pepr->GetAbsolutePlacement().v - Vector3f(10, 1.5f, 5)), 0.0f, 1e-5f);
  EXPECT_TRUE(pfpp->SetEditorSize(Vector3f(3, 4, 5)));
  EXPECT_EQ(pfpp->ep_vStretch, Vector3f(3, 4, 5));
  pen->Delete();
  EXPECT_EQ(pen->en_hre.Get(), nullptr);
  EXPECT_EQ(pen->en_pecoModel, nullptr);

  // Without a model the box is empty; the editor opens the mesh editor.
  CFakePortalProperties *pfppEmpty = static_cast<CFakePortalProperties *>(fp_pec->CreateProperties());
  EXPECT_EQ(pfppEmpty->GetEditorBox(), Box3f::Empty());
  EXPECT_EQ(pfppEmpty->GetModelRenderable(), nullptr);
  CString strCommand;
  CVariantList vl;
  EXPECT_TRUE(pfppEmpty->GetExecutionCommand_EDT(strCommand, vl));
  EXPECT_STREQ(strCommand.ConstData(), "Command.SwitchToEditor");
  ASSERT_EQ(vl.vl_avnt.Count(), 1);
  EXPECT_STREQ(vl.vl_avnt[0].GetString().ConstData(), "Mesh editor");
  EXPECT_FALSE(pfppEmpty->ScriptGetExecutionCommand(nullptr, &vl));
}

TEST_F(FakePortal, MarksOfLocatorsOutsideTheDomainReportOncePerOperation) {
  dbgRearmCodeGuardSites();
  const INDEX ctBefore = dbgGetCodeGuardReportCount();
  const INDEX ctHall = Domain().vd_avnNodes[fp_iHall].vn_ctPolygonCount;
  // Node before the first, node after the last, polygon just past the end of the hall's polygons,
  // and polygon before the first.
  const VisPolyLocator avpl[] = {{-1, 0}, {2, 0}, {fp_iHall, ctHall}, {fp_iHall, -1}};
  for (const VisPolyLocator &vpl : avpl) {
    EXPECT_FALSE(renMarkFakePortal(&Domain(), vpl, Vector3f(0, 0, 0), 1.0f));
    renUnmarkFakePortal(&Domain(), vpl);
  }
  // Marking and unmarking each failed four times but reported once, which makes two.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctBefore + 2);
  // A null domain is reported separately from a bad locator, again once for each function. The
  // second pass shows that repeating it adds nothing, so the total rises from 2 to 4.
  for (INDEX i = 0; i < 2; i++) {
    EXPECT_FALSE(renMarkFakePortal(nullptr, VisPolyLocator{fp_iHall, 0}, Vector3f(0, 0, 0), 1.0f));
    renUnmarkFakePortal(nullptr, VisPolyLocator{fp_iHall, 0});
  }
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctBefore + 4);
  // A polygon without another side is no portal to mark.
  const INDEX iWallLocal = fp_iWall - (INDEX)Domain().vd_avnNodes[fp_iHall].vn_ulPolygonOffset;
  // A locator counts polygons within its node, while fp_iWall is an index into the whole domain;
  // that is why the node's offset was subtracted.
  EXPECT_FALSE(renMarkFakePortal(&Domain(), VisPolyLocator{fp_iHall, iWallLocal}, Vector3f(0, 0, 0), 1.0f));
  EXPECT_FALSE(IsFlagged(fp_iWall));
}

TEST_F(FakePortal, ReadValuesThatAreNoNumbersTakeTheirDefaults) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  for (FLOAT fBad : {fNaN, fInf, -fInf}) {
    SCOPED_TRACE(fBad);
    CFakePortalProperties *pfpp = new (mdTypeOf<CFakePortalProperties>()) CFakePortalProperties;
    pfpp->ep_fMinDistance = fBad;
    // Only y is bad. The expected (2, 1, 3) shows that each component is repaired by itself and
    // the good ones are kept.
    pfpp->ep_vStretch = Vector3f(2, fBad, 3);
    CExceptionContext ec;
    CStream strm;
    strm.CreateMemoryStream();
    mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CFakePortalProperties>(), pfpp);
    // The written object is gone before the reading starts, so the checked values can only come
    // from the stream.
    obDeleteObject(pfpp);
    // Writing leaves the position at the end of the data, so the stream has to be rewound before
    // it is read.
    strm.SetPos_t(ec, 0);
    const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
    // Writing, seeking and reading share one context, so this check covers all three.
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
    // The reader returns an untyped pointer with its type beside it, so the type must be confirmed
    // before the cast.
    ASSERT_EQ(mp.mp_pdtDataType, mdTypeOf<CFakePortalProperties>());
    CFakePortalProperties *pfppRead = static_cast<CFakePortalProperties *>(mp.mp_pvObject);
    fp_pepRead = pfppRead;
    EXPECT_EQ(pfppRead->ep_fMinDistance, 10.0f);
    EXPECT_EQ(pfppRead->ep_vStretch, Vector3f(2, 1, 3));
    obDeleteObject(fp_pepRead);
    fp_pepRead = nullptr;
    // Each bad value starts without the reports of the one before.
    gmForgetValueRepairReports();
  }
}
