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
