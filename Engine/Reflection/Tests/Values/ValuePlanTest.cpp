// The plans of the default read and write against the per-value path: for
// every type the program declares, each path reads the bytes the other
// wrote, in both byte orders; and across a changed layout both read alike.

#include "Engine/Reflection/Tests/Values/ValueStreamSupport.h"
#include "Engine/Reflection/Tests/ReflectionTestSupport.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Values/ValuePlan.h"
#include "Engine/Reflection/Builtin/BuiltinValueOperations.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Base/Sync/Sync.h"
#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

// Switches the plans on or off for a scope.
class CPlansSwitch {
public:
  BOOL ps_bBefore;
  explicit CPlansSwitch(BOOL bOn) : ps_bBefore(md_bUseValuePlans) { md_bUseValuePlans = bOn; }
  ~CPlansSwitch() { md_bUseValuePlans = ps_bBefore; }
};

// Gives the written members of a value made-up contents: scalars get bytes
// of a running pattern (enumerations one of their values, single bytes 0 or
// 1), strings a text; other parts keep what their type's new gave them.
class CPlanFiller {
public:
  ULONG pf_ulSeed = 12345;

  ULONG Next(void) {
    pf_ulSeed = pf_ulSeed * 1664525UL + 1013904223UL;
    return pf_ulSeed;
  }

  void Fill(CDataType *pdt, UBYTE *pub, INDEX iDepth = 0) {
    if (pdt == nullptr || iDepth > 12) return;
    FDataTypeOperation pfWrite = pdt->FindOperation(DTO_WRITE);
    if (pfWrite == mdOperation(&mdWriteStringValue_t)) {
      *(CString *)pub = CString::PrintF("text %1", Next() % 1000);
    } else if (pfWrite == mdOperation(&mdWriteIntegerValue_t)) {
      const ULONG ul = Next();
      memcpy(pub, &ul, 4);
    } else if (pfWrite != nullptr) {
      return;
    } else if (pdt->dt_slKind == DTK_VALUEFIELD) {
      const CDataType_ValueField *pdtvf = static_cast<const CDataType_ValueField *>(pdt);
      if (pdtvf->dtvf_ctEntries > 0 && pdt->dt_slSize <= 4) {
        const SLONG sl = pdtvf->dtvf_avfeEntries[Next() % (ULONG)pdtvf->dtvf_ctEntries].vfe_slValue;
        memcpy(pub, &sl, (size_t)pdt->dt_slSize);
      }
    } else if (pdt->dt_slKind == DTK_SIMPLE) {
      for (SLONG i = 0; i < pdt->dt_slSize; i++) pub[i] = pdt->dt_slSize == 1 ? (UBYTE)(Next() & 1) : (UBYTE)(Next() >> 24);
    } else if (pdt->dt_slKind == DTK_TYPEDEF) {
      Fill(pdt->GetElementLink()->GetDataType(), pub, iDepth + 1);
    } else if (pdt->dt_slKind == DTK_STRUCT) {
      CDataType_Struct *pdts = static_cast<CDataType_Struct *>(pdt);
      Fill(pdts->dtst_dtlBase.GetDataType(), pub, iDepth + 1);
      for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
        const CDataType_StructMember &stm = pdts->dtst_astmMembers[i];
        if (stm.stm_ulFlags & (MDF_NOTSAVED | MDF_NOTSAVEDORCOPIED | MDF_EDITONLY)) continue;
        Fill(stm.stm_dtlType.GetDataType(), pub + stm.stm_slOffset, iDepth + 1);
      }
    }
  }
};

struct SPlanWritten {
  std::vector<UBYTE> pw_aubBody;
  std::vector<CString> pw_astrIdents;
  std::string pw_strError;
};

SPlanWritten WriteOnPath(CDataType *pdt, void *pv, BOOL bPlans) {
  CPlansSwitch ps(bPlans);
  vst::CWriter wr;
  CExceptionContext ec;
  wr.Write(ec, pdt, pv);
  SPlanWritten pw;
  pw.pw_aubBody = wr.Body();
  for (INDEX i = 0; i < wr.wr_pogc->ogc_aidIdents.Count(); i++) pw.pw_astrIdents.push_back(wr.wr_pogc->ogc_aidIdents[i].GetName());
  pw.pw_strError = ec.HasException() ? ec.GetText() : "";
  return pw;
}

// Reads a written body into the value on one path, under a header of either
// byte order; gives the error, empty when none.
std::string ReadOnPathInto(const SPlanWritten &pw, BOOL bSwapped, CDataType *pdtStored, void *pv,
                           CDataType *pdtDeclared, BOOL bPlans) {
  CPlansSwitch ps(bPlans);
  std::vector<UBYTE> aub = vst::Header(10, bSwapped);
  aub.insert(aub.end(), pw.pw_aubBody.begin(), pw.pw_aubBody.end());
  vst::CReader rd(aub);
  CExceptionContext ec;
  rd.Open(ec);
  for (const CString &str : pw.pw_astrIdents) mdGetReadState().mrs_aidIdents.Push(IDENT(str.ConstData()));
  rd.Read(ec, pdtStored, pv, pdtDeclared);
  if (!ec.HasException() && !rd.AtEnd()) return "bytes left over";
  return ec.HasException() ? ec.GetText() : "";
}

std::string ReadOnPath(const SPlanWritten &pw, BOOL bSwapped, CDataType *pdt, void *pv, BOOL bPlans) {
  return ReadOnPathInto(pw, bSwapped, pdt, pv, pdt, bPlans);
}

CMetaPointer NewValue(CDataType *pdt) {
  CMetaPointer mp;
  CExceptionContext ec;
  mdCreateObject_t(mp, ec, pdt);
  return mp;
}

// The declared types of the program's modules: structs that can be made.
std::vector<CDataType *> ProgramStructs(void) {
  mdDeclareBuiltinTypes();
  for (const char *strModule : {"Core", "Engine", "ScriptLua", "Input", "GfxOGL", "BrovikVimo_Project"}) {
    if (modFindModule(strModule) == nullptr) mdDeclareModule(strModule);
  }
  std::vector<CDataType *> apdt;
  CSyncLock sl(mdGetMetadataLock());
  CStaticStackArray<CDataType *> &apdtAll = mdGetDataTypeList();
  for (INDEX i = 0; i < apdtAll.Count(); i++) {
    CDataType *pdt = apdtAll[i];
    if (pdt->IsStruct() && !(pdt->dt_ulFlags & DTF_ABSTRACT) && pdt->FindOperation(DTO_NEW) != nullptr) apdt.push_back(pdt);
  }
  return apdt;
}

TEST(ValuePlans, EveryDeclaredTypeReadsTheBytesOfTheOtherPath) {
  const std::vector<CDataType *> apdt = ProgramStructs();
  ASSERT_GT(apdt.size(), 100u);
  INDEX ctChecked = 0;
  for (CDataType *pdt : apdt) {
    const CMetaPointer mpSource = NewValue(pdt);
    if (mpSource.mp_pvObject == nullptr) continue;
    ctChecked++;
    CPlanFiller pf;
    pf.Fill(pdt, (UBYTE *)mpSource.mp_pvObject);
    const SPlanWritten pwOld = WriteOnPath(pdt, mpSource.mp_pvObject, FALSE);
    const SPlanWritten pwNew = WriteOnPath(pdt, mpSource.mp_pvObject, TRUE);
    EXPECT_EQ(pwOld.pw_aubBody, pwNew.pw_aubBody) << pdt->GetNameText();
    EXPECT_EQ(pwOld.pw_strError, pwNew.pw_strError) << pdt->GetNameText();
    for (BOOL bSwapped : {FALSE, TRUE}) {
      // Each path reads what the other wrote; the values then write alike.
      const CMetaPointer mpByPlan = NewValue(pdt), mpByValue = NewValue(pdt);
      const std::string strPlanError = ReadOnPath(pwOld, bSwapped, pdt, mpByPlan.mp_pvObject, TRUE);
      const std::string strValueError = ReadOnPath(pwNew, bSwapped, pdt, mpByValue.mp_pvObject, FALSE);
      EXPECT_EQ(strPlanError, strValueError) << pdt->GetNameText() << (bSwapped ? " (other byte order)" : "");
      // After a failed read the members not reached keep what each new
      // value was given (some make unique keys), so only whole reads compare.
      if (strPlanError.empty()) {
        const SPlanWritten pwByPlan = WriteOnPath(pdt, mpByPlan.mp_pvObject, FALSE);
        const SPlanWritten pwByValue = WriteOnPath(pdt, mpByValue.mp_pvObject, FALSE);
        EXPECT_EQ(pwByPlan.pw_aubBody, pwByValue.pw_aubBody) << pdt->GetNameText() << (bSwapped ? " (other byte order)" : "");
      }
      mdDeleteObject(pdt, mpByPlan.mp_pvObject);
      mdDeleteObject(pdt, mpByValue.mp_pvObject);
    }
    mdDeleteObject(pdt, mpSource.mp_pvObject);
  }
  EXPECT_GT(ctChecked, 100);
}

// A record as an older program wrote it, and as the program keeps it now:
// a member gone, one added, a string, an embedded plain struct, a base.
struct SPlanOldRecord {
  SLONG por_slA;
  FLOAT por_fGone;
  CString por_strName;
  FLOAT por_afPair[2];
  UWORD por_uwLast;
};
struct SPlanNewRecord {
  FLOAT pnr_fBase;
  SLONG pnr_slA;
  CString pnr_strName;
  FLOAT pnr_afPair[2];
  DOUBLE pnr_dAdded;
  UWORD pnr_uwLast;
};

TEST(ValuePlans, AChangedLayoutReadsAlikeOnBothPaths) {
  mdDeclareBuiltinTypes();
  rtt::Struct("VppPair", 8, "", {{"FLOAT", "x", 0, 0}, {"FLOAT", "y", 4, 0}});
  rtt::Struct("VppBase", 4, "", {{"FLOAT", "pnr_fBase", 0, 0}});
  CDataType *pdtCurrent = rtt::Struct("VppRecord", sizeof(SPlanNewRecord), "VppBase", {
    {"SLONG", "a", offsetof(SPlanNewRecord, pnr_slA), 0}, {"CString", "name", offsetof(SPlanNewRecord, pnr_strName), 0},
    {"VppPair", "pair", offsetof(SPlanNewRecord, pnr_afPair), 0}, {"DOUBLE", "added", offsetof(SPlanNewRecord, pnr_dAdded), 0},
    {"UWORD", "last", offsetof(SPlanNewRecord, pnr_uwLast), 0}});
  // In the other byte order the string's length reads as too long: both
  // paths stop there, alike.
  for (BOOL bSwapped : {FALSE, TRUE}) {
    SPlanNewRecord arec[2];
    std::string astrError[2];
    for (BOOL bPlans : {FALSE, TRUE}) {
      // The stored type is made anew for each read, as each file makes its own.
      CDataType_Struct *pdtStored = rtt::Struct("VppRecord", sizeof(SPlanOldRecord), "", {
        {"SLONG", "a", offsetof(SPlanOldRecord, por_slA), 0}, {"FLOAT", "gone", offsetof(SPlanOldRecord, por_fGone), 0},
        {"CString", "name", offsetof(SPlanOldRecord, por_strName), 0},
        {"VppPair", "pair", offsetof(SPlanOldRecord, por_afPair), 0}, {"UWORD", "last", offsetof(SPlanOldRecord, por_uwLast), 0}},
        0, nullptr, "", FALSE);
      SPlanOldRecord recOld{-7, 1.5f, "kept", {2.5f, -3.5f}, 0x1234};
      SPlanWritten pw = WriteOnPath(pdtStored, &recOld, bPlans);
      ASSERT_EQ(pw.pw_strError, "");
      mdLinkStoredType(pdtStored);
      CDataType_Struct *pdtsCurrent = static_cast<CDataType_Struct *>(pdtCurrent);
      for (INDEX i = 0; i < pdtStored->dtst_ctMembers; i++) {
        pdtStored->dtst_astmMembers[i].stm_pstmTwin = pdtsCurrent->FindOwnMember(pdtStored->dtst_astmMembers[i].stm_idName);
      }
      SPlanNewRecord &rec = arec[bPlans];
      rec = SPlanNewRecord{9.0f, 0, "", {0, 0}, 4.25, 0};
      astrError[bPlans] = ReadOnPathInto(pw, bSwapped, pdtStored, &rec, pdtCurrent, bPlans);
      mdDeleteDataType(pdtStored);
    }
    EXPECT_EQ(astrError[0], astrError[1]);
    EXPECT_EQ(astrError[1].empty(), !bSwapped) << astrError[1];
    EXPECT_EQ(arec[0].pnr_slA, arec[1].pnr_slA);
    EXPECT_STREQ(arec[0].pnr_strName.ConstData(), arec[1].pnr_strName.ConstData());
    EXPECT_EQ(memcmp(arec[0].pnr_afPair, arec[1].pnr_afPair, sizeof(arec[0].pnr_afPair)), 0);
    EXPECT_EQ(arec[0].pnr_uwLast, arec[1].pnr_uwLast);
    EXPECT_EQ(arec[1].pnr_fBase, 9.0f);
    EXPECT_EQ(arec[1].pnr_dAdded, 4.25);
    EXPECT_EQ(arec[1].pnr_slA, bSwapped ? (SLONG)0xF9FFFFFF : -7);
    if (!bSwapped) {
      EXPECT_STREQ(arec[1].pnr_strName.ConstData(), "kept");
      EXPECT_EQ(arec[1].pnr_afPair[1], -3.5f);
      EXPECT_EQ(arec[1].pnr_uwLast, 0x1234);
    }
  }
}

}  // namespace
