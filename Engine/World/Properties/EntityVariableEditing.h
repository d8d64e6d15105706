#pragma once
// What the script and macro edit interfaces share about a properties
// object's variable list: looking a name up, the name for a dragged value,
// the class a variable refers to and whether it refers to a selection. The
// expected class (CEntityProperties for scripts, CBaseProperties for macros)
// decides which handle values count as references.
//
//   IDENT id = evaMakeVariableName(aepv, vntDragged, mdTypeOf<CEntityProperties>());
//   // "BigDoor" for "Big Door"; "BigDoor_01" when another object has it

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/World/Properties/EntityVariables.h"
#include <functional>

class CDataType;
class CObject;

typedef CStaticStackArray<CEntityPropertyVariable> CEntityVariableList;

// The entry of that name, or null.
CEntityPropertyVariable *evaFindVariable(CEntityVariableList &aepv, const IDENT &idName);
// The entry of that name, appended with a void value and no declared type
// when there is none.
CEntityPropertyVariable &evaObtainVariable(CEntityVariableList &aepv, const IDENT &idName);
// The live properties object the handle names when it is of the expected
// class, else null.
CEntityProperties *evaReferredProperties(const CMetaHandle &mh, CDataType *pdtExpected);
// A name for a new variable holding the value: "Group_01" to "Group_99"
// for a group, the referred object's name without blanks (numbered "_01"
// to "_99" when another object's variable has it); else the empty name.
IDENT evaMakeVariableName(CEntityVariableList &aepv, const CVariant &vnt, CDataType *pdtExpected);
// The class of what the variable refers to (the most derived class common
// to a group's members), else its declared type; null for plain values and
// for no variable.
CDataType *evaGetVariableType(CEntityVariableList &aepv, const IDENT &idName, CDataType *pdtExpected);
// Whether the variable refers to an object (or a group member) that the
// answer calls selected.
BOOL evaIsVariableSelected(CEntityVariableList &aepv, const IDENT &idName, CDataType *pdtExpected,
                           const std::function<BOOL(CObject *)> &fnIsSelected);
