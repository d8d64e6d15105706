#pragma once
// A puppet with a model renderable whose model has a few animations, for
// the animation and sound tests. It notes its state changes and cancelled
// thinks, and the log lines written before each.

#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <string>
#include <vector>

class CAnimTestPuppet : public CPuppetEntity {
public:
  CModelRenderable *atp_pmr = nullptr;  // owned; null for a puppet without a model
  std::vector<std::string> atp_astrCalls;
  CLogLines *atp_pll = nullptr;         // notes how many lines came before each call
  FLOAT atp_fMaxSpeed = 0.0f;
  BOOL atp_bMovesIn3D = FALSE;

  ~CAnimTestPuppet() override;
  CModelRenderable *GetModelRenderable(void) override { return atp_pmr; }
  FLOAT GetMaxSpeed(void) override { return atp_fMaxSpeed; }
  BOOL MovesIn3D(void) override { return atp_bMovesIn3D; }
  void SetState(PuppetState ps) override;
  void CancelThinks(void) override;

  void Note(const std::string &str);
};

// Declares the reflected types once; the test's module too.
void atpDeclareTypes(void);
// A puppet with the model: "Walk" (1 s), "Short" (0.1 s) and, on request,
// "Appear" and "Disappear".
CAnimTestPuppet *atpNewPuppet(BOOL bWithModel, BOOL bAppearAnimations);
void atpDeletePuppet(CAnimTestPuppet *pen);

// The animations of the newest state of the puppet's queue, as
// "name@channel/flags"; empty without a state.
std::vector<std::string> atpNewestState(CAnimTestPuppet *pen);
// How many states its queue holds.
INDEX atpStateCount(CAnimTestPuppet *pen);
