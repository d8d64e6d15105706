// SubRip texts from outside bytes: a sound's subtitles read from memory,
// and a movie's subtitles and credits found beside it (the input is both
// files) with the sounds their entries name, of which "Content/Fuzz/1.wav"
// is a stocked fixture. Whatever the bytes, every item has finite times,
// every name of the content gets its sound in order, and subtitles and
// credits read the same entries.

#include "Engine/Sound/Fuzz/SoundFuzzing.h"
#include "Engine/Sound/Resources/Subtitles/MovieSubtitles.h"
#include "Engine/Sound/Resources/Subtitles/SoundSubtitles.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include <cmath>

namespace {

#define SBF_MOVIE FUZZ_FOLDER "Movie/0.ogv"

void SbfCheckTimes(FLOAT fStart, FLOAT fStop) { FUZZ_CHECK(std::isfinite(fStart) && std::isfinite(fStop)); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzQuietLog();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("SubtitlesFuzz", "sound",
                "1\r\n00:00:01,500 --> 00:00:04,000\r\n<b style=\"whisper\">Psst\r\n\r\n2\n0:00:05,000 --> 00:00:06,000\n"
                "\"TTRS:Voice.Hi=Hi\"\nmore\n");
  fuzzWriteSeed("SubtitlesFuzz", "movie",
                "\xEF\xBB\xBF" "1\n00:00:01,000 --> 00:00:03,500\n<i sound=\"Content/Fuzz/1.wav\" style=x>Go\n\n"
                "2\n00:00:04,000 --> 00:00:05,000\n<p pos=\"320,200\">Credits\n");
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  fuzzDeclareEngine();
  CRecordingSoundSystem rss;
  {
    CExceptionContext ec;
    CStream strm;
    strm.CreateMemoryStream_t(ec, pubData, (SLONG)ctBytes);
    CSoundSubtitles *pss = memNewTypedObject<CSoundSubtitles>(mdTypeOf<CSoundSubtitles>());
    pss->ReadItems_t(ec, strm, "Fuzz.srt");
    for (INDEX i = 0; i < pss->ss_asiSubtitles.Count(); i++) {
      SbfCheckTimes(pss->ss_asiSubtitles[i].si_fTimeStart, pss->ss_asiSubtitles[i].si_fTimeStop);
    }
    obDeleteObject(pss);
  }
  fuzzWriteFolderFile(FUZZ_FOLDER "0.srt", pubData, ctBytes);
  fuzzWriteFolderFile(FUZZ_FOLDER "0.crt", pubData, ctBytes);
  CStaticSound *pssFixture = sndFuzzStockSound(FUZZ_FOLDER "1.wav");
  CJorrMovieSubtitles *pjms = sndLoadMovieSubtitles(SBF_MOVIE, FALSE, TRUE);
  FUZZ_CHECK(pjms != nullptr);
  for (INDEX i = 0; i < pjms->jms_asiSubtitles.Count(); i++) {
    const CSubtitleItem &si = pjms->jms_asiSubtitles[i];
    SbfCheckTimes(si.si_fTimeStart, si.si_fTimeStop);
    // One sound per content path, in order; the fixture's name finds it.
    INDEX iSound = 0;
    for (INDEX iName = 0; iName < si.si_astrSoundFiles.Count(); iName++) {
      const CString &strName = si.si_astrSoundFiles[iName];
      if (!filIsContentPath(strName)) continue;
      FUZZ_CHECK(iSound < si.si_assSounds.Count());
      CBaseSound *pbs = si.si_assSounds[iSound++].ss_pbsSound.Get();
      if (strcmp(strName, FUZZ_FOLDER "1.wav") == 0) FUZZ_CHECK(pbs == pssFixture);
    }
    FUZZ_CHECK(iSound == si.si_assSounds.Count());
  }
  // The same bytes give the same entries to both readers.
  FUZZ_CHECK(pjms->jms_aciCredits.Count() == pjms->jms_asiSubtitles.Count());
  for (INDEX i = 0; i < pjms->jms_aciCredits.Count(); i++) {
    SbfCheckTimes(pjms->jms_aciCredits[i].ci_fTimeStart, pjms->jms_aciCredits[i].ci_fTimeStop);
  }
  // The playback's step in the middle of every entry: each sound of a
  // showing entry counts as played, and the channels never outnumber the
  // sounds; stopping leaves none.
  INDEX ctSounds = 0;
  for (INDEX i = 0; i < pjms->jms_asiSubtitles.Count(); i++) {
    const CSubtitleItem &si = pjms->jms_asiSubtitles[i];
    ctSounds += si.si_assSounds.Count();
    const FLOAT fMiddle = si.si_fTimeStart * 0.5f + si.si_fTimeStop * 0.5f;
    pjms->PlaySubtitleSounds(&rss.rss_ssl, fMiddle);
    if (!(si.si_fTimeStart < fMiddle && fMiddle < si.si_fTimeStop)) continue;
    for (INDEX iSound = 0; iSound < si.si_assSounds.Count(); iSound++) FUZZ_CHECK(si.si_assSounds[iSound].ss_iValue == 1);
  }
  FUZZ_CHECK(pjms->jms_apscChannels.Count() <= ctSounds);
  pjms->StopSounds();
  FUZZ_CHECK(pjms->jms_apscChannels.Count() == 0);
  obDeleteObject(pjms);
  fuzzForgetFiles();
  return 0;
}
