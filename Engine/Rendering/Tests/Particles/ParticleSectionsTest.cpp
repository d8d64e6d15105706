// Drawing the frame's particle batch in sections: which quads a section
// takes, how their vertex data reach the draw state, and batches that do not
// add up.
#include "Engine/Rendering/Particles/ParticleBatch.h"
#include "Engine/Rendering/Particles/ParticleSections.h"
#include "Engine/Rendering/Environment/RenderingEnvironment.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// What the batch's shader saw at each draw.
struct SPstDraw {
  GfxPrimitive pd_gp;
  INDEX pd_ctPrimitives;
  SShaderStream pd_ssPivots;
  SShaderStream pd_ssIndices;
  SShaderStream pd_ssPositions;
};

class CPstShader : public CShader {
public:
  std::vector<SPstDraw> ps_apdDraws;
  CPstShader() { sh_psapPrototype = shaObtainArgsPrototype<CDummyShaderArgs>(); }
  INDEX Render(CShaderArgs *, ULONG) override {
    ps_apdDraws.push_back(SPstDraw{shaGetPrimitiveType(), shaGetPrimitiveCount(), *shaGetStream(SHA_POSPIVOT),
                                   *shaGetStream(SHA_INDEX), *shaGetStream(SHA_POSITION)});
    return 1;
  }
};

// A batch of quads in memory or in a buffer with its sort keys, drawn with
// a material of one recording layer.
class ParticleSections : public testing::Test {
protected:
  CCurrentDevice pst_cd;
  Ptr<CPstShader> pst_psh;
  Ptr<CShaderPreset> pst_psp;
  CDummyShaderArgs *pst_psa = nullptr;

  void SetUp() override {
    rttDeclareCore("Engine");
    pst_psh = memNewTypedObject<CPstShader>(mdTypeOf<CShader>());
    pst_psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
    pst_psp->ResizeConfigs(1);
    pst_psa = memNewTypedObject<CDummyShaderArgs>(mdTypeOf<CDummyShaderArgs>());
    pst_psp->sc_ascShaderConfigs[0].sc_pshShader = pst_psh.Get();
    pst_psp->sc_ascShaderConfigs[0].sc_pspParams = pst_psa;
    renGetParticleBatch().Clear();
  }
  void TearDown() override { renGetParticleBatch().Clear(); }

  // Quads with these depths; mode 2 sorted in memory, 1 in a buffer, 0
  // unsorted in memory.
  CParticleBatch &Fill(const std::vector<FLOAT> &afDepths, INDEX iMode) {
    CParticleBatch &pb = renGetParticleBatch();
    pb.pb_bOn = TRUE;
    pb.pb_iMode = iMode;
    pb.pb_ctVertices = (INDEX)afDepths.size() * 4;
    pb.pb_pspMaterial = pst_psp;
    for (INDEX i = 0; i < (INDEX)afDepths.size(); i++) {
      SParticleSortKey &psk = pb.pb_apskKeys.Push();
      psk.psk_iQuad = i;
      psk.psk_fDepth = afDepths[i];
      for (INDEX iCorner = 0; iCorner < 6; iCorner++) pb.pb_auwIndices.Push((UWORD)(i * 4 + iCorner % 4));
    }
    for (INDEX i = 0; i < pb.pb_ctVertices; i++) {
      pb.pb_avPositions.Push(Vector3f((FLOAT)i, 0, 0));
      pb.pb_avTexCoords.Push(Vector2f(0, 0));
      pb.pb_acolColors.Push(0xFFFFFFFFUL);
      pb.pb_acolIllumination.Push(0xFFFFFFFFUL);
      SParticlePivot &pp = pb.pb_appPivots.Push();
      pp.pp_auwHalf[0] = 0x3C00;  // 1.0
      pp.pp_auwHalf[1] = 0xC000;  // -2.0
      pp.pp_auwHalf[2] = 0x3800;  // 0.5
      pp.pp_auwHalf[3] = 0x7C00;  // dropped
    }
    pb.pb_iBuffer = iMode == 1 ? 5 : 0;
    return pb;
  }
};

TEST_F(ParticleSections, SectionsTakeTheQuadsBeyondEachDepth) {
  for (INDEX iMode : {1, 2}) {
    SCOPED_TRACE(iMode);
    pst_psh->ps_apdDraws.clear();
    CParticleBatch &pb = Fill({50, 40, 30, 20}, iMode);
    EXPECT_EQ(renFlushParticleSection(35.0f), 2);
    EXPECT_EQ(pb.pb_iFirstUnflushed, 2);
    EXPECT_EQ(renFlushParticleSection(35.0f), 0);
    EXPECT_EQ(renFlushParticleSection(REN_FLUSH_ALL), 2);
    EXPECT_EQ(pb.pb_iFirstUnflushed, 4);
    EXPECT_EQ(renFlushParticleSection(REN_FLUSH_ALL), 0);
    ASSERT_EQ(pst_psh->ps_apdDraws.size(), 2u);
    const SPstDraw &pdSecond = pst_psh->ps_apdDraws[1];
    if (iMode == 1) {
      // An index range of the buffer: quads 2 and 3 as four triangles.
      EXPECT_EQ(pdSecond.pd_gp, GFX_TRIANGLES);
      EXPECT_EQ(pdSecond.pd_ctPrimitives, 4);
      EXPECT_EQ(pdSecond.pd_ssIndices.ss_pvMemory, &pb.pb_auwIndices[12]);
      EXPECT_EQ(pdSecond.pd_ssIndices.ss_ctSize, 24);
      EXPECT_EQ(pdSecond.pd_ssPositions.ss_iBuffer, 5);
      EXPECT_EQ(pdSecond.pd_ssPositions.ss_ctSize, 16 * 12);
    } else {
      // The vertices of quads 2 and 3 from memory.
      EXPECT_EQ(pdSecond.pd_gp, GFX_QUADS);
      EXPECT_EQ(pdSecond.pd_ctPrimitives, 2);
      EXPECT_EQ(pdSecond.pd_ssPositions.ss_pvMemory, &pb.pb_avPositions[8]);
      EXPECT_EQ(pdSecond.pd_ssPositions.ss_ctSize, 8 * 12);
    }
    pb.Clear();
  }
}

TEST_F(ParticleSections, TheScanStopsAtTheFirstNearerKey) {
  // Nine keys: two unrolled steps of four, then one at a time.
  const struct {
    FLOAT fLimit;
    INDEX ctDrawn;
  } acCases[] = {{95, 0}, {85, 1}, {45, 5}, {25, 7}, {15, 8}, {5, 9}, {REN_FLUSH_ALL, 9}};
  for (const auto &c : acCases) {
    SCOPED_TRACE(c.fLimit);
    Fill({90, 80, 70, 60, 50, 40, 30, 20, 10}, 2);
    EXPECT_EQ(renFlushParticleSection(c.fLimit), c.ctDrawn);
    renGetParticleBatch().Clear();
  }
}

TEST_F(ParticleSections, AnUnsortedBatchDrawsOnlyEverythingAtTheEnd) {
  CParticleBatch &pb = Fill({10, 50, 20}, 0);
  EXPECT_EQ(renFlushParticleSection(35.0f), 0);
  EXPECT_EQ(renFlushParticleSection(-1e30f), 0);
  EXPECT_EQ(pst_psh->ps_apdDraws.size(), 0u);
  EXPECT_EQ(renFlushParticleSection(REN_FLUSH_ALL), 3);
  EXPECT_EQ(pb.pb_iFirstUnflushed, 3);
  EXPECT_EQ(pst_psh->ps_apdDraws.size(), 1u);
}

TEST_F(ParticleSections, BatchesThatDoNotAddUpDrawNothing) {
  // 10 vertices are 2 whole quads: 2 keys draw, 3 keys do not.
  CParticleBatch &pb = Fill({50, 40}, 2);
  pb.pb_ctVertices = 10;
  EXPECT_EQ(pb.GetQuadCount(), 2);
  pb.pb_apskKeys.Push().psk_fDepth = 30;
  EXPECT_EQ(renFlushParticleSection(REN_FLUSH_ALL), 0);
  pb.pb_apskKeys.Pop();
  EXPECT_EQ(renFlushParticleSection(REN_FLUSH_ALL), 2);
  pb.Clear();
  // Vertex arrays shorter than the count, indices short of the quads, a
  // batch that is off or empty, and a first quad past the end.
  Fill({50, 40}, 2).pb_avTexCoords.Pop();
  EXPECT_EQ(renFlushParticleSection(REN_FLUSH_ALL), 0);
  renGetParticleBatch().Clear();
  Fill({50, 40}, 1).pb_auwIndices.Pop();
  EXPECT_EQ(renFlushParticleSection(REN_FLUSH_ALL), 0);
  renGetParticleBatch().Clear();
  Fill({50, 40}, 2).pb_bOn = FALSE;
  EXPECT_EQ(renFlushParticleSection(REN_FLUSH_ALL), 0);
  renGetParticleBatch().Clear();
  Fill({50, 40}, 2).pb_iFirstUnflushed = 7;
  EXPECT_EQ(renFlushParticleSection(REN_FLUSH_ALL), 0);
  renGetParticleBatch().Clear();
  Fill({}, 2);
  EXPECT_EQ(renFlushParticleSection(REN_FLUSH_ALL), 0);
  EXPECT_EQ(pst_psh->ps_apdDraws.size(), 1u);
}

TEST_F(ParticleSections, PivotsAreHalfFloatsOnlyWhereTheDeviceTakesThem) {
  // Without half-float vertices the memory pivots are widened to floats.
  gfx_ulCapabilities &= ~GFXF_HALFVERTEX;
  CParticleBatch &pb = Fill({50, 40}, 2);
  EXPECT_EQ(renFlushParticleSection(REN_FLUSH_ALL), 2);
  ASSERT_EQ(pst_psh->ps_apdDraws.size(), 1u);
  const SShaderStream &ssFloat = pst_psh->ps_apdDraws[0].pd_ssPivots;
  EXPECT_EQ(ssFloat.ss_gutUsage, GFX_FLOAT3);
  EXPECT_EQ(ssFloat.ss_iStride, 12);
  EXPECT_EQ(ssFloat.ss_ctSize, 8 * 12);
  const Vector3f *av = (const Vector3f *)ssFloat.ss_pvMemory;
  EXPECT_EQ(av[7].x, 1.0f);
  EXPECT_EQ(av[7].y, -2.0f);
  EXPECT_EQ(av[7].z, 0.5f);
  // A buffer without half floats draws without pivots.
  pb.Clear();
  Fill({50}, 1);
  EXPECT_EQ(renFlushParticleSection(REN_FLUSH_ALL), 1);
  EXPECT_EQ(pst_psh->ps_apdDraws[1].pd_ssPivots.ss_ctSize, 0);
  renGetParticleBatch().Clear();
  // With them both modes stream the halves as they are.
  gfx_ulCapabilities |= GFXF_HALFVERTEX;
  for (INDEX iMode : {1, 2}) {
    Fill({50, 40}, iMode);
    EXPECT_EQ(renFlushParticleSection(REN_FLUSH_ALL), 2);
    const SShaderStream &ssHalf = pst_psh->ps_apdDraws.back().pd_ssPivots;
    EXPECT_EQ(ssHalf.ss_gutUsage, GFX_HALF4);
    EXPECT_EQ(ssHalf.ss_iStride, 8);
    EXPECT_EQ(ssHalf.ss_ctSize, 8 * 8);
    if (iMode == 1) { EXPECT_EQ(ssHalf.ss_ulOffset, (ULONG)(8 * 28)); }
    renGetParticleBatch().Clear();
  }
}

TEST(ParticleBatchPlace, EachRenderingEnvironmentHasABatchOfItsOwn) {
  CParticleBatch *pbNone = &renGetParticleBatch();
  CExecutionEnvironmentSet *peesA = CExecutionEnvironmentSet::Create();
  CExecutionEnvironmentSet *peesB = CExecutionEnvironmentSet::Create();
  ASSERT_NE(CExecutionEnvironment::AddToSet(peesA, RENDERINGENVIRONMENT_CLASSNAME), nullptr);
  ASSERT_NE(CExecutionEnvironment::AddToSet(peesB, RENDERINGENVIRONMENT_CLASSNAME), nullptr);
  auto BatchIn = [](CExecutionEnvironmentSet *pees) {
    CExecutionEnvironment::PushSet(pees);
    CParticleBatch *pb = &renGetParticleBatch();
    EXPECT_EQ(pb, &renGetRenderingEnvironment()->re_pbParticles);
    CExecutionEnvironment::PopSet(pees);
    return pb;
  };
  CParticleBatch *pbA = BatchIn(peesA), *pbB = BatchIn(peesB);
  EXPECT_NE(pbA, pbB);
  EXPECT_NE(pbA, pbNone);
  EXPECT_EQ(BatchIn(peesA), pbA);
  // Without one, the thread is back at the batch it had.
  EXPECT_EQ(&renGetParticleBatch(), pbNone);
  peesA->Destroy();
  peesB->Destroy();
}

}  // namespace
