// The text queue's operations as scripts and the game use them: replacing
// and fading texts of one configuration beside others, restarting, the
// background's show and hide, removal order, the code guard of a missing
// configuration, and the calls through the reflection.

#include "Engine/Rendering/Tests/Text/TextTestFixture.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Calls/LevelContent.h"
#include "Engine/Rendering/Text/TextQueue.h"
#include <functional>
#include <string>
#include <vector>

namespace {

class TextQueueOperations : public TextFixture {
protected:
  Ptr<CTextEffectConfiguration> tqo_ptfxc;
  Ptr<CTextEffectConfiguration> tqo_ptfxcOther;
  void SetUp() override {
    TextFixture::SetUp();
    tqo_ptfxc = NewConfig();
    tqo_ptfxcOther = NewConfig();
  }
  void TearDown() override {
    tqo_ptfxc = nullptr;
    tqo_ptfxcOther = nullptr;
    TextFixture::TearDown();
  }
  // Appear 1 s, stay 2 s, disappear 1 s.
  Ptr<CTextEffectConfiguration> NewConfig(void) {
    CTextEffectConfiguration *ptfxc = new (mdTypeOf<CTextEffectConfiguration>()) CTextEffectConfiguration;
    ptfxc->tfxc_fAppearTime = 1.0f;
    ptfxc->tfxc_fStayTime = 2.0f;
    ptfxc->tfxc_fDisappearTime = 1.0f;
    ptfxc->tfxc_fiFontInstance.SetFont(tf_pfnt.Get());
    return ptfxc;
  }
  // The texts in queue order.
  static std::vector<std::string> Texts(const CTextQueue &tq) {
    std::vector<std::string> astr;
    for (INDEX i = 0; i < tq.tq_cTexts.Count(); i++) astr.push_back(tq.tq_cTexts[i]->tiq_strText.ConstData());
    return astr;
  }
  static CTextInQueue *Find(const CTextQueue &tq, const char *strText) {
    for (INDEX i = 0; i < tq.tq_cTexts.Count(); i++) {
      if (tq.tq_cTexts[i]->tiq_strText == strText) return tq.tq_cTexts[i];
    }
    return nullptr;
  }
  // The phase (1 appear, 2 stay, 3 disappear) of a text now.
  static INDEX PhaseOf(CTextInQueue &tiq) {
    const STextTiming tt = txtGetTextTiming(tiq);
    INDEX iPhase = 0;
    FLOAT fFraction = 0.0f;
    txtGetTextPhase(tt, tt.tt_fTime, iPhase, fFraction);
    return iPhase;
  }
  // Draws at a moment: the finished texts go.
  void DrawAt(CTextQueue &tq, DOUBLE dSeconds) {
    At(dSeconds);
    tq.RenderTexts2D(FALSE);
  }
};

}  // namespace

TEST_F(TextQueueOperations, SetTextOfAShownConfigurationReplacesItsTextAtOnceAndKeepsTheOthers) {
  CTextQueue tq;
  tq.AddText(tqo_ptfxc, "first", FALSE);
  tq.AddText(tqo_ptfxcOther, "other", FALSE);
  DrawAt(tq, 1.5);
  ASSERT_EQ(tq.tq_cTexts.Count(), 2);
  tq.SetText(tqo_ptfxc, "second", FALSE);
  EXPECT_EQ(Find(tq, "first"), nullptr);
  ASSERT_NE(Find(tq, "second"), nullptr);
  ASSERT_NE(Find(tq, "other"), nullptr);
  // The new one starts now, the other keeps its start.
  EXPECT_EQ(Find(tq, "second")->tiq_tmStartTime, tim_tmCurrentTime);
  EXPECT_EQ(Find(tq, "other")->tiq_tmStartTime, tf_tmStart);
  EXPECT_EQ(PhaseOf(*Find(tq, "second")), TFXS_APPEAR);
  EXPECT_EQ(PhaseOf(*Find(tq, "other")), TFXS_STAY);
}

TEST_F(TextQueueOperations, SetTextFadeLetsTheOldTextDisappearWhileTheNewOneAppears) {
  CTextQueue tq;
  tq.SetText(tqo_ptfxc, "old");
  At(1.5);
  tq.SetTextFade(tqo_ptfxc, "new");
  CTextInQueue *ptiqOld = Find(tq, "old");
  CTextInQueue *ptiqNew = Find(tq, "new");
  ASSERT_TRUE(ptiqOld != nullptr && ptiqNew != nullptr);
  EXPECT_EQ(PhaseOf(*ptiqOld), TFXS_DISAPPEAR);
  EXPECT_EQ(PhaseOf(*ptiqNew), TFXS_APPEAR);
  // The old one runs out after the disappear time; the new one stays on.
  DrawAt(tq, 2.5);
  EXPECT_EQ(Texts(tq).size(), 2u);
  DrawAt(tq, 2.51);
  EXPECT_EQ(Texts(tq), std::vector<std::string>{"new"});
  EXPECT_EQ(PhaseOf(*tq.tq_cTexts[0]), TFXS_STAY);
}

TEST_F(TextQueueOperations, ClearTextFadeOfAStayForeverTextDisappearsOverTheDisappearTime) {
  CTextQueue tq;
  tq.AddText(tqo_ptfxc, "sign", TRUE);
  DrawAt(tq, 40.0);
  tq.ClearTextFade(tqo_ptfxc);
  ASSERT_EQ(tq.tq_cTexts.Count(), 1);
  CTextInQueue &tiq = *tq.tq_cTexts[0];
  EXPECT_EQ(PhaseOf(tiq), TFXS_DISAPPEAR);
  const Time tmFadeStart = tiq.tiq_tmStartTime;
  // Once disappearing, another fading clear changes nothing.
  At(40.5);
  tq.ClearTextFade(tqo_ptfxc);
  tq.ClearAllTextsFade();
  EXPECT_EQ(tiq.tiq_tmStartTime, tmFadeStart);
  DrawAt(tq, 41.0);
  EXPECT_EQ(tq.tq_cTexts.Count(), 1);
  DrawAt(tq, 41.01);
  EXPECT_EQ(tq.tq_cTexts.Count(), 0);
}

TEST_F(TextQueueOperations, TextsInARowGetConsecutiveSeedsAndResetRestartsEveryText) {
  CTextQueue tq;
  const INDEX iFirst = tq.tq_iRndCounter;
  tq.AddText(tqo_ptfxc, "a", FALSE);
  tq.AddText(tqo_ptfxc, "b", TRUE);
  tq.AddText(tqo_ptfxc, "", TRUE);  // not queued, no seed taken
  tq.SetText(tqo_ptfxcOther, "c");
  ASSERT_EQ(Texts(tq), (std::vector<std::string>{"a", "b", "c"}));
  for (INDEX i = 0; i < 3; i++) EXPECT_EQ(tq.tq_cTexts[i]->tiq_iRnd, iFirst + i) << i;
  EXPECT_EQ(tq.tq_iRndCounter, iFirst + 3);

  // Deep in its loop, the stay-forever text starts again from appearing.
  DrawAt(tq, 30.25);
  ASSERT_EQ(Texts(tq), std::vector<std::string>{"b"});
  EXPECT_EQ(PhaseOf(*tq.tq_cTexts[0]), TFXS_STAY);
  tq.Reset();
  EXPECT_EQ(tq.tq_cTexts[0]->tiq_tmStartTime, tim_tmCurrentTime);
  EXPECT_EQ(PhaseOf(*tq.tq_cTexts[0]), TFXS_APPEAR);
  EXPECT_TRUE(tq.tq_cTexts[0]->tiq_bStayForever);
}

// What a script can queue stays bounded: a full queue takes no more, a long
// text is cut.
TEST_F(TextQueueOperations, AFullQueueTakesNoMoreTextsAndALongTextIsCut) {
  CTextQueue tq;
  for (INDEX i = 0; i < TQ_MAX_TEXTS; i++) ASSERT_EQ(tq.AddText(tqo_ptfxc, "a", TRUE), i + 1) << i;
  EXPECT_EQ(tq.AddText(tqo_ptfxc, "one more", TRUE), 0);
  EXPECT_EQ(tq.tq_cTexts.Count(), TQ_MAX_TEXTS);
  tq.ClearAllTexts();
  const CString strLong(std::string((size_t)TQ_MAX_TEXT_LENGTH + 10, 'x').c_str());
  ASSERT_EQ(tq.AddText(tqo_ptfxc, strLong, FALSE), 1);
  EXPECT_EQ(tq.tq_cTexts[0]->tiq_strText.Length(), TQ_MAX_TEXT_LENGTH);
}

// A removal moves the last entry into the gap; adding appends.
TEST_F(TextQueueOperations, RemovalMovesTheLastTextIntoTheGap) {
  CTextQueue tq;
  tq.AddText(tqo_ptfxc, "a", FALSE);
  tq.AddText(tqo_ptfxcOther, "b", FALSE);
  tq.AddText(tqo_ptfxcOther, "c", FALSE);
  tq.ClearText(tqo_ptfxc);
  EXPECT_EQ(Texts(tq), (std::vector<std::string>{"c", "b"}));
  tq.AddText(tqo_ptfxc, "d", FALSE);
  EXPECT_EQ(Texts(tq), (std::vector<std::string>{"c", "b", "d"}));
  // The internal removal: one configuration or all, faded or at once.
  tq.RemoveTextInternal(tqo_ptfxcOther, TRUE);
  EXPECT_TRUE(Find(tq, "b")->tiq_bFadingOut);
  EXPECT_FALSE(Find(tq, "d")->tiq_bFadingOut);
  tq.RemoveTextInternal(tqo_ptfxcOther, FALSE);
  EXPECT_EQ(Texts(tq), std::vector<std::string>{"d"});
  tq.RemoveTextInternal(nullptr, FALSE);
  EXPECT_EQ(tq.tq_cTexts.Count(), 0);
}

TEST_F(TextQueueOperations, TheBackgroundIsShownAndHiddenFromNow) {
  CTextQueue tq;
  EXPECT_EQ(tq.tq_tbtsBackFXState, TBTS_NONE);
  At(2.0);
  tq.ShowBackgroundEffects();
  EXPECT_EQ(tq.tq_tbtsBackFXState, TBTS_FADE_IN);
  EXPECT_EQ(tq.tq_tmBackFXTriggered, tim_tmCurrentTime);
  At(3.0);
  tq.HideBackgroundEffects();
  EXPECT_EQ(tq.tq_tbtsBackFXState, TBTS_FADE_OUT);
  EXPECT_EQ(tq.tq_tmBackFXTriggered, tim_tmCurrentTime);
}

// A queue asks for drawing only while it has a text or a background that
// shows; a renderable of an empty queue stays out of the frame.
TEST_F(TextQueueOperations, OnlyTextsOrAShownBackgroundNeedDrawing) {
  CTextQueue tq;
  tq.ShowBackgroundEffects();
  EXPECT_FALSE(tq.HasAnythingToDraw());  // no background configuration
  Ptr<CTextFXBcgConfig> ptfxbc = new (mdTypeOf<CTextFXBcgConfig>()) CTextFXBcgConfig;
  tq.tq_ptfxbcBackCfg = ptfxbc;
  for (TextBcgTextureState tbts : {TBTS_FADE_IN, TBTS_STAY, TBTS_FADE_OUT}) {
    tq.tq_tbtsBackFXState = tbts;
    EXPECT_TRUE(tq.HasAnythingToDraw()) << tbts;
  }
  tq.tq_tbtsBackFXState = TBTS_NONE;
  EXPECT_FALSE(tq.HasAnythingToDraw());
  tq.AddText(tqo_ptfxc, "x", FALSE);
  EXPECT_TRUE(tq.HasAnythingToDraw());
  tq.ClearAllTexts();
  EXPECT_FALSE(tq.HasAnythingToDraw());
}

// Each operation that needs a configuration reports the first time it gets
// none, not again, and leaves the queue as it was.
TEST_F(TextQueueOperations, AMissingConfigurationReportsOncePerOperationAndChangesNothing) {
  const Ptr<CTextEffectConfiguration> ptfxcNone;
  const struct {
    const char *strName;
    std::function<void(CTextQueue &)> fCall;
  } acase[] = {
    {"AddText", [&](CTextQueue &tq) { tq.AddText(ptfxcNone, "x", FALSE); }},
    {"SetText", [&](CTextQueue &tq) { tq.SetText(ptfxcNone, "x", TRUE); }},
    {"SetText with background", [&](CTextQueue &tq) { tq.SetText(ptfxcNone, nullptr, "x", FALSE); }},
    {"SetTextFade", [&](CTextQueue &tq) { tq.SetTextFade(ptfxcNone, "x", FALSE); }},
    {"ClearText", [&](CTextQueue &tq) { tq.ClearText(ptfxcNone); }},
    {"ClearTextFade", [&](CTextQueue &tq) { tq.ClearTextFade(ptfxcNone); }},
  };
  for (const auto &c : acase) {
    SCOPED_TRACE(c.strName);
    CTextQueue tq;
    tq.AddText(tqo_ptfxc, "kept", TRUE);
    const INDEX iCounter = tq.tq_iRndCounter;
    dbgRearmCodeGuardSites();
    const INDEX ctReports = dbgGetCodeGuardReportCount();
    c.fCall(tq);
    c.fCall(tq);
    EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
    EXPECT_EQ(Texts(tq), std::vector<std::string>{"kept"});
    EXPECT_FALSE(tq.tq_cTexts[0]->tiq_bFadingOut);
    EXPECT_EQ(tq.tq_iRndCounter, iCounter);
  }
}

// Scripts reach the queue through the reflection: the configuration as a
// resource, the flags as integers; every function is open to level content.
TEST_F(TextQueueOperations, ScriptsCallTheQueuesFunctionsByName) {
  for (const char *strName : {"AddText", "SetText", "SetTextFade", "ClearText", "ClearTextFade", "ClearAllTexts",
                              "ClearAllTextsFade", "RemoveTextInternal", "ShowBackgroundEffects",
                              "HideBackgroundEffects", "Reset", "Render2D", "Render3D"}) {
    CExceptionContext ec;
    CDeclaredGlobal *pdg = vmLookUpFunction(ec, strName, mdTypeOf<CTextQueue>(), TRUE);
    ASSERT_NE(pdg, nullptr) << strName << ": " << ec.GetText();
    EXPECT_TRUE(mdIsCallableFromLevelContent(pdg)) << strName;
  }
  CTextQueue tq;
  const CMetaPointer mp(mdTypeOf<CTextQueue>(), &tq);
  auto Call = [&](const char *strFunction, std::vector<CVariant> avnt) {
    CStaticStackArray<CVariant> avntArgs;
    for (const CVariant &vnt : avnt) avntArgs.Push() = vnt;
    CExceptionContext ec;
    vmGenericFunctionCall(ec, mp, strFunction, &avntArgs, TRUE);
    EXPECT_FALSE(ec.HasException()) << strFunction << ": " << ec.GetText();
  };
  const CVariant vntConfig = CVariant::FromResourcePointer(tqo_ptfxc.Get());
  Call("SetText", {vntConfig, CVariant::FromString("one"), CVariant::FromIndex(1)});
  Call("AddText", {CVariant::FromResourcePointer(tqo_ptfxcOther.Get()), CVariant::FromString("two"),
                   CVariant::FromIndex(0)});
  ASSERT_EQ(Texts(tq), (std::vector<std::string>{"one", "two"}));
  EXPECT_TRUE(tq.tq_cTexts[0]->tiq_bStayForever);
  Call("SetTextFade", {vntConfig, CVariant::FromString("three"), CVariant::FromIndex(0)});
  EXPECT_TRUE(Find(tq, "one")->tiq_bFadingOut);
  Call("ShowBackgroundEffects", {});
  EXPECT_EQ(tq.tq_tbtsBackFXState, TBTS_FADE_IN);
  Call("ClearText", {vntConfig});
  EXPECT_EQ(Texts(tq), std::vector<std::string>{"two"});
  Call("RemoveTextInternal", {CVariant(), CVariant::FromIndex(1)});
  EXPECT_TRUE(tq.tq_cTexts[0]->tiq_bFadingOut);
  Call("ClearAllTexts", {});
  EXPECT_EQ(tq.tq_cTexts.Count(), 0);
}
