// The library's exported entry points, which the host resolves after loading it.
#include "menubar/BarWidget.h"
#include "menubar/Dovivur.h"

#include <new>

extern "C" DOVIVUR_EXPORT dovivur::oBar* dovivur_create_bar(QWidget* hostWindow) {
  try {
    return new dovivur::BarWidget(hostWindow);
  } catch (const std::bad_alloc&) {
    return nullptr;  // the loader reports it; the host goes on without its bar
  }
}

extern "C" DOVIVUR_EXPORT int dovivur_interface_version() { return dovivur::InterfaceVersion; }
