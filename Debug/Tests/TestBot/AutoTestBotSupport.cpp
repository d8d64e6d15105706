/*
 * Registers the test item's reflected type in a module block that the fixture's SetUp declares.
 */
#include "Debug/Tests/TestBot/AutoTestBotSupport.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CAtbTestItem::mdGetDataType(void) const { return mdTypeOf<CAtbTestItem>(); }

namespace {
constexpr SDeclRecord _adrAutoTestBotTest[] = {
  mdStruct<CAtbTestItem>("CAtbTestItem").Base("CAmmoItemEntity"),
};
}  // namespace
// SetUp looks up and declares this exact name.
MD_DECLARE_BLOCK("AutoTestBotTest", "AutoTestBotTest", _adrAutoTestBotTest);
