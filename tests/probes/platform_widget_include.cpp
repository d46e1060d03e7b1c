// Compiled with the flags of a widget-free library: must not build (see tests/CMakeLists.txt).
#include "core/platform/clsprod.h"
#include <QtWidgets/QWidget>

int probeWidgetInclude() { return sizeof(QWidget); }
