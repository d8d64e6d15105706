#pragma once
// The cut-scene camera of the levels: its flight is an animation of its anim
// configuration ("Master" root, "Camera" placement and values, "Target" point
// to look at). Scripts and macros start it, wait on it, stop it and put texts
// on the screen through it; while it moves it is the world's current camera,
// so every player sees through it. It may follow its parent. The server runs
// it and mirrors its calls to the clients, which run them only as received.
//
//   Action camera.PlayAnimWait("")   // plays "Camera"; the macro resumes
//                                    // once the animation's length passed
//
//   AnimatedCameraEntity.cpp        life cycle, evaluation, states, network
//   AnimatedCameraCommands.cpp      script functions, texts and breaks
//   AnimatedCameraDeclarations.cpp  reflection
//
// Main thread only.

#include "Game/Environment/Cameras/CameraEntity.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/MetaPointerValue.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Macro/Runtime/MacroWaitLink.h"

class CEditorPrimitiveRenderable;
class CEntityAnimConfiguration;
class CEntityAnimInstance;
class CJorrAnimEventHandler;
class CTextEffectConfiguration;
class CTextQueue;
class CVariantList;

// The camera's channels in its animations.
#define ACE_TARGET_MASTER "Master"
#define ACE_TARGET_CAMERA "Camera"
#define ACE_TARGET_TARGET "Target"
#define ACE_CHANNEL_FOV "Camera.FOV"
#define ACE_CHANNEL_FADE "Camera.Fade"
#define ACE_CHANNEL_ASPECT "Camera.Aspect"
#define ACE_CHANNEL_FOCUS "Camera.Focus"
// The "Target" value that means the animation has no target.
#define ACE_NO_TARGET 3e38f
// The FOV channel is a factor of this many degrees.
#define ACE_FOV_UNIT 90.0f
// The delay after which a start looks how it ends.
#define ACE_START_DELAY 0.00001f
// The editor body's colour.
#define ACE_MARKER_COLOR 0xFF0000FFUL
#define ACE_DEFAULT_ASPECT 1.7778f

enum CameraState : SLONG {
  CS_IDLE = 1,
  CS_MOVING = 2,
};

class CAnimatedCameraEntity;

class CAnimatedCameraProperties : public CCameraProperties {
public:
  IDENT ep_idAnimation = IDENT(ACE_TARGET_CAMERA);
  BOOL ep_bRelativePath = FALSE;
  BOOL ep_bTargetLock = TRUE;
  FLOAT ep_fDefaultFOV = 90.0f;
  FLOAT ep_fDefaultFocus = 0.0f;
  FLOAT ep_fDefaultAspect = ACE_DEFAULT_ASPECT;
  Ptr<CEntityAnimConfiguration> ep_peacAnimConfig;
  BOOL ep_bUseParentsOrientation = FALSE;

  CDataType *mdGetDataType(void) const override;
  // Values that are not finite take their defaults.
  void mdPostRead(void) override;
  BOOL IsImportant(void) override { return TRUE; }
  // The anim instance of the placed camera; null without one.
  CEntityAnimInstance *GetAnimInstance(void);

  // ---- editing interface; each answers TRUE
  // "Command.SwitchToEditor" with "Animation editor".
  BOOL GetExecutionCommand_EDT(CString *pstrCommand, CVariantList *pvl);
  BOOL GetDesiredFOV_EDT(FLOAT *pfResult);
  BOOL GetDesiredAspectRatio_EDT(FLOAT *pfResult);
  // The same for scripts, whose pointer comes with its type.
  BOOL ScriptGetDesiredFOV(const CMetaPointer &mpResult);
  BOOL ScriptGetDesiredAspectRatio(const CMetaPointer &mpResult);
};

class CAnimatedCameraEntity : public CCameraEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_hre;  // owned, with the lens below it
  // Where the camera is without animation, and a relative path's origin.
  QuatVect en_qvDefault = QuatVect::Identity();
  FLOAT en_fDefaultFOVFactor = 1.0f;
  FLOAT en_fDefaultFocus = 0.0f;
  FLOAT en_fDefaultAspectRatio = ACE_DEFAULT_ASPECT;
  // The parent's placement when the camera was placed.
  QuatVect en_qvDefaultParent = QuatVect::Identity();
  Handle<CEntity> en_henParent;
  IDENT en_idDefaultAnimation;
  IDENT en_idAnimation;  // of the current or last start; empty for a timed one
  BOOL en_bRelativePath = FALSE;
  FLOAT en_fAutoStopTime = -1.0f;  // seconds of a timed start; 0 or less: never
  BOOL en_bEndCameraOnUserBreak = TRUE;
  CEntityAnimInstance *en_peaiAnimInstance = nullptr;  // owned
  // The evaluated values, replicated.
  FLOAT en_fFOVFactor = 1.0f;
  FLOAT en_fAspectRatio = ACE_DEFAULT_ASPECT;
  FLOAT en_fFocus = 0.0f;
  FLOAT en_fFade = 1.0f;  // 0 black, 1 clear, 2 white
  QuatVect en_qvPlacement = QuatVect::Identity();
  BOOL en_bUseParentsOrientation = FALSE;
  CMacroWaitLink en_mlidMacroLatentID;  // ends when the camera stops moving
  CTextQueue *en_htqTextQueue = nullptr;  // owned
  BOOL en_bTargetLock = TRUE;
  BOOL en_bLastCameraInterrupted = FALSE;
  CameraState en_csState = CS_IDLE;
  Handle<CJorrAnimEventHandler> en_hpaehAnimEventHandler;  // owned
  // Client: the replicated values of the last update that could be used;
  // not reflected.
  FLOAT en_fGoodFOVFactor = 1.0f;
  FLOAT en_fGoodAspectRatio = ACE_DEFAULT_ASPECT;
  FLOAT en_fGoodFocus = 0.0f;
  FLOAT en_fGoodFade = 1.0f;
  QuatVect en_qvGoodPlacement = QuatVect::Identity();

  CAnimatedCameraEntity() = default;
  CAnimatedCameraEntity(const CAnimatedCameraEntity &) = delete;
  CAnimatedCameraEntity &operator=(const CAnimatedCameraEntity &) = delete;
  ~CAnimatedCameraEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Saved values that cannot be used take safe ones.
  void mdPostRead(void) override;
  // What is not saved (anim instance, handler, texts, body) is made again.
  void OnAfterRestore(void) override;

  // ---- life cycle (AnimatedCameraEntity.cpp)
  void OnCreate(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void OnStep(void) override;
  // EvalFrame, then the evaluated placement.
  void GetPlacement(QuatVect &qvPlacement) const override;
  using CEntity::GetPlacement;
  ENetBehavior GetNetBehavior(void) const override;
  void OnShutDown(void) override;
  void OnBoot(void) override;
  // The values sent are those of this moment.
  void PrepareNetSync(void) override;
  // A received value that is not finite keeps the last good one.
  void ApplyReceivedState(INDEX iArgument) override;

  // ---- the camera's interface
  // The base's render, then the texts over the whole screen.
  void RenderView(void) override;
  void UserBreak1(void) override;
  void UserBreak2(void) override;
  // UnsetCamera, then idle.
  void StopCameraInternal(void) override;
  void TriggerOnBreak(void) override {}
  FLOAT GetAspectRatio(void) override { return en_fAspectRatio; }
  FLOAT GetFOV(void) override { return en_fFOVFactor * ACE_FOV_UNIT; }
  FLOAT GetFocus(void) override { return en_fFocus; }
  // Black below fade 1, white above, alpha |fade - 1|; none at 1.
  COLOR GetFadeColor(void) override;

  // ---- the camera's own operations
  // The run's values back to the defaults, and no texts.
  virtual void SetInitialParameters(void);
  // Leaving CS_MOVING ends the run (stepping, the camera link when going
  // idle, "AnimationFinished", the waiting macro) and does nothing more, so
  // CS_MOVING while moving ends the run; entering CS_MOVING plays the
  // animation and looks shortly after how the run ends.
  virtual void SetState(CameraState csNew);
  void ScriptSetState(INDEX iState) { SetState((CameraState)iState); }
  // Schedules the end of the run: after the animation, after the timed
  // start's time, or never.
  virtual void MovingStarted(void);
  virtual void OnAnimationFinished(void);
  // Starts the camera when idle, else makes it the world's camera.
  virtual void SetCurrentCameraInternal(void);
  // Placement, FOV, aspect, focus and fade from the animation now.
  virtual void EvalFrame(void);
  virtual CEntityAnimInstance *GetAnimInstance(void) { return en_peaiAnimInstance; }
  // Arms the macro wait and becomes current.
  virtual void StartMoving(void);
  virtual void UnsetCamera(void);

  // ---- script functions (AnimatedCameraCommands.cpp); the mirrored ones
  // run on the authority after being sent to the clients, and on a client
  // only as received from the server.
  CString PlayAnimWait(const IDENT &idAnimName);
  void PlayAnimWait_net(const IDENT &idAnimToPlay);
  CString StartWait(FLOAT fAutoStopTime);
  void StartWait_net(FLOAT fAutoStopTime);
  void SetCurrent(void);
  void SetCurrent_net(void);
  void Stop(void);
  void Stop_net(void);
  void EnableUserBreak(void);
  void EnableUserBreak_net(void);
  void DisableUserBreak(void);
  void DisableUserBreak_net(void);
  void SetText(const Ptr<CTextEffectConfiguration> &ptfxc, const CString &strText, INDEX bStayForever);
  void SetText_net(const Ptr<CTextEffectConfiguration> &ptfxc, const CString &strText, INDEX bStayForever);
  void SetTextFade(const Ptr<CTextEffectConfiguration> &ptfxc, const CString &strText, INDEX bStayForever);
  void SetTextFade_net(const Ptr<CTextEffectConfiguration> &ptfxc, const CString &strText, INDEX bStayForever);
  void ClearText(const Ptr<CTextEffectConfiguration> &ptfxc);
  void ClearText_net(const Ptr<CTextEffectConfiguration> &ptfxc);
  void ClearTextFade(const Ptr<CTextEffectConfiguration> &ptfxc);
  void ClearTextFade_net(const Ptr<CTextEffectConfiguration> &ptfxc);
  void ClearAllTexts(void);
  void ClearAllTextsFade(void);
  void ClearAllTextsFade_net(void);
  BOOL LastAnimationWasInterrupted(void) { return en_bLastCameraInterrupted; }
  // Seconds of the animation in the configuration; -1 without an anim
  // instance, 0 when it lacks the animation.
  FLOAT GetAnimationLength(const IDENT &idAnimName);
  void SetDefaultPlacement(const QuatVect &qvDefault) { en_qvDefault = qvDefault; }
  QuatVect GetDefaultPlacement(void) { return en_qvDefault; }
  QuatVect GetAbsPlacement(void);
  INDEX ScriptGetNetBehavior(void) { return (INDEX)GetNetBehavior(); }

  // Posts the script event when the sink handles it; never on a client.
  void PostScriptEvent(const char *strEvent);

private:
  BOOL IsShutDown(void) const;
  // The break of either command: the event's name and the message's.
  void UserBreak(const char *strBreak);
  // Makes what the camera owns but lacks: handler, body, anim instance,
  // text queue.
  void MakeOwnedParts(CAnimatedCameraProperties *pacp);
};
