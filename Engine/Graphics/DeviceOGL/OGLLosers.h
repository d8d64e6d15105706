#pragma once
// The records that a reset releases and makes again: each holds the
// parameters of one GL object and the place where its owner keeps it, so the
// owner holds a valid object again without knowing a reset happened.

#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"

// A buffer of the ring or of the common indices.
class COGLBufferLoser : public COGLLoser {
public:
  CGfxDeviceOGL *bl_pgd;
  GLuint *bl_puiPlace;
  SLONG bl_slSize;
  COGLBufferLoser(CGfxDeviceOGL *pgd, GLuint *puiPlace, SLONG slSize)
    : bl_pgd(pgd), bl_puiPlace(puiPlace), bl_slSize(slSize) {}
  void Release(void) override;
  BOOL Restore(void) override;
  const void *GetObjectPlace(void) const override { return bl_puiPlace; }
};

// A depth or colour renderbuffer (shared depth buffers, window colour).
class COGLRenderbufferLoser : public COGLLoser {
public:
  CGfxDeviceOGL *rl_pgd;
  GLuint *rl_puiPlace;
  GLenum rl_eFormat;
  PIX rl_pixWidth, rl_pixHeight;
  INDEX rl_ctSamples;
  COGLRenderbufferLoser(CGfxDeviceOGL *pgd, GLuint *puiPlace, GLenum eFormat, PIX pixWidth, PIX pixHeight,
                        INDEX ctSamples)
    : rl_pgd(pgd), rl_puiPlace(puiPlace), rl_eFormat(eFormat), rl_pixWidth(pixWidth), rl_pixHeight(pixHeight),
      rl_ctSamples(ctSamples) {}
  void Release(void) override;
  BOOL Restore(void) override;
  const void *GetObjectPlace(void) const override { return rl_puiPlace; }
};

// The framebuffer of a window canvas (its attachments are made again by
// their own losers and attached when the canvas is next made current).
class COGLFramebufferLoser : public COGLLoser {
public:
  CGfxDeviceOGL *fl_pgd;
  GLuint *fl_puiPlace;
  COGLFramebufferLoser(CGfxDeviceOGL *pgd, GLuint *puiPlace) : fl_pgd(pgd), fl_puiPlace(puiPlace) {}
  void Release(void) override;
  BOOL Restore(void) override;
  const void *GetObjectPlace(void) const override { return fl_puiPlace; }
};
