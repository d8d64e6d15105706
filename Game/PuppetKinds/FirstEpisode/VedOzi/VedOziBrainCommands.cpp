// The devil commands that markers and scripts give the Ved-Ozi's brain.
#include "Game/PuppetKinds/FirstEpisode/VedOzi/VedOziBrainEntity.h"
#include "Game/PuppetKinds/FirstEpisode/VedOzi/VedOziPuppetEntity.h"
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include <cmath>

namespace {
// A decrease never takes the range to 1 or below.
constexpr FLOAT VEDOZI_RANGE_DECREASE = 20.0f;
constexpr FLOAT VEDOZI_RANGE_DECREASES_ABOVE = 21.0f;
}  // namespace

void CVQ1VedOziBrainEntity::ExecuteDevilCommand(DevilCommandType dc, CEntity *penTarget, FLOAT fRadius,
                                                const Vector3f &vPosition) {
  (void)vPosition;
  CVQ1VedOziPuppetEntity *pen = GetVedOzi();
  if (pen == nullptr) return;
  const Handle<CEntity> henThis(this);
  const Handle<CEntity> henTarget(penTarget);
  // The target is a Ved-Ozi marker or none; a command naming an entity of
  // another class does nothing.
  if (penTarget != nullptr && !mdIsDerivedFrom(penTarget->mdGetDataType(), mdTypeOf<CVQ1VedOziMarkerEntity>())) return;
  pen->en_penAction = penTarget;
  // The first direct command after the city walk ends the walk.
  auto EndWalk = [&]() {
    if (en_bExecutingMarkerCommands) StartPlayerHunt();
    return henThis.Get() != nullptr;
  };
  auto IntoSpire = [&]() {
    SetState(BS_EXECUTING_GENERIC_ACTION);
    if (henThis.Get() == nullptr) return;
    en_bExecutingMarkerCommands = FALSE;
    SetDesiredAIState(IDENT("MediumPowerAttack"));
  };
  switch (dc) {
    case DC_GRAB_LOWER_WEAPONS:
      if (!EndWalk()) return;
      SetState(BS_EXECUTING_GENERIC_ACTION);
      if (henThis.Get() == nullptr) return;
      pen->StartLowPowerAttack();
      en_bExecutingMarkerCommands = FALSE;
      pen->en_tsCurrentThreatSensitivity = TS_INFINITE_SENSE;
      SetDesiredAIState(IDENT("LowPowerAttack"));
      break;
    case DC_FORCE_ACTION: en_bExecutingMarkerCommands = TRUE; break;
    case DC_STOP_MOVING:
      if (!EndWalk()) return;
      pen->en_fAllowedMovingRange = 0.0f;
      if (CEntity *pen2 = henTarget.Get()) pen->en_vStartPoint = pen2->GetPlacement().v;
      break;
    case DC_STOP_ATTACK:
      if (CFoeManagerEntity *pfm = GetFoeManager()) pfm->LoseFoe();
      break;
    case DC_JUMP_INTO_SPIRE:
    case DC_TELEPORT_INTO_SPIRE: {
      if (!EndWalk()) return;
      CEntity *penAt = henTarget.Get();
      const QuatVect qvAt = penAt != nullptr ? penAt->GetPlacement() : pen->GetPlacement();
      if (dc == DC_JUMP_INTO_SPIRE) {
        pen->StartJumpIntoSpireState(qvAt);
      } else {
        pen->TeleportIntoSpire(qvAt);
      }
      if (henThis.Get() == nullptr) return;
      IntoSpire();
      break;
    }
    case DC_FORCE_ATTACK_RADIUS:
      if (!EndWalk()) return;
      // A radius that is no number is no range.
      pen->en_fAllowedMovingRange = std::isfinite(fRadius) ? fRadius : 0.0f;
      if (CEntity *pen2 = henTarget.Get()) pen->en_vStartPoint = pen2->GetPlacement().v;
      break;
    case DC_DECREASE_ATTACK_RADIUS:
      if (!EndWalk()) return;
      if (pen->en_fAllowedMovingRange > VEDOZI_RANGE_DECREASES_ABOVE) {
        pen->en_fAllowedMovingRange -= VEDOZI_RANGE_DECREASE;
      }
      break;
    default: break;
  }
}
