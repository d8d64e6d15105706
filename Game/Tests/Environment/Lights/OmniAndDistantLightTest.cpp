// The omni and the distant light in a test world: what they write into
// their light sources, the omni light's cube-map projector and lamp, the
// distant light's aim at its target (from where it stands or from the
// sun), its influence box, sectors and previews, and the lights hanging
// from a part of a parent entity.

#include "Game/Tests/Environment/Lights/LightTestSupport.h"
#include "Game/Environment/Lights/RealLifeLampConverter.h"
#include "Engine/Base/Color/SkyModel.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Model/Animators/SimpleAnimator.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Graphics/Texture/TextureTypes.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Rendering/Domains/VisSectorList.h"
#include "Engine/Rendering/Lights/DistantLightSource.h"
#include "Engine/Rendering/Lights/PointLightSources.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/Shadows/ShadowBufferRenderable.h"
#include "Engine/World/Passes/EntityIterator.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include <cmath>
#include <vector>

namespace {

class OmniAndDistantLight : public LightEntities {};

// Records the order in which an ordered pass visits the entities.
class COrderRecorder : public CEntityIterator {
public:
  // The pointers are only borrowed. An entity's index is its place in the order, which is what the
  // ordering test compares.
  std::vector<CEntity *> or_apen;
  void Visit(CEntity *pen) override { or_apen.push_back(pen); }
};

}  // namespace

TEST_F(OmniAndDistantLight, AnOmniLightShinesEveryWayAsFarAsItsFallOffWithAPreviewSphereUnderIt) {
  COmniLightProperties *polp = NewOmniProperties();
  polp->ep_vcolDiffuse = Color3f(0.5f, 1.0f, 0.5f);
  // Five times the upper limit. Placing the light brings it down to 1000 and writes that back into
  // the properties, so the range and the box, 1000 to each side, follow the limited value.
  polp->ep_fFallOff = 5000.0f;
  polp->ep_bLinearFalloff = TRUE;
  polp->ep_fHotSpot = 3.0f;
  // Zero lies below the lower limit and comes back as 0.01, in the properties and in the size of
  // the preview sphere.
  polp->ep_fPreviewSize = 0.0f;
  COmniLightEntity *pen = Place<COmniLightEntity>(polp);
  ASSERT_NE(pen, nullptr);
  COmniLightSource *pls = pen->en_pls;
  ASSERT_NE(pls, nullptr);
  EXPECT_EQ(polp->ep_fFallOff, 1000.0f);
  EXPECT_EQ(pls->ls_fMaxRange, 1000.0f);
  EXPECT_EQ(pls->ls_boxInfluence, Box3f(-1000, -1000, -1000, 1000, 1000, 1000));
  EXPECT_EQ(pls->ls_vcolDiffuse, Color3f(0.5f, 1.0f, 0.5f));
  // Opaque green whatever the light's colour: the distant light with (3, 2, 1) gets the same
  // value. The real colour travels in ls_vcolDiffuse.
  EXPECT_EQ(pls->ls_colDiffuse, 0xFF00FF00UL);
  EXPECT_EQ(pls->ls_colAmbient, 0u);
  EXPECT_TRUE(pls->ls_bLinearFalloff);
  EXPECT_EQ(pls->ls_fHotSpot, 3.0f);
  EXPECT_EQ(pls->GetAbsolutePlacement().v, Vector3f(-1, 2, 0));
  // The light type was left at its default, which is one that shadows through a buffer.
  EXPECT_NE(lgtFindChild<CShadowBufferRenderable>(pls), nullptr);
  CEditorPrimitiveRenderable *pre = lgtFindChild<CEditorPrimitiveRenderable>(pls);
  ASSERT_NE(pre, nullptr);
  EXPECT_EQ(pre->re_pdPrimitive.pd_prtType, PRT_SPHERE);
  EXPECT_EQ(polp->ep_fPreviewSize, 0.01f);
  EXPECT_EQ(pre->re_pdPrimitive.GetSize(), Vector3f(0.01f, 0.01f, 0.01f));
  EXPECT_EQ(pre->GetAbsolutePlacement().v, Vector3f(-1, 2, 0));
  // Every child goes with the light.
  const Handle<CAspect> hasPreview(pre);
  pen->Delete();
  // The handle reads null once its object is gone, while the plain pointer pre would dangle after
  // the deletion.
  EXPECT_EQ(hasPreview.Get(), nullptr);
}

TEST_F(OmniAndDistantLight, AnOmniLightTakesOnlyACubeMapProjectorAndACandleGivesThreeEighths) {
  // The same light is placed twice and only the texture's cube-map flag differs. Whatever is
  // expected without looking at bCube must hold for an accepted and for a refused projector alike.
  for (BOOL bCube : {TRUE, FALSE}) {
    SCOPED_TRACE(bCube);
    CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
    prf->SetName("Content/Tests/Cube.tex");
    CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    // The texture belongs to a named file because the warning quotes that name in brackets.
    prf->AssignResourceID(ptx, -1);
    ptx->SetFlags(bCube ? ULONG(TXF_CUBEMAP) : 0UL);
    COmniLightProperties *polp = NewOmniProperties();
    polp->ep_ptxProjector = ptx;
    polp->ep_ltLightType = LT_DYNAMIC_WITHOUT_SHADOWS;
    polp->ep_prllcRealLifeLamp = new (mdTypeOf<CRealLifeLampConverter>()) CRealLifeLampConverter;
    polp->ep_prllcRealLifeLamp->rllc_rlltLampType = RLLT_CANDLE;
    // Has to be listening before Place, since the projector is looked at while the entity is made.
    CLogLines ll(LL_WARNING | LL_ERROR);
    COmniLightEntity *pen = Place<COmniLightEntity>(polp);
    ASSERT_NE(pen, nullptr);
    ASSERT_NE(pen->en_pls, nullptr);
    // A refused texture leaves the light without a projector, but the light source is still made
    // and lit.
    EXPECT_EQ(pen->en_pls->ls_ptxProjector.Get(), bCube ? ptx : nullptr);
    EXPECT_EQ(ll.Count(LL_WARNING, "Projector texture for omni-light has to be of cube-map type! (Content/Tests/Cube.tex)"),
              bCube ? 0 : 1);
    // The lamp's result is written back into the properties. By the formula in the spot light's
    // lamp test a full sphere gives 0.375 * 2 / (1 - cos 180°) = 0.375, with nothing gained from a
    // narrower cone.
    EXPECT_EQ(polp->ep_vcolDiffuse, Color3f(0.375f, 0.375f, 0.375f));
    EXPECT_TRUE(pen->en_pls->ls_bNoShadows);
    // The type without shadows gets no buffer at all, besides having ls_bNoShadows set.
    EXPECT_EQ(lgtFindChild<CShadowBufferRenderable>(pen->en_pls), nullptr);
    pen->Delete();
    // The properties are still there after the entity is deleted and still point at the texture,
    // so they let go of it before its file is deleted.
    polp->ep_ptxProjector = nullptr;
    obDeleteObject(prf);
  }
}

TEST_F(OmniAndDistantLight, TheSunPropertiesAreNamedSunAndImportant) {
  CDistantLightProperties *pdlp = NewDistantProperties();
  EXPECT_EQ(pdlp->ep_strName, "Sun");
  EXPECT_TRUE(pdlp->IsImportant());
  // The default box is not centred in height: it reaches 250 down and 750 up, and 5000 to each
  // side.
  EXPECT_EQ(pdlp->ep_boxLightInfluence, Box3f(-5000, -250, -5000, 5000, 750, 5000));
  EXPECT_EQ(pdlp->GetEditorBox(), Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f));
  // Setting the size in the editor writes the three size fields, which is why ep_fSizeZ holds the
  // 30 afterwards.
  EXPECT_TRUE(pdlp->SetEditorSize(Vector3f(10, 20, 30)));
  Vector3f vSize;
  EXPECT_TRUE(pdlp->GetEditorSize(vSize));
  EXPECT_EQ(vSize, Vector3f(10, 20, 30));
  EXPECT_EQ(pdlp->ep_fSizeZ, 30.0f);
}

TEST_F(OmniAndDistantLight, ADistantLightShadowsItsOwnVolumeAndLightsItsOrderedInfluenceBox) {
  CDistantLightProperties *pdlp = NewDistantProperties();
  pdlp->ep_fSizeX = 40.0f;
  pdlp->ep_fSizeY = 20.0f;
  pdlp->ep_fSizeZ = 300.0f;
  // The x and z corners are given the wrong way round on purpose, while y is in order already.
  // Placing the light swaps the two pairs and writes the ordered box back.
  pdlp->ep_boxLightInfluence = Box3f(10, -5, 7, -10, 5, -7);
  pdlp->ep_ltLightType = LT_DYNAMIC_WITHOUT_SHADOWS;
  pdlp->ep_vcolDiffuse = Color3f(3, 2, 1);
  pdlp->ep_strInitialSectorList = "Hall, Cellar";
  CDistantLightEntity *pen = Place<CDistantLightEntity>(pdlp);
  ASSERT_NE(pen, nullptr);
  CDistantLightSource *pls = pen->en_pls;
  ASSERT_NE(pls, nullptr);
  // The light's own volume comes from the sizes: 40 and 20 are halved to each side, and the whole
  // 300 lies ahead along -z from the light. It is separate from the box below, which is kept in
  // ls_boxAbsolute.
  EXPECT_EQ(pls->ls_boxInfluence, Box3f(-20, -10, -300, 20, 10, 0));
  EXPECT_EQ(pdlp->ep_boxLightInfluence, Box3f(-10, -5, -7, 10, 5, 7));
  EXPECT_EQ(pls->ls_boxAbsolute, Box3f(-10, -5, -7, 10, 5, 7));
  EXPECT_EQ(pls->ls_vcolDiffuse, Color3f(3, 2, 1));
  EXPECT_EQ(pls->ls_colDiffuse, 0xFF00FF00UL);
  EXPECT_TRUE(pls->ls_bNoShadows);
  ASSERT_NE(pls->ls_pvslInitial, nullptr);
  // The text is taken over as it was typed, with both names in one string.
  EXPECT_EQ(pls->ls_pvslInitial->vsl_strSectorList, "Hall, Cellar");
  EXPECT_EQ(pls->ls_pvslInitial->vsl_iBuildAge, -1);
  // The sun shadows through its buffer whatever its type.
  EXPECT_NE(lgtFindChild<CShadowBufferRenderable>(pls), nullptr);
  CEditorPrimitiveRenderable *preBody = lgtFindChild<CEditorPrimitiveRenderable>(pls);
  ASSERT_NE(preBody, nullptr);
  EXPECT_EQ(preBody->re_pdPrimitive.pd_prtType, PRT_BOX);
  EXPECT_EQ(preBody->re_pdPrimitive.GetSize(), Vector3f(0.3f, 0.3f, 0.5f));
  EXPECT_EQ(preBody->re_colColor, 0xFFFFFF7FUL);
  // The rim hangs from the body and not from the light source, so the search goes on from preBody.
  // A search from pls would stop at the body again.
  CEditorPrimitiveRenderable *preRim = lgtFindChild<CEditorPrimitiveRenderable>(preBody);
  ASSERT_NE(preRim, nullptr);
  EXPECT_EQ(preRim->re_pdPrimitive.GetSize(), Vector3f(0.7f, 0.7f, 0.1f));
  EXPECT_EQ(preRim->GetRelativePlacement().v, Vector3f(0, 0, -0.2f));
  // No text, no list.
  pls->SetInitialSectorList("");
  EXPECT_EQ(pls->ls_pvslInitial, nullptr);
  pen->Delete();
}

TEST_F(OmniAndDistantLight, ADistantLightLooksAtItsTargetFromItsDistanceAndStraightUpHasHeadingZero) {
  // The target takes part through its properties alone; no entity is made from them.
  CEntityProperties *pepTarget = NewOmniProperties();
  pepTarget->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(4, 50, 6));
  // The light keeps the direction from where it stood and moves to 10 units from the target. In
  // the third case (4, 50, 6) - (-26, 50, 46) = (30, 0, -40), which is 50 long and gives (0.6, 0,
  // -0.8), so the light ends at (4 - 6, 50, 6 + 8) = (-2, 50, 14).
  const struct {
    Vector3f vFrom;
    Vector3f vDirection;  // towards the target
  } atc[] = {
    {Vector3f(4, 0, 6), Vector3f(0, 1, 0)},     // straight below the target
    {Vector3f(4, 80, 6), Vector3f(0, -1, 0)},   // straight above it
    {Vector3f(-26, 50, 46), Vector3f(0.6f, 0, -0.8f)},
  };
  for (const auto &tc : atc) {
    // The sums are 4, 84 and 24, so each case has a trace of its own.
    SCOPED_TRACE(tc.vFrom.x + tc.vFrom.y);
    CDistantLightProperties *pdlp = NewDistantProperties();
    // The starting rotation is tilted about all its axes so that anything left of it in the result
    // would show.
    pdlp->ep_qvPlacement = QuatVect(mthAnglesToQuaternion(Vector3f(1.0f, 0.2f, 0.3f)), tc.vFrom);
    pdlp->ep_hepTarget = pepTarget;
    pdlp->ep_fDistanceFromTarget = 10.0f;
    CDistantLightEntity *pen = Place<CDistantLightEntity>(pdlp);
    ASSERT_NE(pen, nullptr);
    const QuatVect qv = pdlp->GetAbsolutePlacement();
    // Depends on the direction only and not on the starting distance: from 50 below, the light
    // moves up to y = 40, and from 30 above, down to y = 60.
    const Vector3f vExpected = Vector3f(4, 50, 6) - tc.vDirection * 10.0f;
    EXPECT_NEAR(qv.v.x, vExpected.x, 1e-3f);
    EXPECT_NEAR(qv.v.y, vExpected.y, 1e-3f);
    EXPECT_NEAR(qv.v.z, vExpected.z, 1e-3f);
    // It shines along -z at the target, with no bank.
    const Vector3f vForward = qv.q.Rotate(Vector3f(0, 0, -1));
    EXPECT_NEAR(vForward.x, tc.vDirection.x, 1e-4f);
    EXPECT_NEAR(vForward.y, tc.vDirection.y, 1e-4f);
    EXPECT_NEAR(vForward.z, tc.vDirection.z, 1e-4f);
    // True for the two vertical cases, where y is 1 or -1, and false for the level one. A vertical
    // direction says nothing about the heading, so it needs a rule of its own, or the light could
    // turn freely about its beam.
    if (std::fabs(tc.vDirection.y) > 0.5f) {
      // Straight up or down: heading 0 keeps its right axis on +x.
      const Vector3f vRight = qv.q.Rotate(Vector3f(1, 0, 0));
      EXPECT_NEAR(vRight.x, 1.0f, 1e-5f);
    }
    // The light source has to get the aimed placement, not the one the properties were given at
    // first. The comparison is exact because the position is handed on and not worked out again.
    EXPECT_EQ(pen->en_pls->GetAbsolutePlacement().v, qv.v);
    pen->Delete();
  }
}

TEST_F(OmniAndDistantLight, WithASunLocatorTheLightStandsOnTheSunsSideOfItsTargetAndWithoutATargetNotAtAll) {
  CEntityProperties *pepTarget = NewOmniProperties();
  pepTarget->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, 0, 0));
  // Both rounds have the same sun and the same starting placement, so the target alone decides
  // whether the light is moved.
  for (BOOL bTarget : {TRUE, FALSE}) {
    SCOPED_TRACE(bTarget);
    CDistantLightProperties *pdlp = NewDistantProperties();
    const QuatVect qvPlaced(mthAnglesToQuaternion(Vector3f(0.4f, -0.2f, 0.0f)), Vector3f(7, 8, 9));
    pdlp->ep_qvPlacement = qvPlaced;
    if (bTarget) pdlp->ep_hepTarget = pepTarget;
    pdlp->ep_fDistanceFromTarget = 100.0f;
    // With a locator the direction comes from the sun's rotation, so the starting position (7, 8,
    // 9) has no influence on where a light with a target ends up.
    CSunLocator *psl = memNewTypedObject<CSunLocator>(mdTypeOf<CSunLocator>());
    psl->sl_iMonth = 6;
    psl->sl_iDay = 21;
    psl->sl_iHour = 12;
    psl->sl_fLatitude = 45.0f;
    pdlp->ep_pslSunLocator = psl;
    CDistantLightEntity *pen = Place<CDistantLightEntity>(pdlp);
    ASSERT_NE(pen, nullptr);
    const QuatVect qv = pdlp->GetAbsolutePlacement();
    if (bTarget) {
      Quaternion q;
      psl->GetSunRotation(q);
      // The light shines along -z, so the sun's side is +z. With the target at the origin, the
      // rotated (0, 0, 100) is the light's position itself. At latitude 45 the solstice sun stands
      // about 68 degrees high at solar noon, which puts y near 93.
      const Vector3f vExpected = q.Rotate(Vector3f(0, 0, 100));
      EXPECT_NEAR(qv.v.x, vExpected.x, 1e-3f);
      EXPECT_NEAR(qv.v.y, vExpected.y, 1e-3f);
      EXPECT_NEAR(qv.v.z, vExpected.z, 1e-3f);
      // A midsummer noon sun stands high: the light is well above the target.
      EXPECT_GT(qv.v.y, 80.0f);
    } else {
      // Without a target there is no point to measure the distance from, so neither the locator
      // nor ep_fDistanceFromTarget may move the light.
      EXPECT_EQ(qv.v, qvPlaced.v);
    }
    pen->Delete();
  }
}

TEST_F(OmniAndDistantLight, LightsHangFromTheirParentsPartWhichIsOrderedBeforeThem) {
  SHandModel hm;
  // A fatal failure inside a helper only returns from that helper. The macro ends this test as
  // well, so the lines below do not use a half-filled hm.
  ASSERT_NO_FATAL_FAILURE(PlaceHandModel(hm));

  COmniLightProperties *polp = NewOmniProperties();
  polp->ep_idParentPart = IDENT("Hand");
  // The parent is named by its properties and the part by its identifier. Both have to be set
  // before Place, which links the light while making the entity.
  polp->ep_pepParent = hm.hm_psmp;
  CSpotLightProperties *pslp = NewSpotProperties();
  pslp->ep_idParentPart = IDENT("Hand");
  pslp->ep_pepParent = hm.hm_psmp;
  CDistantLightProperties *pdlp = NewDistantProperties();
  pdlp->ep_idParentPart = IDENT("Hand");
  pdlp->ep_pepParent = hm.hm_psmp;
  COmniLightEntity *penOmni = Place<COmniLightEntity>(polp);
  CSpotLightEntity *penSpot = Place<CSpotLightEntity>(pslp);
  CDistantLightEntity *penDistant = Place<CDistantLightEntity>(pdlp);
  ASSERT_TRUE(penOmni != nullptr && penSpot != nullptr && penDistant != nullptr);
  // The light source hangs from the part itself, while en_henParent holds the entity that owns the
  // part.
  EXPECT_EQ(penOmni->en_pls->as_pasParent, hm.hm_pasPart);
  EXPECT_EQ(penSpot->en_pls->as_pasParent, hm.hm_pasPart);
  EXPECT_EQ(penDistant->en_pls->as_pasParent, hm.hm_pasPart);
  EXPECT_EQ(penOmni->en_henParent.Get(), hm.hm_pen);
  EXPECT_EQ(penSpot->en_henParent.Get(), hm.hm_pen);
  // The spot preview stays where it was put.
  EXPECT_EQ(penSpot->en_pre->as_pasParent, nullptr);

  // Booting hangs them again.
  penOmni->en_pls->SetParent(nullptr);
  // The properties still name the parent and its part, so the link cut above can be made anew.
  penOmni->OnBoot();
  EXPECT_EQ(penOmni->en_pls->as_pasParent, hm.hm_pasPart);

  COrderRecorder orr;
  wldIterateEntitiesInOrder(orr);
  // Gives an entity's position in the pass. A parent that was not visited would get the position
  // past the end, and each comparison below would then fail.
  const auto At = [&orr](CEntity *pen) { return std::find(orr.or_apen.begin(), orr.or_apen.end(), pen) - orr.or_apen.begin(); };
  EXPECT_LT(At(hm.hm_pen), At(penOmni));
  EXPECT_LT(At(hm.hm_pen), At(penSpot));
  EXPECT_LT(At(hm.hm_pen), At(penDistant));

  // A spot light without a light source hangs nothing.
  penSpot->Deactivate();
  penSpot->OnUpdateProperties(pslp);
  EXPECT_EQ(penSpot->en_henParent.Get(), hm.hm_pen);
  // The properties let go of the model's properties first, then the lights are deleted, and the
  // model goes last because their light sources hang from its part.
  polp->ep_pepParent = nullptr;
  pslp->ep_pepParent = nullptr;
  pdlp->ep_pepParent = nullptr;
  penOmni->Delete();
  penSpot->Delete();
  penDistant->Delete();
  hm.hm_pen->Delete();
}

TEST_F(OmniAndDistantLight, EachLightHandsItsAnimatorToItsLightSource) {
  // One animator is shared by all three lights, so the checks compare addresses: each light has to
  // pass on this very object and not one of its own.
  Ptr<CGenericAnimator> pga = new (mdTypeOf<CSimpleAnimator>()) CSimpleAnimator;
  COmniLightProperties *polp = NewOmniProperties();
  polp->ep_pgaGenericAnimator = pga;
  CSpotLightProperties *pslp = NewSpotProperties();
  pslp->ep_pgaGenericAnimator = pga;
  // Off by default, the spot light has no light source after Place. The animator has to wait in
  // the entity until Activate builds one.
  pslp->ep_bActiveByDefault = FALSE;
  CDistantLightProperties *pdlp = NewDistantProperties();
  pdlp->ep_pgaGenericAnimator = pga;
  COmniLightEntity *penOmni = Place<COmniLightEntity>(polp);
  CSpotLightEntity *penSpot = Place<CSpotLightEntity>(pslp);
  CDistantLightEntity *penDistant = Place<CDistantLightEntity>(pdlp);
  ASSERT_TRUE(penOmni != nullptr && penSpot != nullptr && penDistant != nullptr);
  EXPECT_EQ(penOmni->en_pls->ls_pgaGenericAnimator.Get(), pga.Get());
  EXPECT_EQ(penDistant->en_pls->ls_pgaGenericAnimator.Get(), pga.Get());
  // The spot light keeps it for every activation.
  EXPECT_EQ(penSpot->en_pgaGenericAnimator.Get(), pga.Get());
  penSpot->Activate();
  EXPECT_EQ(penSpot->en_pls->ls_pgaGenericAnimator.Get(), pga.Get());
  penOmni->Delete();
  penSpot->Delete();
  penDistant->Delete();
  // The properties are still in use after the entities are deleted, so their references to the
  // shared animator are dropped here.
  polp->ep_pgaGenericAnimator = nullptr;
  pslp->ep_pgaGenericAnimator = nullptr;
  pdlp->ep_pgaGenericAnimator = nullptr;
}

TEST_F(OmniAndDistantLight, TheRangesAreDrawnTranslucent) {
  // Made before anything is drawn, because the draws and states checked below are read from this
  // device.
  CCurrentDevice cd;
  COmniLightEntity *penOmni = Place<COmniLightEntity>(NewOmniProperties());
  CDistantLightEntity *penDistant = Place<CDistantLightEntity>(NewDistantProperties());
  ASSERT_TRUE(penOmni != nullptr && penDistant != nullptr);
  penOmni->RenderDebugTranslucent3D();
  EXPECT_TRUE(cd->gd_bAlphaBlend);
  // The object matrix still holds what the last draw set, so its translation shows that the range
  // is drawn around the light's own position.
  EXPECT_EQ(cd->gd_mObject.Translation(), Vector3f(-1, 2, 0));
  const size_t ctOmni = cd->rd_ardDraws.size();
  EXPECT_GE(ctOmni, 1u);
  penDistant->RenderDebugTranslucent3D();
  // The record goes on growing, so the distant light's draws are counted from ctOmni: at least two
  // more of them.
  EXPECT_GE(cd->rd_ardDraws.size(), ctOmni + 2);
  penOmni->Delete();
  penDistant->Delete();
}

TEST_F(OmniAndDistantLight, AReadLightJoinsTheRenderingAgainWhenItsWorldStarts) {
  COmniLightEntity *penOmni = Place<COmniLightEntity>(NewOmniProperties());
  CSpotLightEntity *penSpot = Place<CSpotLightEntity>(NewSpotProperties());
  ASSERT_TRUE(penOmni != nullptr && penSpot != nullptr);
  // Light sources, children and the separate spot preview are all listed, because each joins the
  // domain by itself. A child does not count as joined just because its light is.
  CAspect *apas[] = {penOmni->en_pls, lgtFindChild<CShadowBufferRenderable>(penOmni->en_pls),
                     lgtFindChild<CEditorPrimitiveRenderable>(penOmni->en_pls), penSpot->en_pls, penSpot->en_pre};
  for (CAspect *pas : apas) {
    ASSERT_NE(pas, nullptr);
    EXPECT_TRUE(pas->as_ulFlags & ASF_ADDEDTODOMAIN);
    // Out of the domain, as a world read from its file has it.
    if (CLightSource *pls = dynamic_cast<CLightSource *>(pas)) {
      // Lights and renderables leave the domain through different calls. What is not a light
      // source in this list is a shadow buffer or a preview, so the plain cast to CRenderable
      // below is right.
      ecf_pwo->wo_prdRendering->RemoveLight(pls);
    } else {
      ecf_pwo->wo_prdRendering->RemoveRenderable(static_cast<CRenderable *>(pas));
    }
    EXPECT_FALSE(pas->as_ulFlags & ASF_ADDEDTODOMAIN);
  }
  // One call per entity has to bring back the entity's light source along with its shadow buffer
  // and preview.
  penOmni->OnWorldStarted();
  penSpot->OnWorldStarted();
  for (CAspect *pas : apas) EXPECT_TRUE(pas->as_ulFlags & ASF_ADDEDTODOMAIN);
  // Having the flag is not enough: the light source also needs its link to the domain again.
  EXPECT_NE(penOmni->en_pls->ls_prdDomain, nullptr);
  penOmni->Delete();
  penSpot->Delete();
}
