/*
 * Draws the larva's two laser beams as a line with a glow at its source. The renderable keeps no
 * beam state: both the collecting of commands and the drawing look up the owning larva and read
 * its laser flags, origins and targets. The material is loaded once, in the constructor.
 */
#include "Game/Effects/FirstEpisodeRenderables.h"
#include "Game/PuppetKinds/FirstEpisode/RezorazLarva/RezorazLarvaPuppetEntity.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Rendering/RenCmds/Commands/RenCmd.h"

#define LASER_COLOR 0xFFFF0000UL
#define LASER_WIDTH 0.5f

CVQ1RezorazLarvaLaserRenderable::CVQ1RezorazLarvaLaserRenderable() {
  Ptr<CResource> pres = efxLoadFixedResource(mdTypeOf<CShaderPreset>(), VQ1_LARVA_LASER_MATERIAL);
  // A missing file or a resource of another type leaves the material null.
  re_pspMaterial = dynamic_cast<CShaderPreset *>(pres.Get());
  re_mlMirrorLevel = ML_EFFECTS;
}

CObjRenCmd *CVQ1RezorazLarvaLaserRenderable::CollectRenderCommands(void) {
  const CVQ1RezorazLarvaPuppetEntity *penLarva = dynamic_cast<CVQ1RezorazLarvaPuppetEntity *>(as_penOwner);
  // With both lasers off no command is created, so an idle larva costs no drawing.
  if (penLarva == nullptr || !(penLarva->en_bRenderLeftLaser || penLarva->en_bRenderRightLaser)) return nullptr;
  CObjRenCmd *porc = CreateObjRenCmd(3e38f, 0.0f, TRUE);
  if (porc == nullptr) return nullptr;
  porc->rc_ulSortKey = RCK_TRANSLUCENT;
  return porc;
}

void CVQ1RezorazLarvaLaserRenderable::Render(CObjRenCmd *porc) {
  CVQ1RezorazLarvaPuppetEntity *penLarva = dynamic_cast<CVQ1RezorazLarvaPuppetEntity *>(as_penOwner);
  if (penLarva == nullptr || porc == nullptr) return;
  // Two frames side by side: the beam on the left half, the glow at the
  // source on the right.
  CParticleEffectTexture pet;
  pet.pet_ctXFrames = 2;
  pet.pet_ctYFrames = 1;
  // The origins and targets are used as they are, so the object matrix has to be identity or the
  // beams would be moved a second time.
  if (gfx_pGfxDevice != nullptr) gfx_pGfxDevice->SetObjectPlacement(Matrix34f::Identity());
  const struct {
    BOOL bRender;
    Vector3f vSource, vTarget;
  } aLasers[2] = {
    {penLarva->en_bRenderLeftLaser, penLarva->GetLeftLaserOrigin(), penLarva->en_vLeftLaserTarget},
    {penLarva->en_bRenderRightLaser, penLarva->GetRightLaserOrigin(), penLarva->en_vRightLaserTarget},
  };
  for (const auto &l : aLasers) {
    // The command exists when at least one laser is on, so the other still has to be skipped here.
    if (!l.bRender) continue;
    const Vector3f &vSource = l.vSource;
    const Vector3f &vTarget = l.vTarget;
    // Each beam is set up and rendered as a batch of its own, and the set-up has to come before
    // the line and quad are added.
    prtSetupParticleEffect(re_pspMaterial.Get(), nullptr);
    pet.BuildFrameTable();
    prtAddParticleLine(vSource, vTarget, LASER_WIDTH, 0, LASER_COLOR, 0xFFFFFFFFUL);
    // The glow's half size is the beam's width; full bright.
    prtAddParticleQuad(vSource, 2.0f * LASER_WIDTH, 0.0f, 1, LASER_COLOR, 0xFFFFFFFFUL);
    prtRenderParticles();
  }
}
