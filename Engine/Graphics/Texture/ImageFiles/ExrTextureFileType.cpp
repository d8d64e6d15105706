/*
 * Plugs OpenEXR files into the shared picture file type: the constructor hands over the name
 * pattern, the save refusal and the texture reader, and the base class does the rest.
 */
#include "Engine/Graphics/Texture/ImageFiles/ExrTextureFileType.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Declare/Declare.h"

CEXRTextureFileType::CEXRTextureFileType()
  : CImageTextureFileType("*.exr", "Can't save .exr files!", texCreateTextureFromEXR) {}

CDataType *CEXRTextureFileType::mdGetDataType(void) const { return mdTypeOf<CEXRTextureFileType>(); }

BOOL CEXRTextureFileType::RecognizeHeaderForLoading_t(CExceptionContext &ec, CStream &strm) {
  // A stream with fewer than four bytes left is simply not recognized, without an error.
  static const UBYTE aubMagic[4] = {0x76, 0x2F, 0x31, 0x01};
  return StartsWith_t(ec, strm, aubMagic, 4);
}

static constexpr SDeclRecord _adrExrFileType[] = {
  mdStruct<CEXRTextureFileType>("CEXRTextureFileType").Base("CResourceFileType"),
};
MD_DECLARE_BLOCK("Engine", "Graphics/ExrTextureFileType", _adrExrFileType);
