#pragma once
// The script functions of a puppet's character tools, as records of the
// puppet's declaration block: the block lists PUPPET_TOOL_METHOD_RECORDS
// among its records and PUPPET_TOOL_METHOD_LINKS among the puppet's
// methods. They are game scripts' functions and stay closed to levels.

#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace puppet_tool_decl {
inline constexpr SDeclArgument adaPick[] = {
  {mdByIndex(3), "henEntity"}, {"INDEX", "iImmediatelly"}, {mdByIndex(26), "pctTool"}};
inline constexpr SDeclArgument adaTool[] = {{mdByIndex(26), "pctTool"}};
inline constexpr SDeclArgument adaStore[] = {{mdByIndex(26), "pctTool"}, {"INDEX", "iImmediatelly"}};
}  // namespace puppet_tool_decl

#define PUPPET_TOOL_METHOD_RECORDS                                                                                   \
  mdFunctionType<&CPuppetEntity::ScriptPickTool, puppet_tool_decl::adaPick>(560, "CPuppetEntity", "PickTool", "void"), \
  mdFunctionGlobal<&CPuppetEntity::ScriptPickTool>("CPuppetEntity::PickTool", 560),                                \
  mdFunctionType<&CPuppetEntity::ScriptDrawTool, puppet_tool_decl::adaTool>(561, "CPuppetEntity", "DrawTool", "void"), \
  mdFunctionGlobal<&CPuppetEntity::ScriptDrawTool>("CPuppetEntity::DrawTool", 561),                                \
  mdFunctionType<&CPuppetEntity::ScriptStoreTool, puppet_tool_decl::adaTool>(562, "CPuppetEntity", "StoreTool",     \
                                                                             "void"),                               \
  mdFunctionGlobal<&CPuppetEntity::ScriptStoreTool>("CPuppetEntity::StoreTool", 562),                              \
  mdFunctionType<&CPuppetEntity::ScriptSrvStoreTool, puppet_tool_decl::adaStore>(563, "CPuppetEntity",             \
                                                                                 "srvStoreTool", "void"),           \
  mdFunctionGlobal<&CPuppetEntity::ScriptSrvStoreTool>("CPuppetEntity::srvStoreTool", 563)

#define PUPPET_TOOL_METHOD_LINKS mdByIndex(560), mdByIndex(561), mdByIndex(562), mdByIndex(563)
