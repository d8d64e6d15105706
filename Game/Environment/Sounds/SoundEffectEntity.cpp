// The sound effect: its source set up from the properties, the one play at
// boot and the scheduled deletion once the sound has played.

#include "Game/Environment/Sounds/SoundEffectEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Effects/Destruction/Kinds/DFXSound.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include <algorithm>

CDataType *CSoundEffectProperties::mdGetDataType(void) const { return mdTypeOf<CSoundEffectProperties>(); }
CDataType *CSoundEffectEntity::mdGetDataType(void) const { return mdTypeOf<CSoundEffectEntity>(); }

// ---- properties

void CSoundEffectProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  RepairValues();
}

// Replaces values that are no numbers by the same defaults the members start with. Run after
// reading and again by CreateEffectEntity; a default changed in the class has to be changed here
// too.
void CSoundEffectProperties::RepairValues(void) {
  static const char strClass[] = "CSoundEffectProperties";
  ep_fVolume = gmSafeFloat(ep_fVolume, 1.0f, strClass, "ep_fVolume");
  ep_fPitch = gmSafeFloat(ep_fPitch, 1.0f, strClass, "ep_fPitch");
  ep_fRndPitch = gmSafeFloat(ep_fRndPitch, 0.05f, strClass, "ep_fRndPitch");
  ep_fHotSpot = gmSafeFloat(ep_fHotSpot, 10.0f, strClass, "ep_fHotSpot");
  ep_fFallOff = gmSafeFloat(ep_fFallOff, 100.0f, strClass, "ep_fFallOff");
  ep_fConeVolume = gmSafeFloat(ep_fConeVolume, 0.0f, strClass, "ep_fConeVolume");
}

// Puts the values in an order the channel can use. std::max and std::clamp let a NaN through, so
// RepairValues has to run before this wherever the values may be no numbers.
void CSoundEffectProperties::ClampRanges(void) {
  // The hot spot first, as the falloff may not be smaller: 30 with 10 becomes 30 and 30.
  ep_fHotSpot = std::max(ep_fHotSpot, 0.0f);
  ep_fFallOff = std::max(ep_fFallOff, ep_fHotSpot);
  // The cone is limited before it becomes the soft angle's lower bound; a cone of 400 used
  // directly would give std::clamp a lower bound above 360. Cone 120 with soft 60 ends as 120 and
  // 120.
  ep_iConeAngle = std::clamp(ep_iConeAngle, (INDEX)0, (INDEX)360);
  ep_iSoftAngle = std::clamp(ep_iSoftAngle, ep_iConeAngle, (INDEX)360);
  ep_fConeVolume = std::clamp(ep_fConeVolume, 0.0f, 1.0f);
}

// The sound has no size of its own, so the editor gets a fixed box of side 1 around the placement.
Box3f CSoundEffectProperties::GetEditorBox(void) { return Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f); }

Handle<CEntity> CSoundEffectProperties::CreateEffectEntity(CDFXSound *pdfxs) {
  // The properties are left as they were, and the caller gets an empty handle.
  if (pdfxs == nullptr) return Handle<CEntity>();
  ep_pbsSound = pdfxs->dfxs_pbsSound;
  ep_fVolume = pdfxs->dfxs_fVolume;
  ep_fPitch = pdfxs->dfxs_fPitch;
  ep_fRndPitch = pdfxs->dfxs_fRndPitch;
  ep_fHotSpot = pdfxs->dfxs_fHotSpot;
  ep_fFallOff = pdfxs->dfxs_fFallOff;
  ep_iConeAngle = pdfxs->dfxs_iConeAngle;
  ep_iSoftAngle = pdfxs->dfxs_iSoftAngle;
  ep_fConeVolume = pdfxs->dfxs_fConeVolume;
  ep_ulSoundFlags = pdfxs->dfxs_ulSoundFlags;
  // A record read from a file may hold values that are no numbers: they
  // take the defaults before the limits, as read properties do.
  RepairValues();
  // Volume and pitch are not limited here but in OnCreate, which every created entity passes
  // through.
  ClampRanges();
  // The cast gives null when no entity was made or it is no CBaseEntity, and the handle is then
  // empty.
  return Handle<CEntity>(dynamic_cast<CBaseEntity *>(CBaseProperties::CreateEntity()));
}

// ---- entity

CSoundEffectEntity::~CSoundEffectEntity() {
  if (CSoundSource *pss = en_hss.Get()) pss->DeleteSubtree();
}

// Sets the source up but does not play it. OnBoot plays, and relies on the source, the sound and
// the flags stored here.
void CSoundEffectEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CSoundEffectProperties *psep = dynamic_cast<CSoundEffectProperties *>(pep);
  // One source per entity: a repeated call leaves the existing one alone.
  if (psep == nullptr || en_hss.Get() != nullptr) return;
  CSoundSource *pss = new (sndGetSoundSourceDataType()) CSoundSource;
  pss->as_penOwner = this;
  // Stored at once, so OnDelete and the destructor can reach the source from here on.
  en_hss = pss;
  // The random pitch is the channel's to use as it comes.
  psep->ep_fVolume = std::clamp(psep->ep_fVolume, 0.0f, 1.0f);
  // Volume and pitch are limited in the properties themselves, so the caller sees the values in
  // use: a pitch of 0 becomes 0.1, and 50 becomes 10.
  psep->ep_fPitch = std::clamp(psep->ep_fPitch, 0.1f, 10.0f);
  // Called again although CreateEffectEntity has done it, since properties placed in a level or
  // filled by other code come here directly.
  psep->ClampRanges();
  en_pbs = psep->ep_pbsSound;
  en_ulSoundFlags = psep->ep_ulSoundFlags;
  pss->SetVolume(psep->ep_fVolume);
  pss->ss_pscChannel->SetPitch(psep->ep_fPitch, psep->ep_fRndPitch);
  pss->ss_pscChannel->SetFalloff(psep->ep_fHotSpot, psep->ep_fFallOff, psep->ep_fConeVolume, psep->ep_iConeAngle,
                                 psep->ep_iSoftAngle);
  // Placed before it is activated, so it is never active at a default position.
  pss->SetAbsolutePlacement(psep->GetAbsolutePlacement());
  pss->Activate();
}

// Left empty on purpose of the flow above: everything is taken at creation, and the base's update
// is not run.
void CSoundEffectEntity::OnUpdateProperties(CEntityProperties *) {}

void CSoundEffectEntity::OnDelete(void) {
  if (CSoundSource *pss = en_hss.Get()) pss->DeleteSubtree();
  // The emptied handle keeps the destructor from deleting the source again.
  en_hss = nullptr;
  SBaseEntity::OnDelete();
}

// The entity does not wait for another boot, as a second OnBoot would play its sound from the
// start.
void CSoundEffectEntity::OnShutDown(void) { Delete(); }

// Plays the sound and, for a one-shot, schedules the deletion. The base boots first.
void CSoundEffectEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  CSoundSource *pss = en_hss.Get();
  CBaseSound *pbs = en_pbs.Get();
  if (pbs == nullptr) {
    // Made during play without a sound (a destruction effect's record that
    // names none): nothing would ever delete it. It goes by its think, as
    // its maker still holds it now.
    if (en_ulEntityID == 0xFFFFFFFFUL) ScheduleThink(0.0f, &mdMethodThunk<&SBaseEntity::ScriptDelete>);
    // An entity with any other ID and no sound simply stays silent; no think is scheduled for it.
    return;
  }
  // Without a source there is nothing to play and no duration to wait for.
  if (pss == nullptr) return;
  pss->Play(pbs, en_ulSoundFlags);
  // Any flag besides looping makes a one-shot (3D looping included): the
  // test is on the value, not on whether looping is absent.
  if (en_ulSoundFlags >= 2) {
    // Flags of 2 or 3 with a sound of 1.5 s delete the entity after 1.5 s; flags of 0 or 1
    // schedule nothing, and it stays. The duration is read after Play, once the channel has its
    // sound.
    ScheduleThink(pss->ss_pscChannel->GetDuration(), &mdMethodThunk<&SBaseEntity::ScriptDelete>);
  }
}

void CSoundEffectEntity::OnAfterRestore(void) {
  SBaseEntity::OnAfterRestore();
  // The source is not saved, and it is not rebuilt here: a restored entity has nothing to play, so
  // it goes by a think with no delay instead of being deleted in the middle of the restore.
  if (en_hss.Get() == nullptr) ScheduleThink(0.0f, &mdMethodThunk<&SBaseEntity::ScriptDelete>);
}

void CSoundEffectEntity::GetPlacement(QuatVect &qvPlacement) const {
  const CSoundSource *pss = en_hss.Get();
  // The source holds the placement; once it is gone, the identity is returned.
  qvPlacement = pss != nullptr ? pss->GetAbsolutePlacement() : QuatVect::Identity();
}

void CSoundEffectEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  SBaseEntity::CollectAspects(caAspects);
  if (CSoundSource *pss = en_hss.Get()) caAspects.Add(pss);
}

namespace {
constexpr SDeclMember _admSoundEffectProperties[] = {
  MD_MEMBER(CSoundEffectProperties, ep_pbsSound, mdByIndex(0)).Display("Sound"),
  MD_MEMBER(CSoundEffectProperties, ep_fVolume, "FLOAT").Display("Volume"),
  MD_MEMBER(CSoundEffectProperties, ep_fPitch, "FLOAT").Display("Pitch"),
  MD_MEMBER(CSoundEffectProperties, ep_fRndPitch, "FLOAT").Display("Random pitch"),
  MD_MEMBER(CSoundEffectProperties, ep_fHotSpot, "FLOAT").Display("Hot Spot"),
  MD_MEMBER(CSoundEffectProperties, ep_fFallOff, "FLOAT").Display("Fall Off"),
  MD_MEMBER(CSoundEffectProperties, ep_iConeAngle, "INDEX").Display("Cone angle"),
  MD_MEMBER(CSoundEffectProperties, ep_iSoftAngle, "INDEX").Display("Soft angle"),
  MD_MEMBER(CSoundEffectProperties, ep_fConeVolume, "FLOAT").Display("Outside cone volume"),
  MD_MEMBER(CSoundEffectProperties, ep_ulSoundFlags, "SndFlags").Display("Flags"),
};
// The source is owned but neither saved nor copied, so its handle is empty after a restore, which
// is what OnAfterRestore tests. The sound and its flags carry no such mark.
constexpr SDeclMember _admSoundEffectEntity[] = {
  MD_MEMBER(CSoundEffectEntity, en_hss, mdByIndex(1)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CSoundEffectEntity, en_pbs, mdByIndex(0)),
  MD_MEMBER(CSoundEffectEntity, en_ulSoundFlags, "SndFlags"),
};
// The argument's type is number 3 in the record table, the pointer to CDFXSound.
constexpr SDeclArgument _adaCreateEffectEntity[] = {{mdByIndex(3), "pdfxs"}};
// Links the method through number 20, which the function type and the global function below must
// both carry.
constexpr SDeclTypeLink _adtlSoundEffectPropertiesMethods[] = {mdByIndex(20)};

// The type numbers tie the tables together: 0 and 1 for the members, 2 for the method's returned
// handle, 3 for its argument and 20 for the method. Changing one means changing each mdByIndex
// that names it.
constexpr SDeclRecord _adrSoundEffectEntity[] = {
  mdSmartPointerType(0, "Ptr<CBaseSound>", "CBaseSound"),
  mdHandleType(1, "Handle<CSoundSource>", "CSoundSource"),
  mdHandleType(2, "Handle<CEntity>", "CEntity"),
  mdPointerType(3, "CDFXSound*", "CDFXSound"),
  mdFunctionType<&CSoundEffectProperties::CreateEffectEntity, _adaCreateEffectEntity>(
    20, "CSoundEffectProperties", "CreateEffectEntity", mdByIndex(2)),
  mdFunctionGlobal<&CSoundEffectProperties::CreateEffectEntity>("CSoundEffectProperties::CreateEffectEntity", 20),
  mdStruct<CSoundEffectProperties>("CSoundEffectProperties")
    .Base("SBaseProperties")
    .Members(_admSoundEffectProperties)
    .Methods(_adtlSoundEffectPropertiesMethods),
  mdStruct<CSoundEffectEntity>("CSoundEffectEntity").Base("SBaseEntity").Members(_admSoundEffectEntity),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/Sounds/SoundEffectEntity", _adrSoundEffectEntity);
