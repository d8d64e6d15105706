#pragma once
// Voice recording and its compression: the microphone through SDL2's audio
// capture (or the capture hook that feeds samples in its place), voice
// compressed with Opus at 16 kHz mono in 20 ms frames, and its decoding into
// 16-bit mono samples at 11025 Hz (the voice sound's rate), resampled with
// SDL2's audio stream.
//
// A compressed block is a short stream header and a run of frames, each a
// length byte and its Opus packet (Platform/Store/Voice/StoreVoiceCodec.h);
// GetVoice hands out the whole frames that fit the buffer.

#include "Engine/Base/Types.h"
#include <functional>
#include <string>

// Results of the voice calls.
#define STO_VOICE_OK 0
#define STO_VOICE_NOT_INITIALIZED 1
#define STO_VOICE_NOT_RECORDING 2
#define STO_VOICE_NO_DATA 3
#define STO_VOICE_BUFFER_TOO_SMALL 4
#define STO_VOICE_DATA_CORRUPTED 5
#define STO_VOICE_RESTRICTED 6

// The rate of recorded and encoded samples, and the rate of decoded ones.
#define STO_VOICE_CAPTURE_RATE 16000
#define STO_VOICE_OUTPUT_RATE 11025

// Samples recorded in place of the microphone: called on the main thread
// from GetAvailableVoice while recording (and once more when recording
// stops, for what is due by then), it fills up to ctMax 16-bit mono
// samples at 16 kHz and returns how many it wrote.
typedef std::function<INDEX(SWORD *pswSamples, INDEX ctMax)> FVoiceCaptureHook;
// Sets (an empty function clears) the process's capture hook.
void stoSetVoiceCaptureHook(FVoiceCaptureHook fHook);
// Sets a capture hook that hands out the raw 16-bit little-endian mono
// 16 kHz samples of a file (at most 10 minutes) as fast as a microphone
// records them, from the start again at the end when bLoop, else silence.
// FALSE with a one-line reason when the file cannot be read.
#define STO_VOICE_FILE_MAX_BYTES (600UL * STO_VOICE_CAPTURE_RATE * 2)
BOOL stoFeedVoiceFromFile(const std::string &strPath, BOOL bLoop, std::string &strError);

class CStoreService;

class CStoreVoice {
public:
  explicit CStoreVoice(CStoreService &ss);
  ~CStoreVoice();
  CStoreVoice(const CStoreVoice &) = delete;
  CStoreVoice &operator=(const CStoreVoice &) = delete;

  // Opens the capture (the hook, else the default SDL capture device when
  // one exists; without either recording runs and records nothing).
  void StartVoiceRecording(void);
  void StopVoiceRecording(void);
  BOOL IsRecording(void) const;
  // Encodes what was recorded since the last call into whole frames and
  // tells how many compressed bytes wait.
  INDEX GetAvailableVoice(ULONG &ulCompressed);
  // Takes the waiting compressed bytes (whole frames that fit the buffer)
  // and, when asked, the same speech as 16-bit samples at the output rate.
  INDEX GetVoice(BOOL bWantCompressed, void *pvDest, ULONG ulDestSize, ULONG &ulWritten, BOOL bWantUncompressed,
                 void *pvUncompressedDest, ULONG ulUncompressedDestSize, ULONG &ulUncompressedWritten);
  // Decodes a compressed block into 16-bit mono samples at the output rate:
  // STO_VOICE_DATA_CORRUPTED for a block that is not whole frames or that
  // Opus refuses, STO_VOICE_BUFFER_TOO_SMALL when the samples do not fit.
  INDEX DecompressVoice(const void *pvCompressed, ULONG ulCompressedSize, void *pvDest, ULONG ulDestSize,
                        ULONG &ulWritten);

private:
  struct SPrivate;
  SPrivate *sv_pPrivate;
};
