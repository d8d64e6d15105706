#pragma once
// A text effect configuration (a ".tfx" file) and a background
// configuration from outside bytes, for the fuzz entry point and the test
// that runs its seeds. The bytes are a 32-bit little-endian length, that
// many bytes of the text effect configuration and the background
// configuration in the rest; each is read as a metadata file. Whatever the
// bytes, a read configuration has finite phase times, its lists hold only
// effects of their own hierarchy, it reads back the same once written, and
// a queue with its texts and background draws frame after frame on the
// dummy device.

#include "Engine/Rendering/Fuzz/FuzzDummyDevice.h"
#include "Game/Hud/TextEffects/TextEffectConfigs.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Text/Font.h"
#include "Engine/Rendering/Text/TextQueue.h"
#include "Game/Hud/TextEffects/BackgroundEffects.h"
#include "Game/Hud/TextEffects/LetterEffectKinds.h"
#include "Game/Hud/TextEffects/TextEffectKinds.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

// The program's types, declared once.
inline void tfxFuzzDeclareTypes(void) {
  static const bool bDeclared = [] {
    mdDeclareBuiltinTypes();
    for (const char *strModule : {"Core", "Engine", "Input", "BrovikVimo_Project"}) mdDeclareModuleBlocks(strModule);
    return true;
  }();
  (void)bDeclared;
}

// Whether every entry of an effect list is null or of the hierarchy.
template<class T> BOOL tfxFuzzListHolds(const CDynamicContainer<T> &c) {
  for (INDEX i = 0; i < c.Count(); i++) {
    if (c[i] != nullptr && !mdIsDerivedFrom(c[i]->mdGetDataType(), mdTypeOf<T>())) return FALSE;
  }
  return TRUE;
}

// Checks a read text effect configuration and that it reads back the same.
inline void tfxFuzzCheckConfiguration(CTextEffectConfiguration &tfxc) {
  for (FLOAT f : {tfxc.tfxc_fAppearTime, tfxc.tfxc_fStayTime, tfxc.tfxc_fDisappearTime}) FUZZ_CHECK(std::isfinite(f));
  FUZZ_CHECK(tfxFuzzListHolds(tfxc.tfxc_ctfxEffects));
  FUZZ_CHECK(tfxFuzzListHolds(tfxc.tfxc_clfxEffects));
  const std::string strAgain = filFuzzObjectBytes(mdTypeOf<CTextEffectConfiguration>(), &tfxc);
  if (strAgain.empty()) return;
  Ptr<CTextEffectConfiguration> ptfxcAgain(filFuzzReadObject<CTextEffectConfiguration>(
    reinterpret_cast<const uint8_t *>(strAgain.data()), strAgain.size()));
  FUZZ_CHECK(ptfxcAgain.Get() != nullptr);
  FUZZ_CHECK(ptfxcAgain->tfxc_fAppearTime == tfxc.tfxc_fAppearTime);
  FUZZ_CHECK(ptfxcAgain->tfxc_fStayTime == tfxc.tfxc_fStayTime);
  FUZZ_CHECK(ptfxcAgain->tfxc_fDisappearTime == tfxc.tfxc_fDisappearTime);
  FUZZ_CHECK(ptfxcAgain->tfxc_ctfxEffects.Count() == tfxc.tfxc_ctfxEffects.Count());
  FUZZ_CHECK(ptfxcAgain->tfxc_clfxEffects.Count() == tfxc.tfxc_clfxEffects.Count());
}

// Runs the bytes; FALSE when they hold neither configuration.
inline BOOL tfxFuzzConfigurations(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes < 4) return FALSE;
  const ULONG ulFirst = (ULONG)pubData[0] | (ULONG)pubData[1] << 8 | (ULONG)pubData[2] << 16 | (ULONG)pubData[3] << 24;
  const size_t ctFirst = std::min((size_t)ulFirst, ctBytes - 4);
  Ptr<CTextEffectConfiguration> ptfxc(filFuzzReadObject<CTextEffectConfiguration>(pubData + 4, ctFirst));
  Ptr<CTextFXBcgConfig> ptfxbc(filFuzzReadObject<CTextFXBcgConfig>(pubData + 4 + ctFirst, ctBytes - 4 - ctFirst));
  // Damaged files may name others to load: those loads end here.
  resRunPendingResourceTasks();
  if (ptfxc.Get() == nullptr && ptfxbc.Get() == nullptr) return FALSE;
  Ptr<CFont> pfnt(fntCreateBuiltInFont());
  if (ptfxc.Get() != nullptr) {
    tfxFuzzCheckConfiguration(*ptfxc);
    // Letters are laid out and drawn only with a font.
    if (ptfxc->tfxc_fiFontInstance.GetFont() == nullptr) ptfxc->tfxc_fiFontInstance.SetFont(pfnt.Get());
  }
  if (ptfxbc.Get() != nullptr) {
    FUZZ_CHECK(tfxFuzzListHolds(ptfxbc->tfxbc_ctbfxEffects));
    // The background is drawn only with a texture.
    if (ptfxbc->tfxbc_ptxTexture.Get() == nullptr) {
      ptfxbc->tfxbc_ptxTexture = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    }
  }

  {
    SFuzzDummyDevice fdd;
    const Time tmBefore = tim_tmCurrentTime;
    const Time tmStart{1000 * TIM_ONESECOND};
    timSetCurrentTime(tmStart);
    {
      CTextQueue tq;
      tq.SetText(ptfxc, ptfxbc.Get(), "Fuzzed text\nof two lines", FALSE);
      if (ptfxc.Get() != nullptr) tq.AddText(ptfxc, "Forever", TRUE);
      const QuatVect qv(Quaternion::Identity(), Vector3f(0.0f, 0.0f, -5.0f));
      for (DOUBLE dSeconds : {0.0, 0.3, 1.0, 2.9, 5.0, 100.0}) {
        timSetCurrentTime(tmStart + Time{(SQUAD)(dSeconds * (DOUBLE)TIM_ONESECOND)});
        tq.RenderTexts2D(TRUE);
        tq.RenderTexts3D(qv, Box3f(-3.2f, -2.4f, 0.0f, 3.2f, 2.4f, 0.0f), dSeconds > 1.0, TRUE, FALSE);
        FUZZ_CHECK(tq.tq_tbtsBackFXState >= TBTS_NONE && tq.tq_tbtsBackFXState <= TBTS_FADE_OUT);
      }
      // The stay-forever text stays.
      if (ptfxc.Get() != nullptr) FUZZ_CHECK(tq.tq_cTexts.Count() >= 1);
    }
    timSetCurrentTime(tmBefore);
  }
  if (ptfxc.Get() != nullptr && ptfxc->tfxc_fiFontInstance.GetFont() == pfnt.Get()) {
    ptfxc->tfxc_fiFontInstance.SetFont(nullptr);
  }
  return TRUE;
}

// The bytes of the two configurations, as the entry point takes them.
inline std::string tfxFuzzBytes(const std::string &strConfiguration, const std::string &strBackground) {
  const ULONG ul = (ULONG)strConfiguration.size();
  std::string str;
  for (INDEX i = 0; i < 4; i++) str.push_back((char)(ul >> (8 * i) & 0xFF));
  return str + strConfiguration + strBackground;
}

// A text effect configuration with every kind of effect, its members off
// their defaults.
inline Ptr<CTextEffectConfiguration> tfxFuzzSeedConfiguration(void) {
  Ptr<CTextEffectConfiguration> ptfxc(new (mdTypeOf<CTextEffectConfiguration>()) CTextEffectConfiguration);
  ptfxc->tfxc_fAppearTime = 0.75f;
  ptfxc->tfxc_fStayTime = 1.25f;
  ptfxc->tfxc_fDisappearTime = 0.25f;
  ptfxc->tfxc_v2fOrigin = Vector2f(100.0f, 400.0f);
  ptfxc->tfxc_vTextRegion = Vector2f(300.0f, 60.0f);
  ptfxc->tfxc_tahAlignmentH = TAH_LEFT;
  ptfxc->tfxc_tahAlignmentV = TAV_DOWN;
  ptfxc->tfxc_btBlendType = GFU_BT_ADDALPHA;
  ptfxc->tfxc_bAlphaTest = TRUE;
  ptfxc->tfxc_fAlphaThreshold = 0.25f;
  ptfxc->tfxc_bWordWrap = FALSE;
  ptfxc->tfxc_colTextBackground = 0x80102030UL;
  ptfxc->tfxc_fiFontInstance.SetShadowDirection(135.0f);
  CBlendTextEffect *pbtfx = new (mdTypeOf<CBlendTextEffect>()) CBlendTextEffect;
  pbtfx->btfx_colMin = 0x11223344UL;
  pbtfx->btfx_colMax = 0x55667788UL;
  CRotationTextEffect *prtfx = new (mdTypeOf<CRotationTextEffect>()) CRotationTextEffect;
  prtfx->rtfx_fMinAngle = -30.0f;
  prtfx->rtfx_fMaxAngle = 45.0f;
  prtfx->tfx_bActive = FALSE;
  CMoveTextEffect *pmtfx = new (mdTypeOf<CMoveTextEffect>()) CMoveTextEffect;
  pmtfx->mtfx_vMoveToPos = Vector2f(12.0f, 34.0f);
  CStretchTextEffect *pstfx = new (mdTypeOf<CStretchTextEffect>()) CStretchTextEffect;
  pstfx->stfx_fMinStretchX = 0.25f;
  pstfx->stfx_fMaxStretchY = 2.5f;
  CAppearFromSideTextEffect *pafs = new (mdTypeOf<CAppearFromSideTextEffect>()) CAppearFromSideTextEffect;
  pafs->afstfx_tsSide = TS_RANDOM;
  grDeleteGraph(pafs->tfx_pgrLifePower);
  const Vector2f avLife[] = {Vector2f(0.0f, 1.0f), Vector2f(0.5f, 0.5f), Vector2f(1.0f, 1.0f)};
  pafs->tfx_pgrLifePower = grNewGraph<CLinearGraph>(avLife, (INDEX)3);
  for (CTextEffect *ptfx : std::initializer_list<CTextEffect *>{pbtfx, prtfx, pmtfx, pstfx, pafs}) {
    ptfxc->tfxc_ctfxEffects.Add(ptfx);
  }
  CSizeLetterTextEffect *psl = new (mdTypeOf<CSizeLetterTextEffect>()) CSizeLetterTextEffect;
  psl->sltfx_fMinSizeMulX = 0.5f;
  psl->sltfx_fMaxSizeMulY = 3.0f;
  psl->lfx_fLetterDelay = 0.125f;
  CRotateLetterTextEffect *prl = new (mdTypeOf<CRotateLetterTextEffect>()) CRotateLetterTextEffect;
  prl->rltfx_fMaxAngle = 90.0f;
  CMoveLetterTextEffect *pml = new (mdTypeOf<CMoveLetterTextEffect>()) CMoveLetterTextEffect;
  pml->mltfx_vMinOffset = Vector2f(-5.0f, 6.0f);
  pml->mltfx_vMaxOffset = Vector2f(7.0f, -8.0f);
  CScreenOffsetAppearLetterTextEffect *psoa =
    new (mdTypeOf<CScreenOffsetAppearLetterTextEffect>()) CScreenOffsetAppearLetterTextEffect;
  psoa->soaltfx_iStartRandom = 4242;
  psoa->soaltfx_tsSide = TS_BOTTOM;
  CColorizeLetterTextEffect *pcl = new (mdTypeOf<CColorizeLetterTextEffect>()) CColorizeLetterTextEffect;
  CColorKeyFrame &ckf = pcl->cltfx_gradColor.grad_ackfColorKeyFrames.Push();
  ckf.ckf_fRatio = 0.5f;
  ckf.ckf_colColor = 0xFF00FF00UL;
  for (CLetterEffect *plfx : std::initializer_list<CLetterEffect *>{psl, prl, pml, psoa, pcl}) {
    ptfxc->tfxc_clfxEffects.Add(plfx);
  }
  return ptfxc;
}

// A background configuration with both kinds of effect.
inline Ptr<CTextFXBcgConfig> tfxFuzzSeedBackground(void) {
  Ptr<CTextFXBcgConfig> ptfxbc(new (mdTypeOf<CTextFXBcgConfig>()) CTextFXBcgConfig);
  ptfxbc->tfxbc_ctFramesX = 4;
  ptfxbc->tfxbc_ctFramesY = 2;
  ptfxbc->tfxbc_fFramePeriod = 0.1f;
  ptfxbc->tfxbc_vOffset = Vector2f(16.0f, -8.0f);
  ptfxbc->tfxbc_fStretch = 0.75f;
  ptfxbc->tfxbc_fFadeTime = 0.5f;
  ptfxbc->tfxbc_tbtsActiveState = TBTS_FADE_IN;
  ptfxbc->tfxbc_ctbfxEffects.Add(new (mdTypeOf<CFadeTextBcgFX>()) CFadeTextBcgFX);
  CStretchTextBcgFX *pstb = new (mdTypeOf<CStretchTextBcgFX>()) CStretchTextBcgFX;
  grDeleteGraph(pstb->stbfx_pgrStretch);
  pstb->stbfx_pgrStretch = grNewGraph<CStepUpGraph>(Vector2f(0.0f, 0.5f), Vector2f(1.0f, 1.0f));
  ptfxbc->tfxbc_ctbfxEffects.Add(pstb);
  return ptfxbc;
}

// The seed: both configurations of the two above.
inline std::string tfxFuzzSeed(void) {
  Ptr<CTextEffectConfiguration> ptfxc = tfxFuzzSeedConfiguration();
  Ptr<CTextFXBcgConfig> ptfxbc = tfxFuzzSeedBackground();
  return tfxFuzzBytes(filFuzzObjectBytes(mdTypeOf<CTextEffectConfiguration>(), ptfxc.Get()),
                      filFuzzObjectBytes(mdTypeOf<CTextFXBcgConfig>(), ptfxbc.Get()));
}
