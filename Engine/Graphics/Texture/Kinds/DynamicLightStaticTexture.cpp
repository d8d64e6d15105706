/*
 * Keeps a baked texture's content and device texture only for the version that the prebaked-lights
 * setting selects. Reading, loading and uploading each ask IsInUse and otherwise drop the content
 * or do nothing. Since a dropped version is empty, a change of the setting takes effect here
 * through a new LoadContent followed by Upload.
 */
#include "Engine/Graphics/Texture/Kinds/DynamicLightStaticTexture.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareGlueWith.h"
#include "Engine/Reflection/Values/MetaValue.h"
#include "Engine/Rendering/PrebakedDynamicLights.h"

CDataType *CDynamicLightStaticTexture::mdGetDataType(void) const { return mdTypeOf<CDynamicLightStaticTexture>(); }

BOOL CDynamicLightStaticTexture::IsInUse(void) const {
  // Both sides are reduced to true or false first, so a setting of 2 still matches a flag of 1.
  return (tx_bPrebakedDynamicLights != 0) == (ren_bPrebakedDynamicLights != 0);
}

void CDynamicLightStaticTexture::DropUnusedContent(void) {
  tx_aubContent.Clear();
  FreeUnpacked();
  FreePixels();
}

void CDynamicLightStaticTexture::Finalize(ULONG ulPlatform, const CString &strName) {
  // That platform ships without the prebaked version.
  if (ulPlatform == PLA_XENON && tx_bPrebakedDynamicLights) {
    DropUnusedContent();
    return;
  }
  CStaticTexture::Finalize(ulPlatform, strName);
}

BOOL CDynamicLightStaticTexture::Upload(void) {
  // Textures in an atlas group make no device texture here. The others go straight to
  // CBaseTexture's upload, bypassing the direct base class.
  if (!IsInUse() || HasAtlasGroup()) return FALSE;
  return CBaseTexture::Upload();
}

BOOL CDynamicLightStaticTexture::LoadContent(BOOL bDeferred) {
  if (!IsInUse()) {
    DropUnusedContent();
    return FALSE;
  }
  return CStaticTexture::LoadContent(bDeferred);
}

void CDynamicLightStaticTexture::mdPostRead(void) {
  // A version without content, such as one emptied during its read, skips the base class's step.
  if (tx_aubContent.Count() > 0) CStaticTexture::mdPostRead();
}

void texReadDynamicLightStaticTexture_t(CExceptionContext &ec, CMetaValue &mv) {
  mdReadDefault_t(ec, mv);
  CDynamicLightStaticTexture *ptx = static_cast<CDynamicLightStaticTexture *>(mv.mv_pvValue);
  // The flag must have been read before IsInUse can be asked, hence the default read first. The
  // exact type test leaves values declared as another type alone.
  if (ec.HasException() || ptx == nullptr || mv.mv_pdtDeclared != mdTypeOf<CDynamicLightStaticTexture>()) return;
  if (!ptx->IsInUse()) ptx->DropUnusedContent();
}

namespace {
constexpr auto adoDynamicLightStaticTexture =
  mdGlueWith<CDynamicLightStaticTexture>({{DTOB_READ, &mdOperationOf<&texReadDynamicLightStaticTexture_t>}});

constexpr SDeclMember _admDynamicLightStaticTexture[] = {
  MD_MEMBER(CDynamicLightStaticTexture, tx_bPrebakedDynamicLights, "BOOL"),
};
constexpr SDeclRecord _adrDynamicLightStaticTexture[] = {
  mdStruct<CDynamicLightStaticTexture>("CDynamicLightStaticTexture")
    .Base("CStaticTexture")
    .Members(_admDynamicLightStaticTexture)
    .Operations(mdListOf(adoDynamicLightStaticTexture)),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Graphics/DynamicLightStaticTexture", _adrDynamicLightStaticTexture);
