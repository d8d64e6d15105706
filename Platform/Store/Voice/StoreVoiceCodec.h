#pragma once
// The voice's compression: Opus (VoIP mode, 16 kHz mono, 20 ms frames,
// 16 kbps variable rate) and the block that carries frames.
//
// A block, little-endian: a UWORD whose low 15 bits are the stream number
// (a new random one each time recording starts) and whose top bit marks the
// stream's last block, the sequence number of its first frame (UBYTE,
// counting frames of the stream), then one or more frames, each a length
// byte (1 to 255) and that many bytes of one 20 ms Opus packet.
//
// Decoding keeps a few streams' decoder state (the most recently heard);
// a block continues its stream's state only when it is the next in the
// stream's sequence, else the state starts afresh (a lost block, a new
// recording, a stranger's bytes). So speech decodes without the clicks of
// per-block state, whoever's block comes in between. The resampler holds
// back some 70 ms of samples while it waits for more: a stream's last block
// lets them all out, so the end of what was said is heard.

#include "Engine/Base/Types.h"
#include <vector>

#define STO_VOICE_FRAME_SAMPLES 320      // 20 ms at 16 kHz
#define STO_VOICE_BLOCK_HEADER 3         // stream number and sequence
#define STO_VOICE_STREAM_MASK 0x7FFF
#define STO_VOICE_LAST_BLOCK 0x8000
#define STO_VOICE_BITRATE 16000
// The largest packet the encoder makes: a block of one such frame fills the
// 253 bytes a voice message carries, so every frame can be sent.
#define STO_VOICE_MAX_PACKET (253 - STO_VOICE_BLOCK_HEADER - 1)
// Encoded frames wait at most 2 s for the reader; older ones are dropped.
#define STO_VOICE_WAITING_FRAMES (2 * 16000 / STO_VOICE_FRAME_SAMPLES)
// Decoder states kept at once (the streams heard most recently).
#define STO_VOICE_DECODER_STREAMS 4

struct OpusEncoder;
struct OpusDecoder;
struct _SDL_AudioStream;

// A 16 kHz to 11025 Hz resampler that keeps its filter state between calls.
class CStoreVoiceResampler {
public:
  CStoreVoiceResampler();
  ~CStoreVoiceResampler();
  CStoreVoiceResampler(const CStoreVoiceResampler &) = delete;
  CStoreVoiceResampler &operator=(const CStoreVoiceResampler &) = delete;
  BOOL IsValid(void) const { return vr_pStream != nullptr; }
  // Feeds 16 kHz samples; FALSE when SDL refuses them.
  BOOL Put(const SWORD *psw, INDEX ct);
  // Bytes of 11025 Hz samples ready to take.
  ULONG Available(void) const;
  // Takes up to ulBytes (even) of ready samples; bytes taken.
  ULONG Take(void *pvDest, ULONG ulBytes);
  // Nothing more follows: the held-back samples become ready (Reset before
  // the next Put).
  void Flush(void);
  void Reset(void);

private:
  _SDL_AudioStream *vr_pStream = nullptr;
};

class CStoreVoiceEncoder {
public:
  CStoreVoiceEncoder();
  ~CStoreVoiceEncoder();
  CStoreVoiceEncoder(const CStoreVoiceEncoder &) = delete;
  CStoreVoiceEncoder &operator=(const CStoreVoiceEncoder &) = delete;
  BOOL IsValid(void) const { return ve_pEncoder != nullptr; }
  // A new stream: fresh state, a new stream number, sequence 0.
  void StartStream(void);
  UWORD GetStream(void) const { return ve_uwStream; }
  // Encodes one frame of STO_VOICE_FRAME_SAMPLES samples into its packet
  // (1 to STO_VOICE_MAX_PACKET bytes) and appends the same speech at
  // 11025 Hz; the frame's sequence number, or -1 when Opus failed. The
  // samples are the frame's own: voice activation must see the speech of
  // the frame it lets through, not that of 80 ms ago (SDL's streaming
  // resampler holds that much back), or every word loses its start. They
  // only give the level, so plain interpolation does: SDL's one-shot
  // conversion would cost as much as all of the decoding.
  INDEX EncodeFrame(const SWORD *pswFrame, std::vector<UBYTE> &aubPacket, std::vector<SWORD> &aswOutput);

private:
  OpusEncoder *ve_pEncoder = nullptr;
  UQUAD ve_uqInput = 0;   // samples of the stream before this frame
  UQUAD ve_uqOutput = 0;  // samples at the output rate made so far
  SWORD ve_swLast = 0;    // the last sample of the frame before
  UWORD ve_uwStream = 0;
  UBYTE ve_ubNextSequence = 0;
};

class CStoreVoiceDecoder {
public:
  CStoreVoiceDecoder() = default;
  ~CStoreVoiceDecoder();
  CStoreVoiceDecoder(const CStoreVoiceDecoder &) = delete;
  CStoreVoiceDecoder &operator=(const CStoreVoiceDecoder &) = delete;
  // A block into 16-bit samples at 11025 Hz, never more than ulDestSize
  // bytes: a STO_VOICE_ result.
  INDEX DecodeBlock(const UBYTE *pubBlock, ULONG ulBlockSize, void *pvDest, ULONG ulDestSize, ULONG &ulWritten);

private:
  struct SStream {
    OpusDecoder *pDecoder = nullptr;
    CStoreVoiceResampler *pResampler = nullptr;
    UWORD uwStream = 0;
    INDEX iNextSequence = -1;  // -1: the next block starts afresh
    ULONG ulLastUse = 0;
  };
  SStream *FindStream(UWORD uwStream, UBYTE ubSequence);
  static void Restart(SStream &st);

  SStream vd_ast[STO_VOICE_DECODER_STREAMS];
  ULONG vd_ulUses = 0;
  std::vector<SWORD> vd_aswFrames;
};
