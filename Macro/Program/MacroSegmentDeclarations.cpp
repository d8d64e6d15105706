// The bases of the macro segments as the reflection sees them.

#include "Macro/Program/MacroStatement.h"
#include "Macro/Program/MacroExpression.h"
#include "Engine/Reflection/Declare/Declare.h"

// The identifier is declared once on the common base, so statements and expressions both carry it
// through their Base links.
static constexpr SDeclMember _admCodeSegment[] = {
  MD_MEMBER(CMacroCodeSegment, mcs_iID, "INDEX"),
};
// The parent pointer leads back up the tree. Kept out of saving and copying, it can't tie a copied
// statement to the tree it came from.
static constexpr SDeclMember _admStatement[] = {
  MD_MEMBER(CMacroStatement, ms_pmsParent, mdByIndex(0)).Flags(MDF_NOTSAVEDORCOPIED),
};

// Record 0 must stay first, since ms_pmsParent finds its pointer type by that index.
static constexpr SDeclRecord _adrMacroSegments[] = {
  mdPointerType(0, "CMacroStatement*", "CMacroStatement"),
  mdStruct<CMacroCodeSegment>("CMacroCodeSegment").Display("ERROR").Members(_admCodeSegment),
  mdStruct<CMacroStatement>("CMacroStatement").Base("CMacroCodeSegment").Display("ERROR").Members(_admStatement),
  mdStruct<CMacroExpression>("CMacroExpression").Base("CMacroCodeSegment"),
  mdStruct<CBoolMacroExpression>("CBoolMacroExpression").Base("CMacroExpression"),
  mdStruct<CObjectExpression>("CObjectExpression").Base("CMacroExpression"),
};
MD_DECLARE_BLOCK("Engine", "Macro/Segments", _adrMacroSegments);
