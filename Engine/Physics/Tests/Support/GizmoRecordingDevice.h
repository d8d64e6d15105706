#pragma once
// For tests of gizmo drawing: a recording device that keeps, for every
// draw from memory, its primitive, positions and colour stream, the simple
// shader's colour, the object placement, the cull mode and whether blending
// was on; and a
// scope that makes it the current device and puts back the one before.

#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <vector>

struct SGizmoDraw {
  GfxPrimitive gzd_gp;
  std::vector<Vector3f> gzd_avPositions;
  std::vector<COLOR> gzd_acolColors;   // the colour stream, when one is set
  COLOR gzd_col;
  Matrix34f gzd_mObject;
  GfxPolyFace gzd_gpfCull;
  BOOL gzd_bBlend;
};

class CGizmoRecordingDevice : public CRecordingDevice {
public:
  std::vector<SGizmoDraw> grd_agdDraws;
  const Vector3f *grd_pvPositions = nullptr;
  INDEX grd_ctPositions = 0;
  const COLOR *grd_pcolColors = nullptr;
  INDEX grd_ctColors = 0;

  void SetStreamFromMemory(INDEX iStream, const void *pv, GfxUsageType gut, SLONG slSize, INDEX iStride) override {
    if (iStream == 0 && gut == GFX_FLOAT3) {
      grd_pvPositions = (const Vector3f *)pv;
      grd_ctPositions = slSize / (SLONG)sizeof(Vector3f);
    } else if (iStream == 3 && gut == GFX_COLOR) {
      grd_pcolColors = (const COLOR *)pv;
      grd_ctColors = slSize / (SLONG)sizeof(COLOR);
    }
    CRecordingDevice::SetStreamFromMemory(iStream, pv, gut, slSize, iStride);
  }
  void DrawPrimitives(GfxPrimitive gp, INDEX ct, INDEX iFirst) override {
    SGizmoDraw gzd{gp, {}, {}, gfu_colCurrent, gd_mObject, gd_gpfCullFace, gd_bAlphaBlend};
    if (grd_pvPositions != nullptr) gzd.gzd_avPositions.assign(grd_pvPositions, grd_pvPositions + grd_ctPositions);
    if (grd_pcolColors != nullptr) gzd.gzd_acolColors.assign(grd_pcolColors, grd_pcolColors + grd_ctColors);
    grd_agdDraws.push_back(gzd);
    // Streams from memory last only for the draw that follows them: the
    // drawing calls set theirs anew, and their memory goes after it.
    grd_pvPositions = nullptr;
    grd_pcolColors = nullptr;
    CRecordingDevice::DrawPrimitives(gp, ct, iFirst);
  }
  // The positions (colour streams) of every draw, in order.
  std::vector<Vector3f> AllPositions(void) const {
    std::vector<Vector3f> av;
    for (const SGizmoDraw &gzd : grd_agdDraws) av.insert(av.end(), gzd.gzd_avPositions.begin(), gzd.gzd_avPositions.end());
    return av;
  }
  std::vector<COLOR> AllColors(void) const {
    std::vector<COLOR> acol;
    for (const SGizmoDraw &gzd : grd_agdDraws) acol.insert(acol.end(), gzd.gzd_acolColors.begin(), gzd.gzd_acolColors.end());
    return acol;
  }
  // The draws of one primitive kind (and colour, when given: draws in one
  // colour, not those whose colours come from a stream).
  std::vector<SGizmoDraw> DrawsOf(GfxPrimitive gp, const COLOR *pcol = nullptr) const {
    std::vector<SGizmoDraw> agd;
    for (const SGizmoDraw &gzd : grd_agdDraws) {
      if (gzd.gzd_gp != gp) continue;
      if (pcol != nullptr && (gzd.gzd_col != *pcol || !gzd.gzd_acolColors.empty())) continue;
      agd.push_back(gzd);
    }
    return agd;
  }
};

class CGizmoDeviceScope {
public:
  CGfxDevice *gds_pgdPrevious = gfx_pGfxDevice;
  GfxAPI gds_gaPrevious = gfx_gaCurrentAPI;
  ULONG gds_ulCapabilitiesPrevious = gfx_ulCapabilities;
  CGizmoRecordingDevice gds_dev;
  CGizmoDeviceScope() {
    GfxTestForgetTables();
    CExceptionContext ec;
    PIX w = 0, h = 0;
    gds_dev.Initialize(ec, w, h, 0);
    gfx_pGfxDevice = &gds_dev;
  }
  ~CGizmoDeviceScope() {
    GfxTestForgetTables();
    gfx_pGfxDevice = gds_pgdPrevious;
    gfx_gaCurrentAPI = gds_gaPrevious;
    gfx_ulCapabilities = gds_ulCapabilitiesPrevious;
  }
  CGizmoDeviceScope(const CGizmoDeviceScope &) = delete;
  CGizmoDeviceScope &operator=(const CGizmoDeviceScope &) = delete;
};
