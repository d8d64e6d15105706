// The snake's chain and the item flare's glint as they reach the particle
// shader: positions, sizes, colours, frames, and when nothing is drawn.
#include "Engine/Effects/Particles/Kinds/ItemFlareParticleEffect.h"
#include "Engine/Effects/Particles/Kinds/SnakeParticleEffect.h"
#include "Engine/Effects/Instances/EffectInstance.h"
#include "Engine/Effects/Instances/ParticleFrameContext.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Effects/Tests/Support/ProbeParticleEffect.h"
#include "Engine/Base/Color/RGBE8.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Rendering/Particles/ParticleBatch.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// One drawn quad as the shader received it.
struct SSeenQuad {
  // Average of the quad's four corners, so it stays the sprite's middle however the quad is
  // turned.
  Vector3f sq_vCentre;
  // Distance from the first corner to the centre. For a square of side s it is s / 2 x sqrt 2,
  // whatever its orientation.
  FLOAT sq_fHalfDiagonal;
  Vector2f sq_vTopLeftUV;
  COLOR sq_col;
  // Stays 0 when the draw came without a second colour stream.
  COLOR sq_colIllum;
};

// Copies every quad of each draw out of the streams while they are valid.
class CQuadCatcher : public CShader {
public:
  std::vector<std::vector<SSeenQuad>> qc_aaqDraws;
  CQuadCatcher() { sh_psapPrototype = shaObtainArgsPrototype<CDummyShaderArgs>(); }
  // A primitive here is a quad of four vertices, so quad i starts at vertex 4 x i. The first
  // vertex's texture coordinate and colours stand for the whole quad.
  INDEX Render(CShaderArgs *, ULONG) override {
    const Vector3f *av = (const Vector3f *)shaGetStream(SHA_POSITION)->ss_pvMemory;
    const Vector2f *avUV = (const Vector2f *)shaGetStream(SHA_TEXCOORD0)->ss_pvMemory;
    const COLOR *acol = (const COLOR *)shaGetStream(SHA_COLOR0)->ss_pvMemory;
    const COLOR *acolIllum = (const COLOR *)shaGetStream(SHA_COLOR1)->ss_pvMemory;
    std::vector<SSeenQuad> aq;
    for (INDEX i = 0; i < shaGetPrimitiveCount(); i++) {
      const Vector3f *pv = av + 4 * i;
      const Vector3f vCentre = (pv[0] + pv[1] + pv[2] + pv[3]) * 0.25f;
      aq.push_back(SSeenQuad{vCentre, Length(pv[0] - vCentre), avUV[4 * i], acol[4 * i],
                             acolIllum != nullptr ? acolIllum[4 * i] : 0});
    }
    // Pushed even when the draw held no primitives, so the outer vector counts draw calls, not
    // quads.
    qc_aaqDraws.push_back(aq);
    return 1;
  }
};

// Each test sets the shared frame context, calls Draw with an effect, then reads with Drawn what
// arrived at the catching shader. The immediate batch and the frame context are global, so both
// are put back around every test.
class SnakeAndItemFlare : public testing::Test {
protected:
  // Declared first, so it exists before the shader and preset below and is destroyed after them.
  CCurrentDevice sif_cd;
  Ptr<CQuadCatcher> sif_pqc;
  Ptr<CShaderPreset> sif_psp;
  CEffectInstance sif_ei;
  // Handed to every UpdateAndRender and not emptied between draws of one test. It starts empty, so
  // Inside holds only once a draw has grown it.
  Box3f sif_box = Box3f::Empty();

  void SetUp() override {
    tstDeclareProbeParticleEffect();
    pfcResetFrameContext();
    sif_pqc = memNewTypedObject<CQuadCatcher>(mdTypeOf<CShader>());
    sif_psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
    // The preset needs a config before slot 0 can take the catcher and its parameters.
    sif_psp->ResizeConfigs(1);
    sif_psp->sc_ascShaderConfigs[0].sc_pshShader = sif_pqc.Get();
    sif_psp->sc_ascShaderConfigs[0].sc_pspParams = memNewTypedObject<CDummyShaderArgs>(mdTypeOf<CDummyShaderArgs>());
    // Quads left in the shared batch by an earlier test would otherwise be counted in this one's
    // first draw.
    prtGetImmediateArrays().Clear();
  }
  void TearDown() override {
    pfcResetFrameContext();
    // The batch outlives the fixture, so its material is set to null and it is rendered before the
    // preset and shader are released.
    prtSetupParticleEffect(nullptr, nullptr);
    prtRenderParticles();
  }
  // The quads of the one draw since the last call; none when nothing drew.
  std::vector<SSeenQuad> Drawn(void) {
    std::vector<std::vector<SSeenQuad>> aa;
    // Swapping leaves the catcher empty, so a second call without a draw in between returns no
    // quads.
    aa.swap(sif_pqc->qc_aaqDraws);
    EXPECT_LE(aa.size(), 1u);
    return aa.empty() ? std::vector<SSeenQuad>() : aa[0];
  }
  BOOL Draw(CParticleEffect &pe, CParticleEffectInstance &pei, const QuatVect &qv, BOOL bEmitting, FLOAT fDistance) {
    // Replaces the effect's own material, which is what routes its quads to the catcher.
    pe.pe_pspMaterial = sif_psp.Get();
    return pe.UpdateAndRender(sif_ei, pei, sif_box, qv, Vector3f(0, 0, 0), bEmitting, FALSE, fDistance);
  }
  BOOL Inside(const Vector3f &v) const {
    const Box3f &b = sif_box;
    return v.x >= b.x0 && v.x <= b.x1 && v.y >= b.y0 && v.y <= b.y1 && v.z >= b.z0 && v.z <= b.z1;
  }
  // Frame of a 2 x 2 sheet from the top-left texture coordinate.
  static INDEX FrameOf(const SSeenQuad &sq) {
    // Columns count 1 and rows 2: a corner at (0.5, 0.5) gives 1 + 2 x 1 = frame 3. Rounding
    // absorbs small errors in the coordinates.
    return (INDEX)std::lround(sq.sq_vTopLeftUV.x * 2.0f) + 2 * (INDEX)std::lround(sq.sq_vTopLeftUV.y * 2.0f);
  }
};

TEST_F(SnakeAndItemFlare, ASnakeOfNoTrailsDrawsNothingButSaysItDrew) {
  CSnakeParticleEffect spe;
  CSnakeParticleEffectInstance spei;
  for (INDEX ct : {0, -5}) {
    spe.spe_ctTrails = ct;
    EXPECT_EQ(spe.GetParticleCount(spei), 0) << ct;
    // The result is not a count of quads: an emitting snake with an empty chain still returns
    // true, while the two cases further down return false.
    EXPECT_TRUE(Draw(spe, spei, QuatVect::Identity(), TRUE, 1.0f)) << ct;
    EXPECT_TRUE(Drawn().empty()) << ct;
  }
  // However many a file asks for, a frame holds a bounded chain.
  spe.spe_ctTrails = 0x7FFFFFFF;
  EXPECT_EQ(spe.GetParticleCount(spei), 65536);
  // Not emitting, or gone with its parent: nothing, and it says so.
  spe.spe_ctTrails = 5;
  EXPECT_FALSE(Draw(spe, spei, QuatVect::Identity(), FALSE, 1.0f));
  spe.pe_bDisappearWithParent = TRUE;
  EXPECT_FALSE(Draw(spe, spei, QuatVect::Identity(), TRUE, 1.0f));
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(SnakeAndItemFlare, TheDefaultSnakeIsGreyOpaqueSpritesAFifthWideWindingAroundItsPlacement) {
  CSnakeParticleEffect spe;
  CSnakeParticleEffectInstance spei;
  // Above the lateness of 0.1, so the whole chain samples inside the path: the last sprite, i =
  // 49, reads it at 0.35 - 0.098 = 0.252.
  pfc_fLifeRatio = 0.35f;
  const QuatVect qv(mthAnglesToQuaternion(Vector3f(0.5f, 0.2f, -0.3f)), Vector3f(3, -2, 7));
  ASSERT_TRUE(Draw(spe, spei, qv, TRUE, 1.0f));
  const std::vector<SSeenQuad> aq = Drawn();
  ASSERT_EQ(aq.size(), 50u);
  const Matrix33f m = mthAnglesToMatrix(mthQuaternionToAngles(qv.q));
  for (INDEX i = 0; i < 50; i++) {
    const SSeenQuad &sq = aq[(size_t)i];
    EXPECT_EQ(sq.sq_col, 0xFF7F7F7FUL) << i;
    EXPECT_EQ(sq.sq_colIllum, 0x80000000UL) << i;
    // Side 0.2: half a diagonal of 0.1 x sqrt 2.
    EXPECT_NEAR(sq.sq_fHalfDiagonal, 0.1f * std::sqrt(2.0f), 1e-5f) << i;
    // Sprite i runs the path 0.1 x i / 50 later, each axis by a sine.
    const FLOAT fX = 0.35f - 0.1f * i / 50.0f;
    // The graphs hold degrees. A sine keeps each local axis within -1 to 1: an angle of 90 puts
    // the sprite one unit out, before the placement's turn and move.
    const Vector3f vLocal(std::sin(spe.spe_ghAngleX.GetValueAt(fX) * 3.1415927f / 180.0f),
                          std::sin(spe.spe_ghAngleY.GetValueAt(fX) * 3.1415927f / 180.0f),
                          std::sin(spe.spe_ghAngleZ.GetValueAt(fX) * 3.1415927f / 180.0f));
    EXPECT_NEAR(Length(sq.sq_vCentre - (qv.v + m * vLocal)), 0.0f, 1e-4f) << i;
    EXPECT_TRUE(Inside(sq.sq_vCentre)) << i;
  }
  // Graphs that never changed would pass the checks above with all sprites on one spot, so the
  // chain's two ends must differ.
  EXPECT_GT(Length(aq[0].sq_vCentre - aq[49].sq_vCentre), 1e-3f);
}

TEST_F(SnakeAndItemFlare, WithNoLatenessTheWholeChainSharesOnePosition) {
  CSnakeParticleEffect spe;
  CSnakeParticleEffectInstance spei;
  spe.spe_fTrailLateness = 0.0f;
  spe.spe_ctTrails = 7;
  pfc_fLifeRatio = 0.6f;
  ASSERT_TRUE(Draw(spe, spei, QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)), TRUE, 1.0f));
  const std::vector<SSeenQuad> aq = Drawn();
  ASSERT_EQ(aq.size(), 7u);
  // Measured against the first sprite and not the placement, since the path's own offset at 0.6
  // applies to all seven alike.
  for (const SSeenQuad &sq : aq) EXPECT_NEAR(Length(sq.sq_vCentre - aq[0].sq_vCentre), 0.0f, 1e-5f);
}

TEST_F(SnakeAndItemFlare, TheChainStepsThroughTheSheetOneFrameApartOneFramePerPeriod) {
  CSnakeParticleEffect spe;
  CSnakeParticleEffectInstance spei;
  spe.spe_ctTrails = 6;
  spe.pe_petEffectTexture.pet_ctXFrames = spe.pe_petEffectTexture.pet_ctYFrames = 2;
  struct SCase {
    FLOAT fPeriod, fAge;
    // Frame of the first sprite, age / period cut to a whole number and wrapped at four: 0.25 /
    // 0.1 gives 2, 0.75 / 0.1 gives 7 and so 3. The ages lie mid-frame, where rounding cannot tip
    // the result.
    INDEX iFirst;
  };
  constexpr FLOAT fInf = std::numeric_limits<FLOAT>::infinity(), fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  // A period that is not above 0 or not finite leaves the frames in place.
  for (const SCase &c : {SCase{0.1f, 0.25f, 2}, SCase{0.1f, 0.05f, 0}, SCase{0.1f, 0.75f, 3},
                         SCase{0.0f, 3.0f, 0}, SCase{-1.0f, 3.0f, 0}, SCase{fInf, 3.0f, 0}, SCase{fNaN, 3.0f, 0}}) {
    spe.pe_petEffectTexture.pet_fFramePeriod = c.fPeriod;
    pfc_fAge = c.fAge;
    ASSERT_TRUE(Draw(spe, spei, QuatVect::Identity(), TRUE, 1.0f));
    const std::vector<SSeenQuad> aq = Drawn();
    ASSERT_EQ(aq.size(), 6u);
    // Six sprites on four frames make the chain itself wrap: from frame 2 it runs 2, 3, 0, 1, 2,
    // 3.
    for (INDEX i = 0; i < 6; i++) EXPECT_EQ(FrameOf(aq[(size_t)i]), (c.iFirst + i) % 4) << c.fPeriod << " " << i;
  }
}

TEST_F(SnakeAndItemFlare, AFlareScalesEveryChannelByItsOpacityAndFadesOutWhereItIsZero) {
  CItemFlareParticleEffect ifpe;
  CItemFlareParticleEffectInstance ifpei;
  struct SCase {
    FLOAT fOpacity;
    BOOL bDrawn;
    COLOR col;
  };
  constexpr FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  for (const SCase &c : {SCase{0.5f, TRUE, 0x80808080UL}, SCase{1.0f, TRUE, 0xFFFFFFFFUL},
                         SCase{3.0f, TRUE, 0xFFFFFFFFUL}, SCase{0.0f, FALSE, 0}, SCase{-2.0f, FALSE, 0},
                         SCase{fNaN, FALSE, 0}}) {
    // Opacities above 1 act as 1 instead of overflowing a channel; zero, negative and NaN values
    // all mean no glint.
    ifpe.ifpe_ghOpacityMul.gh_fValue = c.fOpacity;
    // The fade is a switch, not a factor: opacity 0.5 still gives 1, and the dimming is done in
    // the colour alone.
    EXPECT_EQ(ifpe.CustomFade(0.7f, 12.0f), c.bDrawn ? 1.0f : 0.0f) << c.fOpacity;
    EXPECT_EQ(Draw(ifpe, ifpei, QuatVect::Identity(), TRUE, 12.0f), c.bDrawn) << c.fOpacity;
    const std::vector<SSeenQuad> aq = Drawn();
    ASSERT_EQ(aq.size(), c.bDrawn ? 1u : 0u) << c.fOpacity;
    if (c.bDrawn) EXPECT_EQ(aq[0].sq_col, c.col) << c.fOpacity;
  }
  // Alpha too, each channel on its own.
  ifpe.ifpe_ghOpacityMul.gh_fValue = 0.5f;
  ifpe.ifpe_colDiffuseColor = 0x40FF0102UL;
  ASSERT_TRUE(Draw(ifpe, ifpei, QuatVect::Identity(), TRUE, 1.0f));
  // Channel by channel: 0x40 halves to 0x20, 255 to 127.5 and so 0x80, 1 to 0.5 and so 0, 2 to 1.
  // Both halves land on the even neighbour.
  EXPECT_EQ(Drawn()[0].sq_col, 0x20800001UL);
}

TEST_F(SnakeAndItemFlare, AFlareIsOneUnturnedFirstFrameSpriteSizedByDistanceEvenWhenNotEmitting) {
  CItemFlareParticleEffect ifpe;
  CItemFlareParticleEffectInstance ifpei;
  // Points of distance and size: 1 at 0 m rising to 3 at 10 m, so 5 m gives 1 + 2 x 0.5 = 2.
  const Vector2f avSize[2] = {Vector2f(0.0f, 1.0f), Vector2f(10.0f, 3.0f)};
  ifpe.ifpe_ghSize.SetGraph(grNewGraph<CLinearGraph>(avSize, 2));
  ifpe.ifpe_vIllumination = Color3f(0.5f, 0.25f, 1.0f);
  ifpe.pe_petEffectTexture.pet_ctXFrames = ifpe.pe_petEffectTexture.pet_ctYFrames = 2;
  ifpe.pe_petEffectTexture.pet_fFramePeriod = 0.1f;
  // At 0.1 s a frame this age would put a stepping sprite on frame 3, so seeing frame 0 below
  // shows that the flare ignores its age.
  pfc_fAge = 0.35f;
  const QuatVect qv(mthAnglesToQuaternion(Vector3f(1, 0, 0)), Vector3f(4, 5, 6));
  // Emitting or not, the glint shows.
  for (BOOL bEmitting : {TRUE, FALSE}) {
    ASSERT_TRUE(Draw(ifpe, ifpei, qv, bEmitting, 5.0f));
    const std::vector<SSeenQuad> aq = Drawn();
    ASSERT_EQ(aq.size(), 1u);
    EXPECT_NEAR(Length(aq[0].sq_vCentre - qv.v), 0.0f, 1e-5f);
    // Size 2 at 5 m: half a diagonal of sqrt 2.
    EXPECT_NEAR(aq[0].sq_fHalfDiagonal, std::sqrt(2.0f), 1e-5f);
    EXPECT_EQ(FrameOf(aq[0]), 0);
    EXPECT_EQ(aq[0].sq_colIllum, gfxEncodeRGBE8(0.5f, 0.25f, 1.0f));
  }
  EXPECT_TRUE(Inside(qv.v));
  ifpe.pe_bDisappearWithParent = TRUE;
  // Drawn without emitting above, yet not here while emitting: this flag alone decides whether the
  // flare goes with its parent.
  EXPECT_FALSE(Draw(ifpe, ifpei, qv, TRUE, 5.0f));
  EXPECT_TRUE(Drawn().empty());
}

}  // namespace
