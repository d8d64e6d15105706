#pragma once
// What completion offers: the declared globals that are console variables or
// global functions, the roots of member paths, and the members and member
// functions of a type. Names from the input are compared as text and never
// made identifiers (those are kept for the whole run).

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include <vector>

class CDataType;
class CDataType_Struct;
class CDataType_StructMember;
class CDeclaredGlobal;

// Whether a declared global is offered: a console variable, or a global
// function (methods and functions of a namespace, named with "::", are not).
BOOL conIsCompletionGlobal(const CDeclaredGlobal *pdg);
BOOL conIsFunctionGlobal(const CDeclaredGlobal *pdg);
// The name a global is offered under: with "()" for a function.
CString conOfferedName(const CDeclaredGlobal &dg);

// The console variable of that name, else of that alias; null when none.
const CDeclaredGlobal *conFindPathRoot(const char *strName);
// The struct type a path resolves to: the last component of the list is the
// root (conFindPathRoot) of a structure or class type; each component before
// it, from the end down to index ctSkip, names a member (case ignored) of
// the type so far, whose type is the next. Null when a step fails.
CDataType_Struct *conResolvePathType(const CStaticStackArray<CString> &astrComponents, INDEX ctSkip);

// The members and member functions of a type, bases first, each in
// declaration order.
class CTypeEntries {
public:
  std::vector<const CDataType_StructMember *> te_apstmMembers;
  std::vector<const CDataType *> te_apdtFunctions;

  explicit CTypeEntries(const CDataType_Struct &dts);
  INDEX MemberCount(void) const { return (INDEX)te_apstmMembers.size(); }
  INDEX FunctionCount(void) const { return (INDEX)te_apdtFunctions.size(); }
  const char *MemberName(INDEX i) const;
  const char *FunctionName(INDEX i) const;
};
