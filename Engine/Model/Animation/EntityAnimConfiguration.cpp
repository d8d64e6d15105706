/*
 * Gives each configuration an anim host of its own on construction, and declares that host as the
 * one member stored with the resource.
 */
#include "Engine/Model/Animation/EntityAnimConfiguration.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Reflection/Declare/Declare.h"

CEntityAnimConfiguration::CEntityAnimConfiguration() : eac_pahAnimHost(mdlNewAnimHost()) {}

// Defined here, where CAnimHost is a complete type; the header only forward declares it.
CEntityAnimConfiguration::~CEntityAnimConfiguration() { eac_pahAnimHost = nullptr; }

CDataType *CEntityAnimConfiguration::mdGetDataType(void) const { return mdTypeOf<CEntityAnimConfiguration>(); }

CEntityAnimConfiguration *mdlNewEntityAnimConfiguration(void) {
  // The data type is an argument for operator new, not an address to construct at.
  return new (mdTypeOf<CEntityAnimConfiguration>()) CEntityAnimConfiguration;
}

namespace {
constexpr SDeclMember _admEntityAnimConfiguration[] = {
  MD_MEMBER(CEntityAnimConfiguration, eac_pahAnimHost, mdByIndex(0)).Display("Anim host").Alias("1"),
};
constexpr SDeclRecord _adrEntityAnimConfiguration[] = {
  mdSmartPointerType(0, "Ptr<CAnimHost>", "CAnimHost"),
  mdStruct<CEntityAnimConfiguration>("CEntityAnimConfiguration").Base("CResource")
    .Members(_admEntityAnimConfiguration),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Model/Animation/EntityAnimConfiguration", _adrEntityAnimConfiguration);
