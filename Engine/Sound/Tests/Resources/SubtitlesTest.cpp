// Subtitles of sounds and movies and the movies' credits, read from SubRip
// texts the tests write: times, tags with their attributes, translated
// lines, and the bad entries that are zeroed, skipped or end the reading.

#include "Engine/Sound/Resources/Subtitles/MovieSubtitles.h"
#include "Engine/Sound/Resources/Subtitles/SoundSubtitles.h"
#include "Engine/Sound/Resources/StaticSound.h"
#include "Engine/Sound/Tests/Resources/SoundContentFixture.h"
#include "Engine/Base/Tests/LogLines.h"
#include <string>

namespace {

class Subtitles : public SoundContentFixture {
protected:
  // The subtitles a static sound reads from the ".srt" beside its WAV.
  static Ptr<CStaticSound> SoundWithSubtitles(const std::string &strText) {
    // A name of its own: the stock keeps the texts it read.
    static INDEX _iFile = 0;
    const CString strName = CString::PrintF("Temp/Sounds/Spoken%1", _iFile++);
    WriteWave(strName + ".wav");
    WriteText(strName + ".srt", strText);
    Ptr<CStaticSound> pss = new (mdTypeOf<CStaticSound>()) CStaticSound;
    CExceptionContext ec;
    pss->Load_t(ec, strName + ".wav");
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    return pss;
  }
};

void ExpectLines(const CStaticStackArray<CString> &astr, const std::vector<std::string> &astrExpected) {
  ASSERT_EQ(astr.Count(), (INDEX)astrExpected.size());
  for (INDEX i = 0; i < astr.Count(); i++) EXPECT_STREQ(astr[i], astrExpected[i].c_str()) << i;
}

}  // namespace

TEST_F(Subtitles, ASoundsEntriesGiveTimesStylesAndTranslatedLines) {
  CLogLines ll(LL_WARNING | LL_ERROR);
  Ptr<CStaticSound> pss = SoundWithSubtitles(
    "1\r\n00:00:01,500 --> 00:00:04,000\r\nHello\r\n\r\n"
    "2\n0:00:05,000 --> 0:00:06,250\n<b style=\"whisper\">Psst\n\n"
    "3\n 00:00:07,000 --> 00:00:08,000 \n\"TTRS:Voice.Hi=Hi there\"\nsecond\n\n"
    "4\n00:00:09,000 -> 00:00:10,000\nBad stop\n\n"
    "5\n00:00:11,000 --> 00:00:12,000\n<B style=>Dropped\nKept\n\n"
    "6\n00:00:13,000 --> 00:00:14,000\nLast");
  ASSERT_NE(pss->bs_pssSubtitles, nullptr);
  const CStaticStackArray<CSubtitleItem> &asi = pss->bs_pssSubtitles->ss_asiSubtitles;
  ASSERT_EQ(asi.Count(), 6);
  EXPECT_EQ(asi[0].si_fTimeStart, 1.5f);
  EXPECT_EQ(asi[0].si_fTimeStop, 4.0f);
  EXPECT_STREQ(asi[0].si_strStyle, "");
  ExpectLines(asi[0].si_astrLines, {"Hello"});
  // One-digit hours are fine in a sound's subtitles.
  EXPECT_EQ(asi[1].si_fTimeStart, 5.0f);
  EXPECT_EQ(asi[1].si_fTimeStop, 6.25f);
  EXPECT_STREQ(asi[1].si_strStyle, "whisper");
  ExpectLines(asi[1].si_astrLines, {"Psst"});
  EXPECT_EQ(asi[2].si_fTimeStart, 7.0f);
  ExpectLines(asi[2].si_astrLines, {"Hi there", "second"});
  // A stop time that does not scan zeroes both.
  EXPECT_EQ(asi[3].si_fTimeStart, 0.0f);
  EXPECT_EQ(asi[3].si_fTimeStop, 0.0f);
  ExpectLines(asi[3].si_astrLines, {"Bad stop"});
  EXPECT_TRUE(ll.Has(std::string("Error while reading subtitle 4 of ") + obGetOwningFileName(pss->bs_pssSubtitles->ss_ptrText.Get()).ConstData() + ".\n"));
  // An attribute without a value drops the first line only.
  ExpectLines(asi[4].si_astrLines, {"Kept"});
  EXPECT_TRUE(ll.Has("Empty value detected in subtitles <memory stream>. Skipping the bad subtitle entry.\n"));
  // The text may end without a line end.
  ExpectLines(asi[5].si_astrLines, {"Last"});
  EXPECT_EQ(asi[5].si_fTimeStop, 14.0f);
  EXPECT_EQ(pss->bs_pssSubtitles->ss_ptrText->tr_str.Length() > 0, true);
}

TEST_F(Subtitles, ATimeLineThatIsNotATimeEndsTheReadingAndKeepsWhatWasRead) {
  Ptr<CStaticSound> pss = SoundWithSubtitles(
    "1\n00:00:01,000 --> 00:00:02,000\nFirst\n\n2\nsoon\nLost\n\n3\n00:00:05,000 --> 00:00:06,000\nLost too\n");
  ASSERT_NE(pss->bs_pssSubtitles, nullptr);
  ASSERT_EQ(pss->bs_pssSubtitles->ss_asiSubtitles.Count(), 1);
  ExpectLines(pss->bs_pssSubtitles->ss_asiSubtitles[0].si_astrLines, {"First"});
  // A text that stops after a number or a time line gives no entry there.
  for (const char *strText : {"1\n", "1\n00:00:01,000 --> 00:00:02,000", "", "\n\n"}) {
    Ptr<CStaticSound> pssShort = SoundWithSubtitles(strText);
    ASSERT_NE(pssShort->bs_pssSubtitles, nullptr);
    EXPECT_EQ(pssShort->bs_pssSubtitles->ss_asiSubtitles.Count(), 0) << strText;
  }
}

TEST_F(Subtitles, AMovieFindsItsSubtitlesAFolderUpWithTheSoundsTheyName) {
  WriteWave("Temp/Sounds/One.wav");
  WriteWave("Temp/Sounds/Two.wav");
  WriteText("Temp/Movies/A/B/Intro.srt",
            "\xEF\xBB\xBF" "1\n00:00:01,000 --> 00:00:03,500\n"
            "<i sound=\"Temp/Sounds/One.wav\" Sound=Temp/Sounds/Two.wav style=\"loud\">Go\nnow\n\n"
            "2\n0:00:04,000 --> 00:00:05,000\n<i sound=\"../Two.wav\">Where\n\n"
            "3\n00:00:06,000 --> 00:00:07,000\n");
  CLogLines ll(LL_ALL);
  CJorrMovieSubtitles *pjms = sndLoadMovieSubtitles("Temp/Movies/A/B/C/Intro.ogv", FALSE, FALSE);
  ASSERT_NE(pjms, nullptr);
  EXPECT_TRUE(ll.Has("Found subtitles: Temp/Movies/A/B/Intro.srt\n"));
  ASSERT_EQ(pjms->jms_asiSubtitles.Count(), 2);
  const CSubtitleItem &si = pjms->jms_asiSubtitles[0];
  EXPECT_EQ(si.si_fTimeStart, 1.0f);
  EXPECT_EQ(si.si_fTimeStop, 3.5f);
  EXPECT_STREQ(si.si_strStyle, "loud");
  ExpectLines(si.si_astrLines, {"Go", "now"});
  ExpectLines(si.si_astrSoundFiles, {"Temp/Sounds/One.wav", "Temp/Sounds/Two.wav"});
  ASSERT_EQ(si.si_assSounds.Count(), 2);
  EXPECT_STREQ(obGetOwningFileName(si.si_assSounds[0].ss_pbsSound.Get()), "Temp/Sounds/One.wav");
  EXPECT_STREQ(obGetOwningFileName(si.si_assSounds[1].ss_pbsSound.Get()), "Temp/Sounds/Two.wav");
  EXPECT_EQ(si.si_assSounds[1].ss_iValue, 0);
  // One-digit hours take 28 characters: the entry is kept with times of 0.
  // A sound named outside the content is left out.
  const CSubtitleItem &siBad = pjms->jms_asiSubtitles[1];
  EXPECT_TRUE(ll.Has("Error while reading subtitle 2 of Temp/Movies/A/B/Intro.srt.\n"));
  EXPECT_EQ(siBad.si_fTimeStart, 0.0f);
  EXPECT_EQ(siBad.si_fTimeStop, 0.0f);
  ExpectLines(siBad.si_astrSoundFiles, {"../Two.wav"});
  EXPECT_EQ(siBad.si_assSounds.Count(), 0);
  EXPECT_EQ(pjms->jms_aciCredits.Count(), 0);
  obDeleteObject(pjms);
  // Nothing found: no record.
  EXPECT_EQ(sndLoadMovieSubtitles("Temp/Movies/A/B/C/Other.ogv", FALSE, TRUE), nullptr);
}

TEST_F(Subtitles, CreditsArePlacedByTheirTagsAndEndAtABadTimeLine) {
  WriteText("Temp/Movies/Outro.crt",
            "1\n00:00:01,000 --> 00:00:02,000\n<p pos=\"320,200\">Made by\nUs\n\n"
            "2\n00:00:03,000 --> 00:00:04,000\n<p pos= colour=red>Thanks\n\n"
            "3\n00:00:05,00 --> 00:00:06,000\nShort\n\n"
            "4\nlater\nLost\n");
  CLogLines ll(LL_ALL);
  CJorrMovieSubtitles *pjms = sndLoadMovieSubtitles("Temp/Movies/Data/Outro.ogv", TRUE, TRUE);
  ASSERT_NE(pjms, nullptr);
  EXPECT_TRUE(ll.Has("Found credits subtitles: Temp/Movies/Outro.crt\n"));
  EXPECT_EQ(pjms->jms_asiSubtitles.Count(), 0);
  ASSERT_EQ(pjms->jms_aciCredits.Count(), 3);
  const CCreditsItem &ci = pjms->jms_aciCredits[0];
  EXPECT_EQ(ci.ci_iPosX, 320);
  EXPECT_EQ(ci.ci_iPosY, 200);
  EXPECT_EQ(ci.ci_fTimeStop, 2.0f);
  ExpectLines(ci.ci_astrLines, {"Made by", "Us"});
  // An empty value is reported and ignored; the line stays.
  EXPECT_TRUE(ll.Has("Empty value detected in credits subtitles Temp/Movies/Outro.crt\n"));
  EXPECT_EQ(pjms->jms_aciCredits[1].ci_iPosX, 0);
  ExpectLines(pjms->jms_aciCredits[1].ci_astrLines, {"Thanks"});
  EXPECT_TRUE(ll.Has("Error while reading credits subtitle 3 of Temp/Movies/Outro.crt.\n"));
  EXPECT_EQ(pjms->jms_aciCredits[2].ci_fTimeStart, 0.0f);
  obDeleteObject(pjms);
}

TEST_F(Subtitles, ShrinkingTheSoundsOfAnEntryKeepsTheFirstAndReleasesTheRest) {
  CStaticStackArray<CSubtitleSound> ass;
  Ptr<CStaticSound> apss[3];
  for (INDEX i = 0; i < 3; i++) {
    apss[i] = new (mdTypeOf<CStaticSound>()) CStaticSound;
    CSubtitleSound &ss = ass.Push();
    ss.ss_pbsSound = apss[i].Get();
    ss.ss_iValue = 10 + i;
  }
  ass.Reallocate(2);
  ASSERT_EQ(ass.Count(), 2);
  EXPECT_EQ(ass[1].ss_pbsSound.Get(), apss[1].Get());
  EXPECT_EQ(ass[1].ss_iValue, 11);
  for (INDEX i = 0; i < 3; i++) EXPECT_EQ(apss[i]->so_ctReferences, i < 2 ? 2 : 1) << i;
}

namespace {

// Every event it was given, by name, in order.
class CRecordingEventTarget : public ISubtitleEventTarget {
public:
  std::vector<std::string> ret_astrFired;
  void OnSubtitleEvent(const CSubtitleEvent &se) override { ret_astrFired.push_back(se.se_strName.ConstData()); }
};

}  // namespace

TEST_F(Subtitles, AnEntrysEventsMakeATrackThatFiresEachOnceWhileItShows) {
  WriteText("Temp/Movies/Events/Gate.srt",
            "1\n00:00:01,000 --> 00:00:03,000\n<e event=\"GateOpens\" event=LightsOn>The gate\n\n"
            "2\n00:00:02,000 --> 00:00:04,000\n<e event=\"../Bad\" event=\"Late_2\" event=\"\">\n\n"
            "3\n00:00:05,000 --> 00:00:06,000\n<i style=x>No events\n");
  CLogLines ll(LL_WARNING | LL_ERROR);
  const SMemoryCounters mcBefore = memGetTypeCounters(mdTypeOf<CJorrMovieSubtitles>());
  CJorrMovieSubtitles *pjms = sndLoadMovieSubtitles("Temp/Movies/Events/Data/Gate.ogv", FALSE, FALSE);
  ASSERT_NE(pjms, nullptr);
  // A name that is no plain name is left out with a warning.
  EXPECT_EQ(ll.Count(LL_WARNING, "Bad event name detected in subtitles"), 1);
  ASSERT_EQ(pjms->jms_asetEvents.Count(), 2);
  EXPECT_EQ(pjms->jms_asetEvents[0].set_fTimeStart, 1.0f);
  EXPECT_EQ(pjms->jms_asetEvents[0].set_fTimeStop, 3.0f);
  EXPECT_EQ(pjms->jms_asetEvents[1].set_asteEvents.Count(), 1);
  // Entries of events alone hold no lines.
  EXPECT_EQ(pjms->jms_asiSubtitles[1].si_astrLines.Count(), 0);

  CRecordingEventTarget ret;
  const struct {
    FLOAT fTime;
    std::vector<std::string> astrFired;  // all fired so far
  } _aCases[] = {
    {0.5f, {}},
    {1.0f, {}},  // the start itself is not inside
    {1.5f, {"GateOpens", "LightsOn"}},
    {2.5f, {"GateOpens", "LightsOn", "Late_2"}},
    {2.9f, {"GateOpens", "LightsOn", "Late_2"}},
    {1.5f, {"GateOpens", "LightsOn", "Late_2"}},  // back in time: still once
    {5.5f, {"GateOpens", "LightsOn", "Late_2"}},
  };
  for (const auto &c : _aCases) {
    pjms->FireEvents(&ret, c.fTime);
    EXPECT_EQ(ret.ret_astrFired, c.astrFired) << c.fTime;
  }
  EXPECT_TRUE(pjms->jms_asetEvents[0].set_asteEvents[1].ste_bFired);
  // Without a target the events only count as fired.
  CJorrMovieSubtitles *pjmsQuiet = sndLoadMovieSubtitles("Temp/Movies/Events/Data/Gate.ogv", FALSE, FALSE);
  ASSERT_NE(pjmsQuiet, nullptr);
  pjmsQuiet->FireEvents(nullptr, 1.5f);
  EXPECT_TRUE(pjmsQuiet->jms_asetEvents[0].set_asteEvents[0].ste_bFired);
  pjmsQuiet->FireEvents(&ret, 1.5f);
  EXPECT_EQ(ret.ret_astrFired.size(), 3u);
  // Deleting the sets takes them off their type's count.
  obDeleteObject(pjmsQuiet);
  obDeleteObject(pjms);
  const SMemoryCounters mcAfter = memGetTypeCounters(mdTypeOf<CJorrMovieSubtitles>());
  EXPECT_EQ(mcAfter.mc_slLiveObjects, mcBefore.mc_slLiveObjects);
  EXPECT_EQ(mcAfter.mc_slLiveBytes, mcBefore.mc_slLiveBytes);
}

TEST_F(Subtitles, EventNamesArePlainNamesOfAtMost64Characters) {
  const struct {
    const char *strName;
    BOOL bValid;
  } _aCases[] = {
    {"GateOpens", TRUE}, {"a_1", TRUE}, {"", FALSE}, {"../x", FALSE}, {"Two words", FALSE},
    {"Semi;colon", FALSE}, {"\xC3\xA9t\xC3\xA9", FALSE},
  };
  for (const auto &c : _aCases) EXPECT_EQ(CSubtitleEvent::IsValidName(c.strName), c.bValid) << c.strName;
  EXPECT_TRUE(CSubtitleEvent::IsValidName(std::string(64, 'x').c_str()));
  EXPECT_FALSE(CSubtitleEvent::IsValidName(std::string(65, 'x').c_str()));
  EXPECT_FALSE(CSubtitleEvent::IsValidName(nullptr));
}
