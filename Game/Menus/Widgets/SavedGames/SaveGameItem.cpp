/*
 * Makes a list row out of three child widgets and turns clicks and the OK command into one choice.
 * The constructor creates the children, the setters pass texts and fonts on to them, and Layout
 * divides the width among them each time. Mouse and command input both end in Choose, which fires
 * the event that the owner of the list listens for.
 */
#include "Game/Menus/Widgets/SavedGames/SaveGameItem.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include "Game/Menus/Framework/MenuSounds.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/Services/MenuScale.h"
#include "Game/Menus/Framework/Services/WidgetText.h"
#include "Game/Menus/Widgets/Images/ImageWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>

namespace {

constexpr Box2f SGI_WHOLE_ROW(0, 0, 1000000, 1000000);

// A relative coordinate that many pixels from the parent's near edge, for a
// client of the width (640 logical units across).
FLOAT FromNearEdge(DOUBLE dPixels, PIX pixClientWidth) {
  // Pixels become logical units, then thousandths of them, on top of a base of 1000000. For 64
  // pixels in a client 1280 wide that is 32 units, so 1032000.
  return (FLOAT)(1000000.0 + 1000.0 * (dPixels / (DOUBLE)pixClientWidth * 640.0));
}

// A label of the row across its whole box, its texts aligned so and in the
// middle.
CLabelWidget *NewRowLabel(CWidget *pwidRow, const char *strIdentifier, ETextAlignHorizontal tah) {
  CLabelWidget *plw = new CLabelWidget;
  plw->wid_idIdentifier = IDENT(strIdentifier);
  plw->SetRelativeBox(SGI_WHOLE_ROW);
  plw->SetTextAlignment(tah, GFU_TEXTALIGN_MIDDLE);
  plw->SetValueAlignment(tah, GFU_TEXTALIGN_MIDDLE);
  // The row becomes the parent and with it the owner, so the returned pointer is only for access.
  plw->SetParent(pwidRow);
  return plw;
}

}  // namespace

CSaveGameItem::CSaveGameItem() {
  SetFocusable(TRUE);
  const CMenuPalette *pmp = menGetMenuPalette();

  // The setters and Layout use the three children without a test for null, so all of them must be
  // made here.
  wid_piwQuickSaveIcon = new CImageWidget;
  wid_piwQuickSaveIcon->wid_idIdentifier = IDENT("QuickSaveIcon");
  wid_piwQuickSaveIcon->SetRelativeBox(SGI_WHOLE_ROW);
  // Ptr::Get follows a reloaded texture to its successor.
  if (CTexture *ptx = pmp != nullptr ? pmp->mp_ptxQuickSave.Get() : nullptr) wid_piwQuickSaveIcon->SetTexture(ptx);
  wid_piwQuickSaveIcon->SetAlignment(GFU_TEXTALIGN_CENTER, GFU_TEXTALIGN_MIDDLE);
  wid_piwQuickSaveIcon->SetParent(this);

  wid_plwName = NewRowLabel(this, "SavedGameName", GFU_TEXTALIGN_LEFT);
  wid_plwName->wid_tfmFitMode = TFM_TEXT_CLIP;
  wid_plwName->SetEditTextLimit(128);
  wid_plwTimestamp = NewRowLabel(this, "SavedGameTimestamp", GFU_TEXTALIGN_RIGHT);
}

void CSaveGameItem::Choose(void) {
  // Nothing of the row is touched after the handler has run; the sound does not depend on it.
  CWidget::FireEvent(this, "OnClick");
  menPlayCommandSound(MC_OK);
}

void CSaveGameItem::OnMouseEvent(INDEX iEvent, const Vector2f &vPoint) {
  (void)vPoint;
  // On a row that can be marked a single press is left alone here, so that marking it does not
  // also choose it.
  if (iEvent == WME_LMOUSE_DOWN2X || (iEvent == WME_LMOUSE_DOWN && !IsMarkable())) Choose();
}

BOOL CSaveGameItem::OnCommandPressed(INDEX iCommand, ULONG ulFlag) {
  (void)ulFlag;
  if (iCommand != MC_OK) return FALSE;
  Choose();
  return TRUE;
}

void CSaveGameItem::Layout(void) {
  CMenuScreen *pms = GetMenuScreen();
  // The children get the screen before anything is measured or laid out.
  for (CWidget *pwid : {(CWidget *)wid_piwQuickSaveIcon, (CWidget *)wid_plwName, (CWidget *)wid_plwTimestamp}) {
    pwid->SetMenuScreen(pms);
  }
  const Vector2l vClient = GetClientSize();
  const FLOAT fScale = menGetScale(vClient.y);
  // The row's height comes from a freshly computed box, since its own layout only runs at the end
  // of this method. The parent's absolute box is read as it stands, so the parent must have been
  // placed already.
  const PIX pixRowHeight = widPixelBoxSize(GetPixelBoxInParent(this)).y;
  const CWidget *pwidParent = GetParent();
  const PIX pixParentWidth = pwidParent != nullptr ? widPixelBoxSize(pwidParent->wid_boxAbsolute).x : vClient.x;

  // A row 20 pixels high gets an icon column of 40 pixels.
  const DOUBLE dIconWidth = 2.0 * pixRowHeight;
  wid_piwQuickSaveIcon->wid_boxRelative.x1 = FromNearEdge(dIconWidth, vClient.x);

  const CMenuText &mtxtName = wid_plwName->wid_mtxtText;
  // Measured with the name label's font, which fits the time stamp only while both labels share
  // size and template; SetFontSize and SetFontTemplate keep them equal.
  const FLOAT fStampWidth = menMeasureText(MEN_SAVEGAME_TIMESTAMP_SAMPLE, wid_plwName->wid_fFontSize,
                                           mtxtName.mtxt_idFontTemplate.GetName(), fScale).x;
  // In a parent 600 pixels wide a sample of 90.6 pixels starts the column at 600 - 90 = 510.
  const DOUBLE dStampStart = (DOUBLE)pixParentWidth - std::trunc((DOUBLE)fStampWidth);
  wid_plwTimestamp->wid_boxRelative.x0 = FromNearEdge(dStampStart, vClient.x);

  // The name takes over its neighbours' edges unchanged, so the columns neither overlap nor leave
  // a gap.
  wid_plwName->wid_boxRelative.x0 = wid_piwQuickSaveIcon->wid_boxRelative.x1;
  wid_plwName->wid_boxRelative.x1 = wid_plwTimestamp->wid_boxRelative.x0;
  // Comes last because it lays the children out from the relative boxes set above.
  CWidget::Layout();
}

void CSaveGameItem::SetFontSize(FLOAT fSize) {
  wid_plwName->SetFontSize(fSize);
  wid_plwTimestamp->SetFontSize(fSize);
}

void CSaveGameItem::SetFontTemplate(const IDENT &idTemplate) {
  wid_plwName->SetFontTemplate(idTemplate);
  wid_plwTimestamp->SetFontTemplate(idTemplate);
}

void CSaveGameItem::HideQuickSaveIcon(BOOL bHide) {
  if (bHide) wid_piwQuickSaveIcon->Hide();
  else wid_piwQuickSaveIcon->Show();
}

void CSaveGameItem::SetNameText(const char *strLocalised) { wid_plwName->SetText(strLocalised); }
void CSaveGameItem::SetTimestampText(const char *strLocalised) { wid_plwTimestamp->SetText(strLocalised); }

CDataType *CSaveGameItem::mdGetDataType(void) const { return mdTypeOf<CSaveGameItem>(); }

namespace {

// Only the two state flags are declared; the child pointers are not, as the constructor makes the
// children anew.
constexpr SDeclMember _admSaveGameItem[] = {
  MD_MEMBER(CSaveGameItem, wid_bDamagedSave, "BOOL"),
  MD_MEMBER(CSaveGameItem, wid_bContentAvailable, "BOOL"),
};

constexpr SDeclRecord _adrSaveGameItem[] = {
  mdStruct<CSaveGameItem>("CSaveGameItem").Base("CWidget").Members(_admSaveGameItem),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Widgets/SaveGameItem", _adrSaveGameItem);
