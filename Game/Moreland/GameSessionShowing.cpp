// What a session shows of its players: the model moving between cells
// during an action, and the idle or walking animation with its sound.

#include "Game/Moreland/GameSession.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Sources/SoundSource.h"

namespace {

// Play flags of the walking sound.
constexpr ULONG MLV_WALK_SOUND_FLAGS = 5;

}  // namespace

void CGameSession::ShowAction(CSessionPlayer &sp, FLOAT fProgress) {
  const CPlayerAction &pa = sp.sp_paTickAction;
  const PlayerActionType at = pa.pa_atActionType;
  if (at != PAT_WALK && at != PAT_PUSH && at != PAT_PULL) return;
  // The action has moved the player already: it comes from the cell behind.
  const SGridStep gs = mlvGridStep(pa.pa_adActionDirection);
  const FLOAT fBack = 1.0f - fProgress;
  const FLOAT fX = FLOAT(sp.sp_iPlayerX) - FLOAT(gs.gs_iDX) * fBack;
  const FLOAT fY = FLOAT(sp.sp_iPlayerY) - FLOAT(gs.gs_iDY) * fBack;
  if (sp.sp_pmrPlayer != nullptr) {
    sp.sp_pmrPlayer->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), CellPosition(fX, fY)));
  }
  // The moved packet goes along: ahead of the player when pushed, behind
  // him when pulled.
  if (at == PAT_WALK) return;
  const INDEX iAhead = at == PAT_PUSH ? 1 : -1;
  const INDEX iPX = sp.sp_iPlayerX + gs.gs_iDX * iAhead;
  const INDEX iPY = sp.sp_iPlayerY + gs.gs_iDY * iAhead;
  if (!IsInGrid(iPX, iPY)) return;
  CModelRenderable *pmr = gs_aleDynamicElements[iPX + iPY * GetPlayedLevel()->ld_ctColumns].le_pmrRenderable;
  if (pmr == nullptr) return;
  const Vector3f v = CellPosition(fX + FLOAT(gs.gs_iDX * iAhead), fY + FLOAT(gs.gs_iDY * iAhead));
  pmr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), v));
}

void CGameSession::UpdatePlayerAnimation(CSessionPlayer &sp) {
  if (sp.sp_spd.spd_bpaPlayerAbility == PA_EDIT) return;
  if (sp.sp_patDesiredAnimation == sp.sp_patLastPlayedAnimation) return;
  const BOOL bIdle = sp.sp_patDesiredAnimation == PAT_NOTHING;
  // A player whose model could not be loaded has nothing to animate.
  if (sp.sp_pmrPlayer != nullptr && sp.sp_pmrPlayer->GetModelConfiguration() != nullptr) {
    sp.sp_pmrPlayer->NewClearState(0.0f);
    sp.sp_pmrPlayer->AddAnimation(IDENT(bIdle ? "Idle" : "Walk"), PAF_LOOPING, 1.0f, bIdle ? 1.0f : 4.0f, 0);
  }
  if (sp.sp_pssSoundSource != nullptr) {
    if (bIdle) {
      sp.sp_pssSoundSource->ss_pscChannel->Stop();
    } else if (CBaseSound *pbs = mlvGetWalkSound()) {
      sp.sp_pssSoundSource->Play(pbs, MLV_WALK_SOUND_FLAGS);
    }
  }
  sp.sp_patLastPlayedAnimation = sp.sp_patDesiredAnimation;
}
