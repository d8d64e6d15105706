// The upload of texture content to the device.

#include "Engine/Graphics/Texture/TextureUpload.h"
#include "Engine/Graphics/Texture/BaseTexture.h"
#include "Engine/Reflection/Declare/Declare.h"

BOOL tex_bHighQualityRGBE = FALSE;
BOOL tex_bAutoUploading = TRUE;
FLOAT tex_fProbingDecayTime = 30.0f;
PIX tex_pixProxySize = 16;
BOOL lmp_bAllowAnisotropy = FALSE;
BOOL shb_bForceBilinearFiltering = TRUE;
BOOL tex_bTrilinearFontFiltering = TRUE;

// filled by the upload
BOOL CBaseTexture::Upload(void) { return FALSE; }
// filled by the upload
GfxColorFormat CBaseTexture::ChooseGfxFormat(BOOL) { return GFX_FORMAT_NONE; }
// filled by the upload
BOOL CBaseTexture::GetDefaultCompression(void) { return FALSE; }
// filled by the upload
INDEX CBaseTexture::GetMipSkip(INDEX, PIX, PIX) { return 0; }
// filled by the upload
BOOL ConvertOldNormalMap(UBYTE *, const CString &, GfxColorFormat &, GfxColorFormat &, SQUAD) { return FALSE; }

CDataType *CTextureUploadTask::mdGetDataType(void) const { return mdTypeOf<CTextureUploadTask>(); }
// filled by the upload
void CTextureUploadTask::Execute(CResource *) {}

static constexpr SDeclRecord _adrTextureUpload[] = {
  mdStruct<CTextureUploadTask>("CTextureUploadTask").Base("CResourceTask"),
};
MD_DECLARE_BLOCK("Engine", "Graphics/TextureUpload", _adrTextureUpload);
