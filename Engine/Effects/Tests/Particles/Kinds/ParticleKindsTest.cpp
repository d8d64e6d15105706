// The clouds, explosion, snake and item flare kinds: the clouds' upgrades of
// old files, the explosion's flash and particle list, the snake's angle
// curves and the item flare's visibility and fading; and that each draws.
// The clouds' and the explosion's frames have test files of their own.
#include "Engine/Effects/Particles/Kinds/CloudsParticleEffect.h"
#include "Engine/Effects/Particles/Kinds/ExplosionParticleEffect.h"
#include "Engine/Effects/Particles/Kinds/ItemFlareParticleEffect.h"
#include "Engine/Effects/Particles/Kinds/SnakeParticleEffect.h"
#include "Engine/Effects/Instances/EffectInstance.h"
#include "Engine/Effects/Instances/ParticleFrameContext.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Effects/Tests/Support/ProbeParticleEffect.h"
#include "Engine/Effects/Tests/Support/WrittenAndRead.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Shaders/Plain/PlainShaderArgs.h"
#include <gtest/gtest.h>
#include <cmath>
#include <algorithm>

namespace {

class ParticleKinds : public testing::Test {
protected:
  const Time pkt_tmSaved = tim_tmCurrentTime;
  SLONG pkt_slCloudsFormat = 0;

  void SetUp() override {
    tstDeclareProbeParticleEffect();
    if (modFindModule("Shaders") == nullptr) mdDeclareModule("Shaders");
    pkt_slCloudsFormat = mdTypeOf<CCloudsParticleEffect>()->dt_slFormat;
    pfcResetFrameContext();
  }
  void TearDown() override {
    mdTypeOf<CCloudsParticleEffect>()->dt_slFormat = pkt_slCloudsFormat;
    timSetCurrentTime(pkt_tmSaved);
    pfcResetFrameContext();
  }
  // Clouds written as the format of the time stored them, and read back.
  CCloudsParticleEffect *CloudsStoredWith(CCloudsParticleEffect &cpe, SLONG slFormat) {
    mdTypeOf<CCloudsParticleEffect>()->dt_slFormat = slFormat;
    CCloudsParticleEffect *pcpe = fxtWrittenAndRead(&cpe);
    mdTypeOf<CCloudsParticleEffect>()->dt_slFormat = pkt_slCloudsFormat;
    return pcpe;
  }
};

TEST_F(ParticleKinds, CloudsOfVersionNineAreHalvedTenGetAStreakMaterialTwelveStayAsTheyWere) {
  EXPECT_EQ(pkt_slCloudsFormat, 12);
  CCloudsParticleEffect cpe;
  cpe.cpe_colCloudColor1 = 0xFF808080UL;
  cpe.cpe_colCloudColor2 = 0x80FF0102UL;
  cpe.cpe_colStreaksColor1 = 0xFF808080UL;
  cpe.cpe_colStreaksColor2 = 0x00FFFFFFUL;
  cpe.pe_prRendering.pr_btBlendType = GFU_BT_OPAQUE;
  cpe.pe_prRendering.pr_bAlphaTest = TRUE;
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  cpe.cpe_petStreakTexture.et_ptxTexture = ptx.Get();
  struct SCase {
    SLONG slFormat;
    COLOR col1, col2, colStreaks2;
    BOOL bMaterial;
  };
  for (const SCase &c : {SCase{9, 0xFF404040UL, 0x807F0001UL, 0x007F7F7FUL, TRUE},
                         SCase{10, 0xFF808080UL, 0x80FF0102UL, 0x00FFFFFFUL, TRUE},
                         SCase{11, 0xFF808080UL, 0x80FF0102UL, 0x00FFFFFFUL, TRUE},
                         SCase{12, 0xFF808080UL, 0x80FF0102UL, 0x00FFFFFFUL, FALSE}}) {
    CCloudsParticleEffect *pcpe = CloudsStoredWith(cpe, c.slFormat);
    ASSERT_NE(pcpe, nullptr);
    EXPECT_EQ(pcpe->cpe_colCloudColor1, c.col1) << c.slFormat;
    EXPECT_EQ(pcpe->cpe_colCloudColor2, c.col2) << c.slFormat;
    EXPECT_EQ(pcpe->cpe_colStreaksColor1, c.col1) << c.slFormat;
    EXPECT_EQ(pcpe->cpe_colStreaksColor2, c.colStreaks2) << c.slFormat;
    CShaderPreset *psp = pcpe->cpe_pspStreakMaterial.Get();
    EXPECT_EQ(psp != nullptr, c.bMaterial) << c.slFormat;
    if (psp != nullptr) {
      // The streaks' texture and the legacy settings move into the material.
      const CPlainShaderArgs *psa = dynamic_cast<const CPlainShaderArgs *>(psp->sc_ascShaderConfigs[0].sc_pspParams);
      ASSERT_NE(psa, nullptr);
      EXPECT_EQ(psa->sp_eBlendType.value, GFU_BT_OPAQUE);
      EXPECT_TRUE(psa->sp_bAlphaTest.value);
      EXPECT_TRUE(psa->sp_bDoubleSided.value);
      EXPECT_NE(psa->sp_ptxBase.value.Get(), nullptr);
      EXPECT_EQ(psa->sp_idColorMap.value, IDENT("Colors"));
      EXPECT_EQ(pcpe->cpe_petStreakTexture.et_ptxTexture.Get(), nullptr);
    } else {
      EXPECT_NE(pcpe->cpe_petStreakTexture.et_ptxTexture.Get(), nullptr);
    }
    mdDeleteObject(pcpe->mdGetDataType(), pcpe);
  }
  // A new effect (never read) is not upgraded.
  cpe.OnAfterRead();
  EXPECT_EQ(cpe.cpe_colCloudColor1, 0xFF808080UL);
  EXPECT_EQ(cpe.cpe_pspStreakMaterial.Get(), nullptr);
}

TEST_F(ParticleKinds, TheDefaultFlashGrowsToItsFullSizeAtPointFourSecondsAndIsThenGone) {
  CExplosionParticleEffect epe;
  CExplosionParticleEffectInstance epei;
  const Vector3f vPos(1, 2, 3), vUp(0, 1, 0);
  epe.AddFlash(epei, vPos, vUp, 0.4f, 2.0f);
  ASSERT_EQ(epei.epei_aepParticles.Count(), 1);
  EXPECT_NEAR(epei.epei_aepParticles[0].ep_vSize.x, 200.0f, 1e-3f);
  EXPECT_EQ(epei.epei_aepParticles[0].ep_vPos, vPos);
  EXPECT_EQ(epei.epei_aiSortedParticles[0], 0);
  // Faded out by then, and gone after.
  EXPECT_EQ(epei.epei_aepParticles[0].ep_colColor, 0x00000000UL);
  epe.AddFlash(epei, vPos, vUp, 0.41f, 1.0f);
  EXPECT_EQ(epei.epei_aepParticles.Count(), 1);
  // Half faded in at 0.15 s, at full colour at the end of the fade-in.
  epe.AddFlash(epei, vPos, vUp, 0.15f, 1.0f);
  EXPECT_EQ(epei.epei_aepParticles[1].ep_colColor, colLerp(0, 0xFFFFFFFFUL, 128));
  EXPECT_NEAR(epei.epei_aepParticles[1].ep_vSize.y, 37.5f, 1e-3f);
  epe.AddFlash(epei, vPos, vUp, 0.3f, 1.0f);
  EXPECT_EQ(epei.epei_aepParticles[2].ep_colColor, 0xFFFFFFFFUL);
  // A fade of 0 takes the full colour at once (no division by it).
  for (const Vector2f &vFades : {Vector2f(0.0f, 0.1f), Vector2f(0.3f, 0.0f), Vector2f(0.0f, 0.0f)}) {
    epe.epe_efpFlash.efp_fFadeInDuration = vFades.x;
    epe.epe_efpFlash.efp_fFadeOutDuration = vFades.y;
    epei.Clear();
    epe.AddFlash(epei, vPos, vUp, vFades.x, 1.0f);
    ASSERT_EQ(epei.epei_aepParticles.Count(), 1);
    EXPECT_EQ(epei.epei_aepParticles[0].ep_colColor, 0xFFFFFFFFUL) << vFades.x << " " << vFades.y;
    EXPECT_TRUE(std::isfinite(epei.epei_aepParticles[0].ep_vSize.x));
  }
}

TEST_F(ParticleKinds, AnExplosionFillsItsListFromItsPartsAndItsInstanceOrdersThem) {
  const SRandomState rsSaved = mth_rsRandom;
  mthSetRandomSeed(0x12345678UL, 0x9ABCDEF0UL);
  CExplosionParticleEffect epe, epeOther;
  mthSetRandomSeed(rsSaved.rs_ulA, rsSaved.rs_ulB);
  // Two new explosions draw different random bases.
  EXPECT_NE(epe.epe_iRndGen, epeOther.epe_iRndGen);
  EXPECT_EQ(epe.epe_eepSmoke.eep_fFadeOutDuration, 5.0f);
  EXPECT_EQ(epe.epe_eepFireball.eep_fFadeOutDuration, 1.5f);
  CExplosionParticleEffectInstance epei;
  epei.Initialize(epe, Box3f::Empty());
  // 1 + 20 + 15 + 40 + 40 + 20.
  ASSERT_EQ(epei.epei_aiSortedParticles.Count(), 136);
  EXPECT_EQ(epei.epei_aiSortedParticles[135], 135);
  // At 0.2 s: flash, the flares started, the core, fireballs, smoke, debris.
  epe.FillParticles(epei, Vector3f(0, 0, 0), SExplosionView(), 0.2f, 1.0f);
  const INDEX ctAll = epei.epei_aepParticles.Count();
  EXPECT_GT(ctAll, 1 + 15 + 40 + 40 + 20);
  EXPECT_LE(ctAll, 136);
  EXPECT_EQ(epe.GetParticleCount(epei), ctAll);
  EXPECT_EQ(epei.epei_aiSortedParticles.Count(), ctAll);
  // The same age gives the same list; hidden parts are left out.
  epe.FillParticles(epei, Vector3f(0, 0, 0), SExplosionView(), 0.2f, 1.0f);
  EXPECT_EQ(epei.epei_aepParticles.Count(), ctAll);
  epe.epe_efVisible = EF_SMOKE;
  epe.FillParticles(epei, Vector3f(0, 0, 0), SExplosionView(), 0.2f, 1.0f);
  EXPECT_EQ(epei.epei_aepParticles.Count(), 40);
  // Before the smoke starts, and long after everything faded: nothing.
  epe.FillParticles(epei, Vector3f(0, 0, 0), SExplosionView(), 0.05f, 1.0f);
  EXPECT_EQ(epei.epei_aepParticles.Count(), 0);
  epe.epe_efVisible = EF_FLASH | EF_FLARES | EF_CORE | EF_DEBRIS | EF_FIREBALLS | EF_SMOKE;
  epe.FillParticles(epei, Vector3f(0, 0, 0), SExplosionView(), 100.0f, 1.0f);
  EXPECT_EQ(epei.epei_aepParticles.Count(), 0);
  // Drawn through the effect render's frame context.
  CEffectInstance ei;
  Box3f box = Box3f::Empty();
  pfc_fEffectAge = 0.2f;
  EXPECT_TRUE(epe.UpdateAndRender(ei, epei, box, QuatVect::Identity(), Vector3f(0, 0, 0), TRUE, FALSE, 1));
  EXPECT_FALSE(box.IsEmpty());
  EXPECT_GT(epe.GetParticleCount(epei), 0);
}

TEST_F(ParticleKinds, ANewSnakeWindsAlongThreeSineCurvesOfStretch360) {
  CSnakeParticleEffect spe;
  const FLOAT afStart[3] = {0.2f, 0.4f, 0.7f};
  const CGraphHolder *apgh[3] = {&spe.spe_ghAngleX, &spe.spe_ghAngleY, &spe.spe_ghAngleZ};
  for (INDEX i = 0; i < 3; i++) {
    CSineGraph *psg = dynamic_cast<CSineGraph *>(apgh[i]->gh_pgrGraph);
    ASSERT_NE(psg, nullptr) << i;
    EXPECT_EQ(psg->gr_fStretchY, 360.0f);
    // The points as stored (the stretch applies when evaluated).
    ASSERT_EQ(psg->sg_acpControlPoints.Count(), 2);
    EXPECT_EQ(psg->sg_acpControlPoints[0].cp_vPos, Vector2f(afStart[i], 0.0f)) << i;
    EXPECT_EQ(psg->sg_acpControlPoints[1].cp_vPos, Vector2f(1.0f, 1.0f)) << i;
  }
  CSnakeParticleEffectInstance spei;
  EXPECT_EQ(spe.GetParticleCount(spei), 50);
  // A copy keeps its own curves.
  CSnakeParticleEffect *pspe = fxtWrittenAndRead(&spe);
  ASSERT_NE(pspe, nullptr);
  EXPECT_NE(pspe->spe_ghAngleY.gh_pgrGraph, spe.spe_ghAngleY.gh_pgrGraph);
  EXPECT_EQ(pspe->spe_ghAngleY.GetValueAt(0.55f), spe.spe_ghAngleY.GetValueAt(0.55f));
  mdDeleteObject(pspe->mdGetDataType(), pspe);
  // Its particles lie within a unit along each axis of the placement.
  const QuatVect qv(Quaternion::Identity(), Vector3f(4, 0, 0));
  const Vector3f vOffset = spe.GetPosition(qv, 0.3f) - qv.v;
  EXPECT_LE(std::max({std::fabs(vOffset.x), std::fabs(vOffset.y), std::fabs(vOffset.z)}), 1.0f);
  CEffectInstance ei;
  Box3f box = Box3f::Empty();
  EXPECT_TRUE(spe.UpdateAndRender(ei, spei, box, qv, Vector3f(0, 0, 0), TRUE, FALSE, 1));
  EXPECT_FALSE(box.IsEmpty());
}

TEST_F(ParticleKinds, AnItemFlareIsSeenAsFarAsItsLinearOpacityCurveReaches) {
  CItemFlareParticleEffect ifpe;
  EXPECT_TRUE(ifpe.HasCustomFading());
  CItemFlareParticleEffectInstance ifpei;
  EXPECT_EQ(ifpe.GetParticleCount(ifpei), 1);
  // A single value: as good as everywhere.
  EXPECT_EQ(ifpe.GetVisibleDistance(1.0f), 100000.0f);
  // A linear curve from full at 0 to nothing at 40 m (the X stretch does not count).
  const Vector2f avPoints[2] = {Vector2f(0.0f, 1.0f), Vector2f(40.0f, 0.0f)};
  CLinearGraph *plg = grNewGraph<CLinearGraph>(avPoints, 2);
  plg->SetStretchX(2.0f);
  ifpe.ifpe_ghOpacityMul.SetGraph(plg);
  EXPECT_EQ(ifpe.GetVisibleDistance(3.0f), 40.0f);
  EXPECT_EQ(ifpe.CustomFade(0.3f, 10.0f), 1.0f);
  EXPECT_EQ(ifpe.CustomFade(0.3f, 1000.0f), 0.0f);
  // Another kind of curve: as good as everywhere.
  ifpe.ifpe_ghOpacityMul.SetGraph(memNewTypedObject<CSineGraph>(mdTypeOf<CSineGraph>()));
  EXPECT_EQ(ifpe.GetVisibleDistance(1.0f), 100000.0f);
  ifpe.ifpe_ghOpacityMul.DeleteGraph();
  ifpe.ifpe_ghOpacityMul.gh_fValue = 0.0f;
  EXPECT_EQ(ifpe.CustomFade(1.0f, 1.0f), 0.0f);
  CEffectInstance ei;
  Box3f box = Box3f::Empty();
  EXPECT_FALSE(ifpe.UpdateAndRender(ei, ifpei, box, QuatVect::Identity(), Vector3f(0, 0, 0), TRUE, FALSE, 1));
  ifpe.ifpe_ghOpacityMul.gh_fValue = 3.0f;
  EXPECT_TRUE(ifpe.UpdateAndRender(ei, ifpei, box, QuatVect::Identity(), Vector3f(0, 0, 0), TRUE, FALSE, 1));
}

}  // namespace
