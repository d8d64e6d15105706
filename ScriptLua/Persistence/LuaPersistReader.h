#pragma once
// The reader of the persisted Lua value stream, shared by its parts: the
// value records, prototypes, and threads.

#include "ScriptLua/Persistence/LuaPersist.h"
#include "Engine/Base/Text/String.h"
#include "lobject.h"
#include "lstate.h"
#include <string>
#include <unordered_set>
#include <vector>

// What a record gave; the Lua type numbers, or a prototype or upvalue box.
#define SCR_KIND_NOTREAD   (-1)
#define SCR_KIND_PROTOTYPE SCR_PT_PROTOTYPE
#define SCR_KIND_UPVALUE   SCR_PT_UPVALUE

// An upvalue that becomes open once the whole stream has been read.
struct SPendingOpenUpvalue {
  UpVal *pou_puv;
  lua_State *pou_pThread;
  INDEX pou_iSlot;
};

struct SPersistReader {
  lua_State *pr_L;
  const UBYTE *pr_pubNext;
  size_t pr_ctLeft;
  int pr_iPermanents;  // stack indices
  int pr_iReferences;  // number -> value (prototypes are kept below)
  int pr_iCompiled;    // source -> its compiled main function
  int pr_iGlobals;
  int pr_iPlaceholder;  // a box whose prototype and upvalue stand in
  INDEX pr_iDepth = 0;
  // By reference number (0 unused): the kind entered, and prototypes.
  std::vector<SBYTE> pr_aKinds;
  std::vector<Proto *> pr_apProtos;
  std::vector<SPendingOpenUpvalue> pr_apouOpen;
  std::unordered_set<const UpVal *> pr_setOpen;

  // Raises "Invalid persisted Lua state: <what>".
  [[noreturn, gnu::noinline]] void Fail(const char *strWhat);
  void Need(size_t ct, const char *strWhat) {
    if (ct > pr_ctLeft) Fail(strWhat);
  }
  // Out of line, to keep the recursion's frames small.
  [[gnu::noinline]] void Bytes(void *pv, size_t ct);
  [[gnu::noinline]] UBYTE Byte(void);
  [[gnu::noinline]] SLONG Int(void);
  [[gnu::noinline]] double Double(void);
  // A count of items of at least ctBytesEach stored bytes each, checked
  // against the bytes left.
  INDEX Count(size_t ctBytesEach, const char *strWhat);
  std::string Counted(const char *strWhat);

  Proto *PlaceholderProto(void);
  UpVal *PlaceholderUpvalue(void);
};

// One record, pushed on the stack (nil for a prototype, whose pointer is
// given); returns its kind.
INDEX scrReadRecord(SPersistReader &pr, Proto **ppProto);
// A record that must be a Lua value (pushed).
INDEX scrReadLuaValue(SPersistReader &pr, const char *strWhere);
Proto *scrReadPrototypeBody(SPersistReader &pr);
void scrReadThreadBody(SPersistReader &pr, lua_State *L1);
// Makes the open upvalues of the threads read open.
void scrOpenPendingUpvalues(SPersistReader &pr);
