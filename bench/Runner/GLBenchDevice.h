#pragma once
// The GL device of the benchmarks: one main window under SDL's offscreen
// driver (Mesa's llvmpipe), made once for every case that needs it.

class CGfxDeviceOGL;
class CWorld;

// Null when no GL device could be made.
CGfxDeviceOGL *benchGLDevice(void);

// The GL device with what drawing models through the renderer needs: the
// file system, the program sources and standard programs, the renderer and
// depth-shader services and the canvas and vertex-buffer pools, with the
// reflection of the engine and the shaders (and of extra modules named).
// Null when no device could be made.
CGfxDeviceOGL *benchStartModelRendering(const char *strExtraModule = nullptr);
// A new world (rendering grid of 8 levels over 1024 m) made current, with no
// script interface.
CWorld *benchNewCurrentWorld(void);

// After a case drew with GL calls of its own: the device binds its
// programs, vertex layout and buffers again and resets its state.
void benchGiveBackGLDevice(CGfxDeviceOGL *pgd);

// The start of a hand-written GL case: a new vertex array bound, with a new
// vertex buffer bound as GL_ARRAY_BUFFER and a new index buffer as
// GL_ELEMENT_ARRAY_BUFFER (their storage is the case's to give).
void benchBeginRawGL(unsigned int &uiVAO, unsigned int &uiVBO, unsigned int &uiIBO);

// A vertex of the device's simple textured program as a hand-written case
// streams it: position, texture coordinates (three each) and a BGRA colour.
struct SBenchScreenVertex {
  float sv_afPos[3];
  float sv_afTex[3];
  unsigned int sv_col;
};
// benchBeginRawGL for screen quads: a streamed vertex buffer of the bytes
// given in the layout of SBenchScreenVertex, one quad's six indices, texture
// unit 0 active and translucent blending on.
void benchBeginRawScreenQuads(unsigned int &uiVAO, unsigned int &uiVBO, unsigned int &uiIBO, long slRingBytes);

// The end of a hand-written GL case: unbinds and deletes its vertex array
// and its two buffers, then gives the device back.
void benchEndRawGL(CGfxDeviceOGL *pgd, unsigned int uiVAO, unsigned int uiVBO, unsigned int uiIBO);

// The register files of a hand-written GL case: a uniform buffer per file,
// filled with the device's registers as they stand and bound where the
// device's programs read that file, so the case can write them as a plain
// GL loop would (glBufferSubData) while drawing with the device's programs;
// the pixel files are plain uniforms of the pixel program.
struct SBenchRawRegisters {
  CGfxDeviceOGL *rr_pgd = nullptr;
  unsigned int rr_auiBuffers[8] = {};
  void Bind(CGfxDeviceOGL *pgd);
  // Pixel registers from register 0 on: uniforms of the pixel program the
  // device bound last, set as a plain GL loop sets them.
  void SetPixelRegisters(const float *pf, int ctRegisters);
  // Deletes the buffers (before the device is given back).
  void Release(void);
};

// Writes the vertices into the bound GL_ARRAY_BUFFER of slRing bytes at
// slWrite (starting over, with the buffer orphaned, when they do not fit),
// unsynchronised as a hand-written streaming loop would, and moves slWrite
// past them. Returns the base vertex of vertices of ctStride bytes.
int benchStreamVertices(long &slWrite, long slRing, const void *pv, long ctBytes, long ctStride);

// A benchmark scene made once for every case that shares it: null when its
// Start() failed (the cases then skip).
template<class Scene> Scene *benchSceneOnce(void) {
  static Scene *pScene = nullptr;
  static bool bTried = false;
  if (!bTried) {
    bTried = true;
    pScene = new Scene;
    if (!pScene->Start()) {
      delete pScene;
      pScene = nullptr;
    }
  }
  return pScene;
}
