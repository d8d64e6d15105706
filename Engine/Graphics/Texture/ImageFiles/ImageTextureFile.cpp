/*
 * Shared behaviour of the picture file types: names are matched against the type's pattern, its
 * reader makes the texture, and a new resource file is wrapped around it.
 */
#include "Engine/Graphics/Texture/ImageFiles/ImageTextureFile.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cstring>
#include <vector>

// Matching names are accepted although Save_t only sets an error, so a save that gets there ends
// with the type's own message.
BOOL CImageTextureFileType::CanSave(CResourceFile *prf) {
  return prf != nullptr && strMatchesWildcard(prf->GetName(), itf_strPattern);
}

void CImageTextureFileType::Save_t(CExceptionContext &ec, CStream &, CResourceFile *) {
  ec.SetErrorF(itf_strSaveRefusal);
}

BOOL CImageTextureFileType::CanLoad(const char *strFileName) { return strMatchesWildcard(strFileName, itf_strPattern); }

CResourceFile *CImageTextureFileType::Load_t(CExceptionContext &ec, CStream &strm) {
  if (ec.HasException()) return nullptr;
  CStaticTexture *ptx = itf_pReader(ec, strm);
  // No resource file is made without a texture; an error set by the reader stays pending.
  if (ptx == nullptr) return nullptr;
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName(strm.GetDescription());
  prf->AssignResourceID(ptx, -1);
  return prf;
}

BOOL CImageTextureFileType::StartsWith_t(CExceptionContext &ec, CStream &strm, const void *pvBytes, SLONG slCount) {
  if (strm.GetSize() - strm.GetPos() < slCount) return FALSE;
  std::vector<UBYTE> aub((size_t)slCount);
  // Peeking keeps the position, so a reader run afterwards still finds the signature.
  strm.Peek_t(ec, aub.data(), slCount);
  return !ec.HasException() && memcmp(aub.data(), pvBytes, (size_t)slCount) == 0;
}
