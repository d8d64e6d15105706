/*
 * Declares CHldDamageRecorder to the reflection system, so that mdTypeOf has a type for the
 * fixture to allocate it with.
 */
#include "Game/Tests/LevelLogic/Logic/HolderTestSupport.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"

CDataType *CHldDamageRecorder::mdGetDataType(void) const { return mdTypeOf<CHldDamageRecorder>(); }

namespace {
constexpr SDeclRecord _adrHolderTest[] = {
  mdStruct<CHldDamageRecorder>("CHldDamageRecorder").Base("SBaseEntity"),
};
}  // namespace
MD_DECLARE_BLOCK("LogicHolderTest", "LogicHolderTest", _adrHolderTest);

// Runs in every SetUp: if the module is not found it is declared, otherwise only its blocks are.
void hldDeclareTestTypes(void) {
  if (modFindModule("LogicHolderTest") == nullptr) mdDeclareModule("LogicHolderTest");
  else mdDeclareModuleBlocks("LogicHolderTest");
}
