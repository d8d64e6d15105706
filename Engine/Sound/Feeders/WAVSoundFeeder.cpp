/*
 * Feeds the data chunk of a WAV file to the base feeder without conversion. Open takes the sound
 * and a stream placed at the data, and ReadBlock carries on from the stream's own position, which
 * is the only record of progress. The sound must already have its format, since Open sets none and
 * Start refuses without it.
 */
#include "Engine/Sound/Feeders/WAVSoundFeeder.h"
#include "Engine/Sound/Resources/StreamingSound.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>

CDataType *CWAVSoundFeeder::mdGetDataType(void) const { return mdTypeOf<CWAVSoundFeeder>(); }

void CWAVSoundFeeder::Open(CStreamingSound *ps) {
  Reset();
  if (ps == nullptr || ps->stm_strFileName == "" || ps->stm_slDataOffset < 0 || ps->bs_slSize < 1) return;
  stf_psSound = ps;
  stf_pstrmFile = OpenFile(ps, "Cannot create WAV streaming feeder.");
  if (stf_pstrmFile == nullptr) stf_psSound = nullptr;
}

SLONG CWAVSoundFeeder::ReadBlock(void) {
  if (stf_psSound == nullptr || stf_pstrmFile == nullptr || stf_pubBlock == nullptr) return 0;
  CStream &strm = *stf_pstrmFile;
  const SLONG slStart = stf_psSound->stm_slDataOffset;
  CExceptionContext ec;
  // Never past the data chunk, nor past the file.
  const SQUAD sqEnd = std::min<SQUAD>((SQUAD)slStart + stf_psSound->bs_slSize, strm.GetSize());
  // With data at 44, a size of 10000 and blocks of 4096, the end is 10044 and the reads give 4096,
  // 4096 and 1808. The lower bound gives 0 when the position is past the end.
  SLONG slRead = (SLONG)std::clamp<SQUAD>(sqEnd - strm.GetPos(), 0, stf_slBlockSize);
  strm.Read_t(ec, stf_pubBlock, slRead);
  // A short block goes out short; the rewind makes the next one begin at the data's start.
  if (!ec.HasException() && slRead < stf_slBlockSize && (stf_ulFlags & STF_LOOP)) {
    strm.SetPos_t(ec, slStart);
    // A looping stream never reports an empty block.
    if (slRead == 0 && !ec.HasException()) {
      // Reached when the data ended exactly on a block boundary; returning 0 would make Feed end
      // the loop.
      slRead = (SLONG)std::clamp<SQUAD>(sqEnd - slStart, 0, stf_slBlockSize);
      strm.Read_t(ec, stf_pubBlock, slRead);
    }
  }
  // Covers both reads and the seek; any failure drops the block, and the 0 ends the stream.
  if (ec.HasException()) {
    conWarning("Cannot stream WAV file. (%1)\n", ec.GetText());
    return 0;
  }
  return slRead;
}

namespace {
constexpr SDeclRecord _adrWAVSoundFeeder[] = {
  mdStruct<CWAVSoundFeeder>("CWAVSoundFeeder").Base("CStreamingSoundFeeder"),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Sound/WAVSoundFeeder", _adrWAVSoundFeeder);
