#pragma once
// A menu state over a screen that counts its handlers' calls, with the
// widget test palette (its frame colours set), the menu sounds of a
// recording sound system, a 640 x 480 client at menu scale 1 and no
// unsafe area, so plain values are pixels. Everything is put back.

#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Framework/Palette/MenuResources.h"
#include "Game/Menus/Framework/MenuSounds.h"
#include "Game/Project/GameConstants.h"
#include "Game/Tests/Instance/InstanceFixture.h"
#include "Game/Tests/Menus/Framework/MenuInputTestSupport.h"
#include "Game/Tests/Menus/WidgetScreen/WidgetTestPalette.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include <memory>

extern FLOAT gfx_fSafeAreaX, gfx_fSafeAreaY;

namespace frt {

// The palette's frame colours, each its own.
#define FRT_MENU_PANEL 0x80102030UL
#define FRT_SIMPLE_PANEL 0x40405060UL
#define FRT_TITLE_HIGHLIGHT 0xFF00FF80UL
#define FRT_TITLE_GLOW 0xFF8000FFUL

// Counts the calls of its handlers: the aux buttons' "Aux<n>_OnClick", a
// widget "Item"'s "Item_OnClick", and the results of a screen above it
// named "" or "Quit".
class CFrameTestScreen : public CMenuScreen {
public:
  INDEX fts_actAux[AUX_BUTTON_COUNT] = {0, 0, 0, 0};
  INDEX fts_ctItemClicks = 0;
  INDEX fts_ctUnnamedYes = 0;
  INDEX fts_ctQuitYes = 0;
  CDataType *mdGetDataType(void) const override;
  void Aux0_OnClick(void) { fts_actAux[0]++; }
  void Aux1_OnClick(void) { fts_actAux[1]++; }
  void Aux2_OnClick(void) { fts_actAux[2]++; }
  void Aux3_OnClick(void) { fts_actAux[3]++; }
  void Item_OnClick(void) { fts_ctItemClicks++; }
  void UnnamedYes(void) { fts_ctUnnamedYes++; }
  void Quit_OnYes(void) { fts_ctQuitYes++; }
};

// Declares the class (anew after the game's types were).
void DeclareFrameTestScreens(void);

class FrameFixture : public pit::InstanceFixture {
protected:
  mit::CKeptMenuInput ff_kmi;
  std::unique_ptr<CWidgetTestPalette> ff_pwtp;
  std::unique_ptr<CRecordingSoundSystem> ff_prss;
  Ptr<CStaticSound> ff_psndError, ff_psndSelect, ff_psndMove;
  CMenuState *ff_pmst = nullptr;
  CFrameTestScreen *ff_pfts = nullptr;
  INDEX ff_bMenusOffWas = 0;
  FLOAT ff_fSafeXWas = 1, ff_fSafeYWas = 1;

  void SetUp(void) override {
    InstanceFixture::SetUp();
    DeclareFrameTestScreens();
    ff_bMenusOffWas = men_bDisableMenuSystem;
    men_bDisableMenuSystem = 0;
    ff_fSafeXWas = gfx_fSafeAreaX, ff_fSafeYWas = gfx_fSafeAreaY;
    gfx_fSafeAreaX = gfx_fSafeAreaY = 1.0f;
    ff_pwtp = std::make_unique<CWidgetTestPalette>();
    CMenuPalette *pmp = ff_pwtp->wtp_pmp.Get();
    pmp->mp_colMenuPanel = FRT_MENU_PANEL;
    pmp->mp_colSimpleMenuPanel = FRT_SIMPLE_PANEL;
    pmp->mp_colMenuTitleHightlight = FRT_TITLE_HIGHLIGHT;
    pmp->mp_colMenuTitleGlow = FRT_TITLE_GLOW;
    ff_prss = std::make_unique<CRecordingSoundSystem>(Time{0});
    ff_psndError = sndtestStaticSound(5.0f);
    ff_psndSelect = sndtestStaticSound(5.0f);
    ff_psndMove = sndtestStaticSound(5.0f);
    ff_pmst = new CMenuState("CFrameTestScreen", 0.0f, nullptr);
    if_ppi->pi_jsqStates.Append(ff_pmst);
    if_ppi->pi_jsqStates.ProcessFrame();
    // After the state's start, which may load the menus' own.
    menGetResourceSet().mrs_apsndSounds[MSS_ERROR] = ff_psndError.Get();
    menGetResourceSet().mrs_apsndSounds[MSS_SELECT] = ff_psndSelect.Get();
    menGetResourceSet().mrs_apsndSounds[MSS_MOVE] = ff_psndMove.Get();
    if_ppi->pi_bStartedUp = TRUE;
    ff_pfts = dynamic_cast<CFrameTestScreen *>(menGetActiveScreen());
    ASSERT_NE(ff_pfts, nullptr);
    ff_pfts->ms_vClientSize = Vector2l(640, 480);
  }
  void TearDown(void) override {
    if_ppi->pi_jsqStates.Clear();
    menCloseAllScreens();
    menDeleteClosedScreens();
    for (INDEX iSlot : {MSS_ERROR, MSS_SELECT, MSS_MOVE}) menGetResourceSet().mrs_apsndSounds[iSlot] = nullptr;
    ff_psndError = ff_psndSelect = ff_psndMove = nullptr;
    ff_prss.reset();
    InstanceFixture::TearDown();
    ff_pwtp.reset();
    gfx_fSafeAreaX = ff_fSafeXWas, gfx_fSafeAreaY = ff_fSafeYWas;
    men_bDisableMenuSystem = ff_bMenusOffWas;
  }
  // The sound's channels playing now.
  INDEX CountPlaying(CBaseSound *pbs) {
    COwnSoundList &osl = ff_pmst->ms_pmsoSound->mso_oslSounds;
    INDEX ct = 0;
    for (INDEX i = 0; i < osl.osl_apscChannels.Count(); i++) {
      CSoundChannel *psc = osl.osl_apscChannels[i];
      if (psc->IsPlaying() && psc->sc_pbsPlaying.Get() == pbs) ct++;
    }
    return ct;
  }
};

}  // namespace frt
