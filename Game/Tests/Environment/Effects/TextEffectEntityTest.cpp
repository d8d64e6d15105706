// The text-effect entity in a test world: the renderable of its type with
// the text and background, the 3D text box, the editor marker and box, the
// parent part, restarts on boot, deletion, and its script functions called
// by a world script.
#include "Game/Environment/Effects/TextEffectEntity.h"
#include "Game/Hud/TextEffects/TextEffectConfigs.h"
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Game/Tests/Support/WorldFileRoundTrip.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Calls/LevelContent.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/Renderables/TextRenderables.h"
#include "Engine/Rendering/Text/TextQueue.h"
#include "Engine/World/Properties/EntityClass.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Each test makes properties through the registered class, lets Place create the live entity from
// them, and then looks at the renderable, text queue and marker that the entity built. The
// configuration and the background are fixture members, so a test can compare pointers and prove
// that the entity uses the very objects it was given. A test that uses Place deletes its entity
// itself at the end.
class TextEffectEntity : public EntityCommandsFixture {
protected:
  CEntityClass *tfe_pec = nullptr;
  Ptr<CTextEffectConfiguration> tfe_ptfxc;
  Ptr<CTextFXBcgConfig> tfe_ptfxbc;

  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    tfe_pec = RegisterClass("CTextEffectEntity", "CTextEffectProperties", 0x1F);
    tfe_ptfxc = new (mdTypeOf<CTextEffectConfiguration>()) CTextEffectConfiguration;
    tfe_ptfxbc = new (mdTypeOf<CTextFXBcgConfig>()) CTextFXBcgConfig;
    // The show and hide functions set TBTS_FADE_IN and TBTS_FADE_OUT, so a queue in TBTS_STAY can
    // only have taken its state from this configuration.
    tfe_ptfxbc->tfxbc_tbtsActiveState = TBTS_STAY;
  }
  // The references are dropped while the base fixture is still up. Left to the member destructors,
  // they would be released only after the base TearDown has run.
  void TearDown(void) override {
    tfe_ptfxc = nullptr;
    tfe_ptfxbc = nullptr;
    EntityCommandsFixture::TearDown();
  }
  // The placement is away from the origin, so a renderable that was not given it fails the
  // position checks. Text, width, flags and background keep the class defaults; a test changes
  // them before Place, because the entity is built from them there.
  CTextEffectProperties *NewProperties(TextRenderingEffectTypes tret) {
    CTextEffectProperties *p = static_cast<CTextEffectProperties *>(tfe_pec->CreateProperties());
    p->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(4, 1, -2));
    p->ep_tretEffectType = tret;
    p->ep_ptfxConfiguration = tfe_ptfxc;
    return p;
  }
  // The qualified call runs the CEntityProperties version of CreateEntity even where a derived
  // class overrides it, and the result is picked up from ep_penEntity. A missing entity or one of
  // another type comes back as null after a non-fatal failure, so callers assert on the result
  // before they use it.
  static CTextEffectEntity *Place(CTextEffectProperties *pep) {
    pep->CEntityProperties::CreateEntity();
    CTextEffectEntity *pen = dynamic_cast<CTextEffectEntity *>(pep->ep_penEntity);
    EXPECT_NE(pen, nullptr);
    return pen;
  }
  // The texts of a queue, in queue order.
  static std::vector<std::string> Texts(const CTextQueue *ptq) {
    std::vector<std::string> astr;
    // A missing queue reads as no texts, so a comparison with expected texts fails instead of
    // crashing.
    if (ptq == nullptr) return astr;
    for (INDEX i = 0; i < ptq->tq_cTexts.Count(); i++) astr.push_back(ptq->tq_cTexts[i]->tiq_strText.ConstData());
    return astr;
  }
  // Runs a world chunk with the entity as its variable "fx".
  static BOOL RunOn(CTestLuaInterface &tli, CTextEffectEntity *pen, const char *strChunk) {
    CStaticStackArray<SScriptVariable> asv;
    SScriptVariable &sv = asv.Push();
    sv.sv_idName = IDENT("fx");
    // The handle pairs the pointer with the type that the object itself reports, so the script
    // works with the entity's own class.
    sv.sv_vntValue = CVariant::FromHandle(CMetaHandle(pen, pen->mdGetDataType()));
    return tli->RunChunkWithVariables(strChunk, &asv, 0);
  }
};

}  // namespace

TEST_F(TextEffectEntity, ANewEntityShowsTheTestTextIn2DWithItsDefaults) {
  CTextEffectProperties *ptep = NewProperties(TRET_2D);
  // The defaults are read before anything is changed. The second half then switches on the
  // background, the text region and staying forever, and follows each of them into the renderable
  // or its queue.
  EXPECT_STREQ(ptep->ep_strText.ts_strValue, "Test text");
  EXPECT_EQ(ptep->ep_fWidth, 1.0f);
  EXPECT_FALSE(ptep->ep_bFaceForward);
  EXPECT_TRUE(ptep->ep_bDoubleSided);
  EXPECT_FALSE(ptep->ep_bStayForever);
  // A reach of 0.25 to each side gives a cube of 0.5, the same size as the marker primitive
  // checked in the 3D test.
  EXPECT_EQ(ptep->GetEditorBox(), Box3f(-0.25f, -0.25f, -0.25f, 0.25f, 0.25f, 0.25f));
  ptep->ep_ptfxbcBackgroundConfig = tfe_ptfxbc;
  ptep->ep_bRenderTextRegion = TRUE;
  ptep->ep_bStayForever = TRUE;
  CTextEffectEntity *pen = Place(ptep);
  ASSERT_NE(pen, nullptr);
  // The effect type decides which one of the two renderables exists; the other pointer stays null.
  ASSERT_NE(pen->en_ptrfxRenderingEffect2D, nullptr);
  EXPECT_EQ(pen->en_ptrfxRenderingEffect3D, nullptr);
  const CTextRenderable2D &tr = *pen->en_ptrfxRenderingEffect2D;
  EXPECT_EQ(tr.as_penOwner, pen);
  EXPECT_TRUE(tr.IsInitialized());
  EXPECT_EQ(tr.GetAbsolutePlacement().v, Vector3f(4, 1, -2));
  EXPECT_TRUE(tr.trfx_bRenderTextRegion);
  EXPECT_EQ(Texts(&tr.trfx_tqTextQueue), std::vector<std::string>{"Test text"});
  EXPECT_TRUE(tr.trfx_tqTextQueue.tq_cTexts[0]->tiq_bStayForever);
  // The background comes with its active state.
  EXPECT_EQ(tr.trfx_tqTextQueue.tq_ptfxbcBackCfg.Get(), tfe_ptfxbc.Get());
  EXPECT_EQ(tr.trfx_tqTextQueue.tq_tbtsBackFXState, TBTS_STAY);
  EXPECT_EQ(pen->en_ptfxConfiguration.Get(), tfe_ptfxc.Get());
  EXPECT_EQ(pen->en_ptfxbcBackgroundConfig.Get(), tfe_ptfxbc.Get());
  EXPECT_EQ(pen->CEntity::GetPlacement().v, Vector3f(4, 1, -2));
  pen->Delete();
}

TEST_F(TextEffectEntity, A3DEntityHasATextBoxOfItsWidthAndAPinkMarker) {
  CTextEffectProperties *ptep = NewProperties(TRET_3D);
  ptep->ep_fWidth = 2.0f;
  // Both flags are the opposite of their defaults (FALSE and TRUE in the test above), so a
  // renderable that kept its own defaults would fail below.
  ptep->ep_bFaceForward = TRUE;
  ptep->ep_bDoubleSided = FALSE;
  CTextEffectEntity *pen = Place(ptep);
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->en_ptrfxRenderingEffect2D, nullptr);
  ASSERT_NE(pen->en_ptrfxRenderingEffect3D, nullptr);
  const CTextRenderingEffect3D &tr = *pen->en_ptrfxRenderingEffect3D;
  // The box is centred on the entity and depends on the width alone: a width of 2 reaches 1 in x
  // and z and 0.75 in y, so the height is three quarters of the width. The width of 4 in the
  // world-file test gives 2 and 1.5.
  EXPECT_EQ(tr.trfx_boxIn3D, Box3f(-1.0f, -0.75f, -1.0f, 1.0f, 0.75f, 1.0f));
  EXPECT_TRUE(tr.trfx_bFaceForward);
  EXPECT_FALSE(tr.trfx_bDoubleSided);
  EXPECT_FALSE(tr.trfx_bRenderTextRegion);
  EXPECT_EQ(tr.as_penOwner, pen);
  EXPECT_EQ(tr.GetAbsolutePlacement().v, Vector3f(4, 1, -2));
  EXPECT_EQ(Texts(&tr.trfx_tqTextQueue), std::vector<std::string>{"Test text"});

  const CEditorPrimitiveRenderable *pre = pen->en_pre;
  ASSERT_NE(pre, nullptr);
  EXPECT_EQ(pre->re_pdPrimitive.pd_prtType, 1);
  EXPECT_EQ(pre->re_pdPrimitive.GetSize(), Vector3f(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(pre->re_colColor, 0xFFF68C8CUL);
  EXPECT_EQ(pre->as_penOwner, pen);
  EXPECT_TRUE(pre->IsInitialized());
  EXPECT_EQ(pre->GetAbsolutePlacement().v, Vector3f(4, 1, -2));
  pen->Delete();
}

// The editor sees the text box of a 3D entity, translucent at the marker; a
// 2D entity has none.
TEST_F(TextEffectEntity, OnlyA3DEntityDrawsItsTextBoxForTheEditor) {
  for (TextRenderingEffectTypes tret : {TRET_2D, TRET_3D}) {
    SCOPED_TRACE(tret);
    // The device lives for one round only, so draws recorded for one type cannot be counted for
    // the other.
    CCurrentDevice cd;
    CTextEffectEntity *pen = Place(NewProperties(tret));
    ASSERT_NE(pen, nullptr);
    pen->RenderDebugTranslucent3D();
    // One check serves both types: the list of draws must be empty exactly when the type is
    // TRET_2D.
    EXPECT_EQ(cd->rd_ardDraws.empty(), tret == TRET_2D);
    if (tret == TRET_3D) {
      EXPECT_TRUE(cd->gd_bAlphaBlend);
      EXPECT_EQ(cd->gd_mObject.Translation(), Vector3f(4, 1, -2));
    }
    pen->Delete();
  }
}

TEST_F(TextEffectEntity, AnEmptyTextShowsNothingButKeepsTheBackground) {
  CTextEffectProperties *ptep = NewProperties(TRET_2D);
  ptep->ep_strText = CTransString("");
  ptep->ep_ptfxbcBackgroundConfig = tfe_ptfxbc;
  CTextEffectEntity *pen = Place(ptep);
  ASSERT_NE(pen, nullptr);
  // The queue is part of the renderable, so it exists with no text in it and its background can
  // still be faded in and out.
  const CTextQueue *ptq = pen->GetQueue2D();
  ASSERT_NE(ptq, nullptr);
  EXPECT_EQ(ptq->tq_cTexts.Count(), 0);
  EXPECT_EQ(ptq->tq_ptfxbcBackCfg.Get(), tfe_ptfxbc.Get());
  pen->HideBackgroundEffects();
  EXPECT_EQ(ptq->tq_tbtsBackFXState, TBTS_FADE_OUT);
  pen->ShowBackgroundEffects();
  EXPECT_EQ(ptq->tq_tbtsBackFXState, TBTS_FADE_IN);
  EXPECT_EQ(ptq->tq_tmBackFXTriggered, tim_tmCurrentTime);
  pen->Delete();
}

TEST_F(TextEffectEntity, BootingRestartsTheTextsAndDeletingLeavesNothingToActOn) {
  CTextEffectEntity *pen = Place(NewProperties(TRET_3D));
  ASSERT_NE(pen, nullptr);
  // The time is copied, and the entry is looked up again after the boot, so the check holds
  // whether OnBoot changes the entry or makes a new one.
  const Time tmCreated = pen->GetQueue3D()->tq_cTexts[0]->tiq_tmStartTime;
  // Time has to move on here; otherwise a restarted text would carry the same start time as before
  // and the two could not be told apart.
  StepTo(Now() + ectDelay(2.5f));
  pen->OnBoot();
  EXPECT_EQ(pen->GetQueue3D()->tq_cTexts[0]->tiq_tmStartTime, tim_tmCurrentTime);
  EXPECT_NE(pen->GetQueue3D()->tq_cTexts[0]->tiq_tmStartTime, tmCreated);

  // OnDelete is called on its own, so the entity object is still there to show its cleared
  // pointers. The Delete at the end then meets an entity whose renderables are already gone.
  pen->OnDelete();
  EXPECT_EQ(pen->en_ptrfxRenderingEffect2D, nullptr);
  EXPECT_EQ(pen->en_ptrfxRenderingEffect3D, nullptr);
  EXPECT_EQ(pen->en_pre, nullptr);
  // Without a renderable the script functions do nothing.
  pen->SetText(tfe_ptfxc, "gone", FALSE);
  pen->ClearAllTextsFade();
  pen->ShowBackgroundEffects();
  EXPECT_EQ(pen->GetQueue2D(), nullptr);
  EXPECT_EQ(pen->GetQueue3D(), nullptr);
  pen->Delete();
}

TEST_F(TextEffectEntity, TheTextRenderableHangsFromTheParentsPart) {
  SHandModel hm;
  // A fatal failure inside a helper only returns from that helper. The macro makes it end the test
  // too, before hm is used half filled.
  ASSERT_NO_FATAL_FAILURE(PlaceHandModel(hm));
  for (TextRenderingEffectTypes tret : {TRET_2D, TRET_3D}) {
    SCOPED_TRACE(tret);
    CTextEffectProperties *ptep = NewProperties(tret);
    // The part name and the parent are both set before Place, since the renderable is attached
    // while the entity is created.
    ptep->ep_idParentPart = IDENT("Hand");
    ptep->ep_pepParent = hm.hm_psmp;
    CTextEffectEntity *pen = Place(ptep);
    ASSERT_NE(pen, nullptr);
    // Both renderables share the base CAspect, so one check serves both. If the wrong one was
    // made, the chosen pointer is null and the assertion below stops the round.
    CAspect *pasText = tret == TRET_2D ? static_cast<CAspect *>(pen->en_ptrfxRenderingEffect2D)
                                       : static_cast<CAspect *>(pen->en_ptrfxRenderingEffect3D);
    ASSERT_NE(pasText, nullptr);
    EXPECT_EQ(pasText->as_pasParent, hm.hm_pasPart);
    // Only the entity goes here. Its properties stay in the world and are still written to below.
    pen->Delete();
    // The parent was set without linking it: unset it before the world
    // deletes its properties in any order.
    ptep->ep_pepParent = nullptr;
  }
}

// A world script sets the text through the entity's own configuration;
// the other script functions act on the same queue.
TEST_F(TextEffectEntity, AWorldScriptSetsClearsAndFadesTheEntitysTexts) {
  // Being found by name and being open to level content are separate conditions, so each function
  // is checked for both.
  for (const char *strName : {"SetText", "ClearText", "ClearTextFade", "ClearAllTexts", "ClearAllTextsFade",
                              "ShowBackgroundEffects", "HideBackgroundEffects", "GetTextConfig"}) {
    CExceptionContext ec;
    CDeclaredGlobal *pdg = vmLookUpFunction(ec, strName, mdTypeOf<CTextEffectEntity>(), TRUE);
    ASSERT_NE(pdg, nullptr) << strName << ": " << ec.GetText();
    EXPECT_TRUE(mdIsCallableFromLevelContent(pdg)) << strName;
  }
  CTextEffectEntity *pen = Place(NewProperties(TRET_2D));
  ASSERT_NE(pen, nullptr);
  CTextQueue *ptq = pen->GetQueue2D();
  ASSERT_NE(ptq, nullptr);
  // A second configuration shows the difference between clearing by configuration and clearing
  // everything: "Other" must survive each call that names the entity's own configuration.
  Ptr<CTextEffectConfiguration> ptfxcOther = new (mdTypeOf<CTextEffectConfiguration>()) CTextEffectConfiguration;
  ptq->AddText(ptfxcOther, "Other", FALSE);

  CTestLuaInterface tli(SENV_WORLD);
  ASSERT_TRUE(RunOn(tli, pen, "fx:SetText(fx:GetTextConfig(), 'Gate open', true)"));
  // The queue held "Test text" and "Other". SetText takes out the text of the same configuration
  // and adds the new one at the end, so the count stays 2 and "Gate open" is at index 1.
  ASSERT_EQ(ptq->tq_cTexts.Count(), 2);
  EXPECT_EQ(Texts(ptq), (std::vector<std::string>{"Other", "Gate open"}));
  EXPECT_TRUE(ptq->tq_cTexts[1]->tiq_bStayForever);
  EXPECT_EQ(ptq->tq_cTexts[1]->tiq_pTextFXCfg.Get(), tfe_ptfxc.Get());

  // Fading only marks the entry, which stays in the queue at the same index; ClearText below
  // removes it at once.
  ASSERT_TRUE(RunOn(tli, pen, "fx:ClearTextFade(fx:GetTextConfig())"));
  EXPECT_TRUE(ptq->tq_cTexts[1]->tiq_bFadingOut);
  EXPECT_FALSE(ptq->tq_cTexts[0]->tiq_bFadingOut);
  ASSERT_TRUE(RunOn(tli, pen, "fx:ClearText(fx:GetTextConfig())"));
  EXPECT_EQ(Texts(ptq), std::vector<std::string>{"Other"});
  ASSERT_TRUE(RunOn(tli, pen, "fx:ClearAllTexts()"));
  EXPECT_EQ(ptq->tq_cTexts.Count(), 0);
  pen->Delete();
}

// A configuration that is missing reports once and changes nothing.
TEST_F(TextEffectEntity, AScriptWithoutAConfigurationChangesNothing) {
  CTextEffectProperties *ptep = NewProperties(TRET_2D);
  ptep->ep_ptfxConfiguration = nullptr;
  CTextEffectEntity *pen = Place(ptep);
  ASSERT_NE(pen, nullptr);
  // Even the default text is not queued when there is no configuration to show it with.
  EXPECT_EQ(pen->GetQueue2D()->tq_cTexts.Count(), 0);
  CTestLuaInterface tli(SENV_WORLD);
  // A guard site that has reported stays quiet until it is rearmed, so an earlier test could
  // otherwise have used up the report expected here. The count is compared with a starting value
  // because it runs on across tests.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // The first call gets its missing configuration from the entity, the second passes nil itself.
  // The result of the chunk is left unchecked, as only the queue and the report count matter.
  RunOn(tli, pen, "fx:SetText(fx:GetTextConfig(), 'x', false) fx:SetText(nil, 'y', true)");
  EXPECT_EQ(pen->GetQueue2D()->tq_cTexts.Count(), 0);
  // One report for the operation, however often it fails.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  pen->Delete();
}

// A level keeps the live entity: read back, it has its renderable with the
// queued text and the configuration, and its marker.
TEST_F(TextEffectEntity, AnEntityComesBackFromAWorldsFileWithItsText) {
  CCoreFileTypesScope cft;
  CWorldFileRoundTrip rt(ecf_pwo);
  CTextEffectProperties *ptep = new (mdTypeOf<CTextEffectProperties>()) CTextEffectProperties;
  CTextEffectConfiguration *ptfxc = new (mdTypeOf<CTextEffectConfiguration>()) CTextEffectConfiguration;
  // Reading back makes a new configuration object, so its pointer cannot be compared with this
  // one; the stay time of 7 identifies it instead.
  ptfxc->tfxc_fStayTime = 7.0f;
  rt.wfr_pwo->GetFile()->AssignResourceID(ptfxc, -1);
  ptep->ep_ptfxConfiguration = ptfxc;
  ptep->ep_strText = CTransString("Welcome");
  ptep->ep_tretEffectType = TRET_3D;
  ptep->ep_fWidth = 4.0f;
  ptep->ep_bStayForever = TRUE;
  ptep->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)));
  rt.AddEntity<CTextEffectEntity>(ptep, 1);

  ASSERT_NE(rt.ReadBack(), nullptr);
  // This is the entity of the world that was read, not the one made from ptep above, so everything
  // checked from here on has been through the file.
  CTextEffectEntity *pen = rt.FindEntity<CTextEffectEntity>();
  ASSERT_NE(pen, nullptr);
  ASSERT_NE(pen->en_ptrfxRenderingEffect3D, nullptr);
  ASSERT_NE(pen->en_pre, nullptr);
  EXPECT_EQ(pen->en_ptrfxRenderingEffect2D, nullptr);
  EXPECT_EQ(pen->en_ptrfxRenderingEffect3D->as_penOwner, pen);
  EXPECT_EQ(pen->en_ptrfxRenderingEffect3D->trfx_boxIn3D, Box3f(-2.0f, -1.5f, -2.0f, 2.0f, 1.5f, 2.0f));
  const CTextQueue *ptq = pen->GetQueue3D();
  ASSERT_EQ(Texts(ptq), std::vector<std::string>{"Welcome"});
  EXPECT_TRUE(ptq->tq_cTexts[0]->tiq_bStayForever);
  ASSERT_NE(pen->en_ptfxConfiguration.Get(), nullptr);
  // After reading, the queued text and the entity must still share one configuration. With two
  // equal copies, clearing by the entity's configuration would no longer find the text.
  EXPECT_EQ(ptq->tq_cTexts[0]->tiq_pTextFXCfg.Get(), pen->en_ptfxConfiguration.Get());
  EXPECT_EQ(pen->en_ptfxConfiguration->tfxc_fStayTime, 7.0f);
  EXPECT_EQ(pen->en_ptrfxRenderingEffect3D->GetAbsolutePlacement().v, Vector3f(1, 2, 3));
}
