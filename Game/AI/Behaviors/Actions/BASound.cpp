/*
 * Plays a sound for the brain's puppet, either by a term of its sound scheme or from a sound
 * resource of the action. Execute and GetNameText test the two sources in the same order, so the
 * text shown names the source that would be used.
 */
#include "Game/AI/Behaviors/Actions/BASound.h"
#include "Game/AI/Behaviors/Actions/ActionSupport.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Schemes/SchemeSounds.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CBAPlaySound::mdGetDataType(void) const { return mdTypeOf<CBAPlaySound>(); }

INDEX CBAPlaySound::Execute(CEntity *penBrain) {
  CBehaviorAction::Execute(penBrain);
  CPuppetEntity *pen = aiActionPuppet(aiActionBrain(penBrain));
  if (pen == nullptr) return 0;
  if (!bacs_idSoundInScheme.IsEmpty()) {
    // The scheme sound goes to the mouth source; the action's volume and pitch fields are not
    // passed and have no effect on this way.
    sndPlaySchemeSound(pen->GetSoundScheme(), bacs_idSoundInScheme, pen->en_pssMouth.Get());
  } else if (bacs_pbsSound.Get() != nullptr) {
    pen->PlaySound(bacs_pbsSound, bacs_fVolume, bacs_fPitch, bacs_fPitchRnd);
  }
  return 1;
}

CString CBAPlaySound::GetNameText(void) {
  if (!bacs_idSoundInScheme.IsEmpty()) return bacs_idSoundInScheme.GetName();
  if (const CBaseSound *pbs = bacs_pbsSound.Get()) return pbs->GetFileBaseName();
  return "<none>";
}

CString CBAPlaySound::GetTypeDisplayName(void) {
  return CBehaviorAction::GetTypeDisplayName() + " (\"" + GetNameText() + "\")";
}

namespace {
constexpr SDeclMember _admPlaySound[] = {
  MD_MEMBER(CBAPlaySound, bacs_idSoundInScheme, "IDENT").Display("Sound scheme term"),
  MD_MEMBER(CBAPlaySound, bacs_pbsSound, mdByIndex(0)).Display("Sound file"),
  MD_MEMBER(CBAPlaySound, bacs_fVolume, "FLOAT").Display("Volume"),
  MD_MEMBER(CBAPlaySound, bacs_fPitch, "FLOAT").Display("Pith"),
  MD_MEMBER(CBAPlaySound, bacs_fPitchRnd, "FLOAT").Display("Pitch random"),
};
constexpr SDeclRecord _adrSound[] = {
  mdSmartPointerType(0, "Ptr<CBaseSound>", "CBaseSound"),
  mdStruct<CBAPlaySound>("CBAPlaySound").Base("SBehaviorAction").Display("Play sound").Members(_admPlaySound),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/BASound", _adrSound);
