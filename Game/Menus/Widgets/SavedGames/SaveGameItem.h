#pragma once
// One row of the load and save screens: a quick-save icon, the saved game's
// name and its time stamp on one line. The icon takes the left end of the
// row (twice as wide as the row is high), the time stamp a right column as
// wide as "00:00:00 PM-", and the name the rest, clipped. Choosing the row
// (a double click, a click on a row that cannot be marked, or MC_OK) fires
// its "OnClick" and plays the OK sound. The screens fill the children.

#include "Engine/Base/Types.h"
#include "Game/Menus/Framework/Widget.h"

class CImageWidget;
class CLabelWidget;

// The sample the time-stamp column is measured with.
#define MEN_SAVEGAME_TIMESTAMP_SAMPLE "00:00:00 PM-"

class CSaveGameItem : public CWidget {
public:
  // Children made by the constructor; the row owns them as its children.
  CImageWidget *wid_piwQuickSaveIcon = nullptr;
  CLabelWidget *wid_plwName = nullptr;
  CLabelWidget *wid_plwTimestamp = nullptr;
  // What the saved game's data query found: the game cannot be read, or
  // the content it needs is missing.
  BOOL wid_bDamagedSave = FALSE;
  BOOL wid_bContentAvailable = TRUE;

  // Focusable, with its three children.
  CSaveGameItem();
  CDataType *mdGetDataType(void) const override;
  // A double click chooses the row; a single click only on a row that cannot
  // be marked (on a markable one it marks the row).
  void OnMouseEvent(INDEX iEvent, const Vector2f &vPoint) override;
  // MC_OK chooses the row (TRUE); other commands are not handled.
  BOOL OnCommandPressed(INDEX iCommand, ULONG ulFlag) override;
  // Splits the row into the icon, the name and the time-stamp column, then
  // lays the children out.
  void Layout(void) override;

  // The setters the screens fill a row with: both labels' font size and
  // font template, the icon's hiding, the name and the time stamp.
  void SetFontSize(FLOAT fSize);
  void SetFontTemplate(const IDENT &idTemplate);
  void HideQuickSaveIcon(BOOL bHide);
  void SetNameText(const char *strLocalised);
  void SetTimestampText(const char *strLocalised);

private:
  void Choose(void);
};
