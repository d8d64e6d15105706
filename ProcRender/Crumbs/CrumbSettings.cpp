/*
 * Holds the clutter settings and registers them with reflection as console variables, all but
 * crm_bAllowRendering with the saved flag. The console writes the globals directly, so a value can
 * be out of range until crmClampSettings runs.
 */
#include "ProcRender/Crumbs/CrumbSettings.h"
#include "Engine/Rendering/PrebakedDynamicLights.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>

FLOAT crm_fDistanceBias = 1.0f;
FLOAT crm_fDensityBias = 1.0f;
BOOL crm_bAllowRendering = TRUE;
BOOL crm_bCastShadows = FALSE;
BOOL crm_bReceiveShadows = TRUE;
BOOL crm_bPrebakedDynamicLights = FALSE;
INDEX crm_iRenderDepthPrepass = 1;
FLOAT crm_fMaxCachingTime = 0.001f;
INDEX crm_iCachingThreshold = 256;

// A density bias of 0 becomes 0.2, which keeps the division of the gap size away from zero.
// crm_fMaxCachingTime is not ranged here: even a negative budget lets crmCacheTiles build one
// missing tile per call, because the time is tested after a tile is built.
void crmClampSettings(void) {
  crm_fDensityBias = std::clamp(crm_fDensityBias, 0.2f, 5.0f);
  crm_fDistanceBias = std::clamp(crm_fDistanceBias, 0.2f, 5.0f);
  crm_iCachingThreshold = std::clamp<INDEX>(crm_iCachingThreshold, 3, 2000);
}

BOOL crmIsPrebakedLighting(void) { return ren_bPrebakedDynamicLights || crm_bPrebakedDynamicLights; }

namespace {
constexpr SDeclHint _adhVersion2[] = {{"version", "2"}};
// Baked textures and light caches follow the lighting a crumb takes.
constexpr SDeclHint _adhPrebakedReload[] = {{"onChange_func", "gfxOnChangePrebakedDynamicLights"}};
constexpr ULONG _ulSaved = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED;
constexpr SDeclRecord _adrCrumbSettings[] = {
  MD_GLOBAL(crm_fDistanceBias, "FLOAT").Flags(_ulSaved),
  MD_GLOBAL(crm_fDensityBias, "FLOAT").Flags(_ulSaved),
  MD_GLOBAL(crm_bAllowRendering, "BOOL").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
  MD_GLOBAL(crm_bCastShadows, "BOOL").Flags(_ulSaved).Hints(_adhVersion2),
  MD_GLOBAL(crm_bReceiveShadows, "BOOL").Flags(_ulSaved),
  MD_GLOBAL(crm_bPrebakedDynamicLights, "BOOL").Flags(_ulSaved).Hints(_adhPrebakedReload),
  MD_GLOBAL(crm_iRenderDepthPrepass, "INDEX").Flags(_ulSaved),
  MD_GLOBAL(crm_fMaxCachingTime, "FLOAT").Flags(_ulSaved),
  MD_GLOBAL(crm_iCachingThreshold, "INDEX").Flags(_ulSaved).Hints(_adhVersion2),
};
}  // namespace
MD_DECLARE_BLOCK("ProcRender", "ProcRender/CrumbSettings", _adrCrumbSettings);
