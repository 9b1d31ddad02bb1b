#include "core/Shell.h"
#include "shapemath/shapemath.h"
