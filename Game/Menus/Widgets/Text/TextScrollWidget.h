#pragma once
// A text wrapped to the widget's width. A text taller than the box crawls
// upward a line at a time after a pause, and loops, after a "***" line or
// an empty box height, when asked to.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Game/Menus/Framework/Widget.h"

class CDrawPort;
class CFontInstance;

class CTextScrollWidget : public CWidget {
public:
  // Where the current line step starts (real time); may lie ahead.
  Time wid_tmScrollingStartTime = Time{0};
  // Seconds of one line step; 0 or below steps whole lines at once.
  FLOAT wid_fSecondsPerLine = 2.0f;
  // The pause at the start of every line step.
  FLOAT wid_fScrollWaitTime = 0.0f;
  // The pause before the first step of a new text.
  FLOAT wid_fStartWaitTime = 2.0f;
  // Before the menu scale; the palette's small size.
  INDEX wid_fFontSize = 20;
  ETextAlignHorizontal wid_tahHorizontal = GFU_TEXTALIGN_CENTER;
  // How far the whole line steps so far moved the text (0 or below).
  FLOAT wid_fStartOffset = 0.0f;
  // Each line step eases in and out.
  BOOL wid_bSmoothStep = FALSE;
  BOOL wid_bRepeatText = TRUE;
  // The loops are parted by an empty box height instead of "***".
  BOOL wid_bPageSeparator = FALSE;
  CString wid_strText;
  // How often the text has scrolled out completely.
  INDEX wid_ctTextLoops = 0;

  // Not focusable; the palette's list colours.
  CTextScrollWidget();
  CDataType *mdGetDataType(void) const override;
  void Render(CDrawPort *pdp) override;

  ETextAlignHorizontal SetAlignment(ETextAlignHorizontal tah) { return wid_tahHorizontal = tah; }
  // Stores the size cut to a whole number.
  void SetFontSize(FLOAT fSize);
  // A text other than the one shown starts anew: the start wait, then the
  // first line.
  void SetText(const char *strText);
  // Another font wraps the text again.
  void SetFontTemplate(const IDENT &idTemplate) {
    wid_idFontTemplate = idTemplate;
    wid_fCachedFontScale = -1.0f;
  }
  const IDENT &GetFontTemplate(void) const { return wid_idFontTemplate; }

  // The text wrapped to the width in the font as it is set now; wrapped
  // again only when the text, the font's size or the width changed.
  const CString &GetWrappedText(const CFontInstance *pfi, FLOAT fWidth);
  // The vertical place of the text's top in a box of the height for a
  // text of the height, in a font whose lines are fLineHeight high, now;
  // moves the crawl on (line steps, loops).
  FLOAT StepCrawl(FLOAT fBoxHeight, FLOAT fTextHeight, FLOAT fLineHeight);

private:
  // The palette's default template when empty.
  IDENT wid_idFontTemplate;
  // The last wrap.
  CString wid_strCachedSource;
  CString wid_strCachedWrapped;
  FLOAT wid_fCachedFontScale = -1.0f;
  FLOAT wid_fCachedWidth = -1.0f;
};
