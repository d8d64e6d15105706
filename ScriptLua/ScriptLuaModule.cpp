/*
 * Starts the script module by declaring it, applying the waiting console-variable assignments and
 * publishing the scheduler script's text as an embedded file.
 */
#include "ScriptLua/ScriptLuaModule.h"
#include "ScriptLua/Scheduler/LuaScheduler.h"
#include "Engine/Core/Cvars/CvarAssignment.h"
#include "Engine/Files/FileSystems/EmbeddedFileSystem.h"
#include "Engine/Reflection/Declare/DeclareModules.h"

void ScriptLua_Startup_t(CExceptionContext &, CResourceFile *) {
  mdDeclareModule("ScriptLua");
  cvarApplyPendingAssignments();
  // scrDoFile puts "Sources/" before its name, so "ScriptLua/LuaScheduler.lua" gives exactly this
  // path. The text is a string literal and lives as long as the program.
  filRegisterEmbeddedFile(SCR_SCHEDULER_SOURCE, lsch_strSchedulerScript);
}
