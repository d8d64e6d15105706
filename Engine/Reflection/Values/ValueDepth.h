#pragma once
// The nesting guard of the value walks: values nested deeper than
// MD_MAXVALUEDEPTH fail instead of exhausting the stack, and a read fails
// once its file has visited more values than its size can hold.

#include "Engine/Base/Types.h"

class CExceptionContext;

class CValueDepthGuard {
public:
  // Fails the context (through the reader's error path when reading) once
  // the thread's nesting passes the limit.
  CValueDepthGuard(CExceptionContext &ec, BOOL bReading);
  ~CValueDepthGuard();
  CValueDepthGuard(const CValueDepthGuard &) = delete;
  CValueDepthGuard &operator=(const CValueDepthGuard &) = delete;
};
