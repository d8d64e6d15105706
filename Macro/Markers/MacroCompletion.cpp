// Completion lists of the source markers, built from the reflection.

#include "Macro/Markers/MacroSourceMarkers.h"
#include "Macro/Program/MacroProgram.h"
#include "Macro/Program/MacroCodeSegment.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"

static void AddItem(CMacroCompletionList &amci, const CString &strDisplay, const CString &strInsert, const IDENT &idIcon) {
  CMacroCompletionItem &mci = amci.Push();
  mci.mci_strDisplay = strDisplay;
  mci.mci_strInsert = strInsert;
  mci.mci_idIcon = idIcon;
}

// Typedefs are resolved first, so an alias of a class counts as the class. Anything else gives
// null, on which the callers' loops over base classes end without a step.
static CDataType_Struct *AsClass(CDataType *pdt) {
  pdt = mdSkipTypedefs(pdt);
  return (pdt != nullptr && pdt->IsStruct()) ? static_cast<CDataType_Struct *>(pdt) : nullptr;
}

// Adds to the list without emptying it; a null base adds nothing.
void macListTemplates(CDataType *pdtBase, CMacroCompletionList &amci) {
  amci.SetAllocationStep(16);
  if (pdtBase == nullptr) return;
  // The classes are collected under the metadata lock; their temporary
  // objects are made after it is released.
  CStaticStackArray<CDataType_Struct *> apdt;
  {
    CSyncLock sl(mdGetMetadataLock());
    // This is a reference to the shared list and not a copy, so it may be walked only while the
    // lock is held.
    CStaticStackArray<CDataType *> &apdtAll = mdGetDataTypeList();
    for (INDEX i = 0; i < apdtAll.Count(); i++) {
      CDataType *pdt = apdtAll[i];
      // Abstract classes are left out because an object of each segment class is created below.
      if (pdt == nullptr || !pdt->IsStruct() || (pdt->dt_ulFlags & DTF_ABSTRACT)) continue;
      if (!mdIsDerivedFrom(pdt, pdtBase)) continue;
      apdt.Push(static_cast<CDataType_Struct *>(pdt));
    }
  }
  CDataType *pdtSegment = mdTypeOf<CMacroCodeSegment>();
  for (INDEX i = 0; i < apdt.Count(); i++) {
    CDataType_Struct *pdts = apdt[i];
    // The display name is the declared one, else what a segment of the
    // class answers from mdGetName.
    CString strDisplay(pdts->dtst_idDisplayName.GetName());
    CString strInsert;
    if (pdtSegment != nullptr && mdIsDerivedFrom(pdts, pdtSegment)) {
      CMetaPointer mp;
      mdCreateObjectOfType(mp, pdts);
      if (mp.mp_pvObject != nullptr) {
        // A cast from void * adjusts nothing, so this relies on the CMacroCodeSegment part lying
        // at the very start of the created object.
        CMacroCodeSegment *pmcs = static_cast<CMacroCodeSegment *>(mp.mp_pvObject);
        if (strDisplay.IsEmpty()) strDisplay = pmcs->mdGetName();
        strInsert = pmcs->GetTemplateText();
        // The object exists only to answer the two virtual calls. Both answers are held in local
        // strings by now, so it can go before the next class is tried.
        mdDeleteObject(pdts, mp.mp_pvObject);
      }
    }
    if (strDisplay.IsEmpty()) continue;
    // A class with the display name "Wait" and no template text inserts "Wait". One without any
    // name was skipped above, so no blank entry reaches the list.
    if (strInsert.IsEmpty()) strInsert = strDisplay;
    AddItem(amci, strDisplay, strInsert, IDENT());
  }
}

void macListObjectCompletions(CMacroSource &msrc, CMacroCompletionList &amci) {
  amci.SetAllocationStep(16);
  AddItem(amci, "This", "This", IDENT());
  AddItem(amci, "NULL", "NULL", IDENT());
  // The hinted variables are read from the source at the time of the request and follow the two
  // fixed words in their stored order.
  for (INDEX i = 0; i < msrc.msrc_ahvHintedVars.Count(); i++) {
    const CString &strName = msrc.msrc_ahvHintedVars[i].mhv_strName;
    AddItem(amci, strName, strName, IDENT());
  }
}

void macListEventCompletions(CDataType *pdtClass, CMacroCompletionList &amci) {
  amci.SetAllocationStep(16);
  CDataType_Struct *pdts = AsClass(pdtClass);
  // Only the class asked for must be concrete; the walk below also takes events from abstract
  // bases.
  if (pdts == nullptr || (pdts->dt_ulFlags & DTF_ABSTRACT)) return;
  for (; pdts != nullptr; pdts = pdts->GetBaseStruct()) {
    for (INDEX i = 0; i < pdts->dtst_ctHints; i++) {
      const CDataType_Hint &hnt = pdts->dtst_ahntHints[i];
      // A class declares an event as a hint named "Event", in any letter case, whose value is the
      // event's name. An event named by both a class and its base is listed twice.
      if (strCompareNoCase(hnt.hnt_strName.ConstData(), "Event") != 0) continue;
      AddItem(amci, hnt.hnt_strValue, hnt.hnt_strValue, IDENT());
    }
  }
}

void macListMemberFunctions(CDataType *pdtClass, CMacroCompletionList &amci) {
  amci.SetAllocationStep(16);
  for (CDataType_Struct *pdts = AsClass(pdtClass); pdts != nullptr; pdts = pdts->GetBaseStruct()) {
    for (INDEX iMethod = 0; iMethod < pdts->dtst_ctMethods; iMethod++) {
      CDataType *pdt = pdts->dtst_adtlMethods[iMethod].GetDataType();
      if (pdt == nullptr || pdt->dt_slKind != DTK_FUNCTION) continue;
      // One of the two flags is enough; a function with neither is not offered.
      if ((pdt->dt_ulFlags & (DTF_WORLDDATA | DTF_LATENT)) == 0) continue;
      const CDataType_Function *pdtf = static_cast<const CDataType_Function *>(pdt);
      // Arguments are kept last first.
      CString strDisplay = CString(pdt->GetNameText()) + "(";
      // Counting down restores the declared order. With two arguments, index 1 is written first
      // and followed by a comma, then index 0 without one. With none, the loop starts at -1 and
      // the text is "Name()".
      for (INDEX iArg = pdtf->dtfn_ctArguments - 1; iArg >= 0; iArg--) {
        const CDataType_FunctionArgument &fna = pdtf->dtfn_afnaArguments[iArg];
        strDisplay += fna.fna_dtlType.GetName().GetName();
        strDisplay += " ";
        strDisplay += fna.fna_strName.ConstData();
        if (iArg > 0) strDisplay += ", ";
      }
      strDisplay += ")";
      // A function the derived class declares hides the base's, whatever
      // parameters the base's has: the name decides.
      BOOL bListed = FALSE;
      // The walk goes from derived to base, so the derived function is already in the list.
      // Overloads within one class collapse in the same way, leaving the first. The test covers
      // the whole list, so entries left from an earlier use would hide functions too.
      for (INDEX i = 0; i < amci.Count() && !bListed; i++) {
        bListed = strCompareNoCase(amci[i].mci_strInsert.ConstData(), pdt->GetNameText()) == 0;
      }
      if (bListed) continue;
      const IDENT idIcon = (pdt->dt_ulFlags & DTF_LATENT) ? IDENT(MACRO_ICON_LATENT) : IDENT();
      // The bare name is inserted, without parentheses or arguments; the test for hidden functions
      // compares this text, so the two must stay alike.
      AddItem(amci, strDisplay, pdt->GetNameText(), idIcon);
    }
  }
}

void macListFunctionNames(CMacroProgram *pmp, CMacroCompletionList &amci) {
  amci.SetAllocationStep(16);
  if (pmp == nullptr) return;
  for (INDEX i = 0; i < pmp->mp_cmfFunctions.Count(); i++) {
    CMacroFunction *pmf = pmp->mp_cmfFunctions[i];
    // Empty slots and functions that cannot be executed are skipped; the rest keep the program's
    // order.
    if (pmf == nullptr || !pmf->IsExecutable()) continue;
    const CString strName(pmf->mf_idName.GetName());
    AddItem(amci, strName, strName, IDENT());
  }
}
