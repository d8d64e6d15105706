// The skylight: the lower hemisphere mirrors the upper one, the zenith shows
// the model's zenith value, the six faces are baked as RGBE textures of the
// sky in each texel's direction, a missing face is skipped, and the baker
// renderable bakes nothing without a generator.

#include "Engine/Graphics/Tests/Texture/TextureTypesTest.h"
#include "Engine/Base/Color/RGBE8.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Texture/Bakers/Sky/SkylightBakerRenderable.h"
#include <gtest/gtest.h>

namespace {

// Adds two factories to the shared texture fixture. They hand objects back in Ptr, so tests have
// nothing to delete by hand except the renderable in the last one, which is held by a raw pointer.
class SkylightBaker : public CTextureTypesTest {
protected:
  // Turbidity and sun angles are fixed so that every test sees the same sky. The six face pointers
  // are not set here; a test that bakes assigns the ones it needs.
  static Ptr<CSkylightGenerator> NewSkylightGenerator(INDEX ctSize) {
    Ptr<CSkylightGenerator> psg = new (mdTypeOf<CSkylightGenerator>()) CSkylightGenerator;
    psg->sg_iTextureSize = ctSize;
    psg->sg_fTurbidity = 2.5f;
    psg->sg_fSunZenith = 0.9f;
    psg->sg_fSunAzimuth = 0.6f;
    return psg;
  }
  static Ptr<CStaticTexture> NewSkyFace(void) { return new (mdTypeOf<CStaticTexture>()) CStaticTexture; }
};

TEST_F(SkylightBaker, DirectionsBelowTheHorizonMirrorTheSkyAbove) {
  Ptr<CSkylightGenerator> psg = NewSkylightGenerator(4);
  // The third direction is nearly level: 0.01 over a length of about 2.06 gives a height near
  // 0.005, below the 0.03 to which low heights are lifted.
  const Vector3f avDirections[] = {Vector3f(1, 0.3f, 0), Vector3f(-0.2f, 0.9f, 0.4f), Vector3f(0.5f, 0.01f, -2),
                                   Vector3f(0, 1, 0)};
  for (const Vector3f &v : avDirections) {
    const Vector3f vAbove = psg->GetSkyColor(v);
    const Vector3f vBelow = psg->GetSkyColor(Vector3f(v.x, -v.y, v.z));
    // The comparison is exact, so flipping the sign of y has to lead to the very same arithmetic,
    // not just a close colour.
    EXPECT_EQ(vAbove, vBelow) << v.x << "," << v.y << "," << v.z;
    EXPECT_GT(vAbove.x + vAbove.y + vAbove.z, 0.0f);
  }
  // The length of a direction does not count.
  const Vector3f vLong = psg->GetSkyColor(Vector3f(0, 5, 0)), vUnit = psg->GetSkyColor(Vector3f(0, 1, 0));
  // The tolerance is a fraction of the channel itself, so it only works while that channel is not
  // negative.
  EXPECT_NEAR(vLong.x, vUnit.x, 1e-5f * vUnit.x);
  EXPECT_NEAR(vLong.z, vUnit.z, 1e-5f * vUnit.z);
}

TEST_F(SkylightBaker, TheZenithShowsTheModelsZenithLuminanceAndChromaticity) {
  Ptr<CSkylightGenerator> psg = NewSkylightGenerator(4);
  // The model takes turbidity and sun zenith only; the sun's azimuth has no part in the expected
  // value.
  const SSkylightModel sm = texMakeSkylightModel(psg->sg_fTurbidity, psg->sg_fSunZenith);
  // The height is lifted to 0.03 only below it: straight up is the zenith.
  const Vector3f vExpected = colChromaticityToLinearRGB(sm.sm_fZenithX, sm.sm_fZenithY, sm.sm_fZenithLuminance);
  const Vector3f vZenith = psg->GetSkyColor(Vector3f(0, 1, 0));
  EXPECT_NEAR(vZenith.x, vExpected.x, 1e-4f * vExpected.x);
  EXPECT_NEAR(vZenith.y, vExpected.y, 1e-4f * vExpected.y);
  EXPECT_NEAR(vZenith.z, vExpected.z, 1e-4f * vExpected.z);
  // With a luminance of 0 both colours could be black, and the comparisons above would pass
  // without proving anything.
  EXPECT_GT(sm.sm_fZenithLuminance, 0.0f);
}

TEST_F(SkylightBaker, EachFaceHoldsTheSkyInItsTexelsDirections) {
  const INDEX ctSize = 4;
  Ptr<CSkylightGenerator> psg = NewSkylightGenerator(ctSize);
  // These point at the generator's own members. Copies of the Ptr values would receive the new
  // textures and leave the generator without faces.
  Ptr<CStaticTexture> *apptx[] = {&psg->sg_ptxSkylightN, &psg->sg_ptxSkylightS, &psg->sg_ptxSkylightE,
                                  &psg->sg_ptxSkylightW, &psg->sg_ptxSkylightC, &psg->sg_ptxSkylightF};
  for (Ptr<CStaticTexture> *pptx : apptx) *pptx = NewSkyFace();
  psg->BakeFaces();
  for (Ptr<CStaticTexture> *pptx : apptx) {
    EXPECT_EQ((*pptx)->GetWidth(), ctSize);
    EXPECT_EQ((*pptx)->GetHeight(), ctSize);
    EXPECT_EQ((*pptx)->GetFormat(), TXF_RGBE8);
  }
  // The ceiling: corner (-2, 2, 2), u = X, v = -Z; texel (row 1, column 3).
  const ULONG *pulCeil = (const ULONG *)psg->sg_ptxSkylightC->LockPixels(TEX_LOCK_READ);
  ASSERT_NE(pulCeil, nullptr);
  // One texel is one unit and the corner is half the size, 4 / 2 = 2, so this is direction (1, 2,
  // 1) at index 1 * 4 + 3 = 7. Swapping row and column would give (-1, 2, -1), so the texel also
  // checks the orientation.
  const Vector3f vColor = psg->GetSkyColor(Vector3f(-2 + 3, 2, 2 - 1));
  EXPECT_EQ(pulCeil[1 * ctSize + 3], gfxEncodeRGBE8(vColor.x, vColor.y, vColor.z));
  // The floor mirrors the ceiling: corner (-2, -2, -2), u = X, v = Z.
  const ULONG *pulFloor = (const ULONG *)psg->sg_ptxSkylightF->LockPixels(TEX_LOCK_READ);
  ASSERT_NE(pulFloor, nullptr);
  // Here v runs along +Z, so the same index looks along (1, -2, -1). Mirrored upwards that is the
  // ceiling's row 3, column 3, not its row 1.
  const Vector3f vFloor = psg->GetSkyColor(Vector3f(-2 + 3, -2, -2 + 1));
  EXPECT_EQ(pulFloor[1 * ctSize + 3], gfxEncodeRGBE8(vFloor.x, vFloor.y, vFloor.z));
}

TEST_F(SkylightBaker, AMissingFaceIsReportedOnceAndTheOthersAreBaked) {
  Ptr<CSkylightGenerator> psg = NewSkylightGenerator(2);
  psg->sg_ptxSkylightC = NewSkyFace();
  // The report count runs on across tests, so only the difference is compared.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  psg->BakeFaces();
  // Five faces are unset, yet the whole bake adds a single report.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(psg->sg_ptxSkylightC->GetWidth(), 2);
}

TEST_F(SkylightBaker, SizesBelowOneBakeNothingAndLargeOnesAreClamped) {
  Ptr<CSkylightGenerator> psg = NewSkylightGenerator(0);
  psg->sg_ptxSkylightC = NewSkyFace();
  psg->BakeFaces();
  // A new texture has width 0, so this shows that the bake left it untouched.
  EXPECT_EQ(psg->sg_ptxSkylightC->GetWidth(), 0);
  psg->sg_iTextureSize = -5;
  EXPECT_EQ(psg->GetFaceSize(), 0);
  psg->sg_iTextureSize = 100000;
  // Only the clamped size is asked for; baking at it would fill 4096 x 4096 texels.
  EXPECT_EQ(psg->GetFaceSize(), 4096);
}

TEST_F(SkylightBaker, TheRendererBakesThroughItsGeneratorAndIsNeverCulled) {
  CSkylightBakerRenderable *psbr = new (mdTypeOf<CSkylightBakerRenderable>()) CSkylightBakerRenderable;
  EXPECT_NE(psbr->as_ulFlags & ASF_EDITOR_RENDERABLE, 0UL);
  // The box is fixed at a million units each way from the origin and does not depend on a
  // generator, as none is set yet.
  EXPECT_EQ(psbr->GetBoundingBox(), Box3f(-1e6f, -1e6f, -1e6f, 1e6f, 1e6f, 1e6f));
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  psbr->Bake();  // no generator: nothing, not even a report
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports);
  Ptr<CSkylightGenerator> psg = NewSkylightGenerator(2);
  Ptr<CStaticTexture> *apptx[] = {&psg->sg_ptxSkylightN, &psg->sg_ptxSkylightS, &psg->sg_ptxSkylightE,
                                  &psg->sg_ptxSkylightW, &psg->sg_ptxSkylightC, &psg->sg_ptxSkylightF};
  for (Ptr<CStaticTexture> *pptx : apptx) *pptx = NewSkyFace();
  // The generator is attached only after the first Bake, so both paths run on one renderable.
  psbr->sbre_psgSkylightGenerator = psg;
  psbr->Bake();
  for (Ptr<CStaticTexture> *pptx : apptx) EXPECT_EQ((*pptx)->GetWidth(), 2);
  obDeleteObject(psbr);
}

}  // namespace
