// Particle drawing: the set-up of a particle effect and the texture that
// makes it batchable, the admission to the scene's batch, the quad writers,
// the immediate drawing with its streams, the corner offsets in half floats,
// and the batch sorted and uploaded for the flush.
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Effects/Instances/ParticleQuadSink.h"
#include "Engine/Rendering/Particles/ParticleSections.h"
#include "Engine/Effects/Tests/Support/PointParticlesEffect.h"
#include "Engine/Effects/Tests/Support/ProbeParticleEffect.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/Buffers/GfxLeasing.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Base/Memory/HandleTable.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Graphics/Texture/Kinds/ParticleEffectTexture.h"
#include "Engine/Rendering/Particles/ParticleBatch.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Graphics/Texture/ImageFiles/ExrFiles.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// What the particle shader saw at each draw.
struct SPrtDraw {
  GfxPrimitive pd_gp;
  INDEX pd_ctPrimitives;
  SShaderStream pd_ass[SHA_CHANNEL_COUNT];
  // Copied out during the draw, because the arrays behind the stream pointers are emptied once
  // rendering is done.
  std::vector<Vector3f> pd_avPositions;
};

// Stands in for a real particle shader and draws nothing: each call to Render adds a snapshot of
// the current primitive type, primitive count and streams to ps_apd, so a test can count the draws
// and inspect them later.
class CPrtShader : public CShader {
public:
  std::vector<SPrtDraw> ps_apd;
  CPrtShader() { sh_psapPrototype = shaObtainArgsPrototype<CDummyShaderArgs>(); }
  INDEX Render(CShaderArgs *, ULONG) override {
    SPrtDraw pd;
    pd.pd_gp = shaGetPrimitiveType();
    pd.pd_ctPrimitives = shaGetPrimitiveCount();
    for (INDEX i = 0; i < SHA_CHANNEL_COUNT; i++) pd.pd_ass[i] = *shaGetStream(i);
    const Vector3f *av = (const Vector3f *)pd.pd_ass[SHA_POSITION].ss_pvMemory;
    // Four positions per primitive, which fits quads. A draw without positions in memory leaves
    // the list empty.
    if (av != nullptr) pd.pd_avPositions.assign(av, av + pd.pd_ctPrimitives * 4);
    ps_apd.push_back(pd);
    return 1;
  }
};

// Gives each test a recording shader in a one-config preset and two textures to batch with. The
// set-up, the immediate arrays and the scene's batch are global, so SetUp starts from empty ones
// and TearDown empties them again.
class ParticleRendering : public testing::Test {
protected:
  // Declared first, so it is constructed before the shader, preset and textures below and
  // destroyed after them.
  CCurrentDevice prt_cd;
  Ptr<CPrtShader> prt_psh;
  Ptr<CShaderPreset> prt_psp;
  Ptr<CStaticTexture> prt_ptxA, prt_ptxB;
  // These three are read while the fixture is constructed, before SetUp or a test can change the
  // globals, and are written back in TearDown.
  BOOL prt_bAllowSaved = prt_bAllowBatching;
  INDEX prt_iSortingSaved = prt_iBatchSortingMethod;
  ULONG prt_ulCapabilitiesSaved = gfx_ulCapabilities;

  void SetUp() override {
    tstDeclareProbeParticleEffect();
    svcStartConsole();
    prt_psh = memNewTypedObject<CPrtShader>(mdTypeOf<CShader>());
    prt_psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
    prt_psp->ResizeConfigs(1);
    // Links the preset to the recording shader, so whatever is drawn with prt_psp shows up in
    // prt_psh->ps_apd.
    prt_psp->sc_ascShaderConfigs[0].sc_pshShader = prt_psh.Get();
    prt_psp->sc_ascShaderConfigs[0].sc_pspParams = memNewTypedObject<CDummyShaderArgs>(mdTypeOf<CDummyShaderArgs>());
    prt_ptxA = tstNewWhiteParticleTexture();
    // A second texture, used to offer the batch something other than what it was fixed to.
    prt_ptxB = tstNewWhiteParticleTexture(0xFF00FF00UL);
    renSetCurrentView(nullptr);
    renGetParticleBatch().Clear();
    prtGetImmediateArrays().Clear();
  }
  void TearDown() override {
    // What a test left behind is cleared first: the set-up lets go of its material and modifiers,
    // rendering empties the immediate arrays, and then the batch is emptied.
    prtSetupParticleEffect(nullptr, nullptr);
    prtRenderParticles();
    prtEmptyBatch();
    prt_bAllowBatching = prt_bAllowSaved;
    prt_iBatchSortingMethod = prt_iSortingSaved;
    gfx_ulCapabilities = prt_ulCapabilitiesSaved;
    svcStopConsole();
  }
  // Wraps the texture in a modifier list under the argument name that the batching tests expect to
  // find. The caller frees the list with memDeleteTypedObject.
  CShaderModifierList *Modifiers(CTexture *ptx) { return tstNewTextureModifiers(IDENT("diffuse texture"), ptx); }
};

TEST_F(ParticleRendering, OnlyOneConstantTextureModifierMakesAParticleEffectBatchable) {
  // No modifiers: the whole texture, no batch texture.
  prtSetupParticleEffect(prt_psp.Get(), nullptr);
  // A reference to the one global set-up, so the checks below see the result of each later
  // prtSetupParticleEffect without fetching it again.
  const SParticleSetup &ps = prtGetSetup();
  EXPECT_EQ(ps.ps_pspMaterial, prt_psp.Get());
  EXPECT_EQ(ps.ps_iBatchTexture, 0);
  EXPECT_TRUE(ps.ps_idTextureArgument.IsEmpty());
  EXPECT_EQ(ps.ps_vUVTransform, Vector4f(1, 1, 0, 0));
  ASSERT_NE(texGetCurrentFrameTable(), nullptr);
  EXPECT_EQ((*texGetCurrentFrameTable())[texGetCurrentFrameTable()->Count() - 1], Box2f(0, 0, 1, 1));
  EXPECT_FALSE(ps.ps_bBatching);
  // One constant modifier with a static texture: its argument, its atlas
  // rectangle and its device texture.
  prt_ptxA->tx_vUVmad = Vector4f(0.5f, 0.25f, 0.5f, 0.0f);
  CShaderModifierList *psml = Modifiers(prt_ptxA.Get());
  prtSetupParticleEffect(prt_psp.Get(), psml);
  EXPECT_EQ(ps.ps_idTextureArgument, IDENT("diffuse texture"));
  EXPECT_NE(ps.ps_iBatchTexture, 0);
  EXPECT_EQ(ps.ps_ptxBatchTexture, prt_ptxA.Get());
  // The texture's own scale and offset are passed on, in place of the (1, 1, 0, 0) that a set-up
  // without a batch texture has.
  EXPECT_EQ(ps.ps_vUVTransform, Vector4f(0.5f, 0.25f, 0.5f, 0.0f));
  // Two modifiers, even with a texture first: none.
  CShaderModifierList *psmlTwo = Modifiers(prt_ptxA.Get());
  psmlTwo->Add(memNewTypedObject<CConstantShaderModifier>(mdTypeOf<CConstantShaderModifier>()));
  prtSetupParticleEffect(prt_psp.Get(), psmlTwo);
  EXPECT_EQ(ps.ps_iBatchTexture, 0);
  EXPECT_TRUE(ps.ps_idTextureArgument.IsEmpty());
  // The set-up was last given psmlTwo, so it is cleared before the lists are deleted.
  prtSetupParticleEffect(nullptr, nullptr);
  memDeleteTypedObject(psml, mdTypeOf<CShaderModifierList>());
  memDeleteTypedObject(psmlTwo, mdTypeOf<CShaderModifierList>());
}

TEST_F(ParticleRendering, TheFirstBatchedParticleEffectFixesTheBatchAndOthersDrawAtOnce) {
  // Only the particle effect's type and handle are named.
  Ptr<CEffect> pef = tstNewProbeEffect(FXLT_LOOPING, 1.0f, {0.0f});
  CProbeParticleEffect &pe = *tstProbe(*pef, 0);
  CShaderModifierList *psmlA = Modifiers(prt_ptxA.Get()), *psmlB = Modifiers(prt_ptxB.Get());
  CLogLines ll(LL_ERROR);
  // Without a batch texture: the "correct parameters" error, drawn at once.
  prtSetupParticleEffect(prt_psp.Get(), nullptr);
  // Judges the set-up that is current, so prtSetupParticleEffect has to come first. The outcome is
  // left in ps_bBatching, which decides where the quads that follow go.
  prtTryBatchParticles(pe.mdGetDataType(), &pe);
  EXPECT_FALSE(prtGetSetup().ps_bBatching);
  EXPECT_TRUE(ll.HasSubstring("is flagged for batching but doesn't have correct parameters set.\n"));
  // The first one fixes the batch ...
  prtSetupParticleEffect(prt_psp.Get(), psmlA);
  prtTryBatchParticles(pe.mdGetDataType(), &pe);
  EXPECT_TRUE(prtGetSetup().ps_bBatching);
  prtAddParticleQuad(Vector3f(0, 0, -5), 1.0f, 0.0f, 0, 0xFFFFFFFFUL, 0);
  prtRenderParticles();
  // Rendering a batched particle effect draws nothing by itself. Its one quad, four vertices,
  // waits in the scene's batch for the flush.
  EXPECT_TRUE(prt_psh->ps_apd.empty());
  EXPECT_EQ(renGetParticleBatch().pb_acolColors.Count(), 4);
  EXPECT_EQ(renGetParticleBatch().pb_iGfxTexture, prtGetSetup().ps_iBatchTexture);
  // ... another texture is reported once and drawn at once.
  for (INDEX i = 0; i < 2; i++) {
    prtSetupParticleEffect(prt_psp.Get(), psmlB);
    prtTryBatchParticles(pe.mdGetDataType(), &pe);
    EXPECT_FALSE(prtGetSetup().ps_bBatching);
    prtAddParticleQuad(Vector3f(0, 0, -5), 1.0f, 0.0f, 0, 0xFFFFFFFFUL, 0);
    prtRenderParticles();
  }
  // Both refused rounds drew at once, while the batched one before them drew nothing.
  EXPECT_EQ(prt_psh->ps_apd.size(), 2u);
  // The whole line is rebuilt from the type name and the object's handle and compared for
  // equality, so any further detail in the message would fail the test.
  const std::string strSame =
    "Particle effect " + std::string(CString::PrintF("#ObjectAddress(%1, %2)", "CProbeParticleEffect",
                                                     fmtOption(hndHandleFromObject(&pe), "#08x"))) +
    " is flagged for batching but doesn't have the same parameters as other batched particles on this scene.\n";
  INDEX ct = 0;
  for (const std::string &str : ll.Lines()) ct += str == strSame;
  EXPECT_EQ(ct, 1);
  // Nothing joins while batching is not allowed.
  prt_bAllowBatching = FALSE;
  // The same preset and texture that fixed the batch, so only the switch can be what turns the
  // particle effect away.
  prtSetupParticleEffect(prt_psp.Get(), psmlA);
  prtTryBatchParticles(pe.mdGetDataType(), &pe);
  EXPECT_FALSE(prtGetSetup().ps_bBatching);
  prtSetupParticleEffect(nullptr, nullptr);
  memDeleteTypedObject(psmlA, mdTypeOf<CShaderModifierList>());
  memDeleteTypedObject(psmlB, mdTypeOf<CShaderModifierList>());
}

TEST_F(ParticleRendering, AQuadFacesTheCameraWithItsFrameAndHalfFloatOffsets) {
  prtSetupParticleEffect(prt_psp.Get(), nullptr);
  // The size is the full edge length, so a size of 2 puts the corners 1 away from the centre. They
  // run top left, bottom left, bottom right, top right.
  prtAddParticleQuad(Vector3f(0, 0, 0), 2.0f, 0.0f, 0, 0xFF102030UL, 0x81E0E0E0UL);
  CParticleBatch &pb = prtGetImmediateArrays();
  ASSERT_EQ(pb.pb_avPositions.Count(), 4);
  const Vector3f avCorners[4] = {Vector3f(-1, 1, 0), Vector3f(-1, -1, 0), Vector3f(1, -1, 0), Vector3f(1, 1, 0)};
  const Vector2f avUV[4] = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};
  for (INDEX i = 0; i < 4; i++) {
    EXPECT_EQ(pb.pb_avPositions[i], avCorners[i]) << i;
    EXPECT_EQ(pb.pb_avTexCoords[i], avUV[i]) << i;
    EXPECT_EQ(pb.pb_acolColors[i], 0xFF102030UL);
    EXPECT_EQ(pb.pb_acolIllumination[i], 0x81E0E0E0UL);
    // The centre minus the corner, then 1.
    EXPECT_EQ(pb.pb_appPivots[i].pp_auwHalf[0], prtFloatToHalf(-avCorners[i].x));
    EXPECT_EQ(pb.pb_appPivots[i].pp_auwHalf[3], 0x3C00);
  }
  // A sheet of 2 x 2 frames: frame 3 is the bottom right quarter.
  CParticleEffectTexture pet;
  pet.pet_ctXFrames = pet.pet_ctYFrames = 2;
  pet.BuildFrameTable();
  prtAddParticleQuad(Vector3f(0, 0, 0), 0.0f, 0.0f, 3, 0xFFFFFFFFUL, 0);
  // Frame 3 of two columns is column 3 % 2 = 1 and row 3 / 2 = 1, so it spans 0.5 to 1 both ways.
  // Vertex 4 is the quad's top left corner and vertex 6 its bottom right.
  EXPECT_EQ(pb.pb_avTexCoords[4], Vector2f(0.5f, 0.5f));
  EXPECT_EQ(pb.pb_avTexCoords[6], Vector2f(1.0f, 1.0f));
  // A size of 0 has every corner at the position and offsets (0, 0, 0, 1).
  for (INDEX i = 4; i < 8; i++) {
    EXPECT_EQ(pb.pb_avPositions[i], Vector3f(0, 0, 0));
    const UWORD *auw = pb.pb_appPivots[i].pp_auwHalf;
    // The three are combined so that one comparison covers them all: a single set bit, a sign
    // included, would show.
    EXPECT_EQ(auw[0] | auw[1] | auw[2], 0);
    EXPECT_EQ(auw[3], 0x3C00);
  }
  // Corners as given; a line across the view.
  const Vector3f av[4] = {Vector3f(0, 1, 0), Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 1, 0)};
  prtAddParticleCorners(av, 0, 0xFFFFFFFFUL, 0);
  EXPECT_EQ(pb.pb_avPositions[8], Vector3f(0, 1, 0));
  // The centre is the mean of the corners, (0.5, 0.5, 0), and vertex 9 is the corner at the
  // origin, so its x offset is 0.5.
  EXPECT_EQ(pb.pb_appPivots[9].pp_auwHalf[0], prtFloatToHalf(0.5f));
  prtAddParticleLine(Vector3f(-1, 0, -5), Vector3f(1, 0, -5), 0.5f, 0, 0xFFFFFFFFUL, 0);
  // Vertices 12 and 13 lie across the line and give its width of 0.5. Vertices 13 and 14 lie along
  // it and give the 2 between its end points.
  EXPECT_NEAR(Length(pb.pb_avPositions[12] - pb.pb_avPositions[13]), 0.5f, 1e-5f);
  EXPECT_NEAR(Length(pb.pb_avPositions[13] - pb.pb_avPositions[14]), 2.0f, 1e-5f);
}

TEST_F(ParticleRendering, HalfFloatsRoundToTheNearestEvenAndHoldToTheLargestHalf) {
  // Some of these are easiest to check by counting units of 2^-24, the step between subnormal
  // halves. 6.0e-5 is about 1006.6 units and becomes 1007, or 0x03EF; half a unit is a tie and
  // goes to 0; three quarters of a unit goes to 1. Infinities, numbers that are not a number and
  // values too large end at 0x7BFF, or 0xFBFF with the sign set, and not at a half infinity.
  const struct {
    FLOAT f;
    UWORD uw;
  } acs[] = {
    {70000.0f, 0x7BFF}, {-70000.0f, 0xFBFF}, {1.0f, 0x3C00}, {1.0e-20f, 0}, {-0.0f, 0x8000}, {-2.0f, 0xC000},
    {0.5f, 0x3800}, {65519.0f, 0x7BFF}, {65520.0f, 0x7BFF}, {std::numeric_limits<FLOAT>::infinity(), 0x7BFF},
    {-std::numeric_limits<FLOAT>::quiet_NaN(), 0xFBFF},
    // Ties go to the even neighbour, anything past them to the nearer one.
    {1.0f + 0x1p-11f, 0x3C00}, {1.0f + 3 * 0x1p-11f, 0x3C02}, {1.0f + 0x1p-11f + 0x1p-20f, 0x3C01},
    // Subnormal halves, and what rounds up into the smallest normal one.
    {6.0e-5f, 0x03EF}, {0x1p-24f, 0x0001}, {0x1p-25f, 0}, {0x1.8p-25f, 0x0001}, {0x1p-14f - 0x1p-26f, 0x0400},
    {-0x1p-24f, 0x8001},
  };
  for (const auto &c : acs) EXPECT_EQ(prtFloatToHalf(c.f), c.uw) << c.f;
  // Read back, no neighbouring half lies nearer.
  ULONG ulSeed = 77;
  for (INDEX i = 0; i < 20000; i++) {
    ulSeed = ulSeed * 1664525UL + 1013904223UL;
    // The fraction lies from -0.5 up to 0.5 and the exponent runs from -24 to 15, so values reach
    // 16384 at the most. That covers subnormal and normal halves but stays clear of the upper
    // limit, where the nearest half would not be the rule.
    const FLOAT f = ((FLOAT)(ulSeed >> 8) / (FLOAT)(1 << 24) - 0.5f) * std::exp2((FLOAT)(i % 40 - 24));
    const UWORD uw = prtFloatToHalf(f);
    const DOUBLE dError = std::fabs((DOUBLE)f - texHalfToFloat(uw));
    for (const INDEX iStep : {-1, 1}) {
      const UWORD uwNext = (UWORD)(uw + iStep);
      // A step in the bit pattern is a step to the neighbouring half, except at the ends. One
      // below 0x0000 wraps to 0xFFFF, and one above 0x7BFF is infinity, so neighbours that are not
      // finite or have the other sign are left out.
      if ((uwNext & 0x7FFF) > 0x7BFF || (uwNext & 0x8000) != (uw & 0x8000)) continue;
      ASSERT_LE(dError, std::fabs((DOUBLE)f - texHalfToFloat(uwNext))) << f;
    }
  }
}

TEST_F(ParticleRendering, CentreOffsetsExpandToThreeFloatsAppendedToTheCopy) {
  // The fourth half of the second pivot is an arbitrary 0x1234, which must not matter, since only
  // the first three are widened.
  const SParticlePivot app[2] = {{{0x3C00, 0xFBFF, 0x0001, 0x3C00}}, {{0x8000, 0x3800, 0x7BFF, 0x1234}}};
  const Vector3f *av = prtExpandCentreOffsets(2, app);
  ASSERT_NE(av, nullptr);
  EXPECT_EQ(av[0], Vector3f(1.0f, -65504.0f, 0x1p-24f));
  EXPECT_EQ(av[1], Vector3f(-0.0f, 0.5f, 65504.0f));
  // Negative zero compares equal to zero, so the comparison above would not notice a lost sign.
  EXPECT_TRUE(std::signbit(av[1].x));
  // A second call appends after the first.
  const Vector3f *avNext = prtExpandCentreOffsets(1, &app[1]);
  EXPECT_EQ(prtGetImmediateArrays().pb_avPivotScratch.Count(), 3);
  // The result points into the scratch array itself, here just past the two entries of the first
  // call, and is not a separate block for the caller to free.
  EXPECT_EQ(avNext, &prtGetImmediateArrays().pb_avPivotScratch[2]);
  EXPECT_EQ(prtExpandCentreOffsets(0, app), nullptr);
  // Emptied with the immediate arrays.
  prtSetupParticleEffect(nullptr, nullptr);
  // A quad is added so that there is something to render, and with it something to empty.
  prtAddParticleQuad(Vector3f(0, 0, -5), 1.0f, 0.0f, 0, 0xFFFFFFFFUL, 0);
  prtRenderParticles();
  EXPECT_EQ(prtGetImmediateArrays().pb_avPivotScratch.Count(), 0);
}

TEST_F(ParticleRendering, TheImmediateArraysDrawAsQuadsWithTheirNamedStreams) {
  // Set by hand so that the test does not depend on the device. TearDown restores the
  // capabilities.
  gfx_ulCapabilities |= GFXF_HALFVERTEX;
  prtSetupParticleEffect(prt_psp.Get(), nullptr);
  prtAddParticleQuad(Vector3f(0, 0, -5), 1.0f, 0.0f, 0, 0xFFFFFFFFUL, 0);
  prtAddParticleQuad(Vector3f(1, 0, -5), 1.0f, 0.0f, 0, 0xFFFFFFFFUL, 0);
  prtRenderParticles();
  ASSERT_EQ(prt_psh->ps_apd.size(), 1u);
  const SPrtDraw &pd = prt_psh->ps_apd[0];
  EXPECT_EQ(pd.pd_gp, GFX_QUADS);
  EXPECT_EQ(pd.pd_ctPrimitives, 2);
  EXPECT_EQ(pd.pd_ass[SHA_POSITION].ss_gutUsage, GFX_FLOAT3);
  // Two quads of four vertices, each position three floats or 12 bytes. Both quads share one draw.
  EXPECT_EQ(pd.pd_ass[SHA_POSITION].ss_ctSize, 8 * 12);
  EXPECT_EQ(pd.pd_ass[SHA_TEXCOORD0].ss_idMapName, IDENT("Texture"));
  EXPECT_EQ(pd.pd_ass[SHA_TEXCOORD0].ss_gutUsage, GFX_FLOAT2);
  EXPECT_EQ(pd.pd_ass[SHA_COLOR0].ss_idMapName, IDENT("Colors"));
  EXPECT_EQ(pd.pd_ass[SHA_COLOR1].ss_idMapName, IDENT("Illumination"));
  EXPECT_EQ(pd.pd_ass[SHA_POSPIVOT].ss_gutUsage, GFX_HALF4);
  // Four halves of 2 bytes each.
  EXPECT_EQ(pd.pd_ass[SHA_POSPIVOT].ss_iStride, 8);
  // Emptied, the frame table too; nothing more is drawn.
  EXPECT_EQ(prtGetImmediateArrays().pb_acolColors.Count(), 0);
  EXPECT_EQ(texGetFrameTable().Count(), 0);
  prtRenderParticles();
  EXPECT_EQ(prt_psh->ps_apd.size(), 1u);
  // Without half floats the offsets are widened to three floats.
  gfx_ulCapabilities &= ~GFXF_HALFVERTEX;
  // The set-up is repeated because rendering emptied the frame table, and the quad below looks up
  // frame 0 in it.
  prtSetupParticleEffect(prt_psp.Get(), nullptr);
  prtAddParticleQuad(Vector3f(0, 0, -5), 2.0f, 0.0f, 0, 0xFFFFFFFFUL, 0);
  prtRenderParticles();
  const SShaderStream &ss = prt_psh->ps_apd.back().pd_ass[SHA_POSPIVOT];
  EXPECT_EQ(ss.ss_gutUsage, GFX_FLOAT3);
  EXPECT_EQ(ss.ss_iStride, 12);
  // One quad's four vertices, now at 12 bytes each instead of 8.
  EXPECT_EQ(ss.ss_ctSize, 4 * 12);
}

TEST_F(ParticleRendering, TheBatchSortsFarToNearAndKeepsItsOrderWithoutSorting) {
  Ptr<CEffect> pef = tstNewProbeEffect(FXLT_LOOPING, 1.0f, {0.0f});
  CProbeParticleEffect &pe = *tstProbe(*pef, 0);
  CShaderModifierList *psml = Modifiers(prt_ptxA.Get());
  // Builds the same batch for each sorting method: three quads at depths 5, 9 and 1, each going
  // through set-up, admission, adding and rendering on its own. The depth doubles as the colour,
  // so the order of the quads can be read back from pb_acolColors.
  auto Fill = [&](void) {
    prtEmptyBatch();
    for (FLOAT fDepth : {5.0f, 9.0f, 1.0f}) {
      prtSetupParticleEffect(prt_psp.Get(), psml);
      prtTryBatchParticles(pe.mdGetDataType(), &pe);
      prtAddParticleQuad(Vector3f(0, 0, -fDepth), 1.0f, 0.0f, 0, (COLOR)fDepth, 0);
      prtRenderParticles();
    }
  };
  CParticleBatch &pb = renGetParticleBatch();
  // Method 0: the order they came in, no keys.
  prt_iBatchSortingMethod = 0;
  Fill();
  ASSERT_TRUE(prtStartFlushing());
  EXPECT_EQ(pb.pb_apskKeys.Count(), 0);
  EXPECT_EQ(pb.pb_acolColors[0], 5u);
  // Without keys there is no telling which quads lie beyond 4 metres, so no section is drawn and
  // prtFinishFlushing draws all three together.
  EXPECT_EQ(prtFlushSection(4.0f), 0);
  prtFinishFlushing();
  ASSERT_EQ(prt_psh->ps_apd.size(), 1u);
  EXPECT_EQ(prt_psh->ps_apd[0].pd_ctPrimitives, 3);
  EXPECT_EQ(pb.pb_ctVertices, 0);
  // Method 2: rearranged, the farthest first; the immediate set stays empty.
  prt_iBatchSortingMethod = 2;
  Fill();
  ASSERT_TRUE(prtStartFlushing());
  ASSERT_EQ(pb.pb_apskKeys.Count(), 3);
  EXPECT_EQ(pb.pb_apskKeys[0].psk_fDepth, 9.0f);
  EXPECT_EQ(pb.pb_apskKeys[2].psk_fDepth, 1.0f);
  // Vertex 0 starts the first quad and vertex 8 the third, so the colours show the vertices
  // themselves were moved and not just the keys.
  EXPECT_EQ(pb.pb_acolColors[0], 9u);
  EXPECT_EQ(pb.pb_acolColors[8], 1u);
  EXPECT_EQ(prtGetImmediateArrays().pb_acolColors.Count(), 0);
  // Sections: beyond 4 metres the two far ones, then the rest.
  EXPECT_EQ(prtFlushSection(4.0f), 2);
  prtFinishFlushing();
  EXPECT_EQ(prt_psh->ps_apd.back().pd_ctPrimitives, 1);
  // The flush bound the batch's texture and cleared it after.
  EXPECT_EQ(pb.pb_ptxTexture.Get(), nullptr);
  EXPECT_TRUE(pb.pb_idTextureArgument.IsEmpty());
  // Method 1: the indices of the farthest quad come first over one buffer.
  gfx_ulCapabilities |= GFXF_HALFVERTEX;
  thrRegisterMainThread();
  // Method 1 leaves the vertices in place in a leased vertex buffer and sorts indices over them,
  // so the pool has to be running before the flush starts.
  gfxStartVertexBufferPool();
  prt_iBatchSortingMethod = 1;
  Fill();
  ASSERT_TRUE(prtStartFlushing());
  ASSERT_EQ(pb.pb_iMode, 1);
  // Three quads of two triangles, six indices each.
  ASSERT_EQ(pb.pb_auwIndices.Count(), 18);
  EXPECT_EQ(pb.pb_auwIndices[0], 4);  // the quad at 9 metres came second
  // The quad at 5 metres is the next farthest and was added first, so its vertices start at 0.
  EXPECT_EQ(pb.pb_auwIndices[6], 0);
  EXPECT_NE(pb.pb_iBuffer, 0);
  prtFinishFlushing();
  // The flush ends first, then the leases are given back, and only then does the pool that served
  // them stop.
  gfxFreeAllLeases();
  gfxStopVertexBufferPool();
  prtSetupParticleEffect(nullptr, nullptr);
  memDeleteTypedObject(psml, mdTypeOf<CShaderModifierList>());
}

// Quads added to the batch, one effect each, at these points.
class ParticleBatchPreparation : public ParticleRendering {
protected:
  Ptr<CEffect> pbp_pef;
  // Owned by the fixture as a plain pointer and deleted in TearDown, after the set-up has let go
  // of it.
  CShaderModifierList *pbp_psml = nullptr;

  void SetUp() override {
    // The base comes first, because it makes the texture that the modifiers below refer to.
    ParticleRendering::SetUp();
    pbp_pef = tstNewProbeEffect(FXLT_LOOPING, 1.0f, {0.0f});
    pbp_psml = Modifiers(prt_ptxA.Get());
    thrRegisterMainThread();
    gfxStartVertexBufferPool();
  }
  void TearDown() override {
    // Ends a flush that a test left open, before the leases it may use are freed. Tests that have
    // already finished their flush come through here a second time.
    prtFinishFlushing();
    gfxFreeAllLeases();
    gfxStopVertexBufferPool();
    prtSetupParticleEffect(nullptr, nullptr);
    memDeleteTypedObject(pbp_psml, mdTypeOf<CShaderModifierList>());
    renSetCurrentView(nullptr);
    ParticleRendering::TearDown();
  }
  // Adds one quad per point as a single batched particle effect, following the full order of
  // calls: set-up, admission, opening the sink, writing, closing it, rendering.
  void Add(const std::vector<Vector3f> &avAt) {
    CProbeParticleEffect &pe = *tstProbe(*pbp_pef, 0);
    prtSetupParticleEffect(prt_psp.Get(), pbp_psml);
    prtTryBatchParticles(pe.mdGetDataType(), &pe);
    SParticleQuadSink pqs;
    ASSERT_TRUE(prtBeginQuads((INDEX)avAt.size(), pqs));
    const Vector2f avUV[4] = {};
    for (const Vector3f &v : avAt) {
      // All four corners sit on the point and so does the centre, so a quad's depth is exactly the
      // distance to that point and its offsets are zero.
      const Vector3f av[4] = {v, v, v, v};
      prtWriteQuad(pqs, av, v, avUV, 0xFFFFFFFFUL, 0);
    }
    // The written quads count only from here on, so this has to come before the rendering.
    prtEndQuads(pqs);
    prtRenderParticles();
  }
};

TEST_F(ParticleBatchPreparation, DistancesAreTakenFromTheCameraOfTheViewMatrix) {
  // World to view of a camera at (0, 0, 10) turned half round about y.
  CViewRenCmd vrc;
  const Matrix33f mTurn(-1, 0, 0, 0, 1, 0, 0, 0, -1);
  // A world to view matrix turns p - c, so its translation is minus the turned camera position c.
  // The turn takes (0, 0, 10) to (0, 0, -10), which gives a translation of (0, 0, 10). The point
  // at z = 1 then lands at z = -1 + 10 = 9, matching its distance of 9 from the camera.
  vrc.vrc_mPlacement = Matrix34f(mTurn, -(mTurn * Vector3f(0, 0, 10)));
  renSetCurrentView(&vrc);
  prt_iBatchSortingMethod = 2;
  Add({Vector3f(0, 0, 5), Vector3f(0, 0, 1), Vector3f(0, 0, 9)});
  ASSERT_TRUE(prtStartFlushing());
  CParticleBatch &pb = renGetParticleBatch();
  ASSERT_EQ(pb.pb_apskKeys.Count(), 3);
  EXPECT_FLOAT_EQ(pb.pb_apskKeys[0].psk_fDepth, 9.0f);
  EXPECT_FLOAT_EQ(pb.pb_apskKeys[1].psk_fDepth, 5.0f);
  EXPECT_FLOAT_EQ(pb.pb_apskKeys[2].psk_fDepth, 1.0f);
  // Rearranged, the farthest first; the keys still name where each quad
  // was appended.
  EXPECT_EQ(pb.pb_avPositions[0], Vector3f(0, 0, 1));
  EXPECT_EQ(pb.pb_avPositions[8], Vector3f(0, 0, 9));
  // Quad 1 is the second one added, at z = 1, and quad 2 the third, at z = 9.
  EXPECT_EQ(pb.pb_apskKeys[0].psk_iQuad, 1);
  EXPECT_EQ(pb.pb_apskKeys[2].psk_iQuad, 2);
  prtFinishFlushing();
  // vrc is a local of this test, so the global view lets go of it before it goes out of scope.
  renSetCurrentView(nullptr);
}

TEST_F(ParticleBatchPreparation, TheSortingMethodIsClampedAndStoredBack) {
  // Values outside 0 to 2 move to the nearer end: -3 becomes 0 and 7 becomes 2.
  const struct {
    INDEX iSet, iStored;
  } acs[] = {{-3, 0}, {0, 0}, {2, 2}, {7, 2}};
  for (const auto &c : acs) {
    prt_iBatchSortingMethod = c.iSet;
    Add({Vector3f(0, 0, -1)});
    EXPECT_TRUE(prtStartFlushing());
    // Starting the flush writes the clamped value back to the global setting itself, besides using
    // it as the batch's mode.
    EXPECT_EQ(prt_iBatchSortingMethod, c.iStored) << c.iSet;
    EXPECT_EQ(renGetParticleBatch().pb_iMode, c.iStored) << c.iSet;
    // Finishing empties the batch, so the next round can fix it anew.
    prtFinishFlushing();
  }
}

TEST_F(ParticleBatchPreparation, BigBatchesAreIndexedWithThirtyTwoBitsFarthestFirst) {
  gfx_ulCapabilities |= GFXF_HALFVERTEX;
  prt_iBatchSortingMethod = 1;
  // One more quad than sixteen bits reach; the one at 100 m is the farthest.
  std::vector<Vector3f> av(REN_PARTICLE_MAX_SHORT_INDEXED_QUADS + 1, Vector3f(0, 0, -1));
  // Quad 16000 starts at vertex 16000 * 4 = 64000, which is the first index expected below.
  av[16000] = Vector3f(0, 0, -100);
  Add(av);
  ASSERT_TRUE(prtStartFlushing());
  CParticleBatch &pb = renGetParticleBatch();
  ASSERT_EQ(pb.pb_iMode, 1);
  EXPECT_EQ(pb.pb_auwIndices.Count(), 0);
  ASSERT_EQ(pb.pb_aulIndices.Count(), (INDEX)av.size() * 6);
  // Two triangles, corners 0, 1, 2 and 0, 2, 3, sharing the diagonal from corner 0 to corner 2.
  const ULONG aulFirst[6] = {64000, 64001, 64002, 64000, 64002, 64003};
  for (INDEX i = 0; i < 6; i++) EXPECT_EQ(pb.pb_aulIndices[i], aulFirst[i]) << i;
  // The section draws them through 32-bit indices.
  EXPECT_EQ(prtFlushSection(50.0f), 1);
  const SPrtDraw &pd = prt_psh->ps_apd.back();
  EXPECT_EQ(pd.pd_gp, GFX_TRIANGLES);
  EXPECT_EQ(pd.pd_ass[SHA_INDEX].ss_gutUsage, GFX_ULONG);
  EXPECT_EQ(pd.pd_ass[SHA_INDEX].ss_ctSize, 24);
  // Takes whatever the section before left over, which is every quad but that one.
  EXPECT_EQ(prtFlushSection(REN_FLUSH_ALL), (INDEX)av.size() - 1);
}

TEST_F(ParticleBatchPreparation, WithoutHalfFloatVerticesTheBatchIsRearrangedAndItsOffsetsExpanded) {
  gfx_ulCapabilities &= ~GFXF_HALFVERTEX;
  prt_iBatchSortingMethod = 1;
  Add({Vector3f(0, 0, -5), Vector3f(0, 0, -9)});
  ASSERT_TRUE(prtStartFlushing());
  // Method 1 was asked for, but without half-float vertices the batch falls back to mode 2 and its
  // vertices are rearranged in memory, so no vertex buffer is leased.
  EXPECT_EQ(renGetParticleBatch().pb_iMode, 2);
  EXPECT_EQ(renGetParticleBatch().pb_iBuffer, 0);
  EXPECT_EQ(prtFlushSection(REN_FLUSH_ALL), 2);
  const SShaderStream &ss = prt_psh->ps_apd.back().pd_ass[SHA_POSPIVOT];
  EXPECT_EQ(ss.ss_gutUsage, GFX_FLOAT3);
  // Two quads of four vertices, each offset widened to three floats or 12 bytes.
  EXPECT_EQ(ss.ss_ctSize, 8 * 12);
  // Finishing empties the expanded copy with the batch.
  prtFinishFlushing();
  EXPECT_EQ(prtGetImmediateArrays().pb_avPivotScratch.Count(), 0);
}

}  // namespace
