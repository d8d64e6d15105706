/*
 * Decodes Ogg Vorbis data into PCM blocks for the base feeder. Open sets the sound and the stream
 * first and then the decoder, because vorbisfile pulls its bytes back out of the feeder through
 * sndReadVorbisData. ReadBlock decodes into the shared block buffer and, for a loop, replaces the
 * decoder while keeping the stream. A null decoder is a valid state that reads as no data.
 */
#include "Engine/Sound/Feeders/VorbisSoundFeeder.h"
#include "Engine/Sound/Resources/StreamingSound.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <vorbis/vorbisfile.h>
#include <algorithm>

namespace {

int VorbisSeekRefused(void *, ogg_int64_t, int) { return -1; }
// ov_clear calls this; the feeder owns the stream and a loop goes on using it, so it must stay
// open.
int VorbisCloseNothing(void *) { return 0; }
long VorbisTellRefused(void *) { return -1; }

const ov_callbacks vsf_ovcCallbacks = {sndReadVorbisData, VorbisSeekRefused, VorbisCloseNothing, VorbisTellRefused};

}  // namespace

CDataType *CVorbisSoundFeeder::mdGetDataType(void) const { return mdTypeOf<CVorbisSoundFeeder>(); }

size_t sndReadVorbisData(void *pvDest, size_t slItemSize, size_t ctItems, void *pvFeeder) {
  CVorbisSoundFeeder *pvsf = static_cast<CVorbisSoundFeeder *>(pvFeeder);
  if (pvsf == nullptr || pvsf->stf_psSound == nullptr || pvsf->stf_pstrmFile == nullptr || slItemSize == 0) return 0;
  // The cap keeps the count within the SLONG that Read_t is given.
  const SQUAD sqWanted = (SQUAD)std::min<size_t>(slItemSize * ctItems, 0x7FFFFFFF);
  const SQUAD sqLeft = std::max<SQUAD>((SQUAD)pvsf->stf_psSound->bs_slSize - pvsf->stf_pstrmFile->GetPos(), 0);
  // Only whole items; never past the sound's data or the file.
  const SQUAD sqFile = std::max<SQUAD>((SQUAD)pvsf->stf_pstrmFile->GetSize() - pvsf->stf_pstrmFile->GetPos(), 0);
  const SQUAD sqItem = (SQUAD)slItemSize;
  // Rounds down to whole items: with 1003 bytes left and an item size of 8, 125 items or 1000
  // bytes are read.
  const SQUAD sqRead = std::min({sqWanted, sqLeft, sqFile}) / sqItem * sqItem;
  if (sqRead <= 0) return 0;
  CExceptionContext ec;
  pvsf->stf_pstrmFile->Read_t(ec, pvDest, (SLONG)sqRead);
  if (ec.HasException()) {
    conError("%1\n", ec.GetText());
    return 0;
  }
  return (size_t)sqRead;
}

void sndDeleteFeederDecoder(OggVorbis_File *&povf) {
  if (povf == nullptr) return;
  // ov_clear frees what the decoder holds but not the struct itself, which came from memAllocate.
  ov_clear(povf);
  memFree(povf);
  povf = nullptr;
}

CVorbisSoundFeeder::~CVorbisSoundFeeder() {
  sndDeleteFeederDecoder(vsf_povfDecoder);
  Reset();
}

BOOL CVorbisSoundFeeder::OpenDecoder(void) {
  sndDeleteFeederDecoder(vsf_povfDecoder);
  vsf_povfDecoder = (OggVorbis_File *)memAllocate(sizeof(OggVorbis_File), nullptr);
  // The stream headers are read during this call, so the stream must already stand at their start.
  // The decoder keeps the feeder's address as its data source.
  if (ov_open_callbacks(this, vsf_povfDecoder, nullptr, 0, vsf_ovcCallbacks) != 0) {
    // A failed open leaves nothing to clear.
    memFree(vsf_povfDecoder);
    vsf_povfDecoder = nullptr;
    return FALSE;
  }
  return TRUE;
}

void CVorbisSoundFeeder::Open(CStreamingSound *ps) {
  sndDeleteFeederDecoder(vsf_povfDecoder);
  Reset();
  if (ps == nullptr || ps->stm_strFileName == "" || ps->stm_slDataOffset < 0 || ps->bs_slSize < 1) return;
  stf_psSound = ps;
  stf_pstrmFile = OpenFile(ps, "Cannot create OGG streaming feeder.");
  if (stf_pstrmFile == nullptr) {
    stf_psSound = nullptr;
    return;
  }
  // The sound and the stream stay set here; ReadBlock then returns 0 for want of a decoder, which
  // Feed takes as the end of data.
  if (!OpenDecoder()) return;
  const vorbis_info *pvi = ov_info(vsf_povfDecoder, -1);
  // Only mono and stereo streams of a known rate play.
  if (pvi == nullptr || pvi->channels < 1 || pvi->channels > 2 || pvi->rate <= 0 || pvi->rate > 0x7FFFFFFF) {
    sndDeleteFeederDecoder(vsf_povfDecoder);
    return;
  }
  // The 2 channels and 44100 are replaced just below; the 16 bits stay and match the two-byte
  // samples ReadBlock asks for.
  if (ps->bs_pwfFormat == nullptr) ps->SetPCMFormat(2, 44100, 16);
  ps->bs_pwfFormat->wf_uwChannels = (UWORD)pvi->channels;
  ps->bs_pwfFormat->wf_ulSamplesPerSec = (ULONG)pvi->rate;
  sndDeriveWaveFormat(*ps->bs_pwfFormat);
  // Start copies this size, and the base Feed allocates the block buffer by it.
  ps->bs_slBlockSize = 8192;
}

SLONG CVorbisSoundFeeder::ReadBlock(void) {
  if (vsf_povfDecoder == nullptr || stf_psSound == nullptr || stf_pubBlock == nullptr) return 0;
  SLONG slFilled = 0;
  // A loop that restarts and gets nothing at once ends the block: a stream
  // without audio would restart for ever.
  BOOL bJustRestarted = FALSE;
  // ov_read may give less than asked, so a block is pieced together from several calls.
  while (slFilled < stf_slBlockSize) {
    int iSection = 0;
    const long lRead = vsf_povfDecoder != nullptr
                         ? ov_read(vsf_povfDecoder, (char *)stf_pubBlock + slFilled, stf_slBlockSize - slFilled,
                                   0, 2, 1, &iSection)
                         : 0;
    if (lRead > 0) {
      slFilled += (SLONG)lRead;
      // Any decoded data allows another restart, so a short loop can repeat within a block: 3000
      // bytes of sound fill 8192 as 3000, 3000 and 2192.
      bJustRestarted = FALSE;
      continue;
    }
    // Errors from ov_read are negative and come here too, so they end or restart the stream just
    // as its end does.
    if (!(stf_ulFlags & STF_LOOP) || bJustRestarted) break;
    sndDeleteFeederDecoder(vsf_povfDecoder);
    CExceptionContext ec;
    stf_pstrmFile->SetPos_t(ec, 0);
    if (ec.HasException()) {
      conWarning("Cannot stream OGG file. (%1)\n", ec.GetText());
      return 0;
    }
    // A refusal needs no check: the decoder is then null, the next pass reads 0, and the restart
    // flag ends the block.
    OpenDecoder();
    bJustRestarted = TRUE;
  }
  return slFilled;
}

namespace {
constexpr SDeclRecord _adrVorbisSoundFeeder[] = {
  mdStruct<CVorbisSoundFeeder>("CVorbisSoundFeeder").Base("CStreamingSoundFeeder"),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Sound/VorbisSoundFeeder", _adrVorbisSoundFeeder);
