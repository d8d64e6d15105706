// The menus' short sounds: the eight channels of the menu state, the
// command sounds of closing screens and the stop when the last one closes.

#include "Game/Tests/Instance/InstanceFixture.h"
#include "Game/Tests/Menus/Framework/TestScreens.h"
#include "Game/Menus/Framework/MenuSounds.h"
#include "Game/Menus/Framework/Palette/MenuResources.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include <gtest/gtest.h>
#include <memory>

using namespace pit;

namespace {

// Plays menu sounds through a started menu state and counts the channels that hold them, with a
// recording sound system in place of real output. SetUp switches the menus on, starts the state
// with its screen and only then puts its own sounds in the select and back slots, since the
// state's start loads the set and would replace them. The tests then play sounds directly, by
// command or by closing screens.
class MenuSounds : public InstanceFixture {
protected:
  std::unique_ptr<CRecordingSoundSystem> ms_prss;
  CMenuState *ms_pmst = nullptr;
  INDEX ms_bMenusOffBefore = 0;
  Ptr<CStaticSound> ms_psndSelect, ms_psndBack;

  void SetUp(void) override {
    InstanceFixture::SetUp();
    ms_bMenusOffBefore = men_bDisableMenuSystem;
    men_bDisableMenuSystem = 0;
    ms_prss = std::make_unique<CRecordingSoundSystem>(Time{0});
    ms_psndSelect = sndtestStaticSound(5.0f);
    ms_psndBack = sndtestStaticSound(5.0f);
    ms_pmst = new CMenuState("CTestScreen", 0.0f, nullptr);
    if_ppi->pi_jsqStates.Append(ms_pmst);
    if_ppi->pi_jsqStates.ProcessFrame();
    // After the state's start, which loads the set from the content.
    menGetResourceSet().mrs_apsndSounds[MSS_SELECT] = ms_psndSelect.Get();
    menGetResourceSet().mrs_apsndSounds[MSS_BACK] = ms_psndBack.Get();
  }
  void TearDown(void) override {
    if_ppi->pi_jsqStates.Clear();
    // The slots and the fixture let go of the sounds before the recording sound system goes.
    menGetResourceSet().mrs_apsndSounds[MSS_SELECT] = nullptr;
    menGetResourceSet().mrs_apsndSounds[MSS_BACK] = nullptr;
    ms_psndSelect = nullptr;
    ms_psndBack = nullptr;
    men_bDisableMenuSystem = ms_bMenusOffBefore;
    menCloseAllScreens();
    menDeleteClosedScreens();
    ms_prss.reset();
    InstanceFixture::TearDown();
  }
  // Goes through the state, so it must not be called after the queue was cleared.
  COwnSoundList &Channels(void) { return ms_pmst->ms_pmsoSound->mso_oslSounds; }
  // The channels playing the sound.
  INDEX CountPlaying(CBaseSound *pbs) {
    INDEX ct = 0;
    for (INDEX i = 0; i < Channels().osl_apscChannels.Count(); i++) {
      CSoundChannel *psc = Channels().osl_apscChannels[i];
      if (psc->IsPlaying() && psc->sc_pbsPlaying.Get() == pbs) ct++;
    }
    return ct;
  }
};

TEST_F(MenuSounds, TheNinthSimultaneousSoundIsDropped) {
  ASSERT_EQ(if_ppi->pi_jsqStates.ssq_pssCurrent, ms_pmst);
  ASSERT_EQ(Channels().osl_apscChannels.Count(), 8);
  std::vector<Ptr<CStaticSound>> apsnd;
  for (INDEX i = 0; i < 9; i++) {
    apsnd.push_back(sndtestStaticSound(5.0f));
    menPlaySound(apsnd.back().Get(), 0);
  }
  // Sounds 0 to 7 fill the eight channels; the ninth finds none free and takes none over.
  for (INDEX i = 0; i < 8; i++) EXPECT_EQ(CountPlaying(apsnd[i].Get()), 1) << i;
  EXPECT_EQ(CountPlaying(apsnd[8].Get()), 0);
  // A free channel takes the next one.
  Channels().osl_apscChannels[3]->Stop();
  menPlaySound(apsnd[8].Get(), 0);
  EXPECT_EQ(CountPlaying(apsnd[8].Get()), 1);
  for (Ptr<CStaticSound> &psnd : apsnd) psnd = nullptr;
  menCloseAllScreens();
}

TEST_F(MenuSounds, OkAndBackHaveTheirSoundsAndOtherCommandsNone) {
  for (INDEX iCommand : {(INDEX)MC_LEFT, (INDEX)MC_NONE, (INDEX)MC_F1}) menPlayCommandSound(iCommand);
  EXPECT_EQ(CountPlaying(ms_psndSelect.Get()) + CountPlaying(ms_psndBack.Get()), 0);
  // A screen closing over another plays its command's sound.
  menPushScreen("CPopupMenuOk", nullptr)->Close(MC_BACK);
  // The state's own screen lies underneath, so the popup is not the last one to close; closing the
  // last would suspend the sounds instead.
  EXPECT_EQ(CountPlaying(ms_psndBack.Get()), 1);
  menPushScreen("CPopupMenuOk", nullptr)->Close(MC_OK);
  EXPECT_EQ(CountPlaying(ms_psndSelect.Get()), 1);
  menPushScreen("CPopupMenuOk", nullptr)->Close(0);
  // Close(0) adds no sound: one select and one back from before, 1 + 1 = 2.
  EXPECT_EQ(CountPlaying(ms_psndSelect.Get()) + CountPlaying(ms_psndBack.Get()), 2);
}

TEST_F(MenuSounds, ClosingTheOnlyScreenStopsTheMenuSoundsWithoutACommandSound) {
  menPlaySound(ms_psndSelect.Get(), 0);
  ms_pmst->ms_pmsoSound->Update(Time{TIM_ONESECOND / 10});
  // Fetched before closing and looked at after: the list is suspended, not destroyed, when the
  // last screen goes.
  CSoundSyncList *pssl = Channels().osl_psslList;
  ASSERT_FALSE(pssl->ssl_bSuspended);
  // With a second screen below, Close(MC_BACK) would play the back sound instead of stopping
  // everything.
  ASSERT_EQ(menGetScreenStack().Count(), 1);
  menGetActiveScreen()->Close(MC_BACK);
  EXPECT_FALSE(menIsAnyScreenOpen());
  EXPECT_TRUE(pssl->ssl_bSuspended);
  EXPECT_EQ(CountPlaying(ms_psndBack.Get()), 0);
}

TEST_F(MenuSounds, OutsideAMenuStateNothingPlays) {
  if_ppi->pi_jsqStates.Clear();
  Ptr<CStaticSound> psnd = sndtestStaticSound(1.0f);
  menPlaySound(psnd.Get(), 0);
  // The one reference is the test's own, so no channel took the sound.
  EXPECT_EQ(psnd->so_ctReferences, 1);
}

}  // namespace
