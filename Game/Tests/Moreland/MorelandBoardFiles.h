#pragma once
// The models a puzzle board loads by name (the players', the edit cursor's
// and the edit icons'), written as empty configurations under the current
// test root and kept loaded while the object lives; and a skin of four
// configurations made in code, for the cells.

#include "Game/Moreland/GameSession.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <string>
#include <vector>

class CMorelandBoardFiles {
public:
  CCoreFileTypesScope mbf_cft;
  std::vector<Ptr<CResource>> mbf_apres;

  CMorelandBoardFiles() {
    std::vector<std::string> astrFiles = {MLV_PLAYER_MODEL, MLV_EDIT_CURSOR_MODEL};
    for (INDEX i = ECT_NOTHING; i <= ECT_PLAYER_1; i++) astrFiles.push_back(mlvEditIconFile(EditCursorType(i)));
    for (const std::string &strFile : astrFiles) {
      Ptr<CResource> pres(CModelConfiguration::CreateObject());
      mbf_apres.push_back(tstWriteResourceFile(strFile.c_str(), pres));
    }
  }
  CMorelandBoardFiles(const CMorelandBoardFiles &) = delete;
  CMorelandBoardFiles &operator=(const CMorelandBoardFiles &) = delete;
};

// The file a renderable's model came from; "" for none.
inline std::string mbfModelFile(const CModelRenderable *pmr) {
  if (pmr == nullptr) return "";
  return strFromModelConfigurationName(pmr->GetModelConfiguration()).ConstData();
}

// A skin whose four cell models are told apart by their address.
inline Ptr<CMorelandSkin> mbfNewSkin(void) {
  Ptr<CMorelandSkin> pbs = new (mdTypeOf<CMorelandSkin>()) CMorelandSkin;
  pbs.Get()->bs_pmcBorder = CModelConfiguration::CreateObject();
  pbs.Get()->bs_pmcObject = CModelConfiguration::CreateObject();
  pbs.Get()->bs_pmcFloorTile = CModelConfiguration::CreateObject();
  pbs.Get()->bs_pmcStorePlace = CModelConfiguration::CreateObject();
  return pbs;
}
