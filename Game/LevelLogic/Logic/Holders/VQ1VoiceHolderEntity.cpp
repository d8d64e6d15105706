/*
 * Plays a voice message to a player when triggered and counts down the uses left. HandleEvent
 * decides whether a trigger counts, and PlayToPlayer finds the listener and checks the sound. The
 * marker is raised above the placed record's position, and en_qvPlaced stores that raised
 * placement, so rebuilding the marker at world start needs no further raise.
 */
#include "Game/LevelLogic/Logic/Holders/VQ1VoiceHolderEntity.h"
#include "Game/LevelLogic/Logic/LogicMarker.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/World/Events/EntityEvents.h"

namespace {
// The marker stands on the placement.
constexpr FLOAT vvh_fMarkerRaise = 0.25f;
// The voice message stays this long after the sound ends.
constexpr FLOAT vvh_fExtraSeconds = 1.0f;
}  // namespace

CVQ1VoiceHolderEntity::~CVQ1VoiceHolderEntity() { lgcDeleteMarker(en_pre); }

void CVQ1VoiceHolderEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  if (CVQ1VoiceHolderProperties *pvhp = dynamic_cast<CVQ1VoiceHolderProperties *>(pep)) {
    en_pbsSound = pvhp->ep_pbsSound;
    en_bActive = pvhp->ep_bActive;
    en_ctMaxTrigs = pvhp->ep_ctMaxTrigs;
  }
  lgcDeleteMarker(en_pre);
  const QuatVect qvPlaced = pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity();
  // Raised along the placement's own up axis, as a tilted holder stands.
  en_qvPlaced = qvPlaced * QuatVect(Quaternion::Identity(), Vector3f(0.0f, vvh_fMarkerRaise, 0.0f));
  // For an upright holder placed at height 2, en_qvPlaced and the marker are both at 2.25, and
  // GetPlacement reports 2.25 as well.
  en_pre = lgcNewGreyBoxMarker(this, en_qvPlaced);
}

void CVQ1VoiceHolderEntity::OnWorldStarted(void) {
  SBaseEntity::OnWorldStarted();
  if (en_pre.Get() == nullptr) en_pre = lgcNewGreyBoxMarker(this, en_qvPlaced);
}

void CVQ1VoiceHolderEntity::OnDelete(void) {
  lgcDeleteMarker(en_pre);
  SBaseEntity::OnDelete();
}

void CVQ1VoiceHolderEntity::SetPlacement(const QuatVect &qvPlacement) {
  // Taken as the marker's own placement, with no raise added, so a value from GetPlacement can be
  // set again without the holder creeping upwards.
  en_qvPlaced = qvPlacement;
  lgcSetMarkerPlacement(en_pre, qvPlacement);
}

void CVQ1VoiceHolderEntity::GetPlacement(QuatVect &qvPlacement) const {
  lgcGetMarkerPlacement(en_pre, qvPlacement, "VQ1 voice holder entity returns invalid placement\n");
}

void CVQ1VoiceHolderEntity::GetBoundingBox(Box3f &boxBounds) const { lgcGetMarkerBoundingBox(en_pre, boxBounds); }

INDEX CVQ1VoiceHolderEntity::HandleEvent(const CEntityEvent &ee) {
  // Stands before the switch so that a used-up holder ignores activation too. With a count of 2,
  // two active triggers bring it to 0 and the third ends here.
  if (en_ctMaxTrigs == 0) return 0;
  switch (ee.ee_iEventID) {
    case EEID_ACTIVATE: en_bActive = TRUE; break;
    case EEID_DEACTIVATE: en_bActive = FALSE; break;
    case EEID_TRIGGER:
      // A trigger on an inactive holder uses up nothing.
      if (!en_bActive) break;
      PlayToPlayer(static_cast<const ETrigger &>(ee).ee_henCaused.Get());
      // A use counts also when no player heard it.
      if (en_ctMaxTrigs > 0) en_ctMaxTrigs--;
      break;
    default: break;
  }
  return 0;
}

void CVQ1VoiceHolderEntity::PlayToPlayer(CEntity *penCause) {
  CPlayerPuppetEntity *ppup = GetPlayerOrClosestPlayer(this, penCause);
  // Reading through the pointer follows a reloaded sound to its successor.
  CBaseSound *pbs = en_pbsSound.Get();
  // Returns without a sign to the caller, which counts the use all the same.
  if (ppup == nullptr || pbs == nullptr || !pbs->IsLoaded()) return;
  // A sound of 3 seconds keeps its message for 4.
  ppup->PlayVoiceMessage(en_pbsSound, CString(), pbs->bs_fDuration + vvh_fExtraSeconds);
}
