/*
 * Describes the test entity, its argument types and its two companion classes in one table, which
 * the block at the end declares as CallTest. Records point to each other by number: the handle
 * type, the pointer type and each method carry an index, and the argument and method lists refer
 * to it through mdByIndex. A changed index therefore has to be changed in those lists as well.
 */
#pragma once
// The declarations of the remote-call test entity (CallTestEntity.h): for
// exactly one unit of a program.

#include "Network/Tests/Calls/CallTestEntity.h"

// The numbers are the enum's values, not positions, so the second entry is 7.
constexpr SDeclEnumEntry _adeeCallTestMode[] = {{1, "CTM_ONE", "One"}, {7, "CTM_SEVEN", "Seven"}};
constexpr SDeclArgument _adaCallTestAim[] = {{"INDEX", "iTarget"}, {"FLOAT", "fAngle"}};
constexpr SDeclArgument _adaCallTestSay[] = {{"CString", "str"}};
constexpr SDeclArgument _adaCallTestPrecise[] = {{"DOUBLE", "d"}};
// Follows the parameter order of Every. Index 0 is the handle record of the table below.
constexpr SDeclArgument _adaCallTestEvery[] = {
  {"SLONG", "sl"}, {"ULONG", "ul"},  {"BOOL", "b"},     {"SWORD", "sw"},   {"UWORD", "uw"},
  {"SBYTE", "sb"}, {"UBYTE", "ub"},  {"FLOAT", "f"},    {"IDENT", "id"},   {"CString", "str"},
  {"Vector3f", "v"}, {"Quaternion4f", "q"}, {"QuatVect", "qv"}, {mdByIndex(0), "hen"}, {"ECallTestMode", "eMode"},
};
// Index 1 is the smart pointer record.
constexpr SDeclArgument _adaCallTestRead[] = {{mdByIndex(1), "pres"}};
// Indices 2 to 9 are the eight methods, from Ping at 2 to Read at 9; a new method needs its index
// added here.
constexpr SDeclTypeLink _adtlCallTestMethods[] = {mdByIndex(2), mdByIndex(3), mdByIndex(4), mdByIndex(5),
                                                 mdByIndex(6), mdByIndex(7), mdByIndex(8), mdByIndex(9)};
// Used by Ping and Say. Broadcast adds DTF_SERVERSIDE to the same two flags, and Aim goes without
// DTF_RELIABLE.
constexpr ULONG _ulCallTestToServer = DTF_REMOTECALL | DTF_RELIABLE;
constexpr SDeclRecord _adrCallTest[] = {
  mdHandleType(0, "Handle<CCallTestEntity>", "CCallTestEntity"),
  mdSmartPointerType(1, "Ptr<CTextResource>", "CTextResource"),
  mdEnum<ECallTestMode>("ECallTestMode", _adeeCallTestMode),
  MD_METHOD_FLAGGED(_ulCallTestToServer, 2, CCallTestEntity, Ping, "void"),
  MD_METHOD_FLAGGED(DTF_REMOTECALL, 3, CCallTestEntity, Aim, "void", _adaCallTestAim),
  MD_METHOD_FLAGGED(_ulCallTestToServer, 4, CCallTestEntity, Say, "void", _adaCallTestSay),
  MD_METHOD_FLAGGED(DTF_REMOTECALL | DTF_RELIABLE | DTF_SERVERSIDE, 5, CCallTestEntity, Broadcast, "void"),
  MD_METHOD_FLAGGED(0, 6, CCallTestEntity, Local, "void"),
  MD_METHOD_FLAGGED(DTF_REMOTECALL, 7, CCallTestEntity, Precise, "void", _adaCallTestPrecise),
  MD_METHOD_FLAGGED(DTF_REMOTECALL, 8, CCallTestEntity, Every, "void", _adaCallTestEvery),
  MD_METHOD_FLAGGED(DTF_REMOTECALL, 9, CCallTestEntity, Read, "void", _adaCallTestRead),
  mdStruct<CCallTestEntity>("CCallTestEntity").Base("CBaseEntity").Methods(_adtlCallTestMethods),
  mdStruct<CCallTestThing>("CCallTestThing").Base("CObject"),
  mdStruct<CCallTestProperties>("CCallTestProperties").Base("CBaseProperties"),
};
MD_DECLARE_BLOCK("CallTest", "CallTest", _adrCallTest);
