/*
 * Picks a decal for an event: a term is looked up along a chain of schemes, and one of its
 * weighted variations is drawn at random. The result is a spawn configuration or null, which
 * renAddDynamicDecal accepts and ignores. The current group holder is kept here too;
 * renSetUpDynamicDecalLists reads it to build a world's lists, so it has to be set before that
 * call. The tables at the end describe the types and the console variable to the reflection
 * system.
 */
#include "Engine/Rendering/Decals/DecalSchemes.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <unordered_set>

BOOL prj_bEnableDynamicDecals = TRUE;
// Replacing the holder leaves lists already set up as they are: they carry copies of the groups
// until renSetUpDynamicDecalLists runs again.
static Ptr<CDecalGroupHolder> _pdghCurrent;

CDecalGroupHolder *renGetCurrentDecalGroups(void) { return _pdghCurrent.Get(); }
void decSetGlobalDecalGroups(CDecalGroupHolder *pdgh) { _pdghCurrent = pdgh; }

CDecalInScheme *CDecalScheme::FindTerm(CDecalScheme *pds, const IDENT &idTerm) {
  // Schemes come from files that may refer back to each other: a scheme
  // met twice ends the search.
  std::unordered_set<const CDecalScheme *> setVisited;
  for (; pds != nullptr; pds = pds->ds_pasBase.Get()) {
    if (!setVisited.insert(pds).second) break;
    for (INDEX i = 0; i < pds->ds_asdDecals.Count(); i++) {
      // The nearest scheme wins outright: a term found here hides the base's term of the same
      // name, and their variations are not merged.
      if (pds->ds_asdDecals[i].dis_idTerm == idTerm) return &pds->ds_asdDecals[i];
    }
  }
  return nullptr;
}

CDecalSpawnConfig *CDecalScheme::ChooseDecal(CDecalScheme *pds, const IDENT &idTerm) {
  CDecalInScheme *pdis = FindTerm(pds, idTerm);
  if (pdis == nullptr) return nullptr;
  const CStaticStackArray<CWeightedDecalInScheme> &awdis = pdis->dis_awdisWeightedDecals;
  FLOAT fSum = 0.0f;
  for (INDEX i = 0; i < awdis.Count(); i++) fSum += awdis[i].wdis_fWeight;
  // Weights 1 and 3 give the sum 4; a random 0.5 makes the draw 2, the running sum 1 does not
  // exceed it, 4 does, and the second variation is returned.
  const FLOAT fDraw = mthRndF() * fSum;
  // Walking the list in order never leaves it, whatever the weights' signs.
  FLOAT fRunning = 0.0f;
  for (INDEX i = 0; i < awdis.Count(); i++) {
    fRunning += awdis[i].wdis_fWeight;
    // Strictly greater, so that a leading variation of weight 0 is not taken when the draw is 0.
    // An entry without a spawner can be drawn as well and returns null: a share of the weight that
    // leaves no decal.
    if (fRunning > fDraw) return awdis[i].wdis_pdscDecalSpawner.Get();
  }
  return nullptr;
}

CDataType *CDecalSpawnConfig::mdGetDataType(void) const { return mdTypeOf<CDecalSpawnConfig>(); }
CDataType *CDecalScheme::mdGetDataType(void) const { return mdTypeOf<CDecalScheme>(); }
CDataType *CDecalGroupHolder::mdGetDataType(void) const { return mdTypeOf<CDecalGroupHolder>(); }

static constexpr SDeclMember _admDecalSpawnConfig[] = {
  MD_MEMBER(CDecalSpawnConfig, dsc_pdcDecal, mdByIndex(0)).Display("Decal"),
  MD_MEMBER(CDecalSpawnConfig, dsc_vBoxUV, "Box2f").Display("Box UV"),
  MD_MEMBER(CDecalSpawnConfig, dsc_bAnimates, "BOOL").Display("Animates"),
  MD_MEMBER(CDecalSpawnConfig, dsc_bRandomRotation, "BOOL").Display("Random rotation"),
  MD_MEMBER(CDecalSpawnConfig, dsc_fMinSizeMultiplier, "FLOAT").Display("Min size multiplier"),
  MD_MEMBER(CDecalSpawnConfig, dsc_fMaxSizeMultiplier, "FLOAT").Display("Max size multiplier"),
  MD_MEMBER(CDecalSpawnConfig, dsc_fClipAngle, "FLOAT").Display("Clip angle"),
};
static constexpr SDeclMember _admWeightedDecalInScheme[] = {
  MD_MEMBER(CWeightedDecalInScheme, wdis_fWeight, "FLOAT").Display("Weight"),
  MD_MEMBER(CWeightedDecalInScheme, wdis_pdscDecalSpawner, mdByIndex(1)).Display("Decal spawner"),
};
static constexpr SDeclMember _admDecalInScheme[] = {
  MD_MEMBER(CDecalInScheme, dis_idTerm, "IDENT").Display("Term"),
  MD_MEMBER(CDecalInScheme, dis_awdisWeightedDecals, mdByIndex(2)).Display("Variations"),
};
static constexpr SDeclMember _admDecalScheme[] = {
  MD_MEMBER(CDecalScheme, ds_asdDecals, mdByIndex(3)).Display("Terms"),
  MD_MEMBER(CDecalScheme, ds_pasBase, mdByIndex(4)).Display("Base scheme"),
};
static constexpr SDeclMember _admDecalGroupHolder[] = {
  MD_MEMBER(CDecalGroupHolder, dgh_adgcGroups, mdByIndex(5)).Display("Decal groups"),
};
// The numbers given to mdByIndex in the member tables are the first arguments of the type records
// here; renumbering one means changing both places.
static constexpr SDeclRecord _adrDecalSchemes[] = {
  mdSmartPointerType(0, "Ptr<CDecalConfig>", "CDecalConfig"),
  mdSmartPointerType(1, "Ptr<CDecalSpawnConfig>", "CDecalSpawnConfig"),
  mdStaticStackArrayType(2, "CStaticStackArray<CWeightedDecalInScheme>", "CWeightedDecalInScheme"),
  mdStaticStackArrayType(3, "CStaticStackArray<CDecalInScheme>", "CDecalInScheme"),
  mdSmartPointerType(4, "Ptr<CDecalScheme>", "CDecalScheme"),
  mdStaticArrayType(5, "CStaticArray<CDecalGroupConfig>", "CDecalGroupConfig"),
  mdStruct<CDecalSpawnConfig>("CDecalSpawnConfig").Base("CResource").Members(_admDecalSpawnConfig),
  mdStruct<CWeightedDecalInScheme>("CWeightedDecalInScheme").Members(_admWeightedDecalInScheme),
  mdStruct<CDecalInScheme>("CDecalInScheme").Members(_admDecalInScheme),
  mdStruct<CDecalScheme>("CDecalScheme").Base("CResource").Display("Decal scheme").Members(_admDecalScheme),
  mdStruct<CDecalGroupHolder>("CDecalGroupHolder").Base("CResource").Members(_admDecalGroupHolder),
  // "Enable dynamic decals"
  MD_GLOBAL(prj_bEnableDynamicDecals, "BOOL").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED),
};
MD_DECLARE_BLOCK("Engine", "Rendering/DecalSchemes", _adrDecalSchemes);
