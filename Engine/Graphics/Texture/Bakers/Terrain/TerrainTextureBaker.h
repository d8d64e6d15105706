#pragma once
// "Distribution": paints a terrain surface's layer tree onto the target's
// model, each layer covering where its height and slope constraints, noise
// and coverage allow, into the colour or into one channel. Needs the
// target's model instance (for the height and slope maps).

#include "Engine/Graphics/Texture/Bakers/Base/TextureBaker.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/String.h"

class CTerrainSurface;
class CTerrainLayer;

enum BakeDestinationChannel : INDEX {
  BDC_RGB = 0,
  BDC_R = 1,
  BDC_G = 2,
  BDC_B = 3,
  BDC_A = 4,
};

// Child layers deeper than this are not evaluated (content decides the
// nesting).
#define TEX_MAX_TERRAIN_LAYER_DEPTH 32

class CTextureBakerTerrainTexture : public CTextureBaker {
public:
  BakeDestinationChannel tb_bdcDestination = BDC_RGB;  // "Destination channel"
  Ptr<CTerrainSurface> tb_ptsTerrainSurface;           // "Terrain surface"

  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CTextureBaker &tbOther) override;
  CTextureBaker *Clone(void) const override;
  void Bake(SBakeTarget &bt) override;
  // The display text by destination: "RGB distribution", "'R' distribution"
  // ... and "Distribution" for a value outside the table.
  virtual CString mdGetName(void);
};

// Paints the surface onto the target through the model's height and slope
// maps; a target without a model instance is left as it is.
void texBakeTerrain(SBakeTarget &bt, CTerrainSurface &ts, BakeDestinationChannel bdc);
// The colour after the layer and its children at height h, slope s (0 flat,
// 1 vertical) and (u, v); the alpha of the colour coming in weighs the
// layer and is given back unchanged.
COLOR texEvaluateTerrainLayer(const CTerrainLayer &tl, FLOAT fHeight, FLOAT fSlope, FLOAT fU, FLOAT fV, COLOR col);
