#pragma once
// Shared by the entry points that draw geometry from the input: a reader of
// little-endian values that gives zeros past the end, and a shader that
// reads every byte of every stream it is given, as a device would, so that
// a stream reaching outside its buffer is caught.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Shader.h"
#include <cstdint>

class CFuzzBytes {
public:
  const uint8_t *fb_pub;
  size_t fb_ct;
  // The next ctBytes bytes as a little-endian value.
  ULONG Read(INDEX ctBytes) {
    ULONG ul = 0;
    for (INDEX i = 0; i < ctBytes; i++) {
      const ULONG ulByte = fb_ct > 0 ? *fb_pub : 0;
      if (fb_ct > 0) fb_pub++, fb_ct--;
      ul |= ulByte << (8 * i);
    }
    return ul;
  }
};

class CStreamReadingFuzzShader : public CShader {
public:
  CStreamReadingFuzzShader() { sh_psapPrototype = shaObtainArgsPrototype<CDummyShaderArgs>(); }
  INDEX Render(CShaderArgs *, ULONG) override {
    FUZZ_CHECK(shaIsStreamSet(SHA_INDEX) && shaIsStreamSet(SHA_POSITION));
    ULONG ulSum = 0;
    for (INDEX iChannel = SHA_CHANNEL_MIN; iChannel <= SHA_CHANNEL_MAX; iChannel++) {
      if (!shaIsStreamSet(iChannel)) continue;
      const SShaderStream &ss = *shaGetStream(iChannel);
      FUZZ_CHECK(ss.ss_iBuffer != 0);
      FUZZ_CHECK(ss.ss_ctSize > 0 && (UQUAD)ss.ss_ulOffset + (UQUAD)ss.ss_ctSize <= gfxGetBufferSize(ss.ss_iBuffer));
      const UBYTE *pub = (const UBYTE *)gfx_pGfxDevice->LockBuffer(ss.ss_iBuffer, GFX_READ, 0, 0);
      FUZZ_CHECK(pub != nullptr);
      for (INDEX i = 0; i < ss.ss_ctSize; i++) ulSum += pub[ss.ss_ulOffset + (ULONG)i];
      gfx_pGfxDevice->UnlockBuffer(ss.ss_iBuffer);
      shaBindStream(iChannel, iChannel);
    }
    CheckDrawState();
    shaDrawPrimitives();
    srfs_ulSink = ulSum;
    return 1;
  }
  // Further checks of the entry point before the draw.
  virtual void CheckDrawState(void) {}

private:
  volatile ULONG srfs_ulSink = 0;
};
