// What a session shows of its level: a model for every cell of both
// layers, a model and a sound for each player, the editors' cursors with
// their icons, and the level heightmap texture.

#include "Game/Moreland/GameSession.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Graphics/Shader/Modifiers/ConstantShaderModifier.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include <vector>

namespace {

// Sound range of a player, and the spread of its pitch.
constexpr FLOAT MLV_PLAYER_HOT_SPOT = 50.0f;
constexpr FLOAT MLV_PLAYER_FALL_OFF = 100.0f;
constexpr FLOAT MLV_PLAYER_PITCH_SPREAD = 0.1f;

// Texels of the heightmap: walls high, floor low, the rest between.
constexpr ULONG MLV_TEXEL_BRICK = 0xFFFFFFFFUL;
constexpr ULONG MLV_TEXEL_FLOOR = 0xFF000000UL;
constexpr ULONG MLV_TEXEL_OTHER = 0xFFFF00FFUL;

CModelConfiguration *MlvSkinModelOf(CMorelandSkin *pbs, LevelElementType let) {
  if (pbs == nullptr) return nullptr;
  switch (let) {
  case LET_NOTHING: return pbs->bs_pmcFloorTile.Get();
  case LET_BRICK: return pbs->bs_pmcBorder.Get();
  case LET_STORE_PLACE: return pbs->bs_pmcStorePlace.Get();
  case LET_PACKET: return pbs->bs_pmcObject.Get();
  default: return nullptr;
  }
}

}  // namespace

const char *mlvEditIconFile(EditCursorType ect) {
  switch (ect) {
  case ECT_NOTHING: return MLV_EDIT_ICON_FOLDER "EmptySpace.mdl";
  case ECT_BRICK: return MLV_EDIT_ICON_FOLDER "Brick.mdl";
  case ECT_STORE_PLACE: return MLV_EDIT_ICON_FOLDER "StorePlace.mdl";
  case ECT_PACKET: return MLV_EDIT_ICON_FOLDER "Packet.mdl";
  case ECT_STORED_PACKET: return MLV_EDIT_ICON_FOLDER "StoredPacket.mdl";
  default: return MLV_EDIT_ICON_FOLDER "Player.mdl";
  }
}

CModelRenderable *CGameSession::NewBoardModel(CModelConfiguration *pmc, INDEX iX, INDEX iY, BOOL bStretched) {
  CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  pmr->as_penOwner = gs_penOwner;
  // Stretched before the model is set, which takes the stretch into its
  // box: a model that could not be loaded has no box to stretch.
  const FLOAT s = gs_fElementStretch;
  if (bStretched) pmr->GetModelInstance()->SetStretch(Vector3f(s, s, s));
  pmr->SetModelConfiguration(pmc);
  pmr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), CellPosition(FLOAT(iX), FLOAT(iY))));
  return pmr;
}

void CGameSession::CreateElementRenderable(CLevelElement &le, INDEX iX, INDEX iY) {
  CModelConfiguration *pmc = MlvSkinModelOf(gs_ss.ss_bsSkin.Get(), le.le_letType);
  if (pmc == nullptr) return;
  le.le_pmrRenderable = NewBoardModel(pmc, iX, iY, TRUE);
  if (le.le_letType == LET_PACKET) {
    CConstantShaderModifier *pcsm = new (mdTypeOf<CConstantShaderModifier>()) CConstantShaderModifier;
    pcsm->csm_idDst = IDENT("base color");
    pcsm->csm_psav = memNewTypedObject<CShaderArgValCOLOR>(mdTypeOf<CShaderArgValCOLOR>(), 0xFFFFFFFFUL);
    le.le_pmrRenderable->GetModelInstance()->ObtainModifierList()->Add(pcsm);
  }
  le.le_pmrRenderable->Activate();
}

void CGameSession::CreatePlayerAspects(CSessionPlayer &sp) {
  Ptr<CModelConfiguration> pmcPlayer = resObtainModelConfiguration(MLV_PLAYER_MODEL, 0);
  sp.sp_pmrPlayer = NewBoardModel(pmcPlayer.Get(), sp.sp_iPlayerX, sp.sp_iPlayerY, FALSE);
  // A model that could not be loaded has nothing to animate.
  if (pmcPlayer.Get() != nullptr) {
    sp.sp_pmrPlayer->NewClonedAnimState(0.0f);
    sp.sp_pmrPlayer->AddAnimation(IDENT("Idle"), PAF_LOOPING, 1.0f, 1.0f, -1);
  }
  sp.sp_pmrPlayer->Activate();

  sp.sp_pssSoundSource = new (sndGetSoundSourceDataType()) CSoundSource;
  CSoundSource::Setup(sp.sp_pssSoundSource, gs_penOwner, sp.sp_pmrPlayer, QuatVect::Identity(), MLV_PLAYER_HOT_SPOT,
                      MLV_PLAYER_FALL_OFF);
  sp.sp_pssSoundSource->SetVolume(1.0f);
  sp.sp_pssSoundSource->SetPitch(1.0f, MLV_PLAYER_PITCH_SPREAD);

  if (sp.sp_spd.spd_bpaPlayerAbility != PA_EDIT) return;
  // The icon rides on the cursor: moving the cursor carries it along.
  Ptr<CModelConfiguration> pmcCursor = resObtainModelConfiguration(MLV_EDIT_CURSOR_MODEL, 0);
  sp.sp_pmrEditCursor = NewBoardModel(pmcCursor.Get(), sp.sp_iEditCursorX, sp.sp_iEditCursorY, TRUE);
  sp.sp_pmrEditCursor->Activate();
  sp.sp_pmrEditIcon = NewBoardModel(pmcCursor.Get(), sp.sp_iEditCursorX, sp.sp_iEditCursorY, TRUE);
  sp.sp_pmrEditIcon->SetParent(sp.sp_pmrEditCursor);
  sp.sp_pmrEditIcon->Activate();
  UpdateEditIcon(sp);
}

void CGameSession::UpdateEditIcon(CSessionPlayer &sp) {
  if (sp.sp_pmrEditIcon == nullptr) return;
  Ptr<CModelConfiguration> pmc = resObtainModelConfiguration(mlvEditIconFile(sp.sp_ectCursor), 0);
  sp.sp_pmrEditIcon->SetModelConfiguration(pmc.Get());
}

void CGameSession::CreateLevelHeightmap(const CLevelData &ld) {
  // From the level as stored: pullers see the same heights as pushers.
  std::vector<ULONG> aulTexels(size_t(ld.ld_ctColumns) * size_t(ld.ld_ctRows));
  for (size_t i = 0; i < aulTexels.size(); i++) {
    const LevelElementType let = ld.ld_aleStaticElements[INDEX(i)];
    aulTexels[i] = let == LET_BRICK ? MLV_TEXEL_BRICK : let == LET_NOTHING ? MLV_TEXEL_FLOOR : MLV_TEXEL_OTHER;
  }
  CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(ld.ld_ctColumns, ld.ld_ctRows, TXF_RGB8, 0);
  ptx->SetContent((const UBYTE *)aulTexels.data(), FALSE);
  ptx->Upload();
  gs_ptxLevelHightmap = ptx;
}
