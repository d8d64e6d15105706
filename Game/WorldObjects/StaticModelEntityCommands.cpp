// The animation commands macros give a static model: each is recorded for
// the entity's clients and then acts on the model through the animation
// component.
#include "Game/WorldObjects/StaticModelEntity.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Model/Animation/AnimationComponent.h"

// Whether commands on entities not controlled by macro are reported; on for
// the whole run.
static INDEX sme_iWarnUnsyncedMacroCommands = 1;

namespace {

// Without "Control by macro" the command runs on this machine only.
void WarnUnsynced(const CStaticModelEntity *pen, const char *strCommand) {
  if (pen->en_bControlByMacro || sme_iWarnUnsyncedMacroCommands == 0) return;
  conWarning("Static model entity with ID %1 shouldn't execute macro function \"%2\".Turn on the flag "
             "\"Control by macro\" or this action won't be synced on client.\n",
             pen->en_ulEntityID, strCommand);
}

}  // namespace

void CStaticModelEntity::StopAllAnims(void) {
  WarnUnsynced(this, "StopAllAnims");
  en_bAnimPlayedByMacro = TRUE;
  en_smaaAnimAction = SMAA_STOP_ALL_ANIMS;
  if (en_pecoAnimation != nullptr) en_pecoAnimation->StopAllAnims();
}

void CStaticModelEntity::RemoveAnim(const IDENT &idAnimation) {
  WarnUnsynced(this, "RemoveAnim");
  en_bAnimPlayedByMacro = TRUE;
  if (en_ulBaseFlags & BEF_SHUTEDDOWN) return;
  en_idAnimName = idAnimation;
  en_smaaAnimAction = SMAA_REMOVE_ANIM;
  if (en_pecoAnimation != nullptr) en_pecoAnimation->RemoveAnim(idAnimation);
}

void CStaticModelEntity::StopAnim(const IDENT &idAnimName) {
  WarnUnsynced(this, "StopAnim");
  en_bAnimPlayedByMacro = TRUE;
  en_idAnimName = idAnimName;
  en_smaaAnimAction = SMAA_STOP_ANIM;
  if (en_pecoAnimation != nullptr) en_pecoAnimation->StopAnim(idAnimName);
}
