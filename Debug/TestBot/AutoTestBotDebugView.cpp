// What the test bot shows of itself while its debug category is on: the top
// goal, the entity it is about, and the point the puppet walks to, each
// seen from the puppet's eye.
#include "Debug/TestBot/AutoTestBot.h"
#include "Debug/TestBot/AutoTestBotInternal.h"
#include "Game/Project/GameConstants.h"
#include "Debug/Objects/DebugViews.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Engine/Reflection/Types/DataType.h"

namespace {
// Publishes the bot's state as debug objects attached to the puppet: two texts that name the goal
// and its entity, and two pairs of a line and a point for the goal entity and the move target.
// OnStep() calls it after Control(), so it shows the goal point that was used in the same step.
const COLOR _colAtbGoalPosition = 0xFF7F7FFFUL;
const COLOR _colAtbMoveTarget = 0xFFFFBF7FUL;
// Both the drawing and the clean-up go by these names. The drawing picks them by position, 0 and 1
// for the goal entity and 2 and 3 for the move target, so the order matters.
const char *const _astrAtbGoalEntityObjects[] = {
  "Auto test bot goal position L",
  "Auto test bot goal position",
  "Auto test bot move target L",
  "Auto test bot move target",
};
}  // namespace

void CAutoTestBotEntity::DrawDebugInfo(void) {
  CPlayerPuppetEntity *ppup = GetPuppet();
  if (ppup == nullptr) return;
  // Owned by the puppet: they go with it.
  const CMetaHandle mh(ppup, ppup->mdGetDataType());
  const IDENT idCategory = dbg_idAutoTestBotGoal;
  CBaseGoalInfo *pgi = GetTopGoal();
  dbgGetDebugString(mh, idCategory, "Auto test bot goal", pgi != nullptr ? pgi->GetDescription() : CString("(none)"));

  // Null without a goal, and also for a goal whose entity is not set or has since vanished.
  CEntity *penGoal = pgi != nullptr ? pgi->bgi_henGoalEntity.Get() : nullptr;
  if (penGoal == nullptr) {
    dbgGetDebugString(mh, idCategory, "Goal entity", "(none)");
    // Without this, the lines and points of the previous goal entity would stay in view. The move
    // target goes too, even if a goal point is defined.
    for (const char *strName : _astrAtbGoalEntityObjects) dbgRemoveDebugObjects(mh, IDENT(), idCategory, strName);
    return;
  }
  dbgGetDebugString(mh, idCategory, "Goal entity",
                    CString::PrintF("%1 (ID=%2, Type=%3)", penGoal->en_strName, penGoal->en_ulEntityID,
                                    penGoal->mdGetDataType()->GetNameText()));
  const Vector3f vEye = ppup->GetOriginPlacement(0).v;
  const Vector3f vGoal = atbPositionOf(penGoal);
  dbgGetDebugVectorBetween(mh, idCategory, _astrAtbGoalEntityObjects[0], vEye, vGoal, _colAtbGoalPosition)
    ->SetDrawFlag(FALSE);
  dbgGetDebugViewPointEx(mh, IDENT(), idCategory, _astrAtbGoalEntityObjects[1], vGoal, _colAtbGoalPosition, 0.25f)
    ->SetDrawFlag(TRUE);
  // Without a goal point the target falls back to the eye, which gives a line of no length.
  const Vector3f vMoveTarget = atbIsDefined(en_vGoalPoint) ? en_vGoalPoint : vEye;
  dbgGetDebugVectorBetween(mh, idCategory, _astrAtbGoalEntityObjects[2], vEye, vMoveTarget, _colAtbMoveTarget)
    ->SetDrawFlag(FALSE);
  dbgGetDebugViewPointEx(mh, IDENT(), idCategory, _astrAtbGoalEntityObjects[3], vMoveTarget, _colAtbMoveTarget, 0.3f)
    ->SetDrawFlag(TRUE);
}
