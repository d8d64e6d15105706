// The option rows' sounds on the channels of a menu state: the OK sound for
// a toggle the user makes and for a step of the choice, none for a silent
// change or a step with nothing to step to.
#include "Game/Tests/Instance/InstanceFixture.h"
#include "Game/Menus/Widgets/CheckboxWidget.h"
#include "Game/Menus/Widgets/MultichoiceWidget.h"
#include "Game/Menus/Framework/MenuSounds.h"
#include "Game/Menus/Framework/Palette/MenuResources.h"
#include "Game/States/MenuState.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

class OptionSounds : public pit::InstanceFixture {
protected:
  std::unique_ptr<CRecordingSoundSystem> os_prss;
  CMenuState *os_pmst = nullptr;
  Ptr<CStaticSound> os_psndSelect;

  void SetUp(void) override {
    InstanceFixture::SetUp();
    os_prss = std::make_unique<CRecordingSoundSystem>(Time{0});
    os_psndSelect = sndtestStaticSound(5.0f);
    os_pmst = new CMenuState("CMenuScreen", 0.0f, nullptr);
    if_ppi->pi_jsqStates.Append(os_pmst);
    if_ppi->pi_jsqStates.ProcessFrame();
    // After the state's start, which loads the set from the content.
    menGetResourceSet().mrs_apsndSounds[MSS_SELECT] = os_psndSelect.Get();
  }
  void TearDown(void) override {
    if_ppi->pi_jsqStates.Clear();
    menGetResourceSet().mrs_apsndSounds[MSS_SELECT] = nullptr;
    os_psndSelect = nullptr;
    menCloseAllScreens();
    menDeleteClosedScreens();
    os_prss.reset();
    InstanceFixture::TearDown();
  }
  // The channels playing the OK sound; stops them for the next count.
  INDEX TakeSelectSounds(void) {
    COwnSoundList &osl = os_pmst->ms_pmsoSound->mso_oslSounds;
    INDEX ct = 0;
    for (INDEX i = 0; i < osl.osl_apscChannels.Count(); i++) {
      CSoundChannel *psc = osl.osl_apscChannels[i];
      if (psc->IsPlaying() && psc->sc_pbsPlaying.Get() == os_psndSelect.Get()) {
        ct++;
        psc->Stop();
      }
    }
    return ct;
  }
};

TEST_F(OptionSounds, AUsersChangePlaysTheOkSoundOnceAndASilentOneNone) {
  std::unique_ptr<CCheckboxWidget> pcw(new CCheckboxWidget);
  pcw->Toggle();
  EXPECT_EQ(TakeSelectSounds(), 1);
  EXPECT_TRUE(pcw->OnCommandPressed(MC_OK, 0));
  EXPECT_EQ(TakeSelectSounds(), 1);
  pcw->SetChecked(TRUE, TRUE, MC_OK);
  pcw->SetChecked(FALSE, FALSE, MC_NONE);
  EXPECT_EQ(TakeSelectSounds(), 0);

  std::unique_ptr<CMultichoiceWidget> pmcw(new CMultichoiceWidget);
  pmcw->StepChoice(+1);  // nothing to step to
  EXPECT_EQ(TakeSelectSounds(), 0);
  pmcw->wid_amiItems.Push().mci_strText = "A";
  pmcw->wid_amiItems.Push().mci_strText = "B";
  pmcw->OnCommandPressed(MC_RIGHT, 0);
  EXPECT_EQ(TakeSelectSounds(), 1);
  EXPECT_EQ(pmcw->wid_iSelectedItem, 0);
}

}  // namespace
