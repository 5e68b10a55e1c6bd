// The rasterizer's tests on Windows need Direct2D (skipped, saying why,
// under Wine without a display).
#include "support/direct2d_check.h"
