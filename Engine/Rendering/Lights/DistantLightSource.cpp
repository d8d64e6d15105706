/*
 * Adds a light that fills one absolute box to the shader state of an object, with shadows when
 * this frame has a buffer for them. IsInfluencing decides at collection time whether a renderable
 * keeps the light; GiveToShader later runs for that renderable, adding the light first and
 * attaching shadow parameters second. The shadow step tests the object box held by the shader
 * state, so that box must be set beforehand.
 */
#include "Engine/Rendering/Lights/DistantLightSource.h"
#include "Engine/Rendering/Lights/LightShadowParams.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Engine/Rendering/Lights/PointLightSources.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Rendering/Domains/VisSectorList.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Worlds/CurrentWorld.h"

CDistantLightSource::CDistantLightSource() { ls_aiViews.SetAllocationStep(16); }

CDistantLightSource::~CDistantLightSource() {
  renReleaseLightCanvas(this);
  // Done here and not left to the base destructor alone: by then the virtual GetInfluenceBoxAbs no
  // longer answers ls_boxAbsolute, and only the renderables around ls_boxInfluence would be
  // reached.
  if (wldGetCurrentWorld() != nullptr) UncacheLitRenderables();
  ls_aiViews.Clear();
}

void CDistantLightSource::SetInitialSectorList(const CString &strSectors) {
  if (strSectors.Length() == 0) {
    if (ls_pvslInitial != nullptr) memDeleteObject(ls_pvslInitial);
    ls_pvslInitial = nullptr;
    return;
  }
  if (ls_pvslInitial == nullptr) ls_pvslInitial = memNewObject<CVisSectorList>();
  ls_pvslInitial->vsl_strSectorList = strSectors;
  ls_pvslInitial->Invalidate();
}

INDEX CDistantLightSource::GetShadowSize(void) const { return 0x7FFFFFFF; }

BOOL CDistantLightSource::IsInfluencing(const OBox3f &obox) const {
  const Box3f boxObject = renOBoxToAbsBox(obox);
  const Box3f &b = ls_boxAbsolute;
  // Inclusive on each axis: an object from x = 5 to 8 still overlaps a light box that ends at x1 =
  // 5.
  return boxObject.x0 <= b.x1 && b.x0 <= boxObject.x1 && boxObject.y0 <= b.y1 && b.y0 <= boxObject.y1 &&
         boxObject.z0 <= b.z1 && b.z0 <= boxObject.z1;
}

void CDistantLightSource::GiveToShader(void) {
  if (!IsActive()) return;
  const BOOL bShadows = !ls_bNoShadows && renSwitchShadowBuffers;
  // A shadowing light gives nothing in a frame without its shadow buffer.
  if (bShadows && ls_psbcShadowBuffer == nullptr) return;
  const Box3f boxExtent = bShadows ? ls_boxInfluence : ls_boxAbsolute;
  const QuatVect &qv = GetAbsolutePlacement();
  const INDEX iLight = renAddShaderLight(GetLightColor(), qv.q, qv.v, boxExtent, 1.0f, 1.0f);
  if (iLight < 0) return;
  const CCanvas *pcv = renGetLightShadowCanvas(this);
  // The light is already added at this point, so this return and the two below leave it lighting
  // the object without a shadow.
  if (pcv == nullptr) return;
  if (ls_boxInfluence.IsEmpty() || !OBox3f::Intersects(GetInfluenceOBox(), shaGetObjectOBox())) return;
  if (pcv->GetTextureHandle() == 0) return;
  CShadowParams sp = renMakeLightShadowParams(this, pcv);
  sp.sp_vProjMapping = Vector4f(1, 1, 0, 0);
  renSetShaderLightShadow(iLight, sp);
}
