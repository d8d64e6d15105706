#pragma once
// The elementary bakers: a flat colour, a resampled and tinted texture, and
// a list of bakers run one after another onto the same pixels.

#include "Engine/Graphics/Texture/Bakers/Base/TextureBaker.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/DynamicContainer.h"

class CTexture;

// "Color": every pixel becomes the colour.
class CTextureBakerSimpleColor : public CTextureBaker {
public:
  COLOR tb_colColor = 0xFF7F7F7FUL;  // "Color"

  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CTextureBaker &tbOther) override;
  CTextureBaker *Clone(void) const override;
  void Bake(SBakeTarget &bt) override;
};

// "Texture": the texture's first level resampled bilinearly over the
// target (stretched and wrapped), then tinted by the colour, where 128 in
// a colour channel leaves it as it is. Without a texture of some size the
// colour fills the target.
class CTextureBakerSimpleTexture : public CTextureBaker {
public:
  COLOR tb_colColor = 0xFF7F7F7FUL;  // "Color"
  Ptr<CTexture> tb_ptxTexture;       // "Texture"
  FLOAT tb_fStretchU = 1.0f;         // "Stretch u"
  FLOAT tb_fStretchV = 1.0f;         // "Stretch v"

  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CTextureBaker &tbOther) override;
  CTextureBaker *Clone(void) const override;
  void Bake(SBakeTarget &bt) override;
};

// "Array": bakes each of its bakers in order onto the same target. It owns
// them: copies clone them and the destructor deletes them.
class CArrayBaker : public CTextureBaker {
public:
  CDynamicContainer<CTextureBaker> tb_ctbBakers;  // "Bakers", owned

  CArrayBaker();
  CArrayBaker(const CArrayBaker &) = delete;
  CArrayBaker &operator=(const CArrayBaker &) = delete;
  ~CArrayBaker() override;

  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CTextureBaker &tbOther) override;
  CTextureBaker *Clone(void) const override;
  void Bake(SBakeTarget &bt) override;
};

// Bilinear resample of a srcW x srcH image into the target's width x height,
// stretched and wrapped (rows and columns wrap into the source with a
// Euclidean modulo, so negative stretches wrap too). An image of the
// target's size at stretches of exactly 1 is copied.
void texResampleBilinear(const ULONG *pulSource, PIX pixSourceWidth, PIX pixSourceHeight, ULONG *pulTarget,
  PIX pixTargetWidth, PIX pixTargetHeight, FLOAT fStretchU, FLOAT fStretchV);
// Tints the pixels by a colour: red, green and blue become
// min(255, (channel x tint) >> 7), alpha (alpha x tint alpha) >> 8.
void texTintPixels(ULONG *pulPixels, SQUAD ctPixels, COLOR colTint);
