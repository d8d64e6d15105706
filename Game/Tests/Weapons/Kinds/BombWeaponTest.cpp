// The bomb weapon: the fuse burns for the fire animation, the explosion
// kills the evil puppets within 250 m of the holder (alive ones, height
// counted) credited to him, a second later the next bomb is readied or the
// weapon goes idle, and the explosion time reaches every machine's world
// information from the server.
#include "Game/Tests/Weapons/Support/TestKindWeapons.h"
#include "Game/Weapons/Kinds/BrovikBombWeapon.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <string>
#include <vector>

// A puppet that stands where the test puts it and dies as puppets do.
class CBombTestPuppet : public CPuppetEntity {
public:
  QuatVect btp_qvPlacement = QuatVect::Identity();
  CDataType *mdGetDataType(void) const override;
  void SetPlacement(const QuatVect &qv) override { btp_qvPlacement = qv; }
  void GetPlacement(QuatVect &qv) const override { qv = btp_qvPlacement; }
  BOOL Dead(void) const { return en_slHealth.Get() < 1; }
};

namespace {
constexpr SDeclRecord _adrBombWeaponTest[] = {
  mdStruct<CBombTestPuppet>("CBombTestPuppet").Base("CPuppetEntity"),
};
}  // namespace
MD_DECLARE_BLOCK("BombWeaponTest", "BombWeaponTest", _adrBombWeaponTest);

CDataType *CBombTestPuppet::mdGetDataType(void) const { return mdTypeOf<CBombTestPuppet>(); }

namespace {

class BombWeapon : public TestKindWeaponWorld {
protected:
  Ptr<CPuppetParams> bw_ppp;
  CGitNetwork bw_gn;

  void SetUp(void) override {
    TestKindWeaponWorld::SetUp();
    if (modFindModule("BombWeaponTest") == nullptr) mdDeclareModule("BombWeaponTest");
    else mdDeclareModuleBlocks("BombWeaponTest");
    bw_ppp = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
    Carry({WI_BROVIK_BOMB}, 50);
    SetAmmo(AI_BROVIK_BOMBS, 2);
  }
  void TearDown(void) override {
    bw_ppp = nullptr;
    netSetNetworkInterface(nullptr);
    TestKindWeaponWorld::TearDown();
  }
  // The bomb weapon with a fire animation of 0.5 s and a reload of 0.8 s.
  TTestKindWeapon<CBrovikBombWeaponEntity> *NewBomb(void) {
    return NewKind<CBrovikBombWeaponEntity>(WI_BROVIK_BOMB,
                                            Ptr<CBaseWeaponParams>(NewKindParams<CBrovikBombWeaponParams>(0.5f).Get()));
  }
  // A living registered puppet of the alignment at the position.
  CBombTestPuppet *NewPuppet(EBrainAligment ba, const Vector3f &v) {
    CBombTestPuppet *pen = new (mdTypeOf<CBombTestPuppet>()) CBombTestPuppet;
    wldAddEntity(pen);
    pen->en_pppPuppetParams = bw_ppp;
    pen->en_baAlignment = ba;
    pen->en_pnfNetFlags |= PNF_ALIVE;
    pen->SetMaxHealth(100);
    pen->SetHealth(100);
    pen->SetPlacement(QuatVect(Quaternion::Identity(), v));
    gi_pwie->AddPuppetInExisting(pen);
    return pen;
  }
  void StepAt(FLOAT fSeconds) { StepAtRate(1, fSeconds, fSeconds); }
  // Fire held for one step at the start, as a click.
  void Click(void) {
    HoldFire();
    StepAt(0.0f);
    ReleaseFire();
  }
  static BOOL Plays(CBaseWeaponEntity *pen, const char *strAnim) {
    return CAnimQueue::FindAnim(&pen->en_hmiWeapon.Get()->mi_aqAnimQueue, IDENT(strAnim)).pa_ulAnim != (ULONG)-1;
  }
};

}  // namespace

TEST_F(BombWeapon, TheFuseBurnsForTheFireAnimationThenEvilPuppetsInReachDieAndTheNextBombIsReadied) {
  auto *pen = NewBomb();
  CBombTestPuppet *apenNear[] = {NewPuppet(BA_EVIL, Vector3f(10, 0, 0)), NewPuppet(BA_EVIL, Vector3f(0, 0, -200)),
                                 NewPuppet(BA_EVIL, Vector3f(0, 249.9f, 0))};
  CBombTestPuppet *penFar = NewPuppet(BA_EVIL, Vector3f(260, 0, 0));
  CBombTestPuppet *penGood = NewPuppet(BA_GOOD, Vector3f(10, 0, 0));
  Click();
  EXPECT_EQ(pen->en_wsState, WS_WAIT_FUSE_TO_BURN);
  EXPECT_EQ(Ammo(AI_BROVIK_BOMBS), 1);
  EXPECT_TRUE(Plays(pen, "Fire"));
  StepAt(0.4f);
  for (CBombTestPuppet *penNear : apenNear) EXPECT_FALSE(penNear->Dead());
  StepAt(0.5f);
  for (CBombTestPuppet *penNear : apenNear) {
    EXPECT_TRUE(penNear->Dead());
    EXPECT_EQ(penNear->en_henKiller.Get(), tww_ppl);
    EXPECT_EQ(penNear->en_dmtDeathDamageType, DMT_BROVIK_BOMB);
  }
  EXPECT_FALSE(penFar->Dead());
  EXPECT_FALSE(penGood->Dead());
  EXPECT_EQ(penGood->en_slHealth.Get(), 100);
  EXPECT_EQ(gi_pwie->en_tmBrovikBombExploded.value, Now().value);
  // No run of shots: no recoil, and the bomb made no threat sound.
  EXPECT_EQ(pen->Shots(), 0);
  EXPECT_EQ(pen->en_fThreatSoundRange, 0.0f);
  StepAt(1.4f);
  EXPECT_NE(pen->en_wsState, WS_RELOAD);
  StepAt(1.5f);
  EXPECT_EQ(pen->en_wsState, WS_RELOAD);
  EXPECT_TRUE(Plays(pen, "Reload"));
  const INDEX ctReady = tww_ppl->twp_ctWeaponReady;
  StepAt(2.25f);
  EXPECT_EQ(pen->en_wsState, WS_RELOAD);
  StepAt(2.35f);
  EXPECT_EQ(pen->en_wsState, WS_IDLE);
  EXPECT_EQ(tww_ppl->twp_ctWeaponReady, ctReady + 1);
  EXPECT_EQ(Ammo(AI_BROVIK_BOMBS), 1);
}

TEST_F(BombWeapon, OnlyLivingEvilPuppetsWithin250MetresDieHeightIncluded) {
  const struct {
    INDEX iAlignment;
    Vector3f vAt;
    BOOL bAlive, bDies;
  } aCases[] = {
    {BA_EVIL, Vector3f(249, 0, 0), TRUE, TRUE},       {BA_EVIL, Vector3f(251, 0, 0), TRUE, FALSE},
    {BA_EVIL, Vector3f(0, 249, 0), TRUE, TRUE},       {BA_EVIL, Vector3f(200, 160, 0), TRUE, FALSE},
    {BA_EVIL, Vector3f(150, 150, 150), TRUE, FALSE},  {BA_EVIL, Vector3f(250, 0, 0), TRUE, TRUE},
    {BA_EVIL, Vector3f(5, 0, 0), FALSE, FALSE},       {BA_GOOD, Vector3f(1, 0, 0), TRUE, FALSE},
    {BA_NEUTRAL, Vector3f(1, 0, 0), TRUE, FALSE},     {BA_SEMI_NEUTRAL, Vector3f(1, 0, 0), TRUE, FALSE},
    {BA_HATE_ALL, Vector3f(1, 0, 0), TRUE, FALSE},    {BA_NEUTRAL, Vector3f(1000, 0, 0), TRUE, FALSE},
  };
  auto *pen = NewBomb();
  std::vector<CBombTestPuppet *> apen;
  for (const auto &c : aCases) {
    CBombTestPuppet *penPuppet = NewPuppet((EBrainAligment)c.iAlignment, c.vAt);
    if (!c.bAlive) penPuppet->en_pnfNetFlags &= ~(ULONG)PNF_ALIVE;
    apen.push_back(penPuppet);
  }
  // A registered puppet that is gone by the explosion is passed over.
  CBombTestPuppet *penGone = NewPuppet(BA_EVIL, Vector3f(2, 0, 0));
  penGone->Delete();
  pen->Explode();
  for (size_t i = 0; i < apen.size(); i++) {
    EXPECT_EQ(apen[i]->Dead(), aCases[i].bDies) << aCases[i].iAlignment << " at " << aCases[i].vAt.x << " "
                                                  << aCases[i].vAt.y << " " << aCases[i].vAt.z;
  }
}

TEST_F(BombWeapon, AfterTheLastBombTheWeaponIsIdleAndThePlayerTurnsToAnother) {
  SetAmmo(AI_BROVIK_BOMBS, 1);
  auto *pen = NewBomb();
  Click();
  StepAt(0.5f);
  const INDEX ctReady = tww_ppl->twp_ctWeaponReady;
  StepAt(1.5f);
  EXPECT_EQ(pen->en_wsState, WS_IDLE);
  EXPECT_FALSE(Plays(pen, "Reload"));
  EXPECT_EQ(tww_ppl->twp_ctWeaponReady, ctReady + 1);
  // The idle weapon without a bomb asks its holder for another one.
  const INDEX ctCantBeUsed = tww_ppl->twp_ctCantBeUsed;
  StepAt(1.6f);
  EXPECT_EQ(tww_ppl->twp_ctCantBeUsed, ctCantBeUsed + 1);
}

TEST_F(BombWeapon, WithoutAHolderTheBombKillsNothingAndStillFinishes) {
  auto *pen = NewBomb();
  CBombTestPuppet *penEvil = NewPuppet(BA_EVIL, Vector3f(1, 0, 0));
  SetSeconds(0.0f);
  pen->en_henOwner = nullptr;
  pen->Explode();
  EXPECT_FALSE(penEvil->Dead());
  pen->en_henOwner = Handle<CEntity>(tww_ppl);
  pen->en_wsState = WS_WAIT_FUSE_TO_BURN;
  StepAt(1.0f);
  EXPECT_EQ(pen->en_wsState, WS_RELOAD);
}

TEST_F(BombWeapon, TheExplosionTimeGoesFromTheServerToTheClientsAndNeverTheOtherWay) {
  CGitNetwork &gn = bw_gn;
  netSetNetworkInterface(&gn);
  auto *pen = NewBomb();
  // The server keeps the time and sends it on.
  SetSeconds(1.0f);
  pen->Explode();
  EXPECT_EQ(gn.gn_astrSent, (std::vector<std::string>{"OnBrovikBombExploded"}));
  EXPECT_EQ(gi_pwie->en_tmBrovikBombExploded.value, Now().value);
  const Time tmServer = Now();
  // A client's call reaching the server is refused.
  SetSeconds(1.5f);
  gn.gn_astrSent.clear();
  netGetFunctionCaller().nfc_bExecutingReceivedCall = TRUE;
  netGetFunctionCaller().nfc_iSenderClient = 3;
  gi_pwie->OnBrovikBombExploded();
  EXPECT_TRUE(gn.gn_astrSent.empty());
  EXPECT_EQ(gi_pwie->en_tmBrovikBombExploded.value, tmServer.value);
  EXPECT_FALSE(netGetFunctionCaller().nfc_bExecutingReceivedCall);
  // A client's own explosion keeps nothing and sends nothing.
  gn.gn_bClient = TRUE;
  gn.gn_astrSent.clear();
  SetSeconds(2.0f);
  pen->Explode();
  EXPECT_TRUE(gn.gn_astrSent.empty());
  EXPECT_EQ(gi_pwie->en_tmBrovikBombExploded.value, tmServer.value);
  // The server's call arrives.
  SetSeconds(2.5f);
  netGetFunctionCaller().nfc_bExecutingReceivedCall = TRUE;
  gi_pwie->OnBrovikBombExploded();
  netGetFunctionCaller().nfc_bExecutingReceivedCall = FALSE;
  EXPECT_EQ(gi_pwie->en_tmBrovikBombExploded.value, Now().value);
}
