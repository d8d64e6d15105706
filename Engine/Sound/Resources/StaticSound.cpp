/*
 * Loads a WAV file into memory and turns it into a static buffer of the sound system in two steps.
 * Load_t reads the samples and queues a CSoundUploadTask; when the task executes, it creates the
 * buffer and frees the samples. Between the two, sts_pubData holds the sound and sts_iBuffer is 0.
 * The default sound takes the same path with generated noise.
 */
#include "Engine/Sound/Resources/StaticSound.h"
#include "Engine/Sound/Resources/Subtitles/SoundSubtitles.h"
#include "Engine/Sound/Resources/WaveReader.h"
#include "Engine/Sound/Feeders/StaticSoundFeeder.h"
#include "Engine/Sound/System/SoundBuffers.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include <cstring>

CDataType *CStaticSound::mdGetDataType(void) const { return mdTypeOf<CStaticSound>(); }
CDataType *CSoundUploadTask::mdGetDataType(void) const { return mdTypeOf<CSoundUploadTask>(); }

CStaticSound::~CStaticSound() { Unload(); }

CSoundFeeder *CStaticSound::CreateFeeder(void) {
  CStaticSoundFeeder *pssf = memNewTypedObject<CStaticSoundFeeder>(mdTypeOf<CStaticSoundFeeder>());
  pssf->ssf_pssSound = this;
  return pssf;
}

// Can be called repeatedly: the handle and the pointer are reset once released, so the destructor
// may follow an explicit call.
void CStaticSound::Unload(void) {
  if (sts_iBuffer != 0) sfxReleaseBuffer(sts_iBuffer);
  sts_iBuffer = 0;
  if (sts_pubData != nullptr) memFree(sts_pubData);
  sts_pubData = nullptr;
  bs_fDuration = 0.0f;
  bs_slSize = 0;
  bs_slBlockSize = 0;
  if (bs_pwfFormat != nullptr) memset((void *)bs_pwfFormat, 0, SFX_WAVEFORMAT_BYTES);
}

void CStaticSound::Load_t(CExceptionContext &ec, const char *strFileName) {
  Unload();
  sndReadWaveFile_t(ec, strFileName, *this, &sts_pubData);
  if (ec.HasException()) {
    // Nothing of a failed read stays but the format record.
    if (sts_pubData != nullptr) memFree(sts_pubData);
    sts_pubData = nullptr;
    bs_fDuration = 0.0f;
    bs_slSize = 0;
    bs_slBlockSize = 0;
    return;
  }
  resAddResourceTask(this, memNewTypedObject<CSoundUploadTask>(mdTypeOf<CSoundUploadTask>()));
  const CString strSubtitles = CString(strFileName).RemoveExtension() + ".srt";
  // A subtitles record that already exists is kept, also across a reload, because Unload does not
  // touch it.
  if (filFileExists(strSubtitles) && bs_pssSubtitles == nullptr) {
    bs_pssSubtitles = memNewTypedObject<CSoundSubtitles>(mdTypeOf<CSoundSubtitles>());
    bs_pssSubtitles->Load(strSubtitles);
  }
}

void CSoundUploadTask::Execute(CResource *pres) {
  // A task takes any resource, so the type is checked before the cast.
  if (pres == nullptr || !mdIsDerivedFrom(pres->mdGetDataType(), mdTypeOf<CStaticSound>())) return;
  CStaticSound &ss = *static_cast<CStaticSound *>(pres);
  // A buffer from an earlier upload is released before its handle is overwritten.
  if (ss.sts_iBuffer != 0) sfxReleaseBuffer(ss.sts_iBuffer);
  ss.sts_iBuffer = sfxCreateStaticBuffer(ss.bs_pwfFormat, ss.bs_slFormatBytes, ss.sts_pubData, ss.bs_slSize,
                                         ss.bs_fDuration);
  // The buffer has been created from the samples by now. bs_slSize keeps its value although the
  // memory is gone.
  if (ss.sts_pubData != nullptr) memFree(ss.sts_pubData);
  ss.sts_pubData = nullptr;
}

#define SND_DEFAULT_SAMPLES 11025

CStaticSound *sndCreateDefaultSound(void) {
  CStaticSound *pss = new (mdTypeOf<CStaticSound>()) CStaticSound;
  pss->SetPCMFormat(1, 44100, 16);
  pss->bs_fDuration = 1.0f;
  // 16-bit mono takes two bytes a sample: 11025 * 2 = 22050 bytes.
  pss->bs_slSize = SND_DEFAULT_SAMPLES * 2;
  pss->sts_pubData = (UBYTE *)memAllocate((size_t)pss->bs_slSize, nullptr);
  for (INDEX i = 0; i < SND_DEFAULT_SAMPLES; i++) {
    const UWORD uw = (UWORD)mthRandomStep();
    // The low byte goes first, as in PCM WAV data: 0x1234 is stored as 0x34, 0x12.
    pss->sts_pubData[2 * i] = (UBYTE)uw;
    pss->sts_pubData[2 * i + 1] = (UBYTE)(uw >> 8);
  }
  resAddResourceTask(pss, memNewTypedObject<CSoundUploadTask>(mdTypeOf<CSoundUploadTask>()));
  return pss;
}

namespace {
constexpr SDeclRecord _adrStaticSound[] = {
  mdStruct<CStaticSound>("CStaticSound").Base("CBaseSound"),
  mdStruct<CSoundUploadTask>("CSoundUploadTask").Base("CResourceTask"),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Sound/StaticSound", _adrStaticSound);
