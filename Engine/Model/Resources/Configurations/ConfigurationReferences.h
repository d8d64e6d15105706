#pragma once
// The further resources a model configuration refers to, with what the
// model system reads of them: destruction
// configurations, the scheme data base and the addon host. They are
// declared so that ".mdl" files read whole; the physics, destruction and
// addon code fills them in.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Model/Addons/ModelAddonHost.h"
#include "Engine/Model/Resources/Configurations/DestructionData.h"

class CBaseDFX;
class CDFXParams;

class CDestructionConfig : public CObject {
public:
  // Chosen by name when a puppet dies into pieces.
  IDENT dc_idName;
  // The game's data of this destruction, owned; null by default.
  CDestructionData *dc_pdcCustomData = nullptr;
  // The destruction effects spawned when the object breaks, owned.
  CDynamicContainer<CBaseDFX> dc_cdeEffects;
  BOOL dc_bIgnoreCollisionWithOwner = FALSE;

  CDestructionConfig() { dc_cdeEffects.SetAllocationStep(16); }
  CDestructionConfig(const CDestructionConfig &) = delete;
  CDestructionConfig &operator=(const CDestructionConfig &) = delete;
  ~CDestructionConfig() override;
  CDataType *mdGetDataType(void) const override;

  // Spawns the effects in order, each through what the current application
  // state gives in its place (the effect itself, or another of its class);
  // an effect for which the state gives nothing is skipped.
  void Spawn(CDFXParams *pdp);
};

class CDestructionHolder : public CResource {
public:
  CDynamicContainer<CDestructionConfig> dh_cdcConfigs;  // owned

  CDestructionHolder() { dh_cdcConfigs.SetAllocationStep(16); }
  CDestructionHolder(const CDestructionHolder &) = delete;
  CDestructionHolder &operator=(const CDestructionHolder &) = delete;
  ~CDestructionHolder() override;
  CDataType *mdGetDataType(void) const override;
};

// Custom scheme data of a model; only derived kinds are made.
class CBaseModelScheme : public CResource {
public:
  ~CBaseModelScheme() override = default;
  CDataType *mdGetDataType(void) const override = 0;
};

// Editing data of a configuration; only the editing service makes and
// deletes it.
class CEditModelConfig : public CObject {
public:
  CDataType *mdGetDataType(void) const override;
};
