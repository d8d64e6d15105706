#pragma once
// The animated door: one model whose opening and closing are animations of
// its model renderable, whose mechanism follows the animated model, and
// which opens by itself when someone enters the detection box in front of
// and/or behind it, closes again after a delay, can be locked from
// scripts, tells the player it is locked, plays its sounds from the model's
// sound scheme and its animation events, and closes the visibility portals
// it covers while it is shut. The server decides; clients replay the
// server's animation and keep its playing time in step.
//
//   DoorEntity.h          the classes
//   DoorProperties.cpp    the placed settings, their repairs and editor answers
//   DoorSetup.cpp         initialisation, boot, deletion, portals, queries
//   DoorDetection.cpp     the detection box's touches, locking and usage
//   DoorMotion.cpp        states, opening, closing and the step
//   DoorSounds.cpp        the moving sounds and the animation events' sounds
//   DoorReplication.cpp   server and client sides of the network update
//   DoorDeclarations.cpp  reflection
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "ScriptLua/Interface/ScriptObjectContainer.h"

class CDoorAnimEventHandler;
class CJorrSoundAnimEvent;
class CMechanism;
class CModelConfiguration;
class CModelRenderable;
class CPrimitiveHull;
class CSoundSource;
class CVariantList;
struct PlayedAnimImp;

enum EDoorState : SLONG {
  DS_CLOSED = 1,
  DS_CLOSING = 2,
  DS_OPENING = 3,
  DS_OPEN = 4,
};

// Bits of en_dfFlags.
#define DF_USAGE_ENABLED     0x1UL
#define DF_ANALYZING_ENABLED 0x10UL
#define DF_MASK_DEFINED      (DF_USAGE_ENABLED | DF_ANALYZING_ENABLED)

// The animation of a closing door without an animation of its own: the
// opening one played backwards.
#define DOOR_ANIM_BACKWARDS 0x4UL

// Play flags of the moving sounds: the closing knock once, the motion
// looped.
#define DOOR_SOUND_CLOSE_FLAGS  0x2UL
#define DOOR_SOUND_MOVING_FLAGS 0x3UL

// The detection box's editor marker.
#define DOOR_DETECTOR_COLOR 0x4000FFFFUL

// The box of a door without a model, per axis.
#define DOOR_EMPTY_BOX_HALF 0.55f

class CDoorProperties : public SBaseProperties {
public:
  Ptr<CModelConfiguration> ep_pmcModel;
  Vector3f ep_vStretch = Vector3f(1, 1, 1);
  BOOL ep_bDetectorFront = FALSE;   // the box reaches in front (+z)
  BOOL ep_bDetectorBack = FALSE;    // the box reaches behind (-z)
  FLOAT ep_fExtraArea = 0.0f;       // metres around the box
  FLOAT ep_fSafetyOffset = 0.0f;    // how far a side without detector stays off the door plane
  FLOAT ep_fClosingDelayTime = 1.0f;
  IDENT ep_idOpenAnim = IDENT("Open");
  IDENT ep_idCloseAnim;             // empty: the opening one backwards
  IDENT ep_idMechanismName = IDENT("Default");
  BOOL ep_bLocked = FALSE;
  BOOL ep_bAffectVisPortals = TRUE;
  CShaderModifierList ep_smlModifiers;
  FLOAT ep_fCullDistance = -1.0f;   // -1: none
  FLOAT ep_fFadeLength = -1.0f;     // -1: none
  BOOL ep_bPlayersOnly = TRUE;
  CString ep_strCustomVisSectors;
  FLOAT ep_fDoorSoundFallOff = -1.0f;  // -1: the global game parameters'
  FLOAT ep_fDoorSoundHotSpot = -1.0f;  // -1: the global game parameters'

  CDoorProperties() = default;
  ~CDoorProperties() override;
  CDataType *mdGetDataType(void) const override;
  // Numbers that files or peers broke take their defaults.
  void mdPostRead(void) override;

  // ---- editor answers
  void OnPlatformMask(ULONG ulPlatformMask) override;
  // The model's box stretched per axis; +-0.55 without a model.
  Box3f GetEditorBox(void) override;
  BOOL SetEditorSize(const Vector3f &vSize) override;
  BOOL GetEditorSize(Vector3f &vSize) const override;
  CModelRenderable *GetEntityModelRenderable(void) override;
  // The one execution command: switching to the collision editor.
  BOOL GetExecutionCommand_EDT(CString &strCommand, CVariantList &vlArguments);
  BOOL ScriptGetExecutionCommand(CString *pstrCommand, CVariantList *pvlArguments);
};

class CDoorEntity : public SBaseEntity {
public:
  CModelRenderable *en_pre = nullptr;        // owned
  CMechanism *en_pmcMechanism = nullptr;     // owned; null when the model lacks it
  CPrimitiveHull *en_phuDetectionArea = nullptr;  // owned; null without a box
  FLOAT en_fClosingDelayTime = 1.0f;
  IDENT en_idOpenAnim;
  IDENT en_idCloseAnim;
  BOOL en_bInitiallyLocked = FALSE;
  IDENT en_idMechanismName;
  FLOAT en_fAnimLen = 0.0f;                  // seconds of the animation now playing
  EDoorState en_dsState = DS_CLOSED;
  CStaticStackArray<VisPolyLocator> en_avplClosedPortals;
  ULONG en_ulVisibilityAge = 0xFFFFFFFFUL;
  ULONG en_dfFlags = 0;                      // DF_...
  ULONG en_ulCurrentAnimFlags = 0;
  IDENT en_idCurrentAnimation;
  FLOAT en_fCurrentAnimOffset = 0.0f;        // client: corrected playing time
  FLOAT en_fClientOffsetError = 0.0f;        // client: own minus server playing time
  Handle<CDoorAnimEventHandler> en_hdaehAnimEventHandler;  // owned
  Handle<CSoundSource> en_hssAnimEvents;     // owned; the animation events' sounds
  Handle<CSoundSource> en_hssMoving;         // owned; "Moving" and "Close"
  CScriptObjectContainer en_csoSoundAnimEventsToTerminate;
  // Replicated.
  BOOL en_bLocked = FALSE;
  BOOL en_bAffectVisPortals = TRUE;
  ULONG en_ulNetCurrentAnimFlags = 0;
  IDENT en_idNetCurrentAnimation;
  FLOAT en_fNetCurrentAnimOffset = 0.0f;
  EDoorState en_dsNetState = DS_CLOSED;
  // What builds the aspects, copied from the properties: a world read from
  // its file or a saved game, which keep no aspects, builds them again
  // from these.
  Ptr<CModelConfiguration> en_pmcModel;
  Vector3f en_vStretch = Vector3f(1, 1, 1);
  QuatVect en_qvPlacement = QuatVect::Identity();
  FLOAT en_fFadeLength = -1.0f;
  FLOAT en_fCullDistance = -1.0f;
  CString en_strCustomVisSectors;
  CShaderModifierList en_smlModifiers;
  Box3f en_boxDetection = Box3f::Empty();  // in the door's space; empty: none
  BOOL en_bPlayersOnly = TRUE;
  FLOAT en_fSoundHotSpot = 5.0f;
  FLOAT en_fSoundFallOff = 50.0f;

  CDoorEntity();
  CDoorEntity(const CDoorEntity &) = delete;
  CDoorEntity &operator=(const CDoorEntity &) = delete;
  ~CDoorEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Saved states and numbers a game cannot use take their defaults.
  void mdPostRead(void) override;
  // The playing time is kept for a door read in the middle of its motion.
  void mdPreWrite(void);
  // The aspects are not saved: a door read without them builds them again
  // when its world starts, boots or is restored.
  void OnAfterRestore(void) override;
  void OnWorldStarted(void) override;

  // ---- life cycle (DoorSetup.cpp)
  void OnCreate(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void OnBoot(void) override;
  void OnStep(void) override;
  ENetBehavior GetNetBehavior(void) const override;
  FLOAT GetNetworkPriority(void) const override;
  FLOAT GetRelevantDistance(void) const override;
  void GetBoundingBox(Box3f &boxBounds) const override;
  CModelRenderable *GetModelRenderable(void) override;
  CMechanism *GetMechanism(void) override;
  CAspect *GetAspect(const IDENT &idName) override;
  // The renderable entering the visibility sectors closes the portals
  // again; leaving them only reopens (UpdateVisibilitySectors).
  void OnRenderableNotify(CRenderable *pre, INDEX iKind) override;
  // The visibility refresh: reopens and, for a mode other than 2, closes
  // again whatever the state.
  void UpdateVisibilitySectors(INDEX iMode);

  // ---- detection and usage (DoorDetection.cpp)
  void OnTouch(const SContactNotification &cn) override;
  ULONG GetManipulationFlags(void) const override;
  ULONG GetUsageFlags(void) const override;
  void GetUsageMessage(CString &strMessage) const override;
  void EnableUsage(void) override;
  void DisableUsage(void) override;
  void EnableAnalyzing(void);
  void DisableAnalyzing(void);
  // Script commands: Open and Lock keep the door as they leave it.
  void Open(void);
  void AssureOpened(void);
  void Lock(void);
  void AssureLocked(void);
  void Unlock(void);

  // ---- motion (DoorMotion.cpp)
  // The state with the animation's length in seconds (-1: en_fAnimLen).
  virtual void SetState(EDoorState dsNew, FLOAT fAnimLen);
  // Ignored while already opening or open (closing or closed).
  virtual void OpenDoor(void);
  virtual void CloseDoor(void);
  // Scheduled calls.
  void AutoClose(void);
  void FinishedMoving(void);
  void FinishedMoving2(void);
  // The newest play of the current animation, or null.
  PlayedAnimImp *FindCurrentPlay(void) const;
  // Seconds since the current animation started; 0 without one.
  FLOAT GetCurrentAnimOffset(void) const;
  // Moves the current animation to the offset: its start becomes now -
  // offset.
  void SetCurrentAnimOffset(FLOAT fOffset);
  // A new clear state playing the animation with the flags, moved to the
  // offset; it becomes the current animation.
  void PlayDoorAnim(const IDENT &idAnim, ULONG ulFlags, FLOAT fOffset);
  // Client: the playing time moves toward the server's.
  void CorrectClientAnimOffset(void);
  // The mechanism's kinematic parts stop.
  void StopKinematicParts(void);

  // ---- sounds (DoorSounds.cpp)
  // Plays the scheme's term on the moving source with the flags; FALSE
  // when the scheme lacks it.
  BOOL PlayMovingSound(const IDENT &idTerm, ULONG ulFlags);
  void StopMovingSound(void);
  // Animation events; the first answers whether the sound waits for a
  // terminating event.
  BOOL PlaySoundEvent(CJorrSoundAnimEvent *pjsae, ULONG ulKey);
  void TerminateSoundEvent(ULONG ulKey);
  CSoundSource *NewSoundSource(void);

  // ---- replication (DoorReplication.cpp)
  void PrepareNetSync(void) override;
  void ApplyReceivedState(INDEX iArgument) override;

  // ---- set-up helpers (DoorSetup.cpp)
  // The settings that build the aspects from the properties; an empty
  // model is made (and written back) when they have none.
  void TakeSettings(CDoorProperties *pdp);
  // The aspects from the settings, when the door has none: renderable,
  // mechanism, modifiers, detection box, sound sources and handler; then
  // the portals as the state has them.
  void EnsureParts(void);
  void CreateRenderable(void);
  // A new mechanism of the model when it has en_idMechanismName; the
  // warning otherwise.
  void CreateMechanism(void);
  void DeleteMechanism(void);
  // The detection box of the settings; none when it has no depth.
  void CreateDetectionArea(void);
  // The box local to the door that the properties' settings give.
  static Box3f GetDetectionBox(CDoorProperties *pdp);
  // Reopens the portals, and closes them again when asked (only with
  // en_bAffectVisPortals and a renderable).
  void UpdatePortals(BOOL bClose);
  // Deletes the sound sources, the handler, the mechanism, the detection
  // box and the renderable, in that order.
  void DeleteParts(void);
  // The handler of the animation events, made for the door.
  void CreateAnimEventHandler(void);
  // Every run-time member of the motion back to a closed door at rest.
  void ResetMotion(void);
};

// The properties' bounding box: the model's stretched per axis.
Box3f doorGetPropertiesBox(CDoorProperties *pdp);
