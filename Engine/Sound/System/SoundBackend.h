#pragma once
// The back end under the sound system: thirteen operations, in table order,
// that turn buffer and voice records into device objects. Each has a silent
// default, so a back end overrides what its device does and the silent back
// end overrides nothing: it accepts every buffer, realises no voice and
// plays nothing.
//
// The sound system calls the installed back end on the main thread only.
// A back end's start sets what the report shows (sfx_iCurrentAPI and the
// other state in SoundStartup.h).

#include "Engine/Base/Types.h"
#include "Engine/Sound/System/SoundTypes.h"

class CExceptionContext;

class CSoundBackend {
public:
  virtual ~CSoundBackend() = default;
  // 0: leaves an exception in the context on failure.
  virtual void Start_t(CExceptionContext &ec);
  // 1: releases every device object.
  virtual void Shutdown(void);
  // 2: a device buffer holding the data, or null.
  virtual void *CreateStaticBuffer(const SfxWaveFormat &wf, const void *pvData, SLONG slBytes);
  // 3: a device ring of the blocks, or null.
  virtual void *CreateStreamingBuffer(const SfxWaveFormat &wf, SLONG slBlockSize, INDEX ctBlocks);
  // 4: frees the device buffer and nulls it.
  virtual void ReleaseBuffer(SfxBuffer &sb);
  // 5: blocks of the voice's ring that are not queued.
  virtual INDEX GetFreeStreamBlocks(SfxVoice &sv);
  // 6: TRUE when the block was queued.
  virtual BOOL SubmitStreamBlock(SfxVoice &sv, const void *pvData, SLONG slBytes);
  // 7: stops the device voice; with flushing, TRUE while queued data still
  // drains.
  virtual BOOL StopVoice(SfxVoice &sv, BOOL bFlush);
  // 8: TRUE while the device still plays a playing voice.
  virtual BOOL IsVoicePlaying(SfxVoice &sv);
  // 9: a device voice for the buffer, or null.
  virtual void *CreateDeviceVoice(SfxBuffer &sb, ULONG ulVoiceFlags);
  // 10: stops, frees and nulls the voice's device voice.
  virtual void ReleaseDeviceVoice(SfxVoice &sv);
  // 11: applies what the voice's change flags mark (and clears them).
  virtual void UpdateVoice(SfxVoice &sv);
  // 12: applies the pass's changes at once.
  virtual void Commit(void);
};

// The silent back end. Its buffers are one dummy object.
class CSilentSoundBackend : public CSoundBackend {
};

// The installed back end; never null (the silent one when none is).
extern CSoundBackend *sfx_pBackend;

// Installs a back end's operations; null installs the silent ones. The
// sound system does not own the back end.
void sfxInstallBackend(CSoundBackend *psb);
// Whether the silent operations are installed.
BOOL sfxIsSilentBackendInstalled(void);
