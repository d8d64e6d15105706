#include "Game/Environment/VQ1FlameEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CVQ1FlameEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1FlameEntity>(); }

static constexpr SDeclMember _admFlameHitPoint[] = {
  MD_MEMBER(CVQ1FlameHitPoint, fhp_vPosition, "Vector3f"),
  MD_MEMBER(CVQ1FlameHitPoint, fhp_tmHit, "Time"),
  MD_MEMBER(CVQ1FlameHitPoint, fhp_tmEnd, "Time"),
};
static constexpr SDeclMember _admFlameEntity[] = {
  MD_MEMBER(CVQ1FlameEntity, en_tmStart, "Time"),
  MD_MEMBER(CVQ1FlameEntity, en_fFlamePropagationSpeed, "FLOAT"),
  MD_MEMBER(CVQ1FlameEntity, en_cfhdHitPoints, mdByIndex(0)),
};
static constexpr SDeclRecord _adrFlameEntity[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<CVQ1FlameHitPoint>", "CVQ1FlameHitPoint"),
  mdStruct<CVQ1FlameHitPoint>("CVQ1FlameHitPoint").Members(_admFlameHitPoint),
  mdStruct<CVQ1FlameEntity>("CVQ1FlameEntity").Base("SBaseEntity").Members(_admFlameEntity),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/VQ1FlameEntity", _adrFlameEntity);
