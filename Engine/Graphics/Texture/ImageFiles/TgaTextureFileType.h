#pragma once
// TGA pictures as resource files: a ".tga" file loads as a file holding one
// static texture. Such files are never saved through the type.

#include "Engine/Graphics/Texture/ImageFiles/ImageTextureFile.h"

class CTGATextureFileType : public CImageTextureFileType {
public:
  CTGATextureFileType();
  CDataType *mdGetDataType(void) const override;
  // No colour map and a true-colour or grey picture type.
  BOOL RecognizeHeaderForLoading_t(CExceptionContext &ec, CStream &strm) override;
};
