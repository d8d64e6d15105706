// An analysis from start to end: the player looks at an analysable static
// model, its view ray starts the analysis, the HUD's passes run every frame,
// and after the timeline's end the model's "Analyzed" handler has run once,
// its analysable flag is gone and the player does not analyse it again.
#include "Game/Tests/Player/Aim/AimWorldSupport.h"
#include "Game/Tests/Puppet/Damage/PuppetDamageSupport.h"
#include "Game/Hud/Elements/Analyzer/AnalyzeObject.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <gtest/gtest.h>
#include <algorithm>

namespace {

class AnalysisFlow : public AimWorldFixture {};

}  // namespace

TEST_F(AnalysisFlow, ALookedAtModelIsAnalysedOnceAndItsHandlerRunsAtTheEnd) {
  CHUD *phud = awf_ppup->en_hhudHeadUpDisplay.Get();
  ASSERT_NE(phud, nullptr);
  // The default records hold the analyser.
  CAnalyzeObject *pao = dynamic_cast<CAnalyzeObject *>(phud->FindElement(IDENT("CAnalyzeObject")));
  ASSERT_NE(pao, nullptr);
  CRecordingEvents re({"Analyzed"});
  CStaticModelEntity *pen = new (mdTypeOf<CStaticModelEntity>()) CStaticModelEntity;
  wldAddEntity(pen);
  pen->EnableAnalyzing();
  PlacePanel(pen, 1.0f);
  awf_pbr->StepViewRay();
  ASSERT_EQ(awf_pbr->en_henAnalyzedEntity.Get(), pen);
  const Time tmStarted = awf_pbr->en_tmAnalyzeStarted;
  FLOAT fFocusMost = 0.0f;
  while (timToSeconds(prjGetCurrentTime() - tmStarted) < 3.5f) {
    Ticks(1);
    phud->RenderInView(FALSE);
    phud->Render(FALSE, 1.0f);
    fFocusMost = std::max(fFocusMost, pao->ao_fFocusFraction);
    // The analysis ends once, 3.75 s in with the default record.
    if (timToSeconds(prjGetCurrentTime() - tmStarted) < 3.7f) {
      EXPECT_TRUE(re.re_astrSent.empty());
    }
  }
  for (INDEX i = 0; i < 10; i++) {
    Ticks(1);
    phud->RenderInView(FALSE);
    phud->Render(FALSE, 1.0f);
  }
  // The timeline ran through the in-view passes.
  EXPECT_EQ(fFocusMost, 1.0f);
  EXPECT_EQ(re.re_astrSent, std::vector<std::string>{"Analyzed"});
  EXPECT_EQ(pen->en_mfFlags & MF_CAN_BE_ANALYZED, 0u);
  EXPECT_EQ(awf_pbr->en_henAnalyzedEntity.Get(), nullptr);
  EXPECT_EQ(pao->GetAnalyzingBrain(), nullptr);
}
