#pragma once
// Remote calls of reflected entity functions. The dispatcher turns a call
// (target entity, function, arguments on a stack) into a remote-call
// message for the other side, and a received message back into a call:
//
//   CCallDispatcher &cd = netGetCallDispatcher();
//   cd.SendRemoteCall_t(ec, pen, FALSE, iFunction, as);   // as: target, arguments
//   cd.InvokeRemoteCall_t(ec, FALSE, ulTarget, iFunction, pubArgs, pubEnd);
//
// A function travels as its index among the member functions of the
// target's class and its bases, the root class's first. Arguments travel
// last declared first, each by its declared type: 32-bit integers, 16- and
// 8-bit integers, floats, identifiers and resources as the hash of their
// text, strings as a 16-bit length and their bytes, vectors, quaternions,
// placements, entity handles (the server's handle) and enumerations.
//
// It is the program's one network function caller: netGetFunctionCaller
// makes and answers it, so the executing-received-call mark is its first
// field. Main thread only.

#include "Network/NetFunctionCaller.h"
#include "Engine/Base/Text/String.h"
#include <vector>

class CDataType;
class CDataType_Function;
class CDeclaredGlobal;
class CEntity;
class CObject;
class CGenericArgStack;

class CCallDispatcher : public CNetFunctionCaller {
public:
  // Queues the call of the target's function (by script flag and index)
  // whose arguments follow the target on the stack (position 1 the first
  // argument). Nothing while a demo plays; a missing entity or function,
  // or an entity outside the network, trips the code guard. Errors are
  // left in the context.
  void SendRemoteCall_t(CExceptionContext &ec, CObject *pobTarget, BOOL bScriptCall, INDEX iFunction,
                        IArgumentStack &as);
  // The network function caller's send: the target is the stack's handle
  // at position 0, the function named as one of its class's methods.
  void SendNamedCall_t(CExceptionContext &ec, IArgumentStack &as, const IDENT &idFunction);
  // Runs a received call on the local entity of the target handle (a client
  // passes the handle already mapped to its replica). An unknown target is
  // ignored; errors are left in the context and the function does not run.
  void InvokeRemoteCall_t(CExceptionContext &ec, BOOL bScriptCall, ULONG ulTarget, INDEX iFunction,
                          const UBYTE *pubArguments, const UBYTE *pubEnd);

  // The global "Class::Function" record of the function with that index in
  // the class and its bases, or null. Script classes keep no function table
  // here: a script call names no function.
  static CDeclaredGlobal *FindFunction(CExceptionContext &ec, BOOL bScriptCall, CDataType *pdtClass, INDEX iFunction);
  // The index that names the class's method of that name (the most derived
  // class that declares it), or -1.
  static INDEX FindFunctionIndex(CDataType *pdtClass, const IDENT &idFunction);

  // The arguments of the function read from the stack (position 1 the
  // first) into their wire form, last declared first.
  static void EncodeArguments_t(CExceptionContext &ec, CDataType_Function *pdtf, const char *strFunction,
                                IArgumentStack &as, std::vector<UBYTE> &aubOut);
  // The arguments decoded from their wire form and pushed after the target,
  // in declared order. Every read is bounded by the byte count; the first
  // failure stops decoding and stays in the context.
  static void DecodeArguments_t(CExceptionContext &ec, CDataType_Function *pdtf, const char *strFunction,
                                CGenericArgStack &as, SLONG slBytes, const UBYTE *pubArguments);
};

// The program's dispatcher (the network function caller).
inline CCallDispatcher &netGetCallDispatcher(void) { return static_cast<CCallDispatcher &>(netGetFunctionCaller()); }
