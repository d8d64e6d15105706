/*
 * Turns a set of light parameters into a renderable light in the world and keeps its timing.
 * OnCreate resolves the parameters, builds the renderable with the preview sphere under it, and
 * schedules an end when the parameters give a positive life. OnBoot and SetParams stamp a new
 * start time and schedule that end afresh; the think then leads through OnAnimationFinished to
 * Delete. Parenting, ordering and the debug sphere go through the shared lgt helpers. The state in
 * common is en_pflre, null before OnCreate and after OnDelete, so a new method that uses it has to
 * test it first.
 */
#include "Game/Environment/Lights/FastLightEntity.h"
#include "Game/Environment/Lights/LightFrame.h"
#include "Game/Environment/Lights/LightPreviews.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Rendering/FastLights/FastLightRenderable.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Model/Animators/GenericAnimator.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Scripting/Thinks.h"
#include "Engine/World/Scripting/StateManager.h"
#include <cmath>

#define FL_DEBUG_RANGE_COLOR 0x407F7F00UL
#define FL_PREVIEW_COLOR 0xFFFFFFFFUL

namespace {

// A proxy reference replaced by the loaded parameters; null when nothing
// (or something else) results.
CFastLightParams *ResolveParams(CFastLightParams *pflp) {
  if (pflp == nullptr) return nullptr;
  // The cast runs on what Resolve returned, not on pflp, so a result of another type, or none,
  // comes back as null.
  return dynamic_cast<CFastLightParams *>(pflp->Resolve());
}

// The world's scheduler of thinks, which keeps the simulation's clock; a
// light made outside a running world (an editor preview, a tool) neither
// times nor ends.
CStateManager *Scheduler(void) {
  CScriptingDomain *psd = wldGetCurrentScriptingDomain();
  return psd != nullptr ? psd->sd_pstmStateManager : nullptr;
}
BOOL SimulationRuns(void) { return Scheduler() != nullptr; }

// The simulation's time, not the evaluation time (which entity creation
// holds at 0); 0 without a running world.
Time SimulationTime(void) {
  const CStateManager *pstm = Scheduler();
  return pstm != nullptr ? pstm->stm_tmCurrentTime : Time{0};
}

}  // namespace

// An infinite or NaN preview size falls through to the fall-off as well. With a size of 0 and a
// fall-off of 16 the result is 4; with a size of 2 the fall-off is not looked at.
FLOAT flPreviewSize(FLOAT fPreviewSize, FLOAT fFallOff) {
  if (fPreviewSize > 0.0f && std::isfinite(fPreviewSize)) return fPreviewSize;
  return fFallOff > 0.0f && std::isfinite(fFallOff) ? std::sqrt(fFallOff) : 0.0f;
}

// ---- properties

CFastLightProperties::~CFastLightProperties() {
  ep_pflpParams = nullptr;
  ep_pgaGenericAnimator = nullptr;
}

void CFastLightProperties::mdPostRead(void) {
  ep_fPreviewSize = gmSafeFloat(ep_fPreviewSize, 0.0f, "CFastLightProperties", "ep_fPreviewSize");
  CBaseProperties::mdPostRead();
}

Box3f CFastLightProperties::GetEditorBox(void) {
  CFastLightParams *pflp = ep_pflpParams.Get();
  if (pflp == nullptr) return Box3f::Empty();
  // Passing 0 as the preview size makes the box follow the fall-off even when ep_fPreviewSize is
  // set. A fall-off of 16 gives a side of 4, so the box runs from -2 to 2 on each axis.
  const FLOAT fHalf = flPreviewSize(0.0f, pflp->flp_fFallOff) * 0.5f;
  return Box3f(-fHalf, -fHalf, -fHalf, fHalf, fHalf, fHalf);
}

BOOL CFastLightProperties::SetEditorSize(const Vector3f &vSize) {
  CFastLightParams *pflp = ep_pflpParams.Get();
  if (pflp == nullptr) return FALSE;
  // The length of the diagonal is the new fall-off: a size of (3, 4, 12) gives 13.
  const FLOAT fNew = std::sqrt(vSize.x * vSize.x + vSize.y * vSize.y + vSize.z * vSize.z);
  if (!std::isfinite(fNew)) return FALSE;
  // Differences up to 0.001 are not written, so the rounding of a GetEditorSize and SetEditorSize
  // round trip does not alter the shared parameters; the call still counts as a success.
  if (std::fabs(fNew - pflp->flp_fFallOff) > 0.001f) pflp->flp_fFallOff = fNew;
  return TRUE;
}

BOOL CFastLightProperties::GetEditorSize(Vector3f &vSize) const {
  const CFastLightParams *pflp = ep_pflpParams.Get();
  if (pflp == nullptr) return FALSE;
  // The divisor is the square root of 3, which makes this the inverse of SetEditorSize: a fall-off
  // of 10 gives about 5.77 per axis, and a cube of that side has a diagonal of 10 again.
  const FLOAT f = pflp->flp_fFallOff / 1.7320508f;
  vSize = Vector3f(f, f, f);
  return TRUE;
}

// ---- entity

CFastLightEntity::~CFastLightEntity() {
  if (en_pflre != nullptr) en_pflre->DeleteSubtree();
  en_pflre = nullptr;
}

void CFastLightEntity::OnCreate(CEntityProperties *pep) {
  CBaseEntity::OnCreate(pep);
  CFastLightProperties *pflp = dynamic_cast<CFastLightProperties *>(pep);
  // Properties of another class leave the entity without a light, and a second call does not
  // replace, and so leak, the renderable already made.
  if (pflp == nullptr || en_pflre != nullptr) return;
  CFastLightParams *pflpParams = ResolveParams(pflp->ep_pflpParams.Get());
  if (pflpParams == nullptr) {
    pflpParams = new (mdTypeOf<CFastLightParams>()) CFastLightParams;
  }
  // The resolved or default set is written back, so the properties and the renderable refer to the
  // same parameters and a later edit of the fall-off goes to that set.
  pflp->ep_pflpParams = Ptr<CFastLightParams>(pflpParams);
  CFastLightRenderable *pflre = new (mdTypeOf<CFastLightRenderable>()) CFastLightRenderable;
  en_pflre = pflre;
  if (!pflp->ep_bClassify) pflre->as_ulFlags |= ASF_VIS_DONT_CLASSIFY;
  pflre->SetParams(pflpParams, 1.0f);
  pflre->flre_bPersistent = TRUE;
  en_idParentPart = pflp->ep_idParentPart;
  const QuatVect qvAbsolute = pflp->GetAbsolutePlacement();
  // No parent is set yet, so the absolute placement can be given as the relative one.
  pflre->SetRelativePlacement(qvAbsolute);
  pflre->as_penOwner = this;
  pflre->Activate();
  pflre->flre_pgaGenericAnimator = pflp->ep_pgaGenericAnimator;
  if (pflp->ep_pasParent != nullptr) {
    pflre->SetParent(pflp->ep_pasParent);
    // The owner is remembered because OnBoot finds the parent again through this handle and
    // en_idParentPart, not through the aspect pointer, which is not stored.
    en_henParent = Handle<CEntity>(pflp->ep_pasParent->GetOwner());
  }

  const FLOAT fSize = flPreviewSize(pflp->ep_fPreviewSize, pflpParams->flp_fFallOff);
  CEditorPrimitiveRenderable *pre = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  pre->SetColor(FL_PREVIEW_COLOR);
  pre->SetShape(PRT_SPHERE, Vector3f(fSize, fSize, fSize));
  pre->as_penOwner = this;
  // As a child of the light, the preview is deleted by the light's DeleteSubtree and needs no
  // pointer of its own in the entity.
  pre->SetParent(pflre);
  pre->Activate();
  pre->SetAbsolutePlacement(qvAbsolute);

  pflre->flre_tmStart = SimulationTime();
  // Without a running world there is no scheduler to take the think, and a life of 0 or less means
  // that no end is due. A life of 2.5 has OnAnimationFinished called 2.5 after creation.
  if (SimulationRuns() && pflpParams->GetLifeTime() > 0.0f) {
    ScheduleThink(pflpParams->GetLifeTime(), &mdMethodThunk<&CFastLightEntity::OnAnimationFinished>);
  }
}

void CFastLightEntity::OnUpdateProperties(CEntityProperties *pep) {
  CBaseEntity::OnUpdateProperties(pep);
  if (en_pflre == nullptr) return;
  // A light code hung under an aspect keeps that parent.
  CFastLightProperties *pflp = dynamic_cast<CFastLightProperties *>(pep);
  if (pflp != nullptr && pflp->ep_pasParent != nullptr) return;
  lgtAttachToParentPart(en_pflre, pep, en_idParentPart, en_henParent);
}

void CFastLightEntity::OnDelete(void) {
  if (en_pflre != nullptr) en_pflre->DeleteSubtree();
  // Clearing the pointer keeps the destructor, which also deletes a renderable it finds, from
  // deleting this one twice.
  en_pflre = nullptr;
  CBaseEntity::OnDelete();
}

// The caller must have checked that en_pflre exists and that the simulation runs; SetParams does
// both before calling.
void CFastLightEntity::StartAnimation(void) {
  en_pflre->flre_tmStart = SimulationTime();
  const CFastLightParams *pflp = en_pflre->flre_pflpParams.Get();
  const FLOAT fLife = pflp != nullptr ? pflp->GetLifeTime() : -1.0f;
  if (fLife > 0.0f) {
    ScheduleThink(fLife, &mdMethodThunk<&CFastLightEntity::OnAnimationFinished>);
  } else {
    // An end still pending from the previous parameters would otherwise delete a light that now
    // has no end. Missing parameters count as a life of -1 and come here too.
    CancelThinks();
  }
}

void CFastLightEntity::OnBoot(void) {
  CBaseEntity::OnBoot();
  if (en_pflre == nullptr) return;
  // The parent comes first from the handle, then from its part; if either is gone the light keeps
  // the parent it has.
  lgtReattachToParent(en_pflre, en_henParent, en_idParentPart);
  en_pflre->flre_tmStart = SimulationTime();
  const CFastLightParams *pflp = en_pflre->flre_pflpParams.Get();
  if (pflp != nullptr && pflp->GetLifeTime() > 0.0f && SimulationRuns()) {
    ScheduleThink(pflp->GetLifeTime(), &mdMethodThunk<&CFastLightEntity::OnAnimationFinished>);
  }
}

void CFastLightEntity::OnWorldStarted(void) {
  CBaseEntity::OnWorldStarted();
  asRejoinDomains(en_pflre, this);
}

void CFastLightEntity::SetParams(CFastLightParams *pflp) {
  // Resolving comes before any change, so refused parameters leave the current light and its
  // pending end as they were.
  CFastLightParams *pflpResolved = ResolveParams(pflp);
  if (pflpResolved == nullptr) {
    conError("Error setting fast light params to fast ligth entity %1! Invalid fast light params.\n",
             CString::FromObjectAddress(this, mdGetDataType()->GetNameText()));
    return;
  }
  if (en_pflre == nullptr) return;
  en_pflre->SetParams(pflpResolved, 1.0f);
  if (SimulationRuns()) {
    StartAnimation();
  } else {
    en_pflre->flre_tmStart = SimulationTime();
  }
}

void CFastLightEntity::OnAnimationFinished(void) { Delete(); }

void CFastLightEntity::GetPlacement(QuatVect &qvPlacement) const {
  // Without a renderable there is no placement to report, as the entity keeps no copy of its own;
  // callers get the identity.
  qvPlacement = en_pflre != nullptr ? en_pflre->GetAbsolutePlacement() : QuatVect::Identity();
}

void CFastLightEntity::SetPlacement(const QuatVect &qvPlacement) {
  if (en_pflre != nullptr) en_pflre->SetAbsolutePlacement(qvPlacement);
}

void CFastLightEntity::OrderForIteration(void) {
  // The parent goes first so that it is already ordered when this light, which hangs from it,
  // takes its turn.
  lgtOrderParentFirst(en_henParent);
  CBaseEntity::OrderForIteration();
}

void CFastLightEntity::RenderDebugTranslucent3D(void) {
  if (en_pflre == nullptr) return;
  const CFastLightParams *pflp = en_pflre->flre_pflpParams.Get();
  if (pflp == nullptr) return;
  lgtDrawDebugSphere(en_pflre->GetAbsolutePlacement(), pflp->flp_fFallOff, FL_DEBUG_RANGE_COLOR);
}

void CFastLightEntity::EndWithAnimation(CEntity *pen) {
  // The reflected type is tested before the static_cast, which checks nothing itself.
  if (pen == nullptr || !mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<CFastLightEntity>())) return;
  CFastLightEntity *penLight = static_cast<CFastLightEntity *>(pen);
  // Only the renderable's flag changes; an end that OnCreate scheduled stays scheduled.
  if (penLight->en_pflre != nullptr) penLight->en_pflre->flre_bPersistent = FALSE;
}

void CFastLightEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  CBaseEntity::CollectAspects(caAspects);
  // Only the light itself is added here; the preview sphere is reached as its child.
  if (en_pflre != nullptr) caAspects.Add(en_pflre);
}

CDataType *CFastLightProperties::mdGetDataType(void) const { return mdTypeOf<CFastLightProperties>(); }
CDataType *CFastLightEntity::mdGetDataType(void) const { return mdTypeOf<CFastLightEntity>(); }

namespace {
// ep_pasParent has no row because it is valid only while a light is being spawned. The mdByIndex
// numbers refer to records of _adrFastLightEntity.
constexpr SDeclMember _admFastLightProperties[] = {
  MD_MEMBER(CFastLightProperties, ep_pflpParams, mdByIndex(0)).Display("Fast light params"),
  MD_MEMBER(CFastLightProperties, ep_fPreviewSize, "FLOAT").Display("Preview size"),
  MD_MEMBER(CFastLightProperties, ep_idParentPart, "IDENT").Display("Parent part"),
  MD_MEMBER(CFastLightProperties, ep_pgaGenericAnimator, mdByIndex(2)).Display("Animator"),
  MD_MEMBER(CFastLightProperties, ep_bClassify, "BOOL"),
};
// The renderable is owned but not copied, since two entities holding the same pointer would both
// delete it. The handle and the part name are declared because OnBoot needs them to find the
// parent.
constexpr SDeclMember _admFastLightEntity[] = {
  MD_MEMBER(CFastLightEntity, en_pflre, mdByIndex(4)).Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(CFastLightEntity, en_henParent, mdByIndex(1)),
  MD_MEMBER(CFastLightEntity, en_idParentPart, "IDENT"),
};
constexpr SDeclArgument _adaSetParams[] = {{mdByIndex(3), "pflp"}};
constexpr SDeclTypeLink _adtlFastLightMethods[] = {mdByIndex(10), mdByIndex(11)};
// The first argument of each pointer, handle and method record is the number that mdByIndex looks
// up, so renumbering one means changing its users too: 3 is the argument type of SetParams, 10 and
// 11 are the entity's methods.
constexpr SDeclRecord _adrFastLightEntity[] = {
  mdSmartPointerType(0, "Ptr<CFastLightParams>", "CFastLightParams"),
  mdHandleType(1, "Handle<CEntity>", "CEntity"),
  mdSmartPointerType(2, "Ptr<CGenericAnimator>", "CGenericAnimator"),
  mdPointerType(3, "CFastLightParams*", "CFastLightParams"),
  mdPointerType(4, "CFastLightRenderable*", "CFastLightRenderable"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 10, CFastLightEntity, SetParams, "void", _adaSetParams),
  MD_METHOD(11, CFastLightEntity, OnAnimationFinished, "void"),
  mdStruct<CFastLightProperties>("CFastLightProperties")
    .Base("CBaseProperties")
    .Members(_admFastLightProperties)
    .Display("Fast light"),
  mdStruct<CFastLightEntity>("CFastLightEntity")
    .Base("CBaseEntity")
    .Members(_admFastLightEntity)
    .Methods(_adtlFastLightMethods),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/Lights/FastLightEntity", _adrFastLightEntity);
