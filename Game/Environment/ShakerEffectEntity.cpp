/*
 * Shakes the surroundings of a point, with a vibration source beside the shaker when a vibration
 * effect is given. Both ways of spawning fill a properties object and call CreateEntity; OnCreate
 * then builds the aspects from it. A spawned entity starts at once and, if its shake is damped,
 * gets an end time that OnStep checks through envStepLife. One made in the editor stays still
 * until StartShaking is called. The tables at the end declare the types for reflection.
 */
#include "Game/Environment/ShakerEffectEntity.h"
#include "Game/Environment/ParticleEffects/EffectEntityLife.h"
#include "Engine/Effects/Destruction/Kinds/DFXShaker.h"
#include "Engine/Input/Vibration/VibrationFX.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Memory/MemoryObjects.h"

CDataType *CShakerEffectProperties::mdGetDataType(void) const { return mdTypeOf<CShakerEffectProperties>(); }
CDataType *CShakerEffectEntity::mdGetDataType(void) const { return mdTypeOf<CShakerEffectEntity>(); }

CEntity *CShakerEffectProperties::CreateEffectEntity(const CDFXShaker *pdfxs) {
  if (pdfxs == nullptr) return nullptr;
  ep_spShakingParams = pdfxs->dfxs_spShakingParams;
  ep_pvfxShakingVibration = pdfxs->dfxs_pvfxShakingVibration;
  // This flag decides in OnCreate whether the shake starts by itself; left TRUE, the spawned
  // effect would stay still.
  ep_bCreatedInEditor = FALSE;
  return CreateEntity();
}

CEntity *SpawnShakerEffect(CEntity *, const CShakingParams &sp, CVibrationFX *pvfx, const QuatVect &qvPlacement) {
  CShakerEffectProperties *psep = new (mdTypeOf<CShakerEffectProperties>()) CShakerEffectProperties;
  psep->SetPlacement(qvPlacement);
  psep->ep_spShakingParams = sp;
  psep->ep_pvfxShakingVibration = pvfx;
  psep->ep_bCreatedInEditor = FALSE;
  CEntity *pen = psep->CreateEntity();
  // The properties only carry the values into OnCreate, which copies them to the entity and its
  // aspects, so they can go once the entity is made.
  obDeleteObject(psep);
  return pen;
}

void CShakerEffectEntity::DeleteAspects(void) {
  if (en_pvsVibrationSource != nullptr) en_pvsVibrationSource->DeleteSubtree();
  if (en_preShaker != nullptr) en_preShaker->DeleteSubtree();
  // Cleared because both OnDelete and the destructor come through here; the second call then finds
  // nothing to delete.
  en_pvsVibrationSource = nullptr;
  en_preShaker = nullptr;
}

CShakerEffectEntity::~CShakerEffectEntity() { DeleteAspects(); }

void CShakerEffectEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  const CShakerEffectProperties *psep = dynamic_cast<CShakerEffectProperties *>(pep);
  // A shaker that is already there means the aspects were built before, so a repeated OnCreate
  // adds no second pair and does not restart the shake.
  if (psep == nullptr || en_preShaker != nullptr) return;
  const QuatVect qvPlacement = psep->GetAbsolutePlacement();
  const CShakingParams &sp = psep->ep_spShakingParams;
  CShakerRenderable *psr = new (mdTypeOf<CShakerRenderable>()) CShakerRenderable;
  psr->as_penOwner = this;
  psr->as_ulFlags |= ASF_VIS_DONT_CLASSIFY;
  psr->SetRelativePlacement(qvPlacement);
  psr->sr_spShakingParams = sp;
  en_preShaker = psr;
  psr->Activate();
  en_pvfxShakingVibration = psep->ep_pvfxShakingVibration;
  // Without a vibration effect no source is made, which is why the other methods test the pointer
  // before using it.
  if (en_pvfxShakingVibration.Get() != nullptr) {
    CVibroSource *pvs = new (mdTypeOf<CVibroSource>()) CVibroSource;
    pvs->as_penOwner = this;
    pvs->SetStrength(1.0f);
    // The source takes the shake's own hot spot and fall-off, so both cover the same range.
    pvs->SetRange(sp.sp_fHotSpot, sp.sp_fFallOff);
    pvs->SetRelativePlacement(qvPlacement);
    pvs->SetPosition(qvPlacement.v);
    en_pvsVibrationSource = pvs;
    pvs->Activate();
  }
  en_bCreatedInEditor = psep->ep_bCreatedInEditor;
  if (en_bCreatedInEditor) return;
  // Follows the creation of the aspects, since it acts only on those that exist. The life set next
  // grows as damping falls: a damping of 2 gives half of SHAKE_FADE_SECONDS, 0.5 gives twice as
  // much. The test for a damping above 0 also keeps the division from a zero divisor.
  StartShaking();
  // Spawned: gone once the shake has died away (never without damping).
  if (sp.sp_fDamping > 0.0f) envStartLife(this, en_tmEnd, SHAKE_FADE_SECONDS / sp.sp_fDamping);
}

void CShakerEffectEntity::StartShaking(void) {
  // The shake is timed from this moment, so another call starts it over from the beginning.
  if (en_preShaker != nullptr) en_preShaker->sr_tmStartTime = tim_tmCurrentTime;
  if (en_pvsVibrationSource != nullptr) en_pvsVibrationSource->Play(en_pvfxShakingVibration.Get(), VF_3D);
}

void CShakerEffectEntity::OnDelete(void) {
  DeleteAspects();
  SBaseEntity::OnDelete();
}

void CShakerEffectEntity::OnStep(void) {
  SBaseEntity::OnStep();
  // Also reached by entities for which OnCreate set no life, those from the editor and those
  // without damping.
  envStepLife(this, en_tmEnd);
}

void CShakerEffectEntity::GetPlacement(QuatVect &qvPlacement) const {
  // The shaker holds the placement; before it is built and after DeleteAspects the identity is
  // returned.
  qvPlacement = en_preShaker != nullptr ? en_preShaker->GetAbsolutePlacement() : QuatVect::Identity();
}

void CShakerEffectEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  SBaseEntity::CollectAspects(caAspects);
  if (en_preShaker != nullptr) caAspects.Add(en_preShaker);
  if (en_pvsVibrationSource != nullptr) caAspects.Add(en_pvsVibrationSource);
}

namespace {
constexpr SDeclMember _admShakerEffectProperties[] = {
  MD_MEMBER(CShakerEffectProperties, ep_spShakingParams, "CShakingParams").Display("Shaking parameters"),
  MD_MEMBER(CShakerEffectProperties, ep_pvfxShakingVibration, mdByIndex(0)).Display("Shaking vibration"),
  MD_MEMBER(CShakerEffectProperties, ep_bCreatedInEditor, "BOOL"),
};
constexpr SDeclMember _admShakerEffectEntity[] = {
  MD_MEMBER(CShakerEffectEntity, en_pvfxShakingVibration, mdByIndex(0)),
  MD_MEMBER(CShakerEffectEntity, en_bCreatedInEditor, "BOOL"),
};
// The member tables above refer to the smart pointer type as mdByIndex(0), so its index here and
// theirs must change together.
constexpr SDeclRecord _adrShakerEffectEntity[] = {
  mdSmartPointerType(0, "Ptr<CVibrationFX>", "CVibrationFX"),
  mdStruct<CShakerEffectProperties>("CShakerEffectProperties").Base("SBaseProperties")
    .Members(_admShakerEffectProperties),
  mdStruct<CShakerEffectEntity>("CShakerEffectEntity").Base("SBaseEntity").Members(_admShakerEffectEntity),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/ShakerEffectEntity", _adrShakerEffectEntity);
