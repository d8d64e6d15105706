/*
 * Describes the sound settings to the reflection system, so that CParticleEffectProperties can
 * hold them as a nested member and name their type by string.
 */
#include "Game/Environment/ParticleEffects/ParticleEffectSound.h"
#include "Engine/Reflection/Declare/Declare.h"

// Index 0 is the smart pointer record in the table below; the other members give their types by
// name.
static constexpr SDeclMember _admParticleEffectSound[] = {
  MD_MEMBER(CParticleEffectSound, pes_pbsSound, mdByIndex(0)).Display("Sound"),
  MD_MEMBER(CParticleEffectSound, pes_fVolume, "FLOAT").Display("Volume"),
  MD_MEMBER(CParticleEffectSound, pes_fPitch, "FLOAT").Display("Pitch"),
  MD_MEMBER(CParticleEffectSound, pes_fRndPitch, "FLOAT").Display("Random pitch"),
  MD_MEMBER(CParticleEffectSound, pes_fHotSpot, "FLOAT").Display("Hot spot"),
  MD_MEMBER(CParticleEffectSound, pes_fFallOff, "FLOAT").Display("Fall off"),
  MD_MEMBER(CParticleEffectSound, pes_ulFlags, "SndFlags").Display("Flags"),
};
static constexpr SDeclRecord _adrParticleEffectSound[] = {
  mdSmartPointerType(0, "Ptr<CBaseSound>", "CBaseSound"),
  mdStruct<CParticleEffectSound>("CParticleEffectSound").Display("Sound").Members(_admParticleEffectSound),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/ParticleEffectSound", _adrParticleEffectSound);
