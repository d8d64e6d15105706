// The messages element of the local player's HUD: the use prompt, the
// analysing notice with the message to open afterwards, and the
// information sound on the owner's general sound sources.

#include "Game/Tests/Player/World/PlayerWorldSupport.h"
#include "Game/Hud/Core/HudElementParams.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Hud/Elements/Messages/MessagesHudElement.h"
#include "Game/Player/Inventory/OrvantaMessageData.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Sources/SoundFlags.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include <gtest/gtest.h>
#include <set>

namespace {

class MessagesHudElement : public PlayerWorldFixture {
protected:
  CPlayerPuppetEntity *mhe_ppup = nullptr;
  CVQ1MessagesHudElement *mhe_pvq1he = nullptr;
  Ptr<CBaseSound> mhe_pbsInfo;

  void SetUp() override {
    PlayerWorldFixture::SetUp();
    // A database of the test's own, so that its sound stays here.
    hudSetElementsParamsDatabase(nullptr);
    mhe_ppup = AddLocalPlayer();
    ASSERT_NE(mhe_ppup, nullptr);
    mhe_pvq1he = mhe_ppup->en_pheVQ1MessagesHudElement;
    ASSERT_NE(mhe_pvq1he, nullptr);
    ASSERT_NE(mhe_pvq1he->GetParams(), nullptr);
    mhe_pbsInfo = sndtestStaticSound(1.0f).Get();
    mhe_pvq1he->GetParams()->hep_pbsInfoSound = mhe_pbsInfo;
  }
  void TearDown() override {
    mhe_pbsInfo = nullptr;
    hudSetElementsParamsDatabase(nullptr);
    PlayerWorldFixture::TearDown();
  }
  // The player's general sources now playing the information sound.
  std::set<CSoundSource *> SourcesPlayingInfo(void) {
    std::set<CSoundSource *> apss;
    for (CSoundSource *pss : {mhe_ppup->en_pss0.Get(), mhe_ppup->en_pss1.Get(), mhe_ppup->en_pss2.Get(),
                              mhe_ppup->en_pss3.Get()}) {
      if (pss == nullptr) continue;
      const CSoundChannel *psc = pss->ss_pscChannel;
      if (psc->sc_pbsPlaying.Get() == mhe_pbsInfo.Get() && psc->sc_ulFlags == SCF_LOCAL) apss.insert(pss);
    }
    return apss;
  }
  static Ptr<COrvantaMessageData> NewMessage(void) {
    return Ptr<COrvantaMessageData>(new (mdTypeOf<COrvantaMessageData>()) COrvantaMessageData);
  }
};

}  // namespace

TEST_F(MessagesHudElement, AnnouncementsRestartTheNoticeAndKeepTheLastGivenMessage) {
  Ptr<COrvantaMessageData> pnmdFirst = NewMessage();
  const SLONG ctRefsAlone = pnmdFirst->so_ctReferences;
  mhe_pvq1he->ShowAnalyzing(pnmdFirst.Get());
  EXPECT_EQ(mhe_pvq1he->he_tmAnalyzeEnd.value, prjGetCurrentTime().value + 2 * TIM_ONESECOND);
  EXPECT_EQ(pnmdFirst->so_ctReferences, ctRefsAlone + 1);
  Ticks(10);
  // Without a message the pending one stays; the two seconds start again.
  mhe_pvq1he->ShowAnalyzing(nullptr);
  EXPECT_EQ(mhe_pvq1he->he_tmAnalyzeEnd.value, prjGetCurrentTime().value + 2 * TIM_ONESECOND);
  EXPECT_EQ(mhe_pvq1he->he_pnmdOpenAfterAnalyzing.Get(), pnmdFirst.Get());
  // Another message takes the place of the first, which is let go.
  Ptr<COrvantaMessageData> pnmdSecond = NewMessage();
  mhe_pvq1he->ShowAnalyzing(pnmdSecond.Get());
  EXPECT_EQ(mhe_pvq1he->he_pnmdOpenAfterAnalyzing.Get(), pnmdSecond.Get());
  EXPECT_EQ(pnmdFirst->so_ctReferences, ctRefsAlone);
}

TEST_F(MessagesHudElement, TwoQuickAnnouncementsSoundOnTwoSources) {
  mhe_pvq1he->ShowAnalyzing(nullptr);
  EXPECT_EQ(SourcesPlayingInfo().size(), 1u);
  mhe_pvq1he->ShowAnalyzing(nullptr);
  EXPECT_EQ(SourcesPlayingInfo().size(), 2u);
}

TEST_F(MessagesHudElement, TheSoundIsOnlyForTheLocalPlayersPuppet) {
  CHUD *phud = mhe_ppup->en_hhudHeadUpDisplay.Get();
  ASSERT_NE(phud, nullptr);
  // Owned by nobody, or by a puppet that no local player drives.
  phud->hud_henOwner = nullptr;
  mhe_pvq1he->PlayInfoSound();
  EXPECT_TRUE(SourcesPlayingInfo().empty());
  CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(mhe_ppup->en_henBrain.Get());
  ASSERT_NE(pbr, nullptr);
  const INDEX iPlayer = pbr->en_iPlayer;
  pbr->en_iPlayer = 3;
  phud->hud_henOwner = mhe_ppup;
  mhe_pvq1he->PlayInfoSound();
  EXPECT_TRUE(SourcesPlayingInfo().empty());
  pbr->en_iPlayer = iPlayer;
  // Without a sound nothing plays, and the notice still shows.
  mhe_pvq1he->GetParams()->hep_pbsInfoSound = nullptr;
  mhe_pvq1he->ShowAnalyzing(nullptr);
  EXPECT_TRUE(SourcesPlayingInfo().empty());
  EXPECT_NE(mhe_pvq1he->he_tmAnalyzeEnd.value, 0);
}

TEST_F(MessagesHudElement, TheUsePromptStaysHalfASecondAndIgnoresEmptyTexts) {
  mhe_pvq1he->ShowUseMessage("E to Use");
  const Time tmEnd = mhe_pvq1he->he_tmUseEnd;
  EXPECT_EQ(tmEnd.value, prjGetCurrentTime().value + TIM_ONESECOND / 2);
  Ticks(2);
  mhe_pvq1he->ShowUseMessage("");
  EXPECT_STREQ(mhe_pvq1he->he_strUseMessage.ConstData(), "E to Use");
  EXPECT_EQ(mhe_pvq1he->he_tmUseEnd.value, tmEnd.value);
}

TEST_F(MessagesHudElement, ACenterMessageShowsForItsLengthAndSoundsWhenAsked) {
  mhe_pvq1he->ShowCenterMessage("Hello", Time{3 * TIM_ONESECOND}, FALSE);
  EXPECT_STREQ(mhe_pvq1he->he_strCenterMessage.ConstData(), "Hello");
  EXPECT_EQ(mhe_pvq1he->he_tmCenterMessageEnd.value, prjGetCurrentTime().value + 3 * TIM_ONESECOND);
  EXPECT_TRUE(SourcesPlayingInfo().empty());
  mhe_pvq1he->ShowCenterMessage("Hello", Time{0}, TRUE);
  EXPECT_EQ(SourcesPlayingInfo().size(), 1u);
}
