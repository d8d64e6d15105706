/*
 * Holds the pointer to the installed back end and the default operations, which touch no device.
 * The pointer starts at the silent object and returns to it when null is installed, so callers use
 * it without a test.
 */
#include "Engine/Sound/System/SoundBackend.h"

// What the silent back end hands out as a buffer: not null, never read.
static UBYTE sfx_ubSilentBuffer = 0;
static CSilentSoundBackend sfx_ssbSilent;

CSoundBackend *sfx_pBackend = &sfx_ssbSilent;

// Only swaps the pointer: neither Shutdown on the old back end nor Start_t on the new one is
// called here.
void sfxInstallBackend(CSoundBackend *psb) { sfx_pBackend = psb != nullptr ? psb : &sfx_ssbSilent; }

BOOL sfxIsSilentBackendInstalled(void) { return sfx_pBackend == &sfx_ssbSilent; }

void CSoundBackend::Start_t(CExceptionContext &) {}

void CSoundBackend::Shutdown(void) {}

// Must not be null, which sfxCreateStaticBuffer takes as a refusal.
void *CSoundBackend::CreateStaticBuffer(const SfxWaveFormat &, const void *, SLONG) { return &sfx_ubSilentBuffer; }

void *CSoundBackend::CreateStreamingBuffer(const SfxWaveFormat &, SLONG, INDEX) { return &sfx_ubSilentBuffer; }

void CSoundBackend::ReleaseBuffer(SfxBuffer &sb) { sb.sb_pDeviceBuffer = nullptr; }

INDEX CSoundBackend::GetFreeStreamBlocks(SfxVoice &) { return 0; }

BOOL CSoundBackend::SubmitStreamBlock(SfxVoice &, const void *, SLONG) { return TRUE; }

BOOL CSoundBackend::StopVoice(SfxVoice &, BOOL) { return TRUE; }

BOOL CSoundBackend::IsVoicePlaying(SfxVoice &) { return FALSE; }

void *CSoundBackend::CreateDeviceVoice(SfxBuffer &, ULONG) { return nullptr; }

void CSoundBackend::ReleaseDeviceVoice(SfxVoice &) {}

void CSoundBackend::UpdateVoice(SfxVoice &) {}

void CSoundBackend::Commit(void) {}
