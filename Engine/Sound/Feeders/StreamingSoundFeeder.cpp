/*
 * Keeps a voice's queue filled with blocks of a sound's data. A derived Open sets the sound, Start
 * makes the voice and calls Feed at once to prefill it, and later Feed calls top it up through the
 * virtual ReadBlock. They share one block buffer, the voice index and stf_ulFlags, which remembers
 * the end of data between calls.
 */
#include "Engine/Sound/Feeders/StreamingSoundFeeder.h"
#include "Engine/Sound/Resources/StreamingSound.h"
#include "Engine/Sound/Sources/SoundFlags.h"
#include "Engine/Sound/System/SoundSettings.h"
#include "Engine/Sound/System/SoundVoices.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CStreamingSoundFeeder::mdGetDataType(void) const { return mdTypeOf<CStreamingSoundFeeder>(); }

void CStreamingSoundFeeder::Reset(void) {
  if (stf_pstrmFile != nullptr) {
    stf_pstrmFile->Close();
    delete stf_pstrmFile;
  }
  stf_pstrmFile = nullptr;
  if (stf_pubBlock != nullptr) memFree(stf_pubBlock);
  stf_pubBlock = nullptr;
  stf_psSound = nullptr;
  stf_slBlockSize = 0;
  stf_ulFlags = 0;
  stf_iVoice = -1;
}

// Leaves the stream at the sound's data offset and hands its ownership to the caller. One
// exception context covers opening and seeking, so either failure ends in the warning and null.
CStream *CStreamingSoundFeeder::OpenFile(CStreamingSound *ps, const char *strWarning) {
  CStream *pstrm = new CStream;
  CExceptionContext ec;
  pstrm->Open_t(ec, ps->stm_strFileName, "r");
  pstrm->SetPos_t(ec, ps->stm_slDataOffset);
  if (!ec.HasException()) return pstrm;
  conWarning("%1 (%2)\n", strWarning, ec.GetText());
  pstrm->Close();
  delete pstrm;
  return nullptr;
}

SFXHANDLE CStreamingSoundFeeder::Start(SFXHANDLE iVoice, ULONG ulSndFlags) {
  if (stf_psSound == nullptr || stf_psSound->bs_pwfFormat == nullptr) return -1;
  stf_slBlockSize = stf_psSound->bs_slBlockSize;
  ULONG ulVoiceFlags = sndChannelVoiceFlags(ulSndFlags);
  // A stereo sound asked for 3D still plays, but without being positioned.
  if ((ulSndFlags & SCF_3D) && stf_psSound->GetChannels() == 1) ulVoiceFlags |= SVF_3D;
  iVoice = sfxPlayStream(stf_psSound->bs_pwfFormat, stf_psSound->bs_slFormatBytes, stf_slBlockSize, ulVoiceFlags,
                         iVoice);
  // ReadBlock tests the kept bit as STF_LOOP, so SCF_LOOPING must have that same value.
  stf_ulFlags = ulSndFlags & SCF_LOOPING;
  // Feed queries and fills stf_iVoice, so it has to be set before the first fill.
  stf_iVoice = iVoice;
  Feed((ulSndFlags & SCF_MUSIC) != 0);
  return iVoice;
}

BOOL CStreamingSoundFeeder::Feed(BOOL bMusic) {
  // Music that cannot be heard is not decoded.
  if (bMusic && (!(snd_fMusicVolume > 0.0f) || !(sfx_fMasterVolume > 0.0f))) return TRUE;
  if (stf_slBlockSize <= 0) return TRUE;
  if (stf_pubBlock == nullptr) stf_pubBlock = (UBYTE *)memAllocate((size_t)stf_slBlockSize, nullptr);
  const INDEX ctTotal = sfxGetStreamBlockCount(stf_iVoice);
  const INDEX ctFree = sfxGetFreeStreamBlocks(stf_iVoice);
  // Taken once before the loop, so a refill runs through all the free blocks: of 4 blocks with 3
  // free, 1 is queued and up to three reads follow; with 2 free the queue is left alone.
  const BOOL bLow = ctTotal - ctFree <= 1;
  SLONG slBytes = 0;
  if (ctFree >= 1) {
    // Past the end nothing more is read and the queue drains: of 4 blocks, 3 free gives TRUE, 4
    // free gives FALSE and the channel stops.
    if (stf_ulFlags & STF_ENDOFDATA) return ctFree < ctTotal;
    for (INDEX i = 0; i < ctFree; i++) {
      if (bLow) {
        slBytes = ReadBlock();
      } else if (!PollBlock(TRUE, slBytes)) {
        break;
      }
      // Only an empty read marks the end; a short block is still submitted.
      if (slBytes <= 0) {
        stf_ulFlags |= STF_ENDOFDATA;
        break;
      }
      sfxSubmitStreamBlock(stf_iVoice, stf_pubBlock, slBytes);
    }
    if (stf_ulFlags & STF_ENDOFDATA) return TRUE;
  }
  PollBlock(FALSE, slBytes);
  return TRUE;
}

namespace {
constexpr SDeclRecord _adrStreamingSoundFeeder[] = {
  mdStruct<CStreamingSoundFeeder>("CStreamingSoundFeeder").Base("CSoundFeeder"),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Sound/StreamingSoundFeeder", _adrStreamingSoundFeeder);
