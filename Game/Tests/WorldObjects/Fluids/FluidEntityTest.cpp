// The fluid in a test world: its hull, editor volume and underwater sound
// over the box, its own bump map, the rippler, screen effect and haze made
// only when asked for, the parent part, and the numbers read broken.

#include "Game/Tests/WorldObjects/Fluids/FluidTestSupport.h"
#include "Game/Tests/Rules/WorldInfoSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/ViewEffects/HazeEffectRenderable.h"
#include "Engine/Sound/Sources/SoundEnvironment.h"
#include "ProcRender/PostProcessing/PostProcessingEffect.h"
#include "ProcRender/PostProcessing/PostProcessParams.h"
#include "ProcRender/WaterRippler/WaterRipplerRenderable.h"
#include <limits>

namespace {

class FluidEntity : public FluidFixture {};

// Answers the aspect the test gives it for the "Hand" part.
class CFluidParentEntity : public CWitEntity {
public:
  // Not owned; the test changes it between updates and deletes the part itself.
  CAspect *fpe_pasPart = nullptr;
  CAspect *GetAspect(const IDENT &idName) override { return idName == IDENT("Hand") ? fpe_pasPart : nullptr; }
};

// Each optional part is asked for alone and then all together. Every case also checks that the
// parts not asked for are absent.
TEST_F(FluidEntity, EveryFluidHasItsHullAndTheUnderwaterSoundOverItsBoxWithWhatElseItAsksFor) {
  const struct {
    const char *strCase;
    BOOL bRippler, bPreset, bHaze;
  } aCases[] = {
    {"plain", FALSE, FALSE, FALSE},
    {"rippler", TRUE, FALSE, FALSE},
    {"preset", FALSE, TRUE, FALSE},
    {"haze", FALSE, FALSE, TRUE},
    {"everything", TRUE, TRUE, TRUE},
  };
  Ptr<CMaterialAttributes> pma(new (mdTypeOf<CMaterialAttributes>()) CMaterialAttributes);
  Ptr<CPostProcessingPreset> pppp(new (mdTypeOf<CPostProcessingPreset>()) CPostProcessingPreset);
  // One set of haze properties serves several fluids in turn, so it is freed only after the loop.
  CHazeProperties *php = NewHazeProperties();
  php->ep_fFadeDistance = 3.0f;
  // Half of the 4 x 2 x 6 size to each side of the centre, in the hull's own space. The placement
  // is not part of it, so the sound, rippler, screen effect and haze are all compared with this
  // same box.
  const Box3f boxFluid(-2, -1, -3, 2, 1, 3);
  const QuatVect qvAt(Quaternion::Identity(), Vector3f(10, -2, 4));
  for (const auto &c : aCases) {
    CFluidEntityProperties *pfep = NewFluidProperties();
    pfep->ep_pdPrimitive = CPrimitiveDesc(PRT_BOX, 4, 2, 6);
    pfep->ep_pmaMaterial = pma;
    pfep->ep_qvPlacement = qvAt;
    if (c.bRippler) pfep->ep_pwrpRipplerParams = NewRipplerParams();
    if (c.bPreset) pfep->ep_ppppPreset = pppp;
    if (c.bHaze) pfep->ep_pepHaze = php;
    CFluidEntity *pen = Place<CFluidEntity>(pfep);
    ASSERT_NE(pen, nullptr) << c.strCase;
    CFluidHull *phu = pen->en_phuHull.Get();
    ASSERT_NE(phu, nullptr) << c.strCase;
    EXPECT_EQ(phu->hu_boxFluid, boxFluid) << c.strCase;
    EXPECT_EQ(phu->hu_pmaMaterial.Get(), pma.Get());
    EXPECT_EQ(phu->as_penOwner, pen);
    EXPECT_EQ(phu->hu_caCategory.ca_idCategory, IDENT("fluid"));
    EXPECT_NE(phu->hu_pcdDomain, nullptr) << c.strCase;
    EXPECT_EQ(pen->GetPlacement().v, qvAt.v);
    EXPECT_EQ(pen->GetContentMaterial(), pma.Get());
    // Its own bump map: an 80 x 80 canvas.
    CCanvasTexture *pct = dynamic_cast<CCanvasTexture *>(pfep->ep_ptxBumpMap.Get());
    // The fluid leaves the map it made in its properties, where the rippler check below finds the
    // same object.
    ASSERT_NE(pct, nullptr) << c.strCase;
    EXPECT_EQ(pct->GetWidth(), 80);
    EXPECT_EQ(pct->GetHeight(), 80);

    CSoundEnvironment *pse = HullChild<CSoundEnvironment>(pen);
    ASSERT_NE(pse, nullptr) << c.strCase;
    EXPECT_EQ(pse->se_iEnvironment, 16);
    EXPECT_EQ(pse->se_boxInfluence, boxFluid);
    EXPECT_EQ(pse->as_penOwner, pen);
    EXPECT_EQ(pse->GetAbsolutePlacement().v, qvAt.v);

    CEditorPrimitiveRenderable *pre = pen->en_preRenderable.Get();
    ASSERT_NE(pre, nullptr);
    EXPECT_EQ(pre->as_pasParent, phu);
    EXPECT_EQ(pre->re_colColor, (COLOR)0x807F7FFFUL);
    EXPECT_EQ(pre->re_pdPrimitive.pd_prtType, (INDEX)PRT_BOX);
    EXPECT_EQ(pre->re_pdPrimitive.GetSize(), Vector3f(4, 2, 6));
    Box3f boxBounds;
    pen->GetBoundingBox(boxBounds);
    // The entity's bounds are those of its editor volume.
    EXPECT_EQ(boxBounds, pre->GetBoundingBox());

    CWaterRippler *pwr = pen->en_hwrRippler.Get();
    CWaterRipplerRenderable *pwrr = HullChild<CWaterRipplerRenderable>(pen);
    // Compares presence with the request, so a rippler that was not asked for fails as well as a
    // missing one.
    EXPECT_EQ(pwr != nullptr, c.bRippler) << c.strCase;
    EXPECT_EQ(pwrr != nullptr, c.bRippler) << c.strCase;
    if (pwr != nullptr && pwrr != nullptr) {
      EXPECT_EQ(pwr->wr_iHeightAxis, 2);
      EXPECT_EQ(pwr->wr_ptxBumpMap.Get(), pct);
      EXPECT_EQ(pwr->wr_boxRelative, boxFluid);
      EXPECT_EQ(pwr->wr_dspParams.dsp_fWaveSpeed, 3.5f);
      EXPECT_EQ(pwrr->srr_psrRippler, pwr);
      EXPECT_EQ(pwrr->as_penOwner, pen);
      // It hangs on the hull with no offset of its own and so lies exactly where the fluid does.
      EXPECT_EQ(pwrr->GetRelativePlacement(), QuatVect::Identity());
    }
    CPostProcessingEffect *ppe = HullChild<CPostProcessingEffect>(pen);
    EXPECT_EQ(ppe != nullptr, c.bPreset) << c.strCase;
    if (ppe != nullptr) {
      EXPECT_EQ(ppe->ppe_pppp.Get(), pppp.Get());
      EXPECT_EQ(ppe->re_boxInfluence, boxFluid);
      // The screen effect gets no fade, while the haze below takes its 3.0 from the haze
      // properties.
      EXPECT_EQ(ppe->re_fFadeDistance, 0.0f);
      EXPECT_EQ(ppe->GetAbsolutePlacement().v, qvAt.v);
    }
    CHazeEffectRenderable *prh = pen->en_preHazeFX.Get();
    EXPECT_EQ(prh != nullptr, c.bHaze) << c.strCase;
    if (prh != nullptr) {
      EXPECT_EQ(prh->as_pasParent, phu);
      EXPECT_EQ(prh->re_boxInfluence, boxFluid);
      EXPECT_EQ(prh->re_fFadeDistance, 3.0f);
    }
    // The fluid goes before the properties it was placed from.
    pen->Delete();
    obDeleteObject(pfep);
  }
  obDeleteObject(php);
}

TEST_F(FluidEntity, AGivenBumpMapIsKeptAndNavigationIgnoresTheFluidOnlyWhenAsked) {
  for (BOOL bIgnored : {FALSE, TRUE}) {
    CFluidEntityProperties *pfep = NewFluidProperties();
    Ptr<CTexture> ptx(new (mdTypeOf<CCanvasTexture>()) CCanvasTexture);
    pfep->ep_ptxBumpMap = ptx;
    pfep->ep_bIgnoredByNavigation = bIgnored;
    pfep->ep_pwrpRipplerParams = NewRipplerParams();
    CFluidEntity *pen = Place<CFluidEntity>(pfep);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pfep->ep_ptxBumpMap.Get(), ptx.Get());
    // The rippler must draw into the given map too, not into one made beside it.
    EXPECT_EQ(pen->en_hwrRippler.Get()->wr_ptxBumpMap.Get(), ptx.Get());
    EXPECT_EQ((pen->en_ulFlags & ENF_IGNOREDBYNAVIGATION) != 0, bIgnored != FALSE);
    pen->Delete();
    obDeleteObject(pfep);
  }
}

TEST_F(FluidEntity, TheHullRidesOnItsParentsBodyOnlyAndTheHazeTakesTheHazeEntitysDirections) {
  CHazeProperties *php = NewHazeProperties();
  // Pushed before the haze entity is placed, so that its renderable is made with this direction.
  php->ep_ahpDirections.Push().hp_iAngle = 90;
  CHazeEntity *penHaze = Place<CHazeEntity>(php);
  ASSERT_NE(penHaze, nullptr);
  ASSERT_NE(penHaze->en_pre, nullptr);
  CDynamicBody *pbo = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
  CPrimitiveHull *phuPart = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  // The test's class has no type data of its own, so it is allocated under its base class's type.
  CFluidParentEntity *penParent = memNewTypedObject<CFluidParentEntity>(mdTypeOf<CWitEntity>());
  pbo->as_penOwner = penParent;
  phuPart->as_penOwner = penParent;
  CFluidEntityProperties *pfepParent = NewFluidProperties();
  // The fluid finds its parent through the parent's properties, so these must name the entity.
  pfepParent->ep_penEntity = penParent;
  CFluidEntityProperties *pfep = NewFluidProperties();
  pfep->ep_idParentPart = IDENT("Hand");
  pfep->ep_pepHaze = php;
  CFluidEntity *pen = Place<CFluidEntity>(pfep);
  ASSERT_NE(pen, nullptr);
  // Set only after placing, so the fluid starts without a parent and OnUpdateProperties has to
  // apply the change.
  pfep->ep_pepParent = pfepParent;
  CFluidHull *phu = pen->en_phuHull.Get();
  CHazeEffectRenderable *prh = pen->en_preHazeFX.Get();
  ASSERT_TRUE(phu != nullptr && prh != nullptr);
  // A part that is a hull is no body to ride on.
  penParent->fpe_pasPart = phuPart;
  pen->OnUpdateProperties(pfep);
  // With a hull as the part, neither the parent nor the body is taken.
  EXPECT_EQ(pen->en_henParent.Get(), nullptr);
  EXPECT_EQ(phu->GetBody(), nullptr);
  penParent->fpe_pasPart = pbo;
  pen->OnUpdateProperties(pfep);
  EXPECT_EQ(pen->en_henParent.Get(), penParent);
  EXPECT_EQ(phu->GetBody(), pbo);
  EXPECT_EQ(phu->as_pasParent, pbo);
  // The haze stays on the fluid's hull and is carried along when that hull moves under the body.
  EXPECT_EQ(prh->as_pasParent, phu);
  // The pushed direction comes second, after one that was there before it.
  ASSERT_EQ(prh->re_ahdDirections.Count(), 2);
  EXPECT_EQ(prh->re_ahdDirections[1].hd_iAngle, 90);
  // The links between the properties and the parent are cut before anything they name is deleted.
  pfep->ep_pepParent = nullptr;
  pfepParent->ep_penEntity = nullptr;
  // The fluid goes first; the body it rode on is left alone.
  pen->Delete();
  // The fluid's hull has left the body, so deleting the body's subtree next cannot free it a
  // second time.
  EXPECT_EQ(pbo->as_pasFirstChild, nullptr);
  pbo->DeleteSubtree();
  phuPart->DeleteSubtree();
  obDeleteObject(penParent);
  obDeleteObject(pfep);
  obDeleteObject(pfepParent);
  penHaze->Delete();
  obDeleteObject(php);
}

TEST_F(FluidEntity, ItsDeletionTakesWhatItMadeAndLeavesWhatOthersHungOnItsHull) {
  CFluidEntityProperties *pfep = NewFluidProperties();
  pfep->ep_pwrpRipplerParams = NewRipplerParams();
  CFluidEntity *pen = Place<CFluidEntity>(pfep);
  ASSERT_NE(pen, nullptr);
  CFluidHull *phu = pen->en_phuHull.Get();
  // Handles, not pointers, so that the test can ask after the deletion whether the objects are
  // gone.
  const Handle<CWaterRippler> hwr = pen->en_hwrRippler;
  const Handle<CSoundEnvironment> hse = HullChild<CSoundEnvironment>(pen);
  CWitEntity *penOther = memNewTypedObject<CWitEntity>(mdTypeOf<CWitEntity>());
  CPrimitiveHull *phuForeign = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  // The owner tells this hull apart from the fluid's own parts, though it hangs on the same hull.
  phuForeign->as_penOwner = penOther;
  phuForeign->SetParent(phu);
  const Handle<CPrimitiveHull> hhuForeign = phuForeign;
  pen->Delete();
  EXPECT_EQ(hwr.Get(), nullptr);
  EXPECT_EQ(hse.Get(), nullptr);
  ASSERT_EQ(hhuForeign.Get(), phuForeign);
  // Detached and still alive, so the test has to delete it itself.
  EXPECT_EQ(phuForeign->as_pasParent, nullptr);
  phuForeign->DeleteSubtree();
  obDeleteObject(penOther);
  obDeleteObject(pfep);
}

TEST_F(FluidEntity, NumbersThatAreNoNumbersTakeTheirDefaultsAndAnUnknownShapeIsABox) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  CFluidEntityProperties *pfep = NewFluidProperties();
  // Only the broken numbers are replaced: the width and depth become 1 while the sound height of 2
  // stays. Shape 7 becomes a box.
  pfep->ep_pdPrimitive = CPrimitiveDesc((PrimitiveType)7, fNaN, 2, -fInf);
  CWaterRipplerParams *pwrp = NewRipplerParams();
  pwrp->dsp_fWaveSpeed = fNaN;
  pwrp->dsp_fDampingFactor = fInf;
  pwrp->dsp_fRainDensity = -fInf;
  pwrp->dsp_fRainPower = fNaN;
  pfep->ep_pwrpRipplerParams = pwrp;
  // Called by hand to run the repair; it reaches the rippler parameters through the fluid's
  // properties.
  pfep->mdPostRead();
  EXPECT_EQ(pfep->ep_pdPrimitive, CPrimitiveDesc(PRT_BOX, 1, 2, 1));
  // Each field falls back to its own default, and infinity of either sign is treated like NaN.
  EXPECT_EQ(pwrp->dsp_fWaveSpeed, 3.5f);
  EXPECT_EQ(pwrp->dsp_fDampingFactor, 3.0f);
  EXPECT_EQ(pwrp->dsp_fRainDensity, 0.0f);
  EXPECT_EQ(pwrp->dsp_fRainPower, 0.1f);
  // Sound values stay.
  pwrp->dsp_fWaveSpeed = 7.0f;
  pfep->ep_pdPrimitive = CPrimitiveDesc(PRT_SPHERE, 3, 3, 3);
  pfep->mdPostRead();
  EXPECT_EQ(pwrp->dsp_fWaveSpeed, 7.0f);
  EXPECT_EQ(pfep->ep_pdPrimitive, CPrimitiveDesc(PRT_SPHERE, 3, 3, 3));
  // Half the size to each side of the centre: 3 / 2 = 1.5.
  EXPECT_EQ(pfep->GetEditorBox(), Box3f(-1.5f, -1.5f, -1.5f, 1.5f, 1.5f, 1.5f));
  // The shape is still a sphere here, yet three different sizes are accepted and come back
  // unchanged.
  EXPECT_TRUE(pfep->SetEditorSize(Vector3f(4, 2, 6)));
  Vector3f vSize;
  EXPECT_TRUE(pfep->GetEditorSize(vSize));
  EXPECT_EQ(vSize, Vector3f(4, 2, 6));
  obDeleteObject(pfep);
}

}  // namespace
