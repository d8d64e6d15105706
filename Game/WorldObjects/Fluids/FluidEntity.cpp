// The fluid: its hull, editor volume, sound environment, rippler, screen
// effect and haze made from the properties, hung on the parent's part, and
// what it tells of its content.

#include "Game/WorldObjects/Fluids/FluidEntity.h"
#include "Game/Environment/Atmosphere/HazeEntity.h"
#include "Game/Environment/Lights/LightFrame.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/Fields/FluidHull.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/ViewEffects/HazeEffectRenderable.h"
#include "Engine/Sound/Sources/SoundEnvironment.h"
#include "Engine/World/Aspects/ParentPartAspect.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "ProcRender/PostProcessing/PostProcessingEffect.h"
#include "ProcRender/WaterRippler/WaterRippler.h"
#include "ProcRender/WaterRippler/WaterRipplerRenderable.h"

namespace {

// The haze properties a fluid names, when the handle resolves to one.
CHazeProperties *FluidHazeProperties(const CFluidEntityProperties *pfep) {
  // An empty handle and properties of another class both give null, so callers need a single test.
  return dynamic_cast<CHazeProperties *>(pfep->ep_pepHaze.Get());
}

}  // namespace

// ---- set-up and deletion

CFluidEntity::~CFluidEntity() { DeleteAspects(); }

void CFluidEntity::OnCreate(CEntityProperties *pep) {
  CFluidEntityProperties *pfep = dynamic_cast<CFluidEntityProperties *>(pep);
  // Properties of another class end the set-up before the base is called, and no hull is made.
  if (pfep == nullptr) return;
  CBaseEntity::OnCreate(pep);
  if (pfep->ep_ptxBumpMap.Get() == nullptr) {
    // A fluid without a bump map gets a canvas of its own. It is stored in the properties because
    // CreateAspects takes the rippler's map from there.
    CCanvasTexture *pct = new (mdTypeOf<CCanvasTexture>()) CCanvasTexture;
    pct->SetSize(FLUID_BUMPMAP_SIZE, FLUID_BUMPMAP_SIZE);
    pfep->ep_ptxBumpMap = pct;
  }
  // A second set-up replaces what the first one made.
  DeleteAspects();
  CreateAspects(pfep);
}

// Makes the hull first and hangs the rest under it, which is how DeleteAspects can remove them
// through the hull alone. The handles are overwritten without a look at their old values, so
// callers clear earlier aspects first.
void CFluidEntity::CreateAspects(CFluidEntityProperties *pfep) {
  const CPrimitiveDesc &pd = pfep->ep_pdPrimitive;
  // One box serves the hull, the screen effect, the haze and the sound environment, so their
  // effects cover the same volume.
  const Box3f box = pd.GetBoundingBox();

  CFluidHull *phu = new (mdTypeOf<CFluidHull>()) CFluidHull;
  phu->hu_boxFluid = box;
  phu->as_penOwner = this;
  phu->hu_pmaMaterial = pfep->ep_pmaMaterial;
  phu->SetCollisionType(CCollisionCategory("fluid"));
  phu->Activate();
  en_phuHull = phu;

  CEditorPrimitiveRenderable *pre = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  pre->SetColor(FLUID_SHAPE_COLOR);
  pre->SetShape(pd.pd_prtType, pd.GetSize());
  pre->as_penOwner = this;
  pre->Activate();
  pre->SetParent(phu);
  en_preRenderable = pre;

  // The screen effect goes with the hull; nothing else refers to it.
  if (pfep->ep_ppppPreset.Get() != nullptr) {
    CPostProcessingEffect *ppe = new (mdTypeOf<CPostProcessingEffect>()) CPostProcessingEffect;
    ppe->ppe_pppp = pfep->ep_ppppPreset;
    ppe->re_boxInfluence = box;
    ppe->re_fFadeDistance = 0.0f;
    ppe->as_penOwner = this;
    // Takes the hull's placement before it is parented, so it sits exactly on the hull and has no
    // offset of its own.
    ppe->SetAbsolutePlacement(phu->GetAbsolutePlacement());
    ppe->SetParent(phu);
    ppe->Activate();
  }

  if (pfep->ep_pwrpRipplerParams != nullptr) {
    CWaterRippler *pwr = memNewTypedObject<CWaterRippler>(mdTypeOf<CWaterRippler>());
    // The parameters are copied, so the properties go on owning theirs and the rippler can be
    // deleted on its own.
    pwr->wr_dspParams = *pfep->ep_pwrpRipplerParams;
    pwr->wr_iHeightAxis = FLUID_RIPPLER_HEIGHT_AXIS;
    pwr->wr_ptxBumpMap = pfep->ep_ptxBumpMap;
    Box3f boxAbsolute;
    // Has to come before the hull is placed further down: this box becomes the rippler's relative
    // one and must not contain the fluid's placement in the world.
    phu->GetAbsoluteBox(boxAbsolute);
    pwr->wr_boxRelative = boxAbsolute;
    en_hwrRippler = pwr;
    CWaterRipplerRenderable *pwrr = new (mdTypeOf<CWaterRipplerRenderable>()) CWaterRipplerRenderable;
    pwrr->srr_psrRippler = pwr;
    // The box a view must see for the waves to move.
    pwrr->srr_boxRelative = box;
    pwrr->as_penOwner = this;
    pwrr->SetParent(phu);
    pwrr->SetRelativePlacement(QuatVect::Identity());
    pwrr->Activate();
  }

  // Kept on the entity because OnUpdateProperties and OnBoot look the part up by this name.
  en_idParentPart = pfep->ep_idParentPart;
  const QuatVect qvAbsolute = pfep->GetAbsolutePlacement();
  phu->SetAbsolutePlacement(qvAbsolute);
  if (pfep->ep_bIgnoredByNavigation) en_ulFlags |= ENF_IGNOREDBYNAVIGATION;

  if (const CHazeProperties *php = FluidHazeProperties(pfep)) {
    CHazeEffectRenderable *prh = new (mdTypeOf<CHazeEffectRenderable>()) CHazeEffectRenderable;
    prh->re_boxInfluence = box;
    // Only the fade distance is taken here; the directions come in OnUpdateProperties, from the
    // haze entity's own renderable.
    prh->re_fFadeDistance = php->ep_fFadeDistance;
    prh->as_penOwner = this;
    prh->SetAbsolutePlacement(qvAbsolute);
    prh->SetParent(phu);
    prh->Activate();
    en_preHazeFX = prh;
  }

  // No handle to it is kept; OnWorldStarted finds it again among the hull's children.
  CSoundEnvironment *pse = new (mdTypeOf<CSoundEnvironment>()) CSoundEnvironment;
  pse->se_boxInfluence = box;
  pse->se_iEnvironment = FLUID_SOUND_ENVIRONMENT;
  pse->SetAbsolutePlacement(qvAbsolute);
  pse->SetParent(phu);
  pse->as_penOwner = this;
  pse->Activate();
}

// Can be called at any time and more than once: with no hull and no rippler it does nothing. The
// handles are cleared before the objects go, so none is left pointing at something half deleted.
void CFluidEntity::DeleteAspects(void) {
  CFluidHull *phu = en_phuHull.Get();
  en_phuHull = nullptr;
  en_preRenderable = nullptr;
  en_preHazeFX = nullptr;
  // Everything the fluid made hangs under the hull and goes with it; the
  // rippler's renderable first, as it points at the rippler.
  if (phu != nullptr) phu->DeleteSubtree();
  CWaterRippler *pwr = en_hwrRippler.Get();
  en_hwrRippler = nullptr;
  if (pwr != nullptr) {
    // The rippler is no aspect and does not go with the hull's subtree; its list and its hold on
    // the bump map are released before it is deleted.
    pwr->wr_avDistortions.Clear();
    pwr->wr_ptxBumpMap = nullptr;
    memDeleteTypedObject(pwr, mdTypeOf<CWaterRippler>());
  }
}

void CFluidEntity::OnDelete(void) {
  // Other entities may have hung aspects on the hull; these are let go first, or DeleteSubtree
  // would take them too.
  if (CFluidHull *phu = en_phuHull.Get()) phu->DetachForeignChildren();
  DeleteAspects();
  CBaseEntity::OnDelete();
}

void CFluidEntity::OnAfterRestore(void) {
  CBaseEntity::OnAfterRestore();
  // A hull that was stored with the fluid is used as it is; only a fluid without one is rebuilt,
  // and that needs its properties.
  if (en_phuHull.Get() != nullptr) return;
  CFluidEntityProperties *pfep = dynamic_cast<CFluidEntityProperties *>(wldFindEntityProperties(this));
  if (pfep == nullptr) return;
  DeleteAspects();
  CreateAspects(pfep);
  // CreateAspects neither hangs the hull on the parent's part nor fills in the haze directions;
  // this call does both.
  OnUpdateProperties(pfep);
}

void CFluidEntity::OnWorldStarted(void) {
  CBaseEntity::OnWorldStarted();
  CFluidHull *phu = en_phuHull.Get();
  asRejoinDomains(phu, this);
  // The sound environment's kind is not stored with it: a fluid's is always
  // the underwater one.
  for (CAspect *pas = phu != nullptr ? phu->as_pasFirstChild : nullptr; pas != nullptr; pas = pas->as_pasNextSibling) {
    CSoundEnvironment *pse = dynamic_cast<CSoundEnvironment *>(pas);
    // Walks the hull's direct children only, and the owner test passes over a sound environment
    // that another entity hung there.
    if (pse != nullptr && pse->as_penOwner == this) pse->se_iEnvironment = FLUID_SOUND_ENVIRONMENT;
  }
}

// ---- parent part

void CFluidEntity::HangFromParent(CAspect *pasPart) {
  CBody *pbo = dynamic_cast<CBody *>(pasPart);
  CFluidHull *phu = en_phuHull.Get();
  // A part that is null or no body, or a fluid without a hull, leaves everything as it was.
  if (pbo == nullptr || phu == nullptr) return;
  phu->SetBody(pbo);
  phu->SetParent(pbo);
  // Records the owner of the body actually found, which OnBoot later asks for the part again.
  en_henParent = dynamic_cast<CBaseEntity *>(pbo->GetOwner());
  if (CHazeEffectRenderable *prh = en_preHazeFX.Get()) prh->SetParent(phu);
}

void CFluidEntity::OnUpdateProperties(CEntityProperties *pep) {
  CBaseEntity::OnUpdateProperties(pep);
  // HangFromParent sets the parent only on success, so clearing it first keeps a former parent
  // from lingering when the part is not found.
  en_henParent = nullptr;
  HangFromParent(FindParentPartAspect(pep, en_idParentPart));
  CFluidEntityProperties *pfep = dynamic_cast<CFluidEntityProperties *>(pep);
  CHazeEffectRenderable *prh = en_preHazeFX.Get();
  if (pfep == nullptr || prh == nullptr) return;
  const CHazeProperties *php = FluidHazeProperties(pfep);
  const CHazeEntity *penHaze = php != nullptr ? dynamic_cast<const CHazeEntity *>(php->ep_penEntity) : nullptr;
  // The directions can be copied only once the haze entity exists and has its renderable; until
  // then the fluid's haze keeps its own.
  if (penHaze != nullptr && penHaze->en_pre != nullptr) prh->re_ahdDirections = penHaze->en_pre->re_ahdDirections;
}

void CFluidEntity::OnBoot(void) {
  CBaseEntity::OnBoot();
  // Asks the parent for the part once more at boot and hangs the hull on the body it now gives; a
  // null answer changes nothing.
  if (CEntity *penParent = en_henParent.Get()) HangFromParent(penParent->GetAspect(en_idParentPart));
  // Touches come from the hull's lists, read in the step.
  if (en_hwrRippler.Get() != nullptr && !IsStepping()) StartStepping(0);
}

void CFluidEntity::OrderForIteration(void) {
  // The parent is ordered ahead of the fluid, whose hull hangs on the parent's body.
  lgtOrderParentFirst(en_henParent);
  CBaseEntity::OrderForIteration();
}

// ---- placement and queries

void CFluidEntity::SetPlacement(const QuatVect &qvPlacement) {
  if (CFluidHull *phu = en_phuHull.Get()) phu->SetAbsolutePlacement(qvPlacement);
}

void CFluidEntity::GetPlacement(QuatVect &qvPlacement) const {
  const CFluidHull *phu = en_phuHull.Get();
  qvPlacement = phu != nullptr ? phu->GetAbsolutePlacement() : QuatVect::Identity();
}

void CFluidEntity::GetBoundingBox(Box3f &boxBounds) const {
  if (const CEditorPrimitiveRenderable *pre = en_preRenderable.Get()) {
    boxBounds = pre->GetBoundingBox();
    return;
  }
  CBaseEntity::GetBoundingBox(boxBounds);
}

void CFluidEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  CBaseEntity::CollectAspects(caAspects);
  // Only the hull is added here; the other aspects hang beneath it.
  if (CFluidHull *phu = en_phuHull.Get()) caAspects.Add(phu);
}

CMaterialAttributes *CFluidEntity::GetContentMaterial(void) const {
  const CFluidHull *phu = en_phuHull.Get();
  return phu != nullptr ? phu->hu_pmaMaterial.Get() : nullptr;
}

FLOAT CFluidEntity::GetContentDensity(void) const {
  const CMaterialAttributes *pma = GetContentMaterial();
  // A fluid without a hull and one without a material both give 0.
  return pma != nullptr ? pma->ma_fBuoyancyDensity : 0.0f;
}

namespace {
// The getters below return references, so the empty answer has to outlive the call: one constant
// record is shared by fluids without a hull.
const CFluidSubmersion &NoSubmersion(void) {
  static const CFluidSubmersion fsNone;
  return fsNone;
}
}  // namespace

const CStaticStackArray<SPartlySubmergedHull> &CFluidEntity::GetPartlySubmergedHulls(void) const {
  const CFluidHull *phu = en_phuHull.Get();
  // The reference points into the hull, so it must not be kept past DeleteAspects.
  return (phu != nullptr ? phu->hu_fsSubmersion : NoSubmersion()).GetPartlySubmerged();
}

const CStaticStackArray<SSubmergedHull> &CFluidEntity::GetSubmergedHulls(void) const {
  const CFluidHull *phu = en_phuHull.Get();
  return (phu != nullptr ? phu->hu_fsSubmersion : NoSubmersion()).GetSubmerged();
}
