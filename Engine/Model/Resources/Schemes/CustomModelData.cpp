/*
 * Leads from a model configuration to the schemes named by its custom data. The lookups share
 * JorrCustomData, which checks each link and the real type of the data before the scheme
 * references are read. A missing link gives null, so callers can pass any configuration, including
 * null.
 */
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"

CJorrCustomModelData::~CJorrCustomModelData() {
  jcmd_pdsDecalScheme = nullptr;
  jcmd_pmasMovingAnimationScheme = nullptr;
  jcmd_pasAnimationScheme = nullptr;
  jcmd_pssSoundScheme = nullptr;
  jcmd_ppsParticleScheme = nullptr;
}

CJorrCustomModelData *mdlNewCustomModelData(void) {
  return new (mdTypeOf<CJorrCustomModelData>()) CJorrCustomModelData;
}

// The game's custom data of the configuration; other kinds name no schemes.
static CJorrCustomModelData *JorrCustomData(CModelConfiguration *pmc) {
  if (pmc == nullptr) return nullptr;
  CBaseModelScheme *pbms = pmc->mc_pcmdScheme.Get();
  // mc_pcmdScheme may refer to another kind of scheme data, so the object's own type is compared
  // first; the cast below relies on that test.
  if (pbms == nullptr || !mdIsDerivedFrom(pbms->mdGetDataType(), mdTypeOf<CJorrCustomModelData>())) return nullptr;
  return static_cast<CJorrCustomModelData *>(pbms);
}

CAnimationScheme *mdlGetAnimationScheme(CModelConfiguration *pmc) {
  CJorrCustomModelData *pjcmd = JorrCustomData(pmc);
  return pjcmd != nullptr ? pjcmd->jcmd_pasAnimationScheme.Get() : nullptr;
}

CMovingAnimationScheme *mdlGetMovingAnimationScheme(CModelConfiguration *pmc) {
  CJorrCustomModelData *pjcmd = JorrCustomData(pmc);
  return pjcmd != nullptr ? pjcmd->jcmd_pmasMovingAnimationScheme.Get() : nullptr;
}

CDecalSpawnConfig *mdlGetSchemeDecalSpawner(CModelConfiguration *pmc, const IDENT &idTerm) {
  CJorrCustomModelData *pjcmd = JorrCustomData(pmc);
  if (pjcmd == nullptr) return nullptr;
  // Only the custom data is checked here; the decal scheme, which may be null, goes on to
  // ChooseDecal along with the term.
  return CDecalScheme::ChooseDecal(pjcmd->jcmd_pdsDecalScheme.Get(), idTerm);
}
