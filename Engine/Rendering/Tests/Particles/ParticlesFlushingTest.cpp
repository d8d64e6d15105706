// The flushing command draws the frame's particle batch among a view's
// translucent objects: behind each object the particles deeper than it,
// the rest at the first command that is not translucent or at the end of
// the view, and never outlives its view.
#include "Engine/Rendering/Tests/Renderables/Effects/EffectSceneFixture.h"
#include "Engine/Rendering/Particles/ParticlesFlushing.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Rendering/RenCmds/Frame/ViewFixedCommands.h"

namespace {

// A translucent object that notes how many particle quads were drawn
// before it drew.
class CPftTranslucent : public CRenderable {
public:
  const CQuadCountingShader *pt_pqcs = nullptr;
  INDEX pt_ctQuadsBefore = -1;
  ULONG pt_ulKey = RCK_TRANSLUCENT;
  CDataType *mdGetDataType(void) const override { return nullptr; }
  Box3f GetBoundingBox(void) const override { return Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f); }
  FLOAT TestRay(void) override { return 0.0f; }
  CObjRenCmd *CollectRenderCommands(void) override {
    CObjRenCmd *porc = CreateObjRenCmd(3e38f, 0.0f, FALSE);
    if (porc == nullptr) return nullptr;
    porc->rc_ulSortKey = pt_ulKey;
    porc->rc_fDistance = -porc->rc_fDistance;
    return porc;
  }
  void Render(CObjRenCmd *) override { pt_ctQuadsBefore = pt_pqcs->qcs_ctQuads; }
};

class ParticlesFlushing : public EffectScene {
protected:
  CPftTranslucent *NewTranslucent(FLOAT fDepth, ULONG ulKey = RCK_TRANSLUCENT) {
    CPftTranslucent *pt = new (nullptr) CPftTranslucent;
    pt->as_ulFlags |= ASF_OWNERLESS;
    pt->pt_pqcs = es_psh.Get();
    pt->pt_ulKey = ulKey;
    pt->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 0, -fDepth)));
    es_apre.push_back(pt);
    Collect(pt);
    return pt;
  }
  // The view's flushing command, as collection makes it.
  void AddFlushingCommand(void) {
    ASSERT_NE(ren_vcmViewCommandMakers.vcm_pParticlesFlushing, nullptr);
    ren_vcmViewCommandMakers.vcm_pParticlesFlushing(RCK_TRANSLUCENT, RC_DISTANCE_FIRST);
  }
  // A batched effect with particles at depths 10, 20 and 30.
  void AddBatchedEffect(void) {
    CEffectRenderable *per = NewEffect(Vector3f(0, 0, -20), {Vector3f(0, 0, 10), Vector3f(0, 0, 0), Vector3f(0, 0, -10)}, TRUE);
    Collect(per);
  }
};

TEST_F(ParticlesFlushing, NearerObjectsGetEveryParticleBeforeThemFartherOnesNoneAndAFlareFinishes) {
  AddBatchedEffect();
  AddFlushingCommand();
  CPftTranslucent *ptFar = NewTranslucent(40.0f);
  CPftTranslucent *ptMiddle = NewTranslucent(15.0f);
  CPftTranslucent *ptNear = NewTranslucent(5.0f);
  CPftTranslucent *ptFlare = NewTranslucent(1.0f, RCK_LENSFLARES);
  es_pvrc->Execute();
  EXPECT_EQ(ptFar->pt_ctQuadsBefore, 0);
  // Depths 30 and 20 lie behind the object at 15.
  EXPECT_EQ(ptMiddle->pt_ctQuadsBefore, 2);
  EXPECT_EQ(ptNear->pt_ctQuadsBefore, 3);
  EXPECT_EQ(ptFlare->pt_ctQuadsBefore, 3);
  EXPECT_EQ(renGetFlushingCallback(), nullptr);
  EXPECT_EQ(renGetParticleBatch().pb_ctVertices, 0);
}

TEST_F(ParticlesFlushing, AFlareFinishesWhatNoTranslucentObjectTook) {
  AddBatchedEffect();
  AddFlushingCommand();
  CPftTranslucent *ptFar = NewTranslucent(40.0f);
  CPftTranslucent *ptFlare = NewTranslucent(1.0f, RCK_LENSFLARES);
  es_pvrc->Execute();
  EXPECT_EQ(ptFar->pt_ctQuadsBefore, 0);
  EXPECT_EQ(ptFlare->pt_ctQuadsBefore, 3);
}

TEST_F(ParticlesFlushing, AViewThatEndsWhileFlushingFinishesAndClearsTheCallback) {
  AddBatchedEffect();
  AddFlushingCommand();
  CPftTranslucent *ptFar = NewTranslucent(40.0f);
  es_pvrc->Execute();
  EXPECT_EQ(ptFar->pt_ctQuadsBefore, 0);
  EXPECT_EQ(es_psh->qcs_ctQuads, 3);
  EXPECT_EQ(renGetFlushingCallback(), nullptr);
  EXPECT_EQ(renGetParticleBatch().pb_ctVertices, 0);
}

TEST_F(ParticlesFlushing, WithoutBatchedParticlesTheCallbackIsSetAndNothingIsDrawn) {
  prt_bAllowBatching = FALSE;
  CEffectRenderable *per = NewEffect(Vector3f(0, 0, -20), {Vector3f(0, 0, 0)}, TRUE);
  CObjRenCmd *porc = Collect(per);
  ASSERT_NE(porc, nullptr);
  EXPECT_EQ(porc->rc_ulSortKey, RCK_TRANSLUCENT);
  AddFlushingCommand();
  CRenCmdList &lrc = es_pvrc->GetMainList();
  renSortRenCmds(lrc);
  // The flushing command runs first of the translucent stage.
  ASSERT_GE(lrc.Count(), 2);
  CRenCmd *prcFlushing = lrc[0];
  EXPECT_EQ(prcFlushing->rc_fDistance, RC_DISTANCE_FIRST);
  prcFlushing->Execute();
  EXPECT_NE(renGetFlushingCallback(), nullptr);
  EXPECT_EQ(renGetParticleBatch().pb_ctVertices, 0);
  renFinishParticlesFlushing();
  EXPECT_EQ(renGetFlushingCallback(), nullptr);
  // The effect itself draws its one quad at once.
  per->Render(porc);
  EXPECT_EQ(es_psh->qcs_ctQuads, 1);
}

TEST_F(ParticlesFlushing, UnsortedBatchesDrawOnlyAtTheEnd) {
  prt_iBatchSortingMethod = 0;
  AddBatchedEffect();
  AddFlushingCommand();
  CPftTranslucent *ptNear = NewTranslucent(5.0f);
  CPftTranslucent *ptFlare = NewTranslucent(1.0f, RCK_LENSFLARES);
  es_pvrc->Execute();
  EXPECT_EQ(ptNear->pt_ctQuadsBefore, 0);
  EXPECT_EQ(ptFlare->pt_ctQuadsBefore, 3);
}

TEST_F(ParticlesFlushing, SortingMethodsAreClampedAndKeepEveryQuad) {
  for (const INDEX iMethod : {-5, 1, 2, 9}) {
    prt_iBatchSortingMethod = iMethod;
    AddBatchedEffect();
    AddFlushingCommand();
    CPftTranslucent *ptMiddle = NewTranslucent(15.0f);
    es_psh->qcs_ctQuads = 0;
    es_pvrc->Execute();
    EXPECT_GE(prt_iBatchSortingMethod, 0);
    EXPECT_LE(prt_iBatchSortingMethod, 2);
    EXPECT_EQ(ptMiddle->pt_ctQuadsBefore, iMethod <= 0 ? 0 : 2) << iMethod;
    EXPECT_EQ(es_psh->qcs_ctQuads, 3) << iMethod;
    renSetCurrentView(nullptr);
    renFreeFrame();
    SetUp();
  }
}

}  // namespace
