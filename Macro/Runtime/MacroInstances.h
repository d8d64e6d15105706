#pragma once
// Run-time state that statements and expressions keep per thread, under
// their segment identifier: one program is run by many threads at once, so
// nothing of a run lives in the program's tree.
//
//   BOOL bCreated;
//   auto *psi = static_cast<CMacroStatementForeachInstance *>(macCreateStatementInstance(this, bCreated));

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Reflection/Variant/Variant.h"

class CMacroStatement;

class CMacroStatementInstance : public CObject {
public:
  INDEX msi_iID = -1;  // the identifier of the statement it belongs to
  CDataType *mdGetDataType(void) const override = 0;
};

class CMacroStatementForeachInstance : public CMacroStatementInstance {
public:
  CVariant msi_vntGroupVar;  // copy of the array being iterated
  INDEX msi_iCurrent = -1;   // position, -1 before the first element
  CDataType *mdGetDataType(void) const override;
};

// The base of the per-thread state of stateful expressions (the classes
// derived from it belong to the expressions).
class CMacroExpressionInstance : public CObject {
public:
  INDEX mei_iID = -1;  // the identifier of the expression it belongs to
  CDataType *mdGetDataType(void) const override = 0;
};

// The statement's instance in the current thread, made on first use (the
// class is the statement's class name followed by "Instance"); bCreated
// tells whether it was made now. Null, with a warning, when the class
// cannot be found or made; null (code guard) for a statement without
// identifier or outside a thread.
CMacroStatementInstance *macCreateStatementInstance(CMacroStatement *pms, BOOL &bCreated);
// Deletes the current thread's instance of the statement, if any.
void macReleaseStatementInstance(CMacroStatement *pms);
