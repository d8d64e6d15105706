#pragma once
// For the tests of the Ved-Ozi: a devil in the world of the AI-control
// fixture with a world information, 20000 health, and a brain of its class
// that answers AI moments from a list instead of a character behaviour; and
// its markers made from properties and chained as a level chains them.

#include "Game/Tests/Puppet/AI/PuppetAISupport.h"
#include "Game/Tests/Support/TestWorldInfo.h"
#include "Game/PuppetKinds/FirstEpisode/VedOzi/VedOziBrainEntity.h"
#include "Game/PuppetKinds/FirstEpisode/VedOzi/VedOziPuppetEntity.h"
#include "Game/AI/Navigation/Markers/VedOziMarkerEntity.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <set>
#include <string>
#include <vector>

// Handles the moments named in vb_setHandled and notes every moment raised.
class CVotBrain : public CVQ1VedOziBrainEntity {
public:
  std::set<std::string> vb_setHandled;
  std::vector<std::string> vb_astrMoments;
  BOOL HandleAIMoment(const IDENT &idMoment) override {
    vb_astrMoments.push_back(idMoment.GetName());
    return vb_setHandled.count(idMoment.GetName()) != 0;
  }
};

class VedOziFixture : public PuppetAIFixture {
protected:
  CTestWorldInfo vo_wi;
  CVQ1VedOziPuppetEntity *vo_pen = nullptr;
  CVotBrain *vo_pbr = nullptr;
  std::vector<CVQ1VedOziMarkerProperties *> vo_apep;

  void SetUp(void) override {
    PuppetAIFixture::SetUp();
    wldSetWorldInfo(&vo_wi);
    vo_pen = new (mdTypeOf<CVQ1VedOziPuppetEntity>()) CVQ1VedOziPuppetEntity;
    wldAddEntity(vo_pen);
    vo_pen->en_pnfNetFlags |= PNF_ALIVE;
    vo_pen->SetHealth(20000);
    // What the damage of the puppet core needs.
    vo_pen->en_pppPuppetParams = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
    // Typed as the class it derives from: every class check sees a Ved-Ozi brain.
    vo_pbr = new (mdTypeOf<CVQ1VedOziBrainEntity>()) CVotBrain;
    wldAddEntity(vo_pbr);
    vo_pbr->en_henPuppet = vo_pen;
    vo_pen->en_henBrain = vo_pbr;
  }
  void TearDown(void) override {
    for (CVQ1VedOziMarkerProperties *pep : vo_apep) obDeleteObject(pep);
    vo_apep.clear();
    wldSetWorldInfo(nullptr);
    PuppetAIFixture::TearDown();
  }
  // A marker of the action at the position, commanding the fixture's devil.
  CVQ1VedOziMarkerEntity *NewMarker(DevilActionType dat, const Vector3f &vAt = Vector3f(0, 0, 0),
                                    INDEX iWaitIdles = VEDOZI_MARKER_WAIT_IDLES) {
    CVQ1VedOziMarkerProperties *pep = new (mdTypeOf<CVQ1VedOziMarkerProperties>()) CVQ1VedOziMarkerProperties;
    vo_apep.push_back(pep);
    pep->ep_datType = dat;
    pep->ep_iWaitIdles = iWaitIdles;
    pep->ep_qvPlacement = QuatVect(Quaternion::Identity(), vAt);
    CVQ1VedOziMarkerEntity *pen = new (mdTypeOf<CVQ1VedOziMarkerEntity>()) CVQ1VedOziMarkerEntity;
    wldAddEntity(pen);
    pen->OnCreate(pep);
    pen->OnUpdateProperties(pep);
    pen->en_penVedOzi = vo_pen;
    return pen;
  }
  // Each marker's next is the following one.
  static void Chain(std::initializer_list<CVQ1VedOziMarkerEntity *> apen) {
    CVQ1VedOziMarkerEntity *penPrev = nullptr;
    for (CVQ1VedOziMarkerEntity *pen : apen) {
      if (penPrev != nullptr) {
        penPrev->en_henNextMarker = pen;
        pen->en_henPrevMarker = penPrev;
      }
      penPrev = pen;
    }
  }
  // The game's clock at that many seconds, stepping by fStep.
  void At(FLOAT fSeconds, FLOAT fStep = 0.01f) {
    ecf_game.ftg_tmNow = simSecondsToTime(fSeconds);
    ecf_game.ftg_fStep = fStep;
  }
};
