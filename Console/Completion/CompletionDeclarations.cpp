// The reflected choice types: made by class name, and their arrays built
// through their types' operations.

#include "Console/Completion/RConInputChoices.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

// Each entry pairs a field of CRConChoiceItem with the name of its type, so a field renamed or
// retyped in the class needs the same change here.
constexpr SDeclMember _admRConChoiceItem[] = {
  MD_MEMBER(CRConChoiceItem, rcci_strName, "CString"),
  MD_MEMBER(CRConChoiceItem, rcci_idType, "IDENT"),
  MD_MEMBER(CRConChoiceItem, rcci_strFullLine, "CString"),
  MD_MEMBER(CRConChoiceItem, rcci_iCursorOffset, "INDEX"),
  MD_MEMBER(CRConChoiceItem, rcci_bHighPriority, "BOOL"),
};
constexpr SDeclMember _admRConInputChoices[] = {
  MD_MEMBER(CRConInputChoices, rcic_arcciChoices, mdByIndex(0)),
};

// The array type must stay at index 0, because rcic_arcciChoices refers to its type by that index
// and not by name; further types go after it.
constexpr SDeclRecord _adrCompletionTypes[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<CRConChoiceItem>", "CRConChoiceItem"),
  mdStruct<CRConChoiceItem>("CRConChoiceItem").Members(_admRConChoiceItem),
  mdStruct<CRConInputChoices>("CRConInputChoices").Members(_admRConInputChoices),
};

}  // namespace

MD_DECLARE_BLOCK("Core", "Console/Completion/CompletionTypes", _adrCompletionTypes);
