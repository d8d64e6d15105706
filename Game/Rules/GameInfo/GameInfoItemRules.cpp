// Which item classes the running game allows.
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Items/ItemKinds.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Network/NetworkState.h"
#include <string>

namespace {
// Removes every occurrence of the word, ignoring ASCII case.
void RemoveNoCase(std::string &str, const char *strWord) {
  const size_t ctWord = std::char_traits<char>::length(strWord);
  // Adding to i, instead of subtracting ctWord from the size, avoids an unsigned wrap when the
  // text is shorter than the word.
  for (size_t i = 0; i + ctWord <= str.size();) {
    if (strComparePrefixNoCase(str.c_str() + i, strWord) == 0) {
      // The index stays put after an erase, so a second occurrence that moves up to this place is
      // found too.
      str.erase(i, ctWord);
    } else {
      i++;
    }
  }
}
}  // namespace

CString gieGetItemShortName(const CDataType *pdt) {
  if (pdt == nullptr) return CString();
  std::string str(pdt->GetNameText());
  RemoveNoCase(str, "Entity");
  RemoveNoCase(str, "Item");
  // The class prefix goes last and only as a capital: "CHealthItemLEntity" becomes "CHealthItemL",
  // then "CHealthL", then "HealthL".
  if (!str.empty() && str[0] == 'C') str.erase(0, 1);
  return CString(str.c_str());
}

BOOL CGameInfoEntity::IsItemClassAllowed(CDataType *pdtItem) {
  if (netIsConnectedClient()) return TRUE;
  if (pdtItem == nullptr) return TRUE;
  if (en_gamGameParams.sgp_gtGameType == GT_DEATHMATCH) {
    const CString strShort = gieGetItemShortName(pdtItem);
    const std::string strList(en_strDeathmatchExcludedItems.ConstData());
    size_t iStart = 0;
    // With "HealthL;ArmorS" the names start at 0 and 8; the next start, 15, is past the size of 14
    // and ends the loop. Empty names, as from ";;", are skipped.
    while (iStart <= strList.size()) {
      size_t iEnd = strList.find(';', iStart);
      if (iEnd == std::string::npos) iEnd = strList.size();
      const std::string strName = strList.substr(iStart, iEnd - iStart);
      if (!strName.empty() && strCompareNoCase(strName.c_str(), strShort.ConstData()) == 0) return FALSE;
      iStart = iEnd + 1;
    }
    // In a deathmatch the list alone decides; the difficulty options below are not consulted.
    return TRUE;
  }
  const CDifficultyOptions &dop = en_gamGameParams.sgp_doDifficulty;
  if (!dop.do_bAllowHealthItems && mdIsDerivedFrom(pdtItem, mdTypeOf<CHealthItemEntity>())) return FALSE;
  if (!dop.do_bAllowArmorItems && mdIsDerivedFrom(pdtItem, mdTypeOf<CArmorItemEntity>())) return FALSE;
  if (!dop.do_bAllowPowerupItems && mdIsDerivedFrom(pdtItem, mdTypeOf<CPowerUpItemEntity>())) return FALSE;
  // Unlike the three kinds above, this compares the exact class, so classes derived from it stay
  // allowed.
  if (!dop.do_bAllowBrovikBombItems && pdtItem == mdTypeOf<CBrovikBombItemEntity>()) return FALSE;
  return TRUE;
}
