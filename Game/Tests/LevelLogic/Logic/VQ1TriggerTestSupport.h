#pragma once
// For the tests of the trigger: an entity that notes the events it hears,
// triggers made in the fixture's world (without properties, set by the
// test), and a messages display on a player so that the centre message it
// is given can be read.

#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/LevelLogic/Logic/VQ1TriggerEntity.h"
#include "Game/Hud/Elements/Messages/MessagesHudElement.h"
#include "Engine/World/Events/EntityEventSender.h"
#include <vector>

// Notes the event ID and causer of each event it hears.
class CTrgRecorder : public SBaseEntity {
public:
  std::vector<INDEX> tr_aiEvents;
  std::vector<ULONG> tr_aulCausers;  // 0 for events without a causer
  Handle<CEntity> tr_henDeleteOnEvent;  // deleted when an event arrives
  CDataType *mdGetDataType(void) const override;
  INDEX HandleEvent(const CEntityEvent &ee) override;
};

void trgDeclareTestTypes(void);

class VQ1TriggerFixture : public GameInfoFixture {
protected:
  std::vector<std::pair<CPlayerPuppetEntity *, CVQ1MessagesHudElement *>> tf_aDisplays;

  void SetUp(void) override {
    GameInfoFixture::SetUp();
    trgDeclareTestTypes();
  }
  void TearDown(void) override {
    for (auto &d : tf_aDisplays) {
      d.first->en_pheVQ1MessagesHudElement = nullptr;
      obDeleteObject(d.second);
    }
    tf_aDisplays.clear();
    GameInfoFixture::TearDown();
  }
  CVQ1TriggerEntity *NewTrigger(const char *strName, const Vector3f &vPosition = Vector3f(0, 0, 0)) {
    CVQ1TriggerEntity *pen = new (mdTypeOf<CVQ1TriggerEntity>()) CVQ1TriggerEntity;
    wldAddEntity(pen);
    pen->OnCreate(nullptr);
    pen->en_strName = strName;
    pen->SetPlacement(QuatVect(Quaternion::Identity(), vPosition));
    return pen;
  }
  CTrgRecorder *NewRecorder(void) {
    CTrgRecorder *pen = new (mdTypeOf<CTrgRecorder>()) CTrgRecorder;
    wldAddEntity(pen);
    return pen;
  }
  // A player in the slot with a messages display of its own.
  CVQ1MessagesHudElement *NewPlayerWithDisplay(INDEX iSlot, const Vector3f &vPosition) {
    CPlayerPuppetEntity *ppup = NewPlayer(iSlot, "Ann", vPosition);
    CVQ1MessagesHudElement *phe = new (mdTypeOf<CVQ1MessagesHudElement>()) CVQ1MessagesHudElement;
    ppup->en_pheVQ1MessagesHudElement = phe;
    tf_aDisplays.push_back({ppup, phe});
    return phe;
  }
  static void Fire(CVQ1TriggerEntity *pen, EventEType eet = EET_TRIGGER, SBaseEntity *penCause = nullptr) {
    SendEntityEvent(nullptr, pen, eet, penCause);
  }
};
