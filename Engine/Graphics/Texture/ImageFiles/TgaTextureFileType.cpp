/*
 * Connects the TGA reader to the resource file system: the constructor gives the shared image type
 * its pattern, refusal text and reader, and recognition applies the reader's own header test, so
 * both agree on which headers are supported.
 */
#include "Engine/Graphics/Texture/ImageFiles/TgaTextureFileType.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Texture/ImageFiles/TgaFiles.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Declare/Declare.h"

CTGATextureFileType::CTGATextureFileType()
  : CImageTextureFileType("*.tga", "Can't save tga files!", texCreateTextureFromTGA) {}

CDataType *CTGATextureFileType::mdGetDataType(void) const { return mdTypeOf<CTGATextureFileType>(); }

// A TGA file has no signature: its header is recognised when the reader
// reads the picture it describes.
BOOL CTGATextureFileType::RecognizeHeaderForLoading_t(CExceptionContext &ec, CStream &strm) {
  // A shorter remainder cannot hold a header, so it is declined without raising an error.
  if (strm.GetSize() - strm.GetPos() < TEX_TGA_HEADER_BYTES) return FALSE;
  UBYTE aubHeader[TEX_TGA_HEADER_BYTES];
  // Peeking leaves the header in the stream for the reader, which parses the file from its first
  // byte.
  strm.Peek_t(ec, aubHeader, TEX_TGA_HEADER_BYTES);
  if (ec.HasException()) return FALSE;
  return texRefuseTGAHeader(aubHeader) == nullptr;
}

static constexpr SDeclRecord _adrTgaFileType[] = {
  mdStruct<CTGATextureFileType>("CTGATextureFileType").Base("CResourceFileType"),
};
MD_DECLARE_BLOCK("Engine", "Graphics/TgaTextureFileType", _adrTgaFileType);
