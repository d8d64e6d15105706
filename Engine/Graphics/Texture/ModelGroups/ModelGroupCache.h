#pragma once
// What a model group keeps to draw its many small models as one: the shared
// vertex and index buffers (by their lease keys), the batch texture into
// which every model's light is baked as one square, and the squares' places.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Memory/MetaAllocated.h"

class CCanvasTexture;

// A square of the batch texture: a model's (tsi_iModel its group entry) or,
// while squares are packed, a group node of four smaller slots (-1).
class CTextureSpreadInfo : public CMetaAllocated {
public:
  INDEX tsi_iModel = -1;
  PIX tsi_pixSize = -1;
  PIX tsi_pixSizeClass = -1;  // a power of two
  Box2l tsi_boxPlace = Box2l(2147483647, 2147483647, -2147483647 - 1, -2147483647 - 1);  // ends exclusive

  CDataType *mdGetDataType(void) const;
};

class CModelGroupCache : public CMetaAllocated {
public:
  BOOL mgc_bPrepared = FALSE;
  BOOL mgc_bFinished = FALSE;
  INDEX mgc_ctTotalIndices = 0;
  INDEX mgc_ctTotalVertices = 0;
  INDEX mgc_ctCachedIndices = 0;
  INDEX mgc_ctCachedVertices = 0;
  Ptr<CCanvasTexture> mgc_pctTexture;
  ULONG mgc_ulIndexBufferID = 0xFFFFFFFFUL;   // none
  ULONG mgc_ulVertexBufferID = 0xFFFFFFFFUL;  // none
  Vector2l mgc_vTextureSize = Vector2l(-1, -1);
  Vector2l mgc_vBakeTextureSize = Vector2l(0, 0);
  CDynamicContainer<CTextureSpreadInfo, true> mgc_atsi;  // owned

  CModelGroupCache();
  ~CModelGroupCache();
  CModelGroupCache(const CModelGroupCache &) = delete;
  CModelGroupCache &operator=(const CModelGroupCache &) = delete;
  CDataType *mdGetDataType(void) const;
};
