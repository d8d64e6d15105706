#pragma once
// An X server without a screen (Xvfb) for the tests that open a real window
// through SDL's X11 driver: it picks a free display number itself and ends
// with the object.
//
//   CTestXServer xs;
//   ASSERT_TRUE(xs.IsRunning()) << xs.txs_strWhy;
//   setenv("DISPLAY", xs.txs_strDisplay.c_str(), 1);

#include "Engine/Base/Types.h"
#include <string>
#include <sys/types.h>

class CTestXServer {
public:
  std::string txs_strDisplay;  // ":<number>" once the server accepts clients
  std::string txs_strWhy;      // why it is not running

  CTestXServer();
  ~CTestXServer();
  CTestXServer(const CTestXServer &) = delete;
  CTestXServer &operator=(const CTestXServer &) = delete;
  BOOL IsRunning(void) const { return !txs_strDisplay.empty(); }

private:
  pid_t txs_pid = -1;
  void Stop(void);
};
