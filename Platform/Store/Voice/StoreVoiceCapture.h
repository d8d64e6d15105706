#pragma once
// Where recorded voice comes from: the process's capture hook when one is
// set, else SDL2's default capture device (16 kHz mono 16-bit) when the
// machine has one, else nowhere (recording then records nothing). The
// device's samples arrive on SDL's audio thread and wait in a bounded ring.

#include "Engine/Base/Types.h"
#include "Platform/Store/StoreVoice.h"
#include <mutex>
#include <vector>

// At most this many recorded samples wait (2 s); older ones are dropped.
#define STO_VOICE_CAPTURE_RING (2 * STO_VOICE_CAPTURE_RATE)

// The capture hook as it is set now (empty when none).
FVoiceCaptureHook stoGetVoiceCaptureHook(void);

class CStoreVoiceCapture {
public:
  CStoreVoiceCapture() = default;
  ~CStoreVoiceCapture();
  CStoreVoiceCapture(const CStoreVoiceCapture &) = delete;
  CStoreVoiceCapture &operator=(const CStoreVoiceCapture &) = delete;

  // Opens the device unless the hook stands in for it; a machine without a
  // capture device opens nothing and says nothing.
  void Open(void);
  void Close(void);
  BOOL HasDevice(void) const { return vc_ulDevice != 0; }
  // Appends what was recorded since the last call (at most ctMax samples):
  // the hook's samples when it is set, else the device's.
  void Take(std::vector<SWORD> &aswOut, INDEX ctMax);

private:
  static void DeviceCallback(void *pvThis, UBYTE *pubStream, int ctBytes);
  void Push(const SWORD *psw, INDEX ct);

  ULONG vc_ulDevice = 0;           // SDL's device number, 0 when none is open
  BOOL vc_bAudioStarted = FALSE;   // this object started SDL's audio subsystem
  std::mutex vc_mxRing;            // the device thread pushes, the main thread takes
  std::vector<SWORD> vc_aswRing = std::vector<SWORD>(STO_VOICE_CAPTURE_RING);
  INDEX vc_iRingHead = 0;          // oldest waiting sample
  INDEX vc_ctRing = 0;
};
