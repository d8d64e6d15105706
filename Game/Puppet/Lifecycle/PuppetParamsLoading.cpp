#include "Game/Puppet/Lifecycle/PuppetParamsLoading.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Project/ProjectGame.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<IDENT, CString>> &Table(INDEX iTable) {
  static std::vector<std::pair<IDENT, CString>> aaTables[2];
  return aaTables[iTable == PUP_PARAMS_TABLE_OWN_CLASS ? 0 : 1];
}

Ptr<CPuppetParams> ObtainParams(CDataType *pdt, const CString &strPath) {
  Ptr<CResource> pres;
  resObtainResource(pres, pdt, 0, TRUE, TRUE, 3, strPath.ConstData(), "");
  return Ptr<CPuppetParams>(dynamic_cast<CPuppetParams *>(pres.Get()));
}

}  // namespace

CString pupGetObsoleteParamsPath(INDEX iTable, const IDENT &idPuppet) {
  for (const auto &pair : Table(iTable)) {
    if (pair.first == idPuppet) return pair.second;
  }
  return CString();
}

void pupAddObsoleteParamsPath(INDEX iTable, const IDENT &idPuppet, const CString &strPath) {
  Table(iTable).emplace_back(idPuppet, strPath);
}

void pupClearObsoleteParamsPaths(void) {
  Table(PUP_PARAMS_TABLE_OWN_CLASS).clear();
  Table(PUP_PARAMS_TABLE_GENERIC).clear();
}

CString pupDeathmatchParamsPath(const CString &strPath) {
  std::string str(strPath.ConstData());
  if (str.size() < 3 || strCompareNoCase(str.c_str() + str.size() - 3, ".ep") != 0) return strPath;
  str.insert(str.size() - 3, "_DM");
  return CString(str.c_str());
}

Ptr<CPuppetParams> CPuppetEntity::LoadParamsByName(const IDENT &idPuppet) {
  const IDENT idOwnClass = GetOwnParamsClassName();
  if (!idOwnClass.IsEmpty()) {
    CDataType *pdt = mdFindDataType(idOwnClass);
    if (pdt == nullptr) return Ptr<CPuppetParams>();
    const CString strPath = pupGetObsoleteParamsPath(PUP_PARAMS_TABLE_OWN_CLASS, idPuppet);
    if (strPath.IsEmpty()) return Ptr<CPuppetParams>();
    Ptr<CResource> pres;
    resObtainResource(pres, mdTypeOf<CResource>(), 0, TRUE, TRUE, 3, strPath.ConstData(), "");
    CResource *pr = pres.Get();
    if (pr == nullptr) return Ptr<CPuppetParams>();
    CPuppetParams *ppp = dynamic_cast<CPuppetParams *>(pr);
    if (ppp == nullptr || !mdIsDerivedFrom(pr->mdGetDataType(), pdt)) {
      conReportOnce(LL_WARNING, "Parameters for character \"%1\" are not of proper class (\"%2\")\n",
                    CString(idPuppet.GetName()), CString(idOwnClass.GetName()));
      return Ptr<CPuppetParams>();
    }
    return Ptr<CPuppetParams>(ppp);
  }
  CString strPath = pupGetObsoleteParamsPath(PUP_PARAMS_TABLE_GENERIC, idPuppet);
  if (strPath.IsEmpty()) return Ptr<CPuppetParams>();
  if (prjIsDeathmatch()) strPath = pupDeathmatchParamsPath(strPath);
  return ObtainParams(mdTypeOf<CPuppetParams>(), strPath);
}
