#include "Engine/Core/Cvars/CvarHelp.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Files/FileSystems/FileListing.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/Streams/StreamTextInput.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#define CVAR_HELP_FIELDS 12
static const char *_strSeparator = "--------------------------------------------";

static CStaticStackArray<CCvarDesc> &HelpTable(void) {
  static CStaticStackArray<CCvarDesc> *pacd = nullptr;
  if (pacd == nullptr) {
    pacd = new (memAllocateRaw(sizeof(CStaticStackArray<CCvarDesc>))) CStaticStackArray<CCvarDesc>;
    pacd->SetAllocationStep(1024);
  }
  return *pacd;
}
static BOOL _bHelpLoaded = FALSE;

const CStaticStackArray<CCvarDesc> &cvarGetHelpTable(void) {
  return HelpTable();
}

void cvarLoadHelp(void) {
  if (_bHelpLoaded) return;
  _bHelpLoaded = TRUE;
  CStaticStackArray<CCvarDesc> &acd = HelpTable();
  acd.Clear();
  acd.Reserve(1024);
  CStaticStackArray<CString> astrFiles;
  filFindFiles(astrFiles, CVAR_HELP_FOLDER, CVAR_HELP_PATTERN);
  // The listing follows the storages, not the names: read in name order so
  // that a variable described twice always takes the same description.
  std::sort(astrFiles.sa_pItems, astrFiles.sa_pItems + astrFiles.Count(),
            [](const CString &str1, const CString &str2) { return strCompareNoCase(str1, str2) < 0; });
  for (INDEX i = 0; i < astrFiles.Count(); i++) cvarParseHelpFile(astrFiles[i]);
}

void cvarUnloadHelp(void) {
  HelpTable().Clear();
  _bHelpLoaded = FALSE;
}

// The elements of an entry in their fixed order, and whether each is required.
struct SHelpElement {
  const char *he_strTag;
  CString CCvarDesc::*he_pstrField;
  BOOL he_bRequired;
};
static const SHelpElement _aheElements[] = {
  {"NAME", &CCvarDesc::cvd_strName, TRUE},
  {"BRIEF_COMMENT", &CCvarDesc::cvd_strBriefComment, FALSE},
  {"DETAIL_COMMENT", &CCvarDesc::cvd_strDetailComment, FALSE},
  {"SAVED", &CCvarDesc::cvd_strSaved, TRUE},
  {"PURE", &CCvarDesc::cvd_strPure, TRUE},
  {"TYPE", &CCvarDesc::cvd_strType, TRUE},
  {"FUNCTION", &CCvarDesc::cvd_strFunction, TRUE},
  {"PARAMS", &CCvarDesc::cvd_strParams, FALSE},
  {"USER_NAME", &CCvarDesc::cvd_strUserName, FALSE},
};

static void ParseHelpStream_t(CExceptionContext &ec, CStream &strm) {
  CStaticStackArray<CCvarDesc> &acd = HelpTable();
  strm.ExpectWord_t(ec, "<?xml", TRUE);
  if (ec.HasException()) return;
  strm.ReadLine_t(ec);
  if (ec.HasException()) return;
  strm.ExpectWord_t(ec, "<CVARS>", TRUE);
  if (ec.HasException()) return;
  for (;;) {
    const BOOL bEntry = strm.ExpectWord_t(ec, "<CVAR>", FALSE);
    if (ec.HasException()) return;
    if (!bEntry) {
      strm.ExpectWord_t(ec, "</CVARS>", TRUE);
      return;
    }
    acd.Push();
    for (const SHelpElement &he : _aheElements) {
      // The record stays with the texts read so far when an element fails.
      const CString strText = xmlReadElementText_t(ec, strm, he.he_strTag, he.he_bRequired);
      if (ec.HasException()) return;
      acd[acd.Count() - 1].*he.he_pstrField = strText;
    }
    strm.ExpectWord_t(ec, "</CVAR>", TRUE);
    if (ec.HasException()) return;
  }
}

void cvarParseHelpStream(CStream &strm) {
  CExceptionContext ec;
  ParseHelpStream_t(ec, strm);
  if (ec.HasException()) conError("%1\n", ec.GetText());
}

void cvarParseHelpFile(const char *strFileName) {
  CExceptionContext ec;
  CStream strm;
  strm.Open_t(ec, strFileName, "rU");
  if (ec.HasException() || strm.GetSize() == 0) return;
  cvarParseHelpStream(strm);
}

void cvarListAll(void) {
  cvarLoadHelp();
  conInfo("List of all console variables:\n------------------------------\n");
  const CStaticStackArray<CCvarDesc> &acd = HelpTable();
  for (INDEX i = 0; i < acd.Count(); i++) conInfo("%1\n", acd[i].cvd_strName);
  conInfo("------------------------------\n");
  conInfo("To get detailed help about any console variable, type \"help variable_name\" or \"variable_name /?\"\n");
}

BOOL cvarHandleHelpCommand(const char *strCommand) {
  if (strCommand == nullptr) return FALSE;
  const CString strText = strCommand;
  if (strCompareNoCase(strText, "help") == 0) {
    cvarListAll();
    return TRUE;
  }
  if (strComparePrefixNoCase(strText, "help ") == 0) {
    cvarShowHelp(strText.ConstData() + 5);
    return TRUE;
  }
  if (strText.Length() >= 2 && strcmp(strText.ConstData() + strText.Length() - 2, "/?") == 0) {
    cvarShowHelp(strText.Left(strText.Length() - 2));
    return TRUE;
  }
  if (strText.GetChar(0) == '?') {
    cvarShowHelp(strText.ConstData() + 1);
    return TRUE;
  }
  return FALSE;
}

void cvarShowHelp(const char *strName) {
  if (strName == nullptr || strName[0] == 0) {
    cvarListAll();
    return;
  }
  const CString strPacked = cvarGetHelpText(strName);
  if (strPacked.IsEmpty()) {
    conInfo("Can't find help for the console variable \"%1\".\n", strName);
    return;
  }
  conInfo("%1", cvarPrintHelp(strPacked));
}

const CCvarDesc *cvarFindHelpRecord(const char *strName) {
  cvarLoadHelp();
  CString strKey = strName != nullptr ? strName : "";
  strKey.Trim();
  strKey.RemoveSuffix("()");
  const CStaticStackArray<CCvarDesc> &acd = HelpTable();
  for (INDEX i = 0; i < acd.Count(); i++) {
    if (strCompareNoCase(acd[i].cvd_strName, strKey) == 0) return &acd[i];
  }
  return nullptr;
}

CString cvarGetValidValues(const char *strName) {
  const CDeclaredGlobal *pdg = mdFindGlobal(strName);
  if (pdg == nullptr) return CString();
  CDataType *pdt = pdg->dg_dtlType.GetDataType();
  // Through typedefs to the type they name.
  for (INDEX i = 0; pdt != nullptr && pdt->dt_slKind == DTK_TYPEDEF && i < 16; i++) {
    pdt = static_cast<CDataType_Typedef *>(pdt)->dttd_dtlTarget.GetDataType();
  }
  if (pdt == nullptr || pdt->dt_slKind != DTK_VALUEFIELD) return CString();
  const CDataType_ValueField *pdtvf = static_cast<const CDataType_ValueField *>(pdt);
  CString strValues = "Valid values:\n";
  for (INDEX i = 0; i < pdtvf->dtvf_ctEntries; i++) {
    const CDataType_ValueFieldEntry &vfe = pdtvf->dtvf_avfeEntries[i];
    strValues += CString::PrintF("  %1 = %2\n", vfe.vfe_strName, vfe.vfe_slValue);
  }
  return strValues;
}

static void AppendField(std::string &str, const char *strField) {
  for (const char *pch = strField; *pch != 0; pch++) {
    if (*pch == '#' || *pch == '%') str += '%';
    str += *pch;
  }
  str += '#';
}

// The twelve fields of a description with its values; empty values read
// "(none)".
static CString PackHelp(const CCvarDesc &cd, const char *strValid, CString strCurrent, CString strDefault) {
  if (strCurrent.IsEmpty()) strCurrent = "(none)";
  if (strDefault.IsEmpty()) strDefault = "(none)";
  std::string str;
  for (const SHelpElement &he : _aheElements) AppendField(str, cd.*he.he_pstrField);
  AppendField(str, strValid);
  AppendField(str, strCurrent);
  AppendField(str, strDefault);
  CString strPacked;
  strPacked.Assign(str.data(), (INDEX)str.size());
  return strPacked;
}

CString cvarGetHelpText(const char *strName) {
  const CCvarDesc *pcd = cvarFindHelpRecord(strName);
  if (pcd == nullptr) return CString();
  CString strCurrent, strDefault;
  cvarGetValues(pcd->cvd_strName, strCurrent, strDefault);
  return PackHelp(*pcd, cvarGetValidValues(pcd->cvd_strName), strCurrent, strDefault);
}

// "INDEX iMode, FLOAT fScale": function types keep their arguments last first.
static CString DescribeArguments(const CDataType_Function &dtf) {
  CString strArguments;
  for (INDEX i = dtf.dtfn_ctArguments - 1; i >= 0; i--) {
    const CDataType_FunctionArgument &fna = dtf.dtfn_afnaArguments[i];
    if (!strArguments.IsEmpty()) strArguments += ", ";
    strArguments += fna.fna_dtlType.GetName().GetName();
    if (!fna.fna_strName.IsEmpty()) strArguments += CString::PrintF(" %1", fna.fna_strName);
  }
  return strArguments;
}

CString cvarGetGlobalHelpText(const CDeclaredGlobal &dg) {
  const char *strName = dg.dg_idName.GetName();
  CDataType *pdt = dg.dg_dtlType.GetDataType();
  const BOOL bFunction = pdt != nullptr && pdt->dt_slKind == DTK_FUNCTION;
  const CCvarDesc *pcdRecord = cvarFindHelpRecord(strName);
  CCvarDesc cd;
  if (pcdRecord != nullptr) {
    cd = *pcdRecord;
  } else {
    // Without a help file entry the declaration tells what it can.
    cd.cvd_strName = strName;
    cd.cvd_strSaved = (dg.dg_ulFlags & MDGF_SAVED) != 0 ? "true" : "false";
    cd.cvd_strPure = "false";
    cd.cvd_strFunction = bFunction ? "true" : "false";
    if (bFunction) {
      const CDataType_Function &dtf = *static_cast<const CDataType_Function *>(pdt);
      cd.cvd_strType = dtf.dtfn_dtlReturn.GetName().GetName();
      cd.cvd_strParams = DescribeArguments(dtf);
    } else {
      cd.cvd_strType = dg.dg_dtlType.GetName().GetName();
    }
  }
  CString strCurrent, strDefault;
  // A function has no value; a secret's come masked.
  if (!bFunction) cvarGetValues(strName, strCurrent, strDefault);
  return PackHelp(cd, bFunction ? CString() : cvarGetValidValues(strName), strCurrent, strDefault);
}

static std::vector<std::string> UnpackFields(const char *strPacked) {
  std::vector<std::string> astr(1);
  for (const char *pch = strPacked; *pch != 0; pch++) {
    if (*pch == '%' && pch[1] != 0) {
      astr.back() += *++pch;
    } else if (*pch == '#') {
      astr.emplace_back();
    } else {
      astr.back() += *pch;
    }
  }
  astr.resize(CVAR_HELP_FIELDS);
  return astr;
}

CString cvarPrintHelp(const char *strPacked) {
  if (strPacked == nullptr || strPacked[0] == 0) return CString();
  const std::vector<std::string> astr = UnpackFields(strPacked);
  const char *strName = astr[0].c_str(), *strBrief = astr[1].c_str(), *strDetail = astr[2].c_str();
  const char *strSaved = astr[3].c_str(), *strPure = astr[4].c_str(), *strType = astr[5].c_str();
  const char *strFunction = astr[6].c_str(), *strParams = astr[7].c_str(), *strValid = astr[9].c_str();
  const char *strCurrent = astr[10].c_str(), *strDefault = astr[11].c_str();
  CString strBlock;
  if (strCompareNoCase(strSaved, "true") == 0) strBlock += "saved ";
  if (strCompareNoCase(strPure, "true") == 0) strBlock += "pure ";
  strBlock += CString::PrintF("%1 ", strType);
  strBlock += strName;
  if (strCompareNoCase(strFunction, "true") == 0) strBlock += CString::PrintF("(%1)", strParams);
  strBlock += "\n";
  if (strBrief[0] != 0) strBlock += CString::PrintF("%1\n%2\n", _strSeparator, strBrief);
  if (strDetail[0] != 0) strBlock += CString::PrintF("%1\n%2\n", _strSeparator, strDetail);
  if (strBrief[0] == 0 && strDetail[0] == 0) strBlock += CString::PrintF("%1\n(none)\n", _strSeparator);
  strBlock += strValid;
  if (strCurrent[0] != 0 || strDefault[0] != 0) {
    strBlock += CString::PrintF("%1\nCurrent value: %2  Default value: %3\n", _strSeparator, strCurrent, strDefault);
  }
  return strBlock;
}

static constexpr SDeclMember _admCvarDesc[] = {
  MD_MEMBER(CCvarDesc, cvd_strName, "CString"),
  MD_MEMBER(CCvarDesc, cvd_strBriefComment, "CString"),
  MD_MEMBER(CCvarDesc, cvd_strDetailComment, "CString"),
  MD_MEMBER(CCvarDesc, cvd_strSaved, "CString"),
  MD_MEMBER(CCvarDesc, cvd_strPure, "CString"),
  MD_MEMBER(CCvarDesc, cvd_strType, "CString"),
  MD_MEMBER(CCvarDesc, cvd_strFunction, "CString"),
  MD_MEMBER(CCvarDesc, cvd_strParams, "CString"),
  MD_MEMBER(CCvarDesc, cvd_strUserName, "CString"),
};
static constexpr SDeclRecord _adrCvarHelp[] = {
  mdStruct<CCvarDesc>("CCvarDesc").Members(_admCvarDesc),
};
MD_DECLARE_BLOCK("Core", "Core/CvarHelp", _adrCvarHelp);
