#pragma once
// For the tests of a static model's commands: a placed static model whose
// anim host has "Long", frames 0 to 10 at 10 frames a second (1 s once),
// "Loop", frames 0 to 19 at 10 frames a second (2 s a loop), and "Idle",
// and a macro entity whose program names the model "model".

#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include <string>
#include <vector>

class CAnimQueueImp;
class CMacroEntity;
class PlayedListImp;

class StaticModelCommandsFixture : public EntityCommandsFixture {
protected:
  CEntityClass *smcf_pecModel = nullptr;
  CEntityClass *smcf_pecMacro = nullptr;

  void SetUp(void) override;

  // The properties of a model without collision, not yet placed.
  CStaticModelProperties *NewModelProperties(BOOL bControlByMacro);
  // A placed model, ID 77.
  CStaticModelEntity *NewModel(BOOL bControlByMacro);
  // A booted macro entity running the program text (Main), with the
  // variables "before" and "after" at 0 and "model" naming the model.
  CMacroEntity *NewMacro(const char *strProgram, CStaticModelEntity *penModel);
  // A macro variable as an integer; -1 when unset.
  static INDEX Var(CMacroEntity *pme, const char *strVar);

  static CAnimQueueImp *Queue(CStaticModelEntity *pen);
  static INDEX States(CStaticModelEntity *pen);
  static const PlayedListImp &NewestState(CStaticModelEntity *pen);
  // The animations of the newest state, in order.
  static std::vector<std::string> Newest(CStaticModelEntity *pen);
};

// The model of NewModelProperties.
Ptr<CModelConfiguration> smtNewTimedModel(void);
