// The PCI identifiers of the adapter behind the current GL context, where the
// window system's GL layer tells them: the renderer query of GLX, or the DRM
// device of the EGL display (its identifiers then come from sysfs).

#include "Engine/Graphics/DeviceOGL/OGLAdapterIds.h"
#include <SDL2/SDL.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <epoxy/egl.h>
#include <epoxy/glx.h>

// A sysfs file holding one hexadecimal number ("0x10de\n"); 0 when unreadable.
static ULONG ReadHexFile(const std::string &strPath) {
  FILE *pf = fopen(strPath.c_str(), "r");
  if (pf == nullptr) return 0;
  unsigned int u = 0;
  if (fscanf(pf, "%x", &u) != 1) u = 0;
  fclose(pf);
  return (ULONG)u;
}

static BOOL ReadIdsFromEGL(ULONG &ulVendor, ULONG &ulDevice) {
  if (!epoxy_has_egl()) return FALSE;
  EGLDisplay dpy = eglGetCurrentDisplay();
  if (dpy == EGL_NO_DISPLAY || !epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_device_query")) return FALSE;
  EGLAttrib attrDevice = 0;
  if (!eglQueryDisplayAttribEXT(dpy, EGL_DEVICE_EXT, &attrDevice) || attrDevice == 0) return FALSE;
  EGLDeviceEXT dev = (EGLDeviceEXT)attrDevice;
  const char *strExtensions = eglQueryDeviceStringEXT(dev, EGL_EXTENSIONS);
  if (strExtensions == nullptr || strstr(strExtensions, "EGL_EXT_device_drm") == nullptr) return FALSE;
  const char *strFile = eglQueryDeviceStringEXT(dev, EGL_DRM_DEVICE_FILE_EXT);
  // Only a plain node name under /dev/dri/ leads into sysfs.
  static const char strPrefix[] = "/dev/dri/";
  if (strFile == nullptr || strncmp(strFile, strPrefix, sizeof(strPrefix) - 1) != 0) return FALSE;
  const std::string strNode = strFile + sizeof(strPrefix) - 1;
  if (strNode.empty() || strNode.find_first_not_of("abcdefghijklmnopqrstuvwxyzD0123456789") != std::string::npos) {
    return FALSE;
  }
  const std::string strDevice = "/sys/class/drm/" + strNode + "/device/";
  ulVendor = ReadHexFile(strDevice + "vendor");
  ulDevice = ReadHexFile(strDevice + "device");
  return ulVendor != 0;
}

static BOOL ReadIdsFromGLX(ULONG &ulVendor, ULONG &ulDevice) {
  // GLX stands behind the context only on SDL's X11 driver.
  const char *strDriver = SDL_GetCurrentVideoDriver();
  if (strDriver == nullptr || strcmp(strDriver, "x11") != 0) return FALSE;
  Display *pdpy = glXGetCurrentDisplay();
  if (pdpy == nullptr || !epoxy_has_glx(pdpy) || glXGetCurrentContext() == nullptr) return FALSE;
  if (!epoxy_has_glx_extension(pdpy, DefaultScreen(pdpy), "GLX_MESA_query_renderer")) return FALSE;
  unsigned int uVendor = 0, uDevice = 0;
  if (!glXQueryCurrentRendererIntegerMESA(GLX_RENDERER_VENDOR_ID_MESA, &uVendor)) return FALSE;
  if (!glXQueryCurrentRendererIntegerMESA(GLX_RENDERER_DEVICE_ID_MESA, &uDevice)) uDevice = 0;
  ulVendor = uVendor;
  ulDevice = uDevice;
  return TRUE;
}

void oglReadAdapterIds(ULONG &ulVendor, ULONG &ulDevice) {
  ulVendor = ulDevice = 0;
  if (ReadIdsFromGLX(ulVendor, ulDevice)) return;
  ulVendor = ulDevice = 0;
  if (ReadIdsFromEGL(ulVendor, ulDevice)) return;
  ulVendor = ulDevice = 0;
}
