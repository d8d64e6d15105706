#pragma once
// The credits: a text resource rolled up through the widget's box at one
// speed, by the menus' real-time clock. The first line enters at the bottom
// as the roll starts and the last leaves at the top as the duration ends;
// then the widget is done for good (a new roll takes a new widget).
//
//   pcw->wid_ptrScrollText = ptrCredits;
//   pcw->wid_fDuration = 60.0f;
//   pcw->wid_tmStarted = timGetRealTime();

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Time/Time.h"
#include "Game/Menus/Framework/Widget.h"

class CDrawPort;
class CTextResource;

class CCreditsWidget : public CWidget {
public:
  // Lines parted by line feeds; released with the widget.
  Ptr<CTextResource> wid_ptrScrollText;
  // Real time of the start; never while not started.
  Time wid_tmStarted = TIME_NEVER;
  // Seconds the whole roll takes.
  FLOAT wid_fDuration = -1.0f;
  // The roll has ended or has nothing to roll.
  BOOL wid_bDone = FALSE;
  IDENT wid_idFontTemplate;
  // Before the menu scale.
  INDEX wid_fFontSize = 1;

  CDataType *mdGetDataType(void) const override;
  // Whether the roll is over: the duration has passed, or there is no
  // text, start or duration to roll; once over it stays over.
  BOOL IsFinished(void);
  // Draws the lines now within the box; marks the widget done once the
  // duration has passed, or at once without a text, a start or a duration.
  void Render(CDrawPort *pdp) override;
};
