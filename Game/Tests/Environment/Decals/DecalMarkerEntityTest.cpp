// The decal marker in a world: its decal cut onto a floor model and taken
// off again, the identifiers it takes from the world's counter, the
// entities it records, the held updates, the clip angle's limits, the
// editor arrow and box, and markers read from old data.

#include "Game/Tests/Support/ReadBackInFormat.h"
#include "Game/Environment/Decals/DecalMarkerEntity.h"
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Model/Instances/ModelDecalHolder.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Rendering/Decals/ModelDecals.h"
#include "Engine/Rendering/Decals/RenderablesInCube.h"
#include "Engine/Rendering/Domains/DecalDomain.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/Tests/Support/TestModels.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

// Places decal markers over a small floor model and checks the cut geometry, the identifiers and
// the recorded targets after each change. The fixture installs the model decal projection and
// builds the floor and a decal configuration; NewProperties and Place then make a marker, and
// FloorTriangles counts what lies on the floor under its identifier. Two globals steer the
// results: the projection function, which one test swaps for DmtCollector, and
// dcl_iDynamicUpdateLevel, which decides whether initialisation and updates project. TearDown puts
// both back, so a test may change them freely.
class CDmtShader : public CShader {
public:
  explicit CDmtShader(SShaderArgsPrototype *psap) { sh_psapPrototype = psap; }
  INDEX Render(CShaderArgs *, ULONG) override { return 1; }
};

// The clip angles (degrees) a stand-in projection was given.
std::vector<FLOAT> _afDmtClipDegrees;
// Adds no target, so a marker placed under it has nothing to record and the test reads only the
// angle that was passed.
void DmtCollector(INDEX, CDecalConfig *, const Matrix34f &, const Box2f &, FLOAT fClip, FLOAT, const Vector2f &,
                  CStaticStackArray<SDecalTarget> &) {
  _afDmtClipDegrees.push_back(fClip);
}

// A world with a 4 m square floor model (16 cells, lying in y = 0 at the
// origin, taking decals) placed as a static model, and a 1 m decal. Puts
// back the projection, the update level and the decal build data.
class DecalMarker : public EntityCommandsFixture {
protected:
  CCurrentDevice dm_cd;
  CEntityClass *dm_pecMarker = nullptr;
  CEntityClass *dm_pecModel = nullptr;
  // Read when the fixture is constructed, before SetUp installs another projection, so that
  // TearDown can put the earlier one back.
  FDecalCollector *dm_pfnCollector = renGetDecalCollector();
  // Level 1 projects at initialisation and holds later updates; level 2 holds both.
  const INDEX dm_iUpdateLevel = dcl_iDynamicUpdateLevel;
  Ptr<CDmtShader> dm_psh;
  Ptr<CShaderPreset> dm_psp;
  Ptr<CModelConfiguration> dm_pmc;
  Ptr<CDecalConfig> dm_pdc;
  CStaticModelProperties *dm_psmp = nullptr;
  // Not owned: it goes with the floor entity. A test that deletes the floor clears this pointer
  // and must not call FloorTriangles afterwards, which reads through it.
  CModelInstance *dm_pmiFloor = nullptr;

  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    dm_pecMarker = RegisterClass("CDecalMarkerEntity", "CDecalMarkerProperties", 0x18027);
    dm_pecModel = RegisterClass("CStaticModelEntity", "CStaticModelProperties", 0xA);
    renSetDecalCollector(renCollectModelDecals);
    dm_psh = memNewTypedObject<CDmtShader>(mdTypeOf<CShader>(), shaObtainArgsPrototype<CDefaultShaderArgs>());
    dm_psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
    dm_psp->sc_ascShaderConfigs.New(1);
    dm_psp->sc_ascShaderConfigs[0].sc_pshShader = dm_psh.Get();
    dm_psp->sc_ascShaderConfigs[0].sc_pspParams = dm_psh->GetDefaultArgs()->Clone();
    // The floor's edges are at -2 and 2, with 4 cells a side; the positions used in the tests rely
    // on this.
    dm_pmc = tstNewModelConfiguration(tstNewGridMesh(2.0f, 4, FALSE, dm_psp), 1000.0f);
    dm_pdc = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
    dm_psmp = static_cast<CStaticModelProperties *>(dm_pecModel->CreateProperties());
    dm_psmp->ep_pmcModel = dm_pmc;
    Place(dm_psmp);
    auto *pensm = dynamic_cast<CStaticModelEntity *>(dm_psmp->ep_penEntity);
    CModelRenderable *pmr = pensm != nullptr ? pensm->GetModelRenderable() : nullptr;
    ASSERT_NE(pmr, nullptr);
    // Set before a marker is placed, since the floor must already take decals when the projection
    // looks for models.
    pmr->as_ulFlags |= ASF_DYNAMIC_DECALS;
    dm_pmiFloor = pmr->GetModelInstance();
  }
  void TearDown(void) override {
    gmForgetValueRepairReports();
    dcl_iDynamicUpdateLevel = dm_iUpdateLevel;
    renSetDecalCollector(dm_pfnCollector);
    // The world goes down first, while the model, decal and shader are still held here; they are
    // then released from the model back to the shader.
    EntityCommandsFixture::TearDown();
    dm_pdc = nullptr;
    dm_pmc = nullptr;
    dm_psp = nullptr;
    dm_psh = nullptr;
    dcl_dbdBuildData.Clear();
  }

  // The decal lies on the floor at x, its z axis up.
  CDecalMarkerProperties *NewProperties(FLOAT fX = 0.0f) {
    CDecalMarkerProperties *pdmp = static_cast<CDecalMarkerProperties *>(dm_pecMarker->CreateProperties());
    // A pitch of minus a quarter turn carries the marker's z onto the world's y.
    pdmp->ep_qvPlacement =
      QuatVect(mthAnglesToQuaternion(Vector3f(0, -std::numbers::pi_v<FLOAT> / 2, 0)), Vector3f(fX, 0, 0));
    // The markers share this one configuration, so a size changed through one marker's properties
    // changes it for the others too.
    pdmp->ep_pdcDecal = dm_pdc;
    return pdmp;
  }
  // Calls CreateEntity of the base class by name, which bypasses any override; the cast gives null
  // when no marker was made. This function would hide the fixture's own Place, which SetUp needs
  // for the floor, without the using declaration below.
  static CDecalMarkerEntity *Place(CDecalMarkerProperties *pdmp) {
    pdmp->CEntityProperties::CreateEntity();
    return dynamic_cast<CDecalMarkerEntity *>(pdmp->ep_penEntity);
  }
  using EntityCommandsFixture::Place;
  // A reference, so a test can preset it. It holds the last identifier given out: a projection
  // takes the counter plus 1 and stores that back only when it hits something.
  INDEX &Counter(void) { return ecf_pwo->wo_pddDecals->dd_iDecalID; }
  // The floor's decal triangles under the identifier.
  INDEX FloorTriangles(ULONG ulDecalID) {
    // The instance may have no decal holder, and neither may a part of it; both count as 0
    // triangles.
    CModelDecalHolder *pmdh = dm_pmiFloor->mi_pmdhDecals;
    INDEX ct = 0;
    for (INDEX s = 0; pmdh != nullptr && s < pmdh->mdh_csdh.Count(); s++) {
      const CDecalHolder *pdh = pmdh->mdh_csdh[s]->sdh_pdh;
      for (INDEX b = 0; pdh != nullptr && b < pdh->dh_cdtbBatches.Count(); b++) {
        const CDecalTypeBatch &dtb = *pdh->dh_cdtbBatches[b];
        for (INDEX d = 0; d < dtb.m_adgDecals.Count(); d++) {
          if (dtb.m_adgDecals[d].dg_ulDecalID == ulDecalID) ct += dtb.m_adgDecals[d].dg_ctTriangles;
        }
      }
    }
    return ct;
  }
};

}  // namespace

TEST_F(DecalMarker, PropertiesStartWithTheirDefaultsAndSizeTheStretch) {
  CDecalMarkerProperties *pdmp = static_cast<CDecalMarkerProperties *>(dm_pecMarker->CreateProperties());
  EXPECT_EQ(pdmp->ep_pdcDecal.Get(), nullptr);
  EXPECT_EQ(pdmp->ep_fClipAngle, 89.0f);
  EXPECT_EQ(pdmp->ep_boxUV, Box2f(0, 0, 1, 1));
  EXPECT_EQ(pdmp->ep_vStretch, Vector2f(1, 1));
  EXPECT_EQ(pdmp->ep_ahepTargets.Count(), 0);
  // The box is a unit square about the marker in x and y, and reaches up to 2.25, the far end of
  // the arrow's shaft.
  EXPECT_EQ(pdmp->GetEditorBox(), Box3f(-0.5f, -0.5f, 0.0f, 0.5f, 0.5f, 2.25f));
  EXPECT_TRUE(pdmp->SetEditorSize(Vector3f(2, 3, 4)));
  // Only x and y go into the stretch; the z of 4 is dropped, and the size reads back with a z of
  // 1.
  EXPECT_EQ(pdmp->ep_vStretch, Vector2f(2, 3));
  Vector3f vSize(0, 0, 0);
  EXPECT_TRUE(pdmp->GetEditorSize(vSize));
  EXPECT_EQ(vSize, Vector3f(2, 3, 1));
  EXPECT_EQ(static_cast<CDataType_Struct *>(mdTypeOf<CDecalMarkerProperties>())->dtst_idDisplayName,
            IDENT("Decal marker"));
}

TEST_F(DecalMarker, ADecalOnTheFloorRecordsItsModelAndComesOffWhenMovedOrDeleted) {
  Counter() = 40;
  CDecalMarkerProperties *pdmp = NewProperties();
  CDecalMarkerEntity *pen = Place(pdmp);
  ASSERT_NE(pen, nullptr);
  // Initialisation and the update after it each project: the second takes
  // the first off and takes the next identifier.
  const ULONG ulFirst = pen->en_ulDecalID;
  // From 40, initialisation takes 41 and the update 42; the next check asks only for 41 or more,
  // so it does not depend on how many projections ran.
  EXPECT_EQ(Counter(), (INDEX)ulFirst);
  EXPECT_GE(ulFirst, 41u);
  // One entry after two projections: the list is refilled, not added to.
  ASSERT_EQ(pen->en_ahmiTargets.Count(), 1);
  EXPECT_EQ(pen->en_ahmiTargets[0].Get(), dm_pmiFloor);
  EXPECT_GT(FloorTriangles(ulFirst), 0);
  ASSERT_EQ(pdmp->ep_ahepTargets.Count(), 1);
  // The two lists differ in kind: the entity records the model instance, the properties record the
  // model's own properties.
  EXPECT_EQ(pdmp->ep_ahepTargets[0].Get(), dm_psmp);

  // A second marker has geometry under its own identifier.
  CDecalMarkerEntity *penSecond = Place(NewProperties(1.0f));
  ASSERT_NE(penSecond, nullptr);
  EXPECT_NE(penSecond->en_ulDecalID, ulFirst);
  EXPECT_GT(FloorTriangles(penSecond->en_ulDecalID), 0);

  // Moved: the old decal goes before the new one is cut.
  pdmp->ep_qvPlacement.v = Vector3f(-1, 0, 0);
  pen->OnUpdateProperties(pdmp);
  EXPECT_EQ(FloorTriangles(ulFirst), 0);
  EXPECT_EQ(pen->en_ulDecalID, (ULONG)Counter());
  EXPECT_GT(FloorTriangles(pen->en_ulDecalID), 0);
  EXPECT_EQ(pen->en_ahmiTargets.Count(), 1);
  EXPECT_EQ(pdmp->ep_ahepTargets.Count(), 1);

  // No decal: the old one goes, nothing is cut and the identifier stays.
  const ULONG ulMoved = pen->en_ulDecalID;
  pdmp->ep_pdcDecal = nullptr;
  pen->OnUpdateProperties(pdmp);
  EXPECT_EQ(FloorTriangles(ulMoved), 0);
  // The identifier stays though nothing lies under it any more, so it alone does not tell that a
  // marker has a decal; the target list does.
  EXPECT_EQ(pen->en_ulDecalID, ulMoved);
  EXPECT_EQ(pen->en_ahmiTargets.Count(), 0);
  EXPECT_EQ(pdmp->ep_ahepTargets.Count(), 0);

  // Deleted: its decal goes; a model deleted first is skipped.
  const ULONG ulSecond = penSecond->en_ulDecalID;
  penSecond->Delete();
  EXPECT_EQ(FloorTriangles(ulSecond), 0);
  pdmp->ep_pdcDecal = dm_pdc;
  pen->OnUpdateProperties(pdmp);
  ASSERT_EQ(pen->en_ahmiTargets.Count(), 1);
  dm_psmp->ep_penEntity->Delete();
  dm_pmiFloor = nullptr;
  pen->Delete();
  // The marker is read after Delete, so this relies on deletion leaving the object in memory for
  // now.
  EXPECT_EQ(pen->en_ahmiTargets.Count(), 0);
  EXPECT_EQ(pen->en_hre.Get(), nullptr);
}

TEST_F(DecalMarker, AProjectionThatHitsNothingLeavesTheCounter) {
  Counter() = 7;
  CDecalMarkerEntity *penMiss = Place(NewProperties(50.0f));
  ASSERT_NE(penMiss, nullptr);
  // At x = 50 the decal is far beyond the floor's edge at 2. It took 7 + 1 = 8, but with no target
  // the 8 is not stored in the counter, so the next marker, which hits, gets 8 as well.
  EXPECT_EQ(penMiss->en_ulDecalID, 8u);
  EXPECT_EQ(penMiss->en_ahmiTargets.Count(), 0);
  EXPECT_EQ(Counter(), 7);
  CDecalMarkerProperties *pdmpHit = NewProperties();
  pdmpHit->ep_pdcDecal->dc_vSize = Vector2f(0.5f, 0.5f);
  dcl_iDynamicUpdateLevel = 1;  // projected once, at initialisation
  CDecalMarkerEntity *penHit = Place(pdmpHit);
  ASSERT_NE(penHit, nullptr);
  EXPECT_EQ(penHit->en_ulDecalID, 8u);
  EXPECT_EQ(Counter(), 8);
  // Without a world: the code guard, once, and identifier -1.
  Ptr<CWorld> pwoHeld = ecf_pwo;
  // The extra pointer above holds the world while it is not the current one.
  wldSetCurrentWorld(nullptr, FALSE);
  // A guard site reports once until it is rearmed, so a report made earlier would otherwise hide
  // this one.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  dcl_iDynamicUpdateLevel = 0;
  penHit->ProjectDecal(pdmpHit);
  EXPECT_EQ(penHit->en_ulDecalID, (ULONG)-1);
  EXPECT_EQ(penHit->en_ahmiTargets.Count(), 0);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  // Put back here so that the teardown finds the world current again.
  wldSetCurrentWorld(ecf_pwo, FALSE);
}

TEST_F(DecalMarker, HeldUpdatesKeepTheOldDecalOrProjectNothing) {
  dcl_iDynamicUpdateLevel = 1;
  CDecalMarkerProperties *pdmp = NewProperties();
  CDecalMarkerEntity *pen = Place(pdmp);
  ASSERT_NE(pen, nullptr);
  const ULONG ulID = pen->en_ulDecalID;
  EXPECT_GT(FloorTriangles(ulID), 0);
  pdmp->ep_qvPlacement.v = Vector3f(1, 0, 0);
  pen->OnUpdateProperties(pdmp);
  // The move to x = 1 is held: identifier, triangles and target stay those of the decal cut at x =
  // 0, although the properties already have the new place.
  EXPECT_EQ(pen->en_ulDecalID, ulID);
  EXPECT_GT(FloorTriangles(ulID), 0);
  EXPECT_EQ(pen->en_ahmiTargets.Count(), 1);

  dcl_iDynamicUpdateLevel = 2;
  const INDEX iCounter = Counter();
  CDecalMarkerEntity *penNew = Place(NewProperties(-1.0f));
  ASSERT_NE(penNew, nullptr);
  // -1 stands for no identifier, as it does after a projection without a world.
  EXPECT_EQ(penNew->en_ulDecalID, (ULONG)-1);
  EXPECT_EQ(penNew->en_ahmiTargets.Count(), 0);
  EXPECT_EQ(Counter(), iCounter);
}

TEST_F(DecalMarker, TheClipAngleIsClampedAndReachesTheProjectionInRadians) {
  renSetDecalCollector(DmtCollector);
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  struct SCase {
    FLOAT fStored, fClamped;
  };
  // 200 falls to the upper limit of 180 and -10 rises to 0; 90 is in range and stays; NaN, which
  // compares false with both limits, gets the default of 89.
  for (const SCase &c : {SCase{200.0f, 180.0f}, SCase{-10.0f, 0.0f}, SCase{90.0f, 90.0f}, SCase{fNaN, 89.0f}}) {
    SCOPED_TRACE(c.fStored);
    // The list is global and one placement may append to it more than once, so it is emptied for
    // each case and its last entry is read.
    _afDmtClipDegrees.clear();
    CDecalMarkerProperties *pdmp = NewProperties();
    pdmp->ep_fClipAngle = c.fStored;
    CDecalMarkerEntity *pen = Place(pdmp);
    ASSERT_NE(pen, nullptr);
    // The repaired angle is written back to the properties, not only used for the projection.
    EXPECT_EQ(pdmp->ep_fClipAngle, c.fClamped);
    // The projection measures in degrees: radians of exactly c / 180 * pi.
    ASSERT_FALSE(_afDmtClipDegrees.empty());
    EXPECT_NEAR(_afDmtClipDegrees.back(), c.fClamped, 1e-4f);
    pen->Delete();
  }
}

TEST_F(DecalMarker, TheArrowPointsDownZAtTheMarkerAndTheBoxIsDrawnThere) {
  CDecalMarkerProperties *pdmp = NewProperties(1.0f);
  pdmp->ep_vStretch = Vector2f(2, 0.5f);
  // Stretched, the decal measures 2 * 1.5 = 3 by 0.5 * 1 = 0.5, which gives the box an edge of 6
  // further down.
  pdmp->ep_pdcDecal->dc_vSize = Vector2f(1.5f, 1);
  CDecalMarkerEntity *pen = Place(pdmp);
  ASSERT_NE(pen, nullptr);
  CEditorPrimitiveRenderable *preShaft = pen->en_hre.Get();
  ASSERT_NE(preShaft, nullptr);
  EXPECT_EQ(preShaft->re_pdPrimitive.pd_prtType, (INDEX)PRT_CYLINDER);
  EXPECT_EQ(preShaft->re_pdPrimitive.GetSize(), Vector3f(0.1f, 2, 0.1f));
  EXPECT_EQ(preShaft->re_colColor, 0xFF7F7FFFUL);
  EXPECT_EQ(preShaft->GetOwner(), pen);
  // The marker's z is the world's y here: the shaft spans 0.25 to 2.25 up,
  // its length down towards the marker, the head 0.125 above it.
  const QuatVect qvShaft = preShaft->GetAbsolutePlacement();
  EXPECT_NEAR(Length(qvShaft.v - Vector3f(1, 1.25f, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(Length(qvShaft.TransformDirection(Vector3f(0, 1, 0)) - Vector3f(0, -1, 0)), 0.0f, 1e-5f);
  // The head is a child of the shaft, but its absolute place is checked: 0.25 long and centred at
  // 0.125, it fills 0 to 0.25 and ends where the shaft begins.
  auto *preHead = dynamic_cast<CEditorPrimitiveRenderable *>(preShaft->as_pasFirstChild);
  ASSERT_NE(preHead, nullptr);
  EXPECT_EQ(preHead->re_pdPrimitive.pd_prtType, (INDEX)PRT_CONE);
  EXPECT_EQ(preHead->re_pdPrimitive.GetSize(), Vector3f(0.4f, 0.25f, 0.4f));
  EXPECT_NEAR(Length(preHead->GetAbsolutePlacement().v - Vector3f(1, 0.125f, 0)), 0.0f, 1e-5f);
  // Qualified, so the base class's placement is read even if the marker overrides GetPlacement.
  EXPECT_NEAR(Length(pen->CEntity::GetPlacement().v - Vector3f(1, 0, 0)), 0.0f, 1e-5f);

  // The box's edge is twice the larger stretched size: 2 * max(3, 0.5).
  pen->RenderDebugTranslucent3D();
  EXPECT_TRUE(dm_cd->gd_bAlphaBlend);
  ASSERT_FALSE(dm_cd->rd_ardDraws.empty());
  EXPECT_NEAR(Length(dm_cd->gd_mObject.Translation() - Vector3f(1, 0, 0)), 0.0f, 1e-5f);
  const size_t ctDraws = dm_cd->rd_ardDraws.size();
  pdmp->ep_pdcDecal = nullptr;
  pen->RenderDebugTranslucent3D();
  EXPECT_EQ(dm_cd->rd_ardDraws.size(), ctDraws);
  pen->Delete();
}

TEST_F(DecalMarker, TheRenderablesMetAreThoseWhoseBoxesMeetTheDecalsBox) {
  CStaticStackArray<CModelRenderable *> apmr;
  // The fourth number of each row is the translation, so the decal is centred at x = 2.4. Half its
  // 1 m width reaches back to 1.9, inside the floor's edge at 2; the matrix with 2.6 reaches back
  // only to 2.1 and misses.
  const Matrix34f mOnFloor(1, 0, 0, 2.4f, 0, 0, 1, 0, 0, -1, 0, 0);
  dm_pdc->dc_vSize = Vector2f(1, 1);
  renCollectDecalRenderables(dm_pdc, mOnFloor, apmr);
  ASSERT_EQ(apmr.Count(), 1);
  EXPECT_EQ(apmr[0]->GetModelInstance(), dm_pmiFloor);
  apmr.PopAll();
  renCollectDecalRenderables(dm_pdc, Matrix34f(1, 0, 0, 2.6f, 0, 0, 1, 0, 0, -1, 0, 0), apmr);
  EXPECT_EQ(apmr.Count(), 0);
  // No decal gives no renderables, even at the place that met the floor before.
  renCollectDecalRenderables(nullptr, mOnFloor, apmr);
  EXPECT_EQ(apmr.Count(), 0);
  Ptr<CWorld> pwoHeld = ecf_pwo;
  wldSetCurrentWorld(nullptr, FALSE);
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // Two calls but one report: after the first, the guard site stays quiet until it is rearmed.
  renCollectDecalRenderables(dm_pdc, mOnFloor, apmr);
  renCollectDecalRenderables(dm_pdc, mOnFloor, apmr);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(apmr.Count(), 0);
  wldSetCurrentWorld(ecf_pwo, FALSE);
}

TEST_F(DecalMarker, MarkersOfOldDataHaveTheirBankDoubled) {
  const Vector3f vAngles(0.3f, 0.2f, 0.25f);
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  for (SLONG slFormat : {5, 6}) {
    SCOPED_TRACE(slFormat);
    CDecalMarkerProperties *pdmp = new (mdTypeOf<CDecalMarkerProperties>()) CDecalMarkerProperties;
    pdmp->ep_qvPlacement = QuatVect(mthAnglesToQuaternion(vAngles), Vector3f(1, 2, 3));
    // Not finite, so it must come back as the default 89 in both formats; this repair does not
    // depend on the format.
    pdmp->ep_fClipAngle = fInf;
    EXPECT_EQ(mdTypeOf<CDecalMarkerProperties>()->dt_slFormat, 6);
    // Read from format 5, the bank of 0.25 comes back as 0.5; from format 6 it stays 0.25. The
    // other two angles and the position are the same in both.
    CDecalMarkerProperties *pdmpRead = tstReadBackInFormat(pdmp, slFormat);
    ASSERT_NE(pdmpRead, nullptr);
    const Vector3f vRead = mthQuaternionToAngles(pdmpRead->ep_qvPlacement.q);
    EXPECT_NEAR(vRead.x, vAngles.x, 1e-4f);
    EXPECT_NEAR(vRead.y, vAngles.y, 1e-4f);
    EXPECT_NEAR(vRead.z, slFormat < 6 ? 2.0f * vAngles.z : vAngles.z, 1e-4f);
    EXPECT_EQ(pdmpRead->ep_qvPlacement.v, Vector3f(1, 2, 3));
    EXPECT_EQ(pdmpRead->ep_fClipAngle, 89.0f);
    // A copy is of the current format: kept as it is.
    pdmpRead->mdPostCopy();
    // Were the copy converted again, the 0.5 read from format 5 would become 1.0 here.
    EXPECT_NEAR(mthQuaternionToAngles(pdmpRead->ep_qvPlacement.q).z, vRead.z, 1e-5f);
    obDeleteObject(pdmpRead);
  }
}
