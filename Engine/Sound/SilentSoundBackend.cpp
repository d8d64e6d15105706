#include "Engine/Sound/SilentSoundBackend.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Log/Exception.h"

CSoundBackend *sfx_pBackend = nullptr;

void sfxStartup_t(CExceptionContext &ec, INDEX iAPI) {
  if (iAPI < 0 || iAPI >= SFX_API_COUNT) {
    ec.SetErrorF("Unknown sound API %1.", iAPI);
    return;
  }
  sfxShutdown();
  sfx_pBackend = new CSilentSoundBackend;
}

void sfxShutdown(void) {
  memDeleteObject(sfx_pBackend);
  sfx_pBackend = nullptr;
}
