#pragma once
// The map widget: pages of images, labels and lines in a map coordinate
// space that the widget's rectangle shows, several pages visible at once.
// The game-pad layout screen fills one as its stick-layout preview.

#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Framework/Widget.h"
#include "Engine/Base/Text/Ident.h"

class CDrawPort;

struct SMapWidgetImage {
  Ptr<CTexture> mwi_ptx;
  Box2f mwi_box;
};

// Alignments: horizontal 0 left, 1 right, 2 centred; vertical 0 top,
// 1 bottom, 2 centred.
struct SMapWidgetLabel {
  CTransString mwl_strText;
  Box2f mwl_box;
  INDEX mwl_iHorizontalAlign = 0;
  INDEX mwl_iVerticalAlign = 0;
};

struct SMapWidgetLine {
  Vector2f mwl_vFrom;
  Vector2f mwl_vTo;
};

struct SMapWidgetPage {
  CString mwp_strName;
  CStaticStackArray<SMapWidgetImage> mwp_amwiImages;
  CStaticStackArray<SMapWidgetLabel> mwp_amwlLabels;
  CStaticStackArray<SMapWidgetLine> mwp_amwlLines;
  BOOL mwp_bVisible = FALSE;

  SMapWidgetPage();
};

class CMapWidget : public CWidget {
public:
  INDEX mw_iMapWidth = 0;
  INDEX mw_iMapHeight = 0;
  CStaticStackArray<SMapWidgetPage> mw_ampPages;
  FLOAT mw_fTextSize = 0.0f;
  IDENT mw_idFont;
  COLOR mw_colText = 0xFFFFFFFF;
  COLOR mw_colImage = 0xFFFFFFFF;
  COLOR mw_colLine = 0xFFFFFFFF;
  Ptr<CTexture> mw_ptxLine;
  FLOAT mw_fOffsetX = 0.0f;
  FLOAT mw_fOffsetY = 0.0f;

  // Takes the menu palette's line texture.
  CMapWidget();
  CDataType *mdGetDataType(void) const override;

  void SetMapSize(INDEX iWidth, INDEX iHeight);
  void SetMapOffset(FLOAT fX, FLOAT fY);
  void SetTextSize(FLOAT fSize);
  void SetFont(IDENT idFont);
  void SetTextColor(COLOR col);
  void SetImageColor(COLOR col);
  void SetLineColor(COLOR col);
  void AddPages(INDEX ctPages);
  INDEX GetPageCount(void) const { return mw_ampPages.Count(); }
  // Every page operation trips the code guard (once per operation) and
  // changes nothing for a page out of range.
  void SetPageName(INDEX iPage, const char *strName);
  // The page holds its own reference to the texture.
  void AddImage(const Ptr<CTexture> &ptx, const Box2f &box, INDEX iPage);
  void AddLabel(const char *strText, const Box2f &box, INDEX iHorizontalAlign, INDEX iVerticalAlign, INDEX iPage);
  void AddLine(FLOAT fFromX, FLOAT fFromY, FLOAT fToX, FLOAT fToY, INDEX iPage);
  void SetPageVisible(INDEX iPage, BOOL bVisible);
  // Draws the visible pages stretched over the widget's box on screen: the
  // images over their boxes tinted with the image colour, the lines as strips
  // 3 pixels wide across the line texture in the line colour, and the labels
  // aligned in their boxes at the text size scaled to the widget's height.
  void Render(CDrawPort *pdp, const Box2f &boxScreen);
  using CWidget::Render;
};
