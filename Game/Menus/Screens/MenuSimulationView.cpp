#include "Game/Menus/Screens/MenuSimulationView.h"
#include "Game/Menus/MenuSimulation.h"
#include "Game/Menus/Widgets/Frame/SimulationWidget.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/RenCmds/Surroundings/TextureCanvasLease.h"
#include "Engine/World/Simulation/Simulation.h"

namespace {

// The view's canvas: colour with alpha and a depth buffer for the 3D view,
// no mipmaps, the renderer's usage word, kept for a second between draws so
// a screen shown again finds it made.
constexpr BOOL MSV_MIPMAPS = FALSE;
constexpr GfxColorFormat MSV_COLOR_FORMAT = GFX_RGBA8;
constexpr GfxColorFormat MSV_DEPTH_FORMAT = GFX_D24;
constexpr INDEX MSV_LEASE_OPTION = 1;
constexpr FLOAT MSV_LEASE_TIME = 1.0f;

// The scene renderer's texture sampling, held for the menu view and put
// back exactly at the end of the scope, however the draw went. The view is
// small and shown scaled, so the player's sampling choices (point
// filtering, low anisotropy, a blurring or sharpening LOD bias) must not
// decide how it looks: bilinear filtering with linear mip blending (22),
// eightfold anisotropy for the floors seen at a slant (as far as the device
// goes) and no LOD bias. The device filter derived from them is held too:
// the draws read that one.
class CMenuViewSampling {
public:
  CMenuViewSampling() {
    tex_iFiltering = 22;
    tex_iAnisotropy = 8;
    tex_fLODBias = 0.0f;
    texNormalizeFilterSettings();
  }
  ~CMenuViewSampling() {
    tex_iFiltering = mvs_iFiltering;
    tex_iAnisotropy = mvs_iAnisotropy;
    tex_fLODBias = mvs_fLODBias;
    gfx_iCurrentTexFilter = mvs_iDeviceFilter;
  }
  CMenuViewSampling(const CMenuViewSampling &) = delete;
  CMenuViewSampling &operator=(const CMenuViewSampling &) = delete;

private:
  const INDEX mvs_iFiltering = tex_iFiltering;
  const INDEX mvs_iAnisotropy = tex_iAnisotropy;
  const FLOAT mvs_fLODBias = tex_fLODBias;
  const INDEX mvs_iDeviceFilter = gfx_iCurrentTexFilter;
};

}  // namespace

BOOL menStepMenuSimulation(void) {
  CMenuSimulation *pms = menGetMenuWorldSimulation();
  if (CODEGUARD_CHECK(pms == nullptr)) return FALSE;
  CSimulation *psimBefore = simGetCurrentSimulation();
  simSetCurrentSimulation(pms->ms_psimWorldSim);
  const BOOL bStepped = pms->Step();
  simSetCurrentSimulation(psimBefore);
  return bStepped;
}

BOOL menRenderMenuSimulation(PIX pixWidth, PIX pixHeight, CCanvasTexture *ptxView) {
  CMenuSimulation *pms = menGetMenuWorldSimulation();
  if (CODEGUARD_CHECK(pms == nullptr)) return FALSE;
  return menRenderSimulationView(pms, pixWidth, pixHeight, ptxView, !men_bUseMenuSimulation);
}

BOOL menRenderSimulationView(CMenuSimulation *pms, PIX pixWidth, PIX pixHeight, CCanvasTexture *ptxView,
                             BOOL bUseImposter) {
  if (CODEGUARD_CHECK(pms == nullptr)) return FALSE;
  if (pms->ms_psimWorldSim == nullptr || ptxView == nullptr) return FALSE;
  if (pixWidth <= 0 || pixHeight <= 0 || pixWidth > DRAWPORT_MAX_SIZE || pixHeight > DRAWPORT_MAX_SIZE) return FALSE;

  const ULONG ulKey =
    renMakeTextureLeaseKey(*ptxView, pixWidth, pixHeight, FALSE, MSV_COLOR_FORMAT, MSV_DEPTH_FORMAT);
  const ULONG ulLease = renLeaseTextureCanvas(ulKey, pixWidth, pixHeight, MSV_MIPMAPS, MSV_COLOR_FORMAT,
                                              MSV_DEPTH_FORMAT, MSV_LEASE_OPTION, MSV_LEASE_TIME, nullptr);
  CCanvas *pcv = renGetLeasedCanvas(ulLease);
  if (pcv == nullptr) return FALSE;
  ptxView->AttachLease(ulLease, FALSE, MSV_MIPMAPS);

  // Nothing samples the canvas while the view is drawn into it.
  ptxView->IncrementInUse();
  {
    CMenuViewSampling mvs;
    pms->Draw(pcv->cv_pdpDrawPort, bUseImposter);
  }
  ptxView->DecrementInUse();
  return TRUE;
}
