#pragma once
// One timed subtitle entry, as a static sound's subtitles and a movie's
// subtitles both hold it. Only a movie's entries name sounds.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CBaseSound;

// A sound an entry plays, and whether the playback has played it.
struct CSubtitleSound {
  Ptr<CBaseSound> ss_pbsSound;   // null when the file did not load
  INDEX ss_iValue = 0;           // set once played: each sound plays once
};

class CSubtitleItem {
public:
  FLOAT si_fTimeStart = 0.0f;             // seconds
  FLOAT si_fTimeStop = 0.0f;
  CString si_strStyle;                    // empty when not given
  CStaticStackArray<CString> si_astrLines;
  // Not reflected; empty for a sound's subtitles.
  CStaticStackArray<CString> si_astrSoundFiles;   // as the tags name them
  CStaticStackArray<CSubtitleSound> si_assSounds;

  CSubtitleItem() {
    si_astrLines.SetAllocationStep(16);
    si_astrSoundFiles.SetAllocationStep(16);
    si_assSounds.SetAllocationStep(16);
  }
};
