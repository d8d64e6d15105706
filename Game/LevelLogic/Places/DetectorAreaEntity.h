#pragma once
// CDetectorAreaEntity: an invisible volume of a primitive shape that level
// scripts watch. A plain area fires once: the first body that touches it
// activates the target with itself, raises "Activated" and switches the
// area off until Recharge. A custom area reacts only to the entities that
// scripts registered with it: each one's touch raises "CustomDetection" and
// forgets it. The area may ride on a body part of a parent entity.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"

class CPrimitiveHull;
class CPrimitiveRenderable;
class CBody;
struct SContactNotification;

// The default colours: translucent cyan while on, translucent red while off.
constexpr COLOR DTA_COLOR_ACTIVE = 0x8000FFFFUL;
constexpr COLOR DTA_COLOR_INACTIVE = 0x80FF0000UL;

class CDetectorAreaProperties : public SBaseProperties {
public:
  CPrimitiveDesc ep_pdPrimitive = CPrimitiveDesc(PRT_BOX, 1.0f, 1.0f, 1.0f);
  Handle<CBaseProperties> ep_hepTarget;
  BOOL ep_bCustomEventDetectorArea = FALSE;
  BOOL ep_bPlayersOnly = TRUE;
  COLOR ep_colActive = DTA_COLOR_ACTIVE;
  COLOR ep_colInactive = DTA_COLOR_INACTIVE;
  IDENT ep_idParentPart;

  CDataType *mdGetDataType(void) const override;
  // Sizes that are not finite take the default 1; a kind outside the
  // shapes becomes a box.
  void mdPostRead(void) override;
  Box3f GetEditorBox(void) override;
};

class CDetectorAreaEntity : public SBaseEntity {
public:
  typedef CStaticStackArray<Handle<CEntity>> CEntityArray;

  Handle<CPrimitiveHull> en_phu;          // empty while off
  Handle<CPrimitiveRenderable> en_pre;    // the editor shape and the placement
  Handle<CBaseEntity> en_henTarget;
  BOOL en_bTriggered = FALSE;
  Handle<CEntity> en_henLastActivator;
  BOOL en_bCustomEventDetectorArea = FALSE;
  BOOL en_bPlayersOnly = FALSE;
  CPrimitiveDesc en_pdPrimitive;
  COLOR en_colActive = DTA_COLOR_ACTIVE;
  COLOR en_colInactive = DTA_COLOR_INACTIVE;
  CEntityArray en_eaCustomDetections;
  Handle<CBaseEntity> en_henParent;
  IDENT en_idParentPart;

  CDetectorAreaEntity();
  CDetectorAreaEntity(const CDetectorAreaEntity &) = delete;
  CDetectorAreaEntity &operator=(const CDetectorAreaEntity &) = delete;
  ~CDetectorAreaEntity() override;
  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void) override;
  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void OnTouch(const SContactNotification &cn) override;
  // The editor shape's placement; the identity without it.
  void GetPlacement(QuatVect &qvPlacement) const override;
  using SBaseEntity::GetPlacement;
  // The parent first: the area rides on it.
  void OrderForIteration(void) override;
  void OnShutDown(void) override;
  // Every area starts on.
  void OnBoot(void) override;
  // Makes the hull when missing and hangs hull and shape on the parent's
  // body part (or on nothing).
  virtual void SetUpHull(void);

  // ---- Script-callable ----
  Handle<CEntity> GetLastActivator(void);
  // Off without counting as fired; the next boot or Recharge turns it on.
  void Deactivate(void);
  void Recharge(void);
  // Both take the list over and free it, whatever they do with it; null
  // and deleted entries are skipped.
  void RegisterCustomDetection(CDynamicContainer<CEntity> *cenDetectables);
  void UnregisterCustomDetection(CDynamicContainer<CEntity> *cenDetectables);
  // Drops the registrations of entities that are gone and gives the hull
  // the category that matches whether any remain.
  void UpdateCustomCollisionType(void);

private:
  CBody *GetParentBody(void);
  void DeleteHull(void);
  void DeleteShape(void);
  void SetShapeColor(COLOR col);
  // Whether the current script waits for the event on this area.
  BOOL IsScriptEventHandled(const char *strEvent);
  void SignalActivator(const char *strEvent, CEntity *penActivator);
};
