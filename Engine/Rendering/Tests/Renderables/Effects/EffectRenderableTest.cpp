// Effect renderables: their boxes, the script methods and what they refuse,
// and where their commands sort among the translucent objects.
#include "Engine/Rendering/Tests/Renderables/Effects/EffectSceneFixture.h"
#include "Engine/Rendering/RenCmds/Surroundings/OcclusionSettings.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "ScriptLua/GenericArgStack.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/Base/Math/Algebra/Rotation.h"

namespace {

class CErtEntity : public CBaseEntity {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CErtEntity>(); }
};
constexpr SDeclRecord _adrEffectRenderableTest[] = {
  mdStruct<CErtEntity>("CErtEntity").Base("CBaseEntity"),
};

// Calls a script method of the class on an object through an argument
// stack, as scripts do: the object first, then the arguments.
class CScriptCall {
public:
  CGenericArgStack sc_as;
  explicit CScriptCall(const CMetaPointer &mpObject) { sc_as.PushPointer(mpObject); }
  explicit CScriptCall(CEffectRenderable *per) : CScriptCall(CMetaPointer(mdTypeOf<CEffectRenderable>(), per)) {}
  CScriptCall &Call(const char *strMethod) {
    CExceptionContext ec;
    CDeclaredGlobal *pdg = vmFindFunction(ec, strMethod, mdTypeOf<CEffectRenderable>(), TRUE);
    EXPECT_NE(pdg, nullptr) << strMethod;
    if (pdg != nullptr) pdg->GetThunk()(sc_as);
    return *this;
  }
};

using EffectRenderable = EffectScene;

TEST_F(EffectRenderable, ANewOneReportsTheEmptyBoxFromBothQueriesAndNoRayHit) {
  CEffectRenderable *per = new (mdTypeOf<CEffectRenderable>()) CEffectRenderable;
  per->as_ulFlags |= ASF_OWNERLESS;
  es_apre.push_back(per);
  EXPECT_EQ(per->re_mlMirrorLevel, ML_EFFECTS);
  const Box3f boxEmpty(3e38f, 3e38f, 3e38f, -3e38f, -3e38f, -3e38f);
  EXPECT_EQ(per->GetBoundingBox(), boxEmpty);
  EXPECT_EQ(per->GetBoundingBoxAbs(), boxEmpty);
  // The same through the script methods, under their own names.
  for (const char *strMethod : {"GetBoundingBox", "GetBoundingBoxAbs"}) {
    CScriptCall sc(per);
    sc.Call(strMethod);
    Box3f box = Box3f(0, 0, 0, 0, 0, 0);
    sc.sc_as.GetTyped(-1, mdTypeOf<Box3f>(), &box);
    EXPECT_EQ(box, boxEmpty) << strMethod;
  }
  EXPECT_EQ(CScriptCall(per).Call("CheckRay").sc_as.GetINDEX(-1), 0);
  EXPECT_EQ(CScriptCall(per).Call("GetExistanceTime").sc_as.GetFLOAT(-1), 0.0f);
}

TEST_F(EffectRenderable, ScriptMethodsForwardToTheInstanceAndIgnoreOtherObjects) {
  CEffectRenderable *per = NewEffect(Vector3f(0, 0, -10), {Vector3f(0, 0, 0)}, FALSE);
  // A looping effect exists as long as its particles live.
  per->er_ei.ei_pefEffect->ef_fxltLifeType = FXLT_LOOPING;
  static_cast<CMachineParticleEffect *>(per->er_ei.ei_pefEffect->ef_cpeParticleEffects[0])
    ->mpe_mpelEffectLife.mpel_ghEmittedParticleLifeMax.gh_fValue = 4.0f;
  CScriptCall scPower(per);
  scPower.sc_as.PushFLOAT(0.25f);
  scPower.Call("SetEffectPower");
  EXPECT_FLOAT_EQ(per->er_ei.ei_fEffectPower, 0.25f);
  EXPECT_FLOAT_EQ(CScriptCall(per).Call("GetExistanceTime").sc_as.GetFLOAT(-1), 4.0f);
  CScriptCall(per).Call("StopEffect");
  EXPECT_FALSE(per->er_ei.ei_bEffectStarted);
  EXPECT_EQ(CScriptCall(per).Call("GetDyingTime").sc_as.GetFLOAT(-1), 0.0f);
  CScriptCall scStart(per);
  scStart.sc_as.PushINDEX(1);
  scStart.Call("StartEffect");
  EXPECT_TRUE(per->er_ei.ei_bEffectStarted);
  // An object of another class on the stack is refused: nothing changes
  // and a result method gives its default.
  CScriptCall scWrong(CMetaPointer(mdTypeOf<CEffect>(), per->er_ei.ei_pefEffect.Get()));
  scWrong.Call("StopEffect");
  EXPECT_TRUE(per->er_ei.ei_bEffectStarted);
  CScriptCall scWrongTime(CMetaPointer(mdTypeOf<CEffect>(), per->er_ei.ei_pefEffect.Get()));
  EXPECT_EQ(scWrongTime.Call("GetExistanceTime").sc_as.GetFLOAT(-1), 0.0f);
}

TEST_F(EffectRenderable, BatchedEffectsSortBeforeTheTranslucentOnesUnlessBatchingIsOff) {
  CEffectRenderable *per = NewEffect(Vector3f(0, 0, -10), {Vector3f(0, 0, 0)}, TRUE);
  prt_bAllowBatching = TRUE;
  EXPECT_EQ(Collect(per)->rc_ulSortKey, RCK_BATCHEDPARTICLES);
  prt_bAllowBatching = FALSE;
  EXPECT_EQ(Collect(per)->rc_ulSortKey, RCK_TRANSLUCENT);
  per->er_ei.ei_bBatched = FALSE;
  prt_bAllowBatching = TRUE;
  EXPECT_EQ(Collect(per)->rc_ulSortKey, RCK_TRANSLUCENT);
}

TEST_F(EffectRenderable, OnlyEffectsThatDrawTheirOwnPixelsGetAnOcclusionTest) {
  // A batched effect's pixels come with the flush, never inside a query
  // around its own draw.
  const BOOL bCulling = ren_bOcclusionCulling;
  ren_bOcclusionCulling = TRUE;
  ren_bEffectOcclusion = TRUE;
  prt_bAllowBatching = TRUE;
  CEffectRenderable *perBatched = NewEffect(Vector3f(0, 0, -10), {Vector3f(0, 0, 0)}, TRUE);
  CEffectRenderable *perAlone = NewEffect(Vector3f(0, 0, -10), {Vector3f(0, 0, 0)}, FALSE);
  EXPECT_EQ(Collect(perBatched)->orc_potOcclusionTest, nullptr);
  EXPECT_NE(Collect(perAlone)->orc_potOcclusionTest, nullptr);
  prt_bAllowBatching = FALSE;
  EXPECT_NE(Collect(perBatched)->orc_potOcclusionTest, nullptr);
  ren_bOcclusionCulling = bCulling;
}

TEST_F(EffectRenderable, ALargerSortPriorityDrawsLaterAmongTranslucentCommands) {
  // Two effects at the same distance: 0 keeps the distance order, a larger
  // priority runs after the other; the farther of two with 0 runs first.
  CEffectRenderable *perA = NewEffect(Vector3f(0, 0, -10), {Vector3f(0, 0, 0)}, FALSE);
  CEffectRenderable *perB = NewEffect(Vector3f(0, 0, -10), {Vector3f(0, 0, 0)}, FALSE);
  CEffectRenderable *perFar = NewEffect(Vector3f(0, 0, -20), {Vector3f(0, 0, 0)}, FALSE);
  perB->er_ei.ei_pefEffect->ef_fAddSortPriority = 5.0f;
  CObjRenCmd *porcA = Collect(perA), *porcB = Collect(perB), *porcFar = Collect(perFar);
  ASSERT_TRUE(porcA != nullptr && porcB != nullptr && porcFar != nullptr);
  EXPECT_TRUE(renRenCmdRunsBefore(porcA, porcB));
  EXPECT_FALSE(renRenCmdRunsBefore(porcB, porcA));
  EXPECT_TRUE(renRenCmdRunsBefore(porcFar, porcA));
  EXPECT_FLOAT_EQ(porcB->rc_fDistance - porcA->rc_fDistance, 5.0f);
}

TEST_F(EffectRenderable, DrawingGrowsTheBoxByTheParticlesAndTheLocalBoxFollowsThePlacement) {
  CEffectRenderable *per = NewEffect(Vector3f(0, 0, -10), {Vector3f(-1, 0, 0), Vector3f(1, 0, 0)}, FALSE);
  CObjRenCmd *porc = Collect(per);
  ASSERT_NE(porc, nullptr);
  per->Render(porc);
  EXPECT_EQ(es_psh->qcs_ctQuads, 2);
  // The effect's initial box where it is, grown by each particle and its
  // size (0.5) on every side.
  const Box3f boxAbs = per->GetBoundingBoxAbs();
  EXPECT_NEAR(boxAbs.x0, -1.5f, 1e-5f);
  EXPECT_NEAR(boxAbs.x1, 1.5f, 1e-5f);
  EXPECT_NEAR(boxAbs.z0, -10.5f, 1e-5f);
  EXPECT_NEAR(boxAbs.z1, -9.5f, 1e-5f);
  // Turned a quarter about y, the local box holds the same box on its z.
  per->SetAbsolutePlacement(QuatVect(mthAxisAngleToQuaternion(0, 1, 0, 1.5707964f), Vector3f(0, 0, -10)));
  const Box3f boxLocal = per->GetBoundingBox();
  EXPECT_NEAR(boxLocal.z1 - boxLocal.z0, 3.0f, 1e-4f);
  EXPECT_NEAR(boxLocal.x1 - boxLocal.x0, 1.0f, 1e-4f);
}

TEST_F(EffectRenderable, APlacementProviderThatAnswersNothingSuppressesTheFrame) {
  class CNoPlacement : public CEffectPlacementProvider {
  public:
    CDataType *mdGetDataType(void) const override { return nullptr; }
    BOOL GetEffectPlacement(const IDENT &, QuatVect &) override { return FALSE; }
  };
  CEffectRenderable *per = NewEffect(Vector3f(0, 0, -10), {Vector3f(0, 0, 0)}, FALSE);
  CNoPlacement *pnp = new (nullptr) CNoPlacement;
  per->er_hfxppPlacementProvider = pnp;
  per->RenderParticles(1.0f, 1.0f);
  EXPECT_EQ(es_psh->qcs_ctQuads, 0);
  delete pnp;
  // Gone, the renderable's own placement serves again.
  per->RenderParticles(1.0f, 1.0f);
  EXPECT_EQ(es_psh->qcs_ctQuads, 1);
}

TEST_F(EffectRenderable, OnlyEffectsThatCastShadowsDrawIntoDepth) {
  CEffectRenderable *per = NewEffect(Vector3f(0, 0, -10), {Vector3f(0, 0, 0)}, TRUE);
  const FLOAT afRange[2] = {0.0f, 1.0f};
  per->RenderDepth(1.0f, 1.0f, afRange, TRUE);
  EXPECT_EQ(es_psh->qcs_ctDepthDraws, 0);
  per->er_ei.ei_pefEffect->ef_bCastsShadows = TRUE;
  per->RenderDepth(1.0f, 1.0f, afRange, TRUE);
  // Drawn at once as depth, never into the frame's batch.
  EXPECT_EQ(es_psh->qcs_ctDepthDraws, 1);
  EXPECT_EQ(es_psh->qcs_ctQuads, 0);
  EXPECT_EQ(renGetParticleBatch().pb_ctVertices, 0);
}

}  // namespace
MD_DECLARE_BLOCK("EffectRenderableTest", "EffectRenderableTest", _adrEffectRenderableTest);
