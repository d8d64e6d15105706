#pragma once
// A movie's subtitle set from outside bytes, for the fuzz entry point and
// the test that runs its seeds: the caller has written the bytes as the
// movie's subtitles and credits; the set found beside the movie is drawn on
// the dummy device and fires its events at the start, middle and stop of
// every entry and at times outside them all (and at no number). Whatever
// the bytes, an event fires at most once, every event of a track whose
// middle was reached has fired, and the default font is the one before.

#include "Engine/Rendering/Fuzz/FuzzDummyDevice.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Sound/Resources/Subtitles/MovieSubtitles.h"
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

// Counts the firings of each event.
class CMsfCountingTarget : public ISubtitleEventTarget {
public:
  std::map<const CSubtitleEvent *, INDEX> ct_mctFired;
  void OnSubtitleEvent(const CSubtitleEvent &se) override { ct_mctFired[&se]++; }
};

// The times the set is drawn and fired at.
inline std::vector<FLOAT> msfFuzzTimes(const CJorrMovieSubtitles &jms) {
  std::vector<FLOAT> afTimes = {-1.0f, 0.0f, 1e9f, std::numeric_limits<FLOAT>::quiet_NaN(),
                                std::numeric_limits<FLOAT>::infinity()};
  auto addEntry = [&](FLOAT fStart, FLOAT fStop) {
    afTimes.insert(afTimes.end(), {fStart, fStart * 0.5f + fStop * 0.5f, fStop});
  };
  for (INDEX i = 0; i < jms.jms_asiSubtitles.Count(); i++) {
    addEntry(jms.jms_asiSubtitles[i].si_fTimeStart, jms.jms_asiSubtitles[i].si_fTimeStop);
  }
  for (INDEX i = 0; i < jms.jms_aciCredits.Count(); i++) {
    addEntry(jms.jms_aciCredits[i].ci_fTimeStart, jms.jms_aciCredits[i].ci_fTimeStop);
  }
  return afTimes;
}

// Runs the set of the movie; FALSE when none was found.
inline BOOL msfFuzzMovieSubtitles(const char *strMovie) {
  CJorrMovieSubtitles *pjms = sndLoadMovieSubtitles(strMovie, FALSE, TRUE);
  if (pjms == nullptr) return FALSE;
  CMsfCountingTarget ct;
  INDEX ctEvents = 0;
  for (INDEX i = 0; i < pjms->jms_asetEvents.Count(); i++) ctEvents += pjms->jms_asetEvents[i].set_asteEvents.Count();
  {
    SFuzzDummyDevice fdd;
    CFontInstance *pfiBefore = gfxGetDefaultFont();
    for (FLOAT fTime : msfFuzzTimes(*pjms)) {
      pjms->Draw(&fdd.fdd_dp, fTime);
      pjms->FireEvents(&ct, fTime);
      FUZZ_CHECK(gfxGetDefaultFont() == pfiBefore);
    }
  }
  INDEX ctFired = 0;
  for (const auto &p : ct.ct_mctFired) {
    FUZZ_CHECK(p.second == 1);
    ctFired += p.second;
  }
  FUZZ_CHECK(ctFired <= ctEvents);
  for (INDEX i = 0; i < pjms->jms_asetEvents.Count(); i++) {
    const CSubtitleEventTrack &set = pjms->jms_asetEvents[i];
    const FLOAT fMiddle = set.set_fTimeStart * 0.5f + set.set_fTimeStop * 0.5f;
    if (!(set.set_fTimeStart < fMiddle && fMiddle < set.set_fTimeStop)) continue;
    for (INDEX iEvent = 0; iEvent < set.set_asteEvents.Count(); iEvent++) {
      FUZZ_CHECK(set.set_asteEvents[iEvent].ste_bFired);
      FUZZ_CHECK(CSubtitleEvent::IsValidName(set.set_asteEvents[iEvent].ste_pseEvent->se_strName));
    }
  }
  obDeleteObject(pjms);
  return TRUE;
}

// Subtitles with lines, events (one of them a bad name) and a caption.
inline std::string msfFuzzSeed(void) {
  return "1\n00:00:01,000 --> 00:00:03,500\n<e event=\"GateOpens\" event=LightsOn>The gate\nopens\n\n"
         "2\n00:00:02,000 --> 00:00:04,000\n<e event=\"../Bad\" event=Late>Late\n\n"
         "3\n00:00:05,000 --> 00:00:05,500\n<p pos=\"200,100\">Directed by\nSomeone\n";
}
