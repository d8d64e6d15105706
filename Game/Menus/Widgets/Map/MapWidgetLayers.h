#pragma once
// What a map widget's layer holds: pictures, text labels and line segments,
// all placed in the map's own units.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Game/Menus/Widgets/Text/MenuText.h"

class CMapWidgetImage {
public:
  Ptr<CTexture> mwi_ptexImage;
  Box2f mwi_boxCoords = Box2f(0, 0, 0, 0);
  // The texels of the texture shown; a box without area shows all of it.
  Box2f mwi_boxTexels = Box2f(0, 0, 0, 0);
};

// The text is printed with the menu text's own alignment pair.
class CMapWidgetLabel {
public:
  CMenuText mwl_mtxtText;
  Box2f mwl_boxCoords = Box2f(0, 0, 0, 0);
};

class CMapWidgetLine {
public:
  Vector2f mwl_vStartPoint = Vector2f(0, 0);
  Vector2f mwl_vEndPoint = Vector2f(0, 0);
};

class CMapWidgetLayer {
public:
  CString mwl_strName;
  CStaticStackArray<CMapWidgetImage> mwl_amwiImages;
  CStaticStackArray<CMapWidgetLabel> mwl_amwlLabels;
  CStaticStackArray<CMapWidgetLine> mwl_amwlLines;
  BOOL mwl_bVisible = FALSE;

  CMapWidgetLayer();
  CMapWidgetLayer(const CMapWidgetLayer &) = default;
  CMapWidgetLayer &operator=(const CMapWidgetLayer &) = default;
  // The images' textures go first, then the labels, the lines and the name.
  ~CMapWidgetLayer();
};
