#include "tools/SampleLevel/Props/SampleMorelandModels.h"
#include "tools/SampleLevel/Core/SampleLooks.h"
#include "tools/SampleLevel/Surfaces/SampleMaterials.h"
#include "Game/Moreland/GameSession.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/Meshes/MeshBuilder.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include <iterator>

namespace {

// The cursor is a frame lying on its cell (the cells are 1 unit before the
// board's stretch); the icons hover half a cell above it.
constexpr FLOAT SMP_MLV_FRAME = 0.08f;
constexpr FLOAT SMP_MLV_ICON_HEIGHT = 0.5f;

CMesh *SmpMlvCursorMesh(CResourceFile *prf) {
  CMeshBuildLevel mbl;
  const FLOAT fEdge = 0.5f - SMP_MLV_FRAME * 0.5f;
  mbl.AddBlock(Vector3f(0, 0.02f, -fEdge), Vector3f(1, 0.04f, SMP_MLV_FRAME), 1.0f);
  mbl.AddBlock(Vector3f(0, 0.02f, fEdge), Vector3f(1, 0.04f, SMP_MLV_FRAME), 1.0f);
  mbl.AddBlock(Vector3f(-fEdge, 0.02f, 0), Vector3f(SMP_MLV_FRAME, 0.04f, 1), 1.0f);
  mbl.AddBlock(Vector3f(fEdge, 0.02f, 0), Vector3f(SMP_MLV_FRAME, 0.04f, 1), 1.0f);
  return smpNewMesh(prf, mbl, {SMT_YELLOW_METAL});
}

// An icon: a small block of the material above the cell, flat for the
// kinds of floor.
CMesh *SmpMlvIconMesh(CResourceFile *prf, SampleMaterial smt, BOOL bFlat) {
  CMeshBuildLevel mbl;
  const Vector3f vSize = bFlat ? Vector3f(0.3f, 0.05f, 0.3f) : Vector3f(0.3f, 0.3f, 0.3f);
  mbl.AddBlock(Vector3f(0, SMP_MLV_ICON_HEIGHT, 0), vSize, 1.0f);
  return smpNewMesh(prf, mbl, {smt});
}

struct SSmpMlvModel {
  const char *mm_strFile;
  SampleMaterial mm_smt;
  BOOL mm_bFlat;
};

// The player's figure and the cursor first, then the icons in the order
// of the cursor types.
const SSmpMlvModel _asmmMorelandModels[] = {
  {MLV_PLAYER_MODEL, SMT_PLAYER_CLOTH, FALSE},
  {MLV_EDIT_CURSOR_MODEL, SMT_YELLOW_METAL, TRUE},
  {MLV_EDIT_ICON_FOLDER "EmptySpace.mdl", SMT_FLOOR, TRUE},
  {MLV_EDIT_ICON_FOLDER "Brick.mdl", SMT_STONE, FALSE},
  {MLV_EDIT_ICON_FOLDER "StorePlace.mdl", SMT_BLUE_METAL, TRUE},
  {MLV_EDIT_ICON_FOLDER "Packet.mdl", SMT_CRATE, FALSE},
  {MLV_EDIT_ICON_FOLDER "StoredPacket.mdl", SMT_GOLD, FALSE},
  {MLV_EDIT_ICON_FOLDER "Player.mdl", SMT_PLAYER_CLOTH, FALSE},
};

}  // namespace

INDEX smpGetMorelandModelCount(void) { return INDEX(std::size(_asmmMorelandModels)); }

CResourceFile *smpNewMorelandModelFile(INDEX iModel) {
  const SSmpMlvModel &mm = _asmmMorelandModels[iModel];
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName(mm.mm_strFile);
  CMesh *pmesh = nullptr;
  Box3f box(Vector3f(-0.5f, 0, -0.5f), Vector3f(0.5f, 0.1f, 0.5f));
  if (iModel == 0) {
    // A figure a cell high.
    const SSampleFigure sf = {0.0f, 1.0f, 0.5f, FALSE, FALSE, SMT_PLAYER_CLOTH, SMT_PLAYER_SKIN, SMT_EYES};
    pmesh = smpNewFigureMesh(prf, sf);
    box = Box3f(Vector3f(-0.25f, 0, -0.25f), Vector3f(0.25f, 1.0f, 0.25f));
  } else if (iModel == 1) {
    pmesh = SmpMlvCursorMesh(prf);
  } else {
    pmesh = SmpMlvIconMesh(prf, mm.mm_smt, mm.mm_bFlat);
    box = Box3f(Vector3f(-0.15f, 0.35f, -0.15f), Vector3f(0.15f, 0.65f, 0.15f));
  }
  CModelConfiguration *pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(pmesh);
  pmc->SetBoundingBox(box);
  prf->AssignResourceID(pmc, -1);
  prf->SetDefaultResource(pmc);
  return prf;
}
