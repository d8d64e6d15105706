#include "tools/SampleLevel/Menus/SampleMenuWorlds.h"
#include "tools/SampleLevel/Core/SampleMeshModels.h"
#include "tools/SampleLevel/Core/SamplePlacing.h"
#include "tools/SampleLevel/Lights/SampleLights.h"
#include "Game/Environment/Cameras/VQ1CameraEntity.h"
#include "Game/Environment/Lights/DistantLightEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Worlds/WorldFile.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "ScriptLua/Entities/ScriptEntity.h"
#include "ScriptLua/Sources/ScriptSource.h"
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A block of the stage: its centre, size and look.
struct SMenuBlock {
  Vector3f mb_vCentre;
  Vector3f mb_vSize;
  SampleMaterial mb_smt;
};

// The stage of a world: its blocks (the first is the floor) and where its
// camera stands and looks at; and the script of a world that shows models
// for the assistant, with the block it shows them in place of.
struct SMenuStage {
  const char *ms_strFile;
  std::vector<SMenuBlock> ms_ambBlocks;
  Vector3f ms_vEye;
  Vector3f ms_vLookAt;
  const char *ms_strScript = nullptr;
  INDEX ms_iPreviewBlock = -1;
};

// The assistant's world answers the browser's "SetOrvantaModel": the
// message's model (with its animation) takes the place of the gold block
// on the plinth; no model puts the block back, hidden.
const char _strOrvantaWorldScript[] =
  "RunAsync(function()\n"
  "  while true do\n"
  "    local e = Wait(CustomEvent('SetOrvantaModel'))\n"
  "    previewModel:SetOrvantaModel(e:GetOrvantaModel(), e:GetModelAnimation())\n"
  "  end\n"
  "end)\n";

CStaticModelEntity *PlaceBlock(CWorld *pwo, ULONG ulID, const SMenuBlock &mb) {
  CStaticModelProperties *psmp = new (mdTypeOf<CStaticModelProperties>()) CStaticModelProperties;
  psmp->ep_pmcModel = smpNewBoxMeshModel(pwo->GetFile(), mb.mb_vSize, mb.mb_smt);
  psmp->ep_strName = "MenuBlock";
  psmp->SetPlacement(QuatVect(Quaternion::Identity(), mb.mb_vCentre));
  CStaticModelEntity *pen = smpPlaceEntity<CStaticModelEntity>(pwo, psmp, ulID);
  pen->SetPlacement(QuatVect(Quaternion::Identity(), mb.mb_vCentre));
  return pen;
}

// The world's script, run when the world starts, its variable
// "previewModel" bound to the entity.
void PlaceScript(CWorld *pwo, ULONG ulID, const char *strScript, CEntity *penPreview) {
  CScriptEntity *pen = new (mdTypeOf<CScriptEntity>()) CScriptEntity;
  CScriptSource *pss = memNewTypedObject<CScriptSource>(mdTypeOf<CScriptSource>());
  pss->SetText(strScript);
  pwo->GetFile()->AssignResourceID(pss, -1);
  pen->en_pssScriptSource = pss;
  pen->en_bAutoRun = TRUE;
  pen->en_ulEntityID = ulID;
  CScriptVariable &scrv = pen->en_ascrvVariables.Push();
  scrv.scrv_idName = IDENT("previewModel");
  scrv.scrv_vntValue = CVariant::FromHandle(CMetaHandle(penPreview, penPreview->mdGetDataType()));
  pwo->wo_cenEntities.Add(pen);
}

// The camera the world info starts with, fixed where it is placed.
CVQ1CameraEntity *PlaceCamera(CWorld *pwo, ULONG ulID, const SMenuStage &ms) {
  auto *pcp = new (mdTypeOf<CVQ1CameraProperties>()) CVQ1CameraProperties;
  pcp->ep_fFOV = 60.0f;
  pcp->SetPlacement(QuatVect(vq1camLookAlong(ms.ms_vLookAt - ms.ms_vEye), ms.ms_vEye));
  CVQ1CameraEntity *pcam = smpCreateLinkedEntity<CVQ1CameraEntity>(pwo, ulID, "MenuCamera", pcp);
  pcam->OnUpdateProperties(pcp);
  pcp->ep_penEntity = nullptr;
  obDeleteObject(pcp);
  return pcam;
}

std::string MakeMenuWorld(CExceptionContext &ec, const SMenuStage &ms, FSmpFileBytes pfnBytes) {
  CWorld *pwo = wldCreateEmptyWorldFile();
  CResourceFile *prf = pwo->GetFile();
  wldSetCurrentWorld(pwo, FALSE);
  CWorldInfoEntity *pwie = new (mdTypeOf<CWorldInfoEntity>()) CWorldInfoEntity;
  pwie->en_ulEntityID = 1;
  pwo->wo_cenEntities.Add(pwie);
  pwo->wo_penWorldInfo = pwie;
  pwo->wo_ulEntityID = 1;

  ULONG ulID = 2;
  CStaticModelEntity *penPreview = nullptr;
  for (size_t i = 0; i < ms.ms_ambBlocks.size(); i++) {
    CStaticModelEntity *pen = PlaceBlock(pwo, ulID++, ms.ms_ambBlocks[i]);
    if ((INDEX)i == ms.ms_iPreviewBlock) penPreview = pen;
  }
  // The sample level's sun.
  smpAddSun(pwo, ulID++, 60.0f, 50.0f);
  CVQ1CameraEntity *pcam = PlaceCamera(pwo, ulID++, ms);
  pwie->en_henAutoStartCamera = pcam;
  pwie->en_henCamera = pcam;
  if (ms.ms_strScript != nullptr && penPreview != nullptr) PlaceScript(pwo, ulID++, ms.ms_strScript, penPreview);

  smpSetClassesAndTemplates(pwo);
  const std::string strBytes = pfnBytes(ec, prf);
  wldSetCurrentWorld(nullptr, FALSE);
  obDeleteObject(prf);
  return strBytes;
}

}  // namespace

bool smpWriteMenuWorlds(const std::filesystem::path &pathLevels, FSmpFileBytes pfnBytes, FSmpWriteBytes pfnWrite) {
  const SMenuBlock mbFloor{Vector3f(0, -0.5f, 0), Vector3f(40.0f, 1.0f, 40.0f), SMT_FLOOR};
  const SMenuStage amsStages[] = {
    // The main menu's, in the cool colours of the menus' panels that it
    // shows through: steel blocks and a pillar before a wall.
    {"Menu/MenuLevel.wld",
     {mbFloor,
      {Vector3f(-1.5f, 0.5f, -4.0f), Vector3f(1, 1, 1), SMT_DARK_METAL},
      {Vector3f(0.2f, 0.4f, -3.5f), Vector3f(0.8f, 0.8f, 0.8f), SMT_METAL},
      {Vector3f(1.8f, 1.5f, -5.0f), Vector3f(0.6f, 3.0f, 0.6f), SMT_BLUE_METAL},
      {Vector3f(0.0f, 2.0f, -8.0f), Vector3f(12.0f, 4.0f, 0.5f), SMT_CONCRETE}},
     Vector3f(0.0f, 1.6f, 2.0f), Vector3f(0.0f, 0.8f, -5.0f)},
    // The assistant's: a plinth of gold and stone.
    {"Menu/OrvantaLevel.wld",
     {mbFloor,
      {Vector3f(0.0f, 0.5f, -4.0f), Vector3f(1.5f, 1.0f, 1.5f), SMT_STONE},
      {Vector3f(0.0f, 1.25f, -4.0f), Vector3f(0.5f, 0.5f, 0.5f), SMT_GOLD},
      {Vector3f(0.0f, 2.0f, -8.0f), Vector3f(12.0f, 4.0f, 0.5f), SMT_PLANKS}},
     Vector3f(0.0f, 1.8f, 1.0f), Vector3f(0.0f, 1.0f, -4.0f), _strOrvantaWorldScript, 2},
  };
  for (const SMenuStage &ms : amsStages) {
    CExceptionContext ec;
    const std::string strBytes = MakeMenuWorld(ec, ms, pfnBytes);
    const std::filesystem::path pathOut = pathLevels / ms.ms_strFile;
    if (ec.HasException()) {
      fprintf(stderr, "Cannot write %s: %s\n", pathOut.string().c_str(), ec.GetText());
      return false;
    }
    if (!pfnWrite(pathOut.string().c_str(), strBytes)) return false;
  }
  return true;
}
