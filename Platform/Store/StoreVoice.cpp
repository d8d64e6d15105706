/*
 * Microphone samples collect in aswRecorded, are encoded in whole frames and wait in a queue until
 * GetVoice takes them out. Only GetAvailableVoice and StopVoiceRecording fetch and encode new
 * samples, so GetVoice alone sees nothing recorded since. Waiting frames outlive the end of a
 * recording and are dropped when the next one starts. DecompressVoice uses a decoder of its own
 * and needs no recording.
 */
#include "Platform/Store/StoreVoice.h"
#include "Platform/Store/StoreService.h"
#include "Platform/Store/Voice/StoreVoiceCapture.h"
#include "Platform/Store/Voice/StoreVoiceCodec.h"
#include <cstring>
#include <deque>

struct CStoreVoice::SPrivate {
  struct SVoiceFrame {
    std::vector<UBYTE> aubPacket;
    std::vector<SWORD> aswOutput;  // the same speech at the output rate
    UBYTE ubSequence = 0;
    BOOL bLast = FALSE;  // the stream's last frame
  };
  CStoreVoiceCapture capture;
  CStoreVoiceEncoder encoder;
  CStoreVoiceDecoder decoder;
  BOOL bRecording = FALSE;
  std::vector<SWORD> aswRecorded;  // samples short of a whole frame
  std::deque<SVoiceFrame> aFrames;
  UWORD uwFramesStream = 0;  // the stream the waiting frames belong to

  // A frame the encoder refuses (a negative sequence number) is left out. When the queue is full
  // the oldest frame makes room, so a caller that reads too rarely loses the oldest speech, not
  // the newest.
  void EncodeFrame(const SWORD *psw, BOOL bLast) {
    SVoiceFrame vf;
    const INDEX iSequence = encoder.EncodeFrame(psw, vf.aubPacket, vf.aswOutput);
    if (iSequence < 0) return;
    vf.ubSequence = (UBYTE)iSequence;
    vf.bLast = bLast;
    if ((INDEX)aFrames.size() == STO_VOICE_WAITING_FRAMES) aFrames.pop_front();
    aFrames.push_back(std::move(vf));
  }
  // Encodes the whole frames and keeps the rest for the next call. At 320 samples a frame (20 ms
  // at 16 kHz), 700 samples give two frames and 60 stay.
  void EncodeRecorded(void) {
    INDEX iDone = 0;
    for (; iDone + STO_VOICE_FRAME_SAMPLES <= (INDEX)aswRecorded.size(); iDone += STO_VOICE_FRAME_SAMPLES) {
      EncodeFrame(aswRecorded.data() + iDone, FALSE);
    }
    aswRecorded.erase(aswRecorded.begin(), aswRecorded.begin() + iDone);
  }
};

CStoreVoice::CStoreVoice(CStoreService &ss) : sv_pPrivate(new SPrivate) { (void)ss; }

// This also closes a capture that is still open, through the destructor of CStoreVoiceCapture.
CStoreVoice::~CStoreVoice() { delete sv_pPrivate; }

void CStoreVoice::StartVoiceRecording(void) {
  SPrivate &sv = *sv_pPrivate;
  if (sv.bRecording) return;
  sv.bRecording = TRUE;
  // A new recording is a new stream: what waited from the last one goes.
  sv.aswRecorded.clear();
  sv.aFrames.clear();
  sv.encoder.StartStream();
  // A block carries one stream number for all its frames, so the queue must never mix two streams:
  // it is emptied first and the number is read after StartStream.
  sv.uwFramesStream = sv.encoder.GetStream();
  sv.capture.Open();
}

void CStoreVoice::StopVoiceRecording(void) {
  SPrivate &sv = *sv_pPrivate;
  if (!sv.bRecording) return;
  // What was recorded so far, a part frame filled up with silence, ends the
  // stream in a last frame; the frames can still be read.
  sv.capture.Take(sv.aswRecorded, STO_VOICE_CAPTURE_RING - (INDEX)sv.aswRecorded.size());
  sv.EncodeRecorded();
  // Less than a frame is left here, so the resize only ever adds zeros. When the recording ended
  // exactly on a frame, the last frame is all silence.
  sv.aswRecorded.resize(STO_VOICE_FRAME_SAMPLES, 0);
  sv.EncodeFrame(sv.aswRecorded.data(), TRUE);
  sv.aswRecorded.clear();
  sv.bRecording = FALSE;
  // Close empties the ring, so it has to come after the Take above.
  sv.capture.Close();
}

BOOL CStoreVoice::IsRecording(void) const { return sv_pPrivate->bRecording; }

INDEX CStoreVoice::GetAvailableVoice(ULONG &ulCompressed) {
  SPrivate &sv = *sv_pPrivate;
  ulCompressed = 0;
  if (!sv.encoder.IsValid()) return STO_VOICE_NOT_INITIALIZED;
  if (sv.bRecording) {
    sv.capture.Take(sv.aswRecorded, STO_VOICE_CAPTURE_RING - (INDEX)sv.aswRecorded.size());
    sv.EncodeRecorded();
  }
  // Frames left from a stopped recording still count as available; STO_VOICE_NOT_RECORDING comes
  // only once they are gone.
  if (sv.aFrames.empty()) return sv.bRecording ? STO_VOICE_NO_DATA : STO_VOICE_NOT_RECORDING;
  ulCompressed = STO_VOICE_BLOCK_HEADER;
  // This is the buffer size with which GetVoice can take everything: packets of 40 and 50 bytes
  // add 41 and 51 to the header.
  for (const SPrivate::SVoiceFrame &vf : sv.aFrames) ulCompressed += 1 + (ULONG)vf.aubPacket.size();
  return STO_VOICE_OK;
}

INDEX CStoreVoice::GetVoice(BOOL bWantCompressed, void *pvDest, ULONG ulDestSize, ULONG &ulWritten,
                            BOOL bWantUncompressed, void *pvUncompressedDest, ULONG ulUncompressedDestSize,
                            ULONG &ulUncompressedWritten) {
  SPrivate &sv = *sv_pPrivate;
  ulWritten = ulUncompressedWritten = 0;
  if (!sv.encoder.IsValid()) return STO_VOICE_NOT_INITIALIZED;
  if (sv.aFrames.empty()) return sv.bRecording ? STO_VOICE_NO_DATA : STO_VOICE_NOT_RECORDING;
  // A missing buffer counts as one of no size, so no frame with data fits it and nothing is
  // written through the null pointer.
  if (pvDest == nullptr) ulDestSize = 0;
  if (pvUncompressedDest == nullptr) ulUncompressedDestSize = 0;
  // The whole frames that fit both buffers asked for, oldest first.
  size_t ctFrames = 0;
  ULONG ulBytes = STO_VOICE_BLOCK_HEADER;
  ULONG ulSampleBytes = 0;
  for (; ctFrames < sv.aFrames.size(); ctFrames++) {
    const SPrivate::SVoiceFrame &vf = sv.aFrames[ctFrames];
    const ULONG ulNextBytes = ulBytes + 1 + (ULONG)vf.aubPacket.size();
    const ULONG ulNextSamples = ulSampleBytes + (ULONG)(vf.aswOutput.size() * sizeof(SWORD));
    // A frame has to fit every buffer asked for, so that both hold the same speech. If neither is
    // asked for, no limit applies and all waiting frames are discarded.
    if (bWantCompressed && ulNextBytes > ulDestSize) break;
    if (bWantUncompressed && ulNextSamples > ulUncompressedDestSize) break;
    ulBytes = ulNextBytes;
    ulSampleBytes = ulNextSamples;
  }
  // The queue is untouched here, so the caller can try again with a larger buffer.
  if (ctFrames == 0) return STO_VOICE_BUFFER_TOO_SMALL;
  if (bWantCompressed) {
    UBYTE *pub = static_cast<UBYTE *>(pvDest);
    // The end flag goes out only with the stream's last frame. If that frame did not fit, the flag
    // waits with it for a later block.
    const UWORD uwHeader = sv.uwFramesStream | (sv.aFrames[ctFrames - 1].bLast ? STO_VOICE_LAST_BLOCK : 0);
    pub[0] = (UBYTE)(uwHeader & 0xFF);
    pub[1] = (UBYTE)(uwHeader >> 8);
    pub[2] = sv.aFrames[0].ubSequence;
    ULONG ul = STO_VOICE_BLOCK_HEADER;
    for (size_t i = 0; i < ctFrames; i++) {
      const std::vector<UBYTE> &aub = sv.aFrames[i].aubPacket;
      // The length has a single byte, so the format relies on packets of at most 255 bytes.
      pub[ul++] = (UBYTE)aub.size();
      memcpy(pub + ul, aub.data(), aub.size());
      ul += (ULONG)aub.size();
    }
    ulWritten = ul;
  }
  if (bWantUncompressed) {
    UBYTE *pub = static_cast<UBYTE *>(pvUncompressedDest);
    ULONG ul = 0;
    for (size_t i = 0; i < ctFrames; i++) {
      const std::vector<SWORD> &asw = sv.aFrames[i].aswOutput;
      memcpy(pub + ul, asw.data(), asw.size() * sizeof(SWORD));
      ul += (ULONG)(asw.size() * sizeof(SWORD));
    }
    ulUncompressedWritten = ul;
  }
  // Both copies above read from the queue, so the frames go only now; those that did not fit stay
  // for the next call.
  sv.aFrames.erase(sv.aFrames.begin(), sv.aFrames.begin() + (std::ptrdiff_t)ctFrames);
  return STO_VOICE_OK;
}

INDEX CStoreVoice::DecompressVoice(const void *pvCompressed, ULONG ulCompressedSize, void *pvDest, ULONG ulDestSize,
                                   ULONG &ulWritten) {
  return sv_pPrivate->decoder.DecodeBlock(static_cast<const UBYTE *>(pvCompressed), ulCompressedSize, pvDest,
                                          ulDestSize, ulWritten);
}
