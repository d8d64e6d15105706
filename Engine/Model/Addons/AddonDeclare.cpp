// The addon host, its sets, addons and their data as reflected types, with
// the member identifiers their files use.

#include "Engine/Model/Addons/ModelAddonHost.h"
#include "Engine/Model/Addons/ModelAddonData.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

// The aliases are the member identifiers used in files, so a new member needs a number of its own
// within this table.
constexpr SDeclMember _admBaseModelAddon[] = {
  MD_MEMBER(CBaseModelAddon, bma_idName, "IDENT").Display("Name").Alias("1"),
  MD_MEMBER(CBaseModelAddon, bma_qvPlacement, "QuatVect").Display("Position").Alias("2"),
  MD_MEMBER(CBaseModelAddon, bma_vStretch, "Vector3f").Display("Stretch").Alias("3"),
};
// Index 0 is the handle record below, so the data is described as referring to its model by
// handle.
constexpr SDeclMember _admBaseModelAddonData[] = {
  MD_MEMBER(CBaseModelAddonData, bmad_hmr, mdByIndex(0)).Alias("1"),
};
// The identifiers do not follow the order of the entries: the name is 2 and the container is 1.
constexpr SDeclMember _admModelAddonSet[] = {
  MD_MEMBER(CModelAddonSet, mas_idName, "IDENT").Display("Name").Alias("2"),
  MD_MEMBER(CModelAddonSet, mas_cbmaAddons, mdByIndex(1)).Display("Model Addon").Alias("1").Flags(0x2035),
};
// Index 3 is the stack array record, whose element is in turn index 2, the smart pointer to a set.
constexpr SDeclMember _admModelAddonHost[] = {
  MD_MEMBER(CModelAddonHost, mah_idName, "IDENT").Display("Name").Alias("2"),
  MD_MEMBER(CModelAddonHost, mah_apmasAddonSets, mdByIndex(3)).Display("Model Addon Sets").Alias("1").Flags(0x3b),
};

// The first argument of the leading four records is the index that mdByIndex names, and it matches
// their position, 0 to 3. Putting a record in front of them means renumbering those references.
constexpr SDeclRecord _adrModelAddons[] = {
  mdHandleType(0, "Handle<CModelRenderable>", "CModelRenderable"),
  mdDynamicContainerType(1, "CDynamicContainer<CBaseModelAddon>", "CBaseModelAddon"),
  mdSmartPointerType(2, "Ptr<CModelAddonSet>", "CModelAddonSet"),
  mdStaticStackArrayType(3, "CStaticStackArray<Ptr<CModelAddonSet>>", mdByIndex(2)),
  mdStruct<CBaseModelAddon>("CBaseModelAddon").Base("CObject").Format(4).Members(_admBaseModelAddon),
  mdStruct<CBaseModelAddonData>("CBaseModelAddonData").Base("CObject").Format(4).Members(_admBaseModelAddonData),
  mdStruct<CModelAddonSet>("CModelAddonSet").Base("CResource").Format(2).Members(_admModelAddonSet),
  mdStruct<CModelAddonHost>("CModelAddonHost").Base("CResource").Format(2).Members(_admModelAddonHost),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Model/Addons", _adrModelAddons);
