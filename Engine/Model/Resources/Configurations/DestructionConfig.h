#pragma once
// CDestructionConfig: one named way a model breaks: the broken model, its
// animations, the platforms it is used on, its effects and the game's own
// data. It owns its effects and custom data and holds the model by
// reference.

#include "Engine/Base/Types.h"
#include "Engine/Base/PlatformFlags.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Model/Resources/Configurations/DestructionData.h"

class CBaseDFX;
class CDFXParams;
class CModelConfiguration;

// The platforms there are; a configuration is used on all of them unless
// it says otherwise.
#define DC_KNOWN_PLATFORMS ((ULONG)(PLA_PC | PLA_XBOX | PLA_XENON | PLA_CELL))

class CDestructionConfig : public CObject {
public:
  // Chosen by name when a puppet dies into pieces.
  IDENT dc_idName;
  BOOL dc_bKeepOriginalModel = FALSE;
  Ptr<CModelConfiguration> dc_pmcModel;  // the destroyed state's model
  BOOL dc_bIgnoreCollisionWithOwner = FALSE;
  IDENT dc_idShakeAnimation;
  IDENT dc_idLifeAnimation;
  ULONG dc_plaPlatform = DC_KNOWN_PLATFORMS;  // EPlatform flags
  // The game's data of this destruction, owned; null by default.
  CDestructionData *dc_pdcCustomData = nullptr;
  // The destruction effects spawned when the object breaks, owned.
  CDynamicContainer<CBaseDFX> dc_cdeEffects;

  CDestructionConfig();
  CDestructionConfig(const CDestructionConfig &) = delete;
  CDestructionConfig &operator=(const CDestructionConfig &) = delete;
  // The effects, then the custom data; the model is released.
  ~CDestructionConfig() override;
  CDataType *mdGetDataType(void) const override;
  // Platform bits no platform has are dropped (logged once).
  void mdPostRead(void);

  // Whether the configuration is used on any platform of the mask.
  BOOL IsForPlatforms(ULONG ulMask) const { return (dc_plaPlatform & ulMask) != 0; }
  // Spawns the effects in order, each through what the current application
  // state gives in its place (the effect itself, or another of its class);
  // an effect for which the state gives nothing is skipped.
  void Spawn(CDFXParams *pdp);
};
