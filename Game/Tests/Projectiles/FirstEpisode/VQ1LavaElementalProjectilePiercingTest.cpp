// What stops a lava elemental's projectile: a stop counts only on solid
// scenery, and flat ground stops what would otherwise be ignored.
#include "Game/Tests/Projectiles/ProjectileHitWorld.h"
#include "Game/Projectiles/FirstEpisode/VQ1LavaElementalProjectile.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include <gtest/gtest.h>

namespace {

// Compares the base class's piercing verdict with the lava projectile's own for the same contact.
// Each case places a box of a given category and resilience, launches a projectile near it and
// builds the contact by hand, so no flight or real collision is involved. The expected pairs show
// where the two verdicts part.
class LavaProjectilePiercing : public ProjectileHitWorld {};

TEST_F(LavaProjectilePiercing, OnlySolidHullsStopItAndFlatGroundStopsWhatWouldBeIgnored) {
  Ptr<CGenericProjectileParams> pgpp(new (mdTypeOf<CGenericProjectileParams>()) CGenericProjectileParams);
  pgpp->bp_pmcModel = NewProjectileModel({});
  // Against this power of 100 the table's resilience of 500 stops the projectile and 40 is
  // pierced, while -1 is ignored.
  pgpp->bp_slPiercingPowerMin = 100;
  struct SCase {
    const char *strName;
    const char *strCategory;
    FLOAT fResilience;
    BOOL bForcesExplode;
    BOOL bGround;  // the contact is the floor under the projectile, else the box's side
    INDEX iBase;
    INDEX iLava;
  };
  const SCase acs[] = {
    {"forced stop on a prop", "prop", 0.0f, TRUE, FALSE, PPV_STOP, PPV_NOT_PIERCEABLE},
    {"forced stop on solid", "solid", 0.0f, TRUE, FALSE, PPV_STOP, PPV_STOP},
    {"resilient character", "character", 500.0f, FALSE, FALSE, PPV_STOP, PPV_NOT_PIERCEABLE},
    {"pierced", "prop", 40.0f, FALSE, FALSE, PPV_PIERCE, PPV_PIERCE},
    {"ignored against a side", "prop", -1.0f, FALSE, FALSE, PPV_NOT_PIERCEABLE, PPV_NOT_PIERCEABLE},
    {"ignored but flat ground", "prop", -1.0f, FALSE, TRUE, PPV_NOT_PIERCEABLE, PPV_STOP},
  };
  FLOAT fZ = 0.0f;
  for (const SCase &cs : acs) {
    SCOPED_TRACE(cs.strName);
    fZ -= 10.0f;
    CPjtBox *penBox = NewBox(Vector3f(0, 1, fZ - 2), Vector3f(1, 1, 1), cs.strCategory);
    penBox->pb_fResilience = cs.fResilience;
    penBox->pb_bForcesExplode = cs.bForcesExplode;
    // NewBox has just added its hull, so the box's hull is the last one in the list.
    CHull *phuBox = dynamic_cast<CHull *>(pwf_aphuWalls.back());
    CVQ1LavaElementalProjectileProperties *pepp =
      new (mdTypeOf<CVQ1LavaElementalProjectileProperties>()) CVQ1LavaElementalProjectileProperties;
    pepp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 1, fZ)));
    pepp->bpp_fLaunchVelocity = 50.0f;
    pepp->ep_pgppProjectileParams = Ptr<CEntityParams>(pgpp.Get());
    pwt_apbpp.push_back(pepp);
    auto *pen = Launch<CVQ1LavaElementalProjectileEntity>(pgpp.Get(), pepp, FALSE);
    // The box is 1 m deep with its centre at fZ - 2, so the side facing the projectile is at fZ -
    // 1.5. The ground contact names the same hull; only its vectors make it a floor.
    const SContactNotification cn =
      cs.bGround ? ContactWith(phuBox, Vector3f(0, -50, 0), Vector3f(0, 0, fZ), Vector3f(0, -1, 0))
                 : ContactWith(phuBox, Vector3f(0, 0, -50), Vector3f(0, 1, fZ - 1.5f), Vector3f(0, 0, -1));
    // The qualified name bypasses the override and gives the base verdict.
    EXPECT_EQ(pen->CBaseProjectileEntity::GetPiercingVerdict(cn), cs.iBase);
    EXPECT_EQ(pen->GetPiercingVerdict(cn), cs.iLava);
  }
}

}  // namespace
