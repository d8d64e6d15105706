// Which of its model's destruction variants a dead puppet breaks into.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Damage/DamageTypes.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Configurations/ConfigurationReferences.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Reflection/Declare/Declare.h"

#include <algorithm>
#include <vector>

// Breaks every character into its "Simple" variant where the model has one.
BOOL prj_bSimpleCharacterDestructions = FALSE;

// A puppet killed by bullets that dealt less than this breaks like one shot
// by a few weak bullets.
static constexpr SLONG _slWeakBulletDamage = 11;

// The index must lie in 0..Count()-1; both loops that call this keep to that range.
static const char *VariantName(const CDestructionHolder &dh, INDEX i) { return dh.dh_cdcConfigs[i]->dc_idName.GetName(); }

// The first variant named so (case ignored), or -1.
static INDEX FindVariantNamed(const CDestructionHolder &dh, const CString &strName) {
  for (INDEX i = 0; i < dh.dh_cdcConfigs.Count(); i++) {
    if (strCompareNoCase(VariantName(dh, i), strName.ConstData()) == 0) return i;
  }
  return -1;
}

// The first step that matches wins: "Simple" when switched on, a random pick among variants of the
// damage's category, the prefixed "Default", then the plain "Default".
INDEX CPuppetEntity::ChooseDestructionVariant(void) {
  CModelRenderable *pmr = GetModelRenderable();
  CModelConfiguration *pmc = pmr != nullptr ? pmr->GetModelConfiguration() : nullptr;
  const CDestructionHolder *pdh = pmc != nullptr ? pmc->mc_pdhDestructions.Get() : nullptr;
  if (pdh == nullptr || pdh->dh_cdcConfigs.Count() == 0) return -1;
  const CDestructionHolder &dh = *pdh;

  if (prj_bSimpleCharacterDestructions) {
    const INDEX iSimple = FindVariantNamed(dh, CString("Simple"));
    if (iSimple >= 0) return iSimple;
  }

  CString strType = dmtGetDestructionCategory(en_dmtDeathDamageType);
  // Leaves before the defaults are tried. With an empty type, strKind would be the bare prefix and
  // match every variant starting with it.
  if (strType.IsEmpty()) return -1;
  // The comparison is strict: 10 accumulated damage selects "WeakBullet", 11 keeps the bullet
  // category.
  if (en_dmtDeathDamageType == DMT_BULLET && en_slAccuDamage < _slWeakBulletDamage) strType = CString("WeakBullet");

  const CString strPrefix = GetDestructionPrefix();
  const CString strKind = strPrefix + strType;
  std::vector<INDEX> aiCandidates;
  for (INDEX i = 0; i < dh.dh_cdcConfigs.Count(); i++) {
    // Only the start of the name has to match, so with an empty prefix "WeakBullet1" and
    // "weakbullet_b" are both candidates for "WeakBullet".
    if (strHasPrefixNoCase(VariantName(dh, i), strKind.ConstData())) aiCandidates.push_back(i);
  }
  if (!aiCandidates.empty()) {
    const INDEX ctCandidates = (INDEX)aiCandidates.size();
    // With 3 candidates a draw of 0.5 gives 1.5, cut to index 1; the clamp keeps a draw of 1.0 at
    // index 2 instead of past the end.
    const INDEX iDrawn = std::min((INDEX)(mthRndF() * ctCandidates), ctCandidates - 1);
    return aiCandidates[iDrawn];
  }

  // Defaults need the whole name to match, unlike the candidates above.
  const INDEX iPrefixedDefault = FindVariantNamed(dh, strPrefix + "Default");
  if (iPrefixedDefault >= 0) return iPrefixedDefault;
  return FindVariantNamed(dh, CString("Default"));
}

// The switch is read at each choice, so a change takes effect from the next call.
static constexpr SDeclRecord _adrDestructionCvars[] = {
  MD_GLOBAL(prj_bSimpleCharacterDestructions, "BOOL").Alias("Simple character destructions").Flags(MDGF_CONSOLEVAR),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Puppet/DestructionCvars", _adrDestructionCvars);
