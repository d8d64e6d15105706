#pragma once
// For the tests of senses, sleep and scripted sequences: a puppet model
// that knows a few animations, the newest animation state as text, and a
// ride whose only seat names a riding animation.

#include "Game/Tests/Puppet/AI/PuppetAISupport.h"
#include "Game/Puppet/Params/PuppetAttackRecords.h"
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class CSnsRide : public CAicPuppet {
public:
  CPuppetSeatData sr_psd;
  CDataType *mdGetDataType(void) const override;
  const CPuppetSeatData *GetSeatData(const IDENT &idSeat) override {
    return idSeat == sr_psd.psd_idSeatName ? &sr_psd : nullptr;
  }
};

class PuppetSensesFixture : public PuppetAIFixture {
public:
  // The newest animation state as "name@channel/flags", oldest first.
  static std::vector<std::string> NewestState(CPuppetEntity *pen);

protected:
  std::vector<CPuppetEntity *> psf_apenModelled;

  void SetUp(void) override;
  void TearDown(void) override;
  // A model renderable whose animations last the given frames at 10 per
  // second (released at the end of the test).
  void GiveModel(CPuppetEntity *pen, std::initializer_list<std::pair<const char *, INDEX>> aAnims);
  // The pending think of the entity and its delay from now in seconds.
  FFunctionThunk PendingThink(CEntity *pen, FLOAT *pfDelay = nullptr);
};
