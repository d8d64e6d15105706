#pragma once
// The information pane of the level, save and similar screens: a picture
// over a list of title and text lines describing the focused (or marked)
// widget, from that widget's CWidgetInfo. The picture cross-fades from one
// widget's to the next; the pane keeps a copy of what it shows.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Game/Menus/Framework/Widget.h"

class CDrawPort;
class CImageWidget2;
class CListWidget;

// The font template of the pane's lines unless told otherwise.
#define MEN_INFO_FONT_TEMPLATE "InfoFont"

class CInfoWidget : public CWidget {
public:
  // A copy of what is shown; owned.
  CWidgetInfo *wid_pwiDisplayed = nullptr;
  // The picture and the lines: children made by OnPostCreate.
  CImageWidget2 *wid_piwImage = nullptr;
  CListWidget *wid_plwList = nullptr;
  // The widget whose information the pane last fetched; only compared,
  // never followed (it may be gone).
  CWidget *wid_pwidTarget = nullptr;
  // The picture's width over its height.
  FLOAT wid_fAspectRatio = 16.0f / 9.0f;
  // The lines' height before the menu scale; the palette's small size.
  FLOAT wid_fFontSize = 20.0f;
  IDENT wid_idFontTemplate = IDENT(MEN_INFO_FONT_TEMPLATE);
  // Follows the screen's focused or marked widget by itself.
  BOOL wid_bAutoDataFetch = TRUE;
  // The list's pixel size the lines were last laid out for.
  Vector2l wid_vListAbsSize = Vector2l(0, 0);

  CInfoWidget();
  ~CInfoWidget() override;
  CDataType *mdGetDataType(void) const override;
  // Makes the picture (the upper half, framed) and the list (the lower).
  void OnPostCreate(void) override;
  // Sizes the picture by the aspect within what ten lines and a gap leave
  // (never wider than half the pane less a line), puts the list under it,
  // then, when fetching by itself, shows the focused or marked widget's
  // information.
  void Layout(void) override;
  // Lays the lines' columns out again when the list changed its size.
  void Render(CDrawPort *pdp) override;

  // Shows a copy of the information (null: nothing, the picture fading to
  // the background); the same information again changes nothing.
  void ShowInfo(const CWidgetInfo *pwi);

private:
  // Splits each line between its title and its text by the title's width.
  void LayOutLines(void);
};
