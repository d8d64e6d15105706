#include "Engine/Graphics/Texture/ImageFiles/ExrTextureFileType.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Texture/ImageFiles/ImageTextureFile.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CEXRTextureFileType::mdGetDataType(void) const { return mdTypeOf<CEXRTextureFileType>(); }

BOOL CEXRTextureFileType::CanSave(CResourceFile *prf) {
  return prf != nullptr && strMatchesWildcard(prf->GetName(), "*.exr");
}

void CEXRTextureFileType::Save_t(CExceptionContext &ec, CStream &, CResourceFile *) {
  ec.SetErrorF("Can't save .exr files!");
}

BOOL CEXRTextureFileType::CanLoad(const char *strFileName) { return strMatchesWildcard(strFileName, "*.exr"); }

BOOL CEXRTextureFileType::RecognizeHeaderForLoading_t(CExceptionContext &ec, CStream &strm) {
  if (strm.GetSize() - strm.GetPos() < 4) return FALSE;
  UBYTE aubMagic[4];
  strm.Peek_t(ec, aubMagic, 4);
  return !ec.HasException() && aubMagic[0] == 0x76 && aubMagic[1] == 0x2F && aubMagic[2] == 0x31 && aubMagic[3] == 0x01;
}

CResourceFile *CEXRTextureFileType::Load_t(CExceptionContext &ec, CStream &strm) {
  return texMakeImageResourceFile(ec, strm, texCreateTextureFromEXR);
}

static constexpr SDeclRecord _adrExrFileType[] = {
  mdStruct<CEXRTextureFileType>("CEXRTextureFileType").Base("CResourceFileType"),
};
MD_DECLARE_BLOCK("Engine", "Graphics/ExrTextureFileType", _adrExrFileType);
