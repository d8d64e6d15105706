#pragma once
// For the tests of the foe manager: a world with a world information and a
// game information, monsters that stand where the test puts them with a
// brain that notes what its foe manager tells it, and players made in slots.

#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include <limits>
#include <string>
#include <vector>

// Values that are not numbers, for the bad-input cases.
inline constexpr FLOAT FMT_NAN = std::numeric_limits<FLOAT>::quiet_NaN();
inline constexpr FLOAT FMT_INF = std::numeric_limits<FLOAT>::infinity();

class CFmtPuppet : public CPuppetEntity {
public:
  QuatVect fp_qvPlacement = QuatVect::Identity();
  CDataType *mdGetDataType(void) const override;
  void GetPlacement(QuatVect &qv) const override { qv = fp_qvPlacement; }
  using CPuppetEntity::GetPlacement;
  void SetPlacement(const QuatVect &qv) override { fp_qvPlacement = qv; }
};

// Notes "FoeAssigned", "FoeLost", "MyFoeDied", "AllFoesDied",
// "IKilledMyFoe" and "IKilledSomeFoe", in order, and the points of the threat
// sounds it goes to examine.
class CFmtBrain : public CBrainEntity {
public:
  std::vector<std::string> fb_astrNotes;
  std::vector<Vector3f> fb_avExamined;
  CDataType *mdGetDataType(void) const override;
  void ExamineThreatSound(const Vector3f &vPoint) override {
    fb_avExamined.push_back(vPoint);
    CBrainEntity::ExamineThreatSound(vPoint);
  }
  void OnFoeAssigned(void) override { fb_astrNotes.push_back("FoeAssigned"); }
  void OnFoeLost(void) override { fb_astrNotes.push_back("FoeLost"); }
  void OnMyFoeDied(void) override { fb_astrNotes.push_back("MyFoeDied"); }
  void OnAllFoesDied(void) override { fb_astrNotes.push_back("AllFoesDied"); }
  void OnKilledMyFoe(void) override { fb_astrNotes.push_back("IKilledMyFoe"); }
  void OnKilledSomeFoe(void) override { fb_astrNotes.push_back("IKilledSomeFoe"); }
};

class FoeManagerFixture : public GameInfoFixture {
protected:
  SRandomState fmf_rsSaved{};
  INDEX fmf_ctPlayers = 0;

  void SetUp(void) override;
  void TearDown(void) override;

  // A living, registered monster of the alignment at the position, with a
  // character behaviour, a noting brain born with it (which makes its foe
  // manager) and 30 s of patience.
  CFmtPuppet *NewMonster(EBrainAligment ba, const Vector3f &vPosition);
  // A registered good player in the next slot.
  CPlayerPuppetEntity *NewRegisteredPlayer(const Vector3f &vPosition);
  static CFmtBrain *BrainOf(CPuppetEntity *pen) { return dynamic_cast<CFmtBrain *>(pen->GetBrain()); }
  static CFoeManagerEntity *ManagerOf(CPuppetEntity *pen) { return pen->GetBrain()->GetFoeManager(); }
  static CEntity *FoeOf(CPuppetEntity *pen) { return ManagerOf(pen)->en_henFoe.Get(); }
  // Runs the world one tenth of a second at a time for that long.
  void RunFor(FLOAT fSeconds);
  // The manager's pending think and its time.
  FFunctionThunk Pending(CFoeManagerEntity *pfm, Time *ptm = nullptr) {
    return PendingCall(pfm, pfm->mdGetDataType(), ptm);
  }
  BOOL IsWithoutFoe(CPuppetEntity *pen);
};
