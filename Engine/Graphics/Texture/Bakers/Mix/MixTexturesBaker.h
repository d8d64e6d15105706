#pragma once
// "Mix textures": bakes two bakers and combines their images channel by
// channel with a mix mode, an opacity, a swizzle for each and a channel
// mask, laying the result over the first image by its alpha. It owns the
// two bakers.

#include "Engine/Graphics/Texture/Bakers/Base/TextureBaker.h"
#include "Engine/Base/Text/String.h"

enum MixTexturesMode : INDEX {
  MTM_BLEND = 0,
  MTM_SHADE = 1,
  MTM_ADD = 2,
  MTM_MULTIPLY = 3,
  MTM_GRAYFADE = 4,
  MTM_TEXTURE_1 = 5,
  MTM_TEXTURE_2 = 6,
};

class CTextureBakerMixTextures : public CTextureBaker {
public:
  MixTexturesMode tb_mtmMixMode = MTM_BLEND;    // "Mix mode"
  FLOAT tb_fOpacity = 0.5f;                     // "Opacity"
  CString tb_strSwizzle1 = "RGBA";              // "RGBA Swizzle 1"
  CString tb_strSwizzle2 = "RGBA";              // "RGBA Swizzle 2"
  CString tb_strMask = "1111";                  // "RGBA mask": '1' or '+' mixes the channel
  CTextureBaker *tb_ptbTextureBaker1 = nullptr; // "Mix baker 1", owned; null: opaque red
  CTextureBaker *tb_ptbTextureBaker2 = nullptr; // "Mix baker 2", owned; null: opaque red

  CTextureBakerMixTextures() = default;
  CTextureBakerMixTextures(const CTextureBakerMixTextures &) = delete;
  CTextureBakerMixTextures &operator=(const CTextureBakerMixTextures &) = delete;
  ~CTextureBakerMixTextures() override;

  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CTextureBaker &tbOther) override;
  CTextureBaker *Clone(void) const override;
  void Bake(SBakeTarget &bt) override;
};
