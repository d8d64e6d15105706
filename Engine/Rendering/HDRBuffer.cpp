#include "Engine/Rendering/HDRBuffer.h"

// Read and lent on the main thread only.
static CDrawPort *_pdpHDRBuffer = nullptr;

CDrawPort *renGetHDRBufferDrawPort(void) { return _pdpHDRBuffer; }

void renSetHDRBufferDrawPortForTests(CDrawPort *pdp) { _pdpHDRBuffer = pdp; }
