// The box-shaped lights without light of their own in a test world: the
// probe light with its baker and probe resource, the light streaks source
// and the ambient light modulator, what they write into their light
// sources and what the modulators do to the ambient light of an object
// inside them.

#include "Game/Environment/Lights/BoxLightEntities.h"
#include "Game/Environment/Lights/ProbeLightEntity.h"
#include "Game/Tests/Environment/Lights/LightTestSupport.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Texture/Bakers/ProbeLight/ProbeLightBaker.h"
#include "Engine/Graphics/Texture/Probes/ProbeResource.h"
#include "Engine/Model/Animators/SimpleAnimator.h"
#include "Engine/Rendering/Lights/LightModulators.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Engine/Rendering/Lights/ProbeLightSource.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

// Places probe lights, streaks sources and ambient modulators from their properties and compares
// the light sources and renderables that come out with worked numbers. A test makes properties
// with NewProperties, changes fields and hands them to the inherited Place, then reads the
// entity's en_pls and the children under it. SetUp registers the classes that the properties are
// created from, so it has to run before anything is made. The shader's light list is shared
// between tests and is reset on both sides of each one. The last test places nothing and calls
// mdPostRead directly.
class BoxLightEntities : public LightEntities {
protected:
  CEntityClass *ble_pecProbe = nullptr;
  CEntityClass *ble_pecStreaks = nullptr;
  CEntityClass *ble_pecModulator = nullptr;

  void SetUp(void) override {
    LightEntities::SetUp();
    ble_pecProbe = RegisterClass("CProbeLightEntity", "CProbeLightProperties", 0xDD);
    ble_pecStreaks = RegisterClass("CStreaksSourceEntity", "CStreaksSourceProperties", 0x7F02);
    ble_pecModulator = RegisterClass("CAmbientModulatorEntity", "CAmbientModulatorProperties", 0x7F03);
    // The list outlives a test, so lights given to it earlier would otherwise count in this one.
    renResetShaderLights();
  }
  void TearDown(void) override {
    renResetShaderLights();
    LightEntities::TearDown();
  }
  // The cast is unchecked, so T has to be the properties type that pec was registered with.
  // Properties that go to Place are left alone afterwards; a test that never places them deletes
  // them itself.
  template<class T> static T *NewProperties(CEntityClass *pec, const Vector3f &vAt) {
    T *p = static_cast<T *>(pec->CreateProperties());
    p->ep_qvPlacement = QuatVect(Quaternion::Identity(), vAt);
    return p;
  }
  // All modulators made here stand at the origin. Without an animator the pointer stays null and
  // the modulator works by fModulator alone.
  CAmbientModulatorEntity *NewModulator(FLOAT fModulator, CGenericAnimator *pga = nullptr) {
    CAmbientModulatorProperties *pamp = NewProperties<CAmbientModulatorProperties>(ble_pecModulator, Vector3f(0, 0, 0));
    pamp->ep_fModulator = fModulator;
    pamp->ep_pgaGenericAnimator = Ptr<CGenericAnimator>(pga);
    return Place<CAmbientModulatorEntity>(pamp);
  }
  // The ambient factor of an object whose lights are the modulators.
  static FLOAT AmbientFactorUnder(std::initializer_list<CAmbientModulatorEntity *> apen) {
    // Without this reset the factors of successive calls would pile up: 0.5 * 0.5 from one call
    // would still be in the product of the next.
    renResetShaderLights();
    for (CAmbientModulatorEntity *pen : apen) pen->en_pls->GiveToShader();
    return renGetObjectLightList().oll_fAmbientMultiplier;
  }
};

}  // namespace

TEST_F(BoxLightEntities, AProbeLightMakesItsSizeAbsoluteAndHangsItsBakerUnderItsSource) {
  CProbeLightProperties *pplp = NewProperties<CProbeLightProperties>(ble_pecProbe, Vector3f(1, 2, 3));
  EXPECT_EQ(pplp->ep_strName, "ProbeLight");
  // Two sides are negative. Placing writes (4, 2, 6) back into the properties, and the influence
  // box reaches half of that each way: 2, 1 and 3.
  pplp->ep_vSize = Vector3f(-4, 2, -6);
  pplp->ep_fPreviewSize = 0.5f;
  pplp->ep_bRenderPreview = TRUE;
  pplp->ep_bExportToGI = FALSE;
  CProbeLightEntity *pen = Place<CProbeLightEntity>(pplp);
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pplp->ep_vSize, Vector3f(4, 2, 6));
  CProbeLightSource *pls = pen->en_pls;
  ASSERT_NE(pls, nullptr);
  const Box3f box(-2, -1, -3, 2, 1, 3);
  EXPECT_EQ(pls->ls_boxInfluence, box);
  EXPECT_FALSE(pls->ls_bExportToGI);
  EXPECT_EQ(pls->GetAbsolutePlacement().v, Vector3f(1, 2, 3));
  // Without a probe of its own it gets a new one, shared with the baker.
  ASSERT_NE(pplp->ep_ppr.Get(), nullptr);
  EXPECT_EQ(pls->ls_ppr.Get(), pplp->ep_ppr.Get());
  CProbeLightBakerRenderable *pplb = lgtFindChild<CProbeLightBakerRenderable>(pls);
  ASSERT_NE(pplb, nullptr);
  EXPECT_EQ(pplb->plb_ppr.Get(), pplp->ep_ppr.Get());
  EXPECT_EQ(pplb->plb_boxSize, box);
  EXPECT_TRUE(pplb->plb_bRenderInNormalMode);
  EXPECT_EQ(pplb->plb_fPreviewSize, 0.5f);
  EXPECT_EQ(pplb->GetAbsolutePlacement().v, Vector3f(1, 2, 3));
  // The preview size counts as a half extent here: 0.5 gives a box with sides of 1, while ep_vSize
  // is still (4, 2, 6).
  EXPECT_EQ(pplp->GetEditorBox(), Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f));
  // Sizing from the editor drops the signs too, so (-1, 2, -3) reads back as (1, 2, 3).
  EXPECT_TRUE(pplp->SetEditorSize(Vector3f(-1, 2, -3)));
  Vector3f vSize;
  ASSERT_TRUE(pplp->GetEditorSize(vSize));
  EXPECT_EQ(vSize, Vector3f(1, 2, 3));
  // The handle is taken while the baker lives and reads null once it is gone, which shows that
  // deleting the entity takes the baker along.
  const Handle<CAspect> hasBaker(pplb);
  pen->Delete();
  EXPECT_EQ(hasBaker.Get(), nullptr);
}

TEST_F(BoxLightEntities, AProbeLightClampsItsTextureSizeAndItsProbesContrast) {
  // A texture size above 1024 is cut to 1024, while -1 passes unchanged. The contrast is held
  // between 0.1 and 10, so 0 becomes 0.1 and 50 becomes 10; a NaN fits no limit and becomes 1.
  struct SCase {
    INDEX pixSize, pixStored;
    FLOAT fContrast, fContrastStored;
  } const acase[] = {
    {4096, 1024, 0.0f, 0.1f},
    {-1, -1, 50.0f, 10.0f},
    {256, 256, 2.0f, 2.0f},
    {1024, 1024, NAN, 1.0f},
  };
  for (const SCase &c : acase) {
    SCOPED_TRACE(testing::Message() << c.pixSize << " " << c.fContrast);
    CProbeLightProperties *pplp = NewProperties<CProbeLightProperties>(ble_pecProbe, Vector3f(0, 0, 0));
    // The test keeps its own reference, because the clamped contrast is read from this very
    // resource and the source must hold the same one, not a copy.
    Ptr<CProbeResource> ppr = new (mdTypeOf<CProbeResource>()) CProbeResource;
    ppr->pr_fContrast = c.fContrast;
    pplp->ep_ppr = ppr;
    pplp->ep_pixSize = c.pixSize;
    CProbeLightEntity *pen = Place<CProbeLightEntity>(pplp);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pplp->ep_pixSize, c.pixStored);
    EXPECT_EQ(pen->en_pls->ls_pixSize, c.pixStored);
    EXPECT_EQ(lgtFindChild<CProbeLightBakerRenderable>(pen->en_pls)->plb_pixSize, c.pixStored);
    EXPECT_EQ(ppr->pr_fContrast, c.fContrastStored);
    EXPECT_EQ(pen->en_pls->ls_ppr.Get(), ppr.Get());
    pen->Delete();
    gmForgetValueRepairReports();
  }
}

TEST_F(BoxLightEntities, AStreaksSourceBoxRunsBackFromItsPlacementAlongMinusZ) {
  CStreaksSourceProperties *pssp = NewProperties<CStreaksSourceProperties>(ble_pecStreaks, Vector3f(5, 0, 0));
  pssp->ep_colModulator = 0x80402010UL;
  pssp->ep_fSizeX = 20.0f;
  pssp->ep_fSizeY = 10.0f;
  pssp->ep_fSizeZ = 30.0f;
  CStreaksSourceEntity *pen = Place<CStreaksSourceEntity>(pssp);
  ASSERT_NE(pen, nullptr);
  CStreaksLightSource *pls = pen->en_pls;
  ASSERT_NE(pls, nullptr);
  // Width and height are centred, 20 giving -10 to 10 and 10 giving -5 to 5, but the whole depth
  // of 30 lies on the negative side of z.
  EXPECT_EQ(pls->ls_boxInfluence, Box3f(-10, -5, -30, 10, 5, 0));
  EXPECT_EQ(pls->ls_colDiffuse, 0x80402010UL);
  EXPECT_EQ(pls->ls_colAmbient, 0u);
  EXPECT_FALSE(pls->ls_bDarkLight);
  EXPECT_TRUE(pls->IsStreaks());
  EXPECT_EQ(pls->GetAbsolutePlacement().v, Vector3f(5, 0, 0));
  CEditorPrimitiveRenderable *pre = lgtFindChild<CEditorPrimitiveRenderable>(pls);
  ASSERT_NE(pre, nullptr);
  EXPECT_EQ(pre->re_pdPrimitive.pd_prtType, PRT_CONE);
  // The cone is a marker of its own size: 2 by 4 by 2, although the box is 20 by 10 by 30.
  EXPECT_EQ(pre->re_pdPrimitive.GetSize(), Vector3f(2, 4, 2));
  EXPECT_EQ(pre->re_colColor, 0xFFFF7F7FUL);
  EXPECT_TRUE(pssp->IsImportant());
  pen->Delete();
  EXPECT_EQ(pen->en_pls, nullptr);
}

TEST_F(BoxLightEntities, AnAmbientModulatorSpansItsBoxAroundItsPlacementWithAPreviewBox) {
  CAmbientModulatorProperties *pamp = NewProperties<CAmbientModulatorProperties>(ble_pecModulator, Vector3f(0, 1, 0));
  CAmbientModulatorEntity *pen = Place<CAmbientModulatorEntity>(pamp);
  ASSERT_NE(pen, nullptr);
  CAmbientModulator *pls = pen->en_pls;
  ASSERT_NE(pls, nullptr);
  // The default size is 5000 by 1000 by 5000. The box is relative to the light, so the placement
  // at y = 1 does not show in it.
  EXPECT_EQ(pls->ls_boxInfluence, Box3f(-2500, -500, -2500, 2500, 500, 2500));
  EXPECT_EQ(pls->ls_fModulator, 1.0f);
  CEditorPrimitiveRenderable *pre = lgtFindChild<CEditorPrimitiveRenderable>(pls);
  ASSERT_NE(pre, nullptr);
  EXPECT_EQ(pre->re_pdPrimitive.pd_prtType, PRT_BOX);
  EXPECT_EQ(pre->re_colColor, 0xFF3F3F3FUL);
  EXPECT_EQ(pre->GetAbsolutePlacement().v, Vector3f(0, 1, 0));
  EXPECT_TRUE(pamp->IsImportant());
  pen->Delete();
  EXPECT_EQ(pen->en_pls, nullptr);
}

TEST_F(BoxLightEntities, ModulatorsMultiplyTheAmbientLightAndAnAnimatorAtZeroChangesNothing) {
  CAmbientModulatorEntity *penA = NewModulator(0.5f);
  CAmbientModulatorEntity *penB = NewModulator(0.5f);
  CAmbientModulatorProperties *pampNegative =
    NewProperties<CAmbientModulatorProperties>(ble_pecModulator, Vector3f(0, 0, 0));
  // These properties are built by hand because the test reads the repaired value from them later.
  pampNegative->ep_fModulator = -2.0f;
  CAmbientModulatorEntity *penNegative = Place<CAmbientModulatorEntity>(pampNegative);
  Ptr<CGenericAnimator> pga = new (mdTypeOf<CSimpleAnimator>()) CSimpleAnimator;
  // The factors below rest on a new animator giving 0.
  ASSERT_EQ(pga->GetValue(), 0.0f);
  CAmbientModulatorEntity *penAnimated = NewModulator(0.25f, pga.Get());
  ASSERT_TRUE(penA != nullptr && penB != nullptr && penNegative != nullptr && penAnimated != nullptr);
  EXPECT_FLOAT_EQ(AmbientFactorUnder({penA, penB}), 0.25f);
  EXPECT_EQ(penAnimated->en_pls->ls_pgaGenericAnimator.Get(), pga.Get());
  // With its animator at 0 the modulator's 0.25 has no effect: alone it leaves 1, and beside penA
  // the product is 0.5 * 1 = 0.5.
  EXPECT_FLOAT_EQ(AmbientFactorUnder({penAnimated}), 1.0f);
  EXPECT_FLOAT_EQ(AmbientFactorUnder({penA, penAnimated}), 0.5f);
  // A negative modulator is raised to 0 and takes all the ambient light.
  EXPECT_EQ(pampNegative->ep_fModulator, 0.0f);
  EXPECT_EQ(penNegative->en_pls->ls_fModulator, 0.0f);
  EXPECT_FLOAT_EQ(AmbientFactorUnder({penNegative}), 0.0f);
  for (CAmbientModulatorEntity *pen : {penA, penB, penNegative, penAnimated}) pen->Delete();
}

TEST_F(BoxLightEntities, NonFiniteValuesReadFromFilesTakeTheirDefaults) {
  CAmbientModulatorProperties *pamp = NewProperties<CAmbientModulatorProperties>(ble_pecModulator, Vector3f(0, 0, 0));
  pamp->ep_fModulator = NAN;
  pamp->ep_fSizeY = INFINITY;
  pamp->mdPostRead();
  EXPECT_EQ(pamp->ep_fModulator, 1.0f);
  EXPECT_EQ(pamp->ep_fSizeY, 1000.0f);
  CProbeLightProperties *pplp = NewProperties<CProbeLightProperties>(ble_pecProbe, Vector3f(0, 0, 0));
  pplp->ep_vSize = Vector3f(NAN, -3, INFINITY);
  pplp->ep_fPreviewSize = NAN;
  pplp->mdPostRead();
  // The repair works on each component: the NaN and the infinity become 10, but -3 is finite and
  // stays. Its sign goes only when the light is placed.
  EXPECT_EQ(pplp->ep_vSize, Vector3f(10, -3, 10));
  EXPECT_EQ(pplp->ep_fPreviewSize, 0.25f);
  // No entity took these properties, so the test has to delete them.
  obDeleteObject(pamp);
  obDeleteObject(pplp);
}
