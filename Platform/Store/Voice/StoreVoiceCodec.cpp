/*
 * Turns recorded 16 kHz speech into Opus frames, and received blocks of such frames back into
 * 11025 Hz samples. The encoder makes one packet per frame, hands out its sequence number and
 * interpolates the same frame to the output rate; StartStream resets all of that for a new
 * recording. The decoder checks a whole block, finds or recycles a stream slot, decodes into a
 * scratch buffer and passes the result through that slot's own resampler. An error after a slot
 * has been chosen restarts the slot, so half-advanced state is not carried into the next block.
 */
#include "Platform/Store/Voice/StoreVoiceCodec.h"
#include "Platform/Store/StoreVoice.h"
#include <SDL2/SDL.h>
#include <opus.h>
#include <algorithm>
#include <cstring>
#include <random>

CStoreVoiceResampler::CStoreVoiceResampler()
  : vr_pStream(SDL_NewAudioStream(AUDIO_S16SYS, 1, STO_VOICE_CAPTURE_RATE, AUDIO_S16SYS, 1, STO_VOICE_OUTPUT_RATE)) {}

CStoreVoiceResampler::~CStoreVoiceResampler() {
  if (vr_pStream != nullptr) SDL_FreeAudioStream(vr_pStream);
}

// With a stream present, an empty feed succeeds without reaching SDL. SDL counts bytes, so 320
// samples go in as 640.
BOOL CStoreVoiceResampler::Put(const SWORD *psw, INDEX ct) {
  if (vr_pStream == nullptr) return FALSE;
  return ct <= 0 || SDL_AudioStreamPut(vr_pStream, psw, ct * (int)sizeof(SWORD)) == 0;
}

ULONG CStoreVoiceResampler::Available(void) const {
  if (vr_pStream == nullptr) return 0;
  // Clearing the lowest bit keeps the count to whole 16-bit samples.
  return (ULONG)SDL_AudioStreamAvailable(vr_pStream) & ~1UL;
}

ULONG CStoreVoiceResampler::Take(void *pvDest, ULONG ulBytes) {
  if (vr_pStream == nullptr || ulBytes < 2) return 0;
  // Odd room is rounded down, so 7 bytes take at most 3 samples. An SDL error counts as nothing
  // taken.
  const int ct = SDL_AudioStreamGet(vr_pStream, pvDest, (int)(ulBytes & ~1UL));
  return ct < 0 ? 0 : (ULONG)ct;
}

void CStoreVoiceResampler::Flush(void) {
  if (vr_pStream != nullptr) SDL_AudioStreamFlush(vr_pStream);
}

void CStoreVoiceResampler::Reset(void) {
  if (vr_pStream != nullptr) SDL_AudioStreamClear(vr_pStream);
}

CStoreVoiceEncoder::CStoreVoiceEncoder() {
  int iError = OPUS_OK;
  ve_pEncoder = opus_encoder_create(STO_VOICE_CAPTURE_RATE, 1, OPUS_APPLICATION_VOIP, &iError);
  if (iError != OPUS_OK || ve_pEncoder == nullptr) {
    ve_pEncoder = nullptr;
    return;
  }
  opus_encoder_ctl(ve_pEncoder, OPUS_SET_BITRATE(STO_VOICE_BITRATE));
  opus_encoder_ctl(ve_pEncoder, OPUS_SET_VBR(1));
  opus_encoder_ctl(ve_pEncoder, OPUS_SET_SIGNAL(OPUS_SIGNAL_VOICE));
}

CStoreVoiceEncoder::~CStoreVoiceEncoder() {
  if (ve_pEncoder != nullptr) opus_encoder_destroy(ve_pEncoder);
}

void CStoreVoiceEncoder::StartStream(void) {
  if (ve_pEncoder != nullptr) opus_encoder_ctl(ve_pEncoder, OPUS_RESET_STATE);
  ve_uqInput = ve_uqOutput = 0;
  ve_swLast = 0;
  // Receivers tell streams apart by the number; a new recording must not
  // continue the state of the last one.
  static std::mt19937 rng{std::random_device{}()};
  const UWORD uwOld = ve_uwStream;
  // Drawing again on a repeat makes two recordings in a row differ in number.
  do {
    ve_uwStream = (UWORD)(rng() & STO_VOICE_STREAM_MASK);
  } while (ve_uwStream == uwOld);
  ve_ubNextSequence = 0;
}

INDEX CStoreVoiceEncoder::EncodeFrame(const SWORD *pswFrame, std::vector<UBYTE> &aubPacket,
                                      std::vector<SWORD> &aswOutput) {
  if (!IsValid()) return -1;
  aubPacket.resize(STO_VOICE_MAX_PACKET);
  const opus_int32 slBytes =
    opus_encode(ve_pEncoder, pswFrame, STO_VOICE_FRAME_SAMPLES, aubPacket.data(), STO_VOICE_MAX_PACKET);
  // On failure the running counts, the saved sample and the sequence number stay put, and nothing
  // is appended to aswOutput.
  if (slBytes <= 0) {
    aubPacket.clear();
    return -1;
  }
  aubPacket.resize((size_t)slBytes);
  // Output sample j lies at input position j * 16000 / 11025, taken one
  // sample late so that both neighbours are already here.
  const UQUAD uqEnd = ve_uqInput + STO_VOICE_FRAME_SAMPLES;
  // 320 input samples make 220.5 output samples, so frames give 221 and 220 in turn. The running
  // counts carry the half over: the first frame makes j = 0 to 220, the second j = 221 to 440.
  for (;; ve_uqOutput++) {
    const UQUAD uqScaled = ve_uqOutput * STO_VOICE_CAPTURE_RATE;
    const UQUAD uqAt = uqScaled / STO_VOICE_OUTPUT_RATE;
    if (uqAt >= uqEnd) break;
    const INDEX iFraction = (INDEX)(uqScaled % STO_VOICE_OUTPUT_RATE);
    const INDEX iAt = (INDEX)(uqAt - ve_uqInput);
    // For j = 221 the position is 320 with remainder 8000, so iAt is 0 in the second frame and the
    // left neighbour is the sample saved from the first.
    const INDEX iBefore = iAt > 0 ? pswFrame[iAt - 1] : ve_swLast;
    const INDEX iSample = iBefore + (INDEX)(((SQUAD)(pswFrame[iAt] - iBefore) * iFraction) / STO_VOICE_OUTPUT_RATE);
    aswOutput.push_back((SWORD)iSample);
  }
  ve_uqInput = uqEnd;
  ve_swLast = pswFrame[STO_VOICE_FRAME_SAMPLES - 1];
  // The byte wraps from 255 to 0, and the number DecodeBlock expects next wraps the same way.
  return ve_ubNextSequence++;
}

CStoreVoiceDecoder::~CStoreVoiceDecoder() {
  for (SStream &st : vd_ast) {
    if (st.pDecoder != nullptr) opus_decoder_destroy(st.pDecoder);
    delete st.pResampler;
  }
}

void CStoreVoiceDecoder::Restart(SStream &st) {
  if (st.pDecoder != nullptr) opus_decoder_ctl(st.pDecoder, OPUS_RESET_STATE);
  if (st.pResampler != nullptr) st.pResampler->Reset();
  st.iNextSequence = -1;
}

CStoreVoiceDecoder::SStream *CStoreVoiceDecoder::FindStream(UWORD uwStream, UBYTE ubSequence) {
  SStream *pst = nullptr;
  for (SStream &st : vd_ast) {
    // A slot not yet used holds stream number 0, so the decoder check keeps it from matching a
    // real stream 0.
    if (st.pDecoder != nullptr && st.uwStream == uwStream) pst = &st;
  }
  if (pst == nullptr) {
    // The stream heard least recently gives way.
    pst = &vd_ast[0];
    for (SStream &st : vd_ast) {
      // Unused slots have a last use of 0 and are therefore taken before a stream in use is
      // displaced.
      if (st.ulLastUse < pst->ulLastUse) pst = &st;
    }
    if (pst->pDecoder == nullptr) {
      int iError = OPUS_OK;
      pst->pDecoder = opus_decoder_create(STO_VOICE_CAPTURE_RATE, 1, &iError);
      if (iError != OPUS_OK) pst->pDecoder = nullptr;
      pst->pResampler = new CStoreVoiceResampler;
    }
    if (pst->pDecoder == nullptr || !pst->pResampler->IsValid()) return nullptr;
    Restart(*pst);
    pst->uwStream = uwStream;
  } else if (pst->iNextSequence != ubSequence) {
    // The -1 left by a restart equals no byte value, so a slot restarted earlier comes through
    // here too.
    Restart(*pst);
  }
  pst->ulLastUse = ++vd_ulUses;
  return pst;
}

INDEX CStoreVoiceDecoder::DecodeBlock(const UBYTE *pubBlock, ULONG ulBlockSize, void *pvDest, ULONG ulDestSize,
                                      ULONG &ulWritten) {
  ulWritten = 0;
  // Without a destination, ready samples exceed the room and the call ends in
  // STO_VOICE_BUFFER_TOO_SMALL.
  if (pvDest == nullptr) ulDestSize = 0;
  if (pubBlock == nullptr || ulBlockSize < STO_VOICE_BLOCK_HEADER + 2) return STO_VOICE_DATA_CORRUPTED;
  // Every frame is checked before any state moves: a damaged block leaves
  // its stream as it was.
  INDEX ctFrames = 0;
  for (ULONG ul = STO_VOICE_BLOCK_HEADER; ul < ulBlockSize; ctFrames++) {
    const ULONG ulLength = pubBlock[ul];
    // ul is below ulBlockSize here, so the subtraction cannot wrap. In a 10-byte block the length
    // byte at 3 may claim at most 6 bytes.
    if (ulLength == 0 || ulLength > ulBlockSize - ul - 1) return STO_VOICE_DATA_CORRUPTED;
    // Because each packet holds exactly one frame, ctFrames alone gives the size of the scratch
    // buffer.
    if (opus_packet_get_nb_samples(pubBlock + ul + 1, (opus_int32)ulLength, STO_VOICE_CAPTURE_RATE) !=
        STO_VOICE_FRAME_SAMPLES) {
      return STO_VOICE_DATA_CORRUPTED;
    }
    ul += 1 + ulLength;
  }
  const UWORD uwHeader = (UWORD)(pubBlock[0] | (pubBlock[1] << 8));
  const UWORD uwStream = uwHeader & STO_VOICE_STREAM_MASK;
  const BOOL bLast = (uwHeader & STO_VOICE_LAST_BLOCK) != 0;
  const UBYTE ubSequence = pubBlock[2];
  SStream *pst = FindStream(uwStream, ubSequence);
  if (pst == nullptr) return STO_VOICE_NOT_INITIALIZED;

  vd_aswFrames.resize((size_t)ctFrames * STO_VOICE_FRAME_SAMPLES);
  SWORD *psw = vd_aswFrames.data();
  for (ULONG ul = STO_VOICE_BLOCK_HEADER; ul < ulBlockSize; ul += 1 + pubBlock[ul]) {
    const int ct = opus_decode(pst->pDecoder, pubBlock + ul + 1, pubBlock[ul], psw, STO_VOICE_FRAME_SAMPLES, 0);
    if (ct != STO_VOICE_FRAME_SAMPLES) {
      Restart(*pst);
      return STO_VOICE_DATA_CORRUPTED;
    }
    psw += ct;
  }
  if (!pst->pResampler->Put(vd_aswFrames.data(), ctFrames * STO_VOICE_FRAME_SAMPLES)) {
    Restart(*pst);
    return STO_VOICE_NOT_INITIALIZED;
  }
  if (bLast) pst->pResampler->Flush();
  const ULONG ulReady = pst->pResampler->Available();
  // The decoder has already moved past these frames, so their samples are given up and the
  // stream's next block starts afresh.
  if (ulReady > ulDestSize) {
    Restart(*pst);
    return STO_VOICE_BUFFER_TOO_SMALL;
  }
  ulWritten = pst->pResampler->Take(pvDest, ulReady);
  // Reached on success alone. A block of 3 frames that starts at 254 makes 1 the next number
  // expected.
  pst->iNextSequence = (UBYTE)(ubSequence + ctFrames);
  // Whatever comes after the end of a stream starts afresh.
  if (bLast) Restart(*pst);
  return STO_VOICE_OK;
}
