/*
 * Gives the player brain tests a declared switch type that notes who triggered it, and a fixture
 * built on the rules' one. Set-up runs the base first, then declares the test's module and
 * registers the collision categories; the helpers then make chapters and brains in that game.
 */
#include "Game/Tests/Player/Brain/PlayerBrainTestSupport.h"
#include "Game/Project/CollisionCategories.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"

CDataType *CPbtSwitch::mdGetDataType(void) const { return mdTypeOf<CPbtSwitch>(); }

INDEX CPbtSwitch::HandleEvent(const CEntityEvent &ee) {
  // Only trigger events are noted; every event still goes on to the base switch.
  if (const ETrigger *pee = dynamic_cast<const ETrigger *>(&ee)) ps_ahenTriggeredBy.push_back(pee->ee_henCaused);
  return CVQ1SwitchEntity::HandleEvent(ee);
}

namespace {
constexpr SDeclRecord _adrPlayerBrainTest[] = {
  mdStruct<CPbtSwitch>("CPbtSwitch").Base("CVQ1SwitchEntity"),
};
}  // namespace
MD_DECLARE_BLOCK("PlayerBrainTest", "PlayerBrainTest", _adrPlayerBrainTest);

void PlayerBrainFixture::SetUp(void) {
  GameInfoFixture::SetUp();
  // A module found from an earlier set-up has only its blocks declared again.
  if (modFindModule("PlayerBrainTest") == nullptr) mdDeclareModule("PlayerBrainTest");
  else mdDeclareModuleBlocks("PlayerBrainTest");
  prjRegisterCollisionCategories();
}

void PlayerBrainFixture::TearDown(void) { GameInfoFixture::TearDown(); }

CWitChapter *PlayerBrainFixture::NewChapterAt(const QuatVect &qv) {
  CWitChapter *pen = NewChapter("Start");
  pen->SetPlacement(qv);
  pen->en_bAutoFallDown = FALSE;
  return pen;
}

CPlayerBrainEntity *PlayerBrainFixture::NewBrain(INDEX iSlot) {
  NewPlayer(iSlot, "Jorr", Vector3f(0, 0, 0));
  return gi_pgie->GetPlayerBrain(iSlot);
}
