// Services as the reflection sees them: the record type "CService", its
// start-type enumeration, one global "_svc_<name>" per declared service and
// the script-callable start by name.
#include "Engine/Core/Services/Service.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include <cstring>

static constexpr SDeclEnumEntry _adeeStartType[] = {
  {SST_AUTOMATIC, "SST_AUTOMATIC", ""},
  {SST_MANUAL, "SST_MANUAL", ""},
};
// The two operations are not reflected.
static constexpr SDeclMember _admService[] = {
  MD_MEMBER(CService, svc_idName, "IDENT").Alias("1"),
  MD_MEMBER(CService, svc_idGroup, "IDENT").Alias("2"),
  MD_MEMBER(CService, svc_ulFlags, "ULONG").Alias("3"),
  MD_MEMBER(CService, svc_iRunLevel, "INDEX").Alias("4"),
  MD_MEMBER(CService, svc_iPriority, "INDEX").Alias("5"),
  MD_MEMBER(CService, svc_idModule, "IDENT").Alias("6"),
  MD_MEMBER(CService, svc_sstType, "SvcStartType").Alias("7"),
};
static constexpr SDeclArgument _adaServiceName[] = {{"CString", "strServiceName"}};
static constexpr SDeclRecord _adrService[] = {
  mdEnum<SvcStartType>("SvcStartType", _adeeStartType),
  mdStructType("CService", (SLONG)sizeof(CService)).Members(_admService),
  MD_FUNCTION(0, svcStartService_script, "void", _adaServiceName),
};
MD_DECLARE_BLOCK("Core", "Core/Service", _adrService);

void svcStartService_script(const char *strServiceName) { svcStartServiceByName(strServiceName); }

void svcDeclareServiceGlobal(CService *psvc) {
  const char *strName = psvc->svc_idName.GetName();
  if (strncmp(strName, SVC_NAMEPREFIX, strlen(SVC_NAMEPREFIX)) == 0) strName += strlen(SVC_NAMEPREFIX);
  const CString strGlobal = CString(SVC_GLOBALPREFIX) + strName;
  SDeclGlobal dg;
  dg.dg_strName = strGlobal;  // interned by the declaration
  dg.dg_pvVariable = psvc;
  dg.dg_dtlType = mdByName("CService");
  CDeclaredGlobal *pdg = mdDeclareGlobal(dg);
  // Declared when the module's declarations are finished: name the module.
  if (pdg->dg_pmodModule == nullptr) pdg->dg_pmodModule = modFindModule(psvc->svc_idModule.GetName());
}
