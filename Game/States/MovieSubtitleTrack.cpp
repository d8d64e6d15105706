/*
 * Ties a loaded subtitle set to the running movie time. Load makes a track only when there is a
 * set, so mst_pjms can be used unchecked until the destructor. Update stores the time, starts
 * sounds and fires the events, which come back through OnSubtitleEvent; Render draws at the stored
 * time.
 */
#include "Game/States/MovieSubtitleTrack.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Sound/Resources/Subtitles/MovieSubtitles.h"

namespace {

// The set's own rule: strictly between start and stop.
BOOL IsShowing(FLOAT fStart, FLOAT fStop, FLOAT fTime) { return fStart < fTime && fTime < fStop; }

BOOL WasShown(const CJorrMovieSubtitles &jms, INDEX iItem) {
  for (INDEX i = 0; i < jms.jms_aiShown.Count(); i++) {
    if (jms.jms_aiShown[i] == iItem) return TRUE;
  }
  return FALSE;
}

}  // namespace

CMovieSubtitleTrack::CMovieSubtitleTrack(CJorrMovieSubtitles *pjms) : mst_pjms(pjms) {
  mst_oslSounds.Create(0);
}

CMovieSubtitleTrack::~CMovieSubtitleTrack() {
  // The sounds stop while the set and the list their channels joined both still exist.
  mst_pjms->StopSounds();
  obDeleteObject(mst_pjms);
  mst_pjms = nullptr;
  mst_oslSounds.Destroy();
}

CMovieSubtitleTrack *CMovieSubtitleTrack::Load(const char *strMovieFile, BOOL bCredits) {
  CJorrMovieSubtitles *pjms = sndLoadMovieSubtitles(strMovieFile, TRUE, bCredits);
  return pjms != nullptr ? new CMovieSubtitleTrack(pjms) : nullptr;
}

void CMovieSubtitleTrack::Update(FLOAT fMovieTime) {
  mst_fTime = fMovieTime;
  CJorrMovieSubtitles &jms = *mst_pjms;
  for (INDEX iItem = 0; iItem < jms.jms_asiSubtitles.Count(); iItem++) {
    CSubtitleItem &si = jms.jms_asiSubtitles[iItem];
    // An index is added once, when its entry is first found showing: with start 2 and stop 4, an
    // update at 2.0 adds nothing and one at 2.1 adds it.
    if (!IsShowing(si.si_fTimeStart, si.si_fTimeStop, fMovieTime) || WasShown(jms, iItem)) continue;
    jms.jms_aiShown.Push() = iItem;
  }
  jms.PlaySubtitleSounds(mst_oslSounds.osl_psslList, fMovieTime);
  mst_oslSounds.Update(timGetRealTime());
  jms.FireEvents(this, fMovieTime);
}

void CMovieSubtitleTrack::Render(CDrawPort *pdp) { mst_pjms->Draw(pdp, mst_fTime); }

void CMovieSubtitleTrack::OnSubtitleEvent(const CSubtitleEvent &se) {
  prjSignalProjectEvent(CString(MST_EVENT_PREFIX) + se.se_strName);
}
