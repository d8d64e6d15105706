#pragma once
// The local player of the test world analysing an object of the test's: a
// box model 1 m across, 5 m in front of the player's last rendered view
// (at the origin, looking along -z), drawn on a recording 640 x 480 device.
// The HUD holds the analyser only, from a record of the test's own; the
// device keeps every line and quad drawn. Everything goes back afterwards.

#include "Game/Tests/Player/World/PlayerWorldSupport.h"
#include "Game/Tests/Hud/Elements/HudDrawingSupport.h"
#include "Game/Hud/Elements/Analyzer/AnalyzeObject.h"
#include "Game/Puppet/View/LastRenderedView.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include <vector>

// An entity with a model instance of a unit box, placed where the test
// says, that counts the ends of its analyses.
class CAnalyzerTestTarget : public SBaseEntity {
public:
  CModelInstance att_mi;
  QuatVect att_qvPlacement = QuatVect::Identity();
  INDEX att_ctAnalyzed = 0;
  CDataType *mdGetDataType(void) const override;
  CModelInstance *GetModelInstance(void) override { return &att_mi; }
  void OnAfterBeingAnalyzed(void) override { att_ctAnalyzed++; }
  void GetPlacement(QuatVect &qvPlacement) const override { qvPlacement = att_qvPlacement; }
};

// One line as drawn: its two ends and its first end's colour.
struct SAnalyzerLine {
  Vector3f al_v0, al_v1;
  COLOR al_col = 0;
};

class CAnalyzerDevice : public CHudQuadDevice {
public:
  std::vector<SAnalyzerLine> ad_aal;
  std::vector<INDEX> ad_actLinesPerDraw;
  void DrawPrimitives(GfxPrimitive gp, INDEX ct, INDEX iFirst) override {
    CHudQuadDevice::DrawPrimitives(gp, ct, iFirst);
    if (gp != GFX_LINES) return;
    ad_actLinesPerDraw.push_back(ct);
    for (INDEX i = 0; i < ct && 2 * i + 1 < (INDEX)hqd_avPos.size(); i++) {
      SAnalyzerLine al;
      al.al_v0 = hqd_avPos[2 * i];
      al.al_v1 = hqd_avPos[2 * i + 1];
      al.al_col = 2 * i < (INDEX)hqd_acol.size() ? hqd_acol[2 * i] : 0;
      ad_aal.push_back(al);
    }
  }
  void Forget(void) {
    ad_aal.clear();
    ad_actLinesPerDraw.clear();
    hqd_ahd.clear();
    hqd_ahq.clear();
  }
};

class AnalyzerWorldFixture : public PlayerWorldFixture {
protected:
  CGfxDevice *awf_pgdWas = nullptr;
  CAnalyzerDevice awf_ad;
  GfxTestCanvas awf_pcv;
  QuatVect awf_qvViewWas;
  BOOL awf_bShowInfoWas = TRUE;
  CAnalyzeObjectParams *awf_paop = nullptr;  // held by the test's database
  CPlayerPuppetEntity *awf_ppup = nullptr;
  CPlayerBrainEntity *awf_pbr = nullptr;
  CHUD *awf_phud = nullptr;
  CAnalyzeObject *awf_pao = nullptr;
  CAnalyzerTestTarget *awf_pen = nullptr;

  void SetUp(void) override;
  void TearDown(void) override;
  // The analysis of the target started that many seconds ago.
  void StartedAgo(DOUBLE dSeconds);
  // One frame as the player's view runs it: the HUD's in-view pass, then
  // its 2D pass; what was drawn before is forgotten first.
  void Frame(void);
  // The quad draws of the last frame (the noise and the overlay fill).
  const std::vector<SHudDraw> &Quads(void) const { return awf_ad.hqd_ahd; }
};
