// How a puppet's held tools follow its wishes: the reconciliation that
// starts drawing, storing, picking and throwing, the start of each action's
// animation, and the step that resizes, moves and finally lets go.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Tools/CharacterTool.h"
#include "Game/Puppet/Tools/PuppetToolSupport.h"
#include "Game/Puppet/AnimEvents/ToolAnimEvents.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Math/Algebra/PlacementLerp.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Network/NetworkState.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <algorithm>
#include <cmath>

namespace {

// Animation flags of the tool animations: removed when they end, and
// played backwards.
constexpr ULONG TOOL_ANIM_REMOVE_ON_END = 2;
constexpr ULONG TOOL_ANIM_REVERSED = 6;
constexpr INDEX TOOL_ANIM_SORT_KEY = 3;

// The named script event on the puppet, when a script waits for it there.
void PostToolEvent(CPuppetEntity *pen, const char *strEvent) {
  if (conGetCurrentConsole() != nullptr) scrPostEntityEvent(pen, IDENT(strEvent));
}

// Plays the term's animation for the tool when the puppet's model has it
// with an event of the type; FALSE (nothing played) otherwise.
BOOL PlayToolAnimation(CPuppetEntity *pen, CCharacterTool *pctTool, const IDENT &idTerm, CDataType *pdtEvent,
                       BOOL bLerp, ULONG ulFlags, IDENT *pidResolved = nullptr) {
  CModelRenderable *pmr = pen->GetModelRenderable();
  CModelInstance *pmi = pen->GetModelInstance();
  CModelConfiguration *pmc = pmi != nullptr ? pmi->GetConfiguration() : nullptr;
  if (pmr == nullptr || pmc == nullptr) return FALSE;
  const IDENT idAnim = mdlResolveAnimName(pmc, idTerm);
  if (pidResolved != nullptr) *pidResolved = idAnim;
  if (idAnim.IsEmpty() || !CModelConfiguration::HasAnimation(pmc, idAnim)) return FALSE;
  if (ptlFindAnimEvent(pmc, idAnim, pdtEvent) == nullptr) return FALSE;
  pmr->NewClonedAnimState(bLerp ? pen->en_fAnimLerpTime : 0.0f);
  pmr->AddAnimation(idAnim, ulFlags, 1.0f, 1.0f, TOOL_ANIM_SORT_KEY);
  pen->AddToolAnimRelation(pctTool);
  return TRUE;
}

// The tool's attachment on the puppet's model, or null.
CModelConfigChild *ToolAttachment(CPuppetEntity *pen, const CAttachedCharacterTool &act) {
  CModelInstance *pmi = pen->GetModelInstance();
  return pmi != nullptr ? pmi->FindAttachedChild(act.act_idTool) : nullptr;
}

// An entry no longer wanted in its limb leaves it: thrown, stored or,
// on a client, dropped at once. Gives TRUE when it was detached.
BOOL AskToLeave(CPuppetEntity *pen, CAttachedCharacterTool &act) {
  if (act.act_ctaAction == CTA_DRAWN) {
    if (act.act_tdtDetachType == TDT_THROW) {
      act.act_ctaAction = CTA_READY_FOR_THROWING;
    } else if (act.act_tdtDetachType == TDT_AUTO && netIsClient()) {
      pen->DetachTool(act.act_pctTool.Get());
      return TRUE;
    } else {
      act.act_ctaAction = CTA_READY_FOR_STORING;
    }
  } else if (act.act_ctaAction == CTA_PICKED) {
    act.act_ctaAction = CTA_READY_FOR_THROWING;
  }
  return FALSE;
}

}  // namespace

void CPuppetEntity::UpdateToolActions(void) {
  for (INDEX iDesired = 0; iDesired < en_adctDesiredCharacterTools.Count(); iDesired++) {
    // A copy: attaching tells entities and the brain, which may change wishes.
    const CDesiredCharacterTool dct = en_adctDesiredCharacterTools[iDesired];
    CCharacterTool *pct = dct.dct_pctTool.Get();
    if (pct == nullptr || IsToolAttached(pct)) continue;
    CAttachedCharacterTool *pactOnLimb = FindAttachedToolForLimb(pct->ct_idLimb);
    CEntity *penPicked = dct.dct_henPickedEntity.Get();
    if (dct.dct_bImmediatelly) {
      if (pactOnLimb != nullptr) DetachTool(pactOnLimb->act_pctTool.Get());
      if (penPicked != nullptr) {
        AttachTool(pct, CTA_PICKED, penPicked);
      } else {
        AttachTool(pct, CTA_DRAWN, nullptr);
      }
    } else if (pactOnLimb != nullptr) {
      AskToLeave(this, *pactOnLimb);
    } else if (penPicked != nullptr) {
      AttachTool(pct, CTA_READY_FOR_PICKING, penPicked);
    } else {
      AttachTool(pct, CTA_READY_FOR_DRAWING, nullptr);
    }
  }

  for (INDEX i = 0; i < en_aactAttachedTools.Count();) {
    CAttachedCharacterTool &act = en_aactAttachedTools[i];
    CCharacterTool *pct = act.act_pctTool.Get();
    const BOOL bWanted = pct != nullptr && (HasDesiredTool(pct) || FindDesiredToolForLimb(pct->ct_idLimb) != nullptr);
    // A detached entry's place is taken by the last one: look at it again.
    if (!bWanted && AskToLeave(this, act)) continue;
    i++;
  }
}

void CPuppetEntity::StartDrawingTool(CCharacterTool *pctTool) {
  CAttachedCharacterTool *pact = FindAttachedTool(pctTool);
  if (pact == nullptr) return;
  if (PlayToolAnimation(this, pctTool, pctTool->ct_idDrawAnimationTerm, mdTypeOf<CDrawToolAnimEvent>(),
                        pctTool->ct_bLerpDrawAnimation, TOOL_ANIM_REMOVE_ON_END)) {
    pact->act_ctaAction = CTA_DRAWING;
    return;
  }
  // Drawn without the draw event that would have grown it: it takes its
  // full size now, or it would stay invisible in the hand.
  pact->act_ctaAction = CTA_DRAWN;
  if (CModelConfigChild *pmcc = ToolAttachment(this, *pact)) pmcc->SetStretch(pact->act_vFullToolStretch);
}

void CPuppetEntity::StartStoringTool(CCharacterTool *pctTool) {
  CAttachedCharacterTool *pact = FindAttachedTool(pctTool);
  if (pact == nullptr) return;
  const BOOL bReversed = pctTool->ct_idStoreAnimationTerm.IsEmpty();
  const IDENT idTerm = bReversed ? pctTool->ct_idDrawAnimationTerm : pctTool->ct_idStoreAnimationTerm;
  const BOOL bPlayed = !idTerm.IsEmpty() &&
    PlayToolAnimation(this, pctTool, idTerm, mdTypeOf<CStoreToolAnimEvent>(), pctTool->ct_bLerpStoreAnimation,
                      bReversed ? TOOL_ANIM_REVERSED : TOOL_ANIM_REMOVE_ON_END);
  pact->act_ctaAction = bPlayed ? CTA_STORING : CTA_STORED;
}

void CPuppetEntity::StartPickingTool(CCharacterTool *pctTool) {
  CAttachedCharacterTool *pact = FindAttachedTool(pctTool);
  if (pact == nullptr) return;
  // The key lift places the item by hand and must not be cut at its end.
  CModelInstance *pmi = GetModelInstance();
  CModelConfiguration *pmc = pmi != nullptr ? pmi->GetConfiguration() : nullptr;
  const IDENT idResolved = pmc != nullptr ? mdlResolveAnimName(pmc, pctTool->ct_idPickAnimationTerm) : IDENT();
  const ULONG ulFlags = idResolved == IDENT("KeyLift") ? 0 : TOOL_ANIM_REMOVE_ON_END;
  if (PlayToolAnimation(this, pctTool, pctTool->ct_idPickAnimationTerm, mdTypeOf<CAttachToolAnimEvent>(),
                        pctTool->ct_bLerpPickAnimation, ulFlags)) {
    pact->act_ctaAction = CTA_PICKING;
    return;
  }
  RemoveDesiredTool(pctTool);
  if (CAttachedCharacterTool *pactAgain = FindAttachedTool(pctTool)) pactAgain->act_ctaAction = CTA_THROWN;
}

void CPuppetEntity::StartThrowingTool(CCharacterTool *pctTool) {
  CAttachedCharacterTool *pact = FindAttachedTool(pctTool);
  if (pact == nullptr) return;
  if (PlayToolAnimation(this, pctTool, pctTool->ct_idThrowAnimationTerm, mdTypeOf<CDetachToolAnimEvent>(),
                        pctTool->ct_bLerpThrowAnimation, TOOL_ANIM_REMOVE_ON_END)) {
    pact->act_ctaAction = CTA_THROWING;
    return;
  }
  ReleaseTool(pctTool);
}

void CPuppetEntity::StepTools(void) {
  const Time tmNow = prjGetCurrentTime();
  for (INDEX i = 0; i < en_aactAttachedTools.Count(); i++) {
    CAttachedCharacterTool &act = en_aactAttachedTools[i];
    // Held: the entry may go before the step is done with the tool.
    const Ptr<CCharacterTool> pct = act.act_pctTool;
    const FLOAT fLength = act.act_fActionLength;
    const Time tmEnd = act.act_tmActionStarted + Time{(SQUAD)std::llround((DOUBLE)fLength * 4294967296.0)};
    const BOOL bFinished = tmNow > tmEnd;
    const DOUBLE dElapsed = (DOUBLE)(tmNow - act.act_tmActionStarted).value / 4294967296.0;
    const FLOAT fT = fLength > 0.0f ? (FLOAT)(dElapsed / fLength) : 1.0f;
    switch (act.act_ctaAction) {
      case CTA_READY_FOR_DRAWING: StartDrawingTool(pct.Get()); break;
      case CTA_DRAWING_AND_RESIZING: {
        const FLOAT f = fLength > 0.0f ? std::min(fT, 1.0f) : 1.0f;
        if (CModelConfigChild *pmcc = ToolAttachment(this, act)) pmcc->SetStretch(act.act_vFullToolStretch * f);
        if (bFinished) {
          act.act_ctaAction = CTA_DRAWN;
          PostToolEvent(this, "ToolDrawn");
        }
        break;
      }
      case CTA_READY_FOR_STORING: StartStoringTool(pct.Get()); break;
      case CTA_STORING_AND_RESIZING: {
        const FLOAT f = fLength > 0.0f ? std::max(1.0f - fT, 0.0f) : 0.0f;
        if (CModelConfigChild *pmcc = ToolAttachment(this, act)) pmcc->SetStretch(act.act_vFullToolStretch * f);
        if (bFinished) {
          DetachTool(pct.Get());
          PostToolEvent(this, "ToolStored");
          return;
        }
        break;
      }
      case CTA_STORED:
        DetachTool(pct.Get());
        PostToolEvent(this, "ToolStored");
        return;
      case CTA_READY_FOR_PICKING: StartPickingTool(pct.Get()); break;
      case CTA_PICKING_AND_LERPING: {
        const FLOAT fU = fLength > 0.0f ? std::min(fT, 1.0f) : 1.0f;
        if (CModelConfigChild *pmcc = ToolAttachment(this, act)) {
          pmcc->SetTargetOffset(mthLerpPlacement(act.act_qvInitialTargetOffset, act.act_qvFinalTargetOffset, fU));
        }
        if (bFinished) {
          act.act_ctaAction = CTA_PICKED;
          PostToolEvent(this, "ToolPicked");
        }
        break;
      }
      case CTA_READY_FOR_THROWING: StartThrowingTool(pct.Get()); break;
      case CTA_THROWN:
        DetachTool(pct.Get());
        PostToolEvent(this, "ToolThrown");
        return;
      default: break;
    }
  }
}
