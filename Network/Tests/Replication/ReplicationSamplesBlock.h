/*
 * Describes the sample classes to the reflection system, from which netGetReplicatedMembers builds
 * their update layout. Each class has a table of members, and the record table at the end ties
 * those tables, the enum and the pointer, handle and array types into one named block.
 * netDeclareReplicationSamples passes that name to rttDeclareCore, which the tests do before they
 * ask for a layout.
 */
#pragma once
// The declarations of the replication samples (ReplicationSamples.h): for
// exactly one unit of a program.

#include "Network/Tests/Replication/ReplicationSamples.h"
#include "Network/Replication/NetUpdateMembers.h"

constexpr SDeclHint _adhReplSampleSync[] = {{NET_UPDATE_HINT, ""}};
constexpr SDeclEnumEntry _adeeReplSampleMode[] = {{0, "RSM_OFF", "Off"}, {1, "RSM_ON", "On"}, {70000, "RSM_FAR", "Far"}};
constexpr SLONG _aslReplSamplePair[] = {2};
constexpr SDeclMember _admReplSampleRecord[] = {
  MD_MEMBER(CReplSampleRecord, rsr_fLevel, "FLOAT").Hints(_adhReplSampleSync),
  MD_MEMBER(CReplSampleRecord, rsr_iCount, "INDEX").Hints(_adhReplSampleSync),
  MD_MEMBER(CReplSampleRecord, rsr_strLabel, "CString").Hints(_adhReplSampleSync),
};
constexpr SDeclMember _admReplSampleBase[] = {
  MD_MEMBER(CReplSampleBase, rsb_iBase, "INDEX").Hints(_adhReplSampleSync),
};
// The order has to follow EReplSampleMember, after the inherited rsb_iBase. rs_aiPair takes two
// indexes, rs_vPosition three and every other hinted member one, so 1 + 12 + 2 + 3 + 1 = 19 =
// RSI_COUNT. rs_iLocal has no hint and so stays out of updates.
constexpr SDeclMember _admReplSample[] = {
  MD_MEMBER(CReplSample, rs_fFloat, "FLOAT").Hints(_adhReplSampleSync),
  MD_MEMBER(CReplSample, rs_bFlag, "BOOL").Hints(_adhReplSampleSync),
  MD_MEMBER(CReplSample, rs_ubByte, "UBYTE").Hints(_adhReplSampleSync),
  MD_MEMBER(CReplSample, rs_uwWord, "UWORD").Hints(_adhReplSampleSync),
  MD_MEMBER(CReplSample, rs_iNumber, "INDEX").Hints(_adhReplSampleSync),
  MD_MEMBER(CReplSample, rs_eMode, "EReplSampleMode").Hints(_adhReplSampleSync),
  MD_MEMBER(CReplSample, rs_idName, "IDENT").Hints(_adhReplSampleSync),
  MD_MEMBER(CReplSample, rs_prsrOwned, mdByIndex(0)).Flags(MDF_OWNS).Hints(_adhReplSampleSync),
  MD_MEMBER(CReplSample, rs_presShared, mdByIndex(1)).Hints(_adhReplSampleSync),
  MD_MEMBER(CReplSample, rs_strText, "CString").Hints(_adhReplSampleSync),
  MD_MEMBER(CReplSample, rs_hTarget, mdByIndex(2)).Hints(_adhReplSampleSync),
  MD_MEMBER(CReplSample, rs_ssScore, "CSyncedSLONG").Hints(_adhReplSampleSync),
  MD_MEMBER(CReplSample, rs_aiPair, mdByIndex(3)).Hints(_adhReplSampleSync),
  MD_MEMBER(CReplSample, rs_vPosition, "Vector3f").Hints(_adhReplSampleSync),
  MD_MEMBER(CReplSample, rs_iLast, "INDEX").Hints(_adhReplSampleSync),
  MD_MEMBER(CReplSample, rs_iLocal, "INDEX"),
};
// mdByIndex(n) in the member table means the entry numbered n here, so the first four numbers and
// their uses must change together.
constexpr SDeclRecord _adrReplicationSamples[] = {
  mdPointerType(0, "CReplSampleRecord*", "CReplSampleRecord"),
  mdSmartPointerType(1, "Ptr<CResource>", "CResource"),
  mdHandleType(2, "Handle<CObject>", "CObject"),
  mdArrayType(3, "INDEX[2]", "INDEX", 4, _aslReplSamplePair),
  mdEnum<EReplSampleMode>("EReplSampleMode", _adeeReplSampleMode),
  mdStruct<CReplSampleRecord>("CReplSampleRecord").Base("CObject").Members(_admReplSampleRecord),
  mdStruct<CReplSampleBase>("CReplSampleBase").Base("CObject").Members(_admReplSampleBase),
  mdStruct<CReplSample>("CReplSample").Base("CReplSampleBase").Members(_admReplSample),
};
MD_DECLARE_BLOCK("ReplicationSamples", "ReplicationSamples", _adrReplicationSamples);

