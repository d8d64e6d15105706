#pragma once
// A sound back end for tests: the thirteen operations over dummy device
// objects, with a log of the calls. A device voice plays a one-shot for its
// buffer's duration at the voice's pitch on its list's clock, and a loop
// until it leaves the loop; it stops when told. Knobs let a test refuse
// device voices or keep stopped voices draining.
//
//   CRecordingSoundSystem rss;            // installed and started
//   CSoundSource::Setup(pss, ...); pss->Play(pbs, 0);
//   rss.Pass(atsSeconds(1.0));            // the list's clock, then the scheduler
//
// Header only, so that every test program can use it.

#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Sound/SoundSyncList.h"
#include "Engine/Sound/System/SoundBackend.h"
#include "Engine/Sound/System/SoundScheduler.h"
#include "Engine/Sound/System/SoundStartup.h"
#include "Engine/Sound/System/SoundTables.h"
#include <set>
#include <string>
#include <vector>

class CRecordingSoundBackend : public CSoundBackend {
public:
  struct SDeviceVoice {
    INDEX dv_iBuffer;        // the buffer it was made for
    BOOL dv_bStopped;
    BOOL dv_bDraining;
    INDEX dv_ctUpdates;
    ULONG dv_ulLastFlags;    // the voice's flags at its last update
  };

  std::vector<std::string> rsb_astrCalls;  // "Start", "CreateDeviceVoice 3", ...
  INDEX rsb_iAPI = SFX_API_XAD;            // what its start reports running
  BOOL rsb_bFailStart = FALSE;
  BOOL rsb_bRefuseBuffers = FALSE;
  BOOL rsb_bRefuseVoices = FALSE;
  BOOL rsb_bDrain = FALSE;                 // stopped static voices drain until cleared
  BOOL rsb_bEnvFXSupported = TRUE;
  INDEX rsb_ctBuffers = 0;                 // device buffers alive
  INDEX rsb_ctVoices = 0;                  // device voices alive
  INDEX rsb_ctCommits = 0;
  INDEX rsb_ctFreeBlocks = 2;

  void Start_t(CExceptionContext &ec) override {
    Note("Start");
    if (rsb_bFailStart) {
      ec.SetErrorF("Recording back end refused to start.");
      return;
    }
    sfx_iCurrentAPI = rsb_iAPI;
    sfx_bEnvFXInitialized = TRUE;
    sfx_bEnvFXSupported = rsb_bEnvFXSupported;
    sfx_ctHardwareVoices = 64;
  }
  void Shutdown(void) override { Note("Shutdown"); }
  void *CreateStaticBuffer(const SfxWaveFormat &, const void *, SLONG slBytes) override {
    Note("CreateStaticBuffer " + std::to_string(slBytes));
    return NewBuffer();
  }
  void *CreateStreamingBuffer(const SfxWaveFormat &, SLONG slBlockSize, INDEX ctBlocks) override {
    Note("CreateStreamingBuffer " + std::to_string(slBlockSize) + " " + std::to_string(ctBlocks));
    return NewBuffer();
  }
  // Buffers another back end made (the silent one's) are only let go.
  void ReleaseBuffer(SfxBuffer &sb) override {
    Note("ReleaseBuffer");
    if (rsb_setBuffers.erase(sb.sb_pDeviceBuffer) != 0) {
      delete static_cast<INDEX *>(sb.sb_pDeviceBuffer);
      rsb_ctBuffers--;
    }
    sb.sb_pDeviceBuffer = nullptr;
  }
  INDEX GetFreeStreamBlocks(SfxVoice &) override { return rsb_ctFreeBlocks; }
  BOOL SubmitStreamBlock(SfxVoice &, const void *, SLONG slBytes) override {
    Note("SubmitStreamBlock " + std::to_string(slBytes));
    return TRUE;
  }
  BOOL StopVoice(SfxVoice &sv, BOOL bFlush) override {
    Note(std::string("StopVoice ") + VoiceName(sv) + (bFlush ? " flush" : ""));
    SDeviceVoice &dv = Device(sv);
    dv.dv_bStopped = TRUE;
    dv.dv_bDraining = bFlush && rsb_bDrain;
    return dv.dv_bDraining;
  }
  BOOL IsVoicePlaying(SfxVoice &sv) override {
    const SDeviceVoice &dv = Device(sv);
    if (dv.dv_bDraining) return rsb_bDrain;
    if (dv.dv_bStopped || !(sv.sv_ulFlags & SVF_PLAYING)) return FALSE;
    if ((sv.sv_ulFlags & SVF_LOOPING) && !(sv.sv_ulFlags & SVF_LEAVELOOP)) return TRUE;
    return PlaySeconds(sv) < PlayLength(sv);
  }
  void *CreateDeviceVoice(SfxBuffer &sb, ULONG) override {
    const INDEX iBuffer = NumberOf(sb);
    Note("CreateDeviceVoice " + std::to_string(iBuffer));
    if (rsb_bRefuseVoices) return nullptr;
    rsb_ctVoices++;
    return new SDeviceVoice{iBuffer, FALSE, FALSE, 0, 0};
  }
  void ReleaseDeviceVoice(SfxVoice &sv) override {
    Note(std::string("ReleaseDeviceVoice ") + VoiceName(sv));
    delete static_cast<SDeviceVoice *>(sv.sv_pDeviceVoice);
    sv.sv_pDeviceVoice = nullptr;
    rsb_ctVoices--;
  }
  // Starts what is marked started and stops what is marked stopped or
  // paused; as a device back end does, it clears the change flags.
  void UpdateVoice(SfxVoice &sv) override {
    SDeviceVoice &dv = Device(sv);
    dv.dv_ctUpdates++;
    dv.dv_ulLastFlags = sv.sv_ulFlags;
    if (sv.sv_ulFlags & (SVF_JUSTSTARTED | SVF_TRANSPORTCHANGED)) {
      dv.dv_bStopped = !(sv.sv_ulFlags & SVF_PLAYING) || (sv.sv_ulFlags & SVF_PAUSED);
      dv.dv_bDraining = FALSE;
    }
    sv.sv_ulFlags &= ~(SVF_JUSTSTARTED | SVF_ALLCHANGED);
  }
  void Commit(void) override { rsb_ctCommits++; }

  // Calls noted so far that begin with the text.
  INDEX Count(const std::string &strPrefix) const {
    INDEX ct = 0;
    for (const std::string &str : rsb_astrCalls) ct += str.compare(0, strPrefix.size(), strPrefix) == 0;
    return ct;
  }
  static SDeviceVoice &Device(SfxVoice &sv) { return *static_cast<SDeviceVoice *>(sv.sv_pDeviceVoice); }

private:
  std::set<void *> rsb_setBuffers;

  void Note(const std::string &str) { rsb_astrCalls.push_back(str); }
  void *NewBuffer(void) {
    if (rsb_bRefuseBuffers) return nullptr;
    rsb_ctBuffers++;
    void *pv = new INDEX(0);
    rsb_setBuffers.insert(pv);
    return pv;
  }
  static INDEX NumberOf(const SfxBuffer &sb) {
    for (INDEX i = 1; i <= sfxGetBufferCount(); i++) {
      if (sfxGetBuffer(i) == &sb) return i;
    }
    return 0;
  }
  static std::string VoiceName(const SfxVoice &sv) {
    for (SFXHANDLE i = 0; i < sfxGetVoiceCount(); i++) {
      if (sfxGetVoice(i) == &sv) return std::to_string(i);
    }
    return "?";
  }
  static DOUBLE PlaySeconds(const SfxVoice &sv) {
    return (DOUBLE)sfxGetVoiceRecordPlayTime(sv).value / 4294967296.0;
  }
  // Seconds of the list's clock the buffer lasts at the voice's pitch.
  static DOUBLE PlayLength(const SfxVoice &sv) {
    const SfxBuffer *psb = sfxGetVoiceBuffer(sv);
    if (psb == nullptr) return 0.0;
    return sv.sv_fPitch > 0.0f ? (DOUBLE)psb->sb_fDuration / sv.sv_fPitch : (DOUBLE)psb->sb_fDuration;
  }
};

// The recording back end installed and started, with a list of its own
// made current; the destructor shuts the sound system down and restores
// the silent operations and the list that was current.
class CRecordingSoundSystem {
public:
  CRecordingSoundBackend rss_rsb;
  CSoundSyncList rss_ssl;

  explicit CRecordingSoundSystem(Time tmClock = Time{0}) {
    rss_psslPrevious = sfxGetCurrentList();
    sfxShutdown();
    sfxInstallBackend(&rss_rsb);
    CExceptionContext ec;
    rss_rsb.Start_t(ec);
    rss_ssl.ssl_tmListTime = tmClock;
    sfxSetCurrentList(&rss_ssl);
  }
  ~CRecordingSoundSystem() {
    sfxShutdown();
    sfxInstallBackend(nullptr);
    sfxSetCurrentList(rss_psslPrevious);
  }
  CRecordingSoundSystem(const CRecordingSoundSystem &) = delete;
  CRecordingSoundSystem &operator=(const CRecordingSoundSystem &) = delete;

  // The list's clock reads the time; then one scheduler pass over its voices.
  void Pass(Time tmClock) {
    rss_ssl.ssl_tmListTime = tmClock;
    sfxSetCurrentList(&rss_ssl);
    sfxUpdateVoices();
  }

private:
  CSoundSyncList *rss_psslPrevious = nullptr;
};
