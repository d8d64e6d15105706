/*
 * Declares the synced integers to the reflection: CSyncedSLONG stores a value beside a check word,
 * and CSyncedSQUAD consists of two of these, low part first, so it has two check words.
 */
#include "Engine/Base/Sync/SyncedInteger.h"
#include "Engine/Reflection/Declare/Declare.h"

static constexpr SDeclMember _admSyncedSLONG[] = {
  MD_MEMBER(CSyncedSLONG, ss_slValue, "SLONG"),
  MD_MEMBER(CSyncedSLONG, ss_ulCheck, "ULONG"),
};
static constexpr SDeclMember _admSyncedSQUAD[] = {
  MD_MEMBER(CSyncedSQUAD, sq_ssLow, "CSyncedSLONG"),
  MD_MEMBER(CSyncedSQUAD, sq_ssHigh, "CSyncedSLONG"),
};
static constexpr SDeclRecord _adrSyncedIntegers[] = {
  mdStruct<CSyncedSLONG>("CSyncedSLONG").Members(_admSyncedSLONG),
  mdStruct<CSyncedSQUAD>("CSyncedSQUAD").Members(_admSyncedSQUAD),
};
MD_DECLARE_BLOCK("Core", "Base/SyncedInteger", _adrSyncedIntegers);
