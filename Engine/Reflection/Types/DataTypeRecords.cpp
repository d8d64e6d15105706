/*
 * Finds hints by a linear, case-insensitive scan that treats a null list or name as no match, and
 * frees a member's hint array with the member.
 */
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Base/Memory/MemoryArrays.h"
#include "Engine/Base/Text/StringFunctions.h"

const CDataType_Hint *mdFindHint(const CDataType_Hint *ahnt, INDEX ctHints, const char *strName) {
  if (ahnt == nullptr || strName == nullptr) return nullptr;
  for (INDEX i = 0; i < ctHints; i++) {
    if (strCompareNoCase(ahnt[i].hnt_strName, strName) == 0) return &ahnt[i];
  }
  return nullptr;
}

CDataType_StructMember::~CDataType_StructMember() { memDeleteArray(stm_ahntHints); }
