/*
 * Derives a properties class name from a parameters type name, and makes a puppet through a
 * temporary properties object. That object receives its placement, behaviour and parameters before
 * CreateEntity runs, and is deleted whether or not an entity came out.
 */
#include "Game/Puppet/Rides/GenericCharacter.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Entity/PuppetProperties.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <cstring>

namespace {

char AsciiLower(char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch; }

}  // namespace

CString jorrGenericCharacterClassName(const char *strParamsType) {
  static const char strFrom[] = "PuppetParams";
  const size_t ctFrom = sizeof(strFrom) - 1;
  const size_t ctName = strParamsType != nullptr ? std::strlen(strParamsType) : 0;
  // A null name counts as length 0 and leaves here too. The test also keeps strEnd from pointing
  // before the start of the text.
  if (ctName < ctFrom) return CString();
  const char *strEnd = strParamsType + ctName - ctFrom;
  for (size_t i = 0; i < ctFrom; i++) {
    if (AsciiLower(strEnd[i]) != AsciiLower(strFrom[i])) return CString();
  }
  // "SoldierPuppetParams" has 19 characters; dropping the last 12 leaves "Soldier" and gives
  // "SoldierCharacterProperties".
  return CString(std::string(strParamsType, ctName - ctFrom).append("CharacterProperties").c_str());
}

CPuppetEntity *jorrCreateGenericCharacter(const QuatVect &qvPlacement, const CString &strPropertiesClass,
                                          const Ptr<CPuppetParams> &ppp, const Ptr<CCharacterBehavior> &pcb) {
  CEntityProperties *pep = jorrCreateEntityProperties(strPropertiesClass);
  CPuppetProperties *ppup = dynamic_cast<CPuppetProperties *>(pep);
  if (ppup == nullptr) {
    // When the cast fails, pep may still hold an object of another class, which has to be deleted
    // here.
    if (pep != nullptr) obDeleteObject(pep);
    conInfo("Function jorrCreateGenericCharacter() is unable to create generic character of class %1\n",
            strPropertiesClass);
    return nullptr;
  }
  ppup->SetPlacement(qvPlacement);
  ppup->ep_pcbCharacterBehavior = pcb;
  ppup->ep_pppPuppetParams = ppp;
  CEntity *pen = ppup->CreateEntity();
  obDeleteObject(ppup);
  CPuppetEntity *ppen = dynamic_cast<CPuppetEntity *>(pen);
  // An entity that is not a puppet is deleted, since the caller gets null and could not reach it.
  if (ppen == nullptr && pen != nullptr) pen->Delete();
  return ppen;
}
