#pragma once
// The bouncer: an invisible jump pad shaped by a primitive. Whatever
// touches its hull is thrown along the pad's direction at its speed,
// keeping the shares of its own velocity the multipliers ask for, and a
// legged character gets the pad's air control meanwhile. Scripts switch
// the pad on and off; clients follow whether it has its hull.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CAspect;
class CEditorPrimitiveRenderable;
class CPrimitiveHull;

// The pad's colour and that of its direction arrow in the editor.
#define BNC_PAD_COLOR   0x80FF7F3FUL
#define BNC_ARROW_COLOR 0xFFFF00FFUL

// The editor's box and size of a primitive placed on its centre (the
// bouncer's pad, the test body): its bounding box and its three sizes.
Box3f woPrimitiveEditorBox(const CPrimitiveDesc &pd);
void woSetPrimitiveEditorSize(CPrimitiveDesc &pd, const Vector3f &vSize);
Vector3f woGetPrimitiveEditorSize(const CPrimitiveDesc &pd);
// A read primitive the entities can build: an unknown shape is a box and
// sizes that are not finite take those of the default, reported for the
// class and member.
void woRepairPrimitive(CPrimitiveDesc &pd, const CPrimitiveDesc &pdDefault, const char *strClass,
                       const char *strMember);

class CBouncerProperties : public SBaseProperties {
public:
  CPrimitiveDesc ep_pdPrimitive = CPrimitiveDesc(PRT_BOX, 2.0f, 0.1f, 2.0f);
  BOOL ep_bAutoActivated = TRUE;
  FLOAT ep_fRelH = 0.0f;   // degrees
  FLOAT ep_fRelP = 45.0f;  // degrees
  FLOAT ep_fBounceSpeed = 15.0f;
  FLOAT ep_fAirControlTime = 0.5f;
  FLOAT ep_fAirControlFactor = 0.5f;
  FLOAT ep_fAirControlVelocityMultiplier = 1.0f;
  FLOAT ep_fNormalComponentMultiplier = 0.0f;
  FLOAT ep_fParallelComponentMultiplier = 0.0f;
  FLOAT ep_fMaxExitSpeed = 200.0f;
  IDENT ep_idParentPart;

  CDataType *mdGetDataType(void) const override;
  // Numbers that are not finite take their defaults, an unknown shape is a
  // box.
  void mdPostRead(void) override;
  // The primitive centred on the origin; its sizes are the editor's size.
  Box3f GetEditorBox(void) override;
  BOOL SetEditorSize(const Vector3f &vSize) override;
  BOOL GetEditorSize(Vector3f &vSize) const override;
};

class CBouncerEntity : public SBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_hre;   // owned; the pad
  Handle<CEditorPrimitiveRenderable> en_hre1;  // owned; the arrow's shaft
  Handle<CEditorPrimitiveRenderable> en_hre2;  // owned; the arrow's head
  Handle<CPrimitiveHull> en_hhu;               // owned; only while active
  BOOL en_bAutoActivated = TRUE;
  Handle<CEntity> en_henLastBounced;
  Time en_tmLastBounce{-1000 * TIM_ONESECOND};
  FLOAT en_fIgnoreSameEntityPeriod = 0.1f;
  Vector3f en_vBounceDir = Vector3f(0, 1, 0);  // absolute, unit
  FLOAT en_fBounceSpeed = 0.0f;
  FLOAT en_fAirControlVelocityMultiplier = 1.0f;
  FLOAT en_fNormalComponentMultiplier = 0.0f;
  FLOAT en_fParallelComponentMultiplier = 0.0f;
  FLOAT en_fMaxExitSpeed = 3e38f;
  Handle<CEntity> en_henParent;
  IDENT en_idParentPart;
  FLOAT en_fAirControlTime = 0.5f;
  FLOAT en_fAirControlFactor = 0.5f;
  BOOL en_bActive = TRUE;  // replicated: whether the pad has its hull

  CBouncerEntity() = default;
  CBouncerEntity(const CBouncerEntity &) = delete;
  CBouncerEntity &operator=(const CBouncerEntity &) = delete;
  ~CBouncerEntity() override;
  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void) override;

  // The pad and its arrow at the properties' placement, the direction and
  // the settings; an auto-activated pad gets its hull at once.
  void OnCreate(CEntityProperties *pep) override;
  // Hangs the pad on the parent's part.
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // Throws the toucher (an entity) along the direction.
  void OnTouch(const SContactNotification &cn) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  // The parent first.
  void OrderForIteration(void) override;
  ENetBehavior GetNetBehavior(void) const override;
  // Always relevant.
  FLOAT GetRelevantDistance(void) const override;
  void PrepareNetSync(void) override;
  void ApplyReceivedState(INDEX iArgument) override;
  // Activated or not by the setting; nobody was thrown yet.
  void OnBoot(void) override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;
  // The pad is not saved: it is made again from the placed settings, with
  // its hull when the saved state had one.
  void OnAfterRestore(void) override;

  // ---- script commands
  // Gives the pad its hull (and wakes it); nothing without the pad.
  void Activate(void);
  void Deactivate(void);

  // The velocity the pad gives an entity arriving at the velocity.
  Vector3f GetExitVelocity(const Vector3f &vIncoming) const;

private:
  // The pad and its arrow at the properties' placement, and the direction.
  void SetUpAspects(CBouncerProperties *pbp);
};
