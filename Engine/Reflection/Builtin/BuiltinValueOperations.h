#pragma once
// The stream, collect and copy operations of the built-in types: 4-byte
// integers, identifiers, strings, translatable strings, meta pointers and
// meta handles, and the float colours (which also read a packed COLOR).
// Each reader runs only for the declared types it is written for; any
// other stored value is skipped with a warning.

#include "Engine/Base/Types.h"
#include "Engine/Reflection/Values/MetaValue.h"

class CDataTypeFunctions;

// Whether a type (typedefs followed, stored types through their twins) is
// the program's type: the test each reader below makes of its types.
BOOL mdIsProgramType(CDataType *pdt, CDataType *pdtWanted);

// 4-byte integers (ULONG, SLONG): one 32-bit value with an empty name.
void mdWriteIntegerValue_t(CExceptionContext &ec, CMetaValue &mv);
void mdReadIntegerValue_t(CExceptionContext &ec, CMetaValue &mv);
void mdSkipIntegerValue_t(CExceptionContext &ec, CMetaValue &mv);
// Adds the integer operations to a scalar's table.
void mdAddIntegerStreamOperations(CDataTypeFunctions *pdtf);

// IDENT: the identifier's number in the file's identifier table.
void mdWriteIdentValue_t(CExceptionContext &ec, CMetaValue &mv);
void mdReadIdentValue_t(CExceptionContext &ec, CMetaValue &mv);
void mdSkipIdentValue_t(CExceptionContext &ec, CMetaValue &mv);
void mdCollectIdentValue_t(CExceptionContext &ec, CMetaValue &mv);

// CString: one string item with an empty name.
void mdWriteStringValue_t(CExceptionContext &ec, CMetaValue &mv);
void mdReadStringValue_t(CExceptionContext &ec, CMetaValue &mv);
void mdSkipStringValue_t(CExceptionContext &ec, CMetaValue &mv);
void mdCopyStringValue(CDataType *pdtDest, void *pvDest, CDataType *pdtSource, const void *pvSource, ULONG ulFlags);

// CMetaPointer and CMetaHandle: one object index with an empty name.
void mdWriteMetaPointerValue_t(CExceptionContext &ec, CMetaValue &mv);
void mdReadMetaPointerValue_t(CExceptionContext &ec, CMetaValue &mv);
void mdCollectMetaPointerValue_t(CExceptionContext &ec, CMetaValue &mv);
void mdCopyMetaPointerValue(CDataType *pdtDest, void *pvDest, CDataType *pdtSource, const void *pvSource, ULONG ulFlags);
void mdWriteMetaHandleValue_t(CExceptionContext &ec, CMetaValue &mv);
void mdReadMetaHandleValue_t(CExceptionContext &ec, CMetaValue &mv);
void mdCollectMetaHandleValue_t(CExceptionContext &ec, CMetaValue &mv);
void mdCopyMetaHandleValue(CDataType *pdtDest, void *pvDest, CDataType *pdtSource, const void *pvSource, ULONG ulFlags);
void mdSkipObjectIndexValue_t(CExceptionContext &ec, CMetaValue &mv);
