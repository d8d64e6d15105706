// The decal addon: a decal projected from the addon onto box models in a
// test world, kept only where it landed, on this model only when asked,
// and removed from the models that are still there.
#include "Engine/Model/Addons/DecalModelAddon.h"
#include "Engine/Rendering/Decals/ModelDecals.h"
#include "Engine/Rendering/Decals/WorldDecals.h"
#include "Engine/Rendering/Domains/DecalDomain.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/Tests/Support/TestModels.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Model/Instances/ModelDecalHolder.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Model/Tests/Resources/ModelFileSupport.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

class CDmtShader : public CShader {
public:
  explicit CDmtShader(SShaderArgsPrototype *psap) { sh_psapPrototype = psap; }
  INDEX Render(CShaderArgs *, ULONG) override { return 1; }
};

// What a stand-in projection was given.
struct SDmtCall {
  Matrix34f mPlacement;
  FLOAT fClipDegrees;
  FLOAT fRotation;
  Vector2f vSize;
  Box2f boxUV;
};
std::vector<SDmtCall> _acDmtCalls;
// Records the call and adds nothing to the target array. CreateData therefore sees a projection
// that landed nowhere and returns null, even on a model the decal would hit.
void DmtCollector(INDEX, CDecalConfig *, const Matrix34f &m, const Box2f &boxUV, FLOAT fClip, FLOAT fRotation,
                  const Vector2f &vSize, CStaticStackArray<SDecalTarget> &) {
  // The braces fill SDmtCall in the order of its fields, which differs from the parameter order:
  // boxUV comes last here. Reordering the fields means reordering this list.
  _acDmtCalls.push_back({m, fClip, fRotation, vSize, boxUV});
}

// A world on a recording device with box models of half size 0.5 standing
// on y = 0 that take decals, and a decal addon of 0.4 x 0.4.
class DecalModelAddon : public testing::Test {
protected:
  // This and the next member take their values when the fixture is constructed, before SetUp
  // replaces the globals, so TearDown can put the old ones back.
  CGfxDevice *dma_pgdPrevious = gfx_pGfxDevice;
  FDecalCollector *dma_pfnPrevious = renGetDecalCollector();
  CRecordingDevice dma_rd;
  CWorld *dma_pwo = nullptr;
  Ptr<CDmtShader> dma_psh;
  Ptr<CShaderPreset> dma_psp;
  Ptr<CDecalConfig> dma_pdc;
  // These two vectors hold the references that keep meshes and configurations alive while the
  // renderables use them.
  std::vector<Ptr<CMesh>> dma_apmesh;
  std::vector<Ptr<CModelConfiguration>> dma_apmc;
  // Plain pointers that TearDown deletes. A test that deletes a renderable itself has to erase it
  // from here first, or it would be deleted twice.
  std::vector<CModelRenderable *> dma_apmr;
  CDecalModelAddon dma_dma;
  // The per-frame count of new decal triangles is a global that the decals made here may raise.
  // TearDown writes this value back.
  const INDEX dma_ctNewTriangles = dcl_ctNewTrianglesThisFrame;

  void SetUp(void) override {
    rttDeclareCore("Engine");
    GfxTestForgetTables();
    CExceptionContext ec;
    PIX w = 0, h = 0;
    dma_rd.Initialize(ec, w, h, 0);
    gfx_pGfxDevice = &dma_rd;
    // Set before the world is created. This factory hands out no script interface at all.
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    dma_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(dma_pwo, FALSE);
    dma_psh = memNewTypedObject<CDmtShader>(mdTypeOf<CShader>(), shaObtainArgsPrototype<CDefaultShaderArgs>());
    dma_psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
    dma_psp->sc_ascShaderConfigs.New(1);
    dma_psp->sc_ascShaderConfigs[0].sc_pshShader = dma_psh.Get();
    dma_psp->sc_ascShaderConfigs[0].sc_pspParams = dma_psh->GetDefaultArgs()->Clone();
    dma_pdc = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
    dma_pdc->dc_vSize = Vector2f(0.4f, 0.4f);
    dma_dma.m_pdcDecal = dma_pdc.Get();
    // On the front face of a box at the origin, its z out of the face.
    dma_dma.bma_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, 0.5f, 0.5f));
    // The list is global and outlives a test, so calls recorded by an earlier one must not be
    // counted again.
    _acDmtCalls.clear();
  }
  // Goes from user to used: renderables, then configurations, meshes, decal configuration, preset
  // and shader. The recording device stays current until all of them are released, because it is a
  // member and the global pointer must not outlast it.
  void TearDown(void) override {
    for (CModelRenderable *pmr : dma_apmr) pmr->DeleteSubtree();
    dma_apmr.clear();
    dma_apmc.clear();
    dma_apmesh.clear();
    // The addon is a fixture member, so without this it would hold its decal configuration until
    // after the device has been put back.
    dma_dma.m_pdcDecal = nullptr;
    dma_pdc = nullptr;
    dma_psp = nullptr;
    dma_psh = nullptr;
    renSetDecalCollector(dma_pfnPrevious);
    renSetDecalTargetRenderable(nullptr);
    dcl_dbdBuildData.Clear();
    dcl_ctNewTrianglesThisFrame = dma_ctNewTriangles;
    wldSetCurrentWorld(nullptr, FALSE);
    scrSetInterfaceFactory(nullptr);
    GfxTestForgetTables();
    gfx_pGfxDevice = dma_pgdPrevious;
  }

  // Adds a box that spans 0.5 to each side of vPosition in x and z and rises from its y to 1 above
  // it. The fixture keeps it; the returned pointer is for the test to use, not to delete.
  CModelRenderable *Box(const Vector3f &vPosition) {
    CMesh *pmesh = tstNewBoxMesh(Vector3f(0.5f, 0.5f, 0.5f), dma_psp);
    dma_apmesh.push_back(pmesh);
    CModelConfiguration *pmc = tstNewModelConfiguration(pmesh, 100.0f);
    dma_apmc.push_back(pmc);
    CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    // ASF_DYNAMIC_DECALS is what lets the box take decals, and ASF_OWNERLESS allows it to have no
    // entity. Both are set before Activate.
    pmr->as_ulFlags |= ASF_OWNERLESS | ASF_DYNAMIC_DECALS;
    pmr->SetModelConfiguration(pmc);
    pmr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPosition));
    pmr->Activate();
    dma_apmr.push_back(pmr);
    return pmr;
  }
  // A model that has not been given a decal holder has a null pointer here and counts as zero
  // triangles.
  static INDEX DecalTriangles(CModelRenderable *pmr) {
    const CModelDecalHolder *pmdh = pmr->GetModelInstance()->mi_pmdhDecals;
    return pmdh != nullptr ? pmdh->mdh_ctTriangles : 0;
  }
  // The world's last used decal ID. A decal that lands takes this value plus one.
  INDEX Counter(void) const { return dma_pwo->wo_pddDecals->dd_iDecalID; }
};

}  // namespace

TEST_F(DecalModelAddon, ADecalThatTouchesNoModelMakesNoDataAndUsesUpNoID) {
  CModelRenderable *pmr = Box(Vector3f(0, 0, 0));
  // An arbitrary start: if the miss used up an ID, the next decal would get 6 instead of 5.
  dma_pwo->wo_pddDecals->dd_iDecalID = 4;
  // Pointing away from the box, two units in front of it.
  CDecalModelAddon dmaAway;
  dmaAway.m_pdcDecal = dma_pdc.Get();
  dmaAway.bma_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, 0.5f, 2.5f));
  EXPECT_EQ(dmaAway.CreateData(pmr), nullptr);
  EXPECT_EQ(Counter(), 4);
  EXPECT_EQ(DecalTriangles(pmr), 0);

  // The next decal that lands takes the ID the miss would have had.
  CBaseModelAddonData *pbmad = dma_dma.CreateData(pmr);
  ASSERT_NE(pbmad, nullptr);
  CDecalModelAddonData *pdmad = static_cast<CDecalModelAddonData *>(pbmad);
  EXPECT_EQ(pdmad->m_ulDecalID, 5u);
  EXPECT_EQ(Counter(), 5);
  ASSERT_EQ(pdmad->m_ahDecaledModels.Count(), 1);
  EXPECT_EQ(pdmad->m_ahDecaledModels[0].Get(), pmr->GetModelInstance());
  EXPECT_GT(DecalTriangles(pmr), 0);
  // Remove takes the triangles off the model but leaves the data object itself, which the test
  // still has to delete.
  pdmad->Remove();
  EXPECT_EQ(DecalTriangles(pmr), 0);
  obDeleteObject(pdmad);

  // Without a configuration nothing is projected.
  dma_dma.m_pdcDecal = nullptr;
  EXPECT_EQ(dma_dma.CreateData(pmr), nullptr);
  EXPECT_EQ(Counter(), 5);
}

TEST_F(DecalModelAddon, ThisModelOnlyLeavesTheNeighbourBare) {
  CModelRenderable *pmrOwn = Box(Vector3f(0, 0, 0));
  // The decal covers x from -0.2 to 0.2, and this box's front face runs from -0.2 to 0.8 in the
  // same plane. It lies under the whole decal, so m_bExclusive alone keeps it bare.
  CModelRenderable *pmrNeighbour = Box(Vector3f(0.3f, 0, 0));
  dma_dma.m_bExclusive = TRUE;
  CDecalModelAddonData *pdmad = static_cast<CDecalModelAddonData *>(dma_dma.CreateData(pmrOwn));
  ASSERT_NE(pdmad, nullptr);
  ASSERT_EQ(pdmad->m_ahDecaledModels.Count(), 1);
  EXPECT_EQ(pdmad->m_ahDecaledModels[0].Get(), pmrOwn->GetModelInstance());
  EXPECT_GT(DecalTriangles(pmrOwn), 0);
  EXPECT_EQ(DecalTriangles(pmrNeighbour), 0);
  // The limit holds for the call only.
  EXPECT_EQ(renGetDecalTargetRenderable(), nullptr);
  obDeleteObject(pdmad);

  // Without it the neighbour inside the volume takes the decal too.
  dma_dma.m_bExclusive = FALSE;
  pdmad = static_cast<CDecalModelAddonData *>(dma_dma.CreateData(pmrOwn));
  ASSERT_NE(pdmad, nullptr);
  EXPECT_EQ(pdmad->m_ahDecaledModels.Count(), 2);
  // The neighbour had no triangles before this second decal, so whatever it has now comes from the
  // call without the limit.
  EXPECT_GT(DecalTriangles(pmrNeighbour), 0);
  obDeleteObject(pdmad);
}

TEST_F(DecalModelAddon, RemovalCleansTheModelsThatAreStillThere) {
  CModelRenderable *pmrFirst = Box(Vector3f(0, 0, 0));
  CModelRenderable *pmrGone = Box(Vector3f(0.3f, 0, 0));
  CModelRenderable *pmrThird = Box(Vector3f(-0.3f, 0, 0));
  CDecalModelAddonData *pdmad = static_cast<CDecalModelAddonData *>(dma_dma.CreateData(pmrFirst));
  ASSERT_NE(pdmad, nullptr);
  // The boxes at 0.3 and -0.3 reach x = -0.2 and 0.2, so each front face lies under the full width
  // of the decal and all three models are recorded.
  ASSERT_EQ(pdmad->m_ahDecaledModels.Count(), 3);
  // Taken while one decal is on each model. After a second equal one is added and the first
  // removed, the counts must be back at these numbers.
  const INDEX ctFirst = DecalTriangles(pmrFirst);
  const INDEX ctThird = DecalTriangles(pmrThird);
  // A second decal of the same addon keeps its own ID and stays.
  CDecalModelAddonData *pdmadOther = static_cast<CDecalModelAddonData *>(dma_dma.CreateData(pmrFirst));
  ASSERT_NE(pdmadOther, nullptr);
  EXPECT_EQ(pdmadOther->m_ulDecalID, pdmad->m_ulDecalID + 1);

  // Taken off the fixture's list first, since TearDown deletes whatever is still on it.
  std::erase(dma_apmr, pmrGone);
  pmrGone->DeleteSubtree();
  // One recorded handle is stale by now. Remove has to pass over it and still clean both remaining
  // models, which the next two checks show.
  pdmad->Remove();
  EXPECT_EQ(DecalTriangles(pmrFirst), ctFirst);
  EXPECT_EQ(DecalTriangles(pmrThird), ctThird);
  obDeleteObject(pdmad);
  pdmadOther->Remove();
  EXPECT_EQ(DecalTriangles(pmrFirst), 0);
  EXPECT_EQ(DecalTriangles(pmrThird), 0);
  obDeleteObject(pdmadOther);
}

TEST_F(DecalModelAddon, TheProjectionTakesTheAddonsPlacementSizeAndAngleInRadians) {
  renSetDecalCollector(DmtCollector);
  CModelRenderable *pmr = Box(Vector3f(1, 0, 0));
  // The stretch of 2 enters both the size and the position. The addon's offset (0, 1, 0) becomes
  // (0, 2, 0), and with the model at (1, 0, 0) the decal sits at (1, 2, 0).
  pmr->SetStretch(Vector3f(2, 2, 2));
  dma_dma.bma_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0));
  dma_dma.bma_vStretch = Vector3f(1.5f, 0.5f, 7);
  dma_dma.m_boxUV = Box2f(0.25f, 0, 0.5f, 1);
  // 89 degrees, the default clip angle, times pi / 180 is 1.5533. The collector below is handed
  // the same angle in degrees.
  EXPECT_NEAR(dma_dma.GetClipAngleRadians(), 1.5533f, 0.0001f);
  EXPECT_EQ(dma_dma.CreateData(pmr), nullptr);
  ASSERT_EQ(_acDmtCalls.size(), 1u);
  const SDmtCall &c = _acDmtCalls[0];
  EXPECT_NEAR(c.fClipDegrees, 89.0f, 0.001f);
  EXPECT_EQ(c.fRotation, 0.0f);
  // Addon stretch times model stretch: 1.5 x 2 = 3 and 0.5 x 2 = 1. The z stretch of 7 has no part
  // in it, and neither has the configuration's own size of 0.4.
  EXPECT_EQ(c.vSize, Vector2f(3, 1));
  EXPECT_EQ(c.boxUV, Box2f(0.25f, 0, 0.5f, 1));
  EXPECT_EQ(c.mPlacement.Translation(), Vector3f(1, 2, 0));
}

TEST_F(DecalModelAddon, AnUnnamedAddonShowsItsKindAndTheBoxHoldsTheArrow) {
  EXPECT_EQ(dma_dma.GetName(), CString("Decal"));
  dma_dma.bma_idName = IDENT("Scorch");
  EXPECT_EQ(dma_dma.GetName(), CString("Scorch"));
  // The arrow starts at the addon's origin and points along z. A shaft of 1 and a head of 1.25
  // give the 2.25, and the head's radius gives the 0.5 to each side.
  EXPECT_EQ(dma_dma.GetLocalBox(), Box3f(-0.5f, -0.5f, 0, 0.5f, 0.5f, 2.25f));
}

TEST_F(DecalModelAddon, ThePickTestHitsTheArrowAlongTheProjectionAxis) {
  // The pick distances are globals shared by every hit test, so they are saved here and written
  // back at the end.
  const FLOAT fMinBefore = ren_fPickMinDistance, fBestBefore = ren_fPickBestDistance;
  dma_dma.bma_qvPlacement = QuatVect::Identity();
  ren_fPickMinDistance = 0.0f;
  ren_fPickBestDistance = 3e38f;
  // Across the shaft near the origin (diameter 0.1 x 2).
  EXPECT_TRUE(dma_dma.HitTest(Vector3f(10, 0, 0.5f), Vector3f(-1, 0, 0), Vector3f(2, 1, 1)));
  // The shaft's radius is 0.05 x 2 = 0.1, so a ray from x = 10 meets it after 10 - 0.1 = 9.9.
  EXPECT_NEAR(ren_fPickBestDistance, 9.9f, 0.0001f);
  // Across the head, 1.25 x 2 along the axis: wider than the shaft.
  ren_fPickBestDistance = 3e38f;
  EXPECT_TRUE(dma_dma.HitTest(Vector3f(0, 10, 2.5f), Vector3f(0, -1, 0), Vector3f(2, 1, 2)));
  // With z stretched by 2 the head runs from 2 to 4.5. At z = 2.5 a fifth of it is passed, which
  // leaves a radius of 0.5 x 0.8 = 0.4, and 10 - 0.4 = 9.6.
  EXPECT_NEAR(ren_fPickBestDistance, 9.6f, 0.0001f);
  // Beside both.
  ren_fPickBestDistance = 3e38f;
  // At z = -3 the ray passes behind the origin, where the arrow has not begun yet.
  EXPECT_FALSE(dma_dma.HitTest(Vector3f(10, 0, -3), Vector3f(-1, 0, 0), Vector3f(1, 1, 1)));
  ren_fPickMinDistance = fMinBefore;
  ren_fPickBestDistance = fBestBefore;
}

TEST_F(DecalModelAddon, TheAddonReadsBackAsWritten) {
  // 45 differs from the default of 89, and TRUE below from the default FALSE, so a field that was
  // not saved would show up as its default.
  dma_dma.m_fClipAngle = 45.0f;
  dma_dma.m_boxUV = Box2f(0.5f, 0, 1, 0.5f);
  dma_dma.m_bExclusive = TRUE;
  CDecalModelAddon *pdmaRead = mftReadObject<CDecalModelAddon>(mftWrite(mdTypeOf<CDecalModelAddon>(), &dma_dma));
  ASSERT_NE(pdmaRead, nullptr);
  // The configuration came along in the same file.
  ASSERT_NE(pdmaRead->m_pdcDecal.Get(), nullptr);
  EXPECT_EQ(pdmaRead->m_pdcDecal->dc_vSize, Vector2f(0.4f, 0.4f));
  EXPECT_EQ(pdmaRead->m_fClipAngle, 45.0f);
  EXPECT_EQ(pdmaRead->m_boxUV, Box2f(0.5f, 0, 1, 0.5f));
  EXPECT_TRUE(pdmaRead->m_bExclusive);
  EXPECT_EQ(pdmaRead->bma_qvPlacement, dma_dma.bma_qvPlacement);
  // Reading creates a new object, which belongs to the test.
  obDeleteObject(pdmaRead);
}
