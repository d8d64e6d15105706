#pragma once
// The cloth entity: a rectangle of simulated cloth placed in a level. Its
// properties become a cloth soft body (the grid of nodes, springs and fixed
// nodes laid out here), drawn by a cloth renderable with a shader preset;
// it can hang from a part of a parent entity, and shows a box marker while
// editing. Each machine simulates its own cloth: nothing is replicated.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Physics/SoftBodies/ClothSoftBody.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CAspect;
class CClothRenderable;
class CEditorPrimitiveRenderable;
class CParentingComponent;

// The editor marker of a cloth: a box in this colour.
#define CLOTH_MARKER_COLOR 0xFF7F007FUL
// The largest cloth an entity builds: the renderable's node limit, and a
// side no longer than this.
#define CLOTH_ENTITY_MAX_NODES 65536
#define CLOTH_ENTITY_MAX_SIDE 1024
// The lightest cloth: its inverse node mass must stay finite.
#define CLOTH_MIN_MASS_PER_SQ_METER 0.001f

class CClothProperties : public CBaseProperties {
public:
  FLOAT ep_fClothWidth = 1.0f;
  FLOAT ep_fClothHeight = 1.0f;
  INDEX ep_ctNodesWidth = 3;
  INDEX ep_ctNodesHeight = 3;
  INDEX ep_ctIterations = 2;
  FLOAT ep_fThickness = 0.1f;
  BOOL ep_bRenderNodes = TRUE;
  BOOL ep_bRenderConstraints = TRUE;
  FLOAT ep_fStructStiff = 1.0f;
  FLOAT ep_fShearStiff = 1.0f;
  FLOAT ep_fBendStiff = 0.8f;
  Ptr<CShaderPreset> ep_pspShaderPreset;
  INDEX ep_eFixPoints = CFP_NONE;  // EClothFixPoints bits
  IDENT ep_idParentPart;
  FLOAT ep_fMassPerSqMeter = 1.0f;

  CDataType *mdGetDataType(void) const override;
  // Numbers that are not finite take their defaults; the fix points keep
  // their defined bits.
  void mdPostRead(void) override;
  // An edit makes both node counts odd, then refreshes the entity.
  INDEX mdPostChange(CMetaPointer mpMember = CMetaPointer(), CMetaPointer mpChanged = CMetaPointer(),
                     INDEX iElement = -1) override;
  // A cube of the diagonal's length around the origin.
  Box3f GetEditorBox(void) override;
  // (width, height, 1).
  BOOL SetEditorSize(const Vector3f &vSize) override;
  BOOL GetEditorSize(Vector3f &vSize) const override;
  BOOL IsImportant(void) override;
};

class CClothEntity : public CBaseEntity {
public:
  CEditorPrimitiveRenderable *en_preEditor = nullptr;  // owned, under the soft body
  CClothRenderable *en_pre = nullptr;                  // owned, under the soft body
  CClothSoftBody *en_pcsb = nullptr;                   // owned; null for a cloth too large to build
  CParentingComponent *en_pecoParenting = nullptr;     // owned

  CClothEntity() = default;
  CClothEntity(const CClothEntity &) = delete;
  CClothEntity &operator=(const CClothEntity &) = delete;
  ~CClothEntity() override;
  CDataType *mdGetDataType(void) const override;

  // The parenting component, the marker, the soft body with its grid and
  // the renderable, from the properties.
  void OnCreate(CEntityProperties *pep) override;
  // The name, the parent from the properties, and the soft body hung on
  // the parent's part when the parent resolves.
  void OnUpdateProperties(CEntityProperties *pep) override;
  // Other entities' aspects under the marker and the soft body stay where
  // they are; everything the entity made goes.
  void OnDelete(void) override;
  // The grid spacing again, and the soft body hung on the parent's part.
  void OnBoot(void) override;
  // A read world's aspects join their domains again.
  void OnWorldStarted(void) override;
  // A restored game makes the parenting component again.
  void OnAfterRestore(void) override;
  // The parent first.
  void OrderForIteration(void) override;
  // The soft body's absolute placement (the identity without one).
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

// Lays out the cloth's grid from its members (csb_ctNodesWidth and
// csb_ctNodesHeight of 2 or more, their product within
// CLOTH_ENTITY_MAX_NODES): the nodes centred on the body's position and
// turned by its rotation, normals, inverse masses with the fixed nodes at
// 0, and the structural, bend and shear springs. The body then keeps its
// position with the identity rotation.
void wobBuildClothGrid(CClothSoftBody &csb);
// The spacing of the grid's nodes and the centre node from its members.
void wobComputeClothSpacing(CClothSoftBody &csb);
