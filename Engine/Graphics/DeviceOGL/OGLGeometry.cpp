// Geometry of the GL device: buffer objects, the ring of common vertex
// buffers that data from memory is copied into, the two common index
// buffers, the quad index buffer, vertex layouts and the draws.

#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Graphics/Device/GfxStatistics.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/DeviceOGL/OGLLosers.h"
#include <algorithm>
#include <cstring>

// The record behind the void pointers that CreateBufferObject returns, freed by
// DeleteBufferObject. The size is the one after rounding, and locks and stream lengths are
// measured against it.
struct SOGLBuffer {
  GLuint ob_uiName = 0;
  SLONG ob_slSize = 0;
  GLenum ob_eTarget = GL_ARRAY_BUFFER;
};

// ---- Buffer objects ----

void *CGfxDeviceOGL::CreateBufferObject(SLONG slSize, GfxBufferType gbt, GfxUsageType gut) {
  if (slSize < 1 || ogl_bLost) return nullptr;
  // GFX_UNDEFINED as the usage marks a vertex buffer. Index buffers other than GFX_ULONG are
  // rounded up to four bytes, so three 16-bit indices of 6 bytes take 8.
  if (gut != GFX_UNDEFINED && gut != GFX_ULONG) slSize = (slSize + 3) & ~3;
  SOGLBuffer *pob = new SOGLBuffer;
  pob->ob_slSize = slSize;
  pob->ob_eTarget = gut == GFX_UNDEFINED ? GL_ARRAY_BUFFER : GL_ELEMENT_ARRAY_BUFFER;
  COGLTimer t(this);
  while (glGetError() != GL_NO_ERROR) {
  }
  glGenBuffers(1, &pob->ob_uiName);
  // The copy target is used because binding an element buffer would change the vertex array that
  // is bound at the moment.
  glBindBuffer(GL_COPY_WRITE_BUFFER, pob->ob_uiName);
  glBufferData(GL_COPY_WRITE_BUFFER, slSize, nullptr, gbt == GFX_STATIC ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
  if (glGetError() != GL_NO_ERROR) {
    glDeleteBuffers(1, &pob->ob_uiName);
    delete pob;
    ReportOutOfMemory("CreateStaticVertexBuffer");
    return nullptr;
  }
  ogl_ctLiveObjects++;
  return pob;
}

// Everything that still names the buffer is forgotten before the name is deleted, since GL may
// give the same name to the next buffer. The pointer is invalid afterwards; null is accepted and
// ignored.
void CGfxDeviceOGL::DeleteBufferObject(void *pvObject, GfxUsageType gut) {
  SOGLBuffer *pob = (SOGLBuffer *)pvObject;
  if (pob == nullptr) return;
  if (gut == GFX_UNDEFINED) {
    for (INDEX i = 0; i < OGL_MAX_STREAMS; i++) {
      SStream &st = ogl_astStreams[i];
      // Device buffers are recorded with a source above zero. Ring buffers are stored as the
      // complement of their number (ring 0 as -1, ring 2 as -3), so the sign tells them apart.
      if (st.st_iSource > 0 && st.st_uiBuffer == pob->ob_uiName) {
        st = SStream();
        gd_uqStreamFormats &= ~(0xFULL << (4 * i));
      }
    }
  } else if (ogl_uiIndexBuffer == pob->ob_uiName) {
    ogl_uiIndexBuffer = 0;
    ogl_ctIndices = 0;
  }
  OGL_CALL(glDeleteBuffers(1, &pob->ob_uiName));
  ogl_ctLiveObjects--;
  ogl_ulBufferGeneration++;
  delete pob;
}

void *CGfxDeviceOGL::LockBufferObject(void *pvObject, BOOL, GfxAccessType gat, SLONG slOffset, SLONG slSize) {
  SOGLBuffer *pob = (SOGLBuffer *)pvObject;
  if (pob == nullptr || slOffset < 0 || slOffset > pob->ob_slSize) return nullptr;
  // A lost context may still give its buffers back to be read before the
  // restart; writing waits for the new context.
  if (ogl_bLost && gat != GFX_READ) return nullptr;
  // A size of zero, or one too long, means up to the end: in a buffer of 100 bytes, offset 40 with
  // size 80 maps 60. An offset equal to the size leaves nothing and gives null.
  if (slSize <= 0 || slSize > pob->ob_slSize - slOffset) slSize = pob->ob_slSize - slOffset;
  if (slSize <= 0) return nullptr;
  GLbitfield bits = 0;
  if (gat & GFX_READ) bits |= GL_MAP_READ_BIT;
  if (gat & (GFX_WRITE | GFX_SAFEWRITE)) bits |= GL_MAP_WRITE_BIT;
  // With this bit the driver does not wait for draws that still read the buffer, so the caller
  // must write only to ranges that no pending draw uses.
  if (gat & GFX_SAFEWRITE) bits |= GL_MAP_UNSYNCHRONIZED_BIT;
  if (bits == 0) bits = GL_MAP_READ_BIT | GL_MAP_WRITE_BIT;
  COGLTimer t(this);
  glBindBuffer(GL_COPY_WRITE_BUFFER, pob->ob_uiName);
  return glMapBufferRange(GL_COPY_WRITE_BUFFER, slOffset, slSize, bits);
}

void CGfxDeviceOGL::UnlockBufferObject(void *pvObject, BOOL) {
  SOGLBuffer *pob = (SOGLBuffer *)pvObject;
  if (pob == nullptr) return;
  COGLTimer t(this);
  // Other calls use the copy target too, so the buffer is bound again here instead of relying on
  // the binding that the lock left.
  glBindBuffer(GL_COPY_WRITE_BUFFER, pob->ob_uiName);
  glUnmapBuffer(GL_COPY_WRITE_BUFFER);
}

SQUAD CGfxDeviceOGL::GetDynamicGeometryPoolSize(void) { return (SQUAD)ogl_auiRing.size() * ogl_slRingSize; }

// ---- Shared buffers ----

// Makes a GL buffer of the size into the place, with a loser that makes it
// again after a reset; FALSE (reported) when GL is out of memory.
static BOOL MakeSharedBuffer(CGfxDeviceOGL *pgd, GLuint &uiPlace, SLONG slSize, const char *strLabel) {
  // The loser is registered first because its Restore does the making, now and after a reset. It
  // keeps the address of the place, so the variable, or the vector that holds it, must not move
  // while the buffer lives.
  pgd->AddLoser(new COGLBufferLoser(pgd, &uiPlace, slSize));
  if (pgd->ogl_aplLosers.back()->Restore()) return TRUE;
  pgd->RemoveLoser(&uiPlace);
  pgd->ReportOutOfMemory(strLabel);
  return FALSE;
}

static void ReleaseSharedBuffer(CGfxDeviceOGL *pgd, GLuint &uiPlace) {
  if (uiPlace == 0) return;
  // The loser goes first; left in the list, it would make the buffer again at the next reset.
  pgd->RemoveLoser(&uiPlace);
  COGLTimer t(pgd);
  glDeleteBuffers(1, &uiPlace);
  pgd->ogl_ctLiveObjects--;
  pgd->ogl_ulBufferGeneration++;
  uiPlace = 0;
}

// Zero releases the whole ring. A positive size can only grow it, and a ring already that large is
// left alone. Growing throws the contents away, so streams written earlier must be written again
// through RebindStreams.
void CGfxDeviceOGL::ResizeRing(SLONG slSize) {
  if (slSize != 0 && ogl_slRingSize >= slSize) return;
  // A new round makes IsStreamedAgain reject all kept copies, whose offsets point into buffers
  // that are about to go.
  ogl_ulStreamRound++;
  for (GLuint &ui : ogl_auiRing) {
    if (ui == 0) continue;
    gfxCountMemory(-(SQUAD)ogl_slRingSize);
    ReleaseSharedBuffer(this, ui);
  }
  // Draw numbers start at 0 and count up, so -1 marks a buffer that no draw has written to.
  for (INDEX &i : ogl_aiRingStamps) i = -1;
  for (SStream &st : ogl_astStreams) {
    // Only the GL name is dropped. The stream keeps its memory address and length, from which
    // RebindStreams can write it again.
    if (st.st_iSource < 0) st.st_uiBuffer = 0;
  }
  if (ogl_bLost) return;
  if (slSize <= 0) {
    ogl_slRingSize = 0;
  } else {
    ogl_slRingSize = std::max(ogl_slRingSize, slSize);
    for (GLuint &ui : ogl_auiRing) {
      if (MakeSharedBuffer(this, ui, ogl_slRingSize, "SetupCommonVertexArray")) gfxCountMemory(ogl_slRingSize);
    }
  }
  ogl_slRingWrite = 0;
  ogl_iRingCurrent = 0;
}

// Buffer 0 holds 16-bit and buffer 1 holds 32-bit indices. As with the ring, zero releases, a
// positive size only grows, and the contents are lost. If GL has no memory the name stays zero,
// and PutIndices then writes nothing.
void CGfxDeviceOGL::ResizeIndexBuffer(INDEX iWhich, SLONG slSize) {
  if (slSize > 0 && ogl_aslIndexSize[iWhich] >= slSize) return;
  ogl_ulStreamRound++;
  if (ogl_auiIndexBuffers[iWhich] != 0) {
    gfxCountMemory(-(SQUAD)ogl_aslIndexSize[iWhich]);
    // The current index buffer may be this one, and its name must not outlive it.
    // SetIndicesFromMemory reads the new name after its data are written.
    if (ogl_uiIndexBuffer == ogl_auiIndexBuffers[iWhich]) ogl_uiIndexBuffer = 0;
    ReleaseSharedBuffer(this, ogl_auiIndexBuffers[iWhich]);
  }
  if (ogl_bLost) return;
  if (slSize <= 0) {
    ogl_aslIndexSize[iWhich] = 0;
    ogl_aslIndexWrite[iWhich] = 0;
    return;
  }
  ogl_aslIndexSize[iWhich] = std::max(ogl_aslIndexSize[iWhich], slSize);
  if (MakeSharedBuffer(this, ogl_auiIndexBuffers[iWhich], ogl_aslIndexSize[iWhich], "SetupCommonIndexArray")) {
    gfxCountMemory(ogl_aslIndexSize[iWhich]);
  }
  ogl_aslIndexWrite[iWhich] = 0;
}

// The old buffers must have been released before this call: the ring's names are overwritten with
// zeros here, and the quad buffer's name is replaced.
void CGfxDeviceOGL::SetupSharedBuffers(void) {
  for (SStream &st : ogl_astStreams) st = SStream();
  ogl_iDrawCounter = 0;
  ogl_slRingSinceReset = 0;
  ogl_slProtectedOffset = 0;
  ogl_slSavedOffset = 0;
  ogl_iProtectedBuffer = -1;
  ogl_iSavedBuffer = -1;
  ogl_ctInstances = 0;
  // At least two buffers are kept, so that a full one can be left to its pending draws while
  // writing goes on in another.
  d3d_ctCommonVertexBuffers = std::clamp<INDEX>(d3d_ctCommonVertexBuffers, 2, 8);
  d3d_iCommonVertexBuffersSize = std::clamp<INDEX>(d3d_iCommonVertexBuffersSize, 256, 8192);
  // The setting is the kilobytes of the whole ring, shared out and rounded up to 128 bytes. For
  // example, 1024 KB over 3 buffers is 349525 bytes each, which becomes 349568.
  const SLONG slSize = ((SLONG)d3d_iCommonVertexBuffersSize * 1024 / d3d_ctCommonVertexBuffers + 127) & ~127;
  ogl_auiRing.assign((size_t)d3d_ctCommonVertexBuffers, 0);
  ogl_aiRingStamps.assign((size_t)d3d_ctCommonVertexBuffers, -1);
  // The size has to be zero here, or ResizeRing would find the ring large enough and return
  // without making the buffers.
  ogl_slRingSize = 0;
  ResizeRing(slSize);
  ResizeIndexBuffer(0, 0x4000);
  ResizeIndexBuffer(1, 0x8000);
  // The quad index buffer: for quad q the indices 4q+1, 4q+2, 4q, 4q, 4q+2, 4q+3.
  std::vector<UWORD> auw((size_t)OGL_QUAD_CHUNK * 6);
  // Quad 1 gets the indices 5, 6, 4, 4, 6, 7. The highest index is 4 * OGL_QUAD_CHUNK - 1 and must
  // fit into a UWORD, which limits the chunk to 16384 quads.
  for (INDEX q = 0; q < OGL_QUAD_CHUNK; q++) {
    const UWORD uw = (UWORD)(4 * q);
    const UWORD auwQuad[6] = {(UWORD)(uw + 1), (UWORD)(uw + 2), uw, uw, (UWORD)(uw + 2), (UWORD)(uw + 3)};
    memcpy(&auw[(size_t)q * 6], auwQuad, sizeof(auwQuad));
  }
  COGLTimer t(this);
  // This buffer has no loser; it is renewed by calling ReleaseSharedBuffers and this function in
  // turn, as ResetDevice does.
  glGenBuffers(1, &ogl_uiQuadIndices);
  ogl_ctLiveObjects++;
  glBindBuffer(GL_COPY_WRITE_BUFFER, ogl_uiQuadIndices);
  glBufferData(GL_COPY_WRITE_BUFFER, (GLsizeiptr)(auw.size() * 2), auw.data(), GL_STATIC_DRAW);
  gfxCountMemory((SQUAD)auw.size() * 2);
  ogl_uiIndexBuffer = 0;
  ogl_uqBoundLayout = ~0ULL;
}

void CGfxDeviceOGL::ReleaseSharedBuffers(void) {
  ogl_ctInstances = 0;
  ResizeRing(0);
  ResizeIndexBuffer(0, 0);
  ResizeIndexBuffer(1, 0);
  COGLTimer t(this);
  if (ogl_uiQuadIndices != 0) {
    glDeleteBuffers(1, &ogl_uiQuadIndices);
    ogl_ctLiveObjects--;
    ogl_ulBufferGeneration++;
    // Six indices of two bytes make 12 bytes for a quad, the same amount that was counted in at
    // setup.
    gfxCountMemory(-(SQUAD)OGL_QUAD_CHUNK * 12);
    ogl_uiQuadIndices = 0;
  }
  // The vertex arrays refer to the buffers just deleted, so they go too. ogl_pvaBound points into
  // the map and has to be cleared along with it.
  glBindVertexArray(0);
  for (auto &it : ogl_mapVertexArrays) {
    glDeleteVertexArrays(1, &it.second.va_uiName);
    ogl_ctLiveObjects--;
  }
  ogl_mapVertexArrays.clear();
  ogl_uqBoundLayout = ~0ULL;
  ogl_pvaBound = nullptr;
}

// ---- The ring ----

SLONG CGfxDeviceOGL::PutVertices(const void *pv, SLONG n) {
  // Copies n bytes into the ring and returns their byte offset in the current buffer. The call may
  // move to another buffer or replace the whole ring, so callers read ogl_iRingCurrent and the
  // buffer's name only afterwards.
  if (ogl_bLost || ogl_auiRing.empty() || ogl_slRingSize <= 0) return 0;
  const INDEX ct = (INDEX)ogl_auiRing.size();
  SLONG slSkipped = 0;
  BOOL bWrapped = FALSE;
  BOOL bUnsynchronized = FALSE;
  // If the current buffer was already written for this draw, the place that ResetStreams saved
  // becomes the protected one, and data from there on may still be needed. Otherwise nothing is
  // protected.
  auto Protect = [&]() {
    if (ogl_aiRingStamps[(size_t)ogl_iRingCurrent] == ogl_iDrawCounter) {
      ogl_iProtectedBuffer = ogl_iSavedBuffer;
      ogl_slProtectedOffset = ogl_slSavedOffset;
    } else {
      ogl_iProtectedBuffer = -1;
      ogl_slProtectedOffset = 0;
    }
  };
  // Data that would exactly fill the buffer move on as well: with size 1000, position 900 and 100
  // bytes, the tail of 100 is skipped and writing starts at 0 of the next buffer.
  if (ogl_slRingWrite + n >= ogl_slRingSize) {
    slSkipped = ogl_slRingSize - ogl_slRingWrite;
    ogl_ulStreamRound++;
    ogl_iRingCurrent = (ogl_iRingCurrent + 1) % ct;
    ogl_slRingWrite = 0;
    bWrapped = TRUE;
    // This is decided against the old protected place, before Protect replaces it: no wait is
    // needed if the new data end at or before that offset.
    bUnsynchronized = ogl_iRingCurrent == ogl_iProtectedBuffer && (ogl_slProtectedOffset < 0 || n <= ogl_slProtectedOffset);
    Protect();
  }
  // The sum counts what was written since the last full ResetStreams, with skipped tails, and must
  // fit into one buffer. With size 1000, 700 written, 100 skipped and 400 to come, 1200 is too
  // much and each buffer grows to 1350.
  if (ogl_slRingSinceReset + slSkipped + n > ogl_slRingSize) {
    const SLONG slNew = (SLONG)(((SQUAD)ogl_slRingSinceReset + slSkipped + n) * 9 / 8);
    conInfo("GfxOGL: Resizing common vertex buffers from %1MB to %2MB.\n",
            CString::PrintF("%1", (FLOAT)(ct * (DOUBLE)ogl_slRingSize / 1048576.0)),
            CString::PrintF("%1", (FLOAT)(ct * (DOUBLE)slNew / 1048576.0)));
    // The count is cleared before RebindStreams, which calls this function again for each stream
    // in use and counts its bytes anew. With the old sum left in, those calls would ask to grow
    // again.
    ogl_slRingSinceReset = 0;
    slSkipped = 0;
    ResizeRing(slNew);
    RebindStreams();
    // Rebinding has moved the write position, so the room for the new data is tested once more.
    if (ogl_slRingWrite + n >= ogl_slRingSize) {
      ogl_ulStreamRound++;
      ogl_iRingCurrent = (ogl_iRingCurrent + 1) % ct;
      ogl_slRingWrite = 0;
      bWrapped = TRUE;
      bUnsynchronized = ogl_iRingCurrent == ogl_iProtectedBuffer;
    }
  }
  if (ogl_iRingCurrent == ogl_iProtectedBuffer && ogl_slRingWrite <= ogl_slProtectedOffset &&
      ogl_slRingWrite + n > ogl_slProtectedOffset) {
    bUnsynchronized = FALSE;
    Protect();
  } else if (!bWrapped) {
    bUnsynchronized = TRUE;
  }
  // Later calls judge by this sum and by the stamp whether the data of one draw still fit and
  // which buffer holds them.
  ogl_slRingSinceReset += slSkipped + n;
  ogl_aiRingStamps[(size_t)ogl_iRingCurrent] = ogl_iDrawCounter;
  const SLONG slOffset = ogl_slRingWrite;
  // GL refuses to map zero bytes, so an empty piece only gets an offset.
  if (n > 0 && ogl_slRingWrite + n <= ogl_slRingSize) {
    COGLTimer t(this);
    glBindBuffer(GL_ARRAY_BUFFER, ogl_auiRing[(size_t)ogl_iRingCurrent]);
    // Appending behind data still to be drawn needs no wait; a write that
    // may overlap it waits for the driver.
    const GLbitfield bits = GL_MAP_WRITE_BIT | (bUnsynchronized ? GL_MAP_UNSYNCHRONIZED_BIT : 0);
    void *pvDst = glMapBufferRange(GL_ARRAY_BUFFER, ogl_slRingWrite, n, bits);
    if (pvDst != nullptr) {
      memcpy(pvDst, pv, (size_t)n);
      glUnmapBuffer(GL_ARRAY_BUFFER);
    }
  }
  ogl_slRingWrite += n;
  return slOffset;
}

// Writes the streams in use that came from memory into the ring again after it was replaced.
// Memory given to SetStreamFromMemory must therefore stay readable as long as its stream has a
// format, not just during that call.
void CGfxDeviceOGL::RebindStreams(void) {
  const UQUAD uqFormats = gd_uqStreamFormats;
  for (INDEX i = 0; i < OGL_MAX_STREAMS; i++) {
    SStream &st = ogl_astStreams[i];
    const GfxUsageType gut = (GfxUsageType)((uqFormats >> (4 * i)) & 0xF);
    if (gut != GFX_UNDEFINED && st.st_iSource < 0 && st.st_pvAddress != nullptr) {
      const SLONG slOffset = PutVertices(st.st_pvAddress, st.st_slBytes);
      st.st_iSource = ~ogl_iRingCurrent;
      st.st_uiBuffer = ogl_auiRing[(size_t)ogl_iRingCurrent];
      st.st_slOffset = slOffset;
    } else if (gut == GFX_UNDEFINED && st.st_iSource != 0) {
      st = SStream();
    }
  }
  gd_uqStreamFormats = uqFormats;
}

// Returns the position as a count of indices, not of bytes. Each buffer holds one index width
// only, so its write offset is always a multiple of that width and the division is exact.
INDEX CGfxDeviceOGL::PutIndices(const void *pv, INDEX ctIndices, BOOL b32) {
  if (ogl_bLost) return 0;
  const INDEX iWhich = b32 ? 1 : 0;
  const SLONG slBytes = ctIndices * (b32 ? 4 : 2);
  BOOL bInvalidate = FALSE;
  // At the end of the buffer writing starts over at 0. The new round voids the kept copies that
  // are about to be overwritten, and invalidating lets the driver keep the old storage for draws
  // still pending.
  if (ogl_aslIndexWrite[iWhich] + slBytes >= ogl_aslIndexSize[iWhich]) {
    ogl_aslIndexWrite[iWhich] = 0;
    ogl_ulStreamRound++;
    bInvalidate = TRUE;
    if (ogl_aslIndexSize[iWhich] < slBytes) {
      // A quarter is added to the need, so 40000 bytes of indices give a buffer of 50000.
      const SLONG slNew = (SLONG)((SQUAD)slBytes * 5 / 4);
      conInfo("GfxOGL: Resizing common index buffer from %1MB to %2MB.\n",
              CString::PrintF("%1", (FLOAT)(ogl_aslIndexSize[iWhich] / 1048576.0)),
              CString::PrintF("%1", (FLOAT)(slNew / 1048576.0)));
      ResizeIndexBuffer(iWhich, slNew);
    }
  }
  const SLONG slOffset = ogl_aslIndexWrite[iWhich];
  if (ogl_auiIndexBuffers[iWhich] != 0 && slOffset + slBytes <= ogl_aslIndexSize[iWhich]) {
    COGLTimer t(this);
    glBindBuffer(GL_COPY_WRITE_BUFFER, ogl_auiIndexBuffers[iWhich]);
    const GLbitfield bits = GL_MAP_WRITE_BIT | (bInvalidate ? GL_MAP_INVALIDATE_BUFFER_BIT : GL_MAP_UNSYNCHRONIZED_BIT);
    void *pvDst = glMapBufferRange(GL_COPY_WRITE_BUFFER, slOffset, slBytes, bits);
    if (pvDst != nullptr) {
      memcpy(pvDst, pv, (size_t)slBytes);
      glUnmapBuffer(GL_COPY_WRITE_BUFFER);
    }
  }
  ogl_aslIndexWrite[iWhich] = slOffset + slBytes;
  return slOffset / (b32 ? 4 : 2);
}

// ---- Streams and indices ----

// Data given from memory are kept for comparison up to this size: beyond it
// keeping them would cost as much as writing them.
#define OGL_STREAMED_COPY_MAX 4096

// The contents are compared, not the address, so memory changed in place counts as new data. The
// round must match as well, because after a wrap or a resize the kept offset may hold something
// else.
BOOL CGfxDeviceOGL::IsStreamedAgain(const SStreamedCopy &sc, const void *pv, SLONG slBytes) const {
  return sc.sc_ulRound == ogl_ulStreamRound && (SLONG)sc.sc_aubData.size() == slBytes &&
         memcmp(sc.sc_aubData.data(), pv, (size_t)slBytes) == 0;
}

// Must follow the write, since writing may begin a new round and the copy has to carry the round
// in which its data lie. Data not kept leave an empty copy, which matches no later data.
void CGfxDeviceOGL::KeepStreamedCopy(SStreamedCopy &sc, const void *pv, SLONG slBytes, SLONG slOffset) {
  if (slBytes > OGL_STREAMED_COPY_MAX || ogl_bLost) {
    sc.sc_aubData.clear();
    sc.sc_ulRound = 0;
    return;
  }
  sc.sc_aubData.assign((const UBYTE *)pv, (const UBYTE *)pv + slBytes);
  sc.sc_slOffset = slOffset;
  sc.sc_ulRound = ogl_ulStreamRound;
}

void CGfxDeviceOGL::SetStream(INDEX iStream, INDEX iBuffer, GfxUsageType gut, SLONG slOffset, SLONG slSize,
                              INDEX iStride) {
  if (iStream < 0 || iStream >= OGL_MAX_STREAMS) return;
  SGfxBuffer *pgb = gfxGetBuffer(iBuffer);
  if (pgb == nullptr) {
    // No buffer: an offset is not an address (memory goes through
    // SetStreamFromMemory), so the stream is bound empty and draws nothing.
    SetStreamFromMemory(iStream, nullptr, gut, 0, iStride);
    return;
  }
  // The data of a dynamic buffer lie in memory, so they take the way through the ring. With 1000
  // bytes, an offset of 200 and no size given, 800 bytes are streamed.
  if (pgb->gb_ubType == GFX_DYNAMIC) {
    if (slOffset < 0 || (ULONG)slOffset > pgb->gb_ulSize) return;
    if (slSize <= 0 || (ULONG)slSize > pgb->gb_ulSize - (ULONG)slOffset) slSize = (SLONG)(pgb->gb_ulSize - slOffset);
    SetStreamFromMemory(iStream, (const UBYTE *)pgb->gb_pvObject + slOffset, gut, slSize, iStride);
    return;
  }
  const SOGLBuffer *pob = (const SOGLBuffer *)pgb->gb_pvObject;
  if (pob == nullptr) return;
  if (iStride <= 0) iStride = gfxUsageSize(gut);
  SStream &st = ogl_astStreams[iStream];
  st.st_iSource = iBuffer;
  st.st_uiBuffer = pob->ob_uiName;
  st.st_slOffset = slOffset;
  st.st_iStride = iStride;
  // The bytes from the offset to the end are what AvailableVertices counts with; an offset past
  // the end leaves zero and the draw is dropped.
  st.st_slBytes = std::max<SLONG>(0, pob->ob_slSize - slOffset);
  st.st_pvAddress = nullptr;
  // The word holds four bits of usage for each stream, so stream 2 replaces bits 8 to 11. The
  // whole word is also the key to the vertex array.
  gd_uqStreamFormats = (gd_uqStreamFormats & ~(0xFULL << (4 * iStream))) | ((UQUAD)(gut & 0xF) << (4 * iStream));
  gfxCountBoundGeometry(FALSE, (SLONG)pgb->gb_ulSize);
}

void CGfxDeviceOGL::SetStreamFromMemory(INDEX iStream, const void *pv, GfxUsageType gut, SLONG slSize, INDEX iStride) {
  if (iStream < 0 || iStream >= OGL_MAX_STREAMS) return;
  if (iStride <= 0) iStride = gfxUsageSize(gut);
  SStream &st = ogl_astStreams[iStream];
  SLONG slOffset = 0;
  if (slSize > 0 && pv != nullptr) {
    SStreamedCopy &sc = ogl_ascVertexCopies[iStream];
    // The same ring buffer must still be current, because the binding below takes its name from
    // ogl_iRingCurrent.
    if (IsStreamedAgain(sc, pv, slSize) && sc.sc_iRing == ogl_iRingCurrent) {
      slOffset = sc.sc_slOffset;
      // Data that are used again belong to this draw too, so the buffer is stamped as if they had
      // just been written.
      ogl_aiRingStamps[(size_t)ogl_iRingCurrent] = ogl_iDrawCounter;
    } else {
      slOffset = PutVertices(pv, slSize);
      KeepStreamedCopy(sc, pv, slSize, slOffset);
      sc.sc_iRing = ogl_iRingCurrent;
    }
  }
  st.st_iSource = ~ogl_iRingCurrent;
  st.st_uiBuffer = ogl_auiRing.empty() ? 0 : ogl_auiRing[(size_t)ogl_iRingCurrent];
  st.st_slOffset = slOffset;
  st.st_iStride = iStride;
  // Null memory gives a stream with a format but no bytes, for which AvailableVertices answers 0.
  st.st_slBytes = pv != nullptr ? std::max<SLONG>(slSize, 0) : 0;
  st.st_pvAddress = pv;
  gd_uqStreamFormats = (gd_uqStreamFormats & ~(0xFULL << (4 * iStream))) | ((UQUAD)(gut & 0xF) << (4 * iStream));
  gfxCountBoundGeometry(TRUE, slSize);
}

// A mask with all 16 bits set also starts a new count for the ring and saves the write position
// that PutVertices may later protect. A partial mask only clears formats: 0x5 clears streams 0 and
// 2.
void CGfxDeviceOGL::ResetStreams(ULONG ulMask) {
  if ((ulMask & 0xFFFF) == 0xFFFF) {
    gd_uqStreamFormats = 0;
    ogl_slRingSinceReset = 0;
    ogl_iSavedBuffer = ogl_iRingCurrent;
    ogl_slSavedOffset = ogl_slRingWrite;
    return;
  }
  for (INDEX i = 0; i < OGL_MAX_STREAMS; i++) {
    if (ulMask & (1UL << i)) gd_uqStreamFormats &= ~(0xFULL << (4 * i));
  }
}

// Streams in the mask advance once for each instance instead of each vertex. A count of zero turns
// instancing off whatever the mask says.
void CGfxDeviceOGL::SetInstancing(ULONG ulMask, INDEX ctInstances) {
  ogl_ulInstanceMask = ulMask & 0xFFFF;
  ogl_ctInstances = ctInstances;
}

void CGfxDeviceOGL::ResetInstancing(void) {
  ogl_ulInstanceMask = 0;
  ogl_ctInstances = 0;
}

void CGfxDeviceOGL::SetIndices(INDEX iBuffer, INDEX iFirst, INDEX ctIndices) {
  SGfxBuffer *pgb = gfxGetBuffer(iBuffer);
  if (pgb == nullptr) {
    ogl_uiIndexBuffer = 0;
    ogl_iBaseIndex = 0;
    ogl_ctIndices = 0;
    return;
  }
  const INDEX iSize = pgb->gb_ubUsage == GFX_UWORD ? 2 : 4;
  const INDEX ctAll = (INDEX)(pgb->gb_ulSize / iSize);
  // The range is cut to the buffer: of 100 indices, a start at 90 with a count of 20 leaves 10. A
  // count of zero or less takes all from the start on.
  iFirst = std::clamp<INDEX>(iFirst, 0, ctAll);
  if (ctIndices <= 0 || ctIndices > ctAll - iFirst) ctIndices = ctAll - iFirst;
  if (pgb->gb_ubType == GFX_DYNAMIC) {
    // The first index is already in the address, so SetIndicesFromMemory sets the base to where
    // the data land in the common buffer.
    SetIndicesFromMemory((const UBYTE *)pgb->gb_pvObject + (size_t)iFirst * iSize, ctIndices,
                         iSize == 2 ? GFX_UWORD : GFX_ULONG);
    return;
  }
  const SOGLBuffer *pob = (const SOGLBuffer *)pgb->gb_pvObject;
  if (pob == nullptr) return;
  ogl_uiIndexBuffer = pob->ob_uiName;
  ogl_bIndices32 = iSize == 4;
  ogl_iBaseIndex = iFirst;
  ogl_ctIndices = ctIndices;
  // Device buffers are checked by GL's robust access, not by us.
  ogl_bIndicesChecked = FALSE;
  gfxCountBoundGeometry(FALSE, (SLONG)pgb->gb_ulSize);
}

void CGfxDeviceOGL::SetIndicesFromMemory(const void *pv, INDEX ctIndices, GfxUsageType gut) {
  // With no indices the count becomes zero, to which DrawIndexedPrimitives cuts its own.
  if (pv == nullptr || ctIndices < 1) {
    ogl_ctIndices = 0;
    return;
  }
  const BOOL b32 = gut == GFX_ULONG;
  const SLONG slBytes = ctIndices * (b32 ? 4 : 2);
  const SStreamedCopy &scLast = ogl_ascIndexCopies[b32 ? 1 : 0];
  // A repeat saves both the copy and the search for the highest index, because the limit was kept
  // with the data.
  if (IsStreamedAgain(scLast, pv, slBytes)) {
    ogl_iBaseIndex = scLast.sc_slOffset / (b32 ? 4 : 2);
    ogl_uiIndexBuffer = ogl_auiIndexBuffers[b32 ? 1 : 0];
    ogl_bIndices32 = b32;
    ogl_ctIndices = ctIndices;
    ogl_iIndexLimit = scLast.sc_iLimit;
    ogl_bIndicesChecked = TRUE;
    gfxCountBoundGeometry(TRUE, slBytes);
    return;
  }
  // The highest index, read while the data are copied, guards the draws.
  ULONG ulMax = 0;
  if (b32) {
    const ULONG *pul = (const ULONG *)pv;
    for (INDEX i = 0; i < ctIndices; i++) ulMax = std::max(ulMax, pul[i]);
  } else {
    const UWORD *puw = (const UWORD *)pv;
    for (INDEX i = 0; i < ctIndices; i++) ulMax = std::max<ULONG>(ulMax, puw[i]);
  }
  // PutIndices comes before the name is read, since it may replace the buffer by a larger one.
  ogl_iBaseIndex = PutIndices(pv, ctIndices, b32);
  ogl_uiIndexBuffer = ogl_auiIndexBuffers[b32 ? 1 : 0];
  ogl_bIndices32 = b32;
  ogl_ctIndices = ctIndices;
  // The limit is one above the highest index, so indices 0 to 99 give 100. Very large ones are
  // capped, because the sum would not fit into an INDEX.
  ogl_iIndexLimit = ulMax > 0x7FFFFFFEUL ? 0x7FFFFFFF : (INDEX)ulMax + 1;
  ogl_bIndicesChecked = TRUE;
  SStreamedCopy &sc = ogl_ascIndexCopies[b32 ? 1 : 0];
  KeepStreamedCopy(sc, pv, slBytes, ogl_iBaseIndex * (b32 ? 4 : 2));
  sc.sc_iLimit = ogl_iIndexLimit;
  gfxCountBoundGeometry(TRUE, slBytes);
}

// ---- Layouts and draws ----

struct SOGLAttribute {
  // Usually the number of components; GL_BGRA stands for four bytes with blue first.
  GLint oa_iSize;
  GLenum oa_eType;
  GLboolean oa_bNormalized;
  // A matrix takes several attribute locations in a row, four components in each. Zero marks a
  // usage that has no attribute, which BindVertexLayout skips.
  INDEX oa_ctLocations;
};

static SOGLAttribute AttributeOf(GfxUsageType gut) {
  switch (gut) {
    case GFX_COLOR: return {GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 1};
    case GFX_UBYTE4N: return {4, GL_UNSIGNED_BYTE, GL_TRUE, 1};
    case GFX_UBYTE4: return {4, GL_UNSIGNED_BYTE, GL_FALSE, 1};
    case GFX_SWORD2N: return {2, GL_SHORT, GL_TRUE, 1};
    case GFX_SWORD4N: return {4, GL_SHORT, GL_TRUE, 1};
    case GFX_FLOAT4x3: return {4, GL_FLOAT, GL_FALSE, 3};
    case GFX_FLOAT4x4: return {4, GL_FLOAT, GL_FALSE, 4};
    case GFX_FLOAT: return {1, GL_FLOAT, GL_FALSE, 1};
    case GFX_FLOAT2: return {2, GL_FLOAT, GL_FALSE, 1};
    case GFX_FLOAT3: return {3, GL_FLOAT, GL_FALSE, 1};
    case GFX_FLOAT4: return {4, GL_FLOAT, GL_FALSE, 1};
    case GFX_HALF2: return {2, GL_HALF_FLOAT, GL_FALSE, 1};
    case GFX_HALF4: return {4, GL_HALF_FLOAT, GL_FALSE, 1};
    default: return {0, 0, GL_FALSE, 0};
  }
}

// Binds the vertex array of the current formats, points its attributes at the streams and returns
// a base vertex. The draw must add that number, because the pointers have been moved back by as
// much.
INDEX CGfxDeviceOGL::BindVertexLayout(void) {
  const UQUAD uqFormats = gd_uqStreamFormats;
  // Only what changed is sent (and timed).
  if (uqFormats != ogl_uqBoundLayout || ogl_pvaBound == nullptr) {
    COGLTimer t(this);
    // One vertex array per format word: which locations are enabled.
    SVertexArray &va = ogl_mapVertexArrays[uqFormats];
    if (va.va_uiName == 0) {
      glGenVertexArrays(1, &va.va_uiName);
      ogl_ctLiveObjects++;
      glBindVertexArray(va.va_uiName);
      for (INDEX i = 0; i < OGL_MAX_STREAMS; i++) {
        const GfxUsageType gut = (GfxUsageType)((uqFormats >> (4 * i)) & 0xF);
        const SOGLAttribute oa = AttributeOf(gut);
        if (gut != GFX_UNDEFINED) va.va_aubStreams[va.va_ctStreams++] = (UBYTE)i;
        // Stream i starts at location i, so a GFX_FLOAT4x4 in stream 4 takes locations 4 to 7.
        // Locations from 16 on are left out.
        for (INDEX j = 0; j < oa.oa_ctLocations && i + j < 16; j++) glEnableVertexAttribArray(i + j);
      }
    } else {
      glBindVertexArray(va.va_uiName);
    }
    ogl_uqBoundLayout = uqFormats;
    ogl_pvaBound = &va;
    gd_uqLayoutStreamFormats = uqFormats;
  }
  SVertexArray &va = *ogl_pvaBound;
  // A buffer was deleted since this vertex array was last used, so its remembered names may now
  // mean other buffers. All pointers and the element buffer are sent again.
  if (va.va_ulBufferGeneration != ogl_ulBufferGeneration) {
    for (SAttribute &at : va.va_aat) at = SAttribute();
    va.va_uiElements = ~0U;
    va.va_ulBufferGeneration = ogl_ulBufferGeneration;
  }
  // Data appended to the ring move from draw to draw: as much of their offset
  // as whole vertices allow goes into the base vertex, so the pointers stay.
  INDEX iBase = 0x7FFFFFFF;
  // The smallest count of whole vertices wins: offset 2400 with stride 24 gives 100 and offset
  // 1300 with stride 12 gives 108, so the base is 100 and the pointers are 0 and 100. Instanced
  // streams stay out, as GL does not apply a base vertex to them.
  for (INDEX iStream = 0; iStream < va.va_ctStreams; iStream++) {
    const INDEX i = va.va_aubStreams[iStream];
    if (ogl_ctInstances > 0 && (ogl_ulInstanceMask & (1UL << i))) continue;
    const SStream &st = ogl_astStreams[i];
    if (st.st_iStride <= 0) continue;
    iBase = std::min<INDEX>(iBase, st.st_slOffset / st.st_iStride);
  }
  if (iBase == 0x7FFFFFFF) iBase = 0;
  for (INDEX iStream = 0; iStream < va.va_ctStreams; iStream++) {
    const INDEX i = va.va_aubStreams[iStream];
    const GfxUsageType gut = (GfxUsageType)((uqFormats >> (4 * i)) & 0xF);
    const SOGLAttribute oa = AttributeOf(gut);
    if (oa.oa_ctLocations == 0) continue;
    const SStream &st = ogl_astStreams[i];
    const BOOL bInstanced = ogl_ctInstances > 0 && (ogl_ulInstanceMask & (1UL << i));
    const SLONG slOffset = bInstanced ? st.st_slOffset : st.st_slOffset - iBase * st.st_iStride;
    SAttribute &at = va.va_aat[i];
    if (at.at_uiBuffer != st.st_uiBuffer || at.at_slOffset != slOffset || at.at_iStride != st.st_iStride) {
      COGLTimer t(this);
      glBindBuffer(GL_ARRAY_BUFFER, st.st_uiBuffer);
      // The locations of a matrix share its bytes evenly: 64 bytes over four locations put the
      // columns 16 bytes apart.
      const INDEX iBytes = gfxUsageSize(gut) / oa.oa_ctLocations;
      for (INDEX j = 0; j < oa.oa_ctLocations && i + j < 16; j++) {
        glVertexAttribPointer(i + j, oa.oa_iSize, oa.oa_eType, oa.oa_bNormalized, st.st_iStride,
                              (const void *)(intptr_t)(slOffset + j * iBytes));
      }
      at.at_uiBuffer = st.st_uiBuffer;
      at.at_slOffset = slOffset;
      at.at_iStride = st.st_iStride;
    }
    // Divisors belong to the vertex array and last between draws, so an array used with instancing
    // before must get its zeros back.
    const INDEX iDivisor = bInstanced ? 1 : 0;
    for (INDEX j = 0; j < oa.oa_ctLocations && i + j < 16; j++) {
      if (va.va_aiDivisors[i + j] != iDivisor) {
        OGL_CALL(glVertexAttribDivisor(i + j, iDivisor));
        va.va_aiDivisors[i + j] = iDivisor;
      }
    }
  }
  return iBase;
}

// GL keeps the element binding in the vertex array, so it is remembered there. Call this after
// BindVertexLayout, or the binding goes to the array of an earlier draw.
void CGfxDeviceOGL::BindElements(GLuint uiBuffer) {
  if (ogl_pvaBound != nullptr && ogl_pvaBound->va_uiElements == uiBuffer) return;
  OGL_CALL(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiBuffer));
  if (ogl_pvaBound != nullptr) ogl_pvaBound->va_uiElements = uiBuffer;
}

// Vertices every per-vertex stream can give: draws beyond them are dropped.
static INDEX AvailableVertices(const CGfxDeviceOGL *pgd) {
  INDEX ctMin = 0x7FFFFFFF;
  for (INDEX i = 0; i < OGL_MAX_STREAMS; i++) {
    const GfxUsageType gut = (GfxUsageType)((pgd->gd_uqStreamFormats >> (4 * i)) & 0xF);
    if (gut == GFX_UNDEFINED || (pgd->ogl_ctInstances > 0 && (pgd->ogl_ulInstanceMask & (1UL << i)))) continue;
    const CGfxDeviceOGL::SStream &st = pgd->ogl_astStreams[i];
    const INDEX iElement = gfxUsageSize(gut);
    if (st.st_iStride <= 0 || st.st_slBytes < iElement) return 0;
    // The last vertex needs only its element, not a full stride: 100 bytes with elements of 12 and
    // a stride of 16 give 88 / 16 + 1 = 6 vertices, the last one from byte 80 to 92.
    ctMin = std::min<INDEX>(ctMin, (st.st_slBytes - iElement) / st.st_iStride + 1);
  }
  // With no per-vertex stream the count stays at its maximum, so the streams set no limit.
  return ctMin;
}

void CGfxDeviceOGL::PrepareDraw(void) {
  BindPrograms();
  FlushRegisters();
  FlushPixelRegisters();
}

void CGfxDeviceOGL::IssueDraw(GLenum eMode, INDEX ctElements, BOOL bIndexed, INDEX iBaseVertex, INDEX iFirstIndex) {
  SOGLDrawRecord dr;
  dr.dr_eMode = eMode;
  dr.dr_ctElements = ctElements;
  dr.dr_iBaseVertex = iBaseVertex;
  // The draw functions clear this list when they start, so it holds the GL draws of the latest
  // call: one, or several for quads in chunks.
  ogl_adrDraws.push_back(dr);
  ogl_ctDrawsIssued++;
  COGLTimer t(this);
  if (!bIndexed) {
    if (ogl_ctInstances > 0) {
      glDrawArraysInstanced(eMode, iBaseVertex, ctElements, ogl_ctInstances);
    } else {
      glDrawArrays(eMode, iBaseVertex, ctElements);
    }
    return;
  }
  const GLenum eType = ogl_bIndices32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
  // With an element buffer bound, GL takes this pointer as a byte offset: first index 10 is 20
  // with 16-bit indices and 40 with 32-bit ones.
  const void *pvOffset = (const void *)(intptr_t)(iFirstIndex * (ogl_bIndices32 ? 4 : 2));
  if (ogl_ctInstances > 0) {
    glDrawElementsInstancedBaseVertex(eMode, ctElements, eType, pvOffset, ogl_ctInstances, iBaseVertex);
  } else if (ogl_iDrawIndexLimit > 0) {
    // The range spares the driver reading the indices to find it.
    glDrawRangeElementsBaseVertex(eMode, 0, ogl_iDrawIndexLimit - 1, ctElements, eType, pvOffset, iBaseVertex);
  } else {
    glDrawElementsBaseVertex(eMode, ctElements, eType, pvOffset, iBaseVertex);
  }
}

// The count is of vertices, or of indices for an indexed draw: 5 triangles need 15, a strip or fan
// of 5 needs 7. Quads count four vertices here, though DrawPrimitives draws six indices for each.
static GLenum ModeOf(GfxPrimitive gp, INDEX ctPrimitives, INDEX &ctVertices) {
  switch (gp) {
    case GFX_POINTS: ctVertices = ctPrimitives; return GL_POINTS;
    case GFX_LINES: ctVertices = ctPrimitives * 2; return GL_LINES;
    case GFX_LINESTRIP: ctVertices = ctPrimitives + 1; return GL_LINE_STRIP;
    case GFX_TRIANGLES: ctVertices = ctPrimitives * 3; return GL_TRIANGLES;
    case GFX_TRISTRIP: ctVertices = ctPrimitives + 2; return GL_TRIANGLE_STRIP;
    case GFX_TRIFAN: ctVertices = ctPrimitives + 2; return GL_TRIANGLE_FAN;
    default: ctVertices = ctPrimitives * 4; return GL_TRIANGLES;
  }
}

void CGfxDeviceOGL::DrawPrimitives(GfxPrimitive gp, INDEX ctPrimitives, INDEX iFirstVertex) {
  ogl_adrDraws.clear();
  if (ctPrimitives < 1 || ogl_bLost || iFirstVertex < 0 || gp < GFX_PRIM_MIN || gp > GFX_PRIM_MAX) return;
  // Up to this count, four vertices for each primitive still fit into an INDEX (0x7FFFFFFC).
  if (ctPrimitives > 0x1FFFFFFF) return;
  INDEX ctVertices = 0;
  const GLenum eMode = ModeOf(gp, ctPrimitives, ctVertices);
  if (CODEGUARD_CHECK((SQUAD)iFirstVertex + ctVertices > AvailableVertices(this))) return;
  PrepareDraw();
  const INDEX iBase = BindVertexLayout();
  if (gp == GFX_QUADS) {
    BindElements(ogl_uiQuadIndices);
    // The quad indices are 16-bit, whereas the flag describes the caller's index buffer, so it is
    // saved and put back after the loop.
    const BOOL b32 = ogl_bIndices32;
    ogl_bIndices32 = FALSE;
    INDEX iFirst = iFirstVertex + iBase;
    // Each chunk starts again at index 0 and moves the base vertex on by four for each quad drawn,
    // which lets 16-bit indices serve any number of quads. Two full chunks and 5 quads make three
    // draws.
    for (INDEX ctLeft = ctPrimitives; ctLeft > 0; ctLeft -= OGL_QUAD_CHUNK) {
      const INDEX ctQuads = std::min<INDEX>(ctLeft, OGL_QUAD_CHUNK);
      ogl_iDrawIndexLimit = ctQuads * 4;
      IssueDraw(GL_TRIANGLES, ctQuads * 6, TRUE, iFirst, 0);
      ogl_iDrawIndexLimit = 0;
      iFirst += OGL_QUAD_CHUNK * 4;
    }
    ogl_bIndices32 = b32;
  } else {
    IssueDraw(eMode, ctVertices, FALSE, iFirstVertex + iBase, 0);
  }
  gfxCountDraw(ctPrimitives);
  // The number moves on once for each call that drew, however many chunks it took. Ring data
  // written from now on are stamped for the next draw.
  ogl_iDrawCounter++;
}

void CGfxDeviceOGL::DrawIndexedPrimitives(GfxPrimitive gp, INDEX ctPrimitives, INDEX ctVertices, INDEX iLowestVertex) {
  ogl_adrDraws.clear();
  if (ctPrimitives < 1 || ogl_bLost || gp == GFX_QUADS || gp < GFX_PRIM_MIN || gp > GFX_PRIM_MAX) return;
  if (ctPrimitives > 0x1FFFFFFF || ogl_uiIndexBuffer == 0) return;
  INDEX ctIndices = 0;
  const GLenum eMode = ModeOf(gp, ctPrimitives, ctIndices);
  // The draw is shortened to the indices that were set, not refused.
  if (ctIndices > ogl_ctIndices) ctIndices = ogl_ctIndices;
  // Indices given from memory must stay in the draw's vertex range, and the
  // range in the streams.
  if (ogl_bIndicesChecked && CODEGUARD_CHECK(ogl_iIndexLimit > (SQUAD)iLowestVertex + ctVertices)) return;
  // The lowest vertex and the count only describe a range: 100 and 50 allow indices up to 149 and
  // need 150 vertices in the streams.
  if (CODEGUARD_CHECK((SQUAD)iLowestVertex + ctVertices > AvailableVertices(this))) return;
  PrepareDraw();
  const INDEX iBase = BindVertexLayout();
  BindElements(ogl_uiIndexBuffer);
  // Indices from memory were checked against the range, so the driver can
  // be told it instead of working it out over the whole vertex buffer.
  if (ogl_bIndicesChecked) ogl_iDrawIndexLimit = iLowestVertex + ctVertices;
  // The lowest vertex is not added here; the indices already count from the start of the streams,
  // and the base only makes up for the moved pointers.
  IssueDraw(eMode, ctIndices, TRUE, iBase, ogl_iBaseIndex);
  // Cleared at once, so that a later draw with unchecked indices does not promise the driver this
  // range.
  ogl_iDrawIndexLimit = 0;
  gfxCountDraw(ctPrimitives);
  ogl_iDrawCounter++;
}
