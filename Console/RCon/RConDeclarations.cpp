// The remote console's reflected types: sessions, observers, the input line
// and its completion state and command lists can be made by class
// name, and arrays of them are built through their types' operations.

#include "Console/RCon/RConCommandHistory.h"
#include "Console/RCon/RConInputLine.h"
#include "Console/RCon/RConInputObservers.h"
#include "Console/RCon/RConSession.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

// A member's type is given as text, so a field that changes its type needs its string changed here
// too.
constexpr SDeclMember _admRConInputLine[] = {
  MD_MEMBER(CRConInputLine, rcil_iCursor, "INDEX"),
  MD_MEMBER(CRConInputLine, rcil_strText, "CString"),
  MD_MEMBER(CRConInputLine, rcil_iSavedCursor, "INDEX"),
  MD_MEMBER(CRConInputLine, rcil_strSavedText, "CString"),
};
// rcac_ncWalk is not listed, so the members show the saved line but not where the completion
// stands.
constexpr SDeclMember _admRConAutoComplete[] = {
  MD_MEMBER(CRConAutoComplete, rcac_bReset, "BOOL"),
  MD_MEMBER(CRConAutoComplete, rcac_ctSuspend, "INDEX"),
  MD_MEMBER(CRConAutoComplete, rcac_iSavedCursor, "INDEX"),
  MD_MEMBER(CRConAutoComplete, rcac_strSavedText, "CString"),
};
// Only the limit is listed; code that goes through the members does not meet the commands
// themselves.
constexpr SDeclMember _admRConCommandList[] = {
  MD_MEMBER(CRConCommandList, rccl_ctMaxCount, "INDEX"),
};
// rcch_rcclList is given by its class name, which has its own record in the table below.
constexpr SDeclMember _admRConCommandHistory[] = {
  MD_MEMBER(CRConCommandHistory, rcch_bReset, "BOOL"),
  MD_MEMBER(CRConCommandHistory, rcch_ctSuspend, "INDEX"),
  MD_MEMBER(CRConCommandHistory, rcch_iPosition, "INDEX"),
  MD_MEMBER(CRConCommandHistory, rcch_strPrefix, "CString"),
  MD_MEMBER(CRConCommandHistory, rcch_rcclList, "CRConCommandList"),
};

// CRConInputWrapper and CRConClientRegistry create and delete their objects through mdTypeOf of
// classes listed here, so a record has to stay as long as such code uses its class. The Base names
// repeat the C++ inheritance of the observers.
constexpr SDeclRecord _adrRConTypes[] = {
  mdStruct<CRConInputLine>("CRConInputLine").Members(_admRConInputLine),
  mdStruct<CRConAutoComplete>("CRConAutoComplete").Members(_admRConAutoComplete),
  mdStruct<CRConInputWrapper>("CRConInputWrapper"),
  mdStruct<CRConCommandList>("CRConCommandList").Members(_admRConCommandList),
  mdStruct<CRConCommandHistory>("CRConCommandHistory").Members(_admRConCommandHistory),
  mdStruct<CRConSession>("CRConSession"),
  mdStruct<CRCInputObserver>("CRCInputObserver"),
  mdStruct<CRCSessionInputObserver>("CRCSessionInputObserver").Base("CRCInputObserver"),
  mdStruct<CRCTelnetInputObserver>("CRCTelnetInputObserver").Base("CRCInputObserver"),
};

}  // namespace

MD_DECLARE_BLOCK("Core", "Console/RCon/RConTypes", _adrRConTypes);
