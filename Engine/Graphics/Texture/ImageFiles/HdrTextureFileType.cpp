#include "Engine/Graphics/Texture/ImageFiles/HdrTextureFileType.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Texture/ImageFiles/ImageTextureFile.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CHDRTextureFileType::mdGetDataType(void) const { return mdTypeOf<CHDRTextureFileType>(); }

BOOL CHDRTextureFileType::CanSave(CResourceFile *prf) {
  return prf != nullptr && strMatchesWildcard(prf->GetName(), "*.hdr");
}

void CHDRTextureFileType::Save_t(CExceptionContext &ec, CStream &, CResourceFile *) {
  ec.SetErrorF("Can't save .hdr files!");
}

BOOL CHDRTextureFileType::CanLoad(const char *strFileName) { return strMatchesWildcard(strFileName, "*.hdr"); }

BOOL CHDRTextureFileType::RecognizeHeaderForLoading_t(CExceptionContext &ec, CStream &strm) {
  if (strm.GetSize() - strm.GetPos() < 2) return FALSE;
  char achHeader[2];
  strm.Peek_t(ec, achHeader, 2);
  return !ec.HasException() && achHeader[0] == '#' && achHeader[1] == '?';
}

CResourceFile *CHDRTextureFileType::Load_t(CExceptionContext &ec, CStream &strm) {
  return texMakeImageResourceFile(ec, strm, texCreateTextureFromHDR);
}

static constexpr SDeclRecord _adrHdrFileType[] = {
  mdStruct<CHDRTextureFileType>("CHDRTextureFileType").Base("CResourceFileType"),
};
MD_DECLARE_BLOCK("Engine", "Graphics/HdrTextureFileType", _adrHdrFileType);
