/*
 * Voice samples come from the process-wide capture hook or, without one, from SDL's default
 * capture device. The device's callback pushes into a ring on SDL's audio thread and Take empties
 * it on the caller's thread, with vc_mxRing guarding the ring between them. Take looks for the
 * hook on each call, so one set during a recording takes over at once. stoFeedVoiceFromFile
 * installs a hook that plays a file at the pace of the clock.
 */
#include "Platform/Store/Voice/StoreVoiceCapture.h"
#include "Platform/PlatformSDL.h"
#include <SDL2/SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

// The lock and the slot are statics inside functions, created on first use, so a hook can be set
// even while other static objects are being constructed.
std::mutex &VoiceCaptureHookLock(void) {
  static std::mutex mx;
  return mx;
}

FVoiceCaptureHook &VoiceCaptureHookSlot(void) {
  static FVoiceCaptureHook fHook;
  return fHook;
}

// Raw samples of a file handed out as fast as a microphone would record
// them; a long stall (a paused recording) skips ahead instead of bursting.
struct SVoiceFileFeed {
  std::vector<SWORD> aswSamples;
  BOOL bLoop = FALSE;
  INDEX iNext = 0;
  BOOL bStarted = FALSE;
  std::chrono::steady_clock::time_point tmStart;
  SQUAD sqHandedOut = 0;

  INDEX Fill(SWORD *psw, INDEX ctMax) {
    const auto tmNow = std::chrono::steady_clock::now();
    if (!bStarted) {
      bStarted = TRUE;
      tmStart = tmNow;
    }
    // What is due is counted from the first call, not from the previous one, so rounding does not
    // add up. After 100 ms 1600 samples are due; if 1280 were handed out, 320 are wanted.
    const SQUAD sqDue =
      std::chrono::duration_cast<std::chrono::microseconds>(tmNow - tmStart).count() * STO_VOICE_CAPTURE_RATE / 1000000;
    // At most half a second is owed: after a stall of 3 seconds 48000 samples are due, the count
    // moves up to 40000 and 8000 remain.
    if (sqDue - sqHandedOut > STO_VOICE_CAPTURE_RATE / 2) sqHandedOut = sqDue - STO_VOICE_CAPTURE_RATE / 2;
    INDEX ctWant = (INDEX)std::min<SQUAD>(sqDue - sqHandedOut, ctMax);
    INDEX ctDone = 0;
    // Without the check for an empty file, a looping feed would copy nothing and never leave this
    // loop.
    while (ctDone < ctWant && !aswSamples.empty()) {
      if (iNext >= (INDEX)aswSamples.size()) {
        if (!bLoop) break;
        iNext = 0;
      }
      const INDEX ct = std::min<INDEX>(ctWant - ctDone, (INDEX)aswSamples.size() - iNext);
      std::copy_n(aswSamples.begin() + iNext, ct, psw + ctDone);
      iNext += ct;
      ctDone += ct;
    }
    // Time passes at the file's end too: what a finished file did not fill
    // is not owed later.
    sqHandedOut += ctWant;
    return ctDone;
  }
};

}  // namespace

void stoSetVoiceCaptureHook(FVoiceCaptureHook fHook) {
  std::lock_guard<std::mutex> lock(VoiceCaptureHookLock());
  VoiceCaptureHookSlot() = std::move(fHook);
}

// Returns a copy, so the hook runs without the lock held and may itself set or clear the hook.
FVoiceCaptureHook stoGetVoiceCaptureHook(void) {
  std::lock_guard<std::mutex> lock(VoiceCaptureHookLock());
  return VoiceCaptureHookSlot();
}

BOOL stoFeedVoiceFromFile(const std::string &strPath, BOOL bLoop, std::string &strError) {
  FILE *pf = fopen(strPath.c_str(), "rb");
  if (pf == nullptr) {
    strError = "cannot open the voice file \"" + strPath + "\"";
    return FALSE;
  }
  std::vector<UBYTE> aub;
  UBYTE aubChunk[8192];
  BOOL bTooLong = FALSE;
  for (size_t ct; (ct = fread(aubChunk, 1, sizeof(aubChunk), pf)) > 0;) {
    // Checked before the chunk is added, so memory stays bounded. A file of exactly 19200000 bytes
    // still passes.
    if (aub.size() + ct > STO_VOICE_FILE_MAX_BYTES) {
      bTooLong = TRUE;
      break;
    }
    aub.insert(aub.end(), aubChunk, aubChunk + ct);
  }
  // The error state has to be read before fclose ends the stream.
  const BOOL bFailed = ferror(pf) != 0;
  fclose(pf);
  if (bFailed || bTooLong) {
    strError = bFailed ? "cannot read the voice file \"" + strPath + "\""
                       : "the voice file \"" + strPath + "\" is longer than 10 minutes";
    return FALSE;
  }
  auto pvff = std::make_shared<SVoiceFileFeed>();
  pvff->bLoop = bLoop;
  // An odd last byte is dropped: 5 bytes give 2 samples.
  pvff->aswSamples.resize(aub.size() / 2);
  for (size_t i = 0; i < pvff->aswSamples.size(); i++) {
    // Put together low byte first whatever the machine's byte order: 0x34, 0x12 gives 0x1234.
    pvff->aswSamples[i] = (SWORD)(UWORD)(aub[2 * i] | (aub[2 * i + 1] << 8));
  }
  // Copies of the hook share one feed through the pointer. Take calls a fresh copy each time, and
  // with a feed held by value each call would start the file again.
  stoSetVoiceCaptureHook([pvff](SWORD *psw, INDEX ctMax) { return pvff->Fill(psw, ctMax); });
  return TRUE;
}

CStoreVoiceCapture::~CStoreVoiceCapture() { Close(); }

void CStoreVoiceCapture::Open(void) {
  Close();
  if (stoGetVoiceCaptureHook()) return;
  // SDL's audio drivers keep blocks for the whole process.
  CSDLDriverAllocations sda;
  // No capture device (a server, CI) is not an error: recording runs and
  // records nothing.
  const BOOL bStart = SDL_WasInit(SDL_INIT_AUDIO) == 0;
  if (bStart && !pltInitSDLSubSystem(SDL_INIT_AUDIO)) return;
  // Remembers whether audio was started here, so that Close leaves alone what someone else had
  // started.
  vc_bAudioStarted = bStart;
  if (SDL_GetNumAudioDevices(1) > 0) {
    SDL_AudioSpec asWanted;
    SDL_zero(asWanted);
    asWanted.freq = STO_VOICE_CAPTURE_RATE;
    asWanted.format = AUDIO_S16SYS;
    asWanted.channels = 1;
    asWanted.samples = 512;
    asWanted.callback = &CStoreVoiceCapture::DeviceCallback;
    asWanted.userdata = this;
    SDL_AudioSpec asGot;
    // No changes allowed: SDL converts to the wanted format itself.
    vc_ulDevice = SDL_OpenAudioDevice(nullptr, 1, &asWanted, &asGot, 0);
    // SDL opens a device paused; no samples arrive before this call.
    if (vc_ulDevice != 0) SDL_PauseAudioDevice(vc_ulDevice, 0);
  }
  // Without a device the audio subsystem started above is given back at once.
  if (vc_ulDevice == 0) Close();
}

void CStoreVoiceCapture::Close(void) {
  if (vc_ulDevice != 0) {
    SDL_CloseAudioDevice(vc_ulDevice);
    vc_ulDevice = 0;
  }
  if (vc_bAudioStarted) {
    pltQuitSDLSubSystem(SDL_INIT_AUDIO);
    vc_bAudioStarted = FALSE;
  }
  // The ring is emptied after the device is closed, when no callback can push any more. The lock
  // must not be held during the close: SDL waits there for a running callback, which may be
  // waiting for this lock in Push.
  std::lock_guard<std::mutex> lock(vc_mxRing);
  vc_iRingHead = 0;
  vc_ctRing = 0;
}

void CStoreVoiceCapture::DeviceCallback(void *pvThis, UBYTE *pubStream, int ctBytes) {
  CStoreVoiceCapture &vc = *static_cast<CStoreVoiceCapture *>(pvThis);
  // SDL's stream is not aligned for 16-bit reads in every driver.
  SWORD asw[512];
  // Goes through the stream in pieces of up to 512 samples: 2048 bytes make two pushes. A single
  // byte left at the end is ignored.
  for (INDEX iDone = 0; iDone + 1 < ctBytes;) {
    const INDEX ct = std::min<INDEX>((ctBytes - iDone) / 2, 512);
    memcpy(asw, pubStream + iDone, (size_t)ct * 2);
    vc.Push(asw, ct);
    iDone += ct * 2;
  }
}

void CStoreVoiceCapture::Push(const SWORD *psw, INDEX ct) {
  std::lock_guard<std::mutex> lock(vc_mxRing);
  for (INDEX i = 0; i < ct; i++) {
    // A full ring gives up its oldest sample. With the head at 5 it moves to 6, and the new sample
    // lands in slot 5, now the end of the ring.
    if (vc_ctRing == STO_VOICE_CAPTURE_RING) {
      vc_iRingHead = (vc_iRingHead + 1) % STO_VOICE_CAPTURE_RING;
      vc_ctRing--;
    }
    vc_aswRing[(vc_iRingHead + vc_ctRing) % STO_VOICE_CAPTURE_RING] = psw[i];
    vc_ctRing++;
  }
}

// Appends to what the caller already holds. Samples beyond ctMax stay in the ring for the next
// call.
void CStoreVoiceCapture::Take(std::vector<SWORD> &aswOut, INDEX ctMax) {
  if (ctMax <= 0) return;
  const FVoiceCaptureHook fHook = stoGetVoiceCaptureHook();
  if (fHook) {
    const size_t ctOld = aswOut.size();
    aswOut.resize(ctOld + (size_t)ctMax);
    // The hook's count is held between 0 and ctMax, so a wrong one cannot make the vector keep
    // more than was offered.
    const INDEX ct = std::clamp<INDEX>(fHook(aswOut.data() + ctOld, ctMax), 0, ctMax);
    aswOut.resize(ctOld + (size_t)ct);
    // The hook stands in for the device: what the device recorded meanwhile is not the user's voice.
    std::lock_guard<std::mutex> lock(vc_mxRing);
    vc_ctRing = 0;
    return;
  }
  std::lock_guard<std::mutex> lock(vc_mxRing);
  const INDEX ct = std::min(ctMax, vc_ctRing);
  for (INDEX i = 0; i < ct; i++) aswOut.push_back(vc_aswRing[(vc_iRingHead + i) % STO_VOICE_CAPTURE_RING]);
  vc_iRingHead = (vc_iRingHead + ct) % STO_VOICE_CAPTURE_RING;
  vc_ctRing -= ct;
}
