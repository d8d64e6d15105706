// Text effect configurations and the effect kinds: the defaults a new one
// carries, what every kind does at powers 0, 0.5 and 1, the names the
// reflection gives them, random starts that keep to their seeds, and
// configurations written and read back.

#include "Engine/Rendering/Tests/Text/TextTestFixture.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Game/Hud/TextEffects/BackgroundEffects.h"
#include "Game/Hud/TextEffects/LetterEffectKinds.h"
#include "Game/Hud/TextEffects/TextEffectConfigs.h"
#include "Game/Hud/TextEffects/TextEffectKinds.h"
#include <functional>
#include <limits>
#include <numbers>
#include <span>
#include <string>

namespace {

constexpr FLOAT PI = std::numbers::pi_v<FLOAT>;

// Base of the tests here. Some kinds read the random vector table, which is global to the process,
// so the fixture fills it only when it is empty and clears it again only if it was the one to fill
// it.
class TextEffectKinds : public TextFixture {
protected:
  // TRUE only when SetUp filled the table. A table that was there before the test is left for
  // whoever made it.
  BOOL tek_bFilledTable = FALSE;
  void SetUp() override {
    TextFixture::SetUp();
    if (!mthIsRandomVectorTableFilled()) {
      mthInitRandomVectorTable();
      tek_bFilledTable = TRUE;
    }
  }
  void TearDown() override {
    // Cleared before the base fixture goes down, in the reverse order of SetUp.
    if (tek_bFilledTable) mthClearRandomVectorTable();
    TextFixture::TearDown();
  }
  // The type passed to new picks the reflection's allocator, so the object goes back through
  // obDeleteObject or through an owner, such as a Ptr or a configuration's list, and not through a
  // plain delete.
  template<class T> static T *New(void) { return new (mdTypeOf<T>()) T; }
  // The object written as a metadata file and read back.
  template<class T> static T *ReadBack(T *p) {
    const std::string str = filFuzzObjectBytes(mdTypeOf<T>(), p);
    // EXPECT and not ASSERT, because a function that returns a value cannot hold an ASSERT. The
    // read goes ahead even with no bytes, and a null result passes on to the caller, who has to
    // check it.
    EXPECT_FALSE(str.empty());
    T *pRead = filFuzzReadObject<T>(reinterpret_cast<const uint8_t *>(str.data()), str.size());
    // What the reader started for the resources it met ends here.
    resRunPendingResourceTasks();
    return pRead;
  }
};

// The default curves of a text or letter effect: appear rises, disappear
// falls, stay and life hold 1.
void ExpectDefaultCurves(CGraph *pgrAppear, CGraph *pgrStay, CGraph *pgrDisappear, CGraph *pgrLife) {
  // Checked before the pointers are followed below. A failed ASSERT leaves only this helper; the
  // test that called it runs on.
  ASSERT_TRUE(pgrAppear != nullptr && pgrStay != nullptr && pgrDisappear != nullptr && pgrLife != nullptr);
  EXPECT_EQ(pgrAppear->mdGetDataType(), mdTypeOf<CStepUpGraph>());
  EXPECT_EQ(pgrStay->mdGetDataType(), mdTypeOf<CValueGraph>());
  EXPECT_EQ(pgrDisappear->mdGetDataType(), mdTypeOf<CStepDownGraph>());
  EXPECT_EQ(pgrLife->mdGetDataType(), mdTypeOf<CValueGraph>());
  // At x = 0.5 both ramps give 0.5, so it is the ends that tell rising from falling: at 0 appear
  // gives 0 and disappear 1, and at 1 the other way round.
  for (FLOAT x : {0.0f, 0.5f, 1.0f}) {
    EXPECT_FLOAT_EQ(pgrAppear->Evaluate(x), x);
    EXPECT_FLOAT_EQ(pgrDisappear->Evaluate(x), 1.0f - x);
    EXPECT_EQ(pgrStay->Evaluate(x), 1.0f);
    EXPECT_EQ(pgrLife->Evaluate(x), 1.0f);
  }
}

TEST_F(TextEffectKinds, NewConfigurationsCarryTheirDefaults) {
  // Made through the reflection, as a file's reader makes them.
  Ptr<CTextEffectConfiguration> ptfxc(New<CTextEffectConfiguration>());
  EXPECT_EQ(ptfxc->tfxc_fAppearTime, 0.5f);
  EXPECT_EQ(ptfxc->tfxc_fStayTime, 2.0f);
  EXPECT_EQ(ptfxc->tfxc_fDisappearTime, 0.5f);
  EXPECT_EQ(ptfxc->tfxc_v2fOrigin, Vector2f(320.0f, 240.0f));
  EXPECT_EQ(ptfxc->tfxc_vTextRegion, Vector2f(640.0f, 480.0f));
  EXPECT_EQ(ptfxc->tfxc_btBlendType, 501);
  EXPECT_TRUE(ptfxc->tfxc_bWordWrap);
  EXPECT_EQ(ptfxc->tfxc_tahAlignmentH, TAH_CENTER);
  EXPECT_EQ(ptfxc->tfxc_tahAlignmentV, TAV_CENTER);
  EXPECT_FALSE(ptfxc->tfxc_bAlphaTest);
  EXPECT_EQ(ptfxc->tfxc_fAlphaThreshold, 0.5f);
  EXPECT_EQ(ptfxc->tfxc_colTextBackground, 0u);
  EXPECT_EQ(ptfxc->tfxc_ctfxEffects.Count(), 0);
  EXPECT_EQ(ptfxc->tfxc_clfxEffects.Count(), 0);

  Ptr<CTextFXBcgConfig> ptfxbc(New<CTextFXBcgConfig>());
  EXPECT_EQ(ptfxbc->tfxbc_tbtsActiveState, TBTS_STAY);
  EXPECT_EQ(ptfxbc->tfxbc_ptxTexture.Get(), nullptr);
  EXPECT_EQ(ptfxbc->tfxbc_ctFramesX, 1);
  EXPECT_EQ(ptfxbc->tfxbc_ctFramesY, 1);
  EXPECT_EQ(ptfxbc->tfxbc_fFramePeriod, 0.0f);
  EXPECT_EQ(ptfxbc->tfxbc_vOffset, Vector2f(0.0f, 0.0f));
  EXPECT_EQ(ptfxbc->tfxbc_fStretch, 1.0f);
  EXPECT_EQ(ptfxbc->tfxbc_fFadeTime, 1.0f);
  EXPECT_EQ(ptfxbc->tfxbc_ctbfxEffects.Count(), 0);

  // The effects made from here on are bare pointers until the lists at the end of the test take
  // them, so they must not be deleted here as well.
  CBlendTextEffect *pbtfx = New<CBlendTextEffect>();
  EXPECT_TRUE(pbtfx->tfx_bActive);
  ExpectDefaultCurves(pbtfx->tfx_pgrAppearPower, pbtfx->tfx_pgrStayPower, pbtfx->tfx_pgrDisappearPower,
                      pbtfx->tfx_pgrLifePower);
  EXPECT_EQ(pbtfx->btfx_colMin, 0x00FFFFFFu);
  EXPECT_EQ(pbtfx->btfx_colMax, 0xFFFFFFFFu);
  CColorizeLetterTextEffect *pcltfx = New<CColorizeLetterTextEffect>();
  EXPECT_TRUE(pcltfx->lfx_bActive);
  EXPECT_EQ(pcltfx->lfx_fLetterDelay, 0.0f);
  ExpectDefaultCurves(pcltfx->lfx_pgrAppearPower, pcltfx->lfx_pgrStayPower, pcltfx->lfx_pgrDisappearPower,
                      pcltfx->lfx_pgrLifePower);
  // With a single key the gradient is the same colour everywhere, so one sample in the middle is
  // enough to know it.
  ASSERT_EQ(pcltfx->cltfx_gradColor.grad_ackfColorKeyFrames.Count(), 1);
  EXPECT_EQ(pcltfx->cltfx_gradColor.GetColorAt(0.5f), 0xFFFFFFFFu);
  CFadeTextBcgFX *pftb = New<CFadeTextBcgFX>();
  // The default fade changes only the top byte, from 00 to FF, and keeps the other three at FF.
  // The fade case further down relies on this gradient.
  EXPECT_EQ(pftb->ftbfx_gradColorGradient.GetColorAt(0.0f), 0x00FFFFFFu);
  EXPECT_EQ(pftb->ftbfx_gradColorGradient.GetColorAt(1.0f), 0xFFFFFFFFu);
  CStretchTextBcgFX *pstb = New<CStretchTextBcgFX>();
  ASSERT_NE(pstb->stbfx_pgrStretch, nullptr);
  EXPECT_EQ(pstb->stbfx_pgrStretch->Evaluate(0.3f), 1.0f);
  // The configurations own what they hold: these go with them.
  ptfxc->tfxc_ctfxEffects.Add(pbtfx);
  ptfxc->tfxc_clfxEffects.Add(pcltfx);
  ptfxbc->tfxbc_ctbfxEffects.Add(pftb);
  ptfxbc->tfxbc_ctbfxEffects.Add(pstb);
}

// The kinds by their class names, with the names they answer.
struct SKindName {
  const char *kn_strClass;
  const char *kn_strName;
};
// The class names have to match the declared names letter by letter, since the test looks the
// types up by them. A kind that is not listed here is not covered by the name test.
constexpr SKindName _aknTextKinds[] = {
  {"CBlendTextEffect", "Blend text effect"},
  {"CRotationTextEffect", "Rotate text effect"},
  {"CMoveTextEffect", "Move text effect"},
  {"CStretchTextEffect", "Stretch text effect"},
  {"CAppearFromSideTextEffect", "Appear from side effect"},
};
constexpr SKindName _aknLetterKinds[] = {
  {"CSizeLetterTextEffect", "Letter size effect"},
  {"CRotateLetterTextEffect", "Letter rotation effect"},
  {"CMoveLetterTextEffect", "Letter move effect"},
  {"CScreenOffsetAppearLetterTextEffect", "Screen offset appear"},
  {"CColorizeLetterTextEffect", "Colorize letters"},
};

TEST_F(TextEffectKinds, EachKindAnswersItsNameAlsoThroughTheReflection) {
  // Both spans carry their length in their type, so this list compiles only while the two tables
  // have equally many entries, five each now. A kind added to one table alone needs spans of a
  // dynamic extent here.
  for (const auto &[aknKinds, pdtBase] : {std::pair(std::span(_aknTextKinds), mdTypeOf<CTextEffect>()),
                                          std::pair(std::span(_aknLetterKinds), mdTypeOf<CLetterEffect>())}) {
    for (const SKindName &kn : aknKinds) {
      CDataType *pdt = mdFindDataTypeByName(kn.kn_strClass);
      ASSERT_NE(pdt, nullptr) << kn.kn_strClass;
      EXPECT_TRUE(mdIsDerivedFrom(pdt, pdtBase)) << kn.kn_strClass;
      CMetaPointer mp;
      CExceptionContext ecCreate;
      // Creates the object from its type alone, as code that knows only a class name must. The
      // null check that follows catches a type that cannot be created before the pointer is used.
      mdCreateObject_t(mp, ecCreate, pdt);
      ASSERT_NE(mp.mp_pvObject, nullptr) << kn.kn_strClass;
      // The object must report the very type it was looked up by; a class that forgot to override
      // mdGetDataType would report its base here.
      EXPECT_EQ(static_cast<CObject *>(mp.mp_pvObject)->mdGetDataType(), pdt) << kn.kn_strClass;
      CExceptionContext ec;
      // Calls the function by its name with no arguments, so this fails when mdGetName is not
      // declared to the reflection, even if the C++ override is right.
      const CVariant vnt = vmGenericFunctionCall(ec, mp, "mdGetName", nullptr, TRUE);
      EXPECT_FALSE(ec.HasException()) << kn.kn_strClass;
      EXPECT_STREQ(vnt.GetString().ConstData(), kn.kn_strName);
      // The meta pointer holds a void pointer, so the object is deleted with the type stored
      // beside it.
      mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
    }
  }
}

// One case of a kind's effect: the effect, a state to start from, and the
// state at powers 0, 0.5 and 1 as numbers to compare.
template<class TEffect, class TState> struct SKindCase {
  const char *kc_strName;
  // Makes a new effect for the case, so settings made for one case cannot reach another.
  // ExpectKindCases deletes what it returns.
  std::function<TEffect *(void)> kc_fMake;
  TState kc_stStart;
  std::function<std::vector<FLOAT>(const TState &)> kc_fMeasure;
  // Indexed by power first, then by the order in which kc_fMeasure lists its numbers.
  std::vector<FLOAT> kc_afExpected[3];
};

template<class TEffect, class TState> void ExpectKindCases(const std::vector<SKindCase<TEffect, TState>> &akc) {
  const FLOAT afPower[3] = {0.0f, 0.5f, 1.0f};
  for (const auto &kc : akc) {
    TEffect *pfx = kc.kc_fMake();
    for (INDEX i = 0; i < 3; i++) {
      // A fresh copy for each power. Effects change the state they are given, so going on with the
      // last result would add the powers up: a rotation at 0.5 would start from the angle reached
      // at 0.
      TState st = kc.kc_stStart;
      pfx->ApplyEffect(st, afPower[i]);
      const std::vector<FLOAT> af = kc.kc_fMeasure(st);
      // Keeps the loop below inside both lists when a case expects more or fewer numbers than it
      // measures.
      ASSERT_EQ(af.size(), kc.kc_afExpected[i].size()) << kc.kc_strName;
      for (size_t j = 0; j < af.size(); j++) {
        // The tolerance is for float rounding in angles and blends. Colour channels are whole
        // numbers, so for them it still means equal.
        EXPECT_NEAR(af[j], kc.kc_afExpected[i][j], 1e-4f) << kc.kc_strName << " at " << afPower[i] << ", " << j;
      }
    }
    obDeleteObject(pfx);
  }
}

// Colours as their four channels, so a table can compare them exactly.
std::vector<FLOAT> Channels(COLOR col) {
  // Shifts bind tighter than the mask, so each term is one byte: 0x10203040 gives 16, 32, 48, 64.
  // A float holds such values exactly.
  return {(FLOAT)(col >> 24), (FLOAT)(col >> 16 & 0xFF), (FLOAT)(col >> 8 & 0xFF), (FLOAT)(col & 0xFF)};
}

TEST_F(TextEffectKinds, EveryTextKindActsAtPowersZeroHalfAndOne) {
  // The state most cases start from. Its numbers differ from what the effects produce, so an
  // effect that does nothing fails at one power at least, except in the case that expects just
  // that.
  CTextEffectData tfxd;
  tfxd.tfxd_vPos = Vector2f(300.0f, 200.0f);
  tfxd.tfxd_vStretch = Vector2f(2.0f, 1.0f);
  tfxd.tfxd_fRotation = 0.1f;
  tfxd.tfxd_colColor = 0xFF808080UL;
  tfxd.tfxd_vSize = Vector2f(50.0f, 20.0f);  // a block 100 x 20 after the stretch
  tfxd.tfxd_tahAlignH = TAH_CENTER;
  tfxd.tfxd_tavAlignV = TAV_CENTER;
  auto Pos = [](const CTextEffectData &d) { return std::vector<FLOAT>{d.tfxd_vPos.x, d.tfxd_vPos.y}; };
  // Returns a maker for one side. The inner lambda copies ts, because it is called long after Side
  // has returned and a reference would dangle.
  auto Side = [](TextSide ts) {
    return [=]() {
      CAppearFromSideTextEffect *p = New<CAppearFromSideTextEffect>();
      p->afstfx_tsSide = ts;
      return p;
    };
  };
  // With these alignments the block ends at its anchor. To be just off the right edge its left
  // side is at 640, so the anchor is at 640 + 100 = 740; just below the screen it is at 480 + 20 =
  // 500.
  CTextEffectData tfxdRightDown = tfxd;
  tfxdRightDown.tfxd_tahAlignH = TAH_RIGHT;
  tfxdRightDown.tfxd_tavAlignV = TAV_DOWN;
  // With these alignments the block begins at its anchor, so just above the screen the anchor is
  // at -20, its own height. Half way to 200 that is (-20 + 200) / 2 = 90.
  CTextEffectData tfxdLeftUp = tfxd;
  tfxdLeftUp.tfxd_tahAlignH = TAH_LEFT;
  tfxdLeftUp.tfxd_tavAlignV = TAV_UP;
  const COLOR colMin = 0x10203040UL, colMax = 0xF0E0D0C0UL;
  const std::vector<SKindCase<CTextEffect, CTextEffectData>> akc = {
    {"blend", [&]() {
       // Blend replaces the colour and does not tint it: the grey of the start state has no part
       // in the results. Power 0.5 is expected to match a colLerp weight of 128.
       CBlendTextEffect *p = New<CBlendTextEffect>();
       p->btfx_colMin = colMin;
       p->btfx_colMax = colMax;
       return p;
     }, tfxd, [](const CTextEffectData &d) { return Channels(d.tfxd_colColor); },
     {Channels(colMin), Channels(colLerp(colMin, colMax, 128)), Channels(colMax)}},
    {"rotation", [&]() {
       // The angles are set in degrees, while the state holds radians, and the turn is added to
       // the rotation already there: at power 0.5 it is 180 degrees, so 0.1 + PI.
       CRotationTextEffect *p = New<CRotationTextEffect>();
       p->rtfx_fMinAngle = 90.0f;
       p->rtfx_fMaxAngle = 270.0f;
       return p;
     }, tfxd, [](const CTextEffectData &d) { return std::vector<FLOAT>{d.tfxd_fRotation}; },
     {{0.1f + PI / 2.0f}, {0.1f + PI}, {0.1f + 1.5f * PI}}},
    {"move", [&]() {
       // Power leads from the block's own position to the target: at 0.5 x is 300 + (100 - 300) /
       // 2 = 200 and y is 200 + (50 - 200) / 2 = 125.
       CMoveTextEffect *p = New<CMoveTextEffect>();
       p->mtfx_vMoveToPos = Vector2f(100.0f, 50.0f);
       return p;
     }, tfxd, Pos, {{300.0f, 200.0f}, {200.0f, 125.0f}, {100.0f, 50.0f}}},
    {"stretch", [&]() {
       // The stretch multiplies what the block has. Y goes from 1 * 2 to 1 * 4 by the values set
       // here; X keeps its default range, and the expected 1, 2, 3 from a start of 2 mean factors
       // of 0.5, 1 and 1.5.
       CStretchTextEffect *p = New<CStretchTextEffect>();
       p->stfx_fMinStretchY = 2.0f;
       p->stfx_fMaxStretchY = 4.0f;
       return p;
     }, tfxd, [](const CTextEffectData &d) { return std::vector<FLOAT>{d.tfxd_vStretch.x, d.tfxd_vStretch.y}; },
     {{1.0f, 2.0f}, {2.0f, 3.0f}, {3.0f, 4.0f}}},
    // Centred 100 x 20: just beyond the left edge the anchor is at -50.
    {"from the left", Side(TS_LEFT), tfxd, Pos,
     {{-50.0f, 200.0f}, {125.0f, 200.0f}, {300.0f, 200.0f}}},
    {"from the top, up", Side(TS_TOP), tfxdLeftUp, Pos,
     {{300.0f, -20.0f}, {300.0f, 90.0f}, {300.0f, 200.0f}}},
    {"from the bottom, down", Side(TS_BOTTOM), tfxdRightDown, Pos,
     {{300.0f, 500.0f}, {300.0f, 350.0f}, {300.0f, 200.0f}}},
    {"from the right, right", Side(TS_RIGHT), tfxdRightDown, Pos,
     {{740.0f, 200.0f}, {520.0f, 200.0f}, {300.0f, 200.0f}}},
    {"from no side", [&]() {
       CAppearFromSideTextEffect *p = New<CAppearFromSideTextEffect>();
       // A value outside the named sides, as damaged data could hold. The block must then stay
       // where it is at each power.
       p->afstfx_tsSide = (TextSide)7;
       return p;
     }, tfxd, Pos, {{300.0f, 200.0f}, {300.0f, 200.0f}, {300.0f, 200.0f}}},
  };
  ExpectKindCases(akc);
}

TEST_F(TextEffectKinds, EveryLetterAndBackgroundKindActsAtPowersZeroHalfAndOne) {
  CTextEffectLetter tfxl;
  tfxl.tfxl_iLetterInText = 3;
  tfxl.tfxl_tfxldCurrent.tfxld_vSizeMul = Vector2f(2.0f, 1.0f);
  tfxl.tfxl_tfxldCurrent.tfxld_vOffset = Vector2f(1.0f, 1.0f);
  tfxl.tfxl_tfxldCurrent.tfxld_fRotation = 0.0f;
  // Default and current state are the same, so the expected numbers do not depend on which of the
  // two a kind starts from.
  tfxl.tfxl_tfxldDefault = tfxl.tfxl_tfxldCurrent;
  auto Offset = [](const CTextEffectLetter &l) {
    return std::vector<FLOAT>{l.tfxl_tfxldCurrent.tfxld_vOffset.x, l.tfxl_tfxldCurrent.tfxld_vOffset.y};
  };
  const std::vector<SKindCase<CLetterEffect, CTextEffectLetter>> akcLetters = {
    {"size", []() {
       // The minimum for Y is left at its default, which has to be 1 for the expected 1, 2, 3. X
       // starts at 2 and is multiplied by 0.5, 1 and 1.5.
       CSizeLetterTextEffect *p = New<CSizeLetterTextEffect>();
       p->sltfx_fMinSizeMulX = 0.5f;
       p->sltfx_fMaxSizeMulX = 1.5f;
       p->sltfx_fMaxSizeMulY = 3.0f;
       return p;
     }, tfxl, [](const CTextEffectLetter &l) {
       return std::vector<FLOAT>{l.tfxl_tfxldCurrent.tfxld_vSizeMul.x, l.tfxl_tfxldCurrent.tfxld_vSizeMul.y};
     }, {{1.0f, 1.0f}, {2.0f, 2.0f}, {3.0f, 3.0f}}},
    {"rotation", []() {
       CRotateLetterTextEffect *p = New<CRotateLetterTextEffect>();
       // Only the maximum is set, so the 0 expected at power 0 also pins the default minimum. Half
       // of 180 degrees is PI / 2 in the state.
       p->rltfx_fMaxAngle = 180.0f;
       return p;
     }, tfxl, [](const CTextEffectLetter &l) { return std::vector<FLOAT>{l.tfxl_tfxldCurrent.tfxld_fRotation}; },
     {{0.0f}, {PI / 2.0f}, {PI}}},
    {"move", []() {
       // The offset is added to the (1, 1) the letter starts with: at 0.5 the range gives (0, 10),
       // so (1, 11).
       CMoveLetterTextEffect *p = New<CMoveLetterTextEffect>();
       p->mltfx_vMinOffset = Vector2f(-10.0f, 0.0f);
       p->mltfx_vMaxOffset = Vector2f(10.0f, 20.0f);
       return p;
     }, tfxl, Offset, {{-9.0f, 1.0f}, {1.0f, 11.0f}, {11.0f, 21.0f}}},
    {"screen offset from the left", []() {
       CScreenOffsetAppearLetterTextEffect *p = New<CScreenOffsetAppearLetterTextEffect>();
       // At power 0 the letter is one whole screen width to the left of its place, 1 - 640 = -639;
       // at 0.5 half of that is left, 1 - 320 = -319.
       p->soaltfx_tsSide = TS_LEFT;
       return p;
     }, tfxl, Offset, {{-639.0f, 1.0f}, {-319.0f, 1.0f}, {1.0f, 1.0f}}},
    {"screen offset from the bottom", []() {
       CScreenOffsetAppearLetterTextEffect *p = New<CScreenOffsetAppearLetterTextEffect>();
       // The same along Y with the screen height: 1 + 480, then 1 + 240, then the letter's own
       // offset. X must not move.
       p->soaltfx_tsSide = TS_BOTTOM;
       return p;
     }, tfxl, Offset, {{1.0f, 481.0f}, {1.0f, 241.0f}, {1.0f, 1.0f}}},
    {"colorize", []() {
       CColorizeLetterTextEffect *p = New<CColorizeLetterTextEffect>();
       // A new gradient already has one key, which serves as the start colour. The pushed key at
       // ratio 1 makes the other end, so power runs straight from one colour to the other.
       CStaticStackArray<CColorKeyFrame> &ackf = p->cltfx_gradColor.grad_ackfColorKeyFrames;
       ackf[0].ckf_colColor = 0xFF0000FFUL;
       CColorKeyFrame &ckf = ackf.Push();
       ckf.ckf_fRatio = 1.0f;
       ckf.ckf_colColor = 0x00FF0000UL;
       return p;
     }, tfxl, [](const CTextEffectLetter &l) { return Channels(l.tfxl_tfxldCurrent.tfxld_colColor); },
     {Channels(0xFF0000FFUL), Channels(colLerp(0xFF0000FFUL, 0x00FF0000UL, 128)), Channels(0x00FF0000UL)}},
  };
  ExpectKindCases(akcLetters);

  CTextBcgContext tbc;
  tbc.tbc_fSizeFactor = 2.0f;
  tbc.tbc_colColor = 0xFF808080UL;
  // Fade multiplies the context's colour by its gradient: at power 0 only the top byte falls to 0
  // and the grey stays, at 1 the colour is unchanged.
  const std::vector<SKindCase<CTextBcgFX, CTextBcgContext>> akcBackground = {
    {"fade", []() { return New<CFadeTextBcgFX>(); }, tbc,
     [](const CTextBcgContext &c) { return Channels(c.tbc_colColor); },
     {Channels(0x00808080UL), Channels(colMultiply(0xFF808080UL, colLerp(0x00FFFFFFUL, 0xFFFFFFFFUL, 128))),
      Channels(0xFF808080UL)}},
    {"stretch", []() {
       CStretchTextBcgFX *p = New<CStretchTextBcgFX>();
       // The effect owns its graph, so the default one is deleted before the pointer is
       // overwritten; otherwise it would leak.
       grDeleteGraph(p->stbfx_pgrStretch);
       // The line through these points gives 1, 2 and 3 at the three powers, and it multiplies the
       // starting size factor of 2 to 2, 4 and 6.
       const Vector2f av[] = {Vector2f(0.0f, 1.0f), Vector2f(1.0f, 3.0f)};
       p->stbfx_pgrStretch = grNewGraph<CLinearGraph>(av, (INDEX)2);
       return p;
     }, tbc, [](const CTextBcgContext &c) { return std::vector<FLOAT>{c.tbc_fSizeFactor}; },
     {{2.0f}, {4.0f}, {6.0f}}},
  };
  ExpectKindCases(akcBackground);
}

TEST_F(TextEffectKinds, ARandomSideStartsOffScreenTheSameWayForOneSeed) {
  CAppearFromSideTextEffect *pafs = New<CAppearFromSideTextEffect>();
  pafs->afstfx_tsSide = TS_RANDOM;
  CTextEffectData tfxd;
  tfxd.tfxd_vPos = Vector2f(320.0f, 240.0f);
  tfxd.tfxd_vSize = Vector2f(120.0f, 30.0f);
  tfxd.tfxd_tahAlignH = TAH_CENTER;
  tfxd.tfxd_tavAlignV = TAV_CENTER;
  INDEX ctAbove = 0, ctBelow = 0, ctLeft = 0, ctRight = 0;
  for (INDEX iSeed = 0; iSeed < 64; iSeed++) {
    // Gives the seeds 1, 8, 15 up to 442, enough different ones to see each side come up.
    tfxd.tfxd_iRandom = iSeed * 7 + 1;
    CTextEffectData tfxdFirst = tfxd;
    pafs->ApplyEffect(tfxdFirst, 0.0f);
    // A block is drawn anew each frame from its untouched state, so the same seed has to give the
    // same start each time. If the effect drew a new number per call, the text would jump about
    // while it appears.
    for (INDEX iFrame = 0; iFrame < 3; iFrame++) {
      CTextEffectData tfxdAgain = tfxd;
      pafs->ApplyEffect(tfxdAgain, 0.0f);
      EXPECT_EQ(tfxdAgain.tfxd_vPos, tfxdFirst.tfxd_vPos) << iSeed;
    }
    // The block's box touches the screen at most along an edge.
    const FLOAT x0 = tfxdFirst.tfxd_vPos.x - 60.0f, y0 = tfxdFirst.tfxd_vPos.y - 15.0f;
    // Touching counts as outside, as the effect puts the block exactly at the edge: above the
    // screen, y0 is -30 and y0 + 30 is 0.
    const BOOL bAbove = y0 + 30.0f <= 0.0f, bBelow = y0 >= 480.0f;
    const BOOL bLeft = x0 + 120.0f <= 0.0f, bRight = x0 >= 640.0f;
    EXPECT_TRUE(bAbove || bBelow || bLeft || bRight) << iSeed << ": " << x0 << ", " << y0;
    // The flags count as 0 or 1. They are not exclusive, so a block beyond a corner would count
    // for two sides.
    ctAbove += bAbove;
    ctBelow += bBelow;
    ctLeft += bLeft;
    ctRight += bRight;
  }
  // Seeds spread over the four sides.
  EXPECT_GT(ctAbove, 0);
  EXPECT_GT(ctBelow, 0);
  EXPECT_GT(ctLeft, 0);
  EXPECT_GT(ctRight, 0);
  // A seed at the top of the index range wraps as the table does.
  tfxd.tfxd_iRandom = std::numeric_limits<INDEX>::max();
  // Power 0.5 makes the start position count for half of the result, so a bad table index would
  // show up as a number that is not finite.
  pafs->ApplyEffect(tfxd, 0.5f);
  EXPECT_TRUE(std::isfinite(tfxd.tfxd_vPos.x) && std::isfinite(tfxd.tfxd_vPos.y));
  obDeleteObject(pafs);
}

TEST_F(TextEffectKinds, AScreenOffsetAppearDrawsItsSeedWhenMadeAndKeepsItWhenRead) {
  // The global generator from a known state, as the program seeds it.
  // Another test's thread that is still winding down may draw from the
  // generator between the seeding and the construction: a few tries.
  const SRandomState rsBefore = mth_rsRandom;
  INDEX iExpected = 0;
  CScreenOffsetAppearLetterTextEffect *psoa = nullptr;
  CScreenOffsetAppearLetterTextEffect *psoaNext = nullptr;
  for (INDEX iTry = 0; iTry < 5; iTry++) {
    // The pair of a failed try is deleted before the pointers are set again.
    if (psoa != nullptr) obDeleteObject(psoa);
    if (psoaNext != nullptr) obDeleteObject(psoaNext);
    // Seeds, takes one step to learn the first number, then seeds the same way again, so the first
    // effect made draws just that number and the second one the number after it.
    mthSetRandomSeed(0x12345678UL, 0x9ABCDEF1UL);
    iExpected = (INDEX)mthRandomStep();
    mthSetRandomSeed(0x12345678UL, 0x9ABCDEF1UL);
    psoa = New<CScreenOffsetAppearLetterTextEffect>();
    psoaNext = New<CScreenOffsetAppearLetterTextEffect>();
    // When no try matches, the loop ends with the last pair still alive, and the check after it
    // reports the mismatch.
    if (psoa->soaltfx_iStartRandom == iExpected) break;
  }
  mthSetRandomSeed(rsBefore.rs_ulA, rsBefore.rs_ulB);
  EXPECT_EQ(psoa->soaltfx_iStartRandom, iExpected);
  EXPECT_NE(psoa->soaltfx_iStartRandom, psoaNext->soaltfx_iStartRandom);
  EXPECT_EQ(psoa->soaltfx_tsSide, TS_RANDOM);
  // Only this one is deleted by hand. The configuration takes psoa below and deletes it, while the
  // pointer stays good for the comparisons as long as ptfxc lives.
  obDeleteObject(psoaNext);
  Ptr<CTextEffectConfiguration> ptfxc(New<CTextEffectConfiguration>());
  ptfxc->tfxc_clfxEffects.Add(psoa);
  // Making an effect draws a new seed, and the reader makes one each time. Equal seeds after two
  // reads show that the stored value replaces the drawn one.
  for (INDEX iRead = 0; iRead < 2; iRead++) {
    Ptr<CTextEffectConfiguration> ptfxcRead(ReadBack(ptfxc.Get()));
    ASSERT_NE(ptfxcRead.Get(), nullptr);
    ASSERT_EQ(ptfxcRead->tfxc_clfxEffects.Count(), 1);
    const auto *psoaRead = dynamic_cast<CScreenOffsetAppearLetterTextEffect *>(ptfxcRead->tfxc_clfxEffects[0]);
    ASSERT_NE(psoaRead, nullptr);
    EXPECT_EQ(psoaRead->soaltfx_iStartRandom, psoa->soaltfx_iStartRandom);
    for (INDEX i = 0; i < 8; i++) {
      // The offset follows from the seed and the letter's index, so the read effect must place
      // each letter where the written one does.
      const Vector2f v = psoaRead->GetStartOffset(i);
      EXPECT_EQ(v, psoa->GetStartOffset(i)) << i;
      // Every letter starts beyond an edge on one axis.
      EXPECT_TRUE(std::abs(v.x) == 640.0f || std::abs(v.y) == 480.0f || (v.x == 0.0f && v.y == 0.0f)) << i;
    }
  }
}

TEST_F(TextEffectKinds, AConfigurationWrittenAndReadBackKeepsEverything) {
  Ptr<CTextEffectConfiguration> ptfxc(New<CTextEffectConfiguration>());
  // The values set from here on differ from the defaults of a new configuration, so a field that
  // is not written or not read shows up as its default.
  ptfxc->tfxc_fAppearTime = 0.75f;
  ptfxc->tfxc_fStayTime = 5.0f;
  ptfxc->tfxc_fDisappearTime = 0.25f;
  ptfxc->tfxc_v2fOrigin = Vector2f(100.0f, 400.0f);
  ptfxc->tfxc_vTextRegion = Vector2f(300.0f, 60.0f);
  ptfxc->tfxc_tahAlignmentH = TAH_RIGHT;
  ptfxc->tfxc_tahAlignmentV = TAV_UP;
  ptfxc->tfxc_btBlendType = GFU_BT_ADDALPHA;
  ptfxc->tfxc_bAlphaTest = TRUE;
  ptfxc->tfxc_fAlphaThreshold = 0.25f;
  ptfxc->tfxc_bWordWrap = FALSE;
  ptfxc->tfxc_colTextBackground = 0x80102030UL;
  // Sets the direction and the two factors that follow from it. The read copy is compared with
  // these factors further down.
  ptfxc->tfxc_fiFontInstance.SetShadowDirection(135.0f);
  CBlendTextEffect *pbtfx = New<CBlendTextEffect>();
  pbtfx->btfx_colMin = 0x11223344UL;
  pbtfx->tfx_bActive = FALSE;
  CStretchTextEffect *pstfx = New<CStretchTextEffect>();
  pstfx->stfx_fMaxStretchY = 2.5f;
  // The default life curve is a constant, so a curve of another type shows that the graph itself
  // went through the file. The old one is deleted first, as the effect owns it.
  grDeleteGraph(pstfx->tfx_pgrLifePower);
  // Rises from 0.25 to 0.75, so half way it gives 0.5, which is checked after the read.
  pstfx->tfx_pgrLifePower = grNewGraph<CStepUpGraph>(Vector2f(0.0f, 0.25f), Vector2f(1.0f, 0.75f));
  ptfxc->tfxc_ctfxEffects.Add(pbtfx);
  ptfxc->tfxc_ctfxEffects.Add(pstfx);
  CMoveLetterTextEffect *pml = New<CMoveLetterTextEffect>();
  pml->mltfx_vMaxOffset = Vector2f(7.0f, -8.0f);
  pml->lfx_fLetterDelay = 0.125f;
  CColorizeLetterTextEffect *pcl = New<CColorizeLetterTextEffect>();
  // A second key after the default one. Sampling at its ratio of 0.5 later gives its colour
  // without any blending.
  CColorKeyFrame &ckf = pcl->cltfx_gradColor.grad_ackfColorKeyFrames.Push();
  ckf.ckf_fRatio = 0.5f;
  ckf.ckf_colColor = 0xFF00FF00UL;
  ptfxc->tfxc_clfxEffects.Add(pml);
  ptfxc->tfxc_clfxEffects.Add(pcl);

  Ptr<CTextEffectConfiguration> ptfxcRead(ReadBack(ptfxc.Get()));
  ASSERT_NE(ptfxcRead.Get(), nullptr);
  const CTextEffectConfiguration &c = *ptfxcRead;
  EXPECT_EQ(c.tfxc_fAppearTime, 0.75f);
  EXPECT_EQ(c.tfxc_fStayTime, 5.0f);
  EXPECT_EQ(c.tfxc_fDisappearTime, 0.25f);
  EXPECT_EQ(c.tfxc_v2fOrigin, Vector2f(100.0f, 400.0f));
  EXPECT_EQ(c.tfxc_vTextRegion, Vector2f(300.0f, 60.0f));
  EXPECT_EQ(c.tfxc_tahAlignmentH, TAH_RIGHT);
  EXPECT_EQ(c.tfxc_tahAlignmentV, TAV_UP);
  EXPECT_EQ(c.tfxc_btBlendType, GFU_BT_ADDALPHA);
  EXPECT_TRUE(c.tfxc_bAlphaTest);
  EXPECT_EQ(c.tfxc_fAlphaThreshold, 0.25f);
  EXPECT_FALSE(c.tfxc_bWordWrap);
  EXPECT_EQ(c.tfxc_colTextBackground, 0x80102030u);
  EXPECT_EQ(c.tfxc_fiFontInstance.fi_aShadowDirection, 135.0f);
  EXPECT_EQ(c.tfxc_fiFontInstance.fi_fShadowFactorX, ptfxc->tfxc_fiFontInstance.fi_fShadowFactorX);
  EXPECT_EQ(c.tfxc_fiFontInstance.fi_fShadowFactorY, ptfxc->tfxc_fiFontInstance.fi_fShadowFactorY);
  ASSERT_EQ(c.tfxc_ctfxEffects.Count(), 2);
  // The lists must keep their order as well as their types, as the casts expect the effects at the
  // places where they were added.
  const auto *pbtfxRead = dynamic_cast<CBlendTextEffect *>(c.tfxc_ctfxEffects[0]);
  const auto *pstfxRead = dynamic_cast<CStretchTextEffect *>(c.tfxc_ctfxEffects[1]);
  ASSERT_TRUE(pbtfxRead != nullptr && pstfxRead != nullptr);
  EXPECT_EQ(pbtfxRead->btfx_colMin, 0x11223344u);
  EXPECT_FALSE(pbtfxRead->tfx_bActive);
  EXPECT_EQ(pstfxRead->stfx_fMaxStretchY, 2.5f);
  ASSERT_NE(pstfxRead->tfx_pgrLifePower, nullptr);
  EXPECT_EQ(pstfxRead->tfx_pgrLifePower->mdGetDataType(), mdTypeOf<CStepUpGraph>());
  EXPECT_FLOAT_EQ(pstfxRead->tfx_pgrLifePower->Evaluate(0.5f), 0.5f);
  ASSERT_EQ(c.tfxc_clfxEffects.Count(), 2);
  const auto *pmlRead = dynamic_cast<CMoveLetterTextEffect *>(c.tfxc_clfxEffects[0]);
  const auto *pclRead = dynamic_cast<CColorizeLetterTextEffect *>(c.tfxc_clfxEffects[1]);
  ASSERT_TRUE(pmlRead != nullptr && pclRead != nullptr);
  EXPECT_EQ(pmlRead->mltfx_vMaxOffset, Vector2f(7.0f, -8.0f));
  EXPECT_EQ(pmlRead->lfx_fLetterDelay, 0.125f);
  ASSERT_EQ(pclRead->cltfx_gradColor.grad_ackfColorKeyFrames.Count(), 2);
  EXPECT_EQ(pclRead->cltfx_gradColor.GetColorAt(0.5f), 0xFF00FF00u);

  Ptr<CTextFXBcgConfig> ptfxbc(New<CTextFXBcgConfig>());
  ptfxbc->tfxbc_ctFramesX = 4;
  ptfxbc->tfxbc_fFramePeriod = 0.1f;
  ptfxbc->tfxbc_vOffset = Vector2f(16.0f, -8.0f);
  ptfxbc->tfxbc_fFadeTime = 0.5f;
  ptfxbc->tfxbc_tbtsActiveState = TBTS_FADE_IN;
  ptfxbc->tfxbc_ctbfxEffects.Add(New<CStretchTextBcgFX>());
  ptfxbc->tfxbc_ctbfxEffects.Add(New<CFadeTextBcgFX>());
  Ptr<CTextFXBcgConfig> ptfxbcRead(ReadBack(ptfxbc.Get()));
  ASSERT_NE(ptfxbcRead.Get(), nullptr);
  EXPECT_EQ(ptfxbcRead->tfxbc_ctFramesX, 4);
  // An exact comparison even though 0.1 has no exact binary form: the file must hold the float
  // itself and not a rounded text of it.
  EXPECT_EQ(ptfxbcRead->tfxbc_fFramePeriod, 0.1f);
  EXPECT_EQ(ptfxbcRead->tfxbc_vOffset, Vector2f(16.0f, -8.0f));
  EXPECT_EQ(ptfxbcRead->tfxbc_fFadeTime, 0.5f);
  EXPECT_EQ(ptfxbcRead->tfxbc_tbtsActiveState, TBTS_FADE_IN);
  ASSERT_EQ(ptfxbcRead->tfxbc_ctbfxEffects.Count(), 2);
  EXPECT_NE(dynamic_cast<CStretchTextBcgFX *>(ptfxbcRead->tfxbc_ctbfxEffects[0]), nullptr);
  EXPECT_NE(dynamic_cast<CFadeTextBcgFX *>(ptfxbcRead->tfxbc_ctbfxEffects[1]), nullptr);
}

TEST_F(TextEffectKinds, EditsAndReadsSetTheShadowFromItsDirectionAndTimesThatAreNoNumbersBecomeZero) {
  Ptr<CTextEffectConfiguration> ptfxc(New<CTextEffectConfiguration>());
  // Serves as the measure: its factors come from SetShadowDirection, so the test needs no formula
  // of its own.
  CFontInstance fiExpected;
  fiExpected.SetShadowDirection(90.0f);
  // A direction as an editor or a file leaves it, the factors stale.
  ptfxc->tfxc_fiFontInstance.fi_aShadowDirection = 450.0f;
  ptfxc->tfxc_fiFontInstance.fi_fShadowFactorX = 5.0f;
  ptfxc->tfxc_fAppearTime = std::numeric_limits<FLOAT>::quiet_NaN();
  ptfxc->tfxc_fDisappearTime = -std::numeric_limits<FLOAT>::infinity();
  // The hook that runs after an edit. It mends the values in place: a NaN and an infinite time
  // become 0, while the good stay time keeps its 2.
  ptfxc->mdPostChange();
  EXPECT_EQ(ptfxc->tfxc_fiFontInstance.fi_aShadowDirection, 90.0f);
  EXPECT_EQ(ptfxc->tfxc_fiFontInstance.fi_fShadowFactorX, fiExpected.fi_fShadowFactorX);
  EXPECT_EQ(ptfxc->tfxc_fiFontInstance.fi_fShadowFactorY, fiExpected.fi_fShadowFactorY);
  EXPECT_EQ(ptfxc->tfxc_fAppearTime, 0.0f);
  EXPECT_EQ(ptfxc->tfxc_fStayTime, 2.0f);
  EXPECT_EQ(ptfxc->tfxc_fDisappearTime, 0.0f);

  // Through a file: the stale factors and an infinite stay are mended on reading.
  ptfxc->tfxc_fiFontInstance.fi_aShadowDirection = 180.0f;
  // mdPostChange is not called after these edits, so the mending has to come from the trip through
  // the file.
  ptfxc->tfxc_fiFontInstance.fi_fShadowFactorY = 7.0f;
  ptfxc->tfxc_fStayTime = std::numeric_limits<FLOAT>::infinity();
  Ptr<CTextEffectConfiguration> ptfxcRead(ReadBack(ptfxc.Get()));
  ASSERT_NE(ptfxcRead.Get(), nullptr);
  fiExpected.SetShadowDirection(180.0f);
  EXPECT_EQ(ptfxcRead->tfxc_fiFontInstance.fi_fShadowFactorX, fiExpected.fi_fShadowFactorX);
  EXPECT_EQ(ptfxcRead->tfxc_fiFontInstance.fi_fShadowFactorY, fiExpected.fi_fShadowFactorY);
  EXPECT_EQ(ptfxcRead->tfxc_fStayTime, 0.0f);
  // The renderer counts negative times as 0 too.
  ptfxcRead->tfxc_fAppearTime = -3.0f;
  EXPECT_EQ(ptfxcRead->GetAppearTime(), 0.0f);
}

// Effects of the two hierarchies under names of one length, so a file's
// bytes can turn one into the other.
class CTfxTextOne : public CTextEffect {
public:
  // The writer stores an object under the type it reports, which is how this class's name gets
  // into the bytes that the test changes.
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CTfxTextOne>(); }
  void ApplyEffect(CTextEffectData &, FLOAT) override {}
  CString mdGetName(void) override { return "One"; }
};
// The counterpart on the letter side. It does as little as the other class, so the base is what
// sets the two apart when a list is read.
class CTfxLetter1 : public CLetterEffect {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CTfxLetter1>(); }
  void ApplyEffect(CTextEffectLetter &, FLOAT) override {}
  CString mdGetName(void) override { return "One"; }
};
// Declares both classes with their bases. Without this the reader could not make either of them,
// and a refused file would prove nothing about the list.
constexpr SDeclRecord _adrTextEffectKindsTest[] = {
  mdStruct<CTfxTextOne>("CTfxTextOne").Base("CTextEffect"),
  mdStruct<CTfxLetter1>("CTfxLetter1").Base("CLetterEffect"),
};
// Both names have 11 characters. Replacing one by the other then moves no byte, so any stored
// length or offset still fits and the reader gets as far as the type check.
static_assert(sizeof("CTfxTextOne") == sizeof("CTfxLetter1"));

TEST_F(TextEffectKinds, AListOfEffectsTakesOnlyItsOwnKind) {
  // The text list holds a letter effect once the bytes say so.
  Ptr<CTextEffectConfiguration> ptfxc(New<CTextEffectConfiguration>());
  ptfxc->tfxc_ctfxEffects.Add(New<CTfxTextOne>());
  std::string str = filFuzzObjectBytes(mdTypeOf<CTextEffectConfiguration>(), ptfxc.Get());
  ASSERT_FALSE(str.empty());
  // The unchanged bytes have to read first, so that the refusal below can only come from the
  // swapped name.
  Ptr<CTextEffectConfiguration> ptfxcGood(
    filFuzzReadObject<CTextEffectConfiguration>(reinterpret_cast<const uint8_t *>(str.data()), str.size()));
  resRunPendingResourceTasks();
  ASSERT_NE(ptfxcGood.Get(), nullptr);
  ASSERT_EQ(ptfxcGood->tfxc_ctfxEffects.Count(), 1);
  // "CTfxTextOne" and "CTfxLetter1" share their length.
  size_t ctSwapped = 0;
  // The search goes on from the same place, which is fine because the new name does not contain
  // the old one; each turn removes one occurrence, so the loop ends.
  for (size_t i = str.find("CTfxTextOne"); i != std::string::npos; i = str.find("CTfxTextOne", i)) {
    str.replace(i, 11, "CTfxLetter1");
    ctSwapped++;
  }
  // With nothing swapped the file would still be good, and the test would be about something else.
  ASSERT_GT(ctSwapped, 0u);
  // What a list owns is the file's content: the file is refused.
  Ptr<CTextEffectConfiguration> ptfxcBad(
    filFuzzReadObject<CTextEffectConfiguration>(reinterpret_cast<const uint8_t *>(str.data()), str.size()));
  resRunPendingResourceTasks();
  EXPECT_EQ(ptfxcBad.Get(), nullptr);
}

TEST_F(TextEffectKinds, TheFileTypeIsInTheResourceBrowserWhileItsServiceRuns) {
  // Counts the entries that match in all five strings. With no list, as when the browser's service
  // is not running, the count is 0.
  auto Count = [] {
    INDEX ct = 0;
    const CStaticStackArray<SResourceBrowseInfo> *parbi = resGetBrowseInfo();
    for (INDEX i = 0; parbi != nullptr && i < parbi->Count(); i++) {
      const SResourceBrowseInfo &rbi = (*parbi)[i];
      ct += rbi.rbi_strClass == "CTextEffectConfiguration" && rbi.rbi_strTitle == "Text effect configuration" &&
            rbi.rbi_strFilter == "*.tfx" && rbi.rbi_strCreate == "CTextEffectConfiguration" &&
            rbi.rbi_strName == "Text effect configuration";
    }
    return ct;
  };
  // The browser's service is started and stopped here only if it was not running, so one started
  // elsewhere is left alone. It has to be up before the text effect service, which adds its entry
  // to the list.
  const BOOL bBrowseRan = resGetBrowseInfo() != nullptr;
  if (!bBrowseRan) svcStartResourceBrowseInfo();
  // Compared with the count before and not with fixed numbers, in case an entry is there already.
  const INDEX ctBefore = Count();
  svcStartTextEffect();
  EXPECT_EQ(Count(), ctBefore + 1);
  // Stopping must take out the one entry that starting put in, and it comes before the browser's
  // service ends, while the list still exists to be counted.
  svcStopTextEffect();
  EXPECT_EQ(Count(), ctBefore);
  if (!bBrowseRan) svcStopResourceBrowseInfo();
}

}  // namespace
// Hands the two test classes to the reflection, so that the reader can find them by name.
MD_DECLARE_BLOCK("Engine", "Tests/TextEffectKinds", _adrTextEffectKindsTest);
