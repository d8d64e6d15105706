#pragma once
// The ordinary one-frame texture of ".tex" files: one device texture with
// an optional low-resolution proxy, the time of its last use, a UV mapping
// and membership of an atlas group. Also the built-in default texture and
// the textures made from images and from the platform's player pictures.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/Texture/BaseTexture.h"

class CStaticTexture : public CBaseTexture {
public:
  IDENT tx_idAtlasGroup;                    // empty for none
  Vector4f tx_vUVmad = Vector4f(1.0f, 1.0f, 0.0f, 0.0f);
  Time tx_tmLastUsage{0};                   // real time of the last use

  CTexture *tx_ptxAtlasPage = nullptr;      // the page it is placed in, or null
  INDEX tx_iGfxTexture = 0;
  INDEX tx_iGfxProxy = 0;

  CStaticTexture() = default;
  CStaticTexture(const CStaticTexture &other);
  ~CStaticTexture() override;

  CDataType *mdGetDataType(void) const override;
  using CBaseTexture::Finalize;
  void Finalize(ULONG ulPlatform, const CString &strName) override;
  // The region in its atlas page; placements change under the atlas lock.
  Vector4f GetUVMapping(void) override;
  void SetUVMapping(const Vector4f &vUVmad) override { tx_vUVmad = vUVmad; }
  BOOL HasUVMapping(void) override;
  INDEX GetGfxTexture(void) override;
  BOOL Upload(void) override;
  BOOL LoadContent(BOOL bDeferred) override;
  INDEX *GetGfxTextureArray(void) override { return &tx_iGfxTexture; }
  INDEX *GetGfxProxy(void) override { return &tx_iGfxProxy; }
  void ClearContent(void) override;
  void AdoptGfxTextures(const INDEX *piHandles, INDEX ctHandles) override;

  void mdPostRead(void);
  void mdPreChange(void);
  void mdPostChange(CMetaPointer mpMember = CMetaPointer(), CMetaPointer mpChanged = CMetaPointer());
  void mdPostCopy(void);

  // The residency rule: the device texture or, while the frame's upload
  // budget is spent, the proxy of a texture that was idle long.
  INDEX UseGfxTexture(void);
  BOOL HasAtlasGroup(void) const { return !tx_idAtlasGroup.IsEmpty(); }
};

// The 32 x 32 picture of four squares that missing textures resolve to.
CStaticTexture *texCreateDefaultTexture(void);
// The textures of TGA, Radiance and OpenEXR files (the image file types'
// loads); null with the reader's error pending.
CStaticTexture *texCreateTextureFromTGA(CExceptionContext &ec, CStream &strm);
CStaticTexture *texCreateTextureFromHDR(CExceptionContext &ec, CStream &strm);
CStaticTexture *texCreateTextureFromEXR(CExceptionContext &ec, CStream &strm);
// A player picture of the platform services (red and blue exchanged into
// the engine's layout); null without one.
CStaticTexture *texCreateTextureFromPlatformImage(INDEX iImage);
