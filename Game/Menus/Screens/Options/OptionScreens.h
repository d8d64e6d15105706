#pragma once
// The option screens as far as their support goes: the graphics options'
// chosen resolution and the game options' subtitles row.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Game/Menus/Framework/MenuScreen.h"

class CMSGraphicsOptions : public CMenuScreen {
public:
  // The resolution row (a CMultichoiceWidget) of choices "<width>x<height>".
  Handle<CWidget> ms_hmwResolution;

  CDataType *mdGetDataType(void) const override;
  // The size of the current choice: TRUE when the row is there, its choice
  // lies within its choices and the text scans as two positive numbers
  // "%1x%2"; anything else trips the code guard and gives FALSE with the
  // sizes untouched.
  BOOL GetSelectedResolution(PIX &pixWidth, PIX &pixHeight);
};

class CMSGameOptions2 : public CMenuScreen {
public:
  CDataType *mdGetDataType(void) const override;
  // The changed check box decides whether "SubtitlesCheckbox" can be used:
  // ungrayed while it is checked, grayed while not. A changed widget that
  // is no check box, or no subtitles box, trips the code guard.
  void UpdateSubtitlesOption(CWidget *pwidChanged);
  void JorrVoiceCheckbox_OnChange(CWidget *pwid) { UpdateSubtitlesOption(pwid); }
};
