/*
 * Keeps what the kinds of sound share: a wave format record, owned and replaced through one
 * setter, and subtitles that are freed with the sound. A PCM format is built by allocating a
 * zeroed record, filling in the basic fields, deriving the others and handing the record over. The
 * statistics row combines that format with size, length and play count, and still prints when the
 * format or size is unknown.
 */
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Resources/Subtitles/SoundSubtitles.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>
#include <cstring>

SfxWaveFormat *sndNewWaveFormat(SLONG slBytes) {
  if (slBytes < SFX_WAVEFORMAT_BYTES) slBytes = SFX_WAVEFORMAT_BYTES;
  SfxWaveFormat *pwf = (SfxWaveFormat *)memAllocate((size_t)slBytes, nullptr);
  // Fields a caller leaves unset read as 0; SetPCMFormat relies on this for the extra byte count.
  memset((void *)pwf, 0, (size_t)slBytes);
  return pwf;
}

void sndDeriveWaveFormat(SfxWaveFormat &wf) {
  // Has to come first, as the byte rate below uses it: 2 channels of 16 bits give 4, and at 44100
  // samples per second 176400 bytes.
  wf.wf_uwBlockAlign = (UWORD)(wf.wf_uwChannels * wf.wf_uwBitsPerSample / 8);
  wf.wf_ulAvgBytesPerSec = (ULONG)wf.wf_uwBlockAlign * wf.wf_ulSamplesPerSec;
}

CBaseSound::~CBaseSound() {
  SetFormat(nullptr, 0);
  if (bs_pssSubtitles != nullptr) {
    obDeleteObject(bs_pssSubtitles);
    bs_pssSubtitles = nullptr;
  }
}

void CBaseSound::SetFormat(SfxWaveFormat *pwf, SLONG slBytes) {
  // Setting the same record again keeps it and only updates the byte count; freeing it here would
  // leave the field dangling.
  if (bs_pwfFormat != nullptr && bs_pwfFormat != pwf) memFree(bs_pwfFormat);
  bs_pwfFormat = pwf;
  bs_slFormatBytes = pwf != nullptr ? slBytes : 0;
}

void CBaseSound::SetPCMFormat(UWORD uwChannels, ULONG ulSamplesPerSec, UWORD uwBits) {
  SfxWaveFormat *pwf = sndNewWaveFormat(SFX_WAVEFORMAT_BYTES);
  pwf->wf_uwFormatTag = SFX_WAVE_PCM;
  pwf->wf_uwChannels = uwChannels;
  pwf->wf_ulSamplesPerSec = ulSamplesPerSec;
  pwf->wf_uwBitsPerSample = uwBits;
  sndDeriveWaveFormat(*pwf);
  SetFormat(pwf, SFX_WAVEFORMAT_BYTES);
}

void CBaseSound::GetStatistics(CString astrOut[3]) {
  astrOut[1] = CString::PrintF("%1,%2,%3,%4,%5", fmtOption("Size [KB]", "9"), fmtOption("Freq [KHz]", "11"),
                               fmtOption("Bitrate [Kbps]", "15"), fmtOption("Channels", "9"),
                               fmtOption("Played", "9"));
  astrOut[2] = "SoundRelated.csv";
  CString &strRow = astrOut[0];
  strRow = "";
  if (bs_slSize < 0) {
    strRow += "       -1,";
  } else {
    strRow += CString::PrintF("%1,", fmtOption((FLOAT)bs_slSize / 1024.0f, "9.2f"));
  }
  strRow += CString::PrintF("%1,", fmtOption((FLOAT)GetSamplesPerSec() / 1000.0f, "11.2f"));
  // A sound of no length has no bit rate to show.
  FLOAT fBitRate = -1.0f;
  // 176400 bytes lasting 1 second give 1411.2, printed as 1411. An unknown size keeps -1, which
  // the rounding below leaves at -1.
  if (bs_slSize != -1) fBitRate = bs_fDuration > 0.0f ? (FLOAT)bs_slSize / bs_fDuration * 8.0f / 1000.0f : 0.0f;
  strRow += CString::PrintF("%1,", fmtOption((INDEX)floorf(fBitRate + 0.5f), "15"));
  const INDEX ctChannels = GetChannels();
  if (ctChannels == 1) {
    strRow += "     mono,";
  } else if (ctChannels == 2) {
    strRow += "   stereo,";
  } else {
    strRow += CString::PrintF("%1,", fmtOption(ctChannels, "8"));
  }
  strRow += CString::PrintF("%1", fmtOption(bs_ctPlayed, "8"));
}

namespace {
constexpr SDeclMember _admBaseSound[] = {
  MD_MEMBER(CBaseSound, bs_fDuration, "FLOAT"),
  MD_MEMBER(CBaseSound, bs_slSize, "SLONG"),
  MD_MEMBER(CBaseSound, bs_slBlockSize, "SLONG"),
  MD_MEMBER(CBaseSound, bs_ctPlayed, "INDEX"),
};
constexpr SDeclRecord _adrBaseSound[] = {
  mdStruct<CBaseSound>("CBaseSound").Base("CResource").Members(_admBaseSound),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Sound/BaseSound", _adrBaseSound);
