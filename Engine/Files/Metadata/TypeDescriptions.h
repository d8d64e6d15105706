#pragma once
// Descriptions of data types in metadata files: a file stores the layout of
// every type whose values it holds, so that values written with an older
// layout read into the current declarations. Reading makes a stored
// description (type flag DTF_FROMFILE) linked to the current type of the
// same name; resolving and checking mark the descriptions whose layout is the
// current one (DTF_PLAIN) and refuse changes whose format was not raised.
//
//   mdReadDataTypeDescriptions_t(ec);    // once per "DataType" chunk
//   mdResolveDataTypeLinks_t(ec);
//   mdCheckDataTypes_t(ec);

#include "Engine/Base/Types.h"

class CExceptionContext;
class CDataType;
class CObjectGraphContext;

// The largest member count of a stored struct.
#define MD_MAXSTOREDMEMBERS 64000

// Writes one "DataType" chunk for a type of the context through its writer.
void mdWriteDataTypeDescriptions_t(CExceptionContext &ec, CDataType *pdt, CObjectGraphContext *pogc);
// Reads one "DataType" chunk, makes the description, links it to its current
// type and registers it at its index.
void mdReadDataTypeDescriptions_t(CExceptionContext &ec);
// Replaces the stored type indices of every description by the table's
// types and sets the identical-layout bits they may inherit; a description
// that holds itself by value fails with "Invalid recursive data type %1".
void mdResolveDataTypeLinks_t(CExceptionContext &ec);
// Drops the links of descriptions never resolved (a read that failed).
void mdForgetTypeLinks(void);
// Checks every description of the file against its current type.
void mdCheckDataTypes_t(CExceptionContext &ec);
void mdCheckDataType_t(CExceptionContext &ec, CDataType *pdt);
void mdCheckArrayType_t(CExceptionContext &ec, CDataType *pdt);
void mdCheckStructType_t(CExceptionContext &ec, CDataType *pdt);
// Reports a layout difference: a newer stored format and an unchanged format
// fail the read; an older one is converted.
void mdCheckDataTypeFormat(CDataType *pdtStored, CExceptionContext &ec, CDataType *pdtCurrent);

// Whether a value stored under the source type (a file's type, standing for
// its current twin; a current type stands for itself) can be read into the
// target type: the same type; any two enumerations; a stored BOOL into an
// enumeration of its size; referring types whose source class derives from
// the target class, level by level; containers of one kind by their
// elements; a string into a translatable string; the answer of the target's
// own conversion test; aliases by what they name. A missing type trips the
// code guard and is not compatible.
BOOL mdAreTypesCompatible(CDataType *pdtTarget, CDataType *pdtSource);
