/*
 * Shows a title and a text side by side in one box, and can open an editor over the text when
 * clicked. Render turns the two fractional boxes into pixels and sends each through DrawTextInBox,
 * which clips, scrolls or shrinks the text according to the fit mode. For multi-line labels Layout
 * measures the wrapped text first, and the size it stores limits how far the up and down commands
 * scroll. EditText sets the edit flag, and Render clears it once the label's screen is on top
 * again.
 */
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Screens/Dialogs/StringInputMenu.h"
#include "Game/Menus/Widgets/Text/WidgetPixels.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include <algorithm>
#include <cmath>
#include <vector>

// In pixels per second, shared by all labels. It is registered as a console variable below, so it
// can change between frames, and GetScrollOffset checks it on each use.
FLOAT men_fTextScrollSpeed = 30.0f;

namespace {

// The fractions of a box scaled by a size.
Box2f LabelScaledBox(const Box2f &boxFractions, const Vector2l &vSize) {
  // A box from 0.25 to 0.75 across, on a size of 400, covers pixels 100 to 300.
  return Box2f(boxFractions.x0 * vSize.x, boxFractions.y0 * vSize.y, boxFractions.x1 * vSize.x,
               boxFractions.y1 * vSize.y);
}

FLOAT LabelTextWidth(const char *strText, CFontInstance *pfi) {
  Vector2f v;
  return txtMeasureText(v, strText, pfi).x;
}

}  // namespace

CString menClipTextToWidth(const char *strText, CFontInstance *pfi, FLOAT fWidth) {
  if (strText == nullptr) return "";
  // One pixel of excess is tolerated, so rounding does not cost a text its end: for a width of
  // 200, a text of 201 stays whole and one of 202 is shortened.
  if (!(LabelTextWidth(strText, pfi) > fWidth + 1.0f)) return strText;
  // The prefixes end on character boundaries, never inside a UTF-8
  // sequence. A longer prefix is never narrower, so the longest one that
  // fits with the dots is found by halving (a long text stays cheap).
  std::vector<INDEX> aiEnds;
  // A byte offset is a valid end when the next byte is the terminator or does not continue a UTF-8
  // sequence. The bytes 61 C3 A9 give the ends 1 and 3, and offset 2 is skipped because A9 is a
  // continuation byte.
  for (INDEX i = 1; strText[i - 1] != 0; i++) {
    if (strText[i] == 0 || ((UBYTE)strText[i] & 0xC0) != 0x80) aiEnds.push_back(i);
  }
  // The argument counts kept characters, not bytes; 0 yields the dots alone.
  auto WithDots = [&](size_t ctEnds) {
    CString str;
    if (ctEnds > 0) str.Assign(strText, aiEnds[ctEnds - 1]);
    str += "...";
    return str;
  };
  // The lower bound is taken to fit and the upper one not to. With 10 characters they start at 0
  // and 11, so the first try is 5. Zero itself is not measured, so a width too small even for the
  // dots still returns "...".
  size_t ctFits = 0, ctTooWide = aiEnds.size() + 1;
  while (ctTooWide - ctFits > 1) {
    const size_t ctTry = (ctFits + ctTooWide) / 2;
    if (LabelTextWidth(WithDots(ctTry).ConstData(), pfi) < fWidth) {
      ctFits = ctTry;
    } else {
      ctTooWide = ctTry;
    }
  }
  return WithDots(ctFits);
}

// The slide starts counting at construction, so an overlong text first appears at the beginning of
// its cycle.
CLabelWidget::CLabelWidget() : wid_tmScrollStartTime(timGetRealTime()) {
  SetFocusable(FALSE);
  wid_mtxtTitle.SetAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
  wid_mtxtText.SetAlignment(GFU_TEXTALIGN_CENTER, GFU_TEXTALIGN_MIDDLE);
  const CMenuPalette *pmp = menGetMenuPalette();
  if (pmp != nullptr) {
    wid_fFontSize = pmp->mp_fFontSizeLarge;
    SetColorScheme(pmp->mp_wcsLabels);
  } else {
    menSetLabelColorScheme(wid_wcsColorScheme);
  }
}

void CLabelWidget::SetTitle(const char *strLocalised, BOOL bColonSuffix) {
  // The stored text stays without the colon. The suffix is a flag on the title, so it can be
  // switched without touching the string.
  wid_mtxtTitle.SetStoredText(strLocalised);
  wid_mtxtTitle.mtxt_bColonSuffix = bColonSuffix;
}

CString CLabelWidget::GetTitleText(void) const { return wid_mtxtTitle.GetDisplayText(); }

void CLabelWidget::SetTextAlignment(ETextAlignHorizontal tah, ETextAlignVertical tav) {
  // Despite the general name this aligns the title; the text beside it is aligned by
  // SetValueAlignment.
  wid_mtxtTitle.SetAlignment(tah, tav);
}

void CLabelWidget::SetText(const char *strLocalised) { wid_mtxtText.SetStoredText(strLocalised); }

void CLabelWidget::SetFontTemplate(const IDENT &idTemplate) {
  wid_mtxtTitle.mtxt_idFontTemplate = idTemplate;
  wid_mtxtText.mtxt_idFontTemplate = idTemplate;
}

void CLabelWidget::SetValueAlignment(ETextAlignHorizontal tah, ETextAlignVertical tav) {
  wid_mtxtText.SetAlignment(tah, tav);
}

void CLabelWidget::SetBoxSplit(FLOAT fTitleWidth) {
  // A split of 0.4 gives the title the left 40 % and the text the rest, both at full height with
  // no gap between them.
  wid_boxTitle = Box2f(0, 0, fTitleWidth, 1);
  wid_boxText = Box2f(fTitleWidth, 0, 1, 1);
}

// The offset swings evenly out and back over the part that does not fit. A text of 260 in a box of
// 200 at speed 30 has 60 pixels to travel, so a cycle takes 4 seconds. Left aligned, it is at -30
// after 1 second, -60 after 2 and -30 again after 3. A text that fits does not move.
FLOAT CLabelWidget::GetScrollOffset(FLOAT fTextWidth, FLOAT fBoxWidth, ETextAlignHorizontal tah) {
  if (!(fTextWidth > fBoxWidth)) return 0.0f;
  const DOUBLE dD = (DOUBLE)fTextWidth - fBoxWidth;
  const DOUBLE dSpeed = men_fTextScrollSpeed;
  // A speed that does not move gives no slide (and no division by it).
  if (!(dSpeed > 0.0) || !std::isfinite(dSpeed)) return 0.0f;
  const Time tmNow = timGetRealTime();
  const DOUBLE dCycle = 2.0 * dD / dSpeed;
  auto Since = [&](void) { return (DOUBLE)(tmNow - wid_tmScrollStartTime).value / (DOUBLE)TIM_ONESECOND; };
  DOUBLE dSince = Since();
  // A start from data ages away from now starts over now.
  if (std::fabs(dSince) > 1e9) {
    wid_tmScrollStartTime = tmNow;
    dSince = 0.0;
  }
  // With a cycle of 4 seconds and 9 elapsed, the start moves on by 8 and leaves 1. The elapsed
  // time stays small, so the phase keeps its precision however long the label is shown.
  if (dSince >= dCycle) {
    // Whole cycles on, in exact units, so the start never drifts.
    const DOUBLE dCycles = std::floor(dSince / dCycle);
    wid_tmScrollStartTime.value += (SQUAD)(dCycles * dCycle * (DOUBLE)TIM_ONESECOND);
    dSince = Since();
  }
  // The phase runs from 0 to 2, where below 1 is the way out and the rest is the way back.
  DOUBLE dPhase = std::fmod(dSince * 1000.0 / (dD * 1000.0 / dSpeed), 2.0);
  // A start that lies in the future makes the remainder negative; adding 2 maps -0.5 to 1.5, the
  // same point of the cycle.
  if (dPhase < 0) dPhase += 2.0;
  const BOOL bOut = dPhase < 1.0;
  DOUBLE dOffset = 0.0;
  // The offset is added to the aligned position, so the range depends on the alignment. With 60
  // pixels of excess, left runs from 0 to -60, right from 0 to 60 and centre from -30 to 30, which
  // in each case brings both ends of the text into view.
  switch (tah) {
  case GFU_TEXTALIGN_LEFT: dOffset = bOut ? -dPhase * dD : -dD + (dPhase - 1.0) * dD; break;
  case GFU_TEXTALIGN_RIGHT: dOffset = bOut ? dPhase * dD : dD - (dPhase - 1.0) * dD; break;
  case GFU_TEXTALIGN_CENTER: dOffset = bOut ? -dD / 2 + dPhase * dD : dD / 2 - (dPhase - 1.0) * dD; break;
  default: break;
  }
  return (FLOAT)dOffset;
}

void CLabelWidget::DrawTextInBox(CDrawPort *pdp, const CMenuText &mtxt, const Box2f &boxPixels, COLOR col) {
  CFontInstance *pfi = menFindFontInstance(mtxt.mtxt_idFontTemplate);
  const FLOAT fScaled = wid_fFontSize * widGetMenuScale(GetMenuScreen());
  const FLOAT fBoxW = boxPixels.x1 - boxPixels.x0, fBoxH = boxPixels.y1 - boxPixels.y0;
  CString strShown = mtxt.GetDisplayText();
  FLOAT fSize = fScaled;
  FLOAT fOffsetX = 0.0f;
  {
    // Clipping and scrolling measure at the full scaled size, which is also the size drawn. The
    // scope has to end before the drawing scope opens with the final size.
    CMenuFontScope mfs(pfi, fScaled);
    switch (wid_tfmFitMode) {
    case TFM_TEXT_CLIP: strShown = menClipTextToWidth(strShown.ConstData(), pfi, fBoxW); break;
    case TFM_TEXT_SCROLL:
      fOffsetX = GetScrollOffset(LabelTextWidth(strShown.ConstData(), pfi), fBoxW, mtxt.mtxt_taTextAlignH);
      break;
    default: {
      // The box height caps the starting size, so the loop below has to look at the width alone.
      const FLOAT fStart = std::min(fScaled, fBoxH);
      CMenuFontScope mfsStart(pfi, fStart);
      if (wid_bMultiline) {
        CString strWrapped;
        // Line breaks are chosen once, at the starting size, and kept while the size shrinks.
        strShown = txtWrapText(strWrapped, strShown.ConstData(), pfi, fBoxW);
      }
      // Counted steps: the last is 1 % of the start, never 0.
      fSize = fStart;
      for (INDEX iStep = 0; iStep < 100; iStep++) {
        // Each size is computed from the start instead of from the previous one, so rounding
        // errors do not add up: 40 gives 40, 39.6, 39.2 and so on down to 0.4.
        fSize = fStart * (FLOAT)(100 - iStep) / 100.0f;
        CMenuFontScope mfsTry(pfi, fSize);
        if (LabelTextWidth(strShown.ConstData(), pfi) <= fBoxW) break;
      }
    } break;
    }
  }
  // The comparisons are negated so that a box measure that is not a number also ends here.
  if (!(fBoxW > 0) || !(fBoxH > 0) || strShown.IsEmpty()) return;
  CDrawPort dpBox;
  pdp->GetSubDrawPort(dpBox, widRoundPixelBox(boxPixels.x0, boxPixels.y0, boxPixels.x1, boxPixels.y1));
  CMenuFontScope mfs(pfi, fSize);
  // A font instance without a font draws nothing (nor with another font).
  if (pfi->GetFont() == nullptr || gfxGetDefaultFont() != pfi) return;
  CDrawPortScope dps;
  gfxBeginDrawingToDrawPort(dps, &dpBox, GFX_DRAW_2D);
  // The slide is added to the text's own offset; it is 0 in the other fit modes.
  const Vector2f vPos(mtxt.mtxt_vTextOffset.x + fOffsetX, mtxt.mtxt_vTextOffset.y);
  txtPrintTextInBox(vPos, Vector2f((FLOAT)dpBox.GetFullWidth(), (FLOAT)dpBox.GetFullHeight()), mtxt.mtxt_taTextAlignH,
                    mtxt.mtxt_taTextAlignV, colMultiply(col, pfi->fi_colDefault), strShown.ConstData());
}

void CLabelWidget::Render(CDrawPort *pdp) {
  CWidget::Render(pdp);
  if (pdp == nullptr) return;
  const Vector2l vSize = widPixelBoxSize(wid_boxAbsolute);
  if (vSize.x <= 0 || vSize.y <= 0) return;
  const COLOR col = GetCurrentColor();
  // The title is drawn before the edit test, so it stays visible while the text is being edited.
  if (!GetTitleText().IsEmpty()) DrawTextInBox(pdp, wid_mtxtTitle, LabelScaledBox(wid_boxTitle, vSize), col);
  // The editor covers the text while it is open; once this screen is the
  // top again it has closed.
  const CMenuScreen *pms = GetMenuScreen();
  // The editor does not report back when it closes. The label notices by finding its own screen on
  // top of the stack, so the flag may stay set until the next Render.
  if (pms != nullptr && pms == menGetScreenStack().mss_pmsTop) {
    wid_bEditMode = FALSE;
  } else if (wid_bEditMode) {
    return;
  }
  if (wid_mtxtText.GetDisplayText().IsEmpty()) return;
  // A multi-line text takes the whole content, which the base scrolls.
  const Vector2l vText = wid_bMultiline ? GetVisibleContentSize(this) : vSize;
  DrawTextInBox(pdp, wid_mtxtText, LabelScaledBox(wid_boxText, vText), col);
}

// The base runs first, then a multi-line label replaces the logical size with that of its wrapped
// text. OnCommandPressed reads this size for its lower limit, so after a change of text the limit
// is right only once the layout has run again.
void CLabelWidget::Layout(void) {
  CWidget::Layout();
  if (!wid_bMultiline) return;
  const Vector2l vSize = widPixelBoxSize(wid_boxAbsolute);
  const Vector2l vClient = GetClientSize();
  CFontInstance *pfi = menFindFontInstance(wid_mtxtText.mtxt_idFontTemplate);
  CMenuFontScope mfs(pfi, wid_fFontSize * widGetMenuScale(GetMenuScreen()));
  CString strWrapped;
  txtWrapText(strWrapped, wid_mtxtText.GetDisplayText().ConstData(), pfi, (FLOAT)vSize.x);
  Vector2f vText;
  txtMeasureText(vText, strWrapped.ConstData(), pfi);
  // Pixels become units of a 640 by 480 screen: a text 320 pixels wide in a client area 1280 wide
  // counts as 160.
  wid_vLogicalSize = Vector2f(vText.x * 640.0f / (FLOAT)vClient.x, vText.y * 480.0f / (FLOAT)vClient.y);
}

void CLabelWidget::Click(void) {
  // The editor is opened before the event fires, so an "OnClick" handler of an editable label
  // already finds the editing under way. "SetText" is the handler name passed to the editor.
  if (wid_bEditable) EditText("SetText");
  FireEvent(this, "OnClick");
}

void CLabelWidget::OnMouseEvent(INDEX iEvent, const Vector2f &vPoint) {
  (void)vPoint;
  if (iEvent == WME_LMOUSE_DOWN && CanBeClicked()) Click();
}

BOOL CLabelWidget::OnCommandPressed(INDEX iCommand, ULONG ulFlag) {
  (void)ulFlag;
  // MC_OK goes first, so a multi-line label can be clicked by command as well as scrolled. If it
  // cannot be clicked, the command falls through and is returned as unhandled.
  if (iCommand == MC_OK && CanBeClicked()) {
    Click();
    return TRUE;
  }
  if (!wid_bMultiline || (iCommand != MC_UP && iCommand != MC_DOWN)) return FALSE;
  if (iCommand == MC_DOWN) {
    // A text shorter than the box has nowhere to go down to.
    const FLOAT fLowest = std::min(0.0f, GetLogicalBox(this).Size().y - wid_vLogicalSize.y);
    wid_vPhysicalOffset.y = std::max(wid_vPhysicalOffset.y - wid_fFontSize, fLowest);
  } else {
    wid_vPhysicalOffset.y = std::min(wid_vPhysicalOffset.y + wid_fFontSize, 0.0f);
  }
  // The command counts as handled even when the text is already at its end and did not move.
  return TRUE;
}

// Packs what an editor needs to know about this label into named values. The text goes in as
// stored, whereas EditText passes the result of GetText(TRUE). A null handler becomes an empty
// string.
void CLabelWidget::GetEditParams(CMenuParamHolder &mph, const char *strHandler) const {
  // The cast drops const because the handle carries a plain writable pointer to the label.
  mph.SetNamedValue(MEN_PARAM_EDIT_LABEL, CVariant::FromHandle(CMetaHandle((void *)this, mdGetDataType())));
  mph.SetNamedValue(MEN_PARAM_EDIT_TEXT, CVariant::FromString(wid_mtxtText.GetStoredText().ConstData()));
  mph.SetNamedValue(MEN_PARAM_EDIT_HANDLER, CVariant::FromString(strHandler != nullptr ? strHandler : ""));
  mph.SetNamedValue(MEN_PARAM_EDIT_BOX_X0, CVariant::FromFloat(wid_boxText.x0));
  mph.SetNamedValue(MEN_PARAM_EDIT_BOX_Y0, CVariant::FromFloat(wid_boxText.y0));
  mph.SetNamedValue(MEN_PARAM_EDIT_BOX_X1, CVariant::FromFloat(wid_boxText.x1));
  mph.SetNamedValue(MEN_PARAM_EDIT_BOX_Y1, CVariant::FromFloat(wid_boxText.y1));
  mph.SetNamedValue(MEN_PARAM_EDIT_ALIGN_H, CVariant::FromIndex(wid_mtxtText.mtxt_taTextAlignH));
  mph.SetNamedValue(MEN_PARAM_EDIT_ALIGN_V, CVariant::FromIndex(wid_mtxtText.mtxt_taTextAlignV));
  mph.SetNamedValue(MEN_PARAM_EDIT_FONT_SIZE, CVariant::FromFloat(wid_fFontSize));
  // Without an edit font of its own, the editor gets the font of the text.
  const IDENT &idFont = wid_idEditFontTemplate.GetName()[0] != 0 ? wid_idEditFontTemplate : wid_mtxtText.mtxt_idFontTemplate;
  mph.SetNamedValue(MEN_PARAM_EDIT_FONT_TEMPLATE, CVariant::FromString(idFont.GetName()));
  // A limit from data past what an index holds is no limit a text reaches.
  const INDEX ctLimit = (INDEX)std::min<ULONG>(wid_ulEditTextLimit, 0x7FFFFFFFUL);
  mph.SetNamedValue(MEN_PARAM_EDIT_TEXT_LIMIT, CVariant::FromIndex(ctLimit));
  mph.SetNamedValue(MEN_PARAM_EDIT_DECORATE, CVariant::FromIndex(wid_bDecorateEditBox ? 1 : 0));
  mph.SetNamedValue(MEN_PARAM_EDIT_TARGET_SIZE, CVariant::FromIndex(wid_bTargetSizeEditBox ? 1 : 0));
}

void CLabelWidget::EditText(const char *strHandler) {
  // What the label shows is what is edited: a translation string is edited
  // as its translation.
  const IDENT &idFont = !wid_idEditFontTemplate.IsEmpty() ? wid_idEditFontTemplate : wid_mtxtText.mtxt_idFontTemplate;
  CMSStringInputMenu *psim =
    menShowStringInput(this, wid_mtxtText.GetText(TRUE), strHandler, wid_boxText, wid_mtxtText.mtxt_taTextAlignH,
                       wid_mtxtText.mtxt_taTextAlignV, wid_fFontSize, idFont, wid_ulEditTextLimit);
  // When no editor was opened the edit flag stays clear, so Render goes on showing the text.
  if (psim == nullptr) return;
  // These two settings are not among the arguments of the call above, so they are set on the
  // editor's screen afterwards.
  psim->ms_bDecorateEditBox = wid_bDecorateEditBox;
  psim->ms_bTargetSizeEditBox = wid_bTargetSizeEditBox;
  wid_bEditMode = TRUE;
}

// ---- reflection

#include "Engine/Reflection/Declare/Declare.h"

CDataType *CLabelWidget::mdGetDataType(void) const { return mdTypeOf<CLabelWidget>(); }

namespace {

constexpr SDeclEnumEntry _adeeLabelFitMode[] = {
  {TFM_TEXT_CLIP, "TFM_TEXT_CLIP", "Clip"},
  {TFM_TEXT_SCALE, "TFM_TEXT_SCALE", "Scale"},
  {TFM_TEXT_SCROLL, "TFM_TEXT_SCROLL", "Scroll"},
};
// Types are given by name, so "TextFittingMode" has to match the name in the enum record below.
// The edit flag and the scroll start carry no display name, unlike the other members.
constexpr SDeclMember _admLabelWidget[] = {
  MD_MEMBER(CLabelWidget, wid_mtxtTitle, "CMenuText").Display("Title"),
  MD_MEMBER(CLabelWidget, wid_mtxtText, "CMenuText").Display("Text"),
  MD_MEMBER(CLabelWidget, wid_boxTitle, "Box2f").Display("Title box"),
  MD_MEMBER(CLabelWidget, wid_boxText, "Box2f").Display("Text box"),
  MD_MEMBER(CLabelWidget, wid_fFontSize, "FLOAT").Display("Font size"),
  MD_MEMBER(CLabelWidget, wid_bEditMode, "BOOL"),
  MD_MEMBER(CLabelWidget, wid_bMultiline, "BOOL").Display("Multi-line"),
  MD_MEMBER(CLabelWidget, wid_bEditable, "BOOL").Display("Editable"),
  MD_MEMBER(CLabelWidget, wid_tmScrollStartTime, "Time"),
  MD_MEMBER(CLabelWidget, wid_tfmFitMode, "TextFittingMode").Display("Fitting"),
  MD_MEMBER(CLabelWidget, wid_idEditFontTemplate, "IDENT").Display("Edit font template"),
  MD_MEMBER(CLabelWidget, wid_ulEditTextLimit, "ULONG").Display("Edit text limit"),
  MD_MEMBER(CLabelWidget, wid_bDecorateEditBox, "BOOL").Display("Decorate edit box"),
  MD_MEMBER(CLabelWidget, wid_bTargetSizeEditBox, "BOOL").Display("Target size edit box"),
};
constexpr SDeclRecord _adrLabelWidget[] = {
  mdEnum<TextFittingMode>("TextFittingMode", _adeeLabelFitMode),
  mdStruct<CLabelWidget>("CLabelWidget").Base("CWidget").Members(_admLabelWidget),
  MD_GLOBAL(men_fTextScrollSpeed, "FLOAT").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Widgets/LabelWidget", _adrLabelWidget);
