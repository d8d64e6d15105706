/*
 * Opens sounds that are streamed from disk and makes the feeders that read them. Open_t stores the
 * file name and the format in the sound, and CreateFeeder hands the sound to a new feeder, which
 * belongs to the caller. Open_t therefore has to come before CreateFeeder.
 */
#include "Engine/Sound/Resources/StreamingSound.h"
#include "Engine/Sound/Resources/WaveReader.h"
#include "Engine/Sound/Feeders/VorbisSoundFeeder.h"
#include "Engine/Sound/Feeders/WAVSoundFeeder.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *COGGStreamingSound::mdGetDataType(void) const { return mdTypeOf<COGGStreamingSound>(); }
CDataType *CWAVStreamingSound::mdGetDataType(void) const { return mdTypeOf<CWAVStreamingSound>(); }

CSoundFeeder *COGGStreamingSound::CreateFeeder(void) {
  CVorbisSoundFeeder *pvsf = memNewTypedObject<CVorbisSoundFeeder>(mdTypeOf<CVorbisSoundFeeder>());
  pvsf->Open(this);
  return pvsf;
}

void COGGStreamingSound::Open_t(CExceptionContext &ec, const char *strFileName) {
  // Cleared first, so that a failed open does not leave the name of an earlier file.
  stm_strFileName = "";
  SLONG slSize = 0;
  {
    // The stream serves just to prove that the file opens and to get its size; it ends with this
    // block, before a feeder is made.
    CStream strm;
    strm.Open_t(ec, strFileName, "r");
    if (ec.HasException()) return;
    slSize = strm.GetSize();
  }
  stm_strFileName = strFileName;
  bs_slSize = slSize;
  stm_slDataOffset = 0;
  bs_fDuration = 100.0f;
  SetPCMFormat(2, 44100, 16);
  // Opening a feeder takes the stream's channels and rate.
  obDeleteObject(CreateFeeder());
}

CSoundFeeder *CWAVStreamingSound::CreateFeeder(void) {
  CWAVSoundFeeder *pwsf = memNewTypedObject<CWAVSoundFeeder>(mdTypeOf<CWAVSoundFeeder>());
  pwsf->Open(this);
  return pwsf;
}

void CWAVStreamingSound::Open_t(CExceptionContext &ec, const char *strFileName) {
  stm_strFileName = strFileName;
  // With no place given for the samples, the reader's result is used as the data offset alone.
  stm_slDataOffset = sndReadWaveFile_t(ec, strFileName, *this, nullptr);
}

namespace {
constexpr SDeclMember _admStreamingSound[] = {
  MD_MEMBER(CStreamingSound, stm_strFileName, "CString"),
  MD_MEMBER(CStreamingSound, stm_slDataOffset, "SLONG"),
};
constexpr SDeclRecord _adrStreamingSound[] = {
  mdStruct<CStreamingSound>("CStreamingSound").Base("CBaseSound").Members(_admStreamingSound),
  mdStruct<COGGStreamingSound>("COGGStreamingSound").Base("CStreamingSound"),
  mdStruct<CWAVStreamingSound>("CWAVStreamingSound").Base("CStreamingSound"),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Sound/StreamingSound", _adrStreamingSound);
