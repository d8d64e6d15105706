// The static vibration: its source and editor marker made from the
// properties, hung on the parent's part, the plays of Autoplay and of
// scripts, the debug drawing of its range, and its reflection.

#include "Game/Environment/Vibrations/StaticVibrationEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Input/Vibration/VibrationFX.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Aspects/ParentPartAspect.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/SyncLists.h"
#include <algorithm>

CDataType *CStaticVibrationProperties::mdGetDataType(void) const { return mdTypeOf<CStaticVibrationProperties>(); }
CDataType *CStaticVibrationEntity::mdGetDataType(void) const { return mdTypeOf<CStaticVibrationEntity>(); }

// ---- properties

void CStaticVibrationProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  static const char strClass[] = "CStaticVibrationProperties";
  // The repair has to come before ClampSettings: a comparison with NaN is false, so std::clamp and
  // std::max there would let it through. The defaults repeat the header's initialisers and must
  // change with them.
  ep_fStrength = gmSafeFloat(ep_fStrength, 1.0f, strClass, "ep_fStrength");
  ep_fHotSpot = gmSafeFloat(ep_fHotSpot, 5.0f, strClass, "ep_fHotSpot");
  ep_fFallOff = gmSafeFloat(ep_fFallOff, 10.0f, strClass, "ep_fFallOff");
}

void CStaticVibrationProperties::ClampSettings(void) {
  ep_fStrength = std::clamp(ep_fStrength, 0.0f, 1.0f);
  // The hot spot is settled first because the fall-off is measured against it. A hot spot of -3
  // with a fall-off of -1 becomes 0 and 0; in the other order the fall-off would stay at -1, below
  // the hot spot. With 8 and 5 the fall-off rises to 8.
  ep_fHotSpot = std::max(ep_fHotSpot, 0.0f);
  ep_fFallOff = std::max(ep_fFallOff, ep_fHotSpot);
}

Box3f CStaticVibrationProperties::GetEditorBox(void) { return Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f); }

// ---- life cycle

CStaticVibrationEntity::~CStaticVibrationEntity() {
  // Covers an entity destroyed without OnDelete; after OnDelete both handles are null and nothing
  // is left to do here.
  if (CEditorPrimitiveRenderable *pre = en_hre.Get()) pre->DeleteSubtree();
  if (CVibroSource *pvs = en_hvs.Get()) pvs->DeleteSubtree();
}

void CStaticVibrationEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CStaticVibrationProperties *psvp = dynamic_cast<CStaticVibrationProperties *>(pep);
  // An entity that already has a source keeps it, since SetUpAspects would overwrite the handles
  // without deleting what they hold.
  if (psvp == nullptr || en_hvs.Get() != nullptr) return;
  en_idParentPart = psvp->ep_idParentPart;
  // Changes the properties themselves, so SetUpAspects reads the clamped strength and range from
  // them.
  psvp->ClampSettings();
  en_bAutoPlay = psvp->ep_bAutoPlay;
  en_ulFlags = psvp->ep_ulVibroFlags;
  en_pvfxEffect = psvp->ep_pvfxEffect;
  SetUpAspects(psvp);
  // Must follow SetUpAspects, as Play does nothing without a source.
  if (en_bAutoPlay && en_pvfxEffect.Get() != nullptr) Play(en_ulFlags);
}

// Builds a small tree: the source on top, the ball under it, and two plates under the ball.
// Callers make sure that en_hvs is null first. The entity is set as owner of each piece.
void CStaticVibrationEntity::SetUpAspects(CStaticVibrationProperties *psvp) {
  const QuatVect qvAbsolute = psvp->GetAbsolutePlacement();
  CVibroSource *pvs = new (mdTypeOf<CVibroSource>()) CVibroSource;
  pvs->as_penOwner = this;
  en_hvs = pvs;
  pvs->SetStrength(psvp->ep_fStrength);
  pvs->SetRange(psvp->ep_fHotSpot, psvp->ep_fFallOff);
  pvs->SetPosition(qvAbsolute.v);
  pvs->SetAbsolutePlacement(qvAbsolute);
  pvs->Activate();

  CEditorPrimitiveRenderable *preSphere = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  preSphere->as_penOwner = this;
  preSphere->SetShape(PRT_SPHERE, Vector3f(0.6f, 0.6f, 0.6f));
  preSphere->SetColor(SVE_MARKER_COLOR);
  preSphere->SetParent(pvs);
  preSphere->Activate();
  preSphere->SetAbsolutePlacement(qvAbsolute);
  // Only the ball gets a handle; the plates are reached through its subtree and are deleted with
  // it.
  en_hre = preSphere;
  // Two plates on either side of the ball, as a pad's motors.
  for (FLOAT fZ : {-0.2f, 0.2f}) {
    CEditorPrimitiveRenderable *prePlate = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
    prePlate->as_penOwner = this;
    prePlate->SetShape(PRT_BOX, Vector3f(0.5f, 0.5f, 0.1f));
    prePlate->SetColor(SVE_PLATE_COLOR);
    prePlate->SetParent(preSphere);
    // Relative to the ball, 0.2 to either side along its Z axis, so the plates follow wherever it
    // goes.
    prePlate->SetRelativePlacement(QuatVect(Quaternion::Identity(), Vector3f(0.0f, 0.0f, fZ)));
    prePlate->Activate();
  }
}

// Moves the marker out from under the source, so that both hang side by side on the given aspect;
// a null aspect leaves everything as it was. The owner is remembered in en_henParent, from which
// OnBoot and OnAfterRestore find the part again, and it becomes null when the owner is no
// CBaseEntity.
void CStaticVibrationEntity::AttachTo(CAspect *pasParent) {
  if (pasParent == nullptr) return;
  if (CEditorPrimitiveRenderable *pre = en_hre.Get()) pre->SetParent(pasParent);
  if (CVibroSource *pvs = en_hvs.Get()) pvs->SetParent(pasParent);
  en_henParent = dynamic_cast<CBaseEntity *>(pasParent->GetOwner());
}

void CStaticVibrationEntity::OnUpdateProperties(CEntityProperties *pep) {
  // Uses the part that OnCreate stored, so OnCreate has to come first. When no aspect is found,
  // AttachTo changes nothing.
  AttachTo(FindParentPartAspect(pep, en_idParentPart));
}

void CStaticVibrationEntity::OnDelete(void) {
  if (CEditorPrimitiveRenderable *pre = en_hre.Get()) {
    // Children belonging to others are let go first, or deleting the subtree would take them
    // along.
    pre->DetachForeignChildren();
    pre->DeleteSubtree();
  }
  // Leaves nothing for the destructor to delete a second time.
  en_hre = nullptr;
  if (CVibroSource *pvs = en_hvs.Get()) {
    pvs->DetachForeignChildren();
    pvs->DeleteSubtree();
  }
  en_hvs = nullptr;
  SBaseEntity::OnDelete();
}

// The counterpart of OnShutDown, which stops the channel but keeps the source and marker. They are
// therefore only hung again here, not rebuilt, and that happens before the effect starts.
void CStaticVibrationEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  if (CEntity *penParent = en_henParent.Get()) AttachTo(penParent->GetAspect(en_idParentPart));
  if (en_bAutoPlay && en_pvfxEffect.Get() != nullptr) Play(en_ulFlags);
}

void CStaticVibrationEntity::OnShutDown(void) {
  if (CVibroChannel *pvc = GetChannel()) pvc->Stop();
  SBaseEntity::OnShutDown();
}

void CStaticVibrationEntity::OnAfterRestore(void) {
  SBaseEntity::OnAfterRestore();
  // The entity does not keep strength and range itself, so the properties have to be found again
  // to rebuild the source.
  CStaticVibrationProperties *psvp = dynamic_cast<CStaticVibrationProperties *>(wldFindEntityProperties(this));
  if (psvp == nullptr || en_hvs.Get() != nullptr) return;
  psvp->ClampSettings();
  SetUpAspects(psvp);
  // Comes after SetUpAspects, because AttachTo moves only what the handles already hold.
  if (CEntity *penParent = en_henParent.Get()) AttachTo(penParent->GetAspect(en_idParentPart));
  if (en_bAutoPlay && en_pvfxEffect.Get() != nullptr) Play(en_ulFlags);
}

void CStaticVibrationEntity::SetPlacement(const QuatVect &qvPlacement) {
  if (CVibroSource *pvs = en_hvs.Get()) pvs->SetAbsolutePlacement(qvPlacement);
}

void CStaticVibrationEntity::GetPlacement(QuatVect &qvPlacement) const {
  const CVibroSource *pvs = en_hvs.Get();
  // Without a source the entity has no place of its own and reports the identity.
  qvPlacement = pvs != nullptr ? pvs->GetAbsolutePlacement() : QuatVect::Identity();
}

void CStaticVibrationEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  SBaseEntity::CollectAspects(caAspects);
  if (CVibroSource *pvs = en_hvs.Get()) caAspects.Add(pvs);
  if (CEditorPrimitiveRenderable *pre = en_hre.Get()) caAspects.Add(pre);
}

CVibroChannel *CStaticVibrationEntity::GetChannel(void) const {
  CVibroSource *pvs = en_hvs.Get();
  return pvs != nullptr ? pvs->vs_pvcChannel : nullptr;
}

void CStaticVibrationEntity::Play(ULONG ulFlags) {
  CVibroSource *pvs = en_hvs.Get();
  if (pvs == nullptr) return;
  pvs->Play(en_pvfxEffect.Get(), ulFlags);
}

// ---- script commands

void CStaticVibrationEntity::PlayOnce(void) { Play(en_ulFlags & ~VF_LOOPING); }

// Like PlayOnce, this changes the looping bit only for the one call; en_ulFlags stays as placed,
// so a later Autoplay start still uses the original flags.
void CStaticVibrationEntity::PlayLooping(void) { Play(en_ulFlags | VF_LOOPING); }

void CStaticVibrationEntity::Stop(void) {
  if (CVibroChannel *pvc = GetChannel()) pvc->Stop();
}

// ---- debugging

void CStaticVibrationEntity::RenderDebugTranslucent3D(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  const CVibroChannel *pvc = GetChannel();
  if (pgd == nullptr || pvc == nullptr) return;
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  // The qualified name is needed: this class's GetPlacement with an out parameter hides the base's
  // overload that returns the placement.
  pgd->SetObjectPlacement(CEntity::GetPlacement().ToMatrix());
  // The ranges are radii while the shape takes its full size, so they are doubled: a hot spot of 5
  // is drawn 10 across. They are read from the channel, so what is drawn is what the channel
  // holds.
  const FLOAT fHotSpot = 2.0f * pvc->vc_fHotSpot;
  const FLOAT fFallOff = 2.0f * pvc->vc_fFallOff;
  gfxDrawShape(SGfxShape{GFX_SHAPE_SPHERE, Vector3f(fHotSpot, fHotSpot, fHotSpot)}, SVE_RANGE_COLOR, TRUE);
  gfxDrawShape(SGfxShape{GFX_SHAPE_SPHERE, Vector3f(fFallOff, fFallOff, fFallOff)}, SVE_RANGE_COLOR, TRUE);
}

namespace {
constexpr SDeclMember _admStaticVibrationProperties[] = {
  MD_MEMBER(CStaticVibrationProperties, ep_pvfxEffect, mdByIndex(0)).Display("Effect"),
  MD_MEMBER(CStaticVibrationProperties, ep_ulVibroFlags, "VibroFlags").Display("Flags"),
  MD_MEMBER(CStaticVibrationProperties, ep_fStrength, "FLOAT").Display("Strength"),
  MD_MEMBER(CStaticVibrationProperties, ep_fHotSpot, "FLOAT").Display("Hot Spot"),
  MD_MEMBER(CStaticVibrationProperties, ep_fFallOff, "FLOAT").Display("Fall Off"),
  MD_MEMBER(CStaticVibrationProperties, ep_bAutoPlay, "BOOL").Display("Autoplay"),
  MD_MEMBER(CStaticVibrationProperties, ep_idParentPart, "IDENT").Display("Parent part"),
};
// The two aspect handles are neither saved nor copied, hence the rebuilding in OnAfterRestore. The
// parent handle and its part carry no such flag, and the rebuilding relies on them to hang the new
// aspects.
constexpr SDeclMember _admStaticVibrationEntity[] = {
  MD_MEMBER(CStaticVibrationEntity, en_hvs, mdByIndex(1)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CStaticVibrationEntity, en_hre, mdByIndex(2)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CStaticVibrationEntity, en_bAutoPlay, "BOOL"),
  MD_MEMBER(CStaticVibrationEntity, en_ulFlags, "VibroFlags"),
  MD_MEMBER(CStaticVibrationEntity, en_pvfxEffect, mdByIndex(0)),
  MD_MEMBER(CStaticVibrationEntity, en_henParent, mdByIndex(3)),
  MD_MEMBER(CStaticVibrationEntity, en_idParentPart, "IDENT"),
};
// These numbers must match the ones given to the three method records below.
constexpr SDeclTypeLink _adtlStaticVibrationMethods[] = {mdByIndex(20), mdByIndex(21), mdByIndex(22)};

// Types 0 to 3 are what the two member tables refer to through mdByIndex; a new pointer or handle
// member needs its type recorded here under an unused number.
constexpr SDeclRecord _adrStaticVibrationEntity[] = {
  mdSmartPointerType(0, "Ptr<CVibrationFX>", "CVibrationFX"),
  mdHandleType(1, "Handle<CVibroSource>", "CVibroSource"),
  mdHandleType(2, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdHandleType(3, "Handle<CEntity>", "CEntity"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 20, CStaticVibrationEntity, PlayOnce, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 21, CStaticVibrationEntity, PlayLooping, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 22, CStaticVibrationEntity, Stop, "void"),
  mdStruct<CStaticVibrationProperties>("CStaticVibrationProperties")
    .Base("SBaseProperties")
    .Members(_admStaticVibrationProperties),
  mdStruct<CStaticVibrationEntity>("CStaticVibrationEntity")
    .Base("SBaseEntity")
    .Members(_admStaticVibrationEntity)
    .Methods(_adtlStaticVibrationMethods),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/Vibrations/StaticVibrationEntity", _adrStaticVibrationEntity);
