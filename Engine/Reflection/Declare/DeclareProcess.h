#pragma once
// The declaration interpreter: runs the records of one block, creating data
// types and passing global records on to the global registry. Types are only
// declared here; mdUpdateDataTypes (TypeCheck.h) checks them later, so a
// name that no type has is accepted now and reported then.
//
// Main thread only; not re-entrant (one block table serves the block that
// runs).

#include "Engine/Base/Types.h"
#include "Engine/Reflection/Declare/DeclareData.h"
#include "Engine/Reflection/Types/DataTypeLink.h"

class CDataType;
class CDataType_Struct;
class CDataType_Hint;

// Runs one block. A null block trips the code guard; an unknown record type
// or kind is logged and abandons the rest of the block (the types made
// before stay registered).
void mdProcessDeclarations(const SDeclBlock *pdb);

// One data type record. False (after logging) for a kind that is not
// declarable, which ends the block.
BOOL mdDeclareDataType(const SDeclDataType &ddt);

// Readers of one kind each; each returns the type that the record left in
// use (for pointer-like kinds possibly an earlier type of the same name).
CDataType *mdDeclareValueFieldType(const SDeclDataType &ddt);
CDataType *mdDeclarePointerType(const SDeclDataType &ddt);
CDataType *mdDeclareReferenceType(const SDeclDataType &ddt);
CDataType *mdDeclareArrayType(const SDeclDataType &ddt);
CDataType *mdDeclareStructType(const SDeclDataType &ddt);
CDataType *mdDeclareStaticArrayType(const SDeclDataType &ddt);
CDataType *mdDeclareStaticStackArrayType(const SDeclDataType &ddt);
CDataType *mdDeclareDynamicContainerType(const SDeclDataType &ddt);
CDataType *mdDeclareFunctionType(const SDeclDataType &ddt);
CDataType *mdDeclareSmartPointerType(const SDeclDataType &ddt);
CDataType *mdDeclareHandleType(const SDeclDataType &ddt);
CDataType *mdDeclareTypedefType(const SDeclDataType &ddt);

// Reading steps shared by the readers.
// A link by name stays unbound; a link by index takes the type the block
// stored there (an index that holds none gives the empty link and trips the
// code guard).
SDataTypeLink mdReadTypeLink(const SDeclTypeLink &dtl);
// A hint list as an owned array charged to the hint statistics (null for 0).
void mdReadHints(const SDeclList<SDeclHint> &adh, INDEX &ctHints, CDataType_Hint *&ahntHints);
void mdReadStructMembers(const SDeclDataType &ddt, CDataType_Struct &dts);
void mdReadStructMethods(const SDeclDataType &ddt, CDataType_Struct &dts);
void mdReadStructOperations(const SDeclDataType &ddt, CDataType_Struct &dts);
// Stores a type at a block index; a negative index (or one no block could
// have) trips the code guard and stores nothing.
void mdSetBlockType(INDEX iIndex, CDataType *pdt);
// Registers a new pointer-like type, or deletes it and gives the registered
// type of the same name.
CDataType *mdRegisterOrReuseDataType(CDataType *pdt);

// The block table's count (0 between blocks).
INDEX mdGetBlockTypeCount(void);
