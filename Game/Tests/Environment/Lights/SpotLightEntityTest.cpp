// The spot light in a test world: its settings brought into their limits,
// what it writes into its light source, the shadow buffer of the shadowing
// types, the projector that must not be a cube map, switching it off and on,
// and its preview.

#include "Game/Tests/Environment/Lights/LightTestSupport.h"
#include "Game/Environment/Lights/RealLifeLampConverter.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Graphics/Texture/TextureTypes.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Rendering/Lights/PointLightSources.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/Shadows/ShadowBufferRenderable.h"
#include <cmath>

namespace {

class SpotLight : public LightEntities {};

// Radians in one degree, pi / 180. The tests multiply half the cone angle by it, since the light's
// angles are measured across the whole cone.
constexpr FLOAT _fLgtDeg = 0.017453292f;

}  // namespace

TEST_F(SpotLight, AnglesFallOffAndPreviewSizeAreBroughtIntoTheirLimitsAndWrittenBack) {
  // The inner angle is held between 0 and 169.99, and the outer one at least a degree above it but
  // no more than 170. In the first row 170 becomes 169.99, and the outer angle, raised to 170.99,
  // is cut to 170. In the second, 50 becomes 100 + 1 = 101. Fall-off stays within 0.01 to 1000 and
  // preview size within 0.01 to 100. The last row is within its limits and stays as it is.
  const struct {
    FLOAT fInner, fOuter, fFallOff, fPreview;
    FLOAT fInnerAfter, fOuterAfter, fFallOffAfter, fPreviewAfter;
  } atc[] = {
    {170.0f, 90.0f, 0.0f, 0.0f, 169.99f, 170.0f, 0.01f, 0.01f},
    {100.0f, 50.0f, 5000.0f, 500.0f, 100.0f, 101.0f, 1000.0f, 100.0f},
    {-5.0f, 0.5f, 20.0f, 0.5f, 0.0f, 1.0f, 20.0f, 0.5f},
    {60.0f, 90.0f, 20.0f, 0.5f, 60.0f, 90.0f, 20.0f, 0.5f},
  };
  for (const auto &tc : atc) {
    SCOPED_TRACE(tc.fInner);
    CSpotLightProperties *pslp = NewSpotProperties();
    pslp->ep_fInnerAngle = tc.fInner;
    pslp->ep_fOuterAngle = tc.fOuter;
    pslp->ep_fFallOff = tc.fFallOff;
    pslp->ep_fPreviewSize = tc.fPreview;
    CSpotLightEntity *pen = Place<CSpotLightEntity>(pslp);
    ASSERT_NE(pen, nullptr);
    EXPECT_FLOAT_EQ(pslp->ep_fInnerAngle, tc.fInnerAfter);
    EXPECT_FLOAT_EQ(pslp->ep_fOuterAngle, tc.fOuterAfter);
    EXPECT_FLOAT_EQ(pslp->ep_fFallOff, tc.fFallOffAfter);
    EXPECT_FLOAT_EQ(pslp->ep_fPreviewSize, tc.fPreviewAfter);
    // The entity keeps copies of its own, and these must be the limited values too, because a
    // later activation has only the entity to build from.
    EXPECT_FLOAT_EQ(pen->en_fInnerAngle, tc.fInnerAfter);
    EXPECT_FLOAT_EQ(pen->en_fOuterAngle, tc.fOuterAfter);
    EXPECT_FLOAT_EQ(pen->en_fFallOff, tc.fFallOffAfter);
    // The light source takes the limited values.
    ASSERT_NE(pen->en_pls, nullptr);
    EXPECT_FLOAT_EQ(pen->en_pls->ls_fMaxRange, tc.fFallOffAfter);
    // Cosines of the half angles: an inner angle of 60 degrees gives cos 30°, about 0.866.
    EXPECT_FLOAT_EQ(pen->en_pls->ls_fInnerConeCos, std::cos(tc.fInnerAfter * 0.5f * _fLgtDeg));
    EXPECT_FLOAT_EQ(pen->en_pls->ls_fOuterConeCos, std::cos(tc.fOuterAfter * 0.5f * _fLgtDeg));
    pen->Delete();
  }
}

TEST_F(SpotLight, TheLightSourceShinesAlongMinusZWithTheColourAndABoxOfTheOuterCone) {
  CSpotLightProperties *pslp = NewSpotProperties();
  // The light is turned on purpose. The influence box is in the light's own space, so the rotation
  // must not show in it.
  pslp->ep_qvPlacement = QuatVect(mthAnglesToQuaternion(Vector3f(0.5f, -0.3f, 0.0f)), Vector3f(1, 2, 3));
  pslp->ep_vcolDiffuse = Color3f(2.0f, 1.0f, 0.5f);
  pslp->ep_fFallOff = 10.0f;
  pslp->ep_fOuterAngle = 90.0f;
  CSpotLightEntity *pen = Place<CSpotLightEntity>(pslp);
  ASSERT_NE(pen, nullptr);
  CSpotLightSource *pls = pen->en_pls;
  ASSERT_NE(pls, nullptr);
  EXPECT_EQ(pls->ls_vcolDiffuse, Color3f(2.0f, 1.0f, 0.5f));
  EXPECT_EQ(pls->ls_colDiffuse, 0u);
  EXPECT_EQ(pls->ls_colAmbient, 0u);
  EXPECT_FALSE(pls->ls_bDarkLight);
  // Radius of the cone at the end of its reach: half of 90 degrees is 45, and 10 * tan 45° = 10.
  // The box is that wide to each side and runs from z = -10 to the light at 0.
  const FLOAT fR = 10.0f * std::tan(45.0f * _fLgtDeg);
  EXPECT_NEAR(pls->ls_boxInfluence.x0, -fR, 1e-4f);
  EXPECT_NEAR(pls->ls_boxInfluence.y1, fR, 1e-4f);
  EXPECT_EQ(pls->ls_boxInfluence.z0, -10.0f);
  EXPECT_EQ(pls->ls_boxInfluence.z1, 0.0f);
  EXPECT_EQ(pls->ls_ptxProjector.Get(), nullptr);
  // The mapping that changes nothing, stretched by 1 and moved by 0, is what a light without a
  // projector has.
  EXPECT_EQ(pls->ls_vProjMapping, Vector4f(1, 1, 0, 0));
  EXPECT_EQ(pls->as_penOwner, pen);
  EXPECT_TRUE(pls->IsInitialized());
  QuatVect qv;
  pen->GetPlacement(qv);
  EXPECT_EQ(qv.v, pslp->GetAbsolutePlacement().v);
  // The entity remembers where it was made, and a later activation uses this placement.
  EXPECT_EQ(pen->en_qvPlacement.v, Vector3f(1, 2, 3));
  // Moving the entity moves its light source.
  pen->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(5, 5, 5)));
  EXPECT_EQ(pls->GetAbsolutePlacement().v, Vector3f(5, 5, 5));
  pen->Delete();
}

TEST_F(SpotLight, TheLightTypeSetsTheSourceFlagsAndTheShadowingTypesGetAShadowBuffer) {
  // Only the two types that cast moving shadows get a buffer. The lightmap-only type has
  // ls_bNoShadows set and is not dynamic. The last two rows show the same flags as the first but
  // no buffer, so the buffer hangs on the type and cannot be told from the flags.
  const struct {
    LightType lt;
    BOOL bNoShadows, bLightMap, bDynamic, bShadowBuffer;
  } atc[] = {
    {LT_DYNAMIC_AND_LIGHTMAP, FALSE, TRUE, TRUE, TRUE},
    {LT_DYNAMIC, FALSE, FALSE, TRUE, TRUE},
    {LT_DYNAMIC_WITHOUT_SHADOWS, TRUE, FALSE, TRUE, FALSE},
    {LT_LIGHTMAP_ONLY, TRUE, TRUE, FALSE, FALSE},
    // The rest leave what the light source starts with.
    {LT_INVALID, FALSE, TRUE, TRUE, FALSE},
    {(LightType)7, FALSE, TRUE, TRUE, FALSE},
  };
  for (const auto &tc : atc) {
    SCOPED_TRACE((INDEX)tc.lt);
    CSpotLightProperties *pslp = NewSpotProperties();
    pslp->ep_ltLightType = tc.lt;
    CSpotLightEntity *pen = Place<CSpotLightEntity>(pslp);
    ASSERT_NE(pen, nullptr);
    CSpotLightSource *pls = pen->en_pls;
    ASSERT_NE(pls, nullptr);
    EXPECT_EQ(pls->ls_bNoShadows, tc.bNoShadows);
    EXPECT_EQ(pls->ls_bLightMap, tc.bLightMap);
    EXPECT_EQ(pls->ls_bDynamic, tc.bDynamic);
    CShadowBufferRenderable *psbr = lgtFindChild<CShadowBufferRenderable>(pls);
    // Compared as a yes or no, since null is the right answer for four of the six types.
    EXPECT_EQ(psbr != nullptr, tc.bShadowBuffer);
    if (psbr != nullptr) {
      EXPECT_EQ(psbr->sbr_plsLight, pls);
      EXPECT_EQ(psbr->as_penOwner, pen);
      EXPECT_EQ(psbr->GetAbsolutePlacement().v, Vector3f(1, 2, 3));
    }
    pen->Delete();
  }
}

TEST_F(SpotLight, ACubeMapProjectorIsRefusedWithAWarningAndAFlatOneIsMapped) {
  // The reverse of the omni light's rule: here the flat texture is accepted and the cube map
  // refused.
  for (BOOL bCube : {TRUE, FALSE}) {
    SCOPED_TRACE(bCube);
    CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
    prf->SetName("Content/Tests/Projector.tex");
    CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    prf->AssignResourceID(ptx, -1);
    ptx->SetFlags(bCube ? (ULONG)TXF_CUBEMAP : 0UL);
    CSpotLightProperties *pslp = NewSpotProperties();
    pslp->ep_ptxProjector = ptx;
    // Four different values, so that a mix-up would show: the mapping holds stretch u, stretch v,
    // offset u and offset v in that order.
    pslp->ep_fProjStretchU = 2.0f;
    pslp->ep_fProjStretchV = 3.0f;
    pslp->ep_fProjOffsetU = 0.25f;
    pslp->ep_fProjOffsetV = 0.5f;
    CLogLines ll(LL_WARNING | LL_ERROR);
    CSpotLightEntity *pen = Place<CSpotLightEntity>(pslp);
    ASSERT_NE(pen, nullptr);
    ASSERT_NE(pen->en_pls, nullptr);
    if (bCube) {
      EXPECT_EQ(ll.Count(LL_WARNING,
                         "Projector texture for spot-light must not be of cube-map type! (Content/Tests/Projector.tex)"),
                1);
      EXPECT_EQ(pen->en_pls->ls_ptxProjector.Get(), nullptr);
      // The stretch and offset go with the projector. When it is refused they are left out as
      // well, though the properties still hold them.
      EXPECT_EQ(pen->en_pls->ls_vProjMapping, Vector4f(1, 1, 0, 0));
      // A refused projector does not stop the light: the source is finished and shines without it.
      EXPECT_TRUE(pen->en_pls->IsInitialized());
    } else {
      EXPECT_EQ(ll.Lines().size(), 0u);
      EXPECT_EQ(pen->en_pls->ls_ptxProjector.Get(), ptx);
      EXPECT_EQ(pen->en_pls->ls_vProjMapping, Vector4f(2, 3, 0.25f, 0.5f));
    }
    pen->Delete();
    // The properties still point at the texture, which must not be deleted with its file while
    // they do.
    pslp->ep_ptxProjector = nullptr;
    obDeleteObject(prf);
  }
}

TEST_F(SpotLight, OffByDefaultItHasNoLightSourceUntilActivatedAndDeactivatingKeepsThePreview) {
  CSpotLightProperties *pslp = NewSpotProperties();
  pslp->ep_bActiveByDefault = FALSE;
  CSpotLightEntity *pen = Place<CSpotLightEntity>(pslp);
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->en_pls, nullptr);
  // The preview does not depend on the light source, so a light that is off can still be seen in
  // the editor.
  ASSERT_NE(pen->en_pre, nullptr);
  CEditorPrimitiveRenderable *pre = pen->en_pre;
  // Inactive: no placement to give or take.
  QuatVect qv;
  pen->GetPlacement(qv);
  EXPECT_EQ(qv.v, Vector3f(0, 0, 0));
  // Has no lasting effect: the activation below still puts the light at (1, 2, 3).
  pen->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(9, 9, 9)));
  pen->Deactivate();
  EXPECT_EQ(pen->en_pls, nullptr);

  pen->Activate();
  CSpotLightSource *pls = pen->en_pls;
  ASSERT_NE(pls, nullptr);
  EXPECT_EQ(pls->GetAbsolutePlacement().v, Vector3f(1, 2, 3));
  // Activating an active light builds nothing new.
  pen->Activate();
  // The same address, so the light source was neither replaced nor built a second time.
  EXPECT_EQ(pen->en_pls, pls);
  ASSERT_NE(lgtFindChild<CShadowBufferRenderable>(pls), nullptr);
  // Held by handle, because the buffer is a child of the light source and goes with it when the
  // light is switched off.
  const Handle<CAspect> hasShadow(lgtFindChild<CShadowBufferRenderable>(pls));

  pen->Deactivate();
  EXPECT_EQ(pen->en_pls, nullptr);
  EXPECT_EQ(hasShadow.Get(), nullptr);
  EXPECT_EQ(pen->en_pre, pre);
  // A new activation goes back to where the light was made.
  pen->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(9, 9, 9)));
  // The placement set while the light was off is dropped again. The new light source starts from
  // the stored (1, 2, 3), not from (9, 9, 9).
  pen->Activate();
  ASSERT_NE(pen->en_pls, nullptr);
  EXPECT_EQ(pen->en_pls->GetAbsolutePlacement().v, Vector3f(1, 2, 3));
  pen->Delete();
}

TEST_F(SpotLight, APreviewConeWidensWithTheOuterAngleInTheSaturatedColour) {
  CSpotLightProperties *pslp = NewSpotProperties();
  pslp->ep_fOuterAngle = 170.0f;
  pslp->ep_fInnerAngle = 10.0f;
  pslp->ep_fPreviewSize = 2.0f;
  pslp->ep_vcolDiffuse = Color3f(0.0f, 0.0f, 3.0f);
  CSpotLightEntity *pen = Place<CSpotLightEntity>(pslp);
  ASSERT_NE(pen, nullptr);
  CEditorPrimitiveRenderable *pre = pen->en_pre;
  ASSERT_NE(pre, nullptr);
  EXPECT_EQ(pre->re_pdPrimitive.pd_prtType, PRT_CONE);
  // 30 + 90 degrees at the widest cone.
  const FLOAT fWidth = 2.0f * std::tan(60.0f * _fLgtDeg) * 2.0f;
  EXPECT_NEAR(pre->re_pdPrimitive.GetSize().x, fWidth, 1e-4f);
  EXPECT_EQ(pre->re_pdPrimitive.GetSize().y, 2.0f);
  EXPECT_NEAR(pre->re_pdPrimitive.GetSize().z, fWidth, 1e-4f);
  // Opaque full blue; the doubled saturation leaves at most a trace of the others.
  EXPECT_EQ(pre->re_colColor & 0xFF0000FFUL, 0xFF0000FFUL);
  EXPECT_LE((pre->re_colColor >> 16) & 0xFF, 8u);
  EXPECT_LE((pre->re_colColor >> 8) & 0xFF, 8u);
  EXPECT_EQ(pre->as_penOwner, pen);
  // It has no parent, so losing the light source does not take it along; the entity has to delete
  // it itself, as checked at the end.
  EXPECT_EQ(pre->as_pasParent, nullptr);
  EXPECT_EQ(pre->GetAbsolutePlacement().v, Vector3f(1, 2, 3));
  // Pitched a quarter turn from the light.
  const Vector3f vUp = pre->GetAbsolutePlacement().q.Rotate(Vector3f(0, 1, 0));
  // The cone's own +y axis is turned onto +z, opposite to the way the light shines.
  EXPECT_NEAR(vUp.z, 1.0f, 1e-5f);
  EXPECT_EQ(pen->en_fPreviewSize, 2.0f);
  const Handle<CAspect> hasPreview(pre);
  pen->Delete();
  EXPECT_EQ(hasPreview.Get(), nullptr);
}

TEST_F(SpotLight, ALampSetsTheBrightnessOverTheMeanConeAndKeepsTheHue) {
  CSpotLightProperties *pslp = NewSpotProperties();
  pslp->ep_fInnerAngle = 60.0f;
  pslp->ep_fOuterAngle = 120.0f;
  pslp->ep_vcolDiffuse = Color3f(1.0f, 0.5f, 0.0f);
  pslp->ep_prllcRealLifeLamp = new (mdTypeOf<CRealLifeLampConverter>()) CRealLifeLampConverter;
  pslp->ep_prllcRealLifeLamp->rllc_rlltLampType = RLLT_CANDLE;
  CSpotLightEntity *pen = Place<CSpotLightEntity>(pslp);
  ASSERT_NE(pen, nullptr);
  // The mean of 60 and 120 degrees is 90, so the half angle is 45. That cone covers (1 - cos 45°)
  // / 2 of a sphere, about 0.146, and the candle's 0.375 divided by it gives about 2.56.
  const FLOAT fValue = 0.375f * 2.0f / (1.0f - std::cos(45.0f * _fLgtDeg));
  EXPECT_NEAR(pslp->ep_vcolDiffuse.r, fValue, 1e-4f);
  // The lamp replaces only the brightness: red takes the full value, green stays at half of it and
  // blue at zero, as in the colour given.
  EXPECT_NEAR(pslp->ep_vcolDiffuse.g, fValue * 0.5f, 1e-4f);
  EXPECT_NEAR(pslp->ep_vcolDiffuse.b, 0.0f, 1e-5f);
  // The converted colour has to be the same in the properties, the entity and the light source, or
  // a later activation would bring back another brightness.
  EXPECT_EQ(pen->en_vcolDiffuse, pslp->ep_vcolDiffuse);
  ASSERT_NE(pen->en_pls, nullptr);
  EXPECT_EQ(pen->en_pls->ls_vcolDiffuse, pslp->ep_vcolDiffuse);
  pen->Delete();
}

TEST_F(SpotLight, TheDebugConesAreDrawnTranslucentAlongTheLight) {
  CCurrentDevice cd;
  CSpotLightProperties *pslp = NewSpotProperties();
  CSpotLightEntity *pen = Place<CSpotLightEntity>(pslp);
  ASSERT_NE(pen, nullptr);
  pen->RenderDebugTranslucent3D();
  EXPECT_TRUE(cd->gd_bAlphaBlend);
  EXPECT_GE(cd->rd_ardDraws.size(), 2u);
  // The shapes stand along -z, their middle half the fall-off out.
  EXPECT_NEAR(cd->gd_mObject.m21, -1.0f, 1e-5f);
  // The light stands at z = 3 and the middle of the shape lies 10 further along -z, at -7. The
  // fall-off was left at its default, so a change to that default moves this number too.
  EXPECT_NEAR(cd->gd_mObject.Translation().z, 3.0f - 10.0f, 1e-4f);
  pen->Delete();
}
