/*
 * Turns lists of {bit, function} pairs into a table indexed by bit position, so lookup by
 * operation number needs no search, and folds the filled entries back into a mask.
 */
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Base/Log/CodeGuard.h"

INDEX mdOperationFromBit(ULONG ulBit) {
  // Zero must go first, as __builtin_ctz(0) is undefined. The AND drops the lowest set bit: 0x30
  // leaves 0x20 and is refused, while 0x10000 passes and gives 16.
  if (ulBit == 0 || (ulBit & (ulBit - 1)) != 0 || (ulBit & ~DTOB_ALL) != 0) return -1;
  return (INDEX)__builtin_ctz(ulBit);
}

CDataTypeFunctions::CDataTypeFunctions() {
  for (INDEX i = 0; i < DTO_COUNT; i++) dtf_apfOperations[i] = nullptr;
}

CDataTypeFunctions::CDataTypeFunctions(const SDataTypeOperation *adtoList) : CDataTypeFunctions() {
  if (adtoList == nullptr) return;
  // Only a zero bit ends the list, not a null function; a repeated bit keeps its last function.
  for (const SDataTypeOperation *pdto = adtoList; pdto->dto_ulBit != 0; pdto++) {
    SetOperationBit(pdto->dto_ulBit, pdto->dto_pfFunction);
  }
}

BOOL CDataTypeFunctions::SetOperationBit(ULONG ulBit, FDataTypeOperation pfFunction) {
  const INDEX iOperation = mdOperationFromBit(ulBit);
  if (CODEGUARD_CHECK(iOperation < 0)) return FALSE;
  dtf_apfOperations[iOperation] = pfFunction;
  return TRUE;
}

FDataTypeOperation CDataTypeFunctions::GetOperation(INDEX iOperation) const {
  if (iOperation < 0 || iOperation >= DTO_COUNT) return nullptr;
  return dtf_apfOperations[iOperation];
}

ULONG CDataTypeFunctions::GetOperationBits(void) const {
  ULONG ulBits = 0;
  for (INDEX i = 0; i < DTO_COUNT; i++) {
    // Entries stop at 24, so bit 31, DTOB_COMPUTING, is never set here.
    if (dtf_apfOperations[i] != nullptr) ulBits |= DTOB(i);
  }
  return ulBits;
}

CDataType *CDataTypeFunctions::mdGetDataType(void) const { return md_pdtCDataTypeFunctions; }
