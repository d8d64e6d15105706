/*
 * Ties movie files to resources by name: loading and saving are both decided by one wildcard
 * pattern, and Load_t wraps a new movie in a resource file named after the stream.
 */
#include "Engine/Graphics/Movies/TheoraFileType.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Movies/BaseMovie.h"
#include "Engine/Reflection/Declare/Declare.h"

#define TFT_PATTERN "*.ogv"

CDataType *CTheoraFileType::mdGetDataType(void) const { return mdTypeOf<CTheoraFileType>(); }

BOOL CTheoraFileType::CanSave(CResourceFile *prf) {
  return prf != nullptr && strMatchesWildcard(prf->GetName(), TFT_PATTERN);
}

// Saving a movie is not supported and quietly does nothing.
void CTheoraFileType::Save_t(CExceptionContext &, CStream &, CResourceFile *) {}

BOOL CTheoraFileType::CanLoad(const char *strFileName) { return strMatchesWildcard(strFileName, TFT_PATTERN); }

// Accepts whatever the stream holds and consumes none of it, as the name alone decides.
BOOL CTheoraFileType::RecognizeHeaderForLoading_t(CExceptionContext &, CStream &) { return TRUE; }

CResourceFile *CTheoraFileType::Load_t(CExceptionContext &ec, CStream &strm) {
  // With an exception already pending nothing is allocated, so the caller gets no half-made file.
  if (ec.HasException()) return nullptr;
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  // The description becomes the file's name, the only thing taken from the stream.
  prf->SetName(strm.GetDescription());
  prf->AssignResourceID(new (mdTypeOf<CTheoraMovie>()) CTheoraMovie, -1);
  return prf;
}

static constexpr SDeclRecord _adrTheoraFileType[] = {
  mdStruct<CTheoraFileType>("CTheoraFileType").Base("CResourceFileType"),
};
MD_DECLARE_BLOCK("CodecVideo_Theora", "Graphics/TheoraFileType", _adrTheoraFileType);
