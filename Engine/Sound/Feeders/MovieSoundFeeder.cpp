/*
 * Streams a movie sound's ring into a voice block by block. Start opens the stream, sets the read
 * position to the ring's start and fills the first blocks through Feed. Later Feed calls continue
 * from that position until the end mark is reached and the queue has drained.
 */
#include "Engine/Sound/Feeders/MovieSoundFeeder.h"
#include "Engine/Sound/Resources/MovieSound.h"
#include "Engine/Sound/Sources/SoundFlags.h"
#include "Engine/Sound/System/SoundVoices.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>

CDataType *CMovieSoundFeeder::mdGetDataType(void) const { return mdTypeOf<CMovieSoundFeeder>(); }

CMovieSoundFeeder::~CMovieSoundFeeder() {
  if (CMovieSound *pms = msf_pmsSound.Get()) pms->RemoveFeeder(this);
  msf_pmsSound = nullptr;
}

SFXHANDLE CMovieSoundFeeder::Start(SFXHANDLE iVoice, ULONG ulSndFlags) {
  CMovieSound *pms = msf_pmsSound.Get();
  if (pms == nullptr || pms->bs_pwfFormat == nullptr) return -1;
  msf_slBlockSize = pms->bs_slBlockSize;
  ULONG ulVoiceFlags = sndChannelVoiceFlags(ulSndFlags);
  // Only a mono sound is positioned; one with more channels plays unpositioned even when SCF_3D is
  // asked for.
  if ((ulSndFlags & SCF_3D) && pms->GetChannels() == 1) ulVoiceFlags |= SVF_3D;
  msf_iVoice = sfxPlayStream(pms->bs_pwfFormat, pms->bs_slFormatBytes, msf_slBlockSize, ulVoiceFlags, iVoice);
  msf_slPosition = pms->mvs_slStart;
  Feed(FALSE);
  return msf_iVoice;
}

// TRUE means the feeder is still needed, whether or not it submitted anything; FALSE ends it.
BOOL CMovieSoundFeeder::Feed(BOOL) {
  CMovieSound *pms = msf_pmsSound.Get();
  if (pms == nullptr || msf_slBlockSize <= 0) return FALSE;
  if (pms->mvs_slStart > msf_slPosition) {
    conWarning("Movie sound feeder is lagging behing movie source. Skipping %1 bytes\n",
               pms->mvs_slStart - msf_slPosition);
    msf_slPosition = pms->mvs_slStart;
  }
  for (;;) {
    const SLONG slAvailable = pms->GetAvailable(msf_slPosition);
    if (slAvailable < msf_slBlockSize) {
      // A whole block will come later.
      if ((SQUAD)msf_slPosition + msf_slBlockSize <= pms->mvs_slEnd) return TRUE;
      // At the end the queued blocks play out before the channel stops.
      if (msf_slPosition >= pms->mvs_slEnd) {
        // With 4 blocks, 3 free means one is still queued and the result is TRUE; 4 free gives
        // FALSE.
        return sfxGetFreeStreamBlocks(msf_iVoice) < sfxGetStreamBlockCount(msf_iVoice);
      }
      // The end lies within the next block: what is held of it goes as the
      // short last block, and nothing held yet is waited for.
      if (slAvailable <= 0) return TRUE;
    }
    if (sfxGetFreeStreamBlocks(msf_iVoice) < 1) return TRUE;
    // With blocks of 4096, a position of 8192 and an end at 10000, the last block is the 1808
    // bytes available.
    const SLONG slBytes = std::min(slAvailable, msf_slBlockSize);
    const UBYTE *pub = pms->ReadAt(msf_slPosition, msf_slBlockSize);
    if (pub == nullptr || !sfxSubmitStreamBlock(msf_iVoice, pub, slBytes)) return TRUE;
    // Advanced only after a successful submit, so a refused block is read again at the next call.
    msf_slPosition += slBytes;
  }
}

namespace {
constexpr SDeclRecord _adrMovieSoundFeeder[] = {
  mdStruct<CMovieSoundFeeder>("CMovieSoundFeeder").Base("CSoundFeeder"),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Sound/MovieSoundFeeder", _adrMovieSoundFeeder);
