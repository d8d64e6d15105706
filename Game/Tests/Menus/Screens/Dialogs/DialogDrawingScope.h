#pragma once
// A recording device current over a canvas and a menu palette of its own
// for a dialog's drawing test; both are put back when the scope ends, also
// when a failed assertion leaves the test early.

#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Tests/Hud/Elements/HudDrawingSupport.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include <vector>

class CDialogDrawingScope {
  // What was current, taken before the members below are made.
  CGfxDevice *dds_pgdWas = gfx_pGfxDevice;
  Ptr<CMenuPalette> dds_pmpWas = menGetMenuPalette();

public:
  CHudQuadDevice dds_hqd;
  GfxTestCanvas dds_pcv;
  Ptr<CMenuPalette> dds_pmp;

  CDialogDrawingScope(PIX pixWidth, PIX pixHeight)
      : dds_pcv(gfxTestMakeCurrentWithCanvas(dds_hqd, pixWidth, pixHeight)),
        dds_pmp(new (mdTypeOf<CMenuPalette>()) CMenuPalette) {
    menSetMenuPalette(dds_pmp.Get());
  }
  ~CDialogDrawingScope() {
    menSetMenuPalette(dds_pmpWas.Get());
    dds_hqd.SetDrawPort(nullptr, 0);
    dds_pcv.reset();
    gfxClearDrawPortStack();
    GfxTestForgetTables();
    gfx_pGfxDevice = dds_pgdWas;
    gfx_gaCurrentAPI = GFX_API_NULL;
    gfx_ulCapabilities = 0;
  }
  CDialogDrawingScope(const CDialogDrawingScope &) = delete;
  CDialogDrawingScope &operator=(const CDialogDrawingScope &) = delete;

  // The boxes of the draws in the colour since the last call, after drawing
  // the screen once more.
  std::vector<Box2f> Drawn(CMenuScreen *pms, COLOR col) {
    dds_hqd.hqd_ahd.clear();
    pms->Render(dds_pcv->cv_pdpDrawPort);
    std::vector<Box2f> abox;
    for (const SHudDraw &hd : dds_hqd.hqd_ahd) {
      if (hd.hd_col == col) abox.push_back(hd.hd_box);
    }
    return abox;
  }
};
