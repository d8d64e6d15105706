#pragma once
// The rope entity: a simulated rope placed in a level. Its properties
// become a rope soft body (a chain of nodes laid out here, straight or
// folded), drawn by a rope renderable with a shader preset; it can hang from
// a part of a parent entity, and shows a cone marker while editing. Each
// machine simulates its own rope: nothing is replicated.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Physics/SoftBodies/RopeSoftBody.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CAspect;
class CEditorPrimitiveRenderable;
class CParentingComponent;
class CRopeRenderable;

// The editor marker of a rope: a cone in this colour.
#define ROPE_MARKER_COLOR 0xFF00007FUL
// The longest rope an entity builds.
#define ROPE_ENTITY_MAX_NODES 65536
// The lightest rope: its inverse node mass must stay finite.
#define ROPE_MIN_MASS_PER_METER 0.001f

class CRopeProperties : public CBaseProperties {
public:
  FLOAT ep_fRopeLength = 10.0f;
  FLOAT ep_fMassPerMeter = 1.0f;
  INDEX ep_ctRopeNodes = 10;
  BOOL ep_bInitialLayout = FALSE;  // compact: folded into a square
  INDEX ep_ctIterations = 2;
  BOOL ep_bLengthConstraint = TRUE;
  FLOAT ep_fRopeThickness = 0.1f;
  BOOL ep_bRenderBoundingBox = FALSE;
  BOOL ep_bRenderNodes = TRUE;
  Ptr<CShaderPreset> ep_pspShaderPreset;
  ERopeFixPoints ep_eFixPoints = RFP_NONE;
  IDENT ep_idParentPart;

  CDataType *mdGetDataType(void) const override;
  // Numbers that are not finite take their defaults; the fix points keep
  // their defined bits.
  void mdPostRead(void) override;
  // An edit makes the node count odd, then refreshes the entity.
  INDEX mdPostChange(CMetaPointer mpMember = CMetaPointer(), CMetaPointer mpChanged = CMetaPointer(),
                     INDEX iElement = -1) override;
  // A cube of the rope's length around the origin.
  Box3f GetEditorBox(void) override;
  // (1, length, 1).
  BOOL SetEditorSize(const Vector3f &vSize) override;
  BOOL GetEditorSize(Vector3f &vSize) const override;
  BOOL IsImportant(void) override;
};

class CRopeEntity : public CBaseEntity {
public:
  CEditorPrimitiveRenderable *en_preEditor = nullptr;  // owned, under the soft body
  CRopeRenderable *en_pre = nullptr;                   // owned, under the soft body
  CRopeSoftBody *en_prsb = nullptr;                    // owned; null for a rope too long to build
  CParentingComponent *en_pecoParenting = nullptr;     // owned

  CRopeEntity() = default;
  CRopeEntity(const CRopeEntity &) = delete;
  CRopeEntity &operator=(const CRopeEntity &) = delete;
  ~CRopeEntity() override;
  CDataType *mdGetDataType(void) const override;

  // The parenting component, the marker, the renderable and the soft body
  // with its nodes, from the properties.
  void OnCreate(CEntityProperties *pep) override;
  // The name, the parent from the properties, and the soft body hung on
  // the parent's part when the parent resolves.
  void OnUpdateProperties(CEntityProperties *pep) override;
  // Other entities' aspects under the soft body stay where they are;
  // everything the entity made goes.
  void OnDelete(void) override;
  // The segment length again, and the soft body hung on the parent's part.
  void OnBoot(void) override;
  void OnWorldStarted(void) override;
  void OnAfterRestore(void) override;
  // The parent first.
  void OrderForIteration(void) override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  // The renderable's box.
  void GetBoundingBox(Box3f &boxBounds) const override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;

private:
  void MakeParentingComponent(CBaseProperties *pbp);
  void AttachToParent(void);
  void DeleteOwned(void);
};

// Lays out the rope's rsb_ctRopeNodes nodes (2 or more) from the body's
// placement: straight down through its position with the middle node there,
// or, compact, folded into a square of one segment's side starting one step
// from the position; at rest, without forces. The segment length and the
// middle node are stored, and the body keeps its position with the identity
// rotation.
void wobBuildRopeNodes(CRopeSoftBody &rsb);
// The segment length and the middle node from the body's length and count.
void wobComputeRopeSegment(CRopeSoftBody &rsb);
