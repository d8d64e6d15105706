/*
 * Builds the model, skeleton, animation and parameter files that the lava elemental tests run on,
 * and reads back what the elementals threw. SetUp and NewElementalProperties write files and note
 * their names in lew_astrFiles, the list TearDown walks to delete them. NewElementalProperties
 * reads lew_bBrokenBone when it builds its model, so a test has to set the flag before that call.
 * Its result then goes to NewElemental, and the entity from there to Hit and Throws.
 */
#include "Game/Tests/PuppetKinds/FirstEpisode/LavaElemental/LavaElementalWorld.h"
#include "Game/Tests/Projectiles/ProjectileTestSupport.h"
#include "Game/Projectiles/FirstEpisode/VQ1LavaElementalProjectile.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Game/Tests/PuppetKinds/Legged/World/LeggedCapsuleModel.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/PuppetKinds/Legged/LeggedCapsuleMechanism.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Model/Resources/Skeletons/Skeleton.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Worlds/World.h"
#include <cmath>

namespace {

constexpr FLOAT LEW_QUARTER = 1.5707964f;

SkeletonBone &LewAddBone(CSkeletonLOD &slod, const char *strName, const QuatVect &qv) {
  SkeletonBone &sb = slod.slod_asbBones.Push();
  sb.sb_idName = IDENT(strName);
  // The first letter of the name picks the parent: all names that do not start with 'R' hang from
  // "Root". A further bone starting with 'R' would not.
  sb.sb_idParent = IDENT(strName[0] == 'R' ? "" : "Root");
  sb.sb_qvRelPlacement = qv;
  // The relative placement serves as the absolute one, which holds only while the parent rests at
  // identity, as "Root" does.
  sb.sb_mAbsPlacement = qv.ToMatrix();
  const Matrix33f mInverse = mthQuaternionToMatrix(qv.q).Transposed();
  // Inverse of a turn and a shift: the transposed rotation, and the shift turned back and negated.
  // An unturned bone at (0, 1, 0) gets the translation (0, -1, 0).
  sb.sb_mInvAbsPlacement = Matrix34f(mInverse, -(mInverse * qv.v));
  return sb;
}

Ptr<CModelConfiguration> LewElementalModel(BOOL bBrokenBone) {
  Ptr<CModelConfiguration> pmc = tstLeggedCapsuleModel();
  for (const char *strMechanism : {"Puddle", "Projectile"}) {
    pmc->mc_pmthMechanisms->mts_cmtMechanisms.Add(
      lgdNewCapsuleMechanismTemplate(IDENT(strMechanism), LCM_RADIUS * 2.0f, LCM_HEIGHT));
  }
  Ptr<CSkeleton> psk = CSkeleton::CreateObject();
  psk->skl_aslodSkeletonLODs.New(1);
  CSkeletonLOD &slod = psk->skl_aslodSkeletonLODs[0];
  slod.slod_fMaxDistance = 1e9f;
  LewAddBone(slod, "Root", QuatVect(Quaternion::Identity(), Vector3f(0, 0, 0)));
  // The NaN stands in x alone, but its products with the zeros of the rotation make the whole
  // translation of the bone's inverse NaN.
  const FLOAT fBroken = bBrokenBone ? std::nanf("") : 0.0f;
  LewAddBone(slod, "Spawnee1", QuatVect(Quaternion::Identity(), Vector3f(fBroken, 1.0f, 0)));
  // A quaternion holds half the angle: sine and cosine of an eighth turn, both about 0.707, with x
  // as the axis and w last.
  const Quaternion qQuarter(std::sin(LEW_QUARTER * 0.5f), 0.0f, 0.0f, std::cos(LEW_QUARTER * 0.5f));
  LewAddBone(slod, "Spawnee2", QuatVect(qQuarter, Vector3f(0.3f, 1.5f, 0)));
  psk->RebuildDerivedData();
  pmc->mc_psklSkeletion = psk;

  Ptr<CAnimSet> pas = mdlNewAnimSet();
  CAnimation *pan = mdlNewAnimation(IDENT("Born"));
  // Five frames at 10 a second give the half second; the seconds per frame have to stay the
  // inverse of the rate.
  pan->an_iLastFrame = 5;
  pan->an_fFramesPerSec = 10.0f;
  pan->an_fSecPerFrame = 0.1f;
  pas->as_canAnimations.Add(pan);
  pas->mdPostRead();
  pmc->GetAnimHost()->AddAnimSet(pas);
  return pmc;
}

}  // namespace

void LavaElementalWorldFixture::SetUp(void) {
  LeggedWalkWorldFixture::SetUp();
  RegisterClass("CVQ1LavaElementalProjectileEntity", "CVQ1LavaElementalProjectileProperties", 9701);
  // The thrown elementals' projectile parameters, with a model that flies a small box.
  for (const char *strCharacter : {"LavaElementalBig", "LavaElementalSmall"}) {
    const CString strFile = vq1LavaProjectileParamsFile(strCharacter);
    prjtWriteParamsFile(strFile.ConstData(), 0.05f);
    lew_astrFiles.push_back(strFile.ConstData());
  }
  // Saved before the fixed seed replaces it, so that draws repeat from run to run and TearDown can
  // put the old state back.
  lew_rsSaved = mth_rsRandom;
  mthSetRandomSeed(0x2468ACE1u, 0x13579BDFu);
}

void LavaElementalWorldFixture::TearDown(void) {
  mthSetRandomSeed(lew_rsSaved.rs_ulA, lew_rsSaved.rs_ulB);
  LeggedWalkWorldFixture::TearDown();
  CExceptionContext ec;
  for (const std::string &str : lew_astrFiles) {
    // A name can be listed twice, when a test asks for the same character twice, or its file may
    // be gone already; the check passes over both.
    if (filFileExists(str.c_str())) filDeleteFile_t(ec, str.c_str());
  }
}

CVQ1LavaElementalPuppetProperties *LavaElementalWorldFixture::NewElementalProperties(const char *strCharacter,
                                                                                   LavaElementalState les) {
  lww_pmcCapsule = LewElementalModel(lew_bBrokenBone);
  CVQ1LavaElementalPuppetProperties *ppr =
    NewLeggedProperties<CVQ1LavaElementalPuppetProperties>(Vector3f(0, LWW_STANDING_Y, 0));
  ppr->ep_lesStartState = les;
  const std::string strFile = std::string("Temp/LavaElemental/") + strCharacter + ".ep";
  CLeggedPuppetParams *plpp = new (mdTypeOf<CLeggedPuppetParams>()) CLeggedPuppetParams;
  plpp->pp_phpHealth.php_slMaxHealth = 100;
  plpp->pp_phpHealth.php_slWoundedDamage = 10;
  plpp->lpp_kopKnockOutParams.kop_bCanBeInKO = FALSE;
  Ptr<CResource> pres(plpp);
  // The properties keep the resource that the writer hands back, not plpp itself. The cast yields
  // null if that is no CPuppetParams.
  ppr->ep_pppPuppetParams =
    Ptr<CPuppetParams>(dynamic_cast<CPuppetParams *>(tstWriteResourceFile(strFile.c_str(), pres).Get()));
  lew_astrFiles.push_back(strFile);
  return ppr;
}

CVQ1LavaElementalPuppetEntity *LavaElementalWorldFixture::NewElemental(CVQ1LavaElementalPuppetProperties *ppr) {
  return NewLegged<CVQ1LavaElementalPuppetEntity>(ppr);
}

void LavaElementalWorldFixture::Hit(CPuppetEntity *pen, SLONG slAmount) {
  const QuatVect qv = PlacementOf(pen);
  CDamage dmg;
  dmg.dmg_slAmount = slAmount;
  dmg.dmg_eType = DMT_PUNCH;
  dmg.dmg_vDirection = Vector3f(0, 0, 1);
  // The offset is in world axes and does not turn with the puppet: one standing at the origin is
  // struck at (0, 1, -0.4) by a blow going towards +z. It is the front only for a puppet that
  // faces -z.
  dmg.dmg_vHitPosition = qv.v + Vector3f(0, 1, -0.4f);
  pen->ReceiveDamage(dmg);
}

std::vector<SLavaThrow> LavaElementalWorldFixture::Throws(CVQ1LavaElementalPuppetEntity *pen) {
  std::vector<SLavaThrow> alt;
  for (INDEX i = 0; i < ecf_pwo->wo_cenEntities.Count(); i++) {
    auto *penThrow = dynamic_cast<CVQ1LavaElementalProjectileEntity *>(ecf_pwo->wo_cenEntities[i]);
    if (penThrow == nullptr) continue;
    SLavaThrow lt{"", penThrow};
    for (const char *strBone : {"Spawnee1", "Spawnee2"}) {
      const Vector3f vBone = pen->en_pre->GetBoneAbsoluteMatrix(IDENT(strBone)).Translation();
      // Both positions are those of the moment of the call, so a throw has to be read before the
      // projectile or the bone moves more than 1 mm. After that, or with a NaN distance, the name
      // stays empty.
      if (Length(penThrow->en_qvNetPlacement.v - vBone) < 0.001f) lt.lt_strBone = strBone;
    }
    alt.push_back(lt);
  }
  return alt;
}

DOUBLE LavaElementalWorldFixture::Now(void) const { return timToSeconds(prjGetCurrentTime()); }
