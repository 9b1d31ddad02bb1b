#include "contour/GeoOptimize.h"
