// What each kind of light gives to the shader light state, which objects it
// reaches and how large its shadow canvas is; the sky records' defaults.
#include "Engine/Rendering/Lights/DistantLightSource.h"
#include "Engine/Rendering/Lights/PointLightSources.h"
#include "Engine/Rendering/Lights/ProbeLightSource.h"
#include "Engine/Rendering/Lights/LightModulators.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Engine/Rendering/Lights/ShadowSize.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Texture/Bakers/Sky/SkylightGenerator.h"
#include "Engine/Graphics/Texture/Probes/ProbeResource.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Base/Color/SkyModel.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

// Builds light sources by hand, calls GiveToShader on them and reads the outcome from the shared
// list behind renGetObjectLightList; other tests ask the sources directly for their reach, weight,
// shadow size or cone angle, and the last one reads the sky records' defaults. The list, the
// object placement, the shadow switch and two fields of ren_sfFrame are global state. The fixture
// therefore saves the settings that tests change, starts every test with a unit object at the
// origin and a reset list, and restores all of it afterwards. A test that needs the object
// elsewhere must place it before giving the light.
class LightKinds : public ::testing::Test {
protected:
  INDEX lk_iDensity = 0, lk_iBufferSize = 0;
  BOOL lk_bSwitch = TRUE;
  void SetUp() override {
    rttDeclareCore("Engine");
    lk_iDensity = ren_sfFrame.sf_iShadowDensity;
    lk_iBufferSize = ren_sfFrame.sf_iShadowBufferSize;
    lk_bSwitch = renSwitchShadowBuffers;
    PlaceObjectAt(Vector3f(0, 0, 0));
    renResetShaderLights();
  }
  void TearDown() override {
    ren_sfFrame.sf_iShadowDensity = lk_iDensity;
    ren_sfFrame.sf_iShadowBufferSize = lk_iBufferSize;
    renSwitchShadowBuffers = lk_bSwitch;
    PlaceObjectAt(Vector3f(0, 0, 0));
    renResetShaderLights();
  }
  static void PlaceObjectAt(const Vector3f &v) {
    shaSetObjectPlacement(Matrix34f(Matrix33f::Identity(), v), Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f), TRUE,
                          FALSE);
  }
  static OBox3f BoxAt(const Vector3f &v, FLOAT fHalf) {
    return OBox3f(Matrix34f(Matrix33f::Identity(), v), Vector3f(fHalf, fHalf, fHalf));
  }
  // The influence box is relative to the light's placement: a light at (5, 0, 0) with a box from
  // -2 to 2 covers x from 3 to 7.
  template<class T> static void Light(T &ls, const Vector3f &v, const Box3f &box) {
    ls.SetAbsolutePlacement(QuatVect(Quaternion::Identity(), v));
    ls.ls_boxInfluence = box;
    ls.ls_vcolDiffuse = Color3f(1, 1, 1);
  }
};

}  // namespace

// The omni light is given first and the spot second, yet the spot ends up at index 0: with both
// cosines at one it counts as the main distant light, which is put in front of the records already
// there.
TEST_F(LightKinds, ASpotWithBothConeCosinesOneTakesTheFrontSlot) {
  COmniLightSource ol;
  Light(ol, Vector3f(0, 0, 0), Box3f(-5, -5, -5, 5, 5, 5));
  ol.ls_fMaxRange = 5.0f;
  // Without shadows the light does not wait for a shadow buffer, so the test does not depend on
  // the value the shadow switch happens to have.
  ol.ls_bNoShadows = TRUE;
  CSpotLightSource sl;
  Light(sl, Vector3f(0, 0, 0), Box3f(-1, -1, -8, 1, 1, 0));
  sl.ls_bNoShadows = TRUE;
  sl.ls_fInnerConeCos = sl.ls_fOuterConeCos = 1.0f;
  ol.GiveToShader();
  sl.GiveToShader();
  const CObjectLightList &oll = renGetObjectLightList();
  ASSERT_EQ(oll.Count(), 2);
  EXPECT_EQ(oll[0].ol_fFalloffRange, 8.0f);  // the spot's box depth
  EXPECT_TRUE(oll[0].IsMainDistant());
  EXPECT_EQ(oll[1].ol_fConeA, -1.0f);
}

// The first two calls must leave the list empty, each for its own reason: first the light still
// wants a shadow buffer, then it has shadows off but is not dynamic. Only the third call adds a
// record, so a count of one also proves that the earlier calls left nothing behind.
TEST_F(LightKinds, ADistantLightGivesItsBoxDepthAndNothingWhileInactiveOrWaitingForItsShadow) {
  CDistantLightSource dl;
  dl.ls_vcolDiffuse = Color3f(1, 1, 1);
  dl.ls_boxAbsolute = Box3f(-100, -100, -100, 100, 100, 50);
  renSwitchShadowBuffers = TRUE;
  dl.GiveToShader();  // shadowing, but no shadow buffer this frame
  EXPECT_EQ(renGetObjectLightList().Count(), 0);
  dl.ls_bNoShadows = TRUE;
  dl.ls_bDynamic = FALSE;
  dl.GiveToShader();
  EXPECT_EQ(renGetObjectLightList().Count(), 0);
  dl.ls_bDynamic = TRUE;
  dl.GiveToShader();
  ASSERT_EQ(renGetObjectLightList().Count(), 1);
  // The falloff range is the z extent of the absolute box: 50 - (-100) = 150.
  EXPECT_EQ(renGetObjectLightList()[0].ol_fFalloffRange, 150.0f);
  EXPECT_TRUE(renGetObjectLightList()[0].IsMainDistant());
  // Distant lights reach whatever lies in their own box.
  EXPECT_TRUE(dl.IsInfluencing(BoxAt(Vector3f(0, 0, 50.5f), 1.0f)));
  // With a half size of 1 this box spans z from 51 to 53 and misses the light's top face at 50;
  // the one before spans 49.5 to 51.5 and meets it.
  EXPECT_FALSE(dl.IsInfluencing(BoxAt(Vector3f(0, 0, 52), 1.0f)));
}

TEST_F(LightKinds, AProbeWeighsObjectsByTheirPlaceInItsBox) {
  CProbeLightSource pl;
  EXPECT_TRUE(pl.ls_bDynamic);
  EXPECT_TRUE(pl.ls_bNoShadows);
  EXPECT_FALSE(pl.ls_bLightMap);
  Light(pl, Vector3f(5, 0, 0), Box3f(-2, -2, -2, 2, 2, 2));
  EXPECT_FLOAT_EQ(pl.GetWeightAt(Vector3f(5, 0, 0)), 1.0f);
  EXPECT_FLOAT_EQ(pl.GetWeightAt(Vector3f(7, 0, 0)), 0.0f);
  EXPECT_FLOAT_EQ(pl.GetWeightAt(Vector3f(5, 0, -2)), 0.0f);
  // The weight is 1 at the centre and 0 on the faces, but not linear between them: halfway to the
  // face it is 1 - sqrt(0.5), about 0.29, not 0.5.
  EXPECT_FLOAT_EQ(pl.GetWeightAt(Vector3f(6, 0, 0)), 1.0f - std::sqrt(0.5f));
  EXPECT_FLOAT_EQ(pl.GetWeightAt(Vector3f(20, 0, 0)), 0.0f);
  // Reached: the centre of the box, faces included.
  EXPECT_TRUE(pl.IsInfluencing(BoxAt(Vector3f(7, 0, 0), 1.0f)));
  // This object still overlaps the probe's box, as it begins at x = 6.01 and the box ends at 7. It
  // is refused because its centre lies outside.
  EXPECT_FALSE(pl.IsInfluencing(BoxAt(Vector3f(7.01f, 0, 0), 1.0f)));

  Ptr<CProbeResource> ppr = new (mdTypeOf<CProbeResource>()) CProbeResource;
  for (INDEX i = 0; i < SHC_COEFFICIENTS; i++) {
    ppr->pr_avSHC[i] = Vector4f(2, 2, 2, 2);
  }
  ppr->pr_fContrast = 0.5f;
  pl.ls_ppr = ppr;
  // The probe's box is 4 units along each axis, so its diagonal is sqrt(3 * 16) = sqrt(48). The
  // weight is divided by it, which makes a small probe count for more than a large one at the same
  // relative place.
  const FLOAT fDiagonal = std::sqrt(48.0f);
  // The object has to stand at the probe's centre for the weight to be 1 before the division; at
  // the fixture's origin it would be outside the box.
  PlaceObjectAt(Vector3f(5, 0, 0));
  pl.GiveToShader();
  const CObjectLightList &oll = renGetObjectLightList();
  EXPECT_FLOAT_EQ(oll.oll_fAmbientWeight, OLL_AMBIENT_WEIGHT_START + 1.0f / fDiagonal);
  EXPECT_FLOAT_EQ(oll.oll_afAmbientCoefficients[0], 2.0f / fDiagonal);  // coefficient 0 as it is
  EXPECT_FLOAT_EQ(oll.oll_afAmbientCoefficients[4], 1.0f / fDiagonal);  // the others by the contrast
  // A probe feeds only the ambient data and adds no light record.
  EXPECT_EQ(oll.Count(), 0);
  // ppr was declared after pl and is destroyed first, so the link is dropped while both still
  // exist.
  pl.ls_ppr = nullptr;
}

TEST_F(LightKinds, AStreaksLightChangesNothingInTheShaderState) {
  CStreaksLightSource sl;
  Light(sl, Vector3f(0, 0, 0), Box3f(-5, -5, -5, 5, 5, 5));
  const CObjectLightList &oll = renGetObjectLightList();
  sl.GiveToShader();
  EXPECT_EQ(oll.Count(), 0);
  EXPECT_EQ(oll.oll_fAmbientMultiplier, 1.0f);
  EXPECT_EQ(oll.oll_fAmbientWeight, OLL_AMBIENT_WEIGHT_START);
  EXPECT_EQ(oll.oll_ctProbes, 0);
  EXPECT_EQ(oll.oll_vAmbient, Vector3f(0, 0, 0));
  EXPECT_TRUE(sl.IsStreaks());
  EXPECT_EQ(sl.GetShadowSize(), 0);
}

// The factor starts at 1 after the reset and is multiplied, not set: two calls with 0.5 give 0.25.
TEST_F(LightKinds, AnAmbientModulatorScalesTheAmbientFactor) {
  CAmbientModulator am;
  am.ls_fModulator = 0.5f;
  am.GiveToShader();
  am.GiveToShader();
  EXPECT_FLOAT_EQ(renGetObjectLightList().oll_fAmbientMultiplier, 0.25f);
}

TEST_F(LightKinds, AnOmniLightWithAProjectorButNoShadowsGivesItsRecordWithoutTheProjector) {
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  COmniLightSource ol;
  Light(ol, Vector3f(1, 2, 3), Box3f(-10, -10, -10, 10, 10, 10));
  ol.ls_fMaxRange = 10.0f;
  ol.ls_ptxProjector = ptx.Get();
  // A shadowing light without its shadow buffer this frame gives nothing.
  renSwitchShadowBuffers = TRUE;
  ol.GiveToShader();
  EXPECT_EQ(renGetObjectLightList().Count(), 0);
  ol.ls_bNoShadows = TRUE;
  ol.GiveToShader();
  ASSERT_EQ(renGetObjectLightList().Count(), 1);
  const CShaderLight &sl = renGetObjectLightList()[0];
  // The projector travels with the shadow parameters, so a light that casts no shadows leaves it
  // out although ls_ptxProjector is set.
  EXPECT_EQ(sl.ol_spShadow.sp_ptxProjector, nullptr);
  EXPECT_EQ(sl.ol_fFalloffRange, 10.0f);
  EXPECT_EQ(sl.ol_vPosition, Vector3f(1, 2, 3));
  EXPECT_EQ(sl.ol_fConeA, -1.0f);
  ol.ls_ptxProjector = nullptr;
}

TEST_F(LightKinds, AnOmniLightReachesBoxesThatMeetItsSphere) {
  COmniLightSource ol;
  Light(ol, Vector3f(0, 0, 0), Box3f(-5, -5, -5, 5, 5, 5));
  ol.ls_fMaxRange = 5.0f;
  EXPECT_TRUE(ol.IsInfluencing(BoxAt(Vector3f(4, 4, 0), 0.5f)));    // 3.5^2 * 2 < 25
  // The nearest corner is (4, 4, 0), whose squared distance 32 exceeds 25. A test against the
  // influence box alone would accept it.
  EXPECT_FALSE(ol.IsInfluencing(BoxAt(Vector3f(4.5f, 4.5f, 0), 0.5f)));  // inside the cube, off the sphere
  EXPECT_FALSE(ol.IsInfluencing(BoxAt(Vector3f(0, 0, 7), 1.0f)));
  ol.ls_fMaxRange = -5.0f;
  // A negative range reaches nothing, not even a box around the light itself; squaring it without
  // a look at the sign would give 25 again.
  EXPECT_FALSE(ol.IsInfluencing(BoxAt(Vector3f(0, 0, 0), 1.0f)));
  // Without an influence box nothing is reached.
  CSpotLightSource sl;
  EXPECT_FALSE(sl.IsInfluencing(BoxAt(Vector3f(0, 0, 0), 1.0f)));
  Light(sl, Vector3f(0, 0, 0), Box3f(-1, -1, -8, 1, 1, 0));
  EXPECT_TRUE(sl.IsInfluencing(BoxAt(Vector3f(0, 0, -4), 0.5f)));
  // The spot's box runs from z = -8 to 0, so an object at z = 4 is behind the light.
  EXPECT_FALSE(sl.IsInfluencing(BoxAt(Vector3f(0, 0, 4), 0.5f)));
}

// GetShadowSize gives the raw size wanted, which may be zero, negative or huge; renClampShadowSize
// then brings it between 64 and the frame's shadow buffer size. Both read ren_sfFrame at the time
// of the call, so changing a field there affects the next query.
TEST_F(LightKinds, ShadowSizesStayWithinTheirLimits) {
  ren_sfFrame.sf_iShadowDensity = 16;
  ren_sfFrame.sf_iShadowBufferSize = 1536;
  CSpotLightSource sl;
  sl.ls_fMaxRange = 10.0f;
  sl.ls_fOuterConeCos = 1.0f;
  // A cosine of one means a cone with no opening, hence no size at all; the clamp raises it to the
  // minimum of 64.
  EXPECT_EQ(sl.GetShadowSize(), 0);
  EXPECT_EQ(renClampShadowSize(sl.GetShadowSize()), 64);
  sl.ls_fOuterConeCos = 0.5f;  // 0.5 x 3.4142 x 10 x 16 = 273.136
  EXPECT_EQ(sl.GetShadowSize(), 273);
  // The clamp also rounds down to a coarser step: 273 becomes 272 here, and a limit of 1001 gives
  // 1000 below.
  EXPECT_EQ(renClampShadowSize(sl.GetShadowSize()), 272);
  sl.ls_fMaxRange = -10.0f;
  EXPECT_EQ(renClampShadowSize(sl.GetShadowSize()), 64);
  sl.ls_fMaxRange = 1e30f;
  // The product is far beyond what an INDEX holds, so the size saturates at the largest value
  // instead of wrapping.
  EXPECT_EQ(sl.GetShadowSize(), 0x7FFFFFFF);
  EXPECT_EQ(renClampShadowSize(sl.GetShadowSize()), 1536);
  sl.ls_fMaxRange = std::numeric_limits<FLOAT>::quiet_NaN();
  EXPECT_EQ(sl.GetShadowSize(), 0);

  COmniLightSource ol;
  ol.ls_fMaxRange = 10.0f;
  // An omni light has no cone factor: range 10 times density 16 is 160.
  EXPECT_EQ(ol.GetShadowSize(), 160);
  ren_sfFrame.sf_iShadowDensity = -16;
  EXPECT_EQ(renClampShadowSize(ol.GetShadowSize()), 64);
  ren_sfFrame.sf_iShadowDensity = 16;

  // The base: the larger of the box's x and y extents.
  CProbeLightSource pl;
  EXPECT_EQ(pl.GetShadowSize(), 0);  // empty box
  pl.ls_boxInfluence = Box3f(0, 0, 0, 3, 5, 100);
  // Only x and y count: the larger, 5, times density 16 is 80, and the z extent of 100 plays no
  // part.
  EXPECT_EQ(pl.GetShadowSize(), 80);
  CDistantLightSource dl;
  // A distant light asks for the largest possible size, which leaves the choice to the buffer
  // limit in the clamp.
  EXPECT_EQ(dl.GetShadowSize(), 0x7FFFFFFF);
  ren_sfFrame.sf_iShadowBufferSize = 1001;
  EXPECT_EQ(renClampShadowSize(dl.GetShadowSize()), 1000);
  ren_sfFrame.sf_iShadowBufferSize = 10;
  // When the buffer size is below the minimum, the minimum wins: 64, not 10.
  EXPECT_EQ(renClampShadowSize(dl.GetShadowSize()), 64);
}

// The full cone angle is twice the arc cosine of the outer cosine, clamped to -1..1 first: 2 is
// treated as 1 and gives 0, while -3 is treated as -1 and gives two pi. NaN needs its own row
// because ordinary comparisons with it are false; it has to end at angle 0.
TEST_F(LightKinds, ConeCosinesOutsideTheirRangeAreClamped) {
  CSpotLightSource sl;
  struct SCase { FLOAT fCos, fAngle; };
  const SCase acCases[] = {
    {1.0f, 0.0f}, {2.0f, 0.0f}, {-1.0f, 2.0f * 3.14159265f}, {-3.0f, 2.0f * 3.14159265f},
    {0.0f, 3.14159265f}, {std::numeric_limits<FLOAT>::quiet_NaN(), 0.0f},
  };
  for (const SCase &c : acCases) {
    sl.ls_fOuterConeCos = c.fCos;
    EXPECT_NEAR(sl.GetOuterConeAngle(), c.fAngle, 1e-5f) << c.fCos;
  }
}

TEST_F(LightKinds, SkyRecordsHaveTheirDefaults) {
  CSunLocator sl;
  EXPECT_EQ(sl.sl_iMonth, 6);
  EXPECT_EQ(sl.sl_iDay, 21);
  EXPECT_EQ(sl.sl_iHour, 12);
  EXPECT_EQ(sl.sl_iMinutes, 0);
  EXPECT_EQ(sl.sl_fLatitude, 20.0f);
  EXPECT_EQ(sl.sl_fLongitude, 0.0f);
  EXPECT_EQ(sl.sl_fStdMeridian, 0.0f);
  Ptr<CSkylightGenerator> psg = new (mdTypeOf<CSkylightGenerator>()) CSkylightGenerator;
  EXPECT_EQ(psg->sg_iTextureSize, 256);
  EXPECT_EQ(psg->sg_fTurbidity, 2.0f);
  // Both skylight textures start null, so a user of a new generator must expect them to be
  // missing.
  EXPECT_EQ(psg->sg_ptxSkylightN.Get(), nullptr);
  EXPECT_EQ(psg->sg_ptxSkylightF.Get(), nullptr);
}
