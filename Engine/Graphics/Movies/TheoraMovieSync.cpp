// Playing a Theora movie: decoding as the play time goes on, and keeping the
// sound in step with the pictures.

#include "Engine/Graphics/Movies/TheoraMovieFeeder.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Graphics/Movies/MovieChannel.h"
#include "Engine/Sound/Resources/MovieSound.h"
#include "Engine/Sound/Feeders/MovieSoundFeeder.h"
#include "Engine/Graphics/Movies/MovieTexture.h"
#include "Engine/Sound/Sources/SoundSources.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// 2^32 units make a second, so a value of 6442450944 is 1.5 seconds.
constexpr DOUBLE tmf_dTimeUnitsPerSecond = 4294967296.0;
constexpr FLOAT tmf_fOutputLatency = 0.12f;       // taken from the sound's played time
constexpr FLOAT tmf_fSyncAfter = 1.0f;            // no silence or dropping before this play time
constexpr FLOAT tmf_fLagTolerance = 0.1f;
constexpr FLOAT tmf_fLeastSilence = 0.01f;
constexpr FLOAT tmf_fPitchDeadZone = 1.0f / 30.0f;
constexpr FLOAT tmf_fPitchLagDivisor = 5.0f;
constexpr FLOAT tmf_fPitchRange = 0.005f;
constexpr FLOAT tmf_fPitchInterval = 1.0f;
constexpr INDEX tmf_ctMaxSkipped = 5;

FLOAT SecondsBetween(const Time &tmFrom, const Time &tmTo) {
  // The times are subtracted as whole units and narrowed to FLOAT last, so a short interval keeps
  // its precision however large the two times are.
  return (FLOAT)((DOUBLE)(tmTo - tmFrom).value / tmf_dTimeUnitsPerSecond);
}

}  // namespace

FLOAT CTheoraMovieFeeder::GetPlayTime(void) const { return SecondsBetween(tmf_tmStart, tim_tmCurrentTime); }

// The movie position being heard. Silence makes the voice play on while the movie's sound stands
// still, so it lowers the shift; thrown-away sound raises it. With 10 seconds played and 0.5 of
// them silence, the clock is -0.5 + 10 - 0.12 = 9.38.
FLOAT CTheoraMovieFeeder::GetSoundClock(CMovieSound *pms) const {
  FLOAT fPlayed = 0.0f;
  if (pms != nullptr && pms->mvs_apmsfFeeders.Count() > 0) {
    fPlayed = SecondsBetween(Time{0}, sndGetSourcePlayedTime(pms->mvs_apmsfFeeders[0]->msf_iVoice));
  }
  return tmf_fAudioShift + fPlayed - tmf_fOutputLatency;
}

INDEX CTheoraMovieFeeder::GetFreeFrames(CMovieSound *pms) const {
  // A block of the ring's whole size is refused by WriteData, so the room
  // taken is one byte less at most.
  const SLONG slFree = std::min(pms->GetFreeBytes(), pms->mvs_slCapacity - 1);
  const INDEX ctChannels = std::max(tmf_viInfo.channels, 1);
  // Two bytes make a sample, and the divisions drop a partial frame: 4099 free bytes in stereo
  // give 1024 frames.
  return std::max<SLONG>(slFree, 0) / ctChannels / 2;
}

// TRUE does not promise any samples: the first sound packet of a Vorbis stream yields none.
// Callers therefore ask vorbis_synthesis_pcmout again.
BOOL CTheoraMovieFeeder::SynthesizeNextPacket(void) {
  ogg_packet op;
  if (ogg_stream_packetout(&tmf_osVorbis, &op) <= 0) return FALSE;
  if (vorbis_synthesis(&tmf_vbBlock, &op) != 0) return FALSE;
  vorbis_synthesis_blockin(&tmf_vdDsp, &tmf_vbBlock);
  return TRUE;
}

// Turns Vorbis's one float array per channel into interleaved 16-bit frames. The caller must pass
// the result to vorbis_synthesis_read, or the same samples come out again.
INDEX CTheoraMovieFeeder::WriteDecodedSound(CMovieSound *pms, float **ppfPCM, INDEX ctFrames, INDEX ctMax) {
  const INDEX ctUsed = std::min(ctFrames, ctMax);
  if (ctUsed < 1) return 0;
  const INDEX ctChannels = tmf_viInfo.channels;
  const size_t ctSamples = (size_t)ctUsed * (size_t)ctChannels;
  SWORD *pswBlock = (SWORD *)memAllocate(ctSamples * sizeof(SWORD), nullptr);
  for (INDEX iFrame = 0; iFrame < ctUsed; iFrame++) {
    for (INDEX iChannel = 0; iChannel < ctChannels; iChannel++) {
      const INDEX iSample = (INDEX)(ppfPCM[iChannel][iFrame] * 32767.0f);
      // Decoded sound can overshoot full scale: 1.2 becomes 39320, which would wrap to a negative
      // sample if it were not held at 32767.
      pswBlock[(size_t)iFrame * ctChannels + iChannel] = (SWORD)std::clamp<INDEX>(iSample, -32767, 32767);
    }
  }
  pms->WriteData((const UBYTE *)pswBlock, (SLONG)(ctSamples * sizeof(SWORD)));
  memFree(pswBlock);
  return ctUsed;
}

FLOAT CTheoraMovieFeeder::InsertSilence(CMovieChannel *pmc, FLOAT fSeconds) {
  CMovieSound *pms = pmc->mc_pmcImp->mci_pmsTarget.Get();
  if (pms == nullptr || tmf_ctVorbisHeaders == 0 || !(fSeconds > 0.0f)) return 0.0f;
  // Limited while still a DOUBLE, because converting a value beyond INDEX's range is undefined.
  const DOUBLE dWanted = std::min<DOUBLE>((DOUBLE)tmf_viInfo.rate * fSeconds, 0x7FFFFFFF);
  // The ring's free room can cut the silence short: of 0.5 seconds at 44100 Hz, 22050 frames, only
  // 4410 are written when no more fit, and 0.1 is returned. Callers must count the returned time,
  // not the time asked for.
  const INDEX ctFrames = std::min<INDEX>(GetFreeFrames(pms), (INDEX)dWanted);
  if (ctFrames < 1) return 0.0f;
  const size_t ctBytes = (size_t)ctFrames * (size_t)tmf_viInfo.channels * sizeof(SWORD);
  UBYTE *pubZeros = (UBYTE *)memAllocate(ctBytes, nullptr);
  memset(pubZeros, 0, ctBytes);
  pms->WriteData(pubZeros, (SLONG)ctBytes);
  memFree(pubZeros);
  return (FLOAT)ctFrames / (FLOAT)tmf_viInfo.rate;
}

FLOAT CTheoraMovieFeeder::DropAudio(CMovieChannel *pmc, FLOAT fSeconds) {
  FLOAT fThrown = 0.0f;
  if (tmf_ctVorbisHeaders == 0 || tmf_viInfo.rate <= 0) return fThrown;
  const BOOL bVideo = tmf_ctTheoraHeaders > 0 && pmc->mc_pmcImp->mci_ptxTarget.Get() != nullptr;
  for (;;) {
    float **ppfPCM = nullptr;
    const INDEX ctFrames = vorbis_synthesis_pcmout(&tmf_vdDsp, &ppfPCM);
    if (ctFrames <= 0) {
      if (SynthesizeNextPacket()) continue;
      const SLONG slRead = BufferData();
      const BOOL bPage = ogg_sync_pageout(&tmf_oySync, &tmf_ogPage) > 0;
      // Pages read while looking for sound may hold pictures; these are queued for the next
      // update, not lost.
      if (bPage) QueuePage(TRUE, bVideo);
      if (slRead == 0 && !bPage) return fThrown;
      continue;
    }
    const DOUBLE dWanted = (DOUBLE)tmf_viInfo.rate * std::max(fSeconds - fThrown, 0.0f);
    const INDEX ctThrown = std::min<INDEX>(ctFrames, (INDEX)std::min<DOUBLE>(dWanted, 0x7FFFFFFF));
    vorbis_synthesis_read(&tmf_vdDsp, ctThrown);
    fThrown += (FLOAT)ctThrown / (FLOAT)tmf_viInfo.rate;
    // The wanted count is rounded down, so a rest shorter than one sample frame gives 0 and must
    // end the loop, which would otherwise repeat for ever.
    if (fThrown >= fSeconds || ctThrown == 0) return fThrown;
  }
}

// Needs a texture target and a running Theora decoder; Update calls it only when bVideo holds.
void CTheoraMovieFeeder::ShowPicture(CMovieChannel *pmc) {
  CMovieTexture *ptx = pmc->mc_pmcImp->mci_ptxTarget.Get();
  const PIX pixWidth = (PIX)tmf_tiInfo.width, pixHeight = (PIX)tmf_tiInfo.height;
  if (ptx->GetWidth() != pixWidth || ptx->GetHeight() != pixHeight) ptx->SetSize(pixWidth, pixHeight);
  yuv_buffer yuv;
  if (theora_decode_YUVout(&tmf_tsState, &yuv) != 0) return;
  // The planes must hold the whole picture before a byte is uploaded.
  const PIX pixWidthUV = (pixWidth + 1) / 2, pixHeightUV = (pixHeight + 1) / 2;
  // Colour planes have half the size, rounded up: a picture of 853 x 480 needs 427 x 240.
  if (yuv.y_width < pixWidth || yuv.y_height < pixHeight || yuv.uv_width < pixWidthUV || yuv.uv_height < pixHeightUV) {
    return;
  }
  SYV12Planes yp;
  yp.yp_pubY = yuv.y;
  yp.yp_pubU = yuv.u;
  yp.yp_pubV = yuv.v;
  yp.yp_slStrideY = yuv.y_stride;
  yp.yp_slStrideUV = yuv.uv_stride;
  if (!texAreYV12PlanesValid(yp, pixWidth, pixHeight)) return;
  ptx->UploadFrame(yp);
}

// Fills the sound ring and decodes pictures up to the play time, then corrects the drift between
// the two. FALSE tells the channel that the movie has ended.
BOOL CTheoraMovieFeeder::Update(CMovieChannel *pmc) {
  if (CODEGUARD_CHECK(pmc == nullptr || pmc->mc_pmcImp == nullptr)) return FALSE;
  // A playback that did not open plays nothing and never ends.
  if (tmf_pstrmFile == nullptr) return TRUE;
  CMovieSound *pms = pmc->mc_pmcImp->mci_pmsTarget.Get();
  CMovieTexture *ptx = pmc->mc_pmcImp->mci_ptxTarget.Get();
  const BOOL bSound = tmf_ctVorbisHeaders > 0 && pms != nullptr && pms->mvs_slCapacity > 0;
  const BOOL bVideo = tmf_ctTheoraHeaders > 0 && ptx != nullptr;
  const FLOAT fRate = bSound ? (FLOAT)tmf_viInfo.rate : 1.0f;

  const FLOAT fPlay = GetPlayTime();
  const INDEX iWrittenBefore = bSound ? pms->GetWrittenEnd() : 0;
  BOOL bSoundDone = !bSound || GetFreeFrames(pms) <= 0;
  // While the last decoded picture is not yet due, no further one is needed.
  BOOL bVideoDone = !bVideo || tmf_fVideoTime >= fPlay;
  const BOOL bVideoWasDone = bVideoDone;
  const FLOAT fFrameTime = bVideo ? (FLOAT)tmf_tiInfo.fps_denominator / (FLOAT)tmf_tiInfo.fps_numerator : 0.0f;
  INDEX ctSkipped = 0;
  BOOL bFileEnd = FALSE;

  // Sound and pictures each use up their queued packets first; a block and a page are fetched only
  // when one of them still lacks data.
  while (!bSoundDone || !bVideoDone) {
    while (!bSoundDone) {
      const INDEX ctFree = GetFreeFrames(pms);
      if (ctFree <= 0) {
        bSoundDone = TRUE;
        break;
      }
      // Sound ahead of the pictures waits behind silence.
      const FLOAT fLag = fPlay - GetSoundClock(pms);
      // A negative lag is sound ahead of the pictures. At play time 5.0 with the sound clock at
      // 5.3, 0.3 seconds of silence go in and the shift falls by as much; the clock then reads 5.0
      // and the next pass goes on to decode.
      if (bVideo && fPlay > tmf_fSyncAfter && fLag < -tmf_fLagTolerance && -fLag > tmf_fLeastSilence) {
        // With room for less than a tenth of a second, the silence waits for a later update.
        if ((FLOAT)ctFree / fRate < tmf_fLagTolerance) {
          bSoundDone = TRUE;
          break;
        }
        const FLOAT fInserted = InsertSilence(pmc, -fLag);
        tmf_fAudioShift -= fInserted;
        if (fInserted > 0.0f) continue;
        // Nothing could be written, so trying again now would loop without end.
        bSoundDone = TRUE;
        break;
      }
      float **ppfPCM = nullptr;
      const INDEX ctDecoded = vorbis_synthesis_pcmout(&tmf_vdDsp, &ppfPCM);
      if (ctDecoded <= 0) {
        if (SynthesizeNextPacket()) continue;
        break;  // more data needed
      }
      const INDEX ctUsed = WriteDecodedSound(pms, ppfPCM, ctDecoded, ctFree);
      // Only the frames written are taken from the decoder; the rest stays there until the ring
      // has room.
      vorbis_synthesis_read(&tmf_vdDsp, ctUsed);
    }
    while (!bVideoDone) {
      ogg_packet op;
      if (ogg_stream_packetout(&tmf_osTheora, &op) <= 0) break;
      // Skipped pictures are decoded too, since later ones are built on them.
      theora_decode_packetin(&tmf_tsState, &op);
      tmf_iFrame++;
      // At 25 pictures a second each adds 0.04. When the video is 0.5 seconds behind, five are
      // skipped and the sixth is shown; 0.26 seconds remain to be made up by later updates.
      tmf_fVideoTime += fFrameTime;
      // The picture due now is shown; of late ones at most five are skipped.
      if (tmf_fVideoTime >= fPlay || ctSkipped >= tmf_ctMaxSkipped) bVideoDone = TRUE;
      else ctSkipped++;
    }
    if (bSoundDone && bVideoDone) break;
    const SLONG slRead = BufferData();
    const BOOL bPage = ogg_sync_pageout(&tmf_oySync, &tmf_ogPage) > 0;
    if (bPage) QueuePage(bSound, bVideo);
    // Pages still buffered are taken before the end counts.
    if (slRead == 0 && !bPage) {
      bFileEnd = TRUE;
      break;
    }
  }

  // The texture keeps its picture when no new one was due, or when the file ended before the due
  // one was reached.
  if (bVideo && bVideoDone && !bVideoWasDone) ShowPicture(pmc);

  // Sound that lags is thrown away, a tenth of a second at most per update.
  if (bSound && bVideo && fPlay > tmf_fSyncAfter) {
    const FLOAT fLag = fPlay - GetSoundClock(pms);
    // A lag of 0.25 drops 0.1 seconds and raises the shift by that much; the next update finds
    // about 0.15 left and drops again.
    if (fLag > tmf_fLagTolerance) tmf_fAudioShift += DropAudio(pmc, std::min(fLag, tmf_fLagTolerance));
  }

  if (bSound && bVideo) {
    FLOAT fLag = fPlay - GetSoundClock(pms);
    if (std::fabs(fLag) < tmf_fPitchDeadZone) fLag = 0.0f;
    // The pitch changes only in an update that wrote sound, and not within a second of the last
    // change.
    if (pms->GetWrittenEnd() != iWrittenBefore &&
        SecondsBetween(tmf_tmLastPitchChange, tim_tmCurrentTime) > tmf_fPitchInterval) {
      // Lagging sound plays faster: a lag of 0.05 asks for 1.01 and is held at 1.005, while 0.02
      // lies in the dead zone and gives 1.
      pms->mvs_fPitch = std::clamp(1.0f + fLag / tmf_fPitchLagDivisor, 1.0f - tmf_fPitchRange, 1.0f + tmf_fPitchRange);
      tmf_tmLastPitchChange = tim_tmCurrentTime;
    }
  }

  if (!bFileEnd) return TRUE;
  // The sound plays out what it holds; a picture that waits for its time
  // keeps the movie going.
  if (bSound) pms->mvs_slEnd = pms->GetWrittenEnd();
  // Without video, or once its packets have run out before the play time, this is FALSE and the
  // movie ends.
  return bVideo && bVideoDone;
}
