// Opening and closing a Theora movie: the file, the Ogg streams and the
// codec headers.

#include "Engine/Graphics/Movies/TheoraMovieFeeder.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Movies/MovieChannel.h"
#include "Engine/Sound/Resources/MovieSound.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cstring>

#define TMF_READ_BLOCK 4096
// In bytes: for 16-bit stereo at 44100 Hz, 262144 / 176400 is about 1.5 seconds of sound.
#define TMF_SOUND_RING 262144
#define TMF_SOUND_TRANSFER 8192

CDataType *CTheoraMovieFeeder::mdGetDataType(void) const { return mdTypeOf<CTheoraMovieFeeder>(); }

CTheoraMovieFeeder::CTheoraMovieFeeder() {
  // The library records start zeroed, so clearing any of them is safe.
  memset(&tmf_oySync, 0, sizeof(tmf_oySync));
  memset(&tmf_ogPage, 0, sizeof(tmf_ogPage));
  memset(&tmf_osVorbis, 0, sizeof(tmf_osVorbis));
  memset(&tmf_osTheora, 0, sizeof(tmf_osTheora));
  memset(&tmf_viInfo, 0, sizeof(tmf_viInfo));
  memset(&tmf_vcComment, 0, sizeof(tmf_vcComment));
  memset(&tmf_vdDsp, 0, sizeof(tmf_vdDsp));
  memset(&tmf_vbBlock, 0, sizeof(tmf_vbBlock));
  memset(&tmf_tiInfo, 0, sizeof(tmf_tiInfo));
  memset(&tmf_tcComment, 0, sizeof(tmf_tcComment));
  memset(&tmf_tsState, 0, sizeof(tmf_tsState));
  // The counters and flags still have their initial values here, so Close clears no library record
  // and only sets the playback fields.
  Close();
}

CTheoraMovieFeeder::~CTheoraMovieFeeder() { Close(); }

// May be called in any state, also twice: a library record is cleared only when its counter or
// flag says it was set up, and that mark is reset with it. Open, Fail and the destructor rely on
// this.
void CTheoraMovieFeeder::Close(void) {
  memDeleteObject(tmf_pstrmFile);
  tmf_pstrmFile = nullptr;
  tmf_iFrame = -1;
  tmf_fVideoTime = 0.0f;
  tmf_fAudioShift = 0.0f;
  tmf_bFileEnded = FALSE;
  // A stream state exists from the first accepted header on, so the header counter also tells
  // whether there is a stream to free.
  if (tmf_ctVorbisHeaders > 0) {
    ogg_stream_clear(&tmf_osVorbis);
    tmf_ctVorbisHeaders = 0;
  }
  // The decoder states go before the info records below, because they keep pointers to them and
  // use them while being cleared.
  if (tmf_bVorbisDecoding) {
    vorbis_block_clear(&tmf_vbBlock);
    vorbis_dsp_clear(&tmf_vdDsp);
    tmf_bVorbisDecoding = FALSE;
  }
  if (tmf_ctTheoraHeaders > 0) {
    ogg_stream_clear(&tmf_osTheora);
    tmf_ctTheoraHeaders = 0;
  }
  if (tmf_bTheoraDecoding) {
    theora_clear(&tmf_tsState);
    tmf_bTheoraDecoding = FALSE;
  }
  if (tmf_bInfosReady) {
    vorbis_comment_clear(&tmf_vcComment);
    vorbis_info_clear(&tmf_viInfo);
    theora_comment_clear(&tmf_tcComment);
    theora_info_clear(&tmf_tiInfo);
    tmf_bInfosReady = FALSE;
  }
  if (tmf_bSyncReady) {
    ogg_sync_clear(&tmf_oySync);
    tmf_bSyncReady = FALSE;
  }
}

void CTheoraMovieFeeder::Fail(const char *strMessage) {
  conErrorF(strMessage);
  // With the file pointer null again, IsOpen gives FALSE and Update returns before it touches any
  // codec state.
  Close();
}

SLONG CTheoraMovieFeeder::BufferData(void) {
  if (tmf_pstrmFile == nullptr || tmf_bFileEnded || !tmf_bSyncReady) return 0;
  const SLONG slPos = tmf_pstrmFile->GetPos();
  // The last block is cut to what is left: a file of 10000 bytes comes as 4096, 4096 and 1808
  // bytes, then 0. A block need not complete a page, so callers go on to ask ogg_sync_pageout.
  const SLONG slCount = std::min<SLONG>(tmf_pstrmFile->GetSize() - slPos, TMF_READ_BLOCK);
  if (slCount <= 0) return 0;
  char *pchBuffer = ogg_sync_buffer(&tmf_oySync, slCount);
  if (pchBuffer == nullptr) return 0;
  // A failed read still counts its bytes; those not read are zeros, so no
  // stale memory reaches the demultiplexer.
  memset(pchBuffer, 0, (size_t)slCount);
  CExceptionContext ec;
  tmf_pstrmFile->Read_t(ec, pchBuffer, slCount);
  if (ec.HasException()) {
    conError("%1\n", ec.GetText());
    // Move past the bytes, or end the file when even that fails: the same
    // block is never read for ever.
    CExceptionContext ecSeek;
    tmf_pstrmFile->SetPos_t(ecSeek, slPos + slCount);
    if (ecSeek.HasException() || tmf_pstrmFile->GetPos() != slPos + slCount) tmf_bFileEnded = TRUE;
  }
  // ogg_sync_buffer only lends the space; the demultiplexer sees the bytes once they are reported
  // here.
  ogg_sync_wrote(&tmf_oySync, slCount);
  return slCount;
}

// A page can be offered to both streams, since ogg_stream_pagein refuses one whose serial number
// is not its own. The flags keep out a stream that nobody decodes, whose packets would otherwise
// pile up.
void CTheoraMovieFeeder::QueuePage(BOOL bSound, BOOL bVideo) {
  if (bSound && tmf_ctVorbisHeaders > 0) ogg_stream_pagein(&tmf_osVorbis, &tmf_ogPage);
  if (bVideo && tmf_ctTheoraHeaders > 0) ogg_stream_pagein(&tmf_osTheora, &tmf_ogPage);
}

void CTheoraMovieFeeder::GetFrameSize(PIX &pixWidth, PIX &pixHeight) {
  // StartDecoders sets the counter back to 0 for a stream it turns down, so the size is then 0 x 0
  // although the header was read.
  const BOOL bVideo = tmf_ctTheoraHeaders > 0;
  pixWidth = bVideo ? (PIX)tmf_tiInfo.width : 0;
  pixHeight = bVideo ? (PIX)tmf_tiInfo.height : 0;
}

// The first page of each stream tells its codec; the first page of data
// ends the search.
void CTheoraMovieFeeder::FindStreams(void) {
  while (BufferData() > 0) {
    while (ogg_sync_pageout(&tmf_oySync, &tmf_ogPage) > 0) {
      // Ogg places the opening pages of all streams before any other page, so the first page
      // without that mark means each codec has been seen. It already carries packets of a stream
      // and must be queued, or they would be lost.
      if (!ogg_page_bos(&tmf_ogPage)) {
        QueuePage(TRUE, TRUE);
        return;
      }
      // A trial stream unpacks the page, so that its first packet can be shown to one codec after
      // the other.
      ogg_stream_state osTest;
      ogg_stream_init(&osTest, ogg_page_serialno(&tmf_ogPage));
      ogg_stream_pagein(&osTest, &tmf_ogPage);
      ogg_packet op;
      const BOOL bPacket = ogg_stream_packetout(&osTest, &op) == 1;
      // The counters let in the first stream of each codec only; a further one, or a stream of an
      // unknown codec, ends in the last branch and is freed.
      if (bPacket && tmf_ctTheoraHeaders == 0 && theora_decode_header(&tmf_tiInfo, &tmf_tcComment, &op) >= 0) {
        // The plain copy hands the trial stream's buffers over to the member, so osTest must not
        // be cleared here; doing so would leave the member with freed memory.
        memcpy(&tmf_osTheora, &osTest, sizeof(osTest));
        tmf_ctTheoraHeaders = 1;
      } else if (bPacket && tmf_ctVorbisHeaders == 0 && vorbis_synthesis_headerin(&tmf_viInfo, &tmf_vcComment, &op) >= 0) {
        memcpy(&tmf_osVorbis, &osTest, sizeof(osTest));
        tmf_ctVorbisHeaders = 1;
      } else {
        ogg_stream_clear(&osTest);
      }
    }
  }
}

// Both codecs have three header packets, the first of which FindStreams took. Headers may share a
// page or span several, so queued packets are used up first, then buffered pages, and only then is
// more of the file read. With neither stream found the loop is skipped and the result is TRUE.
BOOL CTheoraMovieFeeder::ReadRemainingHeaders(void) {
  ogg_packet op;
  while ((tmf_ctTheoraHeaders > 0 && tmf_ctTheoraHeaders < 3) || (tmf_ctVorbisHeaders > 0 && tmf_ctVorbisHeaders < 3)) {
    while (tmf_ctTheoraHeaders > 0 && tmf_ctTheoraHeaders < 3) {
      const int iResult = ogg_stream_packetout(&tmf_osTheora, &op);
      // Zero means that the packet is not complete yet and more pages are needed; a negative
      // result is a gap in the stream, which ends the playback.
      if (iResult == 0) break;
      if (iResult < 0 || theora_decode_header(&tmf_tiInfo, &tmf_tcComment, &op) < 0) {
        Fail("Error parsing Theora stream headers; corrupt stream?\n");
        return FALSE;
      }
      tmf_ctTheoraHeaders++;
    }
    while (tmf_ctVorbisHeaders > 0 && tmf_ctVorbisHeaders < 3) {
      const int iResult = ogg_stream_packetout(&tmf_osVorbis, &op);
      if (iResult == 0) break;
      if (iResult < 0 || vorbis_synthesis_headerin(&tmf_viInfo, &tmf_vcComment, &op) < 0) {
        Fail("Error parsing Vorbis stream headers; corrupt stream?\n");
        return FALSE;
      }
      tmf_ctVorbisHeaders++;
    }
    const BOOL bTheoraWants = tmf_ctTheoraHeaders > 0 && tmf_ctTheoraHeaders < 3;
    const BOOL bVorbisWants = tmf_ctVorbisHeaders > 0 && tmf_ctVorbisHeaders < 3;
    if (!bTheoraWants && !bVorbisWants) break;
    if (ogg_sync_pageout(&tmf_oySync, &tmf_ogPage) > 0) {
      QueuePage(TRUE, TRUE);
    } else if (BufferData() == 0) {
      Fail("End of file while searching for codec headers.\n");
      return FALSE;
    }
  }
  return TRUE;
}

// A stream that cannot be decoded is cleared and its header counter set to 0, which the other
// methods take as no such stream. Each codec can so fall away while the other plays on.
void CTheoraMovieFeeder::StartDecoders(CMovieChannel *pmc, const CString &strFile) {
  // Pictures that no device texture can hold, or that come at no frame rate,
  // are not shown; the sound still plays.
  if (tmf_ctTheoraHeaders > 0) {
    const theora_info &ti = tmf_tiInfo;
    const PIX pixLimit = gfx_pixMaxTextureSize > 0 ? gfx_pixMaxTextureSize : 16384;
    // Update divides by the frame rate's numerator, and a zero denominator would give pictures
    // that last no time, so the video clock would never reach the play time.
    if (ti.width < 1 || ti.height < 1 || ti.width > (ogg_uint32_t)pixLimit || ti.height > (ogg_uint32_t)pixLimit ||
        ti.fps_numerator == 0 || ti.fps_denominator == 0) {
      conWarning("Movie '%1' has pictures of %2 x %3 at %4/%5 frames a second, which cannot be shown; only its sound plays.\n",
                 strFile, (INDEX)std::min<ogg_uint32_t>(ti.width, 0x7FFFFFFF),
                 (INDEX)std::min<ogg_uint32_t>(ti.height, 0x7FFFFFFF), (INDEX)std::min<ogg_uint32_t>(ti.fps_numerator, 0x7FFFFFFF),
                 (INDEX)std::min<ogg_uint32_t>(ti.fps_denominator, 0x7FFFFFFF));
      ogg_stream_clear(&tmf_osTheora);
      tmf_ctTheoraHeaders = 0;
    }
  }
  if (tmf_ctTheoraHeaders > 0) {
    memset(&tmf_tsState, 0, sizeof(tmf_tsState));
    tmf_bTheoraDecoding = theora_decode_init(&tmf_tsState, &tmf_tiInfo) == 0;
    if (!tmf_bTheoraDecoding) {
      ogg_stream_clear(&tmf_osTheora);
      tmf_ctTheoraHeaders = 0;
    }
  }
  CMovieSound *pms = pmc->mc_pmcImp->mci_pmsTarget.Get();
  if (tmf_ctVorbisHeaders > 0) {
    tmf_bVorbisDecoding = vorbis_synthesis_init(&tmf_vdDsp, &tmf_viInfo) == 0;
    if (tmf_bVorbisDecoding) vorbis_block_init(&tmf_vdDsp, &tmf_vbBlock);
    if (!tmf_bVorbisDecoding) {
      ogg_stream_clear(&tmf_osVorbis);
      tmf_ctVorbisHeaders = 0;
    }
  }
  if (pms == nullptr) return;
  if (tmf_ctVorbisHeaders > 0) {
    pms->InitBuffer((INDEX)tmf_viInfo.rate, tmf_viInfo.channels, TMF_SOUND_RING, TMF_SOUND_TRANSFER);
  } else {
    // The target is given a buffer even without Vorbis sound; Update writes nothing into it while
    // the header counter is 0.
    pms->InitBuffer(44100, 2, TMF_SOUND_RING, TMF_SOUND_TRANSFER);
  }
}

void CTheoraMovieFeeder::Open(CMovieChannel *pmc) {
  // An earlier playback ends even when the checks below refuse the channel.
  Close();
  if (CODEGUARD_CHECK(pmc == nullptr)) return;
  if (CODEGUARD_CHECK(pmc->mc_pmcImp == nullptr || pmc->mc_pmcImp->mci_pbmSource.Get() == nullptr)) return;
  CBaseMovie *pbm = pmc->mc_pmcImp->mci_pbmSource.Get();
  if (CODEGUARD_CHECK(dynamic_cast<CTheoraMovie *>(pbm) == nullptr)) return;
  const CString strFile = pbm->GetFileName();
  tmf_tmStart = tim_tmCurrentTime;
  tmf_tmLastPitchChange = tim_tmCurrentTime;
  tmf_fAudioShift = 0.0f;
  tmf_fVideoTime = 0.0f;
  ogg_sync_init(&tmf_oySync);
  // Each mark is set as soon as its records are initialised, so that Close frees them on the
  // failing paths below.
  tmf_bSyncReady = TRUE;
  vorbis_info_init(&tmf_viInfo);
  vorbis_comment_init(&tmf_vcComment);
  theora_comment_init(&tmf_tcComment);
  theora_info_init(&tmf_tiInfo);
  tmf_bInfosReady = TRUE;

  tmf_pstrmFile = memNewObject<CStream>();
  CExceptionContext ec;
  // Streaming reads from the open file during playback, otherwise the whole file is in memory
  // first; BufferData reads both the same way.
  if (pmc->mc_pmcImp->mci_ulFlags & MCF_STREAMING) tmf_pstrmFile->Open_t(ec, strFile, "r");
  else tmf_pstrmFile->LoadFileToMemory_t(ec, strFile);
  if (ec.HasException()) {
    conError("%1\n", ec.GetText());
    Close();
    return;
  }
  FindStreams();
  // On FALSE the playback has been closed already, so there is nothing left to undo.
  if (!ReadRemainingHeaders()) return;
  StartDecoders(pmc, strFile);
}
