#include "Engine/Graphics/Texture/ImageFiles/ImageTextureFile.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Declare/Declare.h"

CResourceFile *texMakeImageResourceFile(CExceptionContext &ec, CStream &strm,
                                        CStaticTexture *(*pReader)(CExceptionContext &, CStream &)) {
  if (ec.HasException()) return nullptr;
  // The file is made only for a picture that was read.
  CStaticTexture *ptx = pReader(ec, strm);
  if (ptx == nullptr) return nullptr;
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName(strm.GetDescription());
  prf->AssignResourceID(ptx, -1);
  return prf;
}
