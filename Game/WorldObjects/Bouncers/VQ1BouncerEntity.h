#pragma once
// The first-episode bouncer: a visible jump pad whose model is also its
// detector. It throws only legged characters, and only those that did not
// jump in the last tenth of a second, along its direction at its speed.
// Each machine runs its own: nothing is replicated.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CMechanism;
class CModelConfiguration;
class CModelRenderable;
class CVariantList;

class CVQ1BouncerProperties : public SBaseProperties {
public:
  Ptr<CModelConfiguration> ep_pmcModel;
  FLOAT ep_fSpeed = 20.0f;
  Vector3f ep_vDirectionHPB = Vector3f(0, 90, 0);  // degrees; the bank is not used
  FLOAT ep_fControlTime = 5.0f;
  BOOL ep_bEntrySpeed = TRUE;
  FLOAT ep_fMaxExitSpeed = 200.0f;
  FLOAT ep_fNormalComponentMultiplier = 1.0f;
  FLOAT ep_fParallelComponentMultiplier = 0.0f;
  CShaderModifierList ep_smlModifiers;

  CDataType *mdGetDataType(void) const override;
  // Numbers that are not finite take their defaults.
  void mdPostRead(void) override;
  // Drops the modifiers of other platforms.
  void OnPlatformMask(ULONG ulPlatformMask) override;
  // The model's box; empty without a model.
  Box3f GetEditorBox(void) override;
  CModelRenderable *GetEntityModelRenderable(void) override;
  BOOL IsModelHolder_EDT(void);
  BOOL GetExecutionCommand_EDT(CString &strCommand, CVariantList &vlArguments);
  BOOL GetContextCommands_EDT(INDEX iCommand, CString &strLabel, CString &strCommand, CVariantList &vlArguments);
  BOOL ScriptGetExecutionCommand(CString *pstrCommand, CVariantList *pvlArguments);
  BOOL ScriptGetContextCommands(INDEX iCommand, CString *pstrLabel, CString *pstrCommand, CVariantList *pvlArguments);
};

class CVQ1BouncerEntity : public SBaseEntity {
public:
  CModelRenderable *en_pre = nullptr;  // owned
  CMechanism *en_pmch = nullptr;       // owned
  FLOAT en_fSpeed = 20.0f;
  Vector3f en_vDirection = Vector3f(0, 1, 0);  // absolute, unit
  FLOAT en_fControlTime = 5.0f;
  FLOAT en_fMaxExitSpeed = 200.0f;
  FLOAT en_fNormalComponentMultiplier = 1.0f;
  FLOAT en_fParallelComponentMultiplier = 0.0f;

  CVQ1BouncerEntity() = default;
  CVQ1BouncerEntity(const CVQ1BouncerEntity &) = delete;
  CVQ1BouncerEntity &operator=(const CVQ1BouncerEntity &) = delete;
  ~CVQ1BouncerEntity() override;
  CDataType *mdGetDataType(void) const override;

  // The model (an empty one when the properties have none), the direction
  // and the detector.
  void OnCreate(CEntityProperties *pep) override;
  // The detector hangs on the parent entity's main aspect.
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // Throws a legged character that did not jump just now.
  void OnTouch(const SContactNotification &cn) override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  void GetBoundingBox(Box3f &boxBounds) const override;
  CModelRenderable *GetModelRenderable(void) override;
  CMechanism *GetMechanism(void) override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;
  // The model and the detector are not saved: made again from the placed
  // settings.
  void OnAfterRestore(void) override;

  // The velocity the pad gives a character arriving at the velocity.
  Vector3f GetExitVelocity(const Vector3f &vIncoming) const;

private:
  // The model renderable at the properties' placement and its detector.
  void SetUpAspects(CVQ1BouncerProperties *pbp);
  void DeleteMechanism(void);
};
