#pragma once
// The steps the player goes through before the menus: signing the profile
// in, going back to the start screen when needed, and the automatic start
// (a level, a demo, a server or joining one) that the command line asked
// for. The handler keeps them by execution order and runs the first one
// that has not finished.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CInteractionHandler;
class CDataType;

// What Step and the handler's pass report.
#define ISR_FINISHED  17
#define ISR_RUNNING   18
#define ISR_CANCELLED 19

class CInteractionStep {
public:
  BOOL m_bInProcess = FALSE;
  BOOL m_bFinished = FALSE;
  CInteractionHandler *m_piihOwner = nullptr;
  INDEX m_iExecutionOrder = 0;

  virtual ~CInteractionStep() = default;
  virtual CDataType *mdGetDataType(void) const = 0;
  // 1 when the step finished at once, 0 when it goes on.
  virtual BOOL Start(void) = 0;
  virtual INDEX Step(void) { return ISR_FINISHED; }
  // Not in process, not finished, the owner not busy.
  virtual INDEX Reset(void);
  virtual CString GetDescription(void) { return CString(); }
  // The player backed out of the step (or of what it led to): the step
  // goes back to its start, so the next pass runs it again.
  virtual void CancelStep(void) { Reset(); }
};

// Signs the player's profile in: loads the stored one when the game-data
// storage is enabled (running until the load finished), else signs in a
// default "Player" at once. A load that gave nothing signs in the default.
class CPlayerProfileSignIn : public CInteractionStep {
public:
  CDataType *mdGetDataType(void) const override;
  BOOL Start(void) override;
  INDEX Step(void) override;
  // Signs a finished sign-in out again (the temporary profile stays) and
  // forgets the user's identifier.
  INDEX Reset(void) override;
};

// Nothing to revert while the player has not got past the start screen.
// Cancelled once passed, it takes the program back to the start screen
// (unless it is already there) and that screen asks for a press again.
class CRevertToStartScreen : public CInteractionStep {
public:
  CDataType *mdGetDataType(void) const override;
  BOOL Start(void) override { return TRUE; }
  void CancelStep(void) override;
};

enum EAutoStartType : INDEX {
  AST_NONE = 0,
  AST_SINGLEPLAYER = 1,
  AST_DEMO = 2,
  AST_SERVER = 3,
  AST_CLIENT = 4,
};

class CAutoStartInteractionStep : public CPlayerProfileSignIn {
public:
  INDEX is_iInitFrame = -1;
  Time is_tmInit;
  EAutoStartType is_astRequested = AST_NONE;
  CString is_strParameter;
  INDEX is_iLockController = 0;

  CAutoStartInteractionStep();
  CDataType *mdGetDataType(void) const override;
  BOOL Start(void) override { return Run(); }
  INDEX Step(void) override { return Run() ? ISR_FINISHED : ISR_RUNNING; }
  // Only the step's own state: resetting the automatic start never signs
  // the player out.
  INDEX Reset(void) override { return CInteractionStep::Reset(); }
  // What to start and with what, stamped with the current frame and the
  // real time.
  void Request(EAutoStartType ast, const CString &strParameter);
  // 1 when there is nothing (left) to start; 0 while a request stamped in
  // an earlier frame is younger than a second. Else closes the menus,
  // starts on the running instance and forgets the request.
  BOOL Run(void);
};

// The platform's choice of the device that holds saved games. No
// environment here has one; a platform that offers a choice adds its own
// kind of this step to the steps.
class CStorageSelection : public CInteractionStep {
public:
  // The next start shows the device dialog even when a device is chosen.
  BOOL ss_bAlwaysShowDialog = FALSE;

  CDataType *mdGetDataType(void) const override;
  BOOL Start(void) override { return TRUE; }
  // Options by name: "AlwaysShowDialog"; others are not known and change
  // nothing.
  virtual void SetOption(const char *strOption, BOOL bValue);
};

class CInteractionHandler {
public:
  CStaticStackArray<CInteractionStep *> ih_apisSteps;  // by execution order; owned
  BOOL ih_bBusy = FALSE;
  // Every step had finished at the end of a pass.
  BOOL ih_bComplete = FALSE;

  CInteractionHandler() = default;
  CInteractionHandler(const CInteractionHandler &) = delete;
  CInteractionHandler &operator=(const CInteractionHandler &) = delete;
  ~CInteractionHandler();
  // Takes the step, after every step of lower or equal order.
  void AddStep(CInteractionStep *pis, INDEX iOrder);
  // One pass over the steps in order: ISR_FINISHED when every step had
  // finished at the previous pass; ISR_RUNNING while a step goes on and
  // once more in the pass that finished the last one; ISR_CANCELLED when a
  // step was cancelled (it starts over at a later pass).
  INDEX Process(void);
  void ResetAll(void);
  // Each step's cancel, in order; the list is to be passed again.
  void CancelAll(void);
  CAutoStartInteractionStep *FindAutoStartStep(void) const;
};

// The handler of the running program (made by the service
// "ProjectInitialInteractionSteps"), or null.
CInteractionHandler *prjGetInteractionHandler(void);
void prjSetInteractionHandler(CInteractionHandler *pih);
// The sign-in (40), the revert to the start screen (45) and the automatic
// start (50).
void prjRegisterInteractionSteps(CInteractionHandler &ih);
void prjStartInteractionSteps(void);
void prjStopInteractionSteps(void);
// The renderer's frame number that the automatic start stamps with.
INDEX prjGetCurrentFrameNumber(void);
