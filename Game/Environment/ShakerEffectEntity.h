#pragma once
// The shaker effect entity: shakes the view of every viewer near it through
// a shaker renderable, with an optional game-pad vibration at the same
// place. One spawned by code shakes at once and goes when the shaking has
// died away; one placed in the editor waits for StartShaking.
//
//   psep->SetPlacement(qv);  psep->CreateEffectEntity(pdfxShaker);

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Rendering/ViewEffects/ShakerRenderable.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CAspect;
class CDFXShaker;
class CVibrationFX;
class CVibroSource;

// Seconds after which a shake of damping 1 has fallen to a thousandth (ln 1000).
#define SHAKE_FADE_SECONDS 6.908f

class CShakerEffectProperties : public SBaseProperties {
public:
  CShakingParams ep_spShakingParams;
  Ptr<CVibrationFX> ep_pvfxShakingVibration;
  BOOL ep_bCreatedInEditor = TRUE;

  CDataType *mdGetDataType(void) const override;
  // The shaker of a destruction effect at the placement already set; null
  // without the effect or when none is made.
  CEntity *CreateEffectEntity(const CDFXShaker *pdfxs);
};

class CShakerEffectEntity : public SBaseEntity {
public:
  CShakerRenderable *en_preShaker = nullptr;      // owned
  Ptr<CVibrationFX> en_pvfxShakingVibration;
  CVibroSource *en_pvsVibrationSource = nullptr;  // owned; null without a vibration
  BOOL en_bCreatedInEditor = FALSE;
  Time en_tmEnd = TIME_NEVER;                     // when a spawned shake has died away

  ~CShakerEffectEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Makes the renderable (and the vibration source) from shaker-effect
  // properties; a spawned shaker starts at once.
  void OnCreate(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void OnStep(void) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;

  // Starts the shake now, with its vibration.
  void StartShaking(void);

private:
  void DeleteAspects(void);
};

// Creates a camera shake with the parameters and vibration at the placement
// and returns it (null when it could not be made). The causing entity only
// starts it: the shake stays where it was placed.
CEntity *SpawnShakerEffect(CEntity *penOwner, const CShakingParams &sp, CVibrationFX *pvfx, const QuatVect &qvPlacement);
