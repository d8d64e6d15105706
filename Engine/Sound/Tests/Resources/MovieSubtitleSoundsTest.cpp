// A movie's subtitles at a movie time: which entries show, the lines they
// gather, and the sounds of showing subtitles on the set's pool of channels
// over the recording back end.

#include "Engine/Sound/Resources/Subtitles/MovieSubtitles.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Memory/MetaPointerValue.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Time counts in units of 1/2^32 second, so 10.0 becomes 42949672960 and 0.5 becomes 2147483648;
// the cast drops what is finer than one unit.
Time MssSeconds(DOUBLE d) { return Time{(SQUAD)(d * 4294967296.0)}; }

// Gives each test an empty subtitle set, two sounds and a recording back end. The engine's current
// time and the list's clock both start at 10 seconds, so the times handed to FinishSounds' clock
// are counted from there, while the times in AddItem are movie times and have no tie to that
// clock.
class MovieSubtitleSounds : public testing::Test {
protected:
  Time mss_tmSaved{0};
  std::unique_ptr<CRecordingSoundSystem> mss_prss;
  CJorrMovieSubtitles *mss_pjms = nullptr;
  // 2.0 and 0.5 seconds long: both are shorter than the 3 seconds FinishSounds lets pass.
  Ptr<CBaseSound> mss_pbsLong, mss_pbsShort;

  void SetUp() override {
    rttDeclareCore("Engine");
    mss_tmSaved = tim_tmCurrentTime;
    timSetCurrentTime(MssSeconds(10.0));
    mss_prss = std::make_unique<CRecordingSoundSystem>(MssSeconds(10.0));
    mss_pjms = memNewTypedObject<CJorrMovieSubtitles>(mdTypeOf<CJorrMovieSubtitles>());
    mss_pbsLong = sndtestStaticSound(2.0f).Get();
    mss_pbsShort = sndtestStaticSound(0.5f).Get();
  }
  // The order matters. The set goes first, because its channels still refer to the sounds and to
  // the list inside mss_prss; then the sounds go, while the recording back end is still installed;
  // the sound system goes last.
  void TearDown() override {
    // The set deletes the channels it still holds.
    obDeleteObject(mss_pjms);
    mss_pbsLong = nullptr;
    mss_pbsShort = nullptr;
    mss_prss.reset();
    timSetCurrentTime(mss_tmSaved);
  }
  CSoundSyncList *List(void) { return &mss_prss->rss_ssl; }
  // The list's frame starts the voices; three seconds on, all have ended.
  void FinishSounds(void) {
    mss_prss->Update(MssSeconds(10.0));
    mss_prss->Pass(MssSeconds(13.0));
  }
  CSubtitleItem &AddItem(FLOAT fStart, FLOAT fStop, std::vector<CBaseSound *> apbs = {}) {
    CSubtitleItem &si = mss_pjms->jms_asiSubtitles.Push();
    si.si_fTimeStart = fStart;
    si.si_fTimeStop = fStop;
    // A null pointer is pushed like any other and makes an entry without a sound, which is how a
    // test stands in for a sound that failed to load.
    for (CBaseSound *pbs : apbs) si.si_assSounds.Push().ss_pbsSound = pbs;
    return si;
  }
  // Returns the set's own array by reference, so a count read after PlaySound or StopSounds shows
  // the new state.
  CStaticStackArray<CSoundChannel *> &Pool(void) { return mss_pjms->jms_apscChannels; }
};

}  // namespace

// Both ends are exclusive. At 1.0 the first entry is still hidden; at 2.0 it is gone and only the
// second, open from 1.2 to 3.0, is left; at 3.0 none shows. Credits follow the same rule.
TEST_F(MovieSubtitleSounds, EntriesShowStrictlyBetweenTheirStartAndStop) {
  AddItem(1.0f, 2.0f);
  AddItem(1.2f, 3.0f);
  CCreditsItem &ci = mss_pjms->jms_aciCredits.Push();
  ci.ci_fTimeStart = 1.0f;
  ci.ci_fTimeStop = 2.0f;
  // A bad time line leaves an entry with both times 0: it never shows.
  AddItem(0.0f, 0.0f);
  struct SCase {
    FLOAT c_fTime;
    // Indices into jms_asiSubtitles, in the order the query must return them; c_ctLines counts the
    // credits entries.
    std::vector<INDEX> c_aiItems;
    INDEX c_ctLines;
  };
  const SCase acCases[] = {
    {0.0f, {}, 0}, {1.0f, {}, 0}, {1.1f, {0}, 1}, {1.5f, {0, 1}, 1}, {2.0f, {1}, 0}, {3.0f, {}, 0},
  };
  for (const SCase &c : acCases) {
    CStaticStackArray<CSubtitleItem *> apsi;
    apsi.Push(nullptr);  // the queries append behind what is there
    mss_pjms->GetActiveItems(apsi, c.c_fTime);
    // One more than expected, for the null pushed beforehand.
    ASSERT_EQ(apsi.Count(), (INDEX)c.c_aiItems.size() + 1) << c.c_fTime;
    for (size_t i = 0; i < c.c_aiItems.size(); i++) {
      // Compares addresses: the query hands out pointers to the set's own entries, not copies.
      EXPECT_EQ(apsi[(INDEX)i + 1], &mss_pjms->jms_asiSubtitles[c.c_aiItems[i]]) << c.c_fTime;
    }
    CStaticStackArray<CCreditsItem *> apci;
    mss_pjms->GetActiveLines(apci, c.c_fTime);
    EXPECT_EQ(apci.Count(), c.c_ctLines) << c.c_fTime;
  }
}

TEST_F(MovieSubtitleSounds, CollectingLinesSkipsEmptyOnesAndKeepsDuplicates) {
  CStaticStackArray<CString> astrA, astrB, astrOut;
  astrA.Push("Go");
  astrA.Push("");
  astrA.Push("now");
  astrB.Push("Go");
  // Left over on purpose: unlike the queries for active entries, CollectLines replaces what the
  // output held.
  astrOut.Push("old");
  CStaticStackArray<const CStaticStackArray<CString> *> apastr;
  apastr.Push(&astrA);
  apastr.Push(&astrB);
  CJorrMovieSubtitles::CollectLines(astrOut, apastr);
  // Four lines go in; the empty one is dropped and the second "Go" stays, which leaves three in
  // source order.
  ASSERT_EQ(astrOut.Count(), 3);
  EXPECT_STREQ(astrOut[0], "Go");
  EXPECT_STREQ(astrOut[1], "now");
  EXPECT_STREQ(astrOut[2], "Go");
  // With no sources the output must still be emptied, or the lines of the last subtitle would
  // stay.
  apastr.Clear();
  CJorrMovieSubtitles::CollectLines(astrOut, apastr);
  EXPECT_EQ(astrOut.Count(), 0);
}

TEST_F(MovieSubtitleSounds, AFinishedChannelIsReusedAndANewOneComesOnlyWhenAllPlay) {
  mss_pjms->PlaySound(mss_pbsShort.Get(), List());
  ASSERT_EQ(Pool().Count(), 1);
  CSoundChannel *pscFirst = Pool()[0];
  EXPECT_TRUE(pscFirst->IsPlaying());
  EXPECT_EQ(pscFirst->sc_hsslList.Get(), List());
  EXPECT_EQ(pscFirst->sc_ulFlags, 0x40UL);
  // The first still plays: a second channel.
  mss_pjms->PlaySound(mss_pbsLong.Get(), List());
  ASSERT_EQ(Pool().Count(), 2);
  CSoundChannel *pscSecond = Pool()[1];
  EXPECT_TRUE(pscSecond->IsPlaying());
  // Both finish: the last idle one plays the third sound.
  FinishSounds();
  EXPECT_FALSE(pscFirst->IsPlaying());
  EXPECT_FALSE(pscSecond->IsPlaying());
  // Both channels are idle now, so the pool stays at two; the checks below pin which of them is
  // taken and that the other is left alone.
  mss_pjms->PlaySound(mss_pbsShort.Get(), List());
  ASSERT_EQ(Pool().Count(), 2);
  EXPECT_TRUE(pscSecond->IsPlaying());
  EXPECT_EQ(pscSecond->sc_pbsPlaying.Get(), mss_pbsShort.Get());
  EXPECT_FALSE(pscFirst->IsPlaying());
}

TEST_F(MovieSubtitleSounds, StoppingDeletesEveryChannelAndTheNextSoundMakesANewOne) {
  // Stopping a pool that has no channels yet is allowed.
  mss_pjms->StopSounds();
  EXPECT_EQ(Pool().Count(), 0);
  mss_pjms->PlaySound(mss_pbsLong.Get(), List());
  // The same sound again still needs a second channel, since the first one is busy with it.
  mss_pjms->PlaySound(mss_pbsLong.Get(), List());
  ASSERT_EQ(Pool().Count(), 2);
  EXPECT_TRUE(List()->HasChannel(Pool()[0]));
  mss_pjms->StopSounds();
  EXPECT_EQ(Pool().Count(), 0);
  // The array's storage is released too, not just its count set to 0, so the next PlaySound has to
  // grow it from nothing.
  EXPECT_EQ(Pool().sa_pItems, nullptr);
  EXPECT_EQ(Pool().sa_ctCapacity, 0);
  // The one reference left is the fixture's own mss_pbsLong.
  EXPECT_EQ(mss_pbsLong->so_ctReferences, 1) << "the channels let their sound go";
  mss_pjms->PlaySound(mss_pbsShort.Get(), List());
  ASSERT_EQ(Pool().Count(), 1);
  EXPECT_TRUE(Pool()[0]->IsPlaying());
}

TEST_F(MovieSubtitleSounds, EachSoundOfAShowingSubtitlePlaysOnce) {
  CSubtitleItem &siFirst = AddItem(1.0f, 2.0f, {mss_pbsLong.Get(), nullptr});
  CSubtitleItem &siLater = AddItem(3.0f, 4.0f, {mss_pbsShort.Get()});
  mss_pjms->PlaySubtitleSounds(List(), 0.5f);
  EXPECT_EQ(Pool().Count(), 0);
  mss_pjms->PlaySubtitleSounds(List(), 1.5f);
  // A sound that did not load is passed over and counts as played.
  ASSERT_EQ(Pool().Count(), 1);
  EXPECT_EQ(Pool()[0]->sc_pbsPlaying.Get(), mss_pbsLong.Get());
  // ss_iValue is the played mark, kept per sound and not per subtitle; it goes from 0 to 1 when
  // the subtitle is first seen showing.
  EXPECT_EQ(siFirst.si_assSounds[0].ss_iValue, 1);
  EXPECT_EQ(siFirst.si_assSounds[1].ss_iValue, 1);
  EXPECT_EQ(siLater.si_assSounds[0].ss_iValue, 0);
  // Later steps in the same subtitle play nothing again.
  FinishSounds();
  // 1.8 is still inside 1.0 to 2.0. The channel was made idle first, so a wrong replay would show
  // as a playing channel.
  mss_pjms->PlaySubtitleSounds(List(), 1.8f);
  EXPECT_FALSE(Pool()[0]->IsPlaying());
  mss_pjms->PlaySubtitleSounds(List(), 3.5f);
  // The second subtitle's sound takes over the idle channel, so the count stays at one.
  ASSERT_EQ(Pool().Count(), 1);
  EXPECT_EQ(Pool()[0]->sc_pbsPlaying.Get(), mss_pbsShort.Get());
  EXPECT_EQ(siLater.si_assSounds[0].ss_iValue, 1);
}

TEST_F(MovieSubtitleSounds, SetsTheReflectionMakesAndDeletesTakeTheirChannelsAlong) {
  CDataType *pdt = mdTypeOf<CJorrMovieSubtitles>();
  CExceptionContext ec;
  CMetaPointer mpOne;
  mdCreateObject_t(mpOne, ec, pdt);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  CJorrMovieSubtitles *pjms = static_cast<CJorrMovieSubtitles *>(mpOne.mp_pvObject);
  ASSERT_NE(pjms, nullptr);
  EXPECT_EQ(pjms->jms_apscChannels.sa_ctAllocationStep, 16);
  pjms->PlaySound(mss_pbsLong.Get(), List());
  // Deleted while its channel is still playing; the destructor has to run for the channel to
  // release the sound.
  mdDeleteObject(pdt, pjms);
  CMetaPointer mpArray;
  mdCreateTypedArray_t(mpArray, ec, pdt, 3);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  CJorrMovieSubtitles *ajms = static_cast<CJorrMovieSubtitles *>(mpArray.mp_pvObject);
  ASSERT_NE(ajms, nullptr);
  // Sets 2 and 0 get a channel and set 1 stays empty, so the array delete has to clean up each
  // element and cope with an unused one.
  ajms[2].PlaySound(mss_pbsLong.Get(), List());
  ajms[0].PlaySound(mss_pbsShort.Get(), List());
  EXPECT_TRUE(List()->HasChannel(ajms[2].jms_apscChannels[0]));
  mdDeleteTypedArray(pdt, ajms);
  // Every channel has let its sound go.
  EXPECT_EQ(mss_pbsLong->so_ctReferences, 1);
  EXPECT_EQ(mss_pbsShort->so_ctReferences, 1);
}
