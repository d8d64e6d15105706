// Omni and spot shadow buffers: cube face sizes and their fit to devices
// without non-power-of-two textures, the face views, the projections and
// depth rows, and light boxes without depth.
#include "Engine/Rendering/Tests/Shadows/ShadowKindsFixture.h"
#include "Engine/Rendering/Shadows/OmniShadowBufferCmd.h"
#include "Engine/Rendering/Shadows/SpotShadowBufferCmd.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/RenCmds/Surroundings/TextureCanvasLease.h"
#include <cmath>
#include <limits>

namespace {

// Builds omni and spot lights whose light box follows from their range, runs their shadow commands
// and checks the cube faces, matrices and canvases that result. Tests that only look at matrices
// call Prepare alone; the others go through Render, which prepares before it executes. Every test
// that expects a canvas calls LeaseDirectly first.
class OmniSpotShadow : public ShadowKindsTest {
protected:
  COmniLightSource *NewOmni(FLOAT fRange) {
    COmniLightSource *pol = NewLight<COmniLightSource>(Box3f(-fRange, -fRange, -fRange, fRange, fRange, fRange));
    pol->ls_fMaxRange = fRange;
    // Placed off the origin, so that a view matrix that ignored the placement would show: its
    // translation has to come out as (-1, -2, -3).
    pol->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)));
    return pol;
  }
  CSpotLightSource *NewSpot(FLOAT fOuterConeCos, FLOAT fRange) {
    // A spot looks along -z, so its box ends at z = 0. With a range of 20 the depth runs from z =
    // 0 to z = -20.
    CSpotLightSource *psl = NewLight<CSpotLightSource>(Box3f(-fRange, -fRange, -fRange, fRange, fRange, 0));
    psl->ls_fMaxRange = fRange;
    psl->ls_fOuterConeCos = fOuterConeCos;
    return psl;
  }
  // Prepares and executes the light's command; returns it.
  template<class T> T *Render(CLightSource *pls) {
    T *psbc = NewShadowCmd<T>(pls);
    psbc->Prepare(0);
    psbc->Execute();
    return psbc;
  }
};

TEST_F(OmniSpotShadow, OmniRange10AtDensity16HasFacesOf80) {
  LeaseDirectly();
  ren_sfFrame.sf_iShadowDensity = 16;
  COmniLightSource *pol = NewOmni(10.0f);
  EXPECT_EQ(COmniShadowBufferCmd::GetFaceSize(pol), 80);
  COmniShadowBufferCmd *posbc = Render<COmniShadowBufferCmd>(pol);
  CCanvas *pcv = LeasedCanvas(*posbc);
  ASSERT_NE(pcv, nullptr);
  // A flat texture canvas would fail here, and the face check below needs a cube.
  EXPECT_NE(dynamic_cast<CCubeTextureCanvas *>(pcv), nullptr);
  EXPECT_EQ(pcv->cv_pixWidth, 80);
  // Six faces were drawn, the last one +z; the light's view is back.
  EXPECT_EQ(pcv->GetCubeFace(), GFX_SOUTH);
  EXPECT_EQ(posbc->sbc_spParams.sp_amViews[0].Translation(), Vector3f(-1, -2, -3));
}

TEST_F(OmniSpotShadow, FacesFitDevicesWithoutNonPowerOfTwoTextures) {
  // Pairs of wanted and fitted size. Powers of two stay as they are. The switch upwards lies
  // between 112 and 116, not halfway at 96: 112 still drops to 64, while 116 rises to 128.
  const PIX aaFits[][2] = {{80, 64}, {112, 64}, {116, 128}, {64, 64}, {128, 128}, {32, 32}};
  for (const PIX *pix : aaFits) EXPECT_EQ(renFitCubeFaceSize(pix[0]), pix[0]) << "any size: " << pix[0];
  // From here on the device reports occlusion queries as its only capability, so textures of any
  // size are no longer supported.
  UseDevice(GFXF_OCCLUSIONQUERY);
  for (const PIX *pix : aaFits) EXPECT_EQ(renFitCubeFaceSize(pix[0]), pix[1]) << pix[0];

  // The light of range 10 leases a cube of 64.
  LeaseDirectly();
  // Range 10 at density 16 wants faces of 80, which have to shrink to 64 on this device.
  ren_sfFrame.sf_iShadowDensity = 16;
  COmniShadowBufferCmd *posbc = Render<COmniShadowBufferCmd>(NewOmni(10.0f));
  CCanvas *pcv = LeasedCanvas(*posbc);
  ASSERT_NE(pcv, nullptr);
  EXPECT_EQ(pcv->cv_pixWidth, 64);
}

TEST_F(OmniSpotShadow, WithoutCanvasLeasingNoCubeIsMade) {
  // No texture canvas pool on this thread.
  BOOL bCreated = TRUE;
  // A failed lease answers -1, not 0. The command must not keep that value as a canvas: below, its
  // canvas is 0.
  EXPECT_EQ(renLeaseCubeCanvas(1, 64, FALSE, GFX_RG16, GFX_DMAIN, 15.0f, &bCreated), (ULONG)-1);
  COmniShadowBufferCmd *posbc = Render<COmniShadowBufferCmd>(NewOmni(10.0f));
  EXPECT_EQ(posbc->sbc_ulShadowCanvas, 0u);
}

TEST_F(OmniSpotShadow, SurvivingCubeIsNotRenderedAgainWithoutUpdates) {
  LeaseDirectly();
  COmniLightSource *pol = NewOmni(10.0f);
  CCanvas *pcv = LeasedCanvas(*Render<COmniShadowBufferCmd>(pol));
  ASSERT_NE(pcv, nullptr);
  // A finished render leaves the cube on GFX_SOUTH, so finding GFX_NORTH again after the second
  // Render proves that no face was drawn.
  pcv->SetCubeFace(GFX_NORTH);
  shb_bUpdateShadows = FALSE;
  COmniShadowBufferCmd *posbc = Render<COmniShadowBufferCmd>(pol);
  EXPECT_EQ(LeasedCanvas(*posbc), pcv);
  EXPECT_EQ(pcv->GetCubeFace(), GFX_NORTH);
}

TEST_F(OmniSpotShadow, EachCubeFaceLooksAlongItsAxis) {
  // World directions in face order. In the last pair -z comes before +z, so the last face drawn is
  // +z.
  const Vector3f avLooks[SHB_CUBE_FACES] = {
    Vector3f(1, 0, 0), Vector3f(-1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, -1, 0), Vector3f(0, 0, -1), Vector3f(0, 0, 1),
  };
  for (INDEX iFace = 0; iFace < SHB_CUBE_FACES; iFace++) {
    const Matrix33f &mR = renGetCubeFaceRotation(iFace);
    // View space looks along -z, so each face's rotation has to turn its own axis onto -z.
    EXPECT_EQ(mR * avLooks[iFace], Vector3f(0, 0, -1)) << iFace;
    // A determinant of -1 would mean a mirrored face, which the direction check alone would let
    // through.
    EXPECT_FLOAT_EQ(mR.Determinant(), 1.0f) << iFace;
  }
}

TEST_F(OmniSpotShadow, OmniDepthRowMapsNearAndFarEnds) {
  COmniLightSource *pol = NewOmni(10.0f);
  COmniShadowBufferCmd *posbc = NewShadowCmd<COmniShadowBufferCmd>(pol);
  posbc->Prepare(0);
  const Matrix44f &mVP = posbc->sbc_spParams.sp_amViewProjections[0];
  const FLOAT fA = 10.0f, fK = fA / (fA - 0.01f) * 0.99999f;
  // Row 3 holds no projection but packed values for the shaders: the two depth terms, the inverse
  // range (0.1 here) and 1. Row 0 is just the view's, moved by the light's x of 1.
  EXPECT_EQ(mVP.Row(3), Vector4f(-0.01f * fK, fK, 1.0f / fA, 1.0f));
  EXPECT_EQ(mVP.Row(0), Vector4f(1, 0, 0, -1));
  // The shaders' depth k - 0.01 k / z: 0 at the near distance, nearly 1 at A.
  EXPECT_NEAR(mVP.m31 + mVP.m30 / 0.01f, 0.0f, 1e-6f);
  // With A = 10, k is 10 / 9.99 x 0.99999, about 1.000991, and k - 0.01 k / 10 = 0.999 k =
  // 0.99999. Depth thus stays just below 1 at full range.
  EXPECT_NEAR(mVP.m31 + mVP.m30 / fA, 0.99999f, 1e-5f);
  // A 90-degree frustum out to A.
  const Matrix44f &mP = posbc->sbc_spParams.sp_amProjections[0];
  EXPECT_FLOAT_EQ(mP.m00, 1.0f);
  EXPECT_NEAR(mthGetFarPlaneDistance(mP), fA, 1e-3f);
}

TEST_F(OmniSpotShadow, SpotAngleIsLimitedBelowPi) {
  // The arc cosine of -1 is pi, about 3.141593, and is held at 3.138451. The cosine -7 lies
  // outside the function's domain and has to end at the same limit, not as NaN.
  EXPECT_FLOAT_EQ(renGetSpotShadowAngle(-1.0f), 3.138451f);
  EXPECT_FLOAT_EQ(renGetSpotShadowAngle(-7.0f), 3.138451f);
  EXPECT_FLOAT_EQ(renGetSpotShadowAngle(0.0f), std::acos(0.0f));
  EXPECT_FLOAT_EQ(renGetSpotShadowAngle(std::numeric_limits<FLOAT>::quiet_NaN()), 0.0f);

  CSpotShadowBufferCmd *pssbc = NewShadowCmd<CSpotShadowBufferCmd>(NewSpot(-1.0f, 20.0f));
  pssbc->Prepare(0);
  const CShadowParams &sp = pssbc->sbc_spParams;
  // Just short of pi the tangent is about -0.00314, not zero, so the scale stays finite at about
  // -318.3.
  EXPECT_NEAR(sp.sp_amProjections[0].m00, 1.0f / std::tan(3.138451f), 1e-2f);
  // Linear depth over the light box: 1 at its far end, 20 m away.
  EXPECT_NEAR((sp.sp_amViewProjections[0] * Vector4f(0, 0, -20, 1)).z, 1.0f, 1e-6f);
  EXPECT_NEAR((sp.sp_amViewProjections[0] * Vector4f(0, 0, -5, 1)).z, 0.25f, 1e-6f);

  // A closed cone still gets a finite projection.
  CSpotShadowBufferCmd *pssbcClosed = NewShadowCmd<CSpotShadowBufferCmd>(NewSpot(1.0f, 20.0f));
  // A cosine of 1 gives the angle 0, whose tangent is 0; a plain 1 / tan would be infinite.
  pssbcClosed->Prepare(0);
  for (INDEX i = 0; i < 16; i++) {
    EXPECT_TRUE(std::isfinite((&pssbcClosed->sbc_spParams.sp_amProjections[0].m00)[i])) << i;
  }
}

TEST_F(OmniSpotShadow, LightBoxesWithoutDepthMakeNoCanvas) {
  LeaseDirectly();
  // A spot whose box ends at the near distance, an omni whose half depth
  // is the near distance.
  CSpotLightSource *psl = NewSpot(0.5f, 20.0f);
  // The box is exactly as deep as the near distance of 0.01, which leaves no range to map depth
  // over.
  psl->ls_boxInfluence = Box3f(-20, -20, -0.01f, 20, 20, 0);
  COmniLightSource *pol = NewOmni(10.0f);
  pol->ls_boxInfluence = Box3f(-10, -10, -0.01f, 10, 10, 0.01f);
  EXPECT_FALSE(renSpotShadowHasDepth(psl->ls_boxInfluence));
  EXPECT_FALSE(renOmniShadowHasDepth(pol->ls_boxInfluence));
  EXPECT_FALSE(renSpotShadowHasDepth(Box3f::Empty()));
  EXPECT_FALSE(renOmniShadowHasDepth(Box3f::Empty()));

  // Prepare still runs for these lights, so their matrices must hold finite numbers although
  // nothing is drawn with them.
  CShadowBufferCmd *apsbc[] = {Render<CSpotShadowBufferCmd>(psl), Render<COmniShadowBufferCmd>(pol)};
  for (CShadowBufferCmd *psbc : apsbc) {
    EXPECT_EQ(psbc->sbc_ulShadowCanvas, 0u);
    for (INDEX i = 0; i < 16; i++) {
      EXPECT_TRUE(std::isfinite((&psbc->sbc_spParams.sp_amProjections[0].m00)[i]));
      EXPECT_TRUE(std::isfinite((&psbc->sbc_spParams.sp_amViewProjections[0].m00)[i]));
    }
  }
  // With depth both lease their canvases.
  psl->ls_boxInfluence = Box3f(-20, -20, -20, 20, 20, 0);
  // The same two lights are used again, so the box alone decides whether a canvas is leased.
  pol->ls_boxInfluence = Box3f(-10, -10, -10, 10, 10, 10);
  EXPECT_NE(LeasedCanvas(*Render<CSpotShadowBufferCmd>(psl)), nullptr);
  EXPECT_NE(LeasedCanvas(*Render<COmniShadowBufferCmd>(pol)), nullptr);
}

}  // namespace

namespace {

TEST_F(OmniSpotShadow, LightsWithoutShadowDepthStillLight) {
  LeaseDirectly();
  MakeRootView(Vector3f(0, 0, 5));
  CDistantLightSource *pdl = NewLight<CDistantLightSource>(Box3f(-50, -50, 0, 50, 50, 10));
  CSpotLightSource *psl = NewSpot(0.5f, 20.0f);
  // A depth of 0.005 is less than the near distance of 0.01; the omni light below has no depth at
  // all.
  psl->ls_boxInfluence = Box3f(-20, -20, -0.005f, 20, 20, 0);
  COmniLightSource *pol = NewOmni(10.0f);
  pol->ls_boxInfluence = Box3f(-10, -10, 0, 10, 10, 0);
  CLightSource *apls[] = {pdl, psl, pol};
  for (CLightSource *pls : apls) {
    pls->ls_vcolDiffuse = Color3f(1, 1, 1);
    pls->RequestShadowBuffer(0);
    ASSERT_NE(pls->ls_psbcShadowBuffer, nullptr);
    pls->ls_psbcShadowBuffer->Execute();
    EXPECT_EQ(pls->ls_psbcShadowBuffer->sbc_ulShadowCanvas, 0u);
    // Emptied for each light, so that the list holds just the light under test.
    renResetShaderLights();
    pls->GiveToShader();
    const CObjectLightList &oll = renGetObjectLightList();
    ASSERT_EQ(oll.Count(), 1);
    // Texture index 0 goes with the missing canvas: the light is still listed, but without a
    // shadow.
    EXPECT_EQ(oll[0].ol_spShadow.sp_iShadowTexture, 0);
  }
}

}  // namespace
