#include "Game/Menus/Screens/Options/PlayerModelScreen.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Profile/ProfileSaving.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Files/GameData/LevelList.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"

void menApplyPlayerSettings(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (ppi != nullptr) ppi->ApplyProfileSettingsToPlayer();
}

void CMSPlayerModel::SelectModel(CWidget *pwidClicked) {
  CPlayerProfile *ppp = prjGetPlayerProfile();
  if (CODEGUARD_CHECK(ppp == nullptr)) return;
  if (CODEGUARD_CHECK(pwidClicked == nullptr || ms_plwModels == nullptr || pwidClicked->GetParent() != ms_plwModels)) {
    return;
  }
  const CPlayerModelData *ppmd = dynamic_cast<const CPlayerModelData *>(pwidClicked->GetCustomData());
  if (CODEGUARD_CHECK(ppmd == nullptr)) return;
  CStaticStackArray<SPlayerModelInfo> &apmi = gdmGetPlayerModelList();
  if (CODEGUARD_CHECK(ppmd->pmd_iModel < 0 || ppmd->pmd_iModel >= apmi.Count())) return;
  const SPlayerModelInfo &pmi = apmi[ppmd->pmd_iModel];
  // Ptr::Get follows a replaced model to its replacement.
  if (pmi.pmi_pmcModel.Get() != nullptr) {
    prj_strGameOptionMultiplayerModel = pmi.pmi_strFileName;
    StoreProfileOptions(*ppp);
    if (!prjIsTemporaryProfile(ppp)) StartSavePlayerProfileJob(ppp);
  }
  menApplyPlayerSettings();
  Close(MC_BACK);
}

CDataType *CPlayerModelData::mdGetDataType(void) const { return mdTypeOf<CPlayerModelData>(); }
CDataType *CMSPlayerModel::mdGetDataType(void) const { return mdTypeOf<CMSPlayerModel>(); }

namespace {
constexpr SDeclArgument _adaModelButton[] = {{mdByIndex(0), "pwid"}};
constexpr SDeclTypeLink _adtlPlayerModel[] = {mdByIndex(1)};
constexpr SDeclMember _admPlayerModelData[] = {
  MD_MEMBER(CPlayerModelData, pmd_iModel, "INDEX"),
};
constexpr SDeclRecord _adrPlayerModelScreen[] = {
  mdPointerType(0, "CWidget*", "CWidget"),
  MD_METHOD(1, CMSPlayerModel, PlayerModel_OnClick, "void", _adaModelButton),
  mdStruct<CPlayerModelData>("CPlayerModelData").Base("CWidgetCustomData").Members(_admPlayerModelData),
  mdStruct<CMSPlayerModel>("CMSPlayerModel").Base("CMenuScreen").Methods(_adtlPlayerModel),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Options/PlayerModelScreen", _adrPlayerModelScreen);
