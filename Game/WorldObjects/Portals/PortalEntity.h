#pragma once
// The portal of games with several players: an animated model standing in a
// chapter that scripts open and close. From its first opening on it has a
// player-detecting collision that follows the animated model, and a player
// who touches it is sent to that player's start placement in the portal's
// chapter. Single-player games leave it closed. Clients replay the
// animation the server sends.
//
//   PortalEntity.cpp        set-up, opening and closing, touches, network
//   PortalDeclarations.cpp  reflection of the portal and the portal marker
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CMechanism;
class CModelConfiguration;
class CModelRenderable;
class CString;
class CVariantList;

// The portal's model, in the game's own content folder.
extern const char *const ptl_strPortalModel;

// The box of a portal without its model, per axis.
#define PORTAL_EMPTY_BOX_HALF 0.55f

// The play flags the portal's animations may carry (PAF_LOOPING,
// PAF_REMOVEONEND, PAF_REVERSE, PAF_MANUAL_STEP).
#define PORTAL_ANIM_FLAGS_MASK 0xFUL

class CPortalProperties : public SBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
  // The live portal's model box; +-0.55 without one.
  Box3f GetEditorBox(void) override;
  CModelRenderable *GetEntityModelRenderable(void) override;
  // The one execution command: switching to the collision editor.
  BOOL GetExecutionCommand_EDT(CString &strCommand, CVariantList &vlArguments);
  BOOL ScriptGetExecutionCommand(CString *pstrCommand, CVariantList *pvlArguments);
};

class CPortalEntity : public SBaseEntity {
public:
  Handle<CModelRenderable> en_hre;      // owned
  Handle<CMechanism> en_hmcMechanism;   // owned; made on the first opening
  Ptr<CModelConfiguration> en_pmcModel;
  IDENT en_idCurrentAnimation;
  IDENT en_idNetCurrentAnimation;       // replicated
  ULONG en_ulCurrentAnimFlags = 0;
  ULONG en_ulNetCurrentAnimFlags = 0;   // replicated

  CPortalEntity() = default;
  CPortalEntity(const CPortalEntity &) = delete;
  CPortalEntity &operator=(const CPortalEntity &) = delete;
  ~CPortalEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Flags a file or a peer broke keep only the play flags.
  void mdPostRead(void) override;

  void OnCreate(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void OnTouch(const SContactNotification &cn) override;
  void OnStep(void) override;
  void OnShutDown(void) override;
  // The aspects are not saved: a restored portal builds them again.
  void OnAfterRestore(void) override;
  ENetBehavior GetNetBehavior(void) const override;
  FLOAT GetRelevantDistance(void) const override;
  void PrepareNetSync(void) override;
  void ApplyReceivedState(INDEX iArgument) override;
  CModelRenderable *GetModelRenderable(void) override;
  CMechanism *GetMechanism(void) override;

  // Scripts': open and close by the "Activate" animation (reversed to
  // close); nothing in single-player games.
  void Activate(void);
  void Deactivate(void);
  // Scheduled for the end of the animation.
  void StopMoving(void);

  // A new clear state playing the animation with the flags; it becomes the
  // current one. Nothing is added for an animation the model lacks.
  void PlayPortalAnim(const IDENT &idAnim, ULONG ulFlags);
  // The mechanism, then the renderable with what only the portal hung on
  // it: what a saved game does not hold.
  void DeleteAspects(void);

private:
  void Open(ULONG ulFlags);
  void CreateRenderable(const QuatVect &qvPlacement);
  void CreateMechanism(void);
  void DeleteMechanism(void);
  void DeleteRenderable(void);
  BOOL HasAnimation(const IDENT &idAnim) const;
};
