#pragma once
// The map widget: layers of pictures, lines and labels in a map coordinate
// system that the widget's box shows, any number of layers visible at once.
// The game-pad layout screen fills one as its stick-layout preview.

#include "Game/Menus/Framework/Widget.h"
#include "Game/Menus/Widgets/Map/MapWidgetLayers.h"
#include "Engine/Base/Text/Ident.h"

class CDrawPort;

class CMapWidget : public CWidget {
public:
  // Map units across and down the widget.
  Vector2l wid_mwMapResolution = Vector2l(0, 0);
  // Drawn in order.
  CStaticStackArray<CMapWidgetLayer> wid_amwlLayers;
  // The labels' font size in screen units before the menu scale, and their font.
  FLOAT wid_fFontSize = 0.0f;
  IDENT wid_idFontTemplate;
  COLOR wid_colFontColor = 0xFFFFFFFF;
  COLOR wid_colImageColor = 0xFFFFFFFF;
  COLOR wid_colLineColor = 0xFFFFFFFF;
  Ptr<CTexture> wid_ptexLine;
  // Shift of everything, in map units.
  Vector2f wid_vOffset = Vector2f(0, 0);

  // Takes no input; the menu palette's line texture.
  CMapWidget();
  CDataType *mdGetDataType(void) const override;

  // The base render, then the visible layers in order, stretched over the
  // widget: each layer's pictures, then its lines (3 pixels wide), then its
  // labels wrapped to their boxes at the font size times the menu scale on
  // screen. A resolution without area draws no map.
  void Render(CDrawPort *pdp) override;

  void AddLayers(INDEX ctLayers);
  INDEX GetLayerCount(void) const { return wid_amwlLayers.Count(); }
  // Every layer operation trips the code guard (once per operation) and
  // changes nothing for a layer out of range.
  void SetLayerName(INDEX iLayer, const char *strName);
  // The layer holds its own reference to the texture; the texel box cuts
  // out what the picture shows (no area: the whole texture).
  void AddImage(const Ptr<CTexture> &ptex, const Box2f &boxCoords, INDEX iLayer,
                const Box2f &boxTexels = Box2f(0, 0, 0, 0));
  // The text is stored as given and shown translated.
  void AddLabel(const char *strText, const Box2f &boxCoords, ETextAlignHorizontal tah, ETextAlignVertical tav,
                INDEX iLayer);
  void AddLine(const Vector2f &vStart, const Vector2f &vEnd, INDEX iLayer);
  void SetLayerVisible(INDEX iLayer, BOOL bVisible);
  // FALSE (after the code guard) for a layer out of range.
  BOOL IsLayerVisible(INDEX iLayer) const;
  // The layer becomes an empty one: no name, pictures, labels or lines, hidden.
  void ClearLayer(INDEX iLayer);
  // The map's own size in map units (its resolution).
  void GetPictureSize(INDEX &iWidth, INDEX &iHeight) const {
    iWidth = wid_mwMapResolution.x;
    iHeight = wid_mwMapResolution.y;
  }
};
