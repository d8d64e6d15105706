/*
 * Keeps one selected entry in a list of choices, moves it by keys and draws the part of the list
 * that fits. OnKey turns a key into a step, MoveWrapped or MoveClamped applies it, and both end in
 * FollowSelection, which shifts the window of visible rows. Render only reads that state, so code
 * that sets ccp_iSelected directly has to call FollowSelection itself.
 */
#include "Console/InGame/ConsoleChoicePopup.h"
#include "Console/GameConsole.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include <algorithm>

namespace {

constexpr COLOR colPopupBack = 0xE6000000UL;
constexpr COLOR colPopupFrame = 0xFFFFFFFFUL;
constexpr COLOR colPopupSelection = 0x800000FFUL;
constexpr COLOR colPopupBright = 0xFFFFFFFFUL;
constexpr COLOR colPopupNormal = 0xFFBFBFBFUL;
constexpr COLOR colPopupDim = 0xFF7F7F7FUL;
constexpr COLOR colPopupThumb = 0xFF7F7F7FUL;
constexpr COLOR colPopupBarFrame = 0xFFDFDFDFUL;
constexpr FLOAT fPopupBarWidth = 20.0f;

void PopupFrame(FLOAT fX0, FLOAT fY0, FLOAT fX1, FLOAT fY1, COLOR col) {
  gfxDrawRectangle(Box3f(fX0, fY0, 0, fX1, fY1, 0), col, 0xFFFFFFFFUL);
}

}  // namespace

void CConsoleChoicePopup::Close(void) {
  ccp_idKind = IDENT();
  ccp_iSelected = 0;
  ccp_iFirstVisible = 0;
  ccp_rcicChoices.Clear();
}

// The result points into ccp_rcicChoices, so don't keep it past Close or a change of the list.
const CRConChoiceItem *CConsoleChoicePopup::GetSelected(void) const {
  if (!IsOpen() || ccp_iSelected < 0 || ccp_iSelected >= ccp_rcicChoices.Count()) return nullptr;
  return &ccp_rcicChoices[ccp_iSelected];
}

BOOL CConsoleChoicePopup::OnKey(ULONG ulKey, ULONG ulModifiers) {
  if (!IsOpen() || ccp_rcicChoices.Count() == 0) return FALSE;
  const BOOL bPlain = (ulModifiers & (GCM_CTRL | GCM_SHIFT)) == 0;
  // A page keeps one row in common with the last: 10 visible rows step by 9, and a single row
  // still steps by 1.
  const INDEX ctPage = std::max<INDEX>(ccp_ctVisibleRows - 1, 1);
  // Tested before the modifiers are refused, because Shift gives the direction here.
  if (ulKey == GCK_TAB) {
    MoveWrapped((ulModifiers & GCM_SHIFT) ? -1 : +1);
    return TRUE;
  }
  if (!bPlain) return FALSE;
  switch (ulKey) {
    case GCK_UP: MoveClamped(-1); return TRUE;
    case GCK_DOWN: MoveClamped(+1); return TRUE;
    case GCK_PAGEUP: MoveClamped(-ctPage); return TRUE;
    case GCK_PAGEDOWN: MoveClamped(+ctPage); return TRUE;
    default: return FALSE;
  }
}

void CConsoleChoicePopup::MoveWrapped(INDEX iDelta) {
  const INDEX ct = ccp_rcicChoices.Count();
  if (ct == 0) return;
  // Adding ct handles the negative remainder: with 5 choices, going back from 0 gives -1 % 5 = -1,
  // then 4, the last choice.
  ccp_iSelected = (INDEX)((((SQUAD)ccp_iSelected + iDelta) % ct + ct) % ct);
  FollowSelection();
}

void CConsoleChoicePopup::MoveClamped(INDEX iDelta) {
  const INDEX ct = ccp_rcicChoices.Count();
  if (ct == 0) return;
  ccp_iSelected = (INDEX)std::clamp<SQUAD>((SQUAD)ccp_iSelected + iDelta, 0, ct - 1);
  FollowSelection();
}

void CConsoleChoicePopup::FollowSelection(void) {
  const INDEX ctRows = std::max<INDEX>(ccp_ctVisibleRows, 1);
  if (ccp_iSelected < ccp_iFirstVisible) ccp_iFirstVisible = ccp_iSelected;
  // With 10 rows and 15 choices, moving to 12 while row 0 is first gives 12 - 10 + 1 = 3. The
  // clamp below allows 5 at most, so no blank rows follow the last choice.
  if (ccp_iSelected >= ccp_iFirstVisible + ctRows) ccp_iFirstVisible = ccp_iSelected - ctRows + 1;
  ccp_iFirstVisible = std::clamp<INDEX>(ccp_iFirstVisible, 0, std::max<INDEX>(ccp_rcicChoices.Count() - ctRows, 0));
}

void CConsoleChoicePopup::Render(FLOAT fX, FLOAT fY, FLOAT fWidth, FLOAT fRowHeight) const {
  const INDEX ct = ccp_rcicChoices.Count();
  if (!IsOpen() || ct == 0) return;
  const INDEX ctRows = std::min<INDEX>(ct, std::max<INDEX>(ccp_ctVisibleRows, 1));
  const FLOAT fHeight = fRowHeight * (FLOAT)ctRows;
  gfuDrawFilledRectangle(Box2f(fX, fY, fX + fWidth, fY + fHeight), colPopupBack);
  const BOOL bBar = ct > ctRows;
  const FLOAT fRowsRight = bBar ? fX + fWidth - fPopupBarWidth : fX + fWidth;
  for (INDEX iRow = 0; iRow < ctRows; iRow++) {
    const INDEX i = ccp_iFirstVisible + iRow;
    // Ends the rows early if the list has shrunk since ccp_iFirstVisible was set, rather than
    // reading past its end.
    if (i >= ct) break;
    const CRConChoiceItem &rcci = ccp_rcicChoices[i];
    const FLOAT fRowY = fY + fRowHeight * (FLOAT)iRow;
    COLOR col = rcci.rcci_bHighPriority ? colPopupNormal : colPopupDim;
    if (i == ccp_iSelected) {
      gfuDrawFilledRectangle(Box2f(fX, fRowY, fRowsRight, fRowY + fRowHeight), colPopupSelection);
      col = rcci.rcci_bHighPriority ? colPopupBright : colPopupNormal;
    }
    gfxDrawText3D(rcci.rcci_strName, Vector3f(fX + 4.0f, fRowY, 0.0f), col);
  }
  if (bBar) {
    // The thumb covers the visible share of the list, where it stands.
    const FLOAT fBarX = fX + fWidth - fPopupBarWidth;
    // With 40 choices, 10 rows, a height of 160 and first row 20, the thumb starts 80 down and is
    // 40 high.
    const FLOAT fThumbTop = fY + fHeight * (FLOAT)ccp_iFirstVisible / (FLOAT)ct;
    const FLOAT fThumbHeight = fHeight * (FLOAT)ctRows / (FLOAT)ct;
    gfuDrawFilledRectangle(Box2f(fBarX + 2.0f, fThumbTop, fX + fWidth - 2.0f, fThumbTop + fThumbHeight), colPopupThumb);
    PopupFrame(fBarX, fY, fX + fWidth, fY + fHeight, colPopupBarFrame);
  }
  PopupFrame(fX, fY, fX + fWidth, fY + fHeight, colPopupFrame);
}
