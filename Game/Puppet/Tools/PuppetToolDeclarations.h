/*
 * Describes ten puppet functions to the reflection system, four for picking, drawing and storing
 * and six for throwing. Each has a type record, which holds its name, arguments and result, and a
 * global record, which ties the qualified script name to the same number. The link macros then
 * list those numbers for the puppet's methods. A function therefore appears in three places that
 * must agree, and its argument table must follow the parameters of the bound C++ method.
 */
#pragma once
// The script functions of a puppet's character tools, as records of the
// puppet's declaration block: the block lists PUPPET_TOOL_METHOD_RECORDS
// among its records and PUPPET_TOOL_METHOD_LINKS among the puppet's
// methods. They are game scripts' functions and stay closed to levels.

#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace puppet_tool_decl {
// The tables are template arguments of the records, so they need linkage, and inline gives them
// one identity in all sources that include this header. Type 3 stands where the bound methods take
// an entity handle, type 26 where they take a tool pointer. The order here is ScriptPickTool's:
// entity, flag, tool.
inline constexpr SDeclArgument adaPick[] = {
  {mdByIndex(3), "henEntity"}, {"INDEX", "iImmediatelly"}, {mdByIndex(26), "pctTool"}};
// Shared by ThrowTool, DrawTool and StoreTool. The last two have no flag to declare because their
// script wrappers pass FALSE for an immediate change.
inline constexpr SDeclArgument adaTool[] = {{mdByIndex(26), "pctTool"}};
// The order in which srvStoreTool pushes its arguments for the remote call, after the puppet's own
// handle: the tool, then the flag as an INDEX of 1 or 0. Change both together.
inline constexpr SDeclArgument adaStore[] = {{mdByIndex(26), "pctTool"}, {"INDEX", "iImmediatelly"}};
// Shared by srvThrowTool and ThrowToolAtTargetEntity, so a change here alters both signatures.
inline constexpr SDeclArgument adaThrowAt[] = {
  {mdByIndex(26), "pctTool"}, {"IDENT", "idDescription"}, {mdByIndex(3), "henTarget"}};
// Names no tool, as the bound method takes just the description and the target.
inline constexpr SDeclArgument adaThrowPickedAt[] = {{"IDENT", "idDescription"}, {mdByIndex(3), "henTarget"}};
// Server functions: the authority hands them to its clients, which run
// them only as the server's calls.
inline constexpr ULONG ulToClients = DTF_REMOTECALL | DTF_RELIABLE | DTF_SERVERSIDE;
}  // namespace puppet_tool_decl

// Throwing a held tool.
#define PUPPET_THROW_METHOD_RECORDS                                                                                  \
  mdFunctionType<&CPuppetEntity::ScriptThrowTool, puppet_tool_decl::adaTool>(740, "CPuppetEntity", "ThrowTool",     \
                                                                             "void"),                               \
  mdFunctionGlobal<&CPuppetEntity::ScriptThrowTool>("CPuppetEntity::ThrowTool", 740),                              \
  mdFunctionType<&CPuppetEntity::ScriptSrvThrowTool, puppet_tool_decl::adaThrowAt>(741, "CPuppetEntity",           \
                                                                                   "srvThrowTool", "void")          \
    .Flags(puppet_tool_decl::ulToClients),                                                                         \
  mdFunctionGlobal<&CPuppetEntity::ScriptSrvThrowTool>("CPuppetEntity::srvThrowTool", 741),                        \
  mdFunctionType<&CPuppetEntity::ThrowPickedTool>(742, "CPuppetEntity", "ThrowPickedTool", "void"),                \
  mdFunctionGlobal<&CPuppetEntity::ThrowPickedTool>("CPuppetEntity::ThrowPickedTool", 742),                        \
  mdFunctionType<&CPuppetEntity::ScriptThrowToolAtTargetEntity, puppet_tool_decl::adaThrowAt>(                     \
    743, "CPuppetEntity", "ThrowToolAtTargetEntity", "void"),                                                       \
  mdFunctionGlobal<&CPuppetEntity::ScriptThrowToolAtTargetEntity>("CPuppetEntity::ThrowToolAtTargetEntity", 743),  \
  mdFunctionType<&CPuppetEntity::ThrowPickedToolAtTargetEntity, puppet_tool_decl::adaThrowPickedAt>(               \
    744, "CPuppetEntity", "ThrowPickedToolAtTargetEntity", "void"),                                                 \
  mdFunctionGlobal<&CPuppetEntity::ThrowPickedToolAtTargetEntity>("CPuppetEntity::ThrowPickedToolAtTargetEntity",  \
                                                                  744),                                             \
  mdFunctionType<&CPuppetEntity::GetLastThrownTool>(745, "CPuppetEntity", "GetLastThrownTool", mdByIndex(3)),      \
  mdFunctionGlobal<&CPuppetEntity::GetLastThrownTool>("CPuppetEntity::GetLastThrownTool", 745)

// One link for each type record above, 740 to 745. A throw function added there needs its number
// here as well.
#define PUPPET_THROW_METHOD_LINKS \
  mdByIndex(740), mdByIndex(741), mdByIndex(742), mdByIndex(743), mdByIndex(744), mdByIndex(745)

// Expands to twenty records, two for each function, as the throw records are nested at the end.
// Neither record macro ends in a comma, so the block that lists them supplies its own. The name
// srvStoreTool is also the one its C++ method hands to the network function caller, so the two
// must be renamed together.
#define PUPPET_TOOL_METHOD_RECORDS                                                                                   \
  mdFunctionType<&CPuppetEntity::ScriptPickTool, puppet_tool_decl::adaPick>(560, "CPuppetEntity", "PickTool", "void"), \
  mdFunctionGlobal<&CPuppetEntity::ScriptPickTool>("CPuppetEntity::PickTool", 560),                                \
  mdFunctionType<&CPuppetEntity::ScriptDrawTool, puppet_tool_decl::adaTool>(561, "CPuppetEntity", "DrawTool", "void"), \
  mdFunctionGlobal<&CPuppetEntity::ScriptDrawTool>("CPuppetEntity::DrawTool", 561),                                \
  mdFunctionType<&CPuppetEntity::ScriptStoreTool, puppet_tool_decl::adaTool>(562, "CPuppetEntity", "StoreTool",     \
                                                                             "void"),                               \
  mdFunctionGlobal<&CPuppetEntity::ScriptStoreTool>("CPuppetEntity::StoreTool", 562),                              \
  mdFunctionType<&CPuppetEntity::ScriptSrvStoreTool, puppet_tool_decl::adaStore>(563, "CPuppetEntity",             \
                                                                                 "srvStoreTool", "void")            \
    .Flags(puppet_tool_decl::ulToClients),                                                                         \
  mdFunctionGlobal<&CPuppetEntity::ScriptSrvStoreTool>("CPuppetEntity::srvStoreTool", 563),                      \
  PUPPET_THROW_METHOD_RECORDS

// Numbers 560 to 563 followed by the six throw links, ten in all, without a trailing comma.
#define PUPPET_TOOL_METHOD_LINKS \
  mdByIndex(560), mdByIndex(561), mdByIndex(562), mdByIndex(563), PUPPET_THROW_METHOD_LINKS
