#pragma once
// A page of text (help screens, the assistant's browser): the paragraphs are
// wrapped to the widget's width, a paragraph that begins with an upper-case
// term and a colon (or with a tab) is split into the term on the left and
// its explanation on the right, the lines appear one after another with a
// short glow on each new one, and the up and down commands scroll by whole
// lines.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Game/Menus/Framework/Widget.h"
#include "Game/Menus/Widgets/Text/MenuText.h"

class CDrawPort;
class CFontInstance;

// A piece of a wrapped line, drawn across the whole line with its alignment:
// left for a term or a plain text, right for an explanation.
class CTextWidgetSegment {
public:
  CString tws_strText;
  ETextAlignHorizontal tws_tahAlign = GFU_TEXTALIGN_LEFT;
  ETextAlignVertical tws_tavAlign = GFU_TEXTALIGN_MIDDLE;
};

class CTextWidgetLine {
public:
  CStaticStackArray<CTextWidgetSegment> twl_atwsSegments;
};

class CTextWidget : public CWidget {
public:
  // The text as set (a translation string or plain) and its font template.
  CMenuText wid_mtxtText;
  // The line height before the menu scale.
  FLOAT wid_fFontSize = 20.0f;
  // When the text began to appear (real time).
  Time wid_tmStartTimestamp = Time{0};
  // Seconds between two lines appearing, and seconds a new line takes to
  // fade from the highlight to the base colour (both at least 0.001).
  FLOAT wid_fTextLineTime = 0.05f;
  FLOAT wid_fGlowPersistence = 0.15f;
  // The box size of the last wrap.
  Vector2l wid_vWidgetSizeOld = Vector2l(0, 0);
  // The paragraphs changed: wrapped again at the next render.
  BOOL wid_bTextChanged = FALSE;

  // The palette's label colours and small size; it glows.
  CTextWidget();
  CDataType *mdGetDataType(void) const override;

  void Render(CDrawPort *pdp) override;
  // The base's, then the content's height: one font size per wrapped line.
  void Layout(void) override;
  // MC_DOWN and MC_UP scroll by a line within the text.
  BOOL OnCommandPressed(INDEX iCommand, ULONG ulFlag) override;

  // Keeps the text (a translation string is shown translated), makes its
  // display text split at line feeds the paragraphs, and scrolls back to
  // the top.
  void SetText(const char *strText);
  // The text as shown: translated.
  CString GetDisplayText(void) const { return wid_mtxtText.GetDisplayText(); }
  void SetFontSize(FLOAT fSize) { wid_fFontSize = fSize; }
  const CStaticStackArray<CString> &GetSourceLines(void) const { return wid_astrSourceLines; }
  const CStaticStackArray<CTextWidgetLine> &GetWrappedLines(void) const { return wid_atwlWrapped; }

  // Wraps the paragraphs to the width in pixels in the text's font at the
  // font size times the menu scale.
  void WrapText(FLOAT fWidth);
  // Wraps them with the font as it is set now.
  void WrapLines(const CFontInstance *pfi, FLOAT fWidth);

  // The colour of line i, t seconds after the start: from the highlight to
  // the base as the line's glow fades; in the glow pass from the glow
  // colour to opaque black.
  COLOR GetLineColor(INDEX iLine, DOUBLE dSeconds, BOOL bGlowPass) const;
  // The last line shown t seconds after the start; -1 for none yet.
  INDEX GetLastShownLine(DOUBLE dSeconds) const;

private:
  CStaticStackArray<CString> wid_astrSourceLines;
  CStaticStackArray<CTextWidgetLine> wid_atwlWrapped;

  // Line time and glow persistence within their lower bounds.
  FLOAT GetLineTime(void) const;
  FLOAT GetGlowPersistence(void) const;
  // The font size as a line height in menu units: 0 for one that is not a
  // positive number, at most 10000.
  FLOAT GetFontSize(void) const;
  // The line height in pixels.
  FLOAT GetLineHeight(void) const;
};
