/*
 * Connects a drawable aspect to the current world's domains and decides, view by view, whether it
 * may produce render commands. Activation leads to EnterWorld, which records the domains it
 * joined; a move tells those same domains, and LeaveWorld undoes the registration and forgets
 * them. A view asks through CollectVisibleRenderCommands, which tests flags, owner and mirror
 * level before handing over to the virtual CollectRenderCommands. The optional list of visibility
 * sectors is owned here too, and the tables at the end declare the class to the reflection system.
 */
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Memory/ObjectSerial.h"
#include "Engine/Reflection/Declare/Declare.h"

BOOL ren_bNestedView = FALSE;

static BOOL _bEditingMode = FALSE;
BOOL renIsEditingMode(void) { return _bEditingMode; }
void renSetEditingMode(BOOL bOn) { _bEditingMode = bOn ? TRUE : FALSE; }

CRenderable::CRenderable() {
  as_ulFlags |= ASF_OCCLUSION_CULLING;
  re_ulSerial = memNewObjectSerial();
}

CRenderable::~CRenderable() {
  // The domains hold pointers to this object, so it leaves them before anything of it is freed;
  // the empty text then deletes the sector list.
  LeaveWorld();
  SetRenderingGroup(CString());
}

// ---- registration

void CRenderable::EnterWorld(void) {
  CWorld *pwo = wldGetCurrentWorld();
  // Without a current world, or without a rendering domain in it, the renderable silently stays
  // unregistered until a later call finds one.
  if (pwo == nullptr || pwo->wo_prdRendering == nullptr) return;
  // A renderable still registered elsewhere leaves that domain first: one
  // domain must never hold a renderable another one frees.
  if (re_prdDomain != nullptr && re_prdDomain != pwo->wo_prdRendering) LeaveWorld();
  pwo->wo_prdRendering->AddRenderable(this);
  re_prdDomain = pwo->wo_prdRendering;
  re_pvdDomain = pwo->wo_pvdVisibility;
  if (re_pvdDomain != nullptr) re_pvdDomain->ClassifyRenderable(this);
}

void CRenderable::LeaveWorld(void) {
  if (re_prdDomain != nullptr) {
    // Done while re_prdDomain is still set, because the record belongs to that domain's pool.
    ReleaseLightCache();
    re_prdDomain->RemoveRenderable(this);
  }
  if (re_pvdDomain != nullptr) re_pvdDomain->UnclassifyRenderable(this);
  // With both pointers null a second call does nothing, so Reactivate and the destructor can call
  // this whatever the state.
  re_prdDomain = nullptr;
  re_pvdDomain = nullptr;
}

// ---- the aspect's operations

void CRenderable::Reactivate(void) {
  // Leaving properly (rather than only forgetting the grid id) keeps the
  // domain's lists and grid free of a second entry for this renderable.
  LeaveWorld();
  // LeaveWorld skips its work when no domain is recorded, so a stale id or flag could survive it.
  // Both flags and the id are therefore reset by hand before Activate registers again;
  // ASF_ADDEDTODOMAIN is what IsInDomain reports.
  as_ulFlags &= ~ASF_VIS_PERSISTENTMARK;
  re_iEntry = -1;
  as_ulFlags &= ~ASF_ADDEDTODOMAIN;
  Activate();
}

void CRenderable::UpdateAbsolutePlacement(void) {
  as_ulFlags &= ~(ASF_VIS_PERSISTENTMARK | ASF_VIS_NOCULLING | ASF_VIS_COLLECTED);
  CAspect::UpdateAbsolutePlacement();
}

void CRenderable::Activate(void) {
  CAspect::Activate();
  EnterWorld();
}

void CRenderable::OnPlacementChanged(const QuatVect &qvOld, const QuatVect &qvNew) {
  if (re_prdDomain != nullptr) {
    re_prdDomain->OnRenderableMoved(this);
    // The lights that touched it are found again where it now stands.
    ReleaseLightCache();
  }
  if (re_pvdDomain != nullptr) re_pvdDomain->ClassifyRenderable(this);
  CAspect::OnPlacementChanged(qvOld, qvNew);
}

void CRenderable::mdPostRead(void) {
  CAspect::mdPostRead();
  // -1 means "none" for all three: no grid entry, no node link, no light-cache record.
  re_iEntry = -1;
  re_iFirstNodeLink = -1;
  re_iLightCache = -1;
  // These marks live in the shared flags word, which the not-saved declarations of the indices
  // below do not cover, so they are cleared separately.
  as_ulFlags &= ~(ASF_VIS_PERSISTENTMARK | ASF_VIS_COLLECTED);
}

// A copy has to register for itself; with the original's indices it would refer to the original's
// entries in the domains.
void CRenderable::mdPostCopy(void) { mdPostRead(); }

// ---- the renderable's operations

FLOAT CRenderable::GetCullDistance(void) const { return 1000000.0f; }
// Both culling boxes default to virtual calls, so a kind that overrides only GetBoundingBox gets
// matching ones. A kind that overrides GetCullingBox must override GetCullingBoxAbs as well, since
// the absolute box is derived from the bounding box and not from the culling box.
Box3f CRenderable::GetCullingBox(void) const { return GetBoundingBox(); }
Box3f CRenderable::GetCullingBoxAbs(void) const { return GetBoundingBoxAbs(); }

Box3f CRenderable::GetBoundingBoxAbs(void) const {
  const Box3f box = GetBoundingBox();
  if (box.IsEmpty()) return box;
  return mthTransformBox(as_qvAbsPlacement.ToMatrix(), box);
}

void CRenderable::GetLightingBoxes(CObjRenCmd *, Box3f &boxA, Box3f &boxB, void *) {
  boxA = GetBoundingBox();
  boxB = boxA;
}

// From here on the defaults draw nothing: a kind overrides the operations it supports, and null
// tells the caller that there is no command.
CObjRenCmd *CRenderable::CollectRenderCommands(void) { return nullptr; }
CRenCmd *CRenderable::CreateShadowCommand(CShadowBufferCmd *, const FLOAT *) { return nullptr; }
void CRenderable::RenderDepth(FLOAT, FLOAT, const FLOAT *, BOOL) {}
void CRenderable::RenderDepthInstanced(FLOAT, const FLOAT *, BOOL, const Box3f &, CDynamicContainer<CRenCmd> &) {}
void CRenderable::RenderAtPlacement(void) {}
void CRenderable::UpdatePlacementModifiers(void) {}

void CRenderable::NotifyRendered(void) {
  // Runs before the owner is told, so that OnRendered finds the modifiers up to date.
  UpdatePlacementModifiers();
  if (as_penOwner != nullptr) as_penOwner->OnRendered(this);
}
CString CRenderable::GetDescription(void) const { return "None"; }
Vector3f CRenderable::GetAmbientBias(void) const { return Vector3f(0, 0, 0); }
void CRenderable::UpdateReflectionPortals(void) {}
// Only the flag changes and the registration stays, so Show needs no new EnterWorld; collection
// tests the flag.
void CRenderable::Hide(void) { as_ulFlags |= ASF_INVISIBLE; }
void CRenderable::Show(void) { as_ulFlags &= ~ASF_INVISIBLE; }
void CRenderable::CollectChildRenderables(CDynamicContainer<CRenderable> &) {}
void CRenderable::Render(CObjRenCmd *) {}
void CRenderable::RenderInstanced(FLOAT, const Box3f &, CDynamicContainer<CRenCmd> &) {}
void CRenderable::RenderEffect(CRenCmd *) {}
void CRenderable::RequestRebuild(void) {}

// ---- collection

CObjRenCmd *CRenderable::CollectVisibleRenderCommands(const CViewRenCmd &vrc) {
  const ULONG ulFlags = as_ulFlags;
  if (ulFlags & ASF_IGNORE_AVATAR) {
    // The null test matters: without a viewer entity, a renderable that has no owner would
    // otherwise compare equal to it and vanish.
    const CEntity *penViewer = renGetViewerEntity();
    if (penViewer != nullptr && penViewer == as_penOwner) return nullptr;
  }
  // A conditional renderable without an owner has nobody to agree to it and is left out.
  if ((ulFlags & ASF_VIS_CONDITIONAL) && (as_penOwner == nullptr || !as_penOwner->IsRenderableVisible(this))) {
    return nullptr;
  }
  if ((ulFlags & ASF_EDITOR_RENDERABLE) && !renIsEditingMode()) return nullptr;
  // A view with maximum level 3 keeps ML_DESTRUCTABLES (3) but drops ML_CHARACTERS (4). The
  // default ML_EVERYTHING needs a maximum of at least 100.
  if (vrc.vrc_iMaxMirrorLevel < (INDEX)re_mlMirrorLevel || (ulFlags & ASF_INVISIBLE)) return nullptr;
  // The kind's commands belong to this view, not to a child view being
  // built around it.
  const BOOL bNested = ren_bNestedView;
  ren_bNestedView = FALSE;
  CObjRenCmd *porc = CollectRenderCommands();
  // The saved value goes back rather than a fixed one, since this may run both inside and outside
  // the collection of a child view.
  ren_bNestedView = bNested;
  return porc;
}

// ---- sector lists

void CRenderable::SetRenderingGroup(const CString &strSectors) {
  // Only the list changes here. Links that the visibility domain has already made stay as they are
  // until it classifies the renderable again, which renSetRenderingGroup sees to.
  if (strSectors.IsEmpty()) {
    if (re_pvslCustom != nullptr) memDeleteObject(re_pvslCustom);
    re_pvslCustom = nullptr;
    return;
  }
  if (re_pvslCustom == nullptr) re_pvslCustom = memNewObject<CVisSectorList>();
  re_pvslCustom->vsl_strSectorList = strSectors;
  // An existing list object is reused, so what it derived from the former text has to be dropped.
  re_pvslCustom->Invalidate();
}

void renSetRenderingGroup(CVisibilityDomain *pvd, CRenderable *pre, const CString &strSectors) {
  if (pre == nullptr) return;
  pre->SetRenderingGroup(strSectors);
  // Links made by the old list (or by the box) give way to the new list.
  if (pvd != nullptr && pre->re_iFirstNodeLink != -1) {
    // The old links go first, then new ones are made. A renderable whose first link is -1 has none
    // to replace, so it is not classified here.
    pvd->UnclassifyRenderable(pre);
    pvd->ClassifyRenderable(pre);
  }
}

// ---- declarations

static constexpr SDeclEnumEntry _adeeMirrorLevel[] = {
  {ML_NOTHING, "ML_NOTHING", "Nothing"},
  {ML_BACKGROUND, "ML_BACKGROUND", "Background"},
  {ML_ARCHITECTURE, "ML_ARCHITECTURE", "Architecture"},
  {ML_DESTRUCTABLES, "ML_DESTRUCTABLES", "Destructables"},
  {ML_CHARACTERS, "ML_CHARACTERS", "Characters"},
  {ML_EFFECTS, "ML_EFFECTS", "Effects"},
  {ML_EVERYTHING, "ML_EVERYTHING", "Everything"},
};
// ASF_VIS_SECTOR_HOLDER is 0x80000000, above the largest signed 32-bit value 0x7FFFFFFF, which is
// why its entry alone carries a cast.
static constexpr SDeclEnumEntry _adeeRenderableAspectFlags[] = {
  {ASF_VIS_UNLIT, "ASF_VIS_UNLIT", nullptr},
  {ASF_VIS_DONT_CLASSIFY, "ASF_VIS_DONT_CLASSIFY", nullptr},
  {ASF_VIS_PERSISTENTMARK, "ASF_VIS_PERSISTENTMARK", nullptr},
  {ASF_AMBIENT_SHADOW, "ASF_AMBIENT_SHADOW", nullptr},
  {ASF_DYNAMIC_DECALS, "ASF_DYNAMIC_DECALS", nullptr},
  {ASF_OCCLUDED_FROM_LIGHT, "ASF_OCCLUDED_FROM_LIGHT", nullptr},
  {ASF_CHILD_RENDERABLE, "ASF_CHILD_RENDERABLE", nullptr},
  {ASF_INVISIBLE, "ASF_INVISIBLE", nullptr},
  {ASF_IN_EDIT_MODE, "ASF_IN_EDIT_MODE", nullptr},
  {ASF_VIS_NOCULLING, "ASF_VIS_NOCULLING", nullptr},
  {ASF_PARENT_RENDERABLE, "ASF_PARENT_RENDERABLE", nullptr},
  {ASF_HIGH_PRIORITY, "ASF_HIGH_PRIORITY", nullptr},
  {ASF_EDITOR_RENDERABLE, "ASF_EDITOR_RENDERABLE", nullptr},
  {ASF_VIS_CONDITIONAL, "ASF_VIS_CONDITIONAL", nullptr},
  {ASF_OCCLUSION_CULLING, "ASF_OCCLUSION_CULLING", nullptr},
  {ASF_VIS_COLLECTED, "ASF_VIS_COLLECTED", nullptr},
  {ASF_CAST_SHADOW, "ASF_CAST_SHADOW", nullptr},
  {ASF_IGNORE_DIST_LIGHTS, "ASF_IGNORE_DIST_LIGHTS", nullptr},
  {ASF_IGNORE_AVATAR, "ASF_IGNORE_AVATAR", nullptr},
  {ASF_EXPORT_TO_GI, "ASF_EXPORT_TO_GI", nullptr},
  {ASF_VIS_HOLDER_SCANNED, "ASF_VIS_HOLDER_SCANNED", nullptr},
  {ASF_NOTIFY_ON_RENDERED, "ASF_NOTIFY_ON_RENDERED", nullptr},
  {(SLONG)ASF_VIS_SECTOR_HOLDER, "ASF_VIS_SECTOR_HOLDER", nullptr},
};
// The grid, node and light-cache indices belong to this run's domains.
static constexpr SDeclMember _admRenderable[] = {
  MD_MEMBER(CRenderable, re_iEntry, "INDEX").Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CRenderable, re_iFirstNodeLink, "INDEX").Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CRenderable, re_iLightCache, "INDEX").Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CRenderable, re_mlMirrorLevel, "MirrorLevel").Display("Mirror level"),
};
// The indices match the numbers given to mdPostRead (0) and mdPostCopy (1) in the records below;
// keep both places in step when adding a method.
static constexpr SDeclTypeLink _adtlRenderableMethods[] = {mdByIndex(0), mdByIndex(1)};
static constexpr SDeclRecord _adrRenderable[] = {
  MD_METHOD(0, CRenderable, mdPostRead, "void"),
  MD_METHOD(1, CRenderable, mdPostCopy, "void"),
  mdEnum<MirrorLevel>("MirrorLevel", _adeeMirrorLevel),
  mdFlagSet<RenderableAspectFlags>("RenderableAspectFlags", _adeeRenderableAspectFlags),
  mdStruct<CRenderable>("CRenderable").Base("CAspect").Members(_admRenderable).Methods(_adtlRenderableMethods),
};
MD_DECLARE_BLOCK("Engine", "Rendering/Renderable", _adrRenderable);
