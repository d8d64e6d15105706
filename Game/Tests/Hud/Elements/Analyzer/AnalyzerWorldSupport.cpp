/*
 * Builds a test world in which the local player's HUD analyses one target, and takes it down
 * again. SetUp swaps in a recording device, a fixed view and a HUD database, then adds the player,
 * and last the target that the player's brain is told to analyse. StartedAgo moves the start of
 * that analysis, and Frame then draws the HUD for the resulting moment. TearDown puts the replaced
 * globals back.
 */
#include "Game/Tests/Hud/Elements/Analyzer/AnalyzerWorldSupport.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <gtest/gtest.h>
#include <cmath>

CDataType *CAnalyzerTestTarget::mdGetDataType(void) const { return mdTypeOf<CAnalyzerTestTarget>(); }

namespace {
constexpr SDeclRecord _adrAnalyzerTest[] = {
  mdStruct<CAnalyzerTestTarget>("CAnalyzerTestTarget").Base("SBaseEntity"),
};
}  // namespace
MD_DECLARE_BLOCK("HudAnalyzerTest", "HudAnalyzerTest", _adrAnalyzerTest);

void AnalyzerWorldFixture::SetUp(void) {
  PlayerWorldFixture::SetUp();
  // The module outlives a single test: the first SetUp declares it, later ones find it and declare
  // only its blocks again.
  if (modFindModule("HudAnalyzerTest") == nullptr) mdDeclareModule("HudAnalyzerTest");
  else mdDeclareModuleBlocks("HudAnalyzerTest");
  awf_pgdWas = gfx_pGfxDevice;
  awf_pcv = gfxTestMakeCurrentWithCanvas(awf_ad);
  awf_qvViewWas = pupGetLastRenderedView();
  pupSetLastRenderedView(QuatVect::Identity());
  awf_bShowInfoWas = hud_bShowInfo;
  hud_bShowInfo = TRUE;
  // The database must be set before the player is added, since the HUD makes its elements from it;
  // the GetParams check below relies on that.
  CHudElementsParamsDatabase *phed = new (mdTypeOf<CHudElementsParamsDatabase>()) CHudElementsParamsDatabase;
  awf_paop = memNewTypedObject<CAnalyzeObjectParams>(mdTypeOf<CAnalyzeObjectParams>());
  phed->hed_chepHudElementsParams.Add(awf_paop);
  hudSetElementsParamsDatabase(phed);

  awf_ppup = AddLocalPlayer();
  ASSERT_NE(awf_ppup, nullptr);
  awf_pbr = dynamic_cast<CPlayerBrainEntity *>(awf_ppup->en_henBrain.Get());
  ASSERT_NE(awf_pbr, nullptr);
  Ticks(2);
  awf_phud = awf_ppup->en_hhudHeadUpDisplay.Get();
  ASSERT_NE(awf_phud, nullptr);
  awf_pao = dynamic_cast<CAnalyzeObject *>(awf_phud->FindElement(IDENT("CAnalyzeObject")));
  ASSERT_NE(awf_pao, nullptr);
  ASSERT_EQ(awf_pao->GetParams(), awf_paop);

  awf_pen = new (mdTypeOf<CAnalyzerTestTarget>()) CAnalyzerTestTarget;
  wldAddEntity(awf_pen);
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->SetBoundingBox(Box3f(Vector3f(-0.5f, -0.5f, -0.5f), Vector3f(0.5f, 0.5f, 0.5f)));
  awf_pen->att_mi.SetConfiguration(pmc.Get());
  // With the view at the origin looking along -z, the unit box spans z from -5.5 to -4.5.
  awf_pen->att_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, 0, -5));
  awf_pbr->en_henAnalyzedEntity = awf_pen;
  StartedAgo(0.0);
}

void AnalyzerWorldFixture::TearDown(void) {
  // A failed assertion can end SetUp before the target exists, and TearDown still runs then.
  if (awf_pen != nullptr) awf_pen->att_mi.SetConfiguration(nullptr);
  PlayerWorldFixture::TearDown();
  hudSetElementsParamsDatabase(nullptr);
  hud_bShowInfo = awf_bShowInfoWas;
  pupSetLastRenderedView(awf_qvViewWas);
  // The device lets go of the draw port before the canvas behind it is reset.
  awf_ad.SetDrawPort(nullptr, 0);
  awf_pcv.reset();
  gfxClearDrawPortStack();
  GfxTestForgetTables();
  gfx_pGfxDevice = awf_pgdWas;
  gfx_gaCurrentAPI = GFX_API_NULL;
  gfx_ulCapabilities = 0;
}

void AnalyzerWorldFixture::StartedAgo(DOUBLE dSeconds) {
  // Rounds to the nearest tick, so a fraction with no exact binary form does not lose one by
  // truncation.
  awf_pbr->en_tmAnalyzeStarted = prjGetCurrentTime() - Time{(SQUAD)std::llround(dSeconds * (DOUBLE)TIM_ONESECOND)};
}

void AnalyzerWorldFixture::Frame(void) {
  awf_ad.Forget();
  awf_phud->RenderInView(FALSE);
  awf_phud->Render(FALSE, 1.0f);
}
