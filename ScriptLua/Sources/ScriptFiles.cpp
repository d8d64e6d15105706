/*
 * Reads script text and runs it along one of two routes. scrDoFile compiles a file into the Lua
 * state it is given and leaves the outcome on that state's stack. The other functions end in
 * ExecuteText, which fetches the whole text through a reader function and passes it to the main
 * console's interface. The reader decides whether the file systems or the disk supply the text.
 * The functions declared for scripts go through scrExecuteUserScript, which checks the path before
 * anything is read.
 */
#include "ScriptLua/Sources/ScriptFiles.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include "ScriptLua/Persistence/LuaPersist.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "lua.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/FileSystems/ScriptPaths.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "lauxlib.h"
#include "Engine/Files/FileSystems/WholeReads.h"
#include <vector>

// After TRUE the chunk's return values are on the stack, as many as it gave, and the caller has to
// pop them. After FALSE a Lua message is there only if compiling or running failed; a read failure
// pushes nothing, so a caller that pops a message must tell the cases apart by the stack height.
BOOL scrDoFile(lua_State *L, const char *strName) {
  const CString strPath = CString("Sources/") + strName;
  std::vector<char> achText;
  {
    CExceptionContext ec;
    CStream strm;
    strm.Open_t(ec, strPath.ConstData(), "r");
    // The check comes before the buffer is sized, so a file that it refuses costs no allocation
    // here.
    if (!ec.HasException() && filCheckWholeRead_t(ec, strm, FRK_SCRIPT)) {
      // Counts from the current position and not from the start: a size of 120 at position 3
      // leaves 117 bytes to read. An empty rest gives an empty buffer, which Lua compiles as a
      // chunk that does nothing.
      const SLONG slSize = strm.GetSize() - strm.GetPos();
      achText.resize(slSize > 0 ? (size_t)slSize : 0);
      if (slSize > 0) strm.Read_t(ec, achText.data(), slSize);
      strm.Close();
    }
    // One test covers a failed open, a refused size check and a failed read, since all three
    // report through the same context.
    if (ec.HasException()) {
      conError("ScriptLua: dofile error - %1\n", ec.GetText());
      return FALSE;
    }
  }
  // The path doubles as the chunk name, so Lua's messages about this chunk mention the file.
  if (luaL_loadbuffer(L, achText.data(), achText.size(), strPath.ConstData()) != 0) return FALSE;
  // A restored state compiles the functions of the file again from this.
  scrRememberLoadedSource(L, strPath.ConstData(), achText.data(), achText.size());
  // Runs without arguments and without an error handler, so a failure leaves just the message and
  // no traceback.
  return lua_pcall(L, 0, LUA_MULTRET, 0) == 0;
}

namespace {

// The file's text, read by the reader, run in the console interface.
BOOL ExecuteText(const char *strFileName, INDEX iFlags, void (*pfRead_t)(CExceptionContext &, const char *, CString &)) {
  CScriptInterface *psi = conGetMainConsole();
  // Leaves before the log line, so "Processing file" appears only when there is an interface to
  // run the text.
  if (CODEGUARD_CHECK(psi == nullptr)) return FALSE;
  conLog("Processing file %1\n", strFileName);
  CString strText;
  {
    CExceptionContext ec;
    // The reader reports failure through the context alone; strText must not be used until that
    // has been tested.
    pfRead_t(ec, strFileName, strText);
    if (ec.HasException()) {
      conError("%1\n", ec.GetText());
      return FALSE;
    }
  }
  // A failed run comes back as FALSE just like a failed read; only the read failure is logged
  // here.
  return psi->RunChunk(strText.ConstData(), (ULONG)iFlags);
}

// Adapts the string's loader to the signature ExecuteText expects, the same one filReadTextFile_t
// has.
void ReadThroughFileSystems_t(CExceptionContext &ec, const char *strFileName, CString &strText) {
  strText.LoadFromFile_t(ec, strFileName, "rU", FRK_SCRIPT);
}

}  // namespace

// The path is not checked here, so callers that take the name from a script must use
// scrExecuteUserScript.
BOOL scrExecuteFile(const char *strFileName, INDEX iFlags) {
  return ExecuteText(strFileName, iFlags, ReadThroughFileSystems_t);
}

BOOL scrExecuteDiskFile(const char *strSystemPath, INDEX iFlags) {
  return ExecuteText(strSystemPath, iFlags, filReadTextFile_t);
}

// Scripts run scripts of the content and of the user only.
BOOL scrExecuteUserScript(const char *strFileName) {
  // The order matters: && stops at a refused path, so such a file is neither opened nor logged as
  // being processed. Flags are 0, so a caller cannot ask for others.
  return filCheckScriptSourcePath(strFileName) && scrExecuteFile(strFileName, 0);
}

namespace {

// Scripts receive the outcome as a number, 1 when the file ran and 0 for a refusal, a read failure
// or a failed run.
INDEX scrExecuteFile_script(const CString &strFileName) { return scrExecuteUserScript(strFileName) ? 1 : 0; }
// Drops the result, so a script that needs to know whether the file ran has to call
// scrExecuteFile.
void ExecuteScript(const CString &strFileName) { scrExecuteUserScript(strFileName); }

constexpr SDeclArgument _adaFileName[] = {{"CString", "strFileName"}};
// The number in each global's record repeats that of its function type, 0 for scrExecuteFile and 1
// for ExecuteScript, so the two must be changed together. Both share the one-argument list above.
constexpr SDeclRecord _adrScriptFiles[] = {
  mdFunctionType<&scrExecuteFile_script, _adaFileName>(0, "", "scrExecuteFile", "INDEX"),
  mdFunctionGlobal<&scrExecuteFile_script>("scrExecuteFile", 0).Flags(MDGF_CONSOLEVAR),
  // Runs the file with the console's rights: no world flag, so level content
  // never reaches it.
  mdFunctionType<&ExecuteScript, _adaFileName>(1, "", "ExecuteScript", "void"),
  mdFunctionGlobal<&ExecuteScript>("ExecuteScript", 1),
};

}  // namespace

MD_DECLARE_BLOCK("ScriptLua", "ScriptLua/ScriptFiles", _adrScriptFiles);
