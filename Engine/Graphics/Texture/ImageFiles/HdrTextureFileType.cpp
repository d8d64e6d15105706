/*
 * Plugs Radiance files into the shared picture file type by giving it their name pattern, save
 * refusal and texture reader.
 */
#include "Engine/Graphics/Texture/ImageFiles/HdrTextureFileType.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Declare/Declare.h"

CHDRTextureFileType::CHDRTextureFileType()
  : CImageTextureFileType("*.hdr", "Can't save .hdr files!", texCreateTextureFromHDR) {}

CDataType *CHDRTextureFileType::mdGetDataType(void) const { return mdTypeOf<CHDRTextureFileType>(); }

BOOL CHDRTextureFileType::RecognizeHeaderForLoading_t(CExceptionContext &ec, CStream &strm) {
  // The count leaves out the literal's terminating zero, so any text may follow, as in
  // "#?RADIANCE".
  return StartsWith_t(ec, strm, "#?", 2);
}

static constexpr SDeclRecord _adrHdrFileType[] = {
  mdStruct<CHDRTextureFileType>("CHDRTextureFileType").Base("CResourceFileType"),
};
MD_DECLARE_BLOCK("Engine", "Graphics/HdrTextureFileType", _adrHdrFileType);
