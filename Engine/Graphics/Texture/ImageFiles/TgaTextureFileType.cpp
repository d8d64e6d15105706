#include "Engine/Graphics/Texture/ImageFiles/TgaTextureFileType.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Declare/Declare.h"

CTGATextureFileType::CTGATextureFileType()
  : CImageTextureFileType("*.tga", "Can't save tga files!", texCreateTextureFromTGA) {}

CDataType *CTGATextureFileType::mdGetDataType(void) const { return mdTypeOf<CTGATextureFileType>(); }

BOOL CTGATextureFileType::RecognizeHeaderForLoading_t(CExceptionContext &ec, CStream &strm) {
  if (strm.GetSize() - strm.GetPos() < 7) return FALSE;
  UBYTE aubHeader[7];
  strm.Peek_t(ec, aubHeader, 7);
  if (ec.HasException()) return FALSE;
  return aubHeader[0] == 0 && aubHeader[1] == 0 && (aubHeader[2] == 2 || aubHeader[2] == 3) && aubHeader[3] == 0 &&
         aubHeader[4] == 0 && aubHeader[5] == 0 && aubHeader[6] == 0;
}

static constexpr SDeclRecord _adrTgaFileType[] = {
  mdStruct<CTGATextureFileType>("CTGATextureFileType").Base("CResourceFileType"),
};
MD_DECLARE_BLOCK("Engine", "Graphics/TgaTextureFileType", _adrTgaFileType);
