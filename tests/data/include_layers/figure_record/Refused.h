#include "shapemath/shapemath.h"
