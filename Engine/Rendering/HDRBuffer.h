#pragma once
// The scene renderer's HDR result target, the picture that HDR screenshots
// take. The scene renderer does not draw into one yet, so there is none
// unless a test lends a canvas of its own.

class CDrawPort;

// The draw port of the HDR result target; null while there is none.
CDrawPort *renGetHDRBufferDrawPort(void);
// Lends the draw port that renGetHDRBufferDrawPort gives (null takes it
// back). For tests only.
void renSetHDRBufferDrawPortForTests(CDrawPort *pdp);
