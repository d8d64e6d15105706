// The subtitles the HUD shows: the current cues of the heard sounds with a
// track (within their audible distance, local sounds only for their owner),
// the voice message's subtitle until it ends, the profile's option that
// hides them, and the text drawn centred over the common filter.
#include "Game/Tests/Hud/Elements/Texts/TextElementsSupport.h"
#include "Game/Tests/Player/World/PlayerWorldSupport.h"
#include "Game/Hud/Elements/Texts/SubtitlesHudElement.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Sound/Resources/Subtitles/SoundSubtitles.h"
#include "Engine/Sound/Sources/SoundSources.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Every voice has played this long.
DOUBLE sht_dPlayedSeconds = 0.0;
// The index is ignored, so one number sets the position of every voice. Seconds are scaled to
// engine time units: 0.5 gives half of TIM_ONESECOND.
Time PlayedSeconds(INDEX) { return Time{(SQUAD)(sht_dPlayedSeconds * (DOUBLE)TIM_ONESECOND)}; }

// Start and stop are in seconds of the sound's own playing time. Each string becomes a line of its
// own in the cue, so {"Two", "lines"} is one cue of two lines.
void AddCue(CSoundSubtitles &ss, FLOAT fStart, FLOAT fStop, std::initializer_list<const char *> astrLines) {
  CSubtitleItem &si = ss.ss_asiSubtitles.Push();
  si.si_fTimeStart = fStart;
  si.si_fTimeStop = fStop;
  for (const char *strLine : astrLines) si.si_astrLines.Push() = strLine;
}

// Calls hudCollectSubtitles directly, without a HUD or a player. A test starts sounds with Play,
// sets sht_dPlayedSeconds to choose the moment, and compares the text from Collected.
class SubtitlesCollected : public GameTypesFixture {
protected:
  std::unique_ptr<CRecordingSoundSystem> sc_prss;
  // Filled by Play and deleted in TearDown, so tests must not delete these sources themselves.
  std::vector<CSoundSource *> sc_apss;
  Ptr<CStaticSound> sc_pssTrack;  // with cues
  Ptr<CStaticSound> sc_pssPlain;  // without a track

  void SetUp() override {
    GameTypesFixture::SetUp();
    sc_prss = std::make_unique<CRecordingSoundSystem>();
    sndSetSourcePlayedTimeSource(PlayedSeconds);
    // The clock is a global that outlives a test, so the last value of the test before must be
    // cleared.
    sht_dPlayedSeconds = 0.0;
    sc_pssTrack = sndtestStaticSound(10.0f);
    sc_pssTrack->bs_pssSubtitles = memNewTypedObject<CSoundSubtitles>(mdTypeOf<CSoundSubtitles>());
    // The first two cues overlap from 1.0 to 1.5 s, and nothing is current between 2.0 and 5.0 s
    // or after 6.0 s. The tests rely on these gaps and on the overlap.
    AddCue(*sc_pssTrack->bs_pssSubtitles, 0.5f, 1.5f, {"Hello"});
    AddCue(*sc_pssTrack->bs_pssSubtitles, 1.0f, 2.0f, {"Two", "lines"});
    AddCue(*sc_pssTrack->bs_pssSubtitles, 5.0f, 6.0f, {"Late"});
    sc_pssPlain = sndtestStaticSound(10.0f);
  }
  void TearDown() override {
    // The sources go first, while the sounds they play and the sound system still exist. The
    // system goes last.
    for (CSoundSource *pss : sc_apss) pss->DeleteSubtree();
    sc_pssTrack = nullptr;
    sc_pssPlain = nullptr;
    sndSetSourcePlayedTimeSource(nullptr);
    sc_prss.reset();
  }
  // A source at the position heard up to 8 m away, playing the sound.
  CSoundChannel &Play(CStaticSound *pss, const Vector3f &vPos, ULONG ulFlags) {
    CSoundSource *pssSource = new (sndGetSoundSourceDataType()) CSoundSource;
    CSoundSource::Setup(pssSource, nullptr, nullptr, QuatVect(Quaternion::Identity(), vPos), 2.0f, 8.0f);
    pssSource->Play(pss, ulFlags);
    sc_apss.push_back(pssSource);
    // Handing out the channel lets a test change its flags or owner, or stop it, after playing has
    // begun.
    return *pssSource->ss_pscChannel;
  }
  CString Collected(const Vector3f &vListener, const CEntity *penListener = nullptr) const {
    CString str;
    hudCollectSubtitles(str, sc_prss->rss_ssl, penListener, vListener);
    return str;
  }
};

}  // namespace

TEST_F(SubtitlesCollected, TheCurrentCuesOfASoundFollowOneAnotherTheLinesOfOneCueJoined) {
  Play(sc_pssTrack.Get(), Vector3f(5, 0, 0), SCF_3D);
  const struct {
    DOUBLE dPlayed;
    const char *strExpected;
  } aCases[] = {
    {0.2, ""}, {0.5, "Hello"}, {1.2, "HelloTwo\nlines"}, {1.75, "Two\nlines"}, {3.0, ""}, {5.5, "Late"}, {7.0, ""},
  };
  // At 1.2 s the cues from 0.5 and from 1.0 are both current and are joined with nothing between
  // them, giving "HelloTwo\nlines". At 1.75 s the first has ended. The case at exactly 0.5 s shows
  // that a cue's start belongs to it.
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << "played " << c.dPlayed);
    sht_dPlayedSeconds = c.dPlayed;
    EXPECT_STREQ(Collected(Vector3f(0, 0, 0)).ConstData(), c.strExpected);
  }
}

TEST_F(SubtitlesCollected, ACueShowsOnlyWhileItsSoundIsWithinItsAudibleDistance) {
  CSoundChannel &sc = Play(sc_pssTrack.Get(), Vector3f(0, 0, 0), SCF_3D);
  sht_dPlayedSeconds = 0.75;
  // The limit itself still counts as heard, as the case at -8 shows. The listener at (6, 6, 0) is
  // under 8 on each axis but about 8.49 away in a straight line, so it hears nothing.
  const struct {
    Vector3f vListener;
    BOOL bShown;
  } aCases[] = {
    {Vector3f(0, 0, 0), TRUE}, {Vector3f(7.9f, 0, 0), TRUE}, {Vector3f(0, 0, -8.0f), TRUE},
    {Vector3f(0, 8.1f, 0), FALSE}, {Vector3f(6, 6, 0), FALSE}, {Vector3f(100, 0, 0), FALSE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.vListener.x << " " << c.vListener.y << " " << c.vListener.z);
    EXPECT_STREQ(Collected(c.vListener).ConstData(), c.bShown ? "Hello" : "");
  }
  // A sound that is not placed is heard anywhere; a stopped one nowhere.
  sc.sc_ulFlags &= ~(ULONG)SCF_3D;
  EXPECT_STREQ(Collected(Vector3f(100, 0, 0)).ConstData(), "Hello");
  // The sound is still unplaced here, so distance cannot be what empties the text below.
  sc.Stop();
  EXPECT_STREQ(Collected(Vector3f(0, 0, 0)).ConstData(), "");
}

TEST_F(SubtitlesCollected, HeardSoundsAreApartByALineFeedAndSoundsWithoutCuesAddNothing) {
  Play(sc_pssTrack.Get(), Vector3f(1, 0, 0), SCF_3D);
  // The sound without cues is started between the two others, so a separator added for it would
  // show up as a second line feed.
  Play(sc_pssPlain.Get(), Vector3f(1, 0, 0), SCF_3D);
  Play(sc_pssTrack.Get(), Vector3f(2, 0, 0), SCF_3D);
  sht_dPlayedSeconds = 0.75;
  EXPECT_STREQ(Collected(Vector3f(0, 0, 0)).ConstData(), "Hello\nHello");
  // Between its cues a sound adds no empty line.
  sht_dPlayedSeconds = 3.0;
  EXPECT_STREQ(Collected(Vector3f(0, 0, 0)).ConstData(), "");
}

TEST_F(SubtitlesCollected, ASoundHeardOnlyByItsOwnerCountsOnlyForThatOwner) {
  CSoundChannel &sc = Play(sc_pssTrack.Get(), Vector3f(0, 0, 0), SCF_3D | SCF_LOCAL);
  sht_dPlayedSeconds = 0.75;
  // Only compared, never reached through.
  INDEX aiOwners[2] = {};
  // Two elements of one array give two distinct addresses, which is enough for comparing owners.
  const CEntity *penOwner = reinterpret_cast<const CEntity *>(&aiOwners[0]);
  const CEntity *penOther = reinterpret_cast<const CEntity *>(&aiOwners[1]);
  sc.sc_penOwner = const_cast<CEntity *>(penOwner);
  EXPECT_STREQ(Collected(Vector3f(0, 0, 0), penOwner).ConstData(), "Hello");
  EXPECT_STREQ(Collected(Vector3f(0, 0, 0), penOther).ConstData(), "");
  // No listener does not count as a match for a sound that has an owner.
  EXPECT_STREQ(Collected(Vector3f(0, 0, 0), nullptr).ConstData(), "");
  // The owner points into a local array that ends with this function, while the source lives on
  // until TearDown. It is cleared so that the channel keeps no dangling pointer.
  sc.sc_penOwner = nullptr;
}

namespace {

// The element of the local player's HUD, made from the default database.
class SubtitlesOfThePlayer : public PlayerWorldFixture {
protected:
  CPlayerPuppetEntity *sp_ppup = nullptr;
  CSubtitlesHudElement *sp_pshe = nullptr;
  // Read when the fixture is constructed, before SetUp turns the option on, so TearDown can put
  // back the value from before the test.
  BOOL sp_bSubtitlesWas = prj_bSubtitles;

  void SetUp() override {
    PlayerWorldFixture::SetUp();
    // This must come before the player is added, because the player's HUD already has its elements
    // when AddLocalPlayer returns.
    hudSetElementsParamsDatabase(nullptr);
    prj_bSubtitles = TRUE;
    sp_ppup = AddLocalPlayer();
    ASSERT_NE(sp_ppup, nullptr);
    CHUD *phud = sp_ppup->en_hhudHeadUpDisplay.Get();
    ASSERT_NE(phud, nullptr);
    sp_pshe = dynamic_cast<CSubtitlesHudElement *>(phud->FindElement(IDENT("CSubtitlesHudElement")));
    ASSERT_NE(sp_pshe, nullptr);
    // Without the sound list the element hides itself, so the tests below would fail for the wrong
    // reason.
    ASSERT_NE(wldGetSoundSyncList(), nullptr);
  }
  void TearDown() override {
    prj_bSubtitles = sp_bSubtitlesWas;
    hudSetElementsParamsDatabase(nullptr);
    PlayerWorldFixture::TearDown();
  }
};

}  // namespace

TEST_F(SubtitlesOfThePlayer, AVoiceMessageShowsItsSubtitleUntilItEndsThenNothing) {
  const Ptr<CStaticSound> pbs = sndtestStaticSound(1.0f);
  sp_ppup->PlayVoiceMessage(pbs.Get(), "Find the key", 2.0f);
  const Time tmEnd = sp_ppup->en_tmVoiceMessageEnd;
  sp_pshe->Step();
  EXPECT_STREQ(sp_pshe->he_strSubtitles.ConstData(), "Find the key");
  EXPECT_TRUE(sp_pshe->he_bIsVisible);
  // The text is checked before each tick, so every frame earlier than the end time is covered. The
  // loop leaves with the time at or past the end, and the next Step must then clear the text.
  while (prjGetCurrentTime().value < tmEnd.value) {
    sp_pshe->Step();
    ASSERT_STREQ(sp_pshe->he_strSubtitles.ConstData(), "Find the key") << timToSeconds(prjGetCurrentTime());
    Ticks(1);
  }
  sp_pshe->Step();
  EXPECT_STREQ(sp_pshe->he_strSubtitles.ConstData(), "");
  EXPECT_FALSE(sp_pshe->he_bIsVisible);
}

TEST_F(SubtitlesOfThePlayer, AHoldersVoiceMessageShowsItsSoundsCuesWhileItPlaysThenNothing) {
  // As a voice holder plays it: no subtitle of its own, the sound's length
  // and a second.
  const Ptr<CStaticSound> pbs = sndtestStaticSound(1.0f);
  pbs->bs_pssSubtitles = memNewTypedObject<CSoundSubtitles>(mdTypeOf<CSoundSubtitles>());
  AddCue(*pbs->bs_pssSubtitles, 0.0f, 1.0f, {"Spoken"});
  // The empty subtitle leaves the sound's own cue as the only source of text.
  sp_ppup->PlayVoiceMessage(pbs.Get(), CString(), 2.0f);
  const Time tmEnd = sp_ppup->en_tmVoiceMessageEnd;
  sp_pshe->Step();
  EXPECT_STREQ(sp_pshe->he_strSubtitles.ConstData(), "Spoken");
  EXPECT_TRUE(sp_pshe->he_bIsVisible);
  // Frame by frame, the world's sounds played on as the game plays them.
  while (prjGetCurrentTime().value < tmEnd.value) {
    Ticks(1);
    // Ticks alone is not relied on to move the sounds on; the lists are updated to the new time
    // after each tick. The element is not stepped in this loop, so the Step after it sees only the
    // final state.
    wldUpdateSyncLists(prjGetCurrentTime());
  }
  sp_pshe->Step();
  EXPECT_STREQ(sp_pshe->he_strSubtitles.ConstData(), "");
  EXPECT_FALSE(sp_pshe->he_bIsVisible);
}

TEST_F(SubtitlesOfThePlayer, WithTheOptionOffTheSubtitleIsCollectedButNotShown) {
  const Ptr<CStaticSound> pbs = sndtestStaticSound(1.0f);
  sp_ppup->PlayVoiceMessage(pbs.Get(), "Psst", 2.0f);
  prj_bSubtitles = FALSE;
  sp_pshe->Step();
  EXPECT_STREQ(sp_pshe->he_strSubtitles.ConstData(), "Psst");
  EXPECT_FALSE(sp_pshe->he_bIsVisible);
  // No time has passed since the message began, so the option alone decides whether the text shows
  // again.
  prj_bSubtitles = TRUE;
  sp_pshe->Step();
  EXPECT_TRUE(sp_pshe->he_bIsVisible);
  // Without the world's sound list nothing is kept.
  CSoundSyncList *psslWas = wldGetSoundSyncList();
  // Only the sound list is taken away; the other two are passed back unchanged. The saved list is
  // restored below, before the fixture is torn down.
  wldSetCurrentSyncLists(nullptr, wldGetVibroSyncList(), wldGetMovieSyncList());
  sp_pshe->Step();
  EXPECT_FALSE(sp_pshe->he_bIsVisible);
  wldSetCurrentSyncLists(psslWas, wldGetVibroSyncList(), wldGetMovieSyncList());
}

TEST_F(SubtitlesOfThePlayer, ASoundsCueShowsOnlyWhileThePlayerIsWithinItsAudibleDistance) {
  const Ptr<CStaticSound> pbs = sndtestStaticSound(10.0f);
  pbs->bs_pssSubtitles = memNewTypedObject<CSoundSubtitles>(mdTypeOf<CSoundSubtitles>());
  // The cue runs far past the fixed clock of 1.0 s, so it stays current throughout and only
  // distance can hide it.
  AddCue(*pbs->bs_pssSubtitles, 0.0f, 100.0f, {"Humming"});
  sndSetSourcePlayedTimeSource(PlayedSeconds);
  sht_dPlayedSeconds = 1.0;
  const Vector3f vPlayer = sp_ppup->GetPlacement().v;
  CSoundSource *pss = new (sndGetSoundSourceDataType()) CSoundSource;
  // The source stands 3 away with an outer distance of 4, so it is heard. Moving its channel to
  // 4.5 away takes it out of range.
  CSoundSource::Setup(pss, nullptr, nullptr, QuatVect(Quaternion::Identity(), vPlayer + Vector3f(3, 0, 0)), 1.0f, 4.0f);
  pss->Play(pbs.Get(), SCF_3D | SCF_LOOPING);
  EXPECT_TRUE(pss->ss_pscChannel->IsPlaying());
  sp_pshe->Step();
  EXPECT_STREQ(sp_pshe->he_strSubtitles.ConstData(), "Humming");
  EXPECT_TRUE(sp_pshe->he_bIsVisible);
  // Moved beyond its fall-off, the player no longer hears it.
  pss->ss_pscChannel->sc_qvPlacement.v = vPlayer + Vector3f(4.5f, 0, 0);
  sp_pshe->Step();
  EXPECT_STREQ(sp_pshe->he_strSubtitles.ConstData(), "");
  EXPECT_FALSE(sp_pshe->he_bIsVisible);
  // This source was made by the test itself, so the test deletes it, while the sound it plays is
  // still held by pbs.
  pss->DeleteSubtree();
  sndSetSourcePlayedTimeSource(nullptr);
}

namespace {

// Sets the text on the element and calls Render without Step, so these tests cover layout and
// drawing apart from how subtitles are collected.
class SubtitlesDrawn : public HudTextElementsFixture {
protected:
  CSubtitlesHudElementParams *sd_pshep = nullptr;
  CSubtitlesHudElement *sd_pshe = nullptr;
  CStaticTexture *sd_ptxFilter = nullptr;

  void SetUp(void) override {
    HudTextElementsFixture::SetUp();
    sd_pshe = NewElement<CSubtitlesHudElement>(sd_pshep);
    sd_pshep->hep_fiFont = Common().cshep_fiFont;
    // The filter gets a texture of its own, so its quad can be told from the glyphs by texture.
    sd_ptxFilter = NewTexture(16, 16);
    Common().cshep_pimFilter = new (mdTypeOf<CImageMatrix>()) CImageMatrix(sd_ptxFilter);
  }
};

}  // namespace

TEST_F(SubtitlesDrawn, TheTextIsCentredAtTheTopPositionOverTheFilterGrownByTheScaledMargins) {
  hud_fCustomScale = 2.0f;
  sd_pshe->he_strSubtitles = "Hello";
  CFontInstance fi = sd_pshep->hep_fiFont;
  // The scale is applied to a copy of the font, so the record keeps its own and the measured width
  // matches text drawn at scale 2.
  fi.fi_fScale *= 2.0f;
  const FLOAT fWidth = TextWidth("Hello", fi);
  Vector2f vSize(0, 0);
  txtMeasureText(vSize, "Hello", &fi);
  ASSERT_GT(fWidth, 0.0f);
  sd_pshe->Render(&htf_phud->hud_vFirstRelElmPos, &htf_phud->hud_fVerticalOffset);
  // The centre third at the scale: (320, 400) lands at (320, 480 - 80 * 2).
  const FLOAT fTop = 480.0f - 80.0f * 2.0f;
  const std::vector<SHudQuad> ahq = QuadsOf(sd_ptxFilter);
  ASSERT_EQ(ahq.size(), 1u);
  EXPECT_EQ(ahq[0].hq_col, Common().cshep_colFilter);
  // At scale 2 the filter reaches 6 pixels past the text at the sides and 20 above and below, so
  // the unscaled margins are 3 and 10.
  EXPECT_FLOAT_EQ(ahq[0].hq_box.x0, 320.0f - fWidth / 2.0f - 6.0f);
  EXPECT_FLOAT_EQ(ahq[0].hq_box.y0, fTop - 20.0f);
  EXPECT_NEAR(ahq[0].hq_box.x1, 320.0f + fWidth / 2.0f + 6.0f, 1.0f);
  EXPECT_NEAR(ahq[0].hq_box.y1, fTop + vSize.y + 20.0f, 1.0f);
  EXPECT_EQ(GlyphCount(), 5);
  for (const SHudDraw &hd : GlyphDraws()) {
    EXPECT_GE(hd.hd_box.x0, 320.0f - fWidth / 2.0f - 0.5f);
    EXPECT_GE(hd.hd_box.y0, fTop - 0.5f);
  }
  EXPECT_EQ(gfxGetDefaultFont(), hdf_pfiWas);
}

TEST_F(SubtitlesDrawn, WithoutARecordTheGuardTripsAndNothingIsDrawn) {
  sd_pshe->he_strSubtitles = "Hello";
  sd_pshe->he_hhepParams = nullptr;
  dbgRearmCodeGuardSites();
  // The count runs on across tests, so only its growth during this Render is compared.
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  sd_pshe->Render(&htf_phud->hud_vFirstRelElmPos, &htf_phud->hud_fVerticalOffset);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards + 1);
  EXPECT_TRUE(hdf_hqd.hqd_ahd.empty());
}
