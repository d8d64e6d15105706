#pragma once
// What the HUD rows share: flat texels that the engine's textures and the
// hand-written loops' textures are both made of, and the drawing of one
// element into a canvas as the HUD's pass draws it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Game/Hud/Core/HudElement.h"
#include "bench/Runner/GLBenchDevice.h"
#include <vector>

// A texture's texels (0xAARRGGBB), for the engine's texture and the loop's.
struct SBenchImage {
  INDEX bi_iWidth = 0, bi_iHeight = 0;
  std::vector<ULONG> bi_aul;
};

inline SBenchImage benchImage(INDEX iW, INDEX iH, ULONG ul) {
  return SBenchImage{iW, iH, std::vector<ULONG>((size_t)(iW * iH), ul)};
}

// The engine's texture of the texels.
inline CStaticTexture *benchImageTexture(const SBenchImage &bi) {
  CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(bi.bi_iWidth, bi.bi_iHeight, TXF_RGBA8, 0);
  ptx->SetContent((const UBYTE *)bi.bi_aul.data(), FALSE);
  return ptx;
}

// One frame of the element into the canvas, as the HUD's pass draws its
// elements, finished on the device.
inline void benchDrawHudElement(CGfxDeviceOGL *pgd, CRenderCanvas *prc, CHudElement *phe) {
  {
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, prc->cv_pdpDrawPort, GFX_DRAW_2D);
    pgd->SetBlendType(GFU_BT_TRANSLUCENT);
    const BOOL bFlatWas = gfxSetFlatSampling(TRUE);
    phe->Render(nullptr, nullptr);
    gfxSetFlatSampling(bFlatWas);
  }
  pgd->Finish(TRUE);
}

// One textured quad (or, as a line, its first and fourth corners) of a
// hand-written loop, with the index of its texture.
struct SRawQuad {
  INDEX rq_iImage;
  FLOAT rq_afCorners[4][2];
  FLOAT rq_afTex[4][2];
  COLOR rq_col;
  bool rq_bLine = false;
};

// An upright quad from (x0, y0) to (x1, y1) with its texture corners.
inline SRawQuad benchRawQuad(INDEX iImage, FLOAT fX0, FLOAT fY0, FLOAT fX1, FLOAT fY1, FLOAT fU0, FLOAT fV0, FLOAT fU1,
                             FLOAT fV1, COLOR col) {
  return SRawQuad{iImage,
                  {{fX0, fY0}, {fX0, fY1}, {fX1, fY1}, {fX1, fY0}},
                  {{fU0, fV0}, {fU0, fV1}, {fU1, fV1}, {fU1, fV0}},
                  col,
                  false};
}

// The loop's own textures of the texels, linear and clamped.
inline std::vector<GLuint> benchUploadImages(const std::vector<const SBenchImage *> &apbi) {
  std::vector<GLuint> auiTextures(apbi.size());
  glGenTextures((GLsizei)auiTextures.size(), auiTextures.data());
  for (size_t i = 0; i < apbi.size(); i++) {
    glBindTexture(GL_TEXTURE_2D, auiTextures[i]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, apbi[i]->bi_iWidth, apbi[i]->bi_iHeight, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                 apbi[i]->bi_aul.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  return auiTextures;
}

// Every quad with one draw call, streamed through the ring of the raw
// screen quads (benchBeginRawScreenQuads), then finished.
inline void benchDrawRawQuads(const std::vector<SRawQuad> &arq, const std::vector<GLuint> &auiTextures, long &slWrite,
                              long slRing) {
  SBenchScreenVertex arv[4];
  for (const SRawQuad &rq : arq) {
    glBindTexture(GL_TEXTURE_2D, auiTextures[(size_t)rq.rq_iImage]);
    for (INDEX i = 0; i < 4; i++) {
      arv[i] = SBenchScreenVertex{{rq.rq_afCorners[i][0], rq.rq_afCorners[i][1], 0.0f},
                          {rq.rq_afTex[i][0], rq.rq_afTex[i][1], 0.0f}, rq.rq_col};
    }
    if (rq.rq_bLine) {
      arv[1] = arv[3];
      const GLint iBase = benchStreamVertices(slWrite, slRing, arv, 2 * sizeof(SBenchScreenVertex), sizeof(SBenchScreenVertex));
      glDrawArrays(GL_LINES, iBase, 2);
    } else {
      const GLint iBase = benchStreamVertices(slWrite, slRing, arv, sizeof(arv), sizeof(SBenchScreenVertex));
      glDrawElementsBaseVertex(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr, iBase);
    }
  }
  glFinish();
}
