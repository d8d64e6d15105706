// Reading a thread record. A coroutine is resumed later by the virtual
// machine, which trusts its frames; so its frames must be exactly those the
// machine could have left when it yielded: the base frame, Lua functions
// each suspended right after the call of the frame above it, and on top the
// yielding function (a C function from the permanents, or a Lua function
// stopped inside a hook at an instruction of its code).
#include "ScriptLua/Persistence/LuaPersistReader.h"
#include "ldo.h"
#include "lfunc.h"
#include "lgc.h"
#include "lmem.h"
#include "lopcodes.h"
#include <unordered_map>
#include <unordered_set>

namespace {

// One call frame as stored: base, function and top are slot numbers counted from the stack's
// start, and the PC is an index into the function's code. scrReadThreadBody fills these from the
// stream, CheckFrames tests them against the slots already read, and they become CallInfo pointers
// only after that, so a refused record never reaches the call chain.
struct SFrameRecord {
  SLONG fr_slBase, fr_slFunction, fr_slTop, fr_slResults, fr_slPC;
};

// Grows a thread's stack; the memory error is raised in the reading state,
// not in the thread (which has nowhere to unwind to).
void GrowStack(SPersistReader &pr, lua_State *L1, INDEX ctSlots) {
  if (L1->stack_last - L1->stack >= ctSlots) return;
  // The reallocation may move the stack, so pointers into it are kept as offsets and rebuilt
  // afterwards, in the same base, function, top order.
  const ptrdiff_t iTop = L1->top - L1->stack, iBase = L1->base - L1->stack;
  std::vector<ptrdiff_t> aiFrames;
  for (CallInfo *ci = L1->base_ci; ci <= L1->ci; ci++) {
    aiFrames.push_back(ci->base - L1->stack);
    aiFrames.push_back(ci->func - L1->stack);
    aiFrames.push_back(ci->top - L1->stack);
  }
  const int ctReal = ctSlots + 1 + EXTRA_STACK;
  luaM_reallocvector(pr.pr_L, L1->stack, L1->stacksize, ctReal, TValue);
  // The new slots hold garbage until set to nil, and the collector may look at them.
  for (int i = L1->stacksize; i < ctReal; i++) setnilvalue(L1->stack + i);
  L1->stacksize = ctReal;
  L1->stack_last = L1->stack + ctSlots;
  L1->top = L1->stack + iTop;
  L1->base = L1->stack + iBase;
  size_t i = 0;
  for (CallInfo *ci = L1->base_ci; ci <= L1->ci; ci++) {
    ci->base = L1->stack + aiFrames[i++];
    ci->func = L1->stack + aiFrames[i++];
    ci->top = L1->stack + aiFrames[i++];
  }
}

// Whether an index of the code is an instruction (not the count word that
// follows a SETLIST whose count did not fit).
BOOL IsInstructionStart(const Proto *p, INDEX iPC) {
  // Walks from the start, because a count word cannot be told from an instruction by itself. With
  // such a SETLIST at 3, the walk goes from 3 to 5, so asking for 4 gives FALSE.
  for (INDEX i = 0; i < p->sizecode; i++) {
    if (i == iPC) return TRUE;
    if (i > iPC) return FALSE;
    if (GET_OPCODE(p->code[i]) == OP_SETLIST && GETARG_C(p->code[i]) == 0) i++;
  }
  return FALSE;
}

// Whether an instruction takes its count from the stack top.
BOOL ReadsTop(Instruction i) {
  const OpCode op = GET_OPCODE(i);
  return (op == OP_CALL || op == OP_TAILCALL || op == OP_RETURN || op == OP_SETLIST) && GETARG_B(i) == 0;
}

// Checks the base frame, then each further frame against its neighbours. The thread's slots must
// be filled in already, since the functions are looked up there. Any mismatch raises through Fail.
void CheckFrames(SPersistReader &pr, lua_State *L1, const std::vector<SFrameRecord> &afr, UBYTE ubStatus,
                 SLONG slTop) {
  const INDEX ctFrames = (INDEX)afr.size();
  if (ubStatus == 0 ? ctFrames != 1 : ctFrames < 2) pr.Fail("a thread's frames do not fit its status");
  // Bounds the frame tops, and with them how far the stack is grown when the frames are installed.
  const SLONG slLimit = slTop + MAXSTACK + LUA_MINSTACK;
  const SFrameRecord &frBase = afr[0];
  if (frBase.fr_slFunction != 0 || frBase.fr_slBase != 1 || frBase.fr_slTop < 1 || frBase.fr_slTop > slLimit) {
    pr.Fail("a thread's base frame is misplaced");
  }
  for (INDEX i = 1; i < ctFrames; i++) {
    const SFrameRecord &fr = afr[i];
    const SFrameRecord &frBelow = afr[i - 1];
    const BOOL bTop = i == ctFrames - 1;
    // The function must sit inside the caller's frame and below the thread's top, so the lookup
    // that follows reads a slot that came from the stream.
    if (fr.fr_slFunction < frBelow.fr_slBase || fr.fr_slFunction >= frBelow.fr_slTop || fr.fr_slFunction >= slTop ||
        fr.fr_slBase <= fr.fr_slFunction || fr.fr_slTop < fr.fr_slBase || fr.fr_slTop > slLimit) {
      pr.Fail("a frame lies outside its thread's stack");
    }
    if (i == 1 && fr.fr_slResults != LUA_MULTRET) pr.Fail("a coroutine's first frame expects a count of results");
    const TValue *pvFunction = L1->stack + fr.fr_slFunction;
    if (!ttisfunction(pvFunction)) pr.Fail("a frame's function is not a function");
    if (clvalue(pvFunction)->c.isC) {
      // A C function may only be topmost, with a Lua frame between it and the base frame. Its
      // stored PC is not checked, as installing replaces it with null.
      if (!bTop || i < 2 || fr.fr_slBase != fr.fr_slFunction + 1) pr.Fail("a C function's frame is not a yield");
      continue;
    }
    const Proto *p = clvalue(pvFunction)->l.p;
    // A vararg function's base lies above the arguments passed. With the function in slot 3 and
    // two parameters, the base is at least 6; without varargs it would be exactly 4.
    if (p->is_vararg ? fr.fr_slBase < fr.fr_slFunction + 1 + p->numparams : fr.fr_slBase != fr.fr_slFunction + 1) {
      pr.Fail("a frame's base does not fit its function");
    }
    if (fr.fr_slTop != fr.fr_slBase + p->maxstacksize) pr.Fail("a frame's stack does not fit its function");
    if (fr.fr_slPC < 0 || fr.fr_slPC >= p->sizecode) pr.Fail("a frame's saved instruction is past its function's code");
    if (bTop) {
      // Stopped inside a hook, before the instruction at the saved one.
      if (!IsInstructionStart(p, fr.fr_slPC)) pr.Fail("a frame's saved instruction is not an instruction");
      const Instruction ins = p->code[fr.fr_slPC];
      // The count is worked out from the top, so it would turn negative if the top were too low.
      // With base 4 and A 3, a CALL needs a top of at least 8, for the function's own slot, while
      // a RETURN of nothing can do with 7.
      if (ReadsTop(ins) && slTop < fr.fr_slBase + (SLONG)GETARG_A(ins) + (GET_OPCODE(ins) == OP_RETURN ? 0 : 1)) {
        pr.Fail("a thread's top is below its values");
      }
      continue;
    }
    // Suspended right after calling the frame above.
    const SFrameRecord &frAbove = afr[i + 1];
    // The saved PC points past the call: 8 means that the call is at 7.
    if (fr.fr_slPC < 1 || !IsInstructionStart(p, fr.fr_slPC - 1)) pr.Fail("a frame is not suspended in a call");
    const Instruction ins = p->code[fr.fr_slPC - 1];
    // A tail call between Lua functions reuses the caller's frame, so a caller still stopped at
    // one is accepted only directly beneath the topmost frame.
    const BOOL bTailCall = GET_OPCODE(ins) == OP_TAILCALL && i + 1 == ctFrames - 1;
    if (GET_OPCODE(ins) != OP_CALL && !bTailCall) pr.Fail("a frame is not suspended in a call");
    // C holds the result count plus one, and 0 means as many as there are: C of 3 expects 2
    // results.
    const SLONG slResults = bTailCall || GETARG_C(ins) == 0 ? LUA_MULTRET : (SLONG)GETARG_C(ins) - 1;
    if (frAbove.fr_slFunction != fr.fr_slBase + (SLONG)GETARG_A(ins) || frAbove.fr_slResults != slResults) {
      pr.Fail("a frame does not continue the call below it");
    }
  }
}

}  // namespace

// Reads the fields in the order WriteThread writes them. Slot values go straight into L1, while
// the frames and open upvalues wait in vectors until the checks have passed.
void scrReadThreadBody(SPersistReader &pr, lua_State *L1) {
  lua_State *L = pr.pr_L;
  // The shortest value record, a nil or a reference, is two four-byte integers; a frame below is
  // five.
  const INDEX ctSlots = pr.Count(8, "a thread's stack size");
  if (ctSlots < 1) pr.Fail("a thread has no base slot");
  GrowStack(pr, L1, ctSlots + LUA_MINSTACK);
  for (INDEX i = 0; i < ctSlots; i++) {
    scrReadLuaValue(pr, "a stack slot");
    setobj2s(L1, L1->stack + i, L->top - 1);
    // Raised as each slot is filled, so that a collection during the next record marks the values
    // stored so far.
    if (L1->top <= L1->stack + i) L1->top = L1->stack + i + 1;
    lua_pop(L, 1);
  }
  const INDEX ctFrames = pr.Count(20, "a thread's frame count");
  if (ctFrames < 1 || ctFrames > LUAI_MAXCALLS) pr.Fail("a thread's frame count");
  std::vector<SFrameRecord> afr((size_t)ctFrames);
  for (SFrameRecord &fr : afr) {
    fr.fr_slBase = pr.Int();
    fr.fr_slFunction = pr.Int();
    fr.fr_slTop = pr.Int();
    fr.fr_slResults = pr.Int();
    fr.fr_slPC = pr.Int();
  }
  const UBYTE ubStatus = pr.Byte();
  const SLONG slBase = pr.Int();
  const SLONG slTop = pr.Int();
  const SLONG slErrorHandler = pr.Int();
  std::vector<std::pair<UpVal *, SLONG>> aOpen;
  for (;;) {
    Proto *pNone = nullptr;
    const INDEX iKind = scrReadRecord(pr, &pNone);
    if (iKind == LUA_TNIL) {
      lua_pop(L, 1);
      break;
    }
    if (iKind != SCR_KIND_UPVALUE) pr.Fail("an open upvalue is not an upvalue");
    // An upvalue arrives in a box, a closure whose first upvalue is the one read.
    UpVal *puv = clvalue(L->top - 1)->l.upvals[0];
    lua_pop(L, 1);
    aOpen.emplace_back(puv, pr.Int());
  }

  if (ubStatus != 0 && ubStatus != LUA_YIELD) pr.Fail("a thread is neither suspended nor idle");
  if (slTop != ctSlots) pr.Fail("a thread's top is not the end of its stack");
  CheckFrames(pr, L1, afr, ubStatus, slTop);
  // The base may lie above the frame's own, because lua_yield moves it up to the first yielded
  // value: with a top of 10 and 2 values yielded it is 8.
  const SLONG slBaseMin = ubStatus == 0 ? 1 : afr.back().fr_slBase;
  if (slBase < slBaseMin || slBase > slTop || (ubStatus == 0 && slBase != 1)) pr.Fail("a thread's base lies outside its frame");
  if (slErrorHandler < 0 || slErrorHandler >= slTop) pr.Fail("a thread's error handler lies outside its stack");
  // Lua searches and closes a thread's open upvalues from the highest slot down, so the order
  // matters. Slots 9, 6, 6 fail at the second 6.
  SLONG slPrevious = slTop;
  for (const auto &open : aOpen) {
    if (open.second < 0 || open.second >= slPrevious) pr.Fail("open upvalues are not distinct slots in decreasing order");
    slPrevious = open.second;
    // The set is shared by the threads of the stream, so two threads cannot claim one upvalue
    // either.
    if (!pr.pr_setOpen.insert(open.first).second) pr.Fail("an upvalue is open twice");
  }

  // Install the frames.
  SLONG slHighest = slTop;
  for (const SFrameRecord &fr : afr) slHighest = fr.fr_slTop > slHighest ? fr.fr_slTop : slHighest;
  // Frame tops may lie above the last stored slot. Growing comes before the frames are turned into
  // pointers, which a later move would leave dangling.
  GrowStack(pr, L1, slHighest + LUA_MINSTACK);
  const int ctCalls = ctFrames * 2 > BASIC_CI_SIZE ? ctFrames * 2 : BASIC_CI_SIZE;
  if (ctCalls > L1->size_ci) {
    const ptrdiff_t iCurrent = L1->ci - L1->base_ci;
    luaM_reallocvector(L, L1->base_ci, L1->size_ci, ctCalls, CallInfo);
    L1->size_ci = ctCalls;
    L1->ci = L1->base_ci + iCurrent;
    L1->end_ci = L1->base_ci + ctCalls - 1;
  }
  for (INDEX i = 0; i < ctFrames; i++) {
    const SFrameRecord &fr = afr[i];
    CallInfo *ci = L1->base_ci + i;
    ci->base = L1->stack + fr.fr_slBase;
    ci->func = L1->stack + fr.fr_slFunction;
    ci->top = L1->stack + fr.fr_slTop;
    ci->nresults = fr.fr_slResults;
    ci->tailcalls = 0;
    // The index test comes first because the base frame's slot need not hold a function.
    ci->savedpc = i > 0 && !clvalue(ci->func)->c.isC ? clvalue(ci->func)->l.p->code + fr.fr_slPC : nullptr;
    L1->ci = ci;
  }
  // The running frame's PC is taken from the state and not from its CallInfo, as WriteThread does
  // too.
  L1->savedpc = L1->ci->savedpc;
  L1->status = ubStatus;
  L1->base = L1->stack + slBase;
  L1->top = L1->stack + slTop;
  // Lua keeps the handler as a byte offset, where 0 means none.
  L1->errfunc = (ptrdiff_t)slErrorHandler * (ptrdiff_t)sizeof(TValue);
  // Queued with a slot number, so the stack may still move before the upvalue is opened.
  for (const auto &open : aOpen) pr.pr_apouOpen.push_back({open.first, L1, open.second});
}

// Works in two passes: the first unlinks the upvalues from the collector's list, the second links
// them to their threads. Both lists use the same next field, so clearing it earlier would cut the
// collector's list short.
void scrOpenPendingUpvalues(SPersistReader &pr) {
  if (pr.pr_apouOpen.empty()) return;
  global_State *g = G(pr.pr_L);
  std::unordered_set<GCObject *> setOpen;
  for (const SPendingOpenUpvalue &pou : pr.pr_apouOpen) setOpen.insert(obj2gco(pou.pou_puv));
  // Out of the collector's list of ordinary objects; open upvalues are
  // reached through their threads.
  for (GCObject **ppgc = &g->rootgc; *ppgc != nullptr;) {
    GCObject *pgc = *ppgc;
    if (setOpen.count(pgc) == 0) {
      ppgc = &pgc->gch.next;
      continue;
    }
    *ppgc = pgc->gch.next;
    // A sweep in progress may be holding the link inside the removed object; it goes on from the
    // link before it.
    if (g->sweepgc == &pgc->gch.next) g->sweepgc = ppgc;
  }
  std::unordered_map<lua_State *, GCObject **> mapTails;
  for (const SPendingOpenUpvalue &pou : pr.pr_apouOpen) {
    lua_State *L1 = pou.pou_pThread;
    UpVal *puv = pou.pou_puv;
    auto it = mapTails.find(L1);
    // Appending at the tail keeps each thread's decreasing order, even when the queue switches
    // between threads.
    GCObject **ppgcTail = it != mapTails.end() ? it->second : &L1->openupval;
    puv->v = L1->stack + pou.pou_iSlot;
    // Gives it the current white in place of its old colour, since the collector expects no open
    // upvalue to be black.
    puv->marked = (lu_byte)((puv->marked & ~(bitmask(BLACKBIT) | WHITEBITS)) | luaC_white(g));
    puv->next = nullptr;
    *ppgcTail = obj2gco(puv);
    mapTails[L1] = &puv->next;
    // These links share storage with a closed upvalue's own value, so v must point at the stack
    // slot by now.
    puv->u.l.prev = &g->uvhead;
    puv->u.l.next = g->uvhead.u.l.next;
    puv->u.l.next->u.l.prev = puv;
    g->uvhead.u.l.next = puv;
  }
}
