#include "Engine/Graphics/Texture/ImageFiles/TgaTextureFileType.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Texture/ImageFiles/ImageTextureFile.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CTGATextureFileType::mdGetDataType(void) const { return mdTypeOf<CTGATextureFileType>(); }

BOOL CTGATextureFileType::CanSave(CResourceFile *prf) {
  return prf != nullptr && strMatchesWildcard(prf->GetName(), "*.tga");
}

void CTGATextureFileType::Save_t(CExceptionContext &ec, CStream &, CResourceFile *) {
  ec.SetErrorF("Can't save tga files!");
}

BOOL CTGATextureFileType::CanLoad(const char *strFileName) { return strMatchesWildcard(strFileName, "*.tga"); }

BOOL CTGATextureFileType::RecognizeHeaderForLoading_t(CExceptionContext &ec, CStream &strm) {
  if (strm.GetSize() - strm.GetPos() < 7) return FALSE;
  UBYTE aubHeader[7];
  strm.Peek_t(ec, aubHeader, 7);
  if (ec.HasException()) return FALSE;
  return aubHeader[0] == 0 && aubHeader[1] == 0 && (aubHeader[2] == 2 || aubHeader[2] == 3) && aubHeader[3] == 0 &&
         aubHeader[4] == 0 && aubHeader[5] == 0 && aubHeader[6] == 0;
}

CResourceFile *CTGATextureFileType::Load_t(CExceptionContext &ec, CStream &strm) {
  return texMakeImageResourceFile(ec, strm, texCreateTextureFromTGA);
}

static constexpr SDeclRecord _adrTgaFileType[] = {
  mdStruct<CTGATextureFileType>("CTGATextureFileType").Base("CResourceFileType"),
};
MD_DECLARE_BLOCK("Engine", "Graphics/TgaTextureFileType", _adrTgaFileType);
