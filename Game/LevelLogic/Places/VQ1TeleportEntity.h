#pragma once
// CVQ1TeleportEntity: a box-shaped trigger volume of the first-episode
// levels. Whatever touches it while it is active is put at its target's
// placement (position and rotation), optionally brought to a stop. It is
// switched off and on by EDeactivate and EActivate. Its placement is the
// box corner from which the box extends along +x, +y and +z.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/Base/Memory/Handle.h"

class CEditorPrimitiveRenderable;
class CPrimitiveHull;
struct SContactNotification;

#define VQ1TELEPORT_DEFAULT_WIDTH 2.0f
#define VQ1TELEPORT_DEFAULT_HEIGHT 3.0f

class CVQ1TeleportProperties : public SBaseProperties {
public:
  Handle<SBaseProperties> ep_hepTarget;
  Handle<SBaseEntity> ep_henTarget;  // the target's entity, found when the properties are updated
  FLOAT ep_fWidth = VQ1TELEPORT_DEFAULT_WIDTH;    // along x and z
  FLOAT ep_fHeight = VQ1TELEPORT_DEFAULT_HEIGHT;  // along y; the box is never lower than wide
  BOOL ep_bActive = TRUE;
  BOOL ep_bPlayersOnly = TRUE;
  BOOL ep_bForceStop = FALSE;

  CDataType *mdGetDataType(void) const override;
  // Sizes that are not finite or below 0 take their defaults.
  void mdPostRead(void) override;
  // (0, 0, 0) to (width, height, width), the height as given.
  Box3f GetEditorBox(void) override;
};

class CVQ1TeleportEntity : public SBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_pre;  // the box and the placement
  Handle<CPrimitiveHull> en_phu;              // the trigger hull, below en_pre
  Handle<SBaseEntity> en_henTarget;
  BOOL en_bActive = TRUE;
  BOOL en_bForceStop = FALSE;

  CVQ1TeleportEntity() = default;
  CVQ1TeleportEntity(const CVQ1TeleportEntity &) = delete;
  CVQ1TeleportEntity &operator=(const CVQ1TeleportEntity &) = delete;
  ~CVQ1TeleportEntity() override;
  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
  // Finds the target and hangs the box on the parent entity.
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void OnTouch(const SContactNotification &cn) override;
  // The corner placement: the box is centred half its size away from it.
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  using SBaseEntity::GetPlacement;
  // The box, whatever part is asked for.
  CAspect *GetAspect(const IDENT &idName) override;
  INDEX HandleEvent(const CEntityEvent &ee) override;

private:
  // From the corner to the box's centre, in the box's own axes.
  Vector3f GetHalfBox(void) const;
  void DeleteAspects(void);
};
