#pragma once
// The subtitles of what the HUD's owner hears: every cue, current at its
// sound's play position, of the sounds of the world's sound list that carry
// a subtitle track and are within their audible distance of the owner, and
// the subtitle of the owner's voice message until it ends. Shown centred
// near the bottom over the common filter while the profile's subtitles
// option (prj_bSubtitles) is on; collected even while it is off.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Game/Hud/Core/HudElement.h"
#include "Game/Hud/Core/HudElementParams.h"

class CSoundSyncList;
class CEntity;

class CSubtitlesHudElementParams : public CHudElementParams {
public:
  CFontInstance hep_fiFont;                    // the program's default font instance when made
  FLOAT hep_fTopPosY = 400.0f;                 // the text's top in the layout
  Vector2f hep_vFilterMargins = Vector2f(3.0f, 10.0f);

  CSubtitlesHudElementParams();
  CDataType *mdGetDataType(void) const override;
};

class CSubtitlesHudElement : public CHudElement {
public:
  CString he_strSubtitles;  // rebuilt every step

  CDataType *mdGetDataType(void) const override;
  void Step(void) override;
  INDEX Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset) override;

  CSubtitlesHudElementParams *GetParams(void) const;
};

// The cues of the list's sounds that the listener hears (placed where it
// stands; sounds heard only by their owner count only for that owner),
// appended to the text: the lines of one cue joined by line feeds, cues of
// one sound back to back, sounds apart by a line feed.
void hudCollectSubtitles(CString &strText, const CSoundSyncList &ssl, const CEntity *penListener,
                         const Vector3f &vListener);
