#pragma once
// Modifiers that give an object a texture of its own: the texture oven
// bakes a static texture for each model instance that draws with it, and
// the light-map oven maps the object's light map through the "Shadow" UV
// map.

#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Memory/MetaPointerValue.h"

class CTextureBaker;

class CTextureOvenShaderModifier : public CShaderModifier {
public:
  CShaderArgValTexture sm_valTex;       // shared
  IDENT sm_idDstTex;
  CShaderArgValUVMap sm_valMap;
  IDENT sm_idDstMap;
  CTextureBaker *sm_ptbBaker = nullptr; // owned, or null

  CTextureOvenShaderModifier() = default;
  CTextureOvenShaderModifier(const CTextureOvenShaderModifier &) = delete;
  CTextureOvenShaderModifier &operator=(const CTextureOvenShaderModifier &) = delete;
  ~CTextureOvenShaderModifier() override;

  CDataType *mdGetDataType(void) const override;
  // Takes a clone of the other's baker of its own.
  void CopyFrom(const CShaderModifier &smOther) override;
  CShaderModifier *Clone(void) const override;
  // The UV map, then the texture.
  void Apply(void) override;
  // Bakes the texture for the instance. Only a texture of exactly the
  // static class is baked; one without a size becomes 256 x 256 RGB8 with
  // mips, clamped. The result is uploaded and its change counted.
  void UpdateForInstance(CModelInstance *pmi, const Matrix34f &mAbsPlacement) override;
  // "Texture Oven".
  CString mdGetName(void) override;
};

class CLightmapOvenShaderModifier : public CShaderModifier {
public:
  PIX sm_pixSizeU = 0;
  PIX sm_pixSizeV = 0;
  IDENT sm_idAtlasGroup;
  CShaderArgValTexture sm_valTex;       // a light-map texture of its own by default
  FLOAT sm_fAspectRatio = 1.0f;
  FLOAT sm_fImportance = 1.0f;
  // The fixed UV map the light map is drawn through.
  CShaderArgValUVMap sm_valShadowMap;

  CLightmapOvenShaderModifier();
  CLightmapOvenShaderModifier(const CLightmapOvenShaderModifier &) = delete;
  CLightmapOvenShaderModifier &operator=(const CLightmapOvenShaderModifier &) = delete;

  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CShaderModifier &smOther) override;
  CShaderModifier *Clone(void) const override;
  // "light uvmap" = "Shadow" and "light map" = the texture, only while the
  // texture has a size.
  void Apply(void) override;
  // "Lightmap Oven".
  CString mdGetName(void) override;
  // The texture value's CRC.
  void UpdateCRC(ULONG &ulCRC) const override;
  // A texture that is not a light map (or none) is replaced by a new light
  // map; always TRUE.
  BOOL mdPostChange(CMetaPointer mpMember = CMetaPointer(), CMetaPointer mpChanged = CMetaPointer());
};
