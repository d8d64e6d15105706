/*
 * Declares the summoner to the reflection system as a class based on CPuppetEntity and lets each
 * instance report that declared type.
 */
#include "Game/Puppet/Kinds/VQ1SummonerPuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CVQ1SummonerPuppetEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1SummonerPuppetEntity>(); }

static constexpr SDeclRecord _adrVQ1Summoner[] = {
  mdStruct<CVQ1SummonerPuppetEntity>("CVQ1SummonerPuppetEntity").Base("CPuppetEntity"),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Puppet/Kinds/VQ1Summoner", _adrVQ1Summoner);
