#pragma once
// A GL buffer that data streamed per draw are appended to. It is made once
// and never reallocated or orphaned: it is cut into as many parts as frames
// may be in flight, one part takes the writes of a frame (or of as much of it
// as fits), a part is fenced when the writer leaves it, and a part is written
// again only after its fence has passed. Where the context offers buffer
// storage the buffer stays mapped (persistent and coherent) and a write is a
// plain copy; elsewhere each write maps its own range unsynchronised.
//
//   COGLStreamRing sr;
//   sr.Create(pgd, 1 << 20, 3, 256, TRUE);
//   const SLONG sl = sr.Write(pgd, pv, ctBytes);   // -1: larger than a part
//   glBindBufferRange(GL_UNIFORM_BUFFER, 0, sr.sr_uiBuffer, sl, ctBytes);
//   sr.NextPart(pgd);                              // at the end of a frame
//   sr.Release(pgd);

#include "Engine/Base/Types.h"
#include <epoxy/gl.h>
#include <vector>

class CGfxDeviceOGL;

class COGLStreamRing {
public:
  GLuint sr_uiBuffer = 0;
  SLONG sr_slPartSize = 0;
  SLONG sr_slAlign = 16;  // offsets handed out are multiples of it
  INDEX sr_iPart = 0;     // the part written now
  SLONG sr_slWrite = 0;   // the next free byte of that part
  UBYTE *sr_pubMapped = nullptr;  // the persistent mapping of the whole buffer, or null
  std::vector<GLsync> sr_asyFences;  // per part; null when nothing of it is in flight
  // Raised whenever a part is entered: ranges handed out before may be
  // written over from then on, so whoever keeps one bound writes it again.
  ULONG sr_ulEntered = 1;
  // Parts entered because the current one was full (not at a frame's end).
  ULONG sr_ctOverflows = 0;

  COGLStreamRing() = default;
  COGLStreamRing(const COGLStreamRing &) = delete;
  COGLStreamRing &operator=(const COGLStreamRing &) = delete;
  ~COGLStreamRing() = default;

  // Makes the buffer: ctParts parts of slPartSize bytes (rounded up to the
  // alignment), persistently mapped when bPersistent asks for it and the
  // context can. FALSE when GL could not make it.
  BOOL Create(CGfxDeviceOGL *pgd, SLONG slPartSize, INDEX ctParts, SLONG slAlign, BOOL bPersistent);
  void Release(CGfxDeviceOGL *pgd);
  BOOL IsPersistent(void) const { return sr_pubMapped != nullptr; }
  INDEX GetPartCount(void) const { return (INDEX)sr_asyFences.size(); }

  // Copies the bytes to the next aligned offset of the current part, going
  // on to the next part when they do not fit; the offset in the buffer, or
  // -1 when nothing was written (no buffer, or more bytes than a part holds).
  SLONG Write(CGfxDeviceOGL *pgd, const void *pv, SLONG slBytes);
  // Fences the current part and enters the next one, waiting for the draws
  // that read it last to finish.
  void NextPart(CGfxDeviceOGL *pgd);
};
