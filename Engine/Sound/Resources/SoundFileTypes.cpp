/*
 * Recognises, loads and finalises WAV and Ogg sound files for the resource system. A type is
 * matched by file name and by the stream's first bytes, which are peeked so the stream does not
 * move. Loading then opens the file by the stream's description and puts the sound into a new
 * resource file; a failure returns null with the exception in the context. Finalising for
 * SND_FINALIZE_XMA is special to each format, and other kinds go to the base class.
 */
#include "Engine/Sound/Resources/SoundFileTypes.h"
#include "Engine/Sound/Resources/StaticSound.h"
#include "Engine/Sound/Resources/StreamingSound.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Core/System/CommandRunner.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include <strings.h>

namespace {

// The first bytes of the stream, without moving it; FALSE when it is shorter.
BOOL SftPeek(CStream &strm, UBYTE *pub, SLONG slCount) {
  // The context is local, so a stream that is too short gives FALSE and raises nothing for the
  // caller.
  CExceptionContext ec;
  strm.Peek_t(ec, pub, slCount);
  return !ec.HasException();
}

// The bytes have no terminating zero; the limit of four keeps the comparison inside the buffer.
BOOL SftSameID(const UBYTE *pub, const char *strID) { return strncasecmp((const char *)pub, strID, 4) == 0; }

// The new resource file of the stream's name holding the sound.
CResourceFile *SftNewFile(CStream &strm) {
  // Nothing owns the new file yet: the caller returns it or, after a failure, deletes it.
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName(strm.GetDescription());
  return prf;
}

}  // namespace

// ---- WAV ----

CDataType *CWAVSoundFileType::mdGetDataType(void) const { return mdTypeOf<CWAVSoundFileType>(); }

// This judges the content alone: Save_t refuses even a file accepted here.
BOOL CWAVSoundFileType::CanSave(CResourceFile *prf) {
  if (prf == nullptr) return FALSE;
  Ptr<CResource> pres = prf->GetDefaultResource();
  return pres.Get() != nullptr && mdIsDerivedFrom(pres->mdGetDataType(), mdTypeOf<CStaticSound>());
}

void CWAVSoundFileType::Save_t(CExceptionContext &ec, CStream &, CResourceFile *prf) {
  ec.SetFileError("Saving of wave files is not supported.", prf != nullptr ? (const char *)prf->GetName() : "");
}

BOOL CWAVSoundFileType::CanLoad(const char *strFileName) { return strMatchesWildcard(strFileName, "*.wav"); }

BOOL CWAVSoundFileType::RecognizeHeaderForLoading_t(CExceptionContext &, CStream &strm) {
  // All 16 bytes are needed because the first chunk's ID fills bytes 12 to 15. Bytes 4 to 7 hold
  // the RIFF size and are not tested.
  UBYTE aub[16];
  if (!SftPeek(strm, aub, 16)) return FALSE;
  return SftSameID(aub, "RIFF") && SftSameID(aub + 8, "WAVE") &&
         (SftSameID(aub + 12, "fmt ") || SftSameID(aub + 12, "data"));
}

CResourceFile *CWAVSoundFileType::Load_t(CExceptionContext &ec, CStream &strm) {
  if (ec.HasException()) return nullptr;
  // A sound that fails to load goes with its last reference.
  Ptr<CStaticSound> pss = new (mdTypeOf<CStaticSound>()) CStaticSound;
  // The sound reads the file by name, so the position of strm plays no part.
  pss->Load_t(ec, strm.GetDescription());
  if (ec.HasException()) return nullptr;
  // Made after the load has succeeded, so the returns above have no resource file to delete.
  CResourceFile *prf = SftNewFile(strm);
  prf->AssignResourceID(pss.Get(), -1);
  return prf;
}

// For the XMA kind the encoder works on the file on disk that prf names, not on the loaded sound,
// and the base class is not called.
void CWAVSoundFileType::Finalize_t(CExceptionContext &ec, CResourceFile *prf, INDEX iKind,
                                   const char *strDestination) {
  if (iKind != SND_FINALIZE_XMA) {
    CResourceFileType::Finalize_t(ec, prf, iKind, strDestination);
    return;
  }
  if (ec.HasException() || prf == nullptr) return;
  filMakeDirectoryTree(CString(strDestination).GetFileDirectory());
  const CString strEncoder = filGetSystemPath(SND_XMA_ENCODER);
  const CString strSource = filGetSystemPath(prf->GetName());
  const CString strTarget = filGetSystemPath(strDestination);
  const CString strCommand = CString::PrintF("%1 %2 /S /T %3", strEncoder, strSource, strTarget);
  conInfo("%1\n", strCommand);
  const INDEX iResult = sysRunCommand(strCommand);
  // A result of 0 is success; another value goes into the exception text.
  if (iResult != 0) ec.SetErrorF("Cannot compress wave, error code %1.", iResult);
}

// ---- Ogg Vorbis ----

CDataType *CVorbisFileType::mdGetDataType(void) const { return mdTypeOf<CVorbisFileType>(); }

BOOL CVorbisFileType::CanSave(CResourceFile *prf) {
  return prf != nullptr && strMatchesWildcard(prf->GetName(), "*.ogg");
}

BOOL CVorbisFileType::CanLoad(const char *strFileName) { return strMatchesWildcard(strFileName, "*.ogg"); }

BOOL CVorbisFileType::RecognizeHeaderForLoading_t(CExceptionContext &, CStream &strm) {
  UBYTE aub[4];
  return SftPeek(strm, aub, 4) && SftSameID(aub, "OggS");
}

CResourceFile *CVorbisFileType::Load_t(CExceptionContext &ec, CStream &strm) {
  if (ec.HasException()) return nullptr;
  CResourceFile *prf = SftNewFile(strm);
  Ptr<COGGStreamingSound> pogg = new (mdTypeOf<COGGStreamingSound>()) COGGStreamingSound;
  pogg->Open_t(ec, strm.GetDescription());
  if (ec.HasException()) {
    // The loader reports a file error naming the file.
    const CString strMessage = ec.GetText();
    // The message is copied out before the context is cleared, then raised again with the file
    // name.
    ec.ClearException();
    ec.SetFileError(strMessage, strm.GetDescription());
    // prf was made before the sound was opened, so this path has to delete it.
    obDeleteObject(prf);
    return nullptr;
  }
  prf->AssignResourceID(pogg.Get(), -1);
  return prf;
}

// For the XMA kind "Music/Theme.ogg" becomes "Music/Theme.xma", and the destination's extension
// changes the same way. A null file or a pending exception goes to the base class unchanged.
void CVorbisFileType::Finalize_t(CExceptionContext &ec, CResourceFile *prf, INDEX iKind, const char *strDestination) {
  if (iKind != SND_FINALIZE_XMA || ec.HasException() || prf == nullptr) {
    CResourceFileType::Finalize_t(ec, prf, iKind, strDestination);
    return;
  }
  // The platform plays the compressed sibling made beside the file.
  CResourceFile *prfSibling = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prfSibling->SetName(prf->GetName().RemoveExtension() + ".xma");
  CResourceFileType::Finalize_t(ec, prfSibling, iKind, CString(strDestination).RemoveExtension() + ".xma");
  obDeleteObject(prfSibling);
}

namespace {
constexpr SDeclRecord _adrWAVSoundFileType[] = {
  mdStruct<CWAVSoundFileType>("CWAVSoundFileType").Base("CResourceFileType"),
};
constexpr SDeclRecord _adrVorbisFileType[] = {
  mdStruct<CVorbisFileType>("CVorbisFileType").Base("CResourceFileType"),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Sound/WAVSoundFileType", _adrWAVSoundFileType);
MD_DECLARE_BLOCK("CodecAudio_Vorbis", "Sound/VorbisFileType", _adrVorbisFileType);
