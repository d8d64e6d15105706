#pragma once
// The model component of an entity: its visible model (a model renderable
// around an instance of the configured model) and, optionally, the
// mechanism that makes the model collide. It reads its settings by member
// name from whatever properties class its owner has, and passes placement,
// hiding and model changes on to the renderable and the mechanism.
//
//   CModelComponent *pmc = new (mdTypeOf<CModelComponent>()) CModelComponent;
//   pmc->SetOwner(pen);
//   pmc->mc_bStatic = TRUE;                  // before initialisation
//   pmc->InitializeFromProperties(pbp);      // makes and activates the renderable
//   pmc->Hide();                             // the mechanism ignores everything meanwhile
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/World/Aspects/EntityComponent.h"

class CAspect;
class CMechanism;
class CModelConfiguration;
class CModelRenderable;

// How an entity's model collides. The static model entity turns each value
// into the collision layer name that its mechanism gets.
enum CollisionType : INDEX {
  CT_NO_COLLISION = 0,
  CT_NORMAL_COLLISION = 1,
  CT_SHOOTABLE_GHOST = 2,
  CT_SHOOT_TROUGH_SOLID = 3,
  CT_BLOCK_CHARACTERS = 4,
  CT_BLOCK_PLAYER = 5,
  CT_BREAK_ON_TOUCH = 6,
  CT_GHOST_EFFECTOR = 7,
};

// The collision layer a hidden model's mechanism takes.
#define MC_HIDDEN_COLLISION_TYPE "ignoreall"

class CModelComponent : public CEntityComponent {
public:
  CModelRenderable *mc_pmrModel = nullptr;        // owned; made at initialisation
  Ptr<CModelConfiguration> mc_pmcModel;           // "ep_pmcModel", or a one-mesh empty model of its own
  FLOAT mc_fMinDistance = 0.0f;                   // "ep_fMinDistance"
  FLOAT mc_fCullDistance = -1.0f;                 // "ep_fCullDistance"
  FLOAT mc_fFadeLength = -1.0f;                   // "ep_fFadeLength"
  IDENT mc_idMechanism;                           // "ep_idMechanism"
  CMechanism *mc_pmchMechanism = nullptr;         // owned; exists between collision set-ups
  CollisionType mc_cltCollisionType = CT_NORMAL_COLLISION;  // "ep_cltCollisionType"
  // The layer the mechanism had at its set-up; showing the model gives it
  // back.
  IDENT mc_idCollisionTypeToRestore;
  BOOL mc_bCreateKinematicBodyForMeshMechanism = FALSE;  // "ep_bCreateKinematicBodyForMeshMechanism"
  BOOL mc_bOcclusionCulling = TRUE;               // "ep_bOcclusionCulling"
  // Set by the owner before initialisation (static models set it).
  BOOL mc_bStatic = FALSE;
  Vector3f mc_vStretch = Vector3f(1, 1, 1);       // "ep_vStretch"
  QuatVect mc_qvPlacement = QuatVect::Identity(); // "ep_qvPlacement", absolute
  // Set by the owner before initialisation: the renderable's rendering
  // group.
  CString mc_strRenderingGroup;

  CModelComponent() = default;
  CModelComponent(const CModelComponent &) = delete;
  CModelComponent &operator=(const CModelComponent &) = delete;
  // Deletes the renderable and the mechanism, releases the model.
  ~CModelComponent() override;
  CDataType *mdGetDataType(void) const override;

  // Reads the settings, makes the model when there is none, creates,
  // places and activates the renderable, copies the shader modifiers.
  void InitializeFromProperties(CBaseProperties *pbpOwner) override;
  // Re-reads the placement (composed with the parent's absolute placement
  // when the properties have a parent).
  void UpdateFromProperties(CBaseProperties *pbpOwner) override;

  // The configuration of the renderable's model instance; null without a
  // renderable.
  CModelConfiguration *GetModelConfiguration(void) const;
  BOOL HasModel(void) const;
  // TRUE without a renderable.
  BOOL IsHidden(void) const;
  // Hides the renderable; the mechanism meanwhile takes the "ignoreall"
  // layer. Nothing when already hidden.
  void Hide(void);
  // Shows the renderable and gives the mechanism back its stored layer.
  // Nothing when not hidden.
  void Show(void);
  const Vector3f &GetStretch(void) const { return mc_vStretch; }
  void SetStretch(const Vector3f &vStretch);
  // The renderable's absolute placement; the identity without one.
  QuatVect GetPlacement(void) const;
  // Moves the mechanism, then the renderable; nothing without a renderable.
  void SetPlacement(const QuatVect &qvPlacement);
  // The mechanism's box, else the renderable's, else the empty box.
  Box3f GetBoundingBox(void) const;
  // The aspect of the mechanism's part of that name (the first part for
  // the empty name); the renderable when there is no mechanism, no part or
  // no such part.
  CAspect *GetMechanismPartAspect(const IDENT &idPart) const;
  // The renderable (when there is one), then every part aspect of the
  // mechanism.
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) const;
  // Shows another model. Decals stay only when the model is the
  // component's own; a shown model gets its collision set up again, and a
  // static model owner records the model.
  void ChangeToModel(CModelConfiguration *pmc);

private:
  // Settings of the properties, by member name.
  void ReadProperties(CBaseProperties *pbp);
  // The placement of the properties; FALSE without one.
  BOOL ReadPlacement(CBaseProperties *pbp);
  void CreateRenderable(void);
};
