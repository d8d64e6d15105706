/*
 * Gives list rows typed data and a checked way to get it back. A row holds its data as a plain
 * CWidgetCustomData, and the two getters find out by a dynamic cast whether it is the kind the
 * caller wants, so code handling a mixed or empty row must test for null.
 */
#include "Game/Menus/Widgets/SavedGames/SavedGameMenuData.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CSavedGameMenuData::mdGetDataType(void) const { return mdTypeOf<CSavedGameMenuData>(); }
CDataType *CGameDemoCustomData::mdGetDataType(void) const { return mdTypeOf<CGameDemoCustomData>(); }

// A row without data needs no test of its own, because a dynamic cast of a null pointer gives
// null.
CSavedGameMenuData *menGetSavedGameMenuData(const CWidget *pwidRow) {
  return pwidRow != nullptr ? dynamic_cast<CSavedGameMenuData *>(pwidRow->GetCustomData()) : nullptr;
}

CGameDemoCustomData *menGetGameDemoData(const CWidget *pwidRow) {
  return pwidRow != nullptr ? dynamic_cast<CGameDemoCustomData *>(pwidRow->GetCustomData()) : nullptr;
}

namespace {

constexpr SDeclMember _admSavedGameMenuData[] = {
  MD_MEMBER(CSavedGameMenuData, sgmd_bModifiable, "BOOL"),
  MD_MEMBER(CSavedGameMenuData, sgmd_bNewGameMarker, "BOOL"),
  MD_MEMBER(CSavedGameMenuData, sgmd_hsgSavedGame, mdByIndex(0)),
};

constexpr SDeclMember _admGameDemoCustomData[] = {
  MD_MEMBER(CGameDemoCustomData, gdcd_strFileNameBase, "CString"),
  MD_MEMBER(CGameDemoCustomData, gdcd_bNewDemo, "BOOL"),
};

// The handle type stays first: sgmd_hsgSavedGame refers to it as index 0.
constexpr SDeclRecord _adrSavedGameMenuData[] = {
  mdHandleType(0, "Handle<CSavedGame>", "CSavedGame"),
  mdStruct<CSavedGameMenuData>("CSavedGameMenuData").Base("CWidgetCustomData").Members(_admSavedGameMenuData),
  mdStruct<CGameDemoCustomData>("CGameDemoCustomData").Base("CWidgetCustomData").Members(_admGameDemoCustomData),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Widgets/SavedGameMenuData", _adrSavedGameMenuData);
