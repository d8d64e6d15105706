/*
 * Declares CBitArray to the reflection as a stack array of ULONG words and a used count, the array
 * type being record 0 of the block.
 */
#include "Engine/Base/Containers/BitArray.h"
#include "Engine/Reflection/Declare/Declare.h"

static constexpr SDeclMember _admBitArray[] = {
  MD_MEMBER(CBitArray, ba_aulBits, mdByIndex(0)),
  MD_MEMBER(CBitArray, ba_ctUsedBits, "INDEX"),
};
static constexpr SDeclRecord _adrBitArray[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<ULONG>", "ULONG"),
  mdStruct<CBitArray>("CBitArray").Members(_admBitArray),
};
MD_DECLARE_BLOCK("Engine", "Base/Containers", _adrBitArray);
