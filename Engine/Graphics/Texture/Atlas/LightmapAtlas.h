#pragma once
// The light-map atlas of a world: the pages its objects' light maps are
// packed into, and the rectangles placed in them. The world owns it, stores
// it with its data and frees it (the pages go with their last reference).
// Light-map textures find their page here by index.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"

class CTexture;

// One light map placed in a page.
struct CLightmapAtlasPart {
  ULONG lap_ulEntityID = 0;     // the entity whose light map it is
  IDENT lap_idAtlasGroup;
  INDEX lap_iTexture = 0;       // the page
  Box2l lap_boxPart{0, 0, 0, 0};  // the rectangle in the page
};

class CLightmapAtlas : public CObject {
public:
  CStaticArray<Ptr<CTexture> > la_aptxTextures;         // the pages
  CStaticStackArray<CLightmapAtlasPart> la_alapParts;    // the rectangles placed in them
  PIX la_pixMaxAtlasSize = 0;                            // largest page size
  PIX la_pixMaxPaddingSize = 0;                          // largest padding size
  BOOL la_bAppendPrebakedDynamicLights = FALSE;          // prebaked dynamic lights are appended

  CDataType *mdGetDataType(void) const override;
  // The page of that index (a replaced page exchanged for its successor in
  // the array); null for an index outside the pages or an empty entry.
  CTexture *GetPage(INDEX iPage);
};
