// The puppet's script functions that switch its AI, pass on AI moments and
// set what its brain's behaviours steer by: look target, tactic, drive.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Brain/PlayerRemoteCalls.h"
#include "Engine/Base/Log/Log.h"
#include "Network/NetFunctionCaller.h"
#include <algorithm>
#include <cmath>

void CPuppetEntity::EnableAI(void) {
  if (CBrainEntity *pbr = GetBrain()) pbr->EnableAI();
}

void CPuppetEntity::DisableAI(void) {
  if (CBrainEntity *pbr = GetBrain()) pbr->DisableAI();
}

void CPuppetEntity::NotifyAIEnabled(void) { en_plfLocalFlags |= PLF_NOTIFY_AI_ENABLED; }
void CPuppetEntity::NotifyIdle(void) { en_plfLocalFlags |= PLF_NOTIFY_IDLE; }

CString CPuppetEntity::GetCharacterClass(void) { return CString(en_idPuppet.GetName()); }

void CPuppetEntity::ExecuteAIMoment(const IDENT &idAIMoment) {
  if (CBrainEntity *pbr = GetBrain()) pbr->HandleAIMoment(idAIMoment);
}

Vector3f CPuppetEntity::ScriptGetThreatSoundOrigin(void) {
  Vector3f vOrigin(0, 0, 0);
  GetThreatSoundOrigin(vOrigin);
  return vOrigin;
}

void CPuppetEntity::SetTacticEntity(const Handle<CEntity> &henTacticEntity) {
  en_henDesiredTacticEntity = henTacticEntity;
}

void CPuppetEntity::ScriptSetLookTarget(const Handle<CEntity> &henEntity) { SetLookTarget(henEntity.Get()); }

BOOL CPuppetEntity::IsAimable(void) const { return IsAutoAimable(); }

BOOL CPuppetEntity::IsAutoAimable(void) const {
  CPuppetEntity *pen = const_cast<CPuppetEntity *>(this);
  if (en_baAlignment != BA_EVIL || !(en_pnfNetFlags & PNF_ALIVE) || pen->IsInvulnerable()) return FALSE;
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  return ppp == nullptr || ppp->pp_pbpBody.pbp_bAutoAimable;
}

void CPuppetEntity::SetDriveSteerRatioAndLookDir(const Vector3f &vDriveSteer, const Vector3f &vLookDirEul) {
  const BOOL bReceived = netGetFunctionCaller().nfc_bExecutingReceivedCall;
  // A client drives only what its own player operates.
  if (!plrReceivedCallIsOwn(dynamic_cast<CPlayerBrainEntity *>(en_henOperator.Get()), "SetDriveSteerRatioAndLookDir")) {
    return;
  }
  // Values that are not numbers never reach the body, whoever sends them.
  const auto IsFinite = [](const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
  if (!IsFinite(vDriveSteer) || !IsFinite(vLookDirEul)) return;
  // A peer's drive is bounded to full ratios; this machine's own scripts
  // drive as they ask.
  en_vDesiredTempoAbs = !bReceived ? vDriveSteer
                                   : Vector3f(std::clamp(vDriveSteer.x, -1.0f, 1.0f),
                                              std::clamp(vDriveSteer.y, -1.0f, 1.0f),
                                              std::clamp(vDriveSteer.z, -1.0f, 1.0f));
  SetDesiredLookDirEul(vLookDirEul);
  en_mtMoveType = MT_DRIVE_STEER_LOOK;
}
