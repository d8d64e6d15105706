// The flare entity's renderable and editor sphere made from its properties,
// hanging from a parent's part, hiding and showing through its life, and
// the reflection.

#include "Game/Environment/Flares/FlareEntity.h"
#include "Game/Environment/Atmosphere/AtmosphereFrame.h"
#include "Game/Environment/Lights/LightFrame.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Model/Animators/GenericAnimator.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Aspects/Aspect.h"
#include <algorithm>
#include <cmath>

namespace {

// A proxy reference followed to the configuration that replaced it; null
// when nothing (or something else) results.
CFlareConfiguration *ResolveConfig(CFlareConfiguration *pfc) {
  if (pfc == nullptr) return nullptr;
  return dynamic_cast<CFlareConfiguration *>(pfc->Resolve());
}

}  // namespace

// Gives the factor by which OnCreate stretches both distances: the largest finite fall-off factor
// of the parts. Parts of 0.5 and 2 give 2, so distances of 100 and 160 become 200 and 320. No
// configuration leaves them as they are, and one without parts gives -1, which turns a hot spot of
// 100 into -100.
FLOAT flrGetDistanceScale(const CFlareConfiguration *pfc) {
  if (pfc == nullptr) return 1.0f;
  if (pfc->fc_afpParts.Count() == 0) return -1.0f;
  BOOL bAny = FALSE;
  FLOAT fLargest = 0.0f;
  for (const CFlarePart &fp : pfc->fc_afpParts) {
    // A factor that is no number would carry into both distances.
    if (!std::isfinite(fp.fp_fFallOffFactor)) continue;
    // The first finite factor is taken as it is, not compared with the starting 0, so factors of
    // -3 and -2 give -2.
    fLargest = bAny ? std::max(fLargest, fp.fp_fFallOffFactor) : fp.fp_fFallOffFactor;
    bAny = TRUE;
  }
  return bAny ? fLargest : 1.0f;
}

// ---- properties

CFlareProperties::~CFlareProperties() {
  // Released by hand, so the configuration goes before the animator whatever the order of the
  // members.
  ep_pfcConfig = nullptr;
  ep_pgaGenericAnimator = nullptr;
}

// Each value is repaired by itself; how they relate is settled later in OnCreate. A hot spot of
// 200 beside a broken fall-off reads as 200 and 160, and OnCreate then raises the fall-off to 200.
void CFlareProperties::mdPostRead(void) {
  static const char strClass[] = "CFlareProperties";
  ep_vColor = atmSafeColor(ep_vColor, Color4f(1, 1, 1, 1), strClass, "ep_vColor");
  ep_fHotSpot = gmSafeFloat(ep_fHotSpot, 100.0f, strClass, "ep_fHotSpot");
  ep_fFallOff = gmSafeFloat(ep_fFallOff, 160.0f, strClass, "ep_fFallOff");
  ep_fCoverageOverride = gmSafeFloat(ep_fCoverageOverride, -1.0f, strClass, "ep_fCoverageOverride");
  ep_fGlaringOverride = gmSafeFloat(ep_fGlaringOverride, -1.0f, strClass, "ep_fGlaringOverride");
  ep_fctColorType = (FlareColorType)gmSafeEnum(ep_fctColorType, FCT_LINEAR, FCT_GAMMA, FCT_LINEAR, strClass,
                                               "ep_fctColorType");
  SBaseProperties::mdPostRead();
}

// A cube around the origin with the coverage as its half side, so it encloses the marker sphere,
// whose size is twice the coverage. A coverage of 0.5 gives a side of 1; a record with no flare
// entity gets a side of 2.
Box3f CFlareProperties::GetEditorBox(void) {
  CFlareEntity *pen = dynamic_cast<CFlareEntity *>(ep_penEntity);
  const FLOAT f = pen != nullptr ? pen->GetCoverage() : 1.0f;
  return Box3f(-f, -f, -f, f, f, f);
}

// ---- entity

CFlareEntity::~CFlareEntity() { DeleteRenderable(); }

// Takes the editor marker too, as it is a child of the renderable. Clearing the handle lets
// OnDelete and then the destructor both call this.
void CFlareEntity::DeleteRenderable(void) {
  if (CFlareRenderable *pfr = en_hre.Get()) pfr->DeleteSubtree();
  en_hre = nullptr;
}

void CFlareEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CFlareProperties *pfp = dynamic_cast<CFlareProperties *>(pep);
  if (pfp == nullptr) return;
  // Made again: the old flare goes first.
  DeleteRenderable();
  en_idParentPart = pfp->ep_idParentPart;
  // The limits are written back into the properties. The hot spot goes first because the fall-off
  // is measured against it: -5 and -10 become 0 and 0.
  pfp->ep_fHotSpot = std::max(pfp->ep_fHotSpot, 0.0f);
  pfp->ep_fFallOff = std::max(pfp->ep_fHotSpot, pfp->ep_fFallOff);
  // Only the top is limited, so the -1 that mdPostRead falls back to passes through.
  pfp->ep_fGlaringOverride = std::min(pfp->ep_fGlaringOverride, 1.0f);
  pfp->ep_vColor = atmClampAlpha(pfp->ep_vColor);

  CFlareConfiguration *pfc = ResolveConfig(pfp->ep_pfcConfig.Get());
  CFlareRenderable *pfr = new (mdTypeOf<CFlareRenderable>()) CFlareRenderable;
  en_hre = Handle<CFlareRenderable>(pfr);
  // When nothing resolves, the renderable keeps the reference as it was set, and the scale below
  // is 1 because pfc is null.
  pfr->re_pfcConfig = pfc != nullptr ? Ptr<CFlareConfiguration>(pfc) : pfp->ep_pfcConfig;
  pfr->re_vColor = pfp->ep_vColor;
  const FLOAT fScale = flrGetDistanceScale(pfc);
  pfr->re_fHotSpot = fScale * pfp->ep_fHotSpot;
  // Keeps the fall-off at least FLR_MIN_FADE beyond the hot spot, even where the properties hold
  // the same value for both.
  pfr->re_fFallOff = std::max(pfr->re_fHotSpot + FLR_MIN_FADE, fScale * pfp->ep_fFallOff);
  pfr->re_fCoverageOverride = pfp->ep_fCoverageOverride;
  pfr->re_fGlaringOverride = pfp->ep_fGlaringOverride;
  pfr->re_fctColorType = pfp->ep_fctColorType;
  pfr->as_penOwner = this;
  pfr->Activate();
  pfr->re_pgaGenericAnimator = pfp->ep_pgaGenericAnimator;

  // GetCoverage asks the renderable through en_hre, so the handle, configuration and override must
  // be set by now. With an empty handle it would answer 0.5 whatever the flare.
  const FLOAT fSize = 2.0f * GetCoverage();
  CEditorPrimitiveRenderable *preMarker = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  preMarker->SetShape(PRT_SPHERE, Vector3f(fSize, fSize, fSize));
  preMarker->SetColor(FLR_MARKER_COLOR);
  preMarker->as_penOwner = this;
  preMarker->Activate();
  preMarker->SetParent(pfr);

  // Kept because OnBoot puts the flare back here and GetPlacement answers with it when there is no
  // renderable.
  en_qvInitialPlacement = gmSafePlacement(pfp->GetAbsolutePlacement());
  pfr->SetAbsolutePlacement(en_qvInitialPlacement);
}

// Relies on OnCreate having made the renderable and stored the part's name. The parent handle used
// here is the one OrderForIteration and OnBoot work with later.
void CFlareEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  lgtAttachToParentPart(en_hre.Get(), pep, en_idParentPart, en_henParent);
}

void CFlareEntity::OnDelete(void) {
  // Children that belong to others are let go first, or DeleteSubtree would take them along with
  // the flare.
  if (CFlareRenderable *pfr = en_hre.Get()) pfr->DetachForeignChildren();
  DeleteRenderable();
  SBaseEntity::OnDelete();
}

void CFlareEntity::OrderForIteration(void) {
  lgtOrderParentFirst(en_henParent);
  SBaseEntity::OrderForIteration();
}

// Hidden, not deleted: OnBoot shows the same renderable again.
void CFlareEntity::OnShutDown(void) {
  if (CFlareRenderable *pfr = en_hre.Get()) pfr->Hide();
  SBaseEntity::OnShutDown();
}

void CFlareEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  CFlareRenderable *pfr = en_hre.Get();
  if (pfr == nullptr) return;
  pfr->Show();
  // Placed before it is reattached, so the flare joins its parent from its starting point and not
  // from where an earlier run left it.
  pfr->SetAbsolutePlacement(en_qvInitialPlacement);
  lgtReattachToParent(pfr, en_henParent, en_idParentPart);
}

void CFlareEntity::OnWorldStarted(void) {
  SBaseEntity::OnWorldStarted();
  asRejoinDomains(en_hre.Get(), this);
}

BOOL CFlareEntity::IsReplicationParent(void) const { return TRUE; }

// The renderable stays until OnDelete, so GetPlacement still answers from it after this.
void CFlareEntity::OnDestroy(INDEX iReason) {
  if (CFlareRenderable *pfr = en_hre.Get()) pfr->Hide();
  SBaseEntity::OnDestroy(iReason);
}

// The renderable's own placement comes first, so a flare carried by its parent reports where it is
// now and not where it was created.
void CFlareEntity::GetPlacement(QuatVect &qvPlacement) const {
  const CFlareRenderable *pfr = en_hre.Get();
  qvPlacement = pfr != nullptr ? pfr->GetAbsolutePlacement() : en_qvInitialPlacement;
}

// A default name asks for the flare itself, which may be null; other names are left to the base.
CAspect *CFlareEntity::GetAspect(const IDENT &idName) {
  if (idName == IDENT()) return en_hre.Get();
  return SBaseEntity::GetAspect(idName);
}

// The marker is not listed separately; it hangs under the renderable.
void CFlareEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  SBaseEntity::CollectAspects(caAspects);
  if (CFlareRenderable *pfr = en_hre.Get()) caAspects.Add(pfr);
}

FLOAT CFlareEntity::GetCoverage(void) {
  const CFlareRenderable *pfr = en_hre.Get();
  return pfr != nullptr ? pfr->GetCoverage() : 0.5f;
}

// ---- reflection

CDataType *CFlareProperties::mdGetDataType(void) const { return mdTypeOf<CFlareProperties>(); }
CDataType *CFlareEntity::mdGetDataType(void) const { return mdTypeOf<CFlareEntity>(); }

namespace {
constexpr SDeclMember _admFlareProperties[] = {
  MD_MEMBER(CFlareProperties, ep_pfcConfig, mdByIndex(0)).Display("Flare"),
  MD_MEMBER(CFlareProperties, ep_vColor, "Color4f").Display("Color"),
  MD_MEMBER(CFlareProperties, ep_fHotSpot, "FLOAT").Display("Hotspot"),
  MD_MEMBER(CFlareProperties, ep_fFallOff, "FLOAT").Display("Falloff"),
  MD_MEMBER(CFlareProperties, ep_fCoverageOverride, "FLOAT").Display("Coverage override"),
  MD_MEMBER(CFlareProperties, ep_fGlaringOverride, "FLOAT").Display("Glare override"),
  MD_MEMBER(CFlareProperties, ep_idParentPart, "IDENT").Display("Parent part"),
  MD_MEMBER(CFlareProperties, ep_fctColorType, "FlareColorType").Display("Color type"),
  MD_MEMBER(CFlareProperties, ep_pgaGenericAnimator, mdByIndex(1)).Display("Animator"),
};
// The renderable is owned but not copied, since two entities holding the same one would both
// delete it. The parent handle carries no owning flag.
constexpr SDeclMember _admFlareEntity[] = {
  MD_MEMBER(CFlareEntity, en_hre, mdByIndex(2)).Flags(MDF_OWNS | MDF_NOTCOPIED),
  MD_MEMBER(CFlareEntity, en_henParent, mdByIndex(3)),
  MD_MEMBER(CFlareEntity, en_idParentPart, "IDENT"),
  MD_MEMBER(CFlareEntity, en_qvInitialPlacement, "QuatVect"),
};
// Indices 0 to 3 are the ones the two member tables above use in mdByIndex; renumbering one means
// changing both places.
constexpr SDeclRecord _adrFlareEntity[] = {
  mdSmartPointerType(0, "Ptr<CFlareConfiguration>", "CFlareConfiguration"),
  mdSmartPointerType(1, "Ptr<CGenericAnimator>", "CGenericAnimator"),
  mdHandleType(2, "Handle<CFlareRenderable>", "CFlareRenderable"),
  mdHandleType(3, "Handle<CEntity>", "CEntity"),
  mdStruct<CFlareProperties>("CFlareProperties").Base("SBaseProperties").Members(_admFlareProperties).Display("Flare"),
  mdStruct<CFlareEntity>("CFlareEntity").Base("SBaseEntity").Members(_admFlareEntity),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/Flares/FlareEntity", _adrFlareEntity);
