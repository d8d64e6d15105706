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
#include "Engine/Model/Resources/Configurations/DestructionHolder.h"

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
