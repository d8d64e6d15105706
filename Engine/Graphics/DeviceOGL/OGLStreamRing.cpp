/*
 * Moves a write cursor through a GL buffer of equal parts and hands back byte offsets for the
 * caller to bind. Write aligns the cursor and calls NextPart itself when the bytes do not fit, so
 * the part can change in the middle of a frame. NextPart leaves a fence on the part it quits and
 * waits for the one it enters. Create begins with Release, and all three raise sr_ulEntered, which
 * tells holders of older offsets that these are stale.
 */
#include "Engine/Graphics/DeviceOGL/OGLStreamRing.h"
#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include <cstring>

BOOL COGLStreamRing::Create(CGfxDeviceOGL *pgd, SLONG slPartSize, INDEX ctParts, SLONG slAlign, BOOL bPersistent) {
  Release(pgd);
  if (slPartSize < 1 || ctParts < 1 || slAlign < 1) return FALSE;
  sr_slAlign = slAlign;
  // Rounding the part size up keeps the start of each part aligned as well: 1000 bytes at
  // alignment 256 become 1024.
  sr_slPartSize = (slPartSize + slAlign - 1) / slAlign * slAlign;
  const GLsizeiptr slSize = (GLsizeiptr)sr_slPartSize * ctParts;
  COGLTimer t(pgd);
  // Errors left by earlier calls are drained, so the checks below see only this method's own.
  while (glGetError() != GL_NO_ERROR) {
  }
  glGenBuffers(1, &sr_uiBuffer);
  glBindBuffer(GL_COPY_WRITE_BUFFER, sr_uiBuffer);
  if (bPersistent) {
    const GLbitfield bits = GL_MAP_WRITE_BIT | GL_MAP_PERSISTENT_BIT | GL_MAP_COHERENT_BIT;
    glBufferStorage(GL_COPY_WRITE_BUFFER, slSize, nullptr, bits);
    if (glGetError() == GL_NO_ERROR) sr_pubMapped = (UBYTE *)glMapBufferRange(GL_COPY_WRITE_BUFFER, 0, slSize, bits);
  } else {
    glBufferData(GL_COPY_WRITE_BUFFER, slSize, nullptr, GL_STREAM_DRAW);
  }
  if (glGetError() != GL_NO_ERROR || (bPersistent && sr_pubMapped == nullptr)) {
    glDeleteBuffers(1, &sr_uiBuffer);
    sr_uiBuffer = 0;
    sr_pubMapped = nullptr;
    return FALSE;
  }
  pgd->ogl_ctLiveObjects++;
  sr_asyFences.assign((size_t)ctParts, nullptr);
  sr_iPart = 0;
  sr_slWrite = 0;
  sr_ulEntered++;
  return TRUE;
}

void COGLStreamRing::Release(CGfxDeviceOGL *pgd) {
  sr_ulEntered++;
  if (sr_uiBuffer == 0 && sr_asyFences.empty()) return;
  COGLTimer t(pgd);
  for (GLsync &sy : sr_asyFences) {
    if (sy != nullptr) glDeleteSync(sy);
    sy = nullptr;
  }
  sr_asyFences.clear();
  if (sr_uiBuffer != 0) {
    // Deleting a buffer unmaps it.
    glDeleteBuffers(1, &sr_uiBuffer);
    pgd->ogl_ctLiveObjects--;
    pgd->ogl_ulBufferGeneration++;
  }
  sr_uiBuffer = 0;
  sr_pubMapped = nullptr;
  sr_slPartSize = 0;
  sr_iPart = 0;
  sr_slWrite = 0;
}

void COGLStreamRing::NextPart(CGfxDeviceOGL *pgd) {
  if (sr_asyFences.empty()) return;
  COGLTimer t(pgd);
  GLsync &syLeft = sr_asyFences[(size_t)sr_iPart];
  if (syLeft != nullptr) glDeleteSync(syLeft);
  // A part that took no bytes gets no fence, as no draw reads it this round.
  syLeft = sr_slWrite > 0 ? glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0) : nullptr;
  sr_iPart = (sr_iPart + 1) % (INDEX)sr_asyFences.size();
  GLsync &syEntered = sr_asyFences[(size_t)sr_iPart];
  if (syEntered != nullptr) {
    // Each wait lasts up to a second and is repeated on a timeout alone. With a single part this
    // is the fence made just above.
    while (glClientWaitSync(syEntered, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ULL) == GL_TIMEOUT_EXPIRED) {
    }
    glDeleteSync(syEntered);
    syEntered = nullptr;
  }
  sr_slWrite = 0;
  sr_ulEntered++;
}

SLONG COGLStreamRing::Write(CGfxDeviceOGL *pgd, const void *pv, SLONG slBytes) {
  if (sr_uiBuffer == 0 || slBytes < 1 || slBytes > sr_slPartSize) return -1;
  SLONG slStart = (sr_slWrite + sr_slAlign - 1) / sr_slAlign * sr_slAlign;
  // With alignment 256, a part of 1024 and sr_slWrite at 300, the start is 512; 600 bytes would
  // end at 1112, so they open the next part.
  if (slStart + slBytes > sr_slPartSize) {
    NextPart(pgd);
    sr_ctOverflows++;
    slStart = 0;
  }
  const SLONG slOffset = sr_iPart * sr_slPartSize + slStart;
  if (sr_pubMapped != nullptr) {
    memcpy(sr_pubMapped + slOffset, pv, (size_t)slBytes);
  } else {
    // The range is new to this part's round: nothing queued reads it.
    COGLTimer t(pgd);
    glBindBuffer(GL_COPY_WRITE_BUFFER, sr_uiBuffer);
    const GLbitfield bits = GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT;
    void *pvDst = glMapBufferRange(GL_COPY_WRITE_BUFFER, slOffset, slBytes, bits);
    if (pvDst == nullptr) return -1;
    memcpy(pvDst, pv, (size_t)slBytes);
    glUnmapBuffer(GL_COPY_WRITE_BUFFER);
  }
  sr_slWrite = slStart + slBytes;
  return slOffset;
}
