#pragma once
// What the image file types share: a picture file named by a pattern loads
// as a resource file holding one static texture, and is never saved through
// the type.

#include "Engine/Files/Resources/ResourceFileType.h"

class CStaticTexture;

class CImageTextureFileType : public CResourceFileType {
public:
  // Makes the texture of the picture in the stream; null with the reader's
  // error pending.
  typedef CStaticTexture *(*FTextureReader)(CExceptionContext &ec, CStream &strm);

  CImageTextureFileType(const char *strPattern, const char *strSaveRefusal, FTextureReader pReader)
    : itf_strPattern(strPattern), itf_strSaveRefusal(strSaveRefusal), itf_pReader(pReader) {}
  // Files matching the pattern; the save itself always fails.
  BOOL CanSave(CResourceFile *prf) override;
  void Save_t(CExceptionContext &ec, CStream &strm, CResourceFile *prf) override;
  BOOL CanLoad(const char *strFileName) override;
  // The texture as a new resource file named after the stream, with ID -1;
  // no file is made when the picture cannot be read.
  CResourceFile *Load_t(CExceptionContext &ec, CStream &strm) override;

protected:
  // TRUE when the stream's next bytes are the given ones (left unread).
  static BOOL StartsWith_t(CExceptionContext &ec, CStream &strm, const void *pvBytes, SLONG slCount);

private:
  const char *itf_strPattern;
  const char *itf_strSaveRefusal;
  FTextureReader itf_pReader;
};
