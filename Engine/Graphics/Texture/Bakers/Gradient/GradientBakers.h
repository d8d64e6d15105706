#pragma once
// Bakers that map a value through a colour gradient, displaced by noise:
// the vertical texture coordinate, the model's height seen from above, or
// its slope. The height and slope bakers need the target's model instance;
// a target without one is left as it is.

#include "Engine/Graphics/Texture/Bakers/Base/TextureBaker.h"
#include "Engine/Base/Color/Gradient.h"
#include "Engine/Base/Memory/Ptr.h"

class CTexture;

// "Gradient": the colour at the row's v (0 at the top row), displaced.
class CGradientBaker : public CTextureBaker {
public:
  CGradient tb_grGradient;              // "Gradient"
  FLOAT tb_fDisplace = 0.0f;            // "Displace"
  FLOAT tb_fDisplaceStretch = 0.25f;    // "Displace stretch"
  Ptr<CTexture> tb_ptxNoiseTexture;     // "Noise texture"; null: the shared noise

  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CTextureBaker &tbOther) override;
  CTextureBaker *Clone(void) const override;
  void Bake(SBakeTarget &bt) override;
};

// "Height gradient": the colour at the model's height (1 at the top of its
// box, 0 at the bottom and where the model does not cover the map).
class CHeightGradientBaker : public CGradientBaker {
public:
  CDataType *mdGetDataType(void) const override;
  CTextureBaker *Clone(void) const override;
  void Bake(SBakeTarget &bt) override;
};

// "Slope gradient": the colour at 1 - slope, so flat ground takes the
// gradient's start and walls its end.
class CSlopeGradientBaker : public CTextureBaker {
public:
  CGradient tb_grGradient;              // "Slope gradient"
  BOOL tb_bAllowNegativeSlope = FALSE;  // "Allow negative slope": maps -1..1 onto 0..1
  FLOAT tb_fDisplace = 0.0f;            // "Displace"
  FLOAT tb_fDisplaceStretch = 0.25f;    // "Displace stretch"
  Ptr<CTexture> tb_ptxNoiseTexture;     // "Noise texture"

  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CTextureBaker &tbOther) override;
  CTextureBaker *Clone(void) const override;
  void Bake(SBakeTarget &bt) override;
};
