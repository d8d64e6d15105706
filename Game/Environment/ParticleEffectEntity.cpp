#include "Game/Environment/ParticleEffectEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CParticleEffectEntity::mdGetDataType(void) const { return mdTypeOf<CParticleEffectEntity>(); }

namespace {
constexpr SDeclRecord _adrParticleEffectEntity[] = {
  mdStruct<CParticleEffectEntity>("CParticleEffectEntity").Base("SBaseEntity").FormerName("CEffectEntity"),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/ParticleEffectEntity", _adrParticleEffectEntity);
