/*
 * Turns a puppet's identifier into a loaded parameter resource. The identifier is first looked up
 * as a path in one of two obsolete-identifier tables, chosen by whether the puppet names a
 * parameters class of its own. The path is then obtained as a resource and the result is checked
 * by cast. A missing class, an empty path, a failed load or a wrong type gives an empty pointer,
 * so callers must test what they get.
 */
#include "Game/Puppet/Lifecycle/PuppetParamsLoading.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/Resources/ObsoleteIdentifiers.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include <string>

namespace {

Ptr<CResource> Obtain(CDataType *pdt, const CString &strPath) {
  Ptr<CResource> pres;
  resObtainResource(pres, pdt, 0, TRUE, TRUE, 3, strPath.ConstData(), "");
  return pres;
}

}  // namespace

CString pupDeathmatchParamsPath(const CString &strPath) {
  std::string str(strPath.ConstData());
  // The size test comes first so that the subtraction cannot wrap on a short path. The extension
  // matches in either case and is kept as written: "Foo.EP" becomes "Foo_DM.EP".
  if (str.size() < 3 || strCompareNoCase(str.c_str() + str.size() - 3, ".ep") != 0) return strPath;
  str.insert(str.size() - 3, "_DM");
  return CString(str.c_str());
}

Ptr<CPuppetParams> CPuppetEntity::LoadParamsByName(const IDENT &idPuppet) {
  const IDENT idOwnClass = GetOwnParamsClassName();
  if (!idOwnClass.IsEmpty()) {
    CDataType *pdt = mdFindDataType(idOwnClass);
    if (pdt == nullptr) return Ptr<CPuppetParams>();
    const CString strPath = resGetObsoleteIdentifierPath(RES_OBSOLETE_CLASS_PARAMS, idPuppet.GetName());
    if (strPath.IsEmpty()) return Ptr<CPuppetParams>();
    // Asked for as a plain resource, so that the real class of what was loaded can be tested
    // against the class the puppet names.
    Ptr<CResource> pres = Obtain(mdTypeOf<CResource>(), strPath);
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
  CString strPath = resGetObsoleteIdentifierPath(RES_OBSOLETE_PARAMS, idPuppet.GetName());
  if (strPath.IsEmpty()) return Ptr<CPuppetParams>();
  // The deathmatch file is used on this branch alone; parameters found through an own class keep
  // their path in deathmatch too.
  if (prjIsDeathmatch()) strPath = pupDeathmatchParamsPath(strPath);
  Ptr<CResource> pres = Obtain(mdTypeOf<CPuppetParams>(), strPath);
  return Ptr<CPuppetParams>(dynamic_cast<CPuppetParams *>(pres.Get()));
}
