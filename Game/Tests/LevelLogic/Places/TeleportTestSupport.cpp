/*
 * Declares CTlpMover to the reflection with SBaseEntity as its base, so that movers can be made
 * through mdTypeOf; the fixture's SetUp calls tlpDeclareTestTypes before a test makes one.
 */
#include "Game/Tests/LevelLogic/Places/TeleportTestSupport.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"

CDataType *CTlpMover::mdGetDataType(void) const { return mdTypeOf<CTlpMover>(); }

namespace {
constexpr SDeclRecord _adrTeleportTest[] = {
  mdStruct<CTlpMover>("CTlpMover").Base("SBaseEntity"),
};
}  // namespace
MD_DECLARE_BLOCK("TeleportTest", "TeleportTest", _adrTeleportTest);

void tlpDeclareTestTypes(void) {
  // Runs before each test, so the module may already be there; then just its blocks are declared.
  if (modFindModule("TeleportTest") == nullptr) mdDeclareModule("TeleportTest");
  else mdDeclareModuleBlocks("TeleportTest");
}
