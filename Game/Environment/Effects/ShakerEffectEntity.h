#pragma once
// The shaker effect entity: shakes the view of every viewer near it through
// a shaker renderable (the renderer applies the shaking law), with an
// optional game-pad vibration at the same place. One placed in a level
// waits for a script's StartShaking; one spawned by a destruction effect or
// a character shakes at once and goes when the shaking has died away. Not
// replicated: every machine shakes its own views.
//
//   psep->SetPlacement(qv);  psep->CreateEffectEntity(pdfxShaker);
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Rendering/ViewEffects/ShakerRenderable.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CAspect;
class CDFXShaker;
class CEditorPrimitiveRenderable;
class CVibrationFX;
class CVibroSource;

// Seconds after which a shake of damping 1 has fallen to a thousandth (ln 1000).
#define SHAKE_FADE_SECONDS 6.908f
// The editor box's colour, and that of the reach drawn for debugging.
#define SHE_MARKER_COLOR 0x80FF7F3FUL
#define SHE_RANGE_COLOR  0x40FF7F3FUL

class CShakerEffectProperties : public SBaseProperties {
public:
  CShakingParams ep_spShakingParams;
  Ptr<CVibrationFX> ep_pvfxShakingVibration;
  BOOL ep_bCreatedInEditor = TRUE;

  CDataType *mdGetDataType(void) const override;
  // Shaking parameters that are not finite take their defaults.
  void mdPostRead(void) override;
  // (-0.5, -0.5, -0.5) to (0.5, 0.5, 0.5).
  Box3f GetEditorBox(void) override;
  // The shaker of a destruction effect at the placement already set, as
  // spawned (not created in the editor); null without the effect or when
  // none is made.
  CEntity *CreateEffectEntity(CDFXShaker *pdfxs);
  // The reflection's "CShakerEffectProperties::CreateEffectEntity" (not
  // open to scripts): an empty handle for none.
  Handle<CEntity> ScriptCreateEffectEntity(CDFXShaker *pdfxs);
};

class CShakerEffectEntity : public SBaseEntity {
public:
  CShakerRenderable *en_preShaker = nullptr;                    // owned
  CEditorPrimitiveRenderable *en_preEditorRenderable = nullptr;  // owned
  Ptr<CVibrationFX> en_pvfxShakingVibration;
  CVibroSource *en_pvsVibrationSource = nullptr;  // owned; null without a vibration
  BOOL en_bCreatedInEditor = FALSE;

  CShakerEffectEntity() = default;
  CShakerEffectEntity(const CShakerEffectEntity &) = delete;
  CShakerEffectEntity &operator=(const CShakerEffectEntity &) = delete;
  ~CShakerEffectEntity() override;
  CDataType *mdGetDataType(void) const override;

  // Makes the editor box, the renderable and the vibration source from
  // shaker-effect properties; a spawned shaker starts at once and schedules
  // its deletion.
  void OnCreate(CEntityProperties *pep) override;
  // The shaker keeps what it was made with.
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // The renderable's placement, or the identity.
  void GetPlacement(QuatVect &qvPlacement) const override;
  // Its reach: a sphere sized by the fall-off.
  void RenderDebugTranslucent3D(void) override;
  // A spawned shaker goes at once; a placed one stops shaking.
  void OnShutDown(void) override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;

  // Script-callable: the shaking starts (again) from now, with the
  // vibration. No deletion is scheduled.
  void StartShaking(void);

private:
  void DeleteAspects(void);
};

// Creates a camera shake with the parameters and vibration at the placement
// and returns it (null when it could not be made), as a destruction effect
// spawns one. The causing entity only starts it: the shake stays where it
// was placed.
CEntity *SpawnShakerEffect(CEntity *penOwner, const CShakingParams &sp, CVibrationFX *pvfx, const QuatVect &qvPlacement);
