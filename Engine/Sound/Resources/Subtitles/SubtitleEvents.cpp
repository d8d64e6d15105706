/*
 * Checks event names and delivers the due events of a movie's subtitles. FireEvents gets the
 * tracks showing at the time from GetActiveTracks and passes each unfired event on through
 * FireEvent. The fired mark is kept in the track itself, so later calls within the same span do
 * not repeat it.
 */
#include "Engine/Sound/Resources/Subtitles/SubtitleEvents.h"
#include "Engine/Sound/Resources/Subtitles/MovieSubtitles.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CSubtitleEvent::mdGetDataType(void) const { return mdTypeOf<CSubtitleEvent>(); }

void CSubtitleEvent::OnLastReferenceReleased(void) { obDeleteObject(this); }

BOOL CSubtitleEvent::IsValidName(const char *strName) {
  if (strName == nullptr || *strName == 0) return FALSE;
  INDEX ctChars = 0;
  for (const char *pch = strName; *pch != 0; pch++, ctChars++) {
    const char ch = *pch;
    const BOOL bPlain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_';
    // The count is of the characters before this one, so 64 are allowed and the 65th fails.
    if (!bPlain || ctChars >= 64) return FALSE;
  }
  return TRUE;
}

void CJorrMovieSubtitles::FireEvent(ISubtitleEventTarget *pset, const CSubtitleEvent *pse) {
  if (pset != nullptr && pse != nullptr) pset->OnSubtitleEvent(*pse);
}

void CJorrMovieSubtitles::FireEvents(ISubtitleEventTarget *pset, FLOAT fTime) {
  CStaticStackArray<CSubtitleEventTrack *> apset;
  GetActiveTracks(apset, fTime);
  for (INDEX iTrack = 0; iTrack < apset.Count(); iTrack++) {
    // A reference, so that the marks land in the track and not in a copy.
    CStaticStackArray<CSubtitleTrackEvent> &aste = apset[iTrack]->set_asteEvents;
    for (INDEX i = 0; i < aste.Count(); i++) {
      if (aste[i].ste_bFired) continue;
      // Marked first: a target that fires again in its handler does not
      // repeat the event.
      aste[i].ste_bFired = TRUE;
      FireEvent(pset, aste[i].ste_pseEvent.Get());
    }
  }
}
