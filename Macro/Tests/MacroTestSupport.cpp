/*
 * Gives the macro tests their shared setup, a short way from text to program and back, and a deep
 * comparison of two programs through reflection. A program made by mttParse belongs to the test,
 * which ends it with mttDelete, whereas the error list is shared by all parses and is cleared
 * around each test. The comparison starts at the function list and follows the type descriptions
 * through members, pointers and containers down to single values. When something differs, each
 * level on the way back puts its own place in front of strWhere, so the text reads from the
 * outside in.
 */
#include "Macro/Tests/MacroTestSupport.h"
#include "Macro/Parser/MacroProgramText.h"
#include "Macro/Program/MacroError.h"
#include "Macro/Statements/MacroStatementBlock.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Variant/Variant.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include <cstring>

void MacroTest::SetUp() {
  rttDeclareCore();
  // Declared modules outlast a single test, so the module is declared only if it is not there yet.
  if (modFindModule("Engine") == nullptr) modDeclareEngineModule("Engine");
  macClearErrors();
}

void MacroTest::TearDown() { macClearErrors(); }

CMacroProgram *mttParse(const char *strText) {
  CMacroProgram *pmp = memNewTypedObject<CMacroProgram>(mdTypeOf<CMacroProgram>());
  // The result is ignored on purpose: a text with faults still gives a program, and the tests look
  // at its tree and at the error list.
  macParseProgramText(pmp, strText);
  return pmp;
}

std::string mttText(CMacroProgram *pmp) {
  // Replaces the program's text with one written from the tree, so the result shows what was
  // understood and not what was typed.
  pmp->RebuildText();
  return std::string(pmp->mp_msProgramSource.msrc_strSource.ConstData());
}

std::vector<std::string> mttErrors(void) {
  std::vector<std::string> astr;
  // The messages are copied, so the list stays usable after macClearErrors.
  for (INDEX i = 0; i < macGetErrorCount(); i++) astr.push_back(macGetError(i)->mer_strErrorDescription.ConstData());
  return astr;
}

void mttDelete(CMacroProgram *pmp) { obDeleteObject(pmp); }

CMacroStatement *mttFirstStatement(CMacroProgram *pmp) {
  if (pmp->mp_cmfFunctions.Count() == 0) return nullptr;
  CMacroStatement *pms = pmp->mp_cmfFunctions[0]->mf_pmsbStatementBlock;
  // Compares the exact type, so an error statement in the block's place gives null and the static
  // cast below is valid.
  if (pms == nullptr || pms->mdGetDataType() != mdTypeOf<CMacroStatementBlock>()) return nullptr;
  CMacroStatementBlock *pmsb = static_cast<CMacroStatementBlock *>(pms);
  if (pmsb->mp_cStatements.Count() == 0) return nullptr;
  return pmsb->mp_cStatements[0];
}

namespace {

// The layout every container shares: count, then the items.
struct SMttArrayLayout {
  INDEX ct;
  // Address of the first item as bytes; the caller applies the item size or reads the items as
  // pointers.
  const UBYTE *pub;
};

SMttArrayLayout MttArray(CDataType *pdt, const void *pv) {
  SMttArrayLayout al = {0, nullptr};
  // Only the static array has its own branch; the stack array and the pointer container are both
  // read as a stack array. The UBYTE element type is a placeholder, since just the count and the
  // item address are taken.
  if (pdt->dt_slKind == DTK_CSTATICARRAY) {
    const CStaticArray<UBYTE> *psa = static_cast<const CStaticArray<UBYTE> *>(pv);
    al.ct = psa->sa_ctCount;
    al.pub = psa->sa_pItems;
  } else {
    const CStaticStackArray<UBYTE> *pssa = static_cast<const CStaticStackArray<UBYTE> *>(pv);
    al.ct = pssa->sa_ctCount;
    al.pub = pssa->sa_pItems;
  }
  return al;
}

// The most derived type of the object a pointer of that type points to.
CDataType *MttDynamicType(CDataType *pdtPointee, void *pvObject) {
  FTypeDynamic pfDynamic = pdtPointee != nullptr ? (FTypeDynamic)pdtPointee->FindOperation(DTO_DYNAMICTYPE) : nullptr;
  // A type without this operation cannot name a more derived one, so the declared type is used.
  if (pfDynamic == nullptr) return pdtPointee;
  CMetaPointer mp;
  // The object must not be null; the callers sort out null pointers beforehand.
  pfDynamic(mp, pdtPointee, pvObject);
  return mp.mp_pdtDataType;
}

}  // namespace

bool mttValuesEqual(CDataType *pdt, const void *pvA, const void *pvB, std::string &strWhere) {
  // Typedefs are resolved first because the switch needs the kind of the underlying type.
  pdt = mdSkipTypedefs(pdt);
  // With no type there is nothing to compare by, so the values count as equal.
  if (pdt == nullptr) return true;
  const std::string strName = pdt->GetNameText();
  switch (pdt->dt_slKind) {
    case DTK_STRUCT: {
      // A variant is compared with its own operator and not member by member.
      if (strName == "CVariant") {
        if (*static_cast<const CVariant *>(pvA) == *static_cast<const CVariant *>(pvB)) return true;
        strWhere = "CVariant";
        return false;
      }
      // Each step covers the members a struct declares itself, then moves on to its base, so
      // inherited members are compared last.
      for (const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(pdt); pdts != nullptr; pdts = pdts->GetBaseStruct()) {
        for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
          const CDataType_StructMember &stm = pdts->dtst_astmMembers[i];
          // A member is skipped only if every bit of the mask is set; one that has just some of
          // them is still compared.
          if ((stm.stm_ulFlags & MDF_NOTSAVEDORCOPIED) == MDF_NOTSAVEDORCOPIED) continue;
          const UBYTE *pubA = static_cast<const UBYTE *>(pvA) + stm.stm_slOffset;
          const UBYTE *pubB = static_cast<const UBYTE *>(pvB) + stm.stm_slOffset;
          if (!mttValuesEqual(stm.stm_dtlType.GetDataType(), pubA, pubB, strWhere)) {
            // Puts this member in front of what the inner call reported: if list m of struct S
            // holds 2 items against 3, the text is "S::m / count 2 / 3".
            strWhere = std::string(pdts->GetNameText()) + "::" + stm.stm_idName.GetName() + " / " + strWhere;
            return false;
          }
        }
      }
      return true;
    }
    case DTK_POINTER: {
      void *pvObjectA = *static_cast<void *const *>(pvA);
      void *pvObjectB = *static_cast<void *const *>(pvB);
      if (pvObjectA == nullptr || pvObjectB == nullptr) {
        // Two null pointers are equal; null against an object is a difference.
        if (pvObjectA == pvObjectB) return true;
        strWhere = pvObjectA == nullptr ? "null / object" : "object / null";
        return false;
      }
      CDataType *pdtPointee = mdGetElementType(pdt);
      CDataType *pdtA = MttDynamicType(pdtPointee, pvObjectA);
      CDataType *pdtB = MttDynamicType(pdtPointee, pvObjectB);
      // The real types must agree before going deeper, because one type's member offsets would be
      // meaningless on an object of another.
      if (pdtA != pdtB) {
        strWhere = std::string(pdtA != nullptr ? pdtA->GetNameText() : "?") + " / " + (pdtB != nullptr ? pdtB->GetNameText() : "?");
        return false;
      }
      // Pointers are followed with no record of objects already visited, so a pointer that leads
      // back to its owner has to be among the skipped members, or equal trees would recurse
      // without end.
      return mttValuesEqual(pdtA, pvObjectA, pvObjectB, strWhere);
    }
    case DTK_CSTATICARRAY:
    case DTK_CSTATICSTACKARRAY:
    case DTK_CDYNAMICCONTAINER: {
      const SMttArrayLayout alA = MttArray(pdt, pvA);
      const SMttArrayLayout alB = MttArray(pdt, pvB);
      // The loops below run to the count of the first container and index both, so the counts have
      // to match before that.
      if (alA.ct != alB.ct) {
        strWhere = "count " + std::to_string(alA.ct) + " / " + std::to_string(alB.ct);
        return false;
      }
      CDataType *pdtElement = mdGetElementType(pdt);
      if (pdt->dt_slKind == DTK_CDYNAMICCONTAINER) {
        // A list of pointers: compare as pointer values.
        for (INDEX i = 0; i < alA.ct; i++) {
          // The items here are themselves pointers, so pdtElement describes what they point to,
          // and the real type is looked up for each object.
          void *const *ppvA = reinterpret_cast<void *const *>(alA.pub) + i;
          void *const *ppvB = reinterpret_cast<void *const *>(alB.pub) + i;
          if (*ppvA == nullptr || *ppvB == nullptr) {
            if (*ppvA != *ppvB) { strWhere = "[" + std::to_string(i) + "] null"; return false; }
            continue;
          }
          CDataType *pdtA = MttDynamicType(pdtElement, *ppvA);
          CDataType *pdtB = MttDynamicType(pdtElement, *ppvB);
          if (pdtA != pdtB || !mttValuesEqual(pdtA, *ppvA, *ppvB, strWhere)) {
            // When the types differ the inner comparison was never called and strWhere says
            // nothing about this item, hence the fixed words.
            strWhere = "[" + std::to_string(i) + "] " + (pdtA != pdtB ? std::string("types differ") : strWhere);
            return false;
          }
        }
        return true;
      }
      // Items lie back to back, so with a size of 12 item 3 starts at byte 36. An unknown element
      // type gives size 0, and the inner call then treats the items as equal.
      const SLONG slSize = pdtElement != nullptr ? pdtElement->GetMemorySize() : 0;
      for (INDEX i = 0; i < alA.ct; i++) {
        if (!mttValuesEqual(pdtElement, alA.pub + i * slSize, alB.pub + i * slSize, strWhere)) {
          strWhere = "[" + std::to_string(i) + "] " + strWhere;
          return false;
        }
      }
      return true;
    }
    default: break;
  }
  if (strName == "IDENT") {
    // Names are compared by their text, so two identifiers match whatever their own bytes hold.
    if (strcmp(static_cast<const IDENT *>(pvA)->GetName(), static_cast<const IDENT *>(pvB)->GetName()) == 0) return true;
    strWhere = std::string(static_cast<const IDENT *>(pvA)->GetName()) + " / " + static_cast<const IDENT *>(pvB)->GetName();
    return false;
  }
  if (strName == "CString") {
    // The characters decide here too, not the bytes of the string object.
    if (strcmp(*static_cast<const CString *>(pvA), *static_cast<const CString *>(pvB)) == 0) return true;
    strWhere = std::string(*static_cast<const CString *>(pvA)) + " / " + static_cast<const char *>(*static_cast<const CString *>(pvB));
    return false;
  }
  const SLONG slSize = pdt->GetMemorySize();
  // What remains is compared byte by byte, so 0.0 and -0.0 differ although they compare equal as
  // floats. A type without a size has no bytes to differ in.
  if (slSize <= 0 || memcmp(pvA, pvB, slSize) == 0) return true;
  strWhere = strName + " value";
  return false;
}

bool mttTreesEqual(CMacroProgram *pmpA, CMacroProgram *pmpB, std::string &strWhere) {
  CDataType *pdtList = mdTypeOf<CMacroProgram>();
  const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(pdtList);
  // Looks only among the members CMacroProgram declares itself, and a missing one is reported as a
  // difference instead of passing unnoticed.
  const CDataType_StructMember *pstm = pdts->FindOwnMember(IDENT("mp_cmfFunctions"));
  if (pstm == nullptr) {
    strWhere = "no function list member";
    return false;
  }
  // Only the function lists are compared; the source text, the identifier counter and the error
  // flag of the two programs may differ.
  return mttValuesEqual(pstm->stm_dtlType.GetDataType(), &pmpA->mp_cmfFunctions, &pmpB->mp_cmfFunctions, strWhere);
}
