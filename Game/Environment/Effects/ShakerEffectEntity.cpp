// The shaker's life: the editor box, the shaker renderable and the
// vibration source made from the properties, the start of the shaking, the
// deletion of a spawned shaker once the shaking has died away, and the
// reflection.

#include "Game/Environment/Effects/ShakerEffectEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Effects/Destruction/Kinds/DFXShaker.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Input/Vibration/VibrationFX.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"

namespace {

// The start time of a shaker that has stopped: long past, so that any
// damping has taken the shaking away.
const Time _tmLongPast{-1000 * TIM_ONESECOND};

// Replaces each parameter that is not finite with the value a default-constructed CShakingParams
// has, so the defaults live in one place. Finite values pass whatever their sign or size. The
// class name tells whose data was repaired, as both the properties and a destruction effect's
// record come through here.
void SheRepairShakingParams(CShakingParams &sp, const char *strClass) {
  const CShakingParams spDefault;
  sp.sp_fHotSpot = gmSafeFloat(sp.sp_fHotSpot, spDefault.sp_fHotSpot, strClass, "sp_fHotSpot");
  sp.sp_fFallOff = gmSafeFloat(sp.sp_fFallOff, spDefault.sp_fFallOff, strClass, "sp_fFallOff");
  sp.sp_fDamping = gmSafeFloat(sp.sp_fDamping, spDefault.sp_fDamping, strClass, "sp_fDamping");
  sp.sp_fYIntensity = gmSafeFloat(sp.sp_fYIntensity, spDefault.sp_fYIntensity, strClass, "sp_fYIntensity");
  sp.sp_fZIntensity = gmSafeFloat(sp.sp_fZIntensity, spDefault.sp_fZIntensity, strClass, "sp_fZIntensity");
  sp.sp_fBIntensity = gmSafeFloat(sp.sp_fBIntensity, spDefault.sp_fBIntensity, strClass, "sp_fBIntensity");
  sp.sp_fYFreq = gmSafeFloat(sp.sp_fYFreq, spDefault.sp_fYFreq, strClass, "sp_fYFreq");
  sp.sp_fZFreq = gmSafeFloat(sp.sp_fZFreq, spDefault.sp_fZFreq, strClass, "sp_fZFreq");
  sp.sp_fBFreq = gmSafeFloat(sp.sp_fBFreq, spDefault.sp_fBFreq, strClass, "sp_fBFreq");
  sp.sp_fConstIntensityPeriod =
    gmSafeFloat(sp.sp_fConstIntensityPeriod, spDefault.sp_fConstIntensityPeriod, strClass, "sp_fConstIntensityPeriod");
}

}  // namespace

// ---- properties

void CShakerEffectProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  SheRepairShakingParams(ep_spShakingParams, "CShakerEffectProperties");
}

Box3f CShakerEffectProperties::GetEditorBox(void) { return Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f); }

// Turns these properties into those of a spawned shaker and makes its entity. The caller sets the
// placement first, since the effect supplies only the shaking and the vibration. With a null
// effect it returns before anything is changed.
CEntity *CShakerEffectProperties::CreateEffectEntity(CDFXShaker *pdfxs) {
  if (pdfxs == nullptr) return nullptr;
  ep_spShakingParams = pdfxs->dfxs_spShakingParams;
  // The destruction effect's record is read data too.
  SheRepairShakingParams(ep_spShakingParams, "CDFXShaker");
  ep_pvfxShakingVibration = pdfxs->dfxs_pvfxShakingVibration;
  // OnCreate decides by this flag whether to shake at once or to wait for a script, so it must be
  // set before the entity is made.
  ep_bCreatedInEditor = FALSE;
  // The cast passes a null on, and also gives null for an entity that is not a CBaseEntity.
  return dynamic_cast<CBaseEntity *>(CBaseProperties::CreateEntity());
}

// The form the reflection binds: it does the same work but returns a handle, which reads as empty
// once the entity has gone, where a raw pointer would dangle.
Handle<CEntity> CShakerEffectProperties::ScriptCreateEffectEntity(CDFXShaker *pdfxs) {
  return Handle<CEntity>(CreateEffectEntity(pdfxs));
}

// Goes the same way as a destruction effect: the arguments are packed into a temporary CDFXShaker,
// so repair, flag and creation stay in CreateEffectEntity alone. The first argument is not used.
CEntity *SpawnShakerEffect(CEntity *, const CShakingParams &sp, CVibrationFX *pvfx, const QuatVect &qvPlacement) {
  CShakerEffectProperties *psep = new (mdTypeOf<CShakerEffectProperties>()) CShakerEffectProperties;
  psep->SetPlacement(qvPlacement);
  CDFXShaker dfxs;
  dfxs.dfxs_spShakingParams = sp;
  dfxs.dfxs_pvfxShakingVibration = pvfx;
  CEntity *pen = psep->CreateEffectEntity(&dfxs);
  // The properties served only to make the entity. Its OnCreate copies the parameters, the
  // vibration and the editor flag, and the entity's other methods here work from those copies.
  obDeleteObject(psep);
  return pen;
}

// ---- entity

void CShakerEffectEntity::DeleteAspects(void) {
  // Each pointer is cleared after its aspect has gone. These are raw pointers, so null is the only
  // sign of that, and it lets OnCreate, OnDelete and the destructor all call this in any sequence
  // without deleting twice.
  if (en_pvsVibrationSource != nullptr) en_pvsVibrationSource->DeleteSubtree();
  en_pvsVibrationSource = nullptr;
  if (en_preShaker != nullptr) {
    // Children are detached before DeleteSubtree, which would take whatever still hangs below the
    // renderable.
    en_preShaker->DetachForeignChildren();
    en_preShaker->DeleteSubtree();
  }
  en_preShaker = nullptr;
  if (en_preEditorRenderable != nullptr) {
    en_preEditorRenderable->DetachForeignChildren();
    en_preEditorRenderable->DeleteSubtree();
  }
  en_preEditorRenderable = nullptr;
}

// After OnDelete the pointers are null and nothing is left to do here.
CShakerEffectEntity::~CShakerEffectEntity() { DeleteAspects(); }

// Builds the aspects in a fixed order: editor box, shaker renderable, then the vibration source if
// there is a vibration. Only then does a spawned shaker start, because StartShaking works on the
// aspects just made.
void CShakerEffectEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CShakerEffectProperties *psep = dynamic_cast<CShakerEffectProperties *>(pep);
  // Properties of another kind leave the entity as it is, with any earlier aspects still in place.
  if (psep == nullptr) return;
  // Made again (a reinitialisation): the old aspects go first.
  DeleteAspects();
  // A placement read from outside bytes may be broken.
  const QuatVect qvPlacement = gmSafePlacement(psep->GetAbsolutePlacement());
  const CShakingParams &sp = psep->ep_spShakingParams;

  CEditorPrimitiveRenderable *preBox = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  preBox->SetShape(PRT_BOX, Vector3f(1, 1, 1));
  preBox->SetColor(SHE_MARKER_COLOR);
  preBox->as_penOwner = this;
  en_preEditorRenderable = preBox;
  preBox->Activate();
  preBox->SetAbsolutePlacement(qvPlacement);

  CShakerRenderable *psr = new (mdTypeOf<CShakerRenderable>()) CShakerRenderable;
  psr->as_penOwner = this;
  psr->as_ulFlags |= ASF_VIS_DONT_CLASSIFY;
  en_preShaker = psr;
  psr->Activate();
  psr->SetAbsolutePlacement(qvPlacement);
  // A copy, so later edits to the properties do not reach the running shaker. It must be in place
  // before StartShaking below.
  psr->sr_spShakingParams = sp;

  en_pvfxShakingVibration = psep->ep_pvfxShakingVibration;
  // Without a vibration no source is made, and the other methods take the null pointer to mean
  // just that.
  if (en_pvfxShakingVibration.Get() != nullptr) {
    CVibroSource *pvs = new (mdTypeOf<CVibroSource>()) CVibroSource;
    pvs->as_penOwner = this;
    pvs->SetStrength(1.0f);
    // The pad vibration gets the same hot spot and fall-off as the view shake, so both fade over
    // the same distances.
    pvs->SetRange(sp.sp_fHotSpot, sp.sp_fFallOff);
    pvs->SetPosition(qvPlacement.v);
    pvs->SetAbsolutePlacement(qvPlacement);
    en_pvsVibrationSource = pvs;
    pvs->Activate();
  }

  en_bCreatedInEditor = psep->ep_bCreatedInEditor;
  // A placed shaker now has all its aspects but no start and no scheduled deletion; StartShaking
  // sets it going.
  if (en_bCreatedInEditor) return;
  // Must come before the delay is worked out, which reads the start time set here.
  StartShaking();
  // About when the intensity has fallen to a thousandth; the constant
  // period is not added. Without damping it never falls.
  if (sp.sp_fDamping > 0.0f) {
    const FLOAT fSinceStart = timToSeconds(tim_tmCurrentTime - psr->sr_tmStartTime);
    // The intensity falls as e^(-damping * t), so the wait is ln(1000) divided by the damping:
    // 3.454 seconds at damping 2, 13.816 at 0.5. Time already passed since the start is taken off;
    // it is zero here, as the shaking has only just begun. The test above also keeps a zero
    // damping out of the division.
    ScheduleThink(SHAKE_FADE_SECONDS / sp.sp_fDamping - fSinceStart, &mdMethodThunk<&SBaseEntity::ScriptDelete>);
  }
}

// Starting is no more than writing the current time into the renderable, from which the shaking is
// worked out. A second call therefore restarts the same shake and does not add another. Either
// aspect may be missing.
void CShakerEffectEntity::StartShaking(void) {
  if (en_preShaker != nullptr) en_preShaker->sr_tmStartTime = tim_tmCurrentTime;
  if (en_pvsVibrationSource != nullptr) en_pvsVibrationSource->Play(en_pvfxShakingVibration.Get(), VF_3D);
}

// Deliberately does nothing, not even the base's work: changed properties take effect only when
// OnCreate runs again.
void CShakerEffectEntity::OnUpdateProperties(CEntityProperties *) {}

void CShakerEffectEntity::OnDelete(void) {
  DeleteAspects();
  SBaseEntity::OnDelete();
}

void CShakerEffectEntity::GetPlacement(QuatVect &qvPlacement) const {
  // The shaker renderable stands for the entity; the editor box and the vibration source were
  // given the same placement but are not asked.
  qvPlacement = en_preShaker != nullptr ? en_preShaker->GetAbsolutePlacement() : QuatVect::Identity();
}

void CShakerEffectEntity::RenderDebugTranslucent3D(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || en_preShaker == nullptr) return;
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  // Centres the sphere on the renderable, so it shows where the shaking is actually applied.
  pgd->SetObjectPlacement(en_preShaker->GetAbsolutePlacement().ToMatrix());
  const FLOAT fFallOff = en_preShaker->sr_spShakingParams.sp_fFallOff;
  gfxDrawShape(SGfxShape{GFX_SHAPE_SPHERE, Vector3f(fFallOff, fFallOff, fFallOff)}, SHE_RANGE_COLOR, TRUE);
}

void CShakerEffectEntity::OnShutDown(void) {
  if (!en_bCreatedInEditor) {
    // Nothing may follow this call, as the entity is on its way out; hence the return without the
    // base's shutdown.
    Delete();
    return;
  }
  // Moves the start back so far that damping has used the shake up: at damping 0.1, a thousand
  // seconds leave a factor of e^-100. The aspects stay, so StartShaking can set it going again.
  if (en_preShaker != nullptr) en_preShaker->sr_tmStartTime = _tmLongPast;
  SBaseEntity::OnShutDown();
}

// Adds only the aspects that exist; a shaker without a vibration reports no source, and before
// OnCreate there are none at all.
void CShakerEffectEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  SBaseEntity::CollectAspects(caAspects);
  if (en_preShaker != nullptr) caAspects.Add(en_preShaker);
  if (en_preEditorRenderable != nullptr) caAspects.Add(en_preEditorRenderable);
  if (en_pvsVibrationSource != nullptr) caAspects.Add(en_pvsVibrationSource);
}

// ---- reflection

CDataType *CShakerEffectProperties::mdGetDataType(void) const { return mdTypeOf<CShakerEffectProperties>(); }
CDataType *CShakerEffectEntity::mdGetDataType(void) const { return mdTypeOf<CShakerEffectEntity>(); }

namespace {
constexpr SDeclMember _admShakerEffectProperties[] = {
  MD_MEMBER(CShakerEffectProperties, ep_spShakingParams, "CShakingParams").Display("Shaking parameters"),
  MD_MEMBER(CShakerEffectProperties, ep_pvfxShakingVibration, mdByIndex(0)).Display("Shaking vibration"),
  MD_MEMBER(CShakerEffectProperties, ep_bCreatedInEditor, "BOOL"),
};
// The three aspects are owned and neither saved nor copied; OnCreate makes them anew from the
// properties. The vibration and the editor flag carry no such mark.
constexpr SDeclMember _admShakerEffectEntity[] = {
  MD_MEMBER(CShakerEffectEntity, en_preShaker, mdByIndex(1)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CShakerEffectEntity, en_preEditorRenderable, mdByIndex(2)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CShakerEffectEntity, en_pvfxShakingVibration, mdByIndex(0)),
  MD_MEMBER(CShakerEffectEntity, en_pvsVibrationSource, mdByIndex(3)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CShakerEffectEntity, en_bCreatedInEditor, "BOOL"),
};
constexpr SDeclArgument _adaCreateEffectEntity[] = {{mdByIndex(4), "pdfxs"}};
constexpr SDeclTypeLink _adtlShakerPropertiesMethods[] = {mdByIndex(20)};
constexpr SDeclTypeLink _adtlShakerEntityMethods[] = {mdByIndex(21)};
// The numbers tie the tables together: members refer to types 0 to 3, the method's argument to
// type 4, its result to type 5, and the method lists to 20 and 21. The registered name is
// CreateEffectEntity, though the function bound is ScriptCreateEffectEntity.
constexpr SDeclRecord _adrShakerEffectEntity[] = {
  mdSmartPointerType(0, "Ptr<CVibrationFX>", "CVibrationFX"),
  mdPointerType(1, "CShakerRenderable*", "CShakerRenderable"),
  mdPointerType(2, "CEditorPrimitiveRenderable*", "CEditorPrimitiveRenderable"),
  mdPointerType(3, "CVibroSource*", "CVibroSource"),
  mdPointerType(4, "CDFXShaker*", "CDFXShaker"),
  mdHandleType(5, "Handle<CEntity>", "CEntity"),
  mdFunctionType<&CShakerEffectProperties::ScriptCreateEffectEntity, _adaCreateEffectEntity>(
    20, "CShakerEffectProperties", "CreateEffectEntity", mdByIndex(5)),
  mdFunctionGlobal<&CShakerEffectProperties::ScriptCreateEffectEntity>("CShakerEffectProperties::CreateEffectEntity", 20),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 21, CShakerEffectEntity, StartShaking, "void"),
  mdStruct<CShakerEffectProperties>("CShakerEffectProperties").Base("SBaseProperties")
    .Members(_admShakerEffectProperties).Methods(_adtlShakerPropertiesMethods),
  mdStruct<CShakerEffectEntity>("CShakerEffectEntity").Base("SBaseEntity").Members(_admShakerEffectEntity)
    .Methods(_adtlShakerEntityMethods),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/Effects/ShakerEffectEntity", _adrShakerEffectEntity);
