// The puppet's script functions that switch its AI, pass on AI moments and
// set what its brain's behaviours steer by: look target, tactic, drive.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/AI/BrainEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Engine/Base/Log/Log.h"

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
  if (CBrainEntity *pbr = GetBrain()) pbr->ExecuteAIMoment(idAIMoment);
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
  // A client steers only its own player's puppet.
  INDEX iSender = -1;
  if (gieTakeReceivedCall(&iSender) && iSender >= 0) {
    CGameInfoEntity *pgie = wldGetGameInfo();
    if (pgie == nullptr || static_cast<CPuppetEntity *>(pgie->GetPlayerPuppet(iSender)) != this) {
      conWarning("%1 from client %2 for a puppet it does not operate was dropped.\n", "SetDriveSteerRatioAndLookDir",
                 iSender);
      return;
    }
  }
  en_vDesiredTempoAbs = vDriveSteer;
  SetDesiredLookDirEul(vLookDirEul);
  en_mtMoveType = MT_DRIVE_STEER_LOOK;
}
