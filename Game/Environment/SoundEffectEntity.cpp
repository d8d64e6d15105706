/*
 * Plays one sound on a source that the entity owns. CreateEffectEntity fills the properties from a
 * destruction effect and creates the entity; OnCreate then limits the values, sets up the source
 * and plays at once. A one-shot gets its end time from the channel's duration through
 * envStartLife, and OnStep passes that time to envStepLife. The limits are applied in both places,
 * because properties can also reach OnCreate without passing through CreateEffectEntity.
 */
#include "Game/Environment/SoundEffectEntity.h"
#include "Game/Environment/ParticleEffects/EffectEntityLife.h"
#include "Engine/Effects/Destruction/Kinds/DFXSound.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>

CDataType *CSoundEffectProperties::mdGetDataType(void) const { return mdTypeOf<CSoundEffectProperties>(); }
CDataType *CSoundEffectEntity::mdGetDataType(void) const { return mdTypeOf<CSoundEffectEntity>(); }

namespace {

// A value below the bound (or none at all) becomes the bound.
FLOAT AtLeast(FLOAT f, FLOAT fMin) { return f >= fMin ? f : fMin; }
// The lower bound goes first, so a NaN has already become fMin when std::min sees it. With bounds
// 0.1 and 10, a pitch of 12 gives 10, and 0 or NaN gives 0.1.
FLOAT Within(FLOAT f, FLOAT fMin, FLOAT fMax) { return std::min(AtLeast(f, fMin), fMax); }

// The ranges of a sound as the channel can take them.
void MakeRangesSound(CSoundEffectProperties &sep) {
  // The hot spot is settled first because it is the lower bound of the falloff: a hot spot of 20
  // with a falloff of 10 ends as 20 and 20, and -5 with -2 as 0 and 0.
  sep.ep_fHotSpot = AtLeast(sep.ep_fHotSpot, 0.0f);
  sep.ep_fFallOff = AtLeast(sep.ep_fFallOff, sep.ep_fHotSpot);
  // The same order holds for the angles. The cone must be at most 360 before it serves as the
  // lower bound, since std::clamp needs its bounds in order. Cone 90 with soft 45 gives 90 and 90.
  sep.ep_iConeAngle = std::clamp(sep.ep_iConeAngle, (INDEX)0, (INDEX)360);
  sep.ep_iSoftAngle = std::clamp(sep.ep_iSoftAngle, sep.ep_iConeAngle, (INDEX)360);
  sep.ep_fConeVolume = Within(sep.ep_fConeVolume, 0.0f, 1.0f);
}

}  // namespace

CEntity *CSoundEffectProperties::CreateEffectEntity(const CDFXSound *pdfxs) {
  // Returns before any property is touched, so the caller's settings survive a null effect.
  if (pdfxs == nullptr) return nullptr;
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
  // Volume and pitch are not limited here; OnCreate does that for every entity it sets up.
  MakeRangesSound(*this);
  return CreateEntity();
}

CSoundEffectEntity::~CSoundEffectEntity() {
  if (en_pss != nullptr) en_pss->DeleteSubtree();
  en_pss = nullptr;
}

void CSoundEffectEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CSoundEffectProperties *psep = dynamic_cast<CSoundEffectProperties *>(pep);
  // An entity that already has its source keeps it; a second one would replace the owned pointer
  // and leave the first undeleted.
  if (psep == nullptr || en_pss != nullptr) return;
  // The limited values are written back, so the caller's properties object changes too.
  psep->ep_fVolume = Within(psep->ep_fVolume, 0.0f, 1.0f);
  psep->ep_fPitch = Within(psep->ep_fPitch, 0.1f, 10.0f);
  MakeRangesSound(*psep);
  en_pbs = psep->ep_pbsSound;
  en_ulSoundFlags = psep->ep_ulSoundFlags;
  CSoundSource *pss = new (sndGetSoundSourceDataType()) CSoundSource;
  CSoundSource::Setup(pss, this, nullptr, psep->GetAbsolutePlacement(), psep->ep_fHotSpot, psep->ep_fFallOff);
  // The distances go in again here together with the cone, which Setup was not given.
  pss->ss_pscChannel->SetFalloff(psep->ep_fHotSpot, psep->ep_fFallOff, psep->ep_fConeVolume, psep->ep_iConeAngle,
                                 psep->ep_iSoftAngle);
  pss->SetVolume(psep->ep_fVolume);
  pss->SetPitch(psep->ep_fPitch, psep->ep_fRndPitch);
  // Stored before the check for a sound, so the source is owned, and GetPlacement can answer from
  // it, even when no sound is set.
  en_pss = pss;
  CBaseSound *pbs = en_pbs.Get();
  if (pbs == nullptr) return;
  pss->Play(pbs, en_ulSoundFlags);
  // Any flag besides looping makes a one-shot that goes when it has played.
  if (en_ulSoundFlags >= 2) envStartLife(this, en_tmEnd, pss->ss_pscChannel->GetDuration());
}

void CSoundEffectEntity::OnDelete(void) {
  if (en_pss != nullptr) en_pss->DeleteSubtree();
  // Cleared so that the destructor does not delete the source a second time.
  en_pss = nullptr;
  SBaseEntity::OnDelete();
}

void CSoundEffectEntity::OnStep(void) {
  SBaseEntity::OnStep();
  envStepLife(this, en_tmEnd);
}

void CSoundEffectEntity::GetPlacement(QuatVect &qvPlacement) const {
  // The entity keeps no placement of its own; without a source it reports the identity.
  qvPlacement = en_pss != nullptr ? en_pss->GetAbsolutePlacement() : QuatVect::Identity();
}

void CSoundEffectEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  SBaseEntity::CollectAspects(caAspects);
  if (en_pss != nullptr) caAspects.Add(en_pss);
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
constexpr SDeclMember _admSoundEffectEntity[] = {
  MD_MEMBER(CSoundEffectEntity, en_pbs, mdByIndex(0)),
  MD_MEMBER(CSoundEffectEntity, en_ulSoundFlags, "SndFlags"),
};
// Type number 0 is what mdByIndex(0) means in both member tables above.
constexpr SDeclRecord _adrSoundEffectEntity[] = {
  mdSmartPointerType(0, "Ptr<CBaseSound>", "CBaseSound"),
  mdStruct<CSoundEffectProperties>("CSoundEffectProperties").Base("SBaseProperties")
    .Members(_admSoundEffectProperties),
  mdStruct<CSoundEffectEntity>("CSoundEffectEntity").Base("SBaseEntity").Members(_admSoundEffectEntity),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/SoundEffectEntity", _adrSoundEffectEntity);
