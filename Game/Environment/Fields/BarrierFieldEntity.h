#pragma once
// An invisible wall: a model hull of the collision type "barrier" (or
// "custom_barrier"), drawn only by the editor. Scripts switch it on and off
// and clients follow the server's switch; it can ride on a physical part of
// its parent and tell navigation to ignore it. What it blocks is the
// collision table's.
//
//   BarrierFieldEntity.cpp  set-up, switching, parent part, network
//   FieldDeclarations.cpp   reflection of both field entities
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CEditorModelRenderable;
class CEditorPrimitiveRenderable;
class CModelConfiguration;
class CModelHull;
class CString;
class CVariantList;

// The editor's colour of the barrier's marker.
#define BARRIER_FIELD_MARKER_COLOR 0xFFFFFF00UL
// The editor box of a barrier without a model, per axis.
#define BARRIER_FIELD_EMPTY_BOX_HALF 0.55f

class CBarrierFieldProperties : public SBaseProperties {
public:
  Ptr<CModelConfiguration> ep_pmcModel;
  IDENT ep_idParentPart;
  Vector3f ep_vStretch = Vector3f(1, 1, 1);
  BOOL ep_bIgnoredByNavigation = FALSE;
  BOOL ep_bCustom = FALSE;

  CDataType *mdGetDataType(void) const override;
  // A stretch component that is not finite is 1.
  void mdPostRead(void) override;
  // The model's box stretched per axis (kept ordered when a component
  // mirrors it); +-0.55 without a model.
  Box3f GetEditorBox(void) override;
  BOOL SetEditorSize(const Vector3f &vSize) override;
  BOOL GetEditorSize(Vector3f &vSize) const override;
  CModelRenderable *GetEntityModelRenderable(void) override;
  // The one execution command: the model opens in the mesh editor.
  BOOL GetExecutionCommand_EDT(CString &strCommand, CVariantList &vlArguments);
  // The same for callers by name through the reflection; FALSE, with
  // nothing written, when either is missing.
  BOOL ScriptGetExecutionCommand(CString *pstrCommand, CVariantList *pvlArguments);
};

class CBarrierFieldEntity : public SBaseEntity {
public:
  Handle<CEditorModelRenderable> en_hmrModel;  // owned
  Handle<CEditorPrimitiveRenderable> en_hre;   // owned
  Handle<CModelHull> en_hhuHull;               // owned
  Handle<CBaseEntity> en_penParent;            // owner of the parent part
  IDENT en_idParentPart;
  BOOL en_bEnabled = TRUE;
  BOOL en_bNetEnabled = TRUE;                  // replicated
  BOOL en_bCustom = FALSE;

  CBarrierFieldEntity() = default;
  CBarrierFieldEntity(const CBarrierFieldEntity &) = delete;
  CBarrierFieldEntity &operator=(const CBarrierFieldEntity &) = delete;
  ~CBarrierFieldEntity() override;
  CDataType *mdGetDataType(void) const override;

  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // A restored barrier without its hull builds its aspects again from its
  // properties, switched as it was.
  void OnAfterRestore(void) override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  using SBaseEntity::GetPlacement;
  ENetBehavior GetNetBehavior(void) const override;
  FLOAT GetRelevantDistance(void) const override;
  void PrepareNetSync(void) override;
  void ApplyReceivedState(INDEX iArgument) override;
  // The hull's box, else the model's, else the empty box.
  void GetBoundingBox(Box3f &boxBounds) const override;
  void OnBoot(void) override;

  // The hull rides on the parent's part (a body, or a hull's body); without
  // that part it stands alone.
  virtual void AttachHullToPart(void);
  // Scripts': the barrier's collision type, or none.
  virtual void Enable(void);
  virtual void Disable(void);

private:
  void CreateAspects(CBarrierFieldProperties *pbfp);
  void DeleteAspects(void);
};
