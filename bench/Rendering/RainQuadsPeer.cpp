// Irrlicht's particle system for the rain benchmark (C++17: see the header).

#include "bench/Rendering/RainQuadsPeer.h"
#if VIMO_BENCH_IRRLICHT
#include <irrlicht/irrlicht.h>

namespace {

struct SBillboardsPeer {
  irr::IrrlichtDevice *bp_pDevice = nullptr;
  irr::scene::IParticleSystemSceneNode *bp_pps = nullptr;
  irr::u32 bp_uTime = 2000;  // the device's virtual clock, in milliseconds
};

}  // namespace

void *rqpStartBillboards(void) {
  using namespace irr;
  IrrlichtDevice *pDevice = createDevice(video::EDT_NULL, core::dimension2du(640, 480));
  if (pDevice == nullptr) return nullptr;
  scene::ISceneManager *psm = pDevice->getSceneManager();
  psm->addCameraSceneNode(nullptr, core::vector3df(0, 0, 0), core::vector3df(0, 0, -10));
  scene::IParticleSystemSceneNode *pps = psm->addParticleSystemSceneNode(false);
  pps->setParticleSize(core::dimension2df(0.01f, 0.1f));
  // All particles at once, living longer than any run.
  scene::IParticleEmitter *pem = pps->createBoxEmitter(core::aabbox3df(-10, -10, -10, 10, 10, 10),
                                                       core::vector3df(0, -0.013f, 0), 10000, 10000,
                                                       video::SColor(128, 127, 127, 127),
                                                       video::SColor(128, 127, 127, 127), 2000000000, 2000000000,
                                                       0);
  pps->setEmitter(pem);
  pem->drop();
  // The system emits when it registers for rendering, by the device's
  // virtual clock: the first registration only starts it, the second,
  // a second later, emits a second's worth.
  ITimer *ptm = pDevice->getTimer();
  ptm->stop();
  ptm->setTime(1000);
  pps->OnRegisterSceneNode();
  ptm->setTime(2000);
  pps->OnRegisterSceneNode();
  pps->setEmitter(nullptr);
  pDevice->getVideoDriver()->beginScene(false, false);
  pps->render();
  // Every particle drawn spreads the billboards' box over the emitter's.
  if (pps->getBoundingBox().getExtent().X < 10.0f) {
    pDevice->drop();
    return nullptr;
  }
  return new SBillboardsPeer{pDevice, pps};
}

void rqpBuildBillboards(void *pvPeer) {
  SBillboardsPeer *pbp = static_cast<SBillboardsPeer *>(pvPeer);
  // A frame later every particle moves on by its speed (the drops'
  // placement), then the billboards are built.
  // The system moves its particles when it registers for rendering, by
  // the device's virtual clock.
  pbp->bp_uTime += 16;
  pbp->bp_pDevice->getTimer()->setTime(pbp->bp_uTime);
  pbp->bp_pps->OnRegisterSceneNode();
  pbp->bp_pps->render();
}

void rqpStopBillboards(void *pvPeer) {
  SBillboardsPeer *pbp = static_cast<SBillboardsPeer *>(pvPeer);
  pbp->bp_pDevice->getVideoDriver()->endScene();
  pbp->bp_pDevice->drop();
  delete pbp;
}
#else
void *rqpStartBillboards(void) { return nullptr; }
void rqpBuildBillboards(void *) {}
void rqpStopBillboards(void *) {}
#endif
