// The post-processing effect entity's volume: its box from the settings,
// the preset, fade distance and animator handed over.
#include "Game/Environment/PostProcessingEffectEntity.h"
#include "ProcRender/PostProcessing/PostProcessingEffect.h"
#include "ProcRender/ProcRenderModule.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Reflection/Types/DataType.h"
#include <gtest/gtest.h>

namespace {

class PostProcessingEffectEntity : public testing::Test {
protected:
  void SetUp() override {
    rttDeclareCore();
    if (modFindModule("Engine") == nullptr) modDeclareEngineModule("Engine");
    CExceptionContext ec;
    ProcRender_Startup_t(ec, nullptr);
  }
};

}  // namespace

TEST_F(PostProcessingEffectEntity, TheVolumeTakesTheSettings) {
  CPostProcessingEffectProperties epp;
  epp.ep_pppp = Ptr<CPostProcessingPreset>(new (mdTypeOf<CPostProcessingPreset>()) CPostProcessingPreset);
  epp.ep_fSizeX = 4.0f;
  epp.ep_fSizeY = 2.0f;
  epp.ep_fSizeZ = 6.0f;
  epp.ep_fFadeDistance = 0.0f;
  const QuatVect qv(Quaternion::Identity(), Vector3f(10, 0, 0));
  CPostProcessingEffectEntity en;
  // A new effect has infinite range: the size is ignored.
  en.InitializeEffect(epp, qv);
  ASSERT_NE(en.en_preEffect, nullptr);
  EXPECT_EQ(en.en_preEffect->re_boxInfluence, Box3f(-1e6f, -1e6f, -1e6f, 1e6f, 1e6f, 1e6f));
  // A bounded one is centred on the entity.
  epp.ep_bInfiniteRange = FALSE;
  en.InitializeEffect(epp, qv);
  const CPostProcessingEffect &ppe = *en.en_preEffect;
  EXPECT_EQ(ppe.re_boxInfluence, Box3f(-2, -1, -3, 2, 1, 3));
  EXPECT_EQ(ppe.ppe_pppp.Get(), epp.ep_pppp.Get());
  // The fade distance arrives as given; the volume raises it when it weighs.
  EXPECT_EQ(ppe.re_fFadeDistance, 0.0f);
  EXPECT_EQ(ppe.GetAbsolutePlacement().v, Vector3f(10, 0, 0));
  EXPECT_TRUE(ppe.IsInitialized());
}
