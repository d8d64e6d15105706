#pragma once
// For the tests of action lists and generic behaviours: the behaviour-action
// world, an action that notes its runs, a puppet with a model that has a
// few animations, and switches of debugging put back afterwards.

#include "Game/Tests/AI/Behaviors/Actions/ActionTestSupport.h"
#include "Game/AI/Behaviors/BehaviorAction.h"
#include "Game/AI/Behaviors/Actions/BAFlow.h"
#include "Game/AI/GenericBehaviors/GenericBehaviorKinds.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <vector>

// Notes its mark when it runs and answers its result; it may claim to start
// a generic behaviour.
class CGbtNoteAction : public CBehaviorAction {
public:
  INDEX na_iMark = 0;
  INDEX na_iResult = 1;
  BOOL na_bStartsGeneric = FALSE;
  CDataType *mdGetDataType(void) const override;
  INDEX Execute(CEntity *penBrain) override;
  BOOL StartsGenericBehavior(void) override { return na_bStartsGeneric; }
};
// The marks of the note actions, in the order they ran.
extern std::vector<INDEX> gbt_aiNoted;

class CGbtModelPuppet : public CAicPuppet {
public:
  CModelRenderable *mp_pmr = nullptr;  // owned
  ~CGbtModelPuppet() override;
  CDataType *mdGetDataType(void) const override;
  CModelRenderable *GetModelRenderable(void) override { return mp_pmr; }
};

// Debugging allowed or not, and optionally a category on, while in scope.
class CGbtDebugging {
public:
  explicit CGbtDebugging(BOOL bAllowed, const IDENT &idCategory = IDENT());
  ~CGbtDebugging();
  CGbtDebugging(const CGbtDebugging &) = delete;
  CGbtDebugging &operator=(const CGbtDebugging &) = delete;
private:
  BOOL gd_bStartedConfig = FALSE;
  BOOL gd_bWasAllowed = FALSE;
  IDENT gd_idCategory;
  BOOL gd_bWasActive = FALSE;
};

class GenericBehaviorsFixture : public BehaviorActionsFixture {
protected:
  void SetUp(void) override;
  void TearDown(void) override;

  // A note action (owned by the caller or the list it is added to).
  static CGbtNoteAction *NewNote(INDEX iMark, INDEX iResult = 1, BOOL bStartsGeneric = FALSE);
  // A user list with the actions, which it takes.
  static SBAList *NewList(std::initializer_list<CBehaviorAction *> apba);
  // A puppet whose model has "Roar" (0.5 s), with a brain and a foe manager.
  CGbtModelPuppet *NewModelPuppet(void);
  // The brain of a foe puppet that the brain's foe manager now has as foe.
  CAicBrain *GiveFoe(CBrainEntity *pbr, const Vector3f &vPosition);
};
