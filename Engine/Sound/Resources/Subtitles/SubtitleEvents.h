#pragma once
// The timed events of a movie's subtitles: an entry whose first-line tag
// names events ("<e event=\"GateOpens\" event=\"LightsOn\">") holds them for
// its time. The playback fires each once on its target while the entry
// shows; what an event does is the target's.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Memory/SmartObject.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CSubtitleEvent;

// What fired events reach.
class ISubtitleEventTarget {
public:
  virtual ~ISubtitleEventTarget() = default;
  virtual void OnSubtitleEvent(const CSubtitleEvent &se) = 0;
};

// A named event; names hold only letters, digits and "_".
class CSubtitleEvent : public CSmartObject {
public:
  CString se_strName;

  CDataType *mdGetDataType(void) const override;
  void OnLastReferenceReleased(void) override;
  // Whether a name from a file may name an event.
  static BOOL IsValidName(const char *strName);
};

// An event of a track and whether it has fired.
struct CSubtitleTrackEvent {
  Ptr<CSubtitleEvent> ste_pseEvent;
  BOOL ste_bFired = FALSE;
};

struct CSubtitleEventTrack {
  FLOAT set_fTimeStart = 0.0f;   // seconds
  FLOAT set_fTimeStop = 0.0f;
  CStaticStackArray<CSubtitleTrackEvent> set_asteEvents;

  CSubtitleEventTrack() { set_asteEvents.SetAllocationStep(16); }
};
