#pragma once
// One of the two versions of a baked texture: with the light of dynamic
// lights baked in, or without. Which one is used follows the rendering
// setting ren_bPrebakedDynamicLights; the version not in use keeps no
// content and makes no device texture, so it costs nothing until the
// setting changes and the textures are reloaded.

#include "Engine/Base/Types.h"
#include "Engine/Graphics/Texture/StaticTexture.h"

struct CMetaValue;

class CDynamicLightStaticTexture : public CStaticTexture {
public:
  BOOL tx_bPrebakedDynamicLights = FALSE;   // this is the version with prebaked lights

  CDataType *mdGetDataType(void) const override;
  using CStaticTexture::Finalize;
  void Finalize(ULONG ulPlatform, const CString &strName) override;
  BOOL Upload(void) override;
  BOOL LoadContent(BOOL bDeferred) override;
  void mdPostRead(void);

  // Whether the prebaked-lights setting currently selects this version.
  BOOL IsInUse(void) const;
  // Frees the content, the unpacked buffer and an unedited pixel block; the
  // content offset stays, so that a reload finds the content again.
  void DropUnusedContent(void);
};

// The reflection's read: the members as usual, then a version not in use
// lets go of the content it just read.
void texReadDynamicLightStaticTexture_t(CExceptionContext &ec, CMetaValue &mv);
