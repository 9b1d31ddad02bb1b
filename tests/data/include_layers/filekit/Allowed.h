#include "shapemath/shapemath.h"
#include "platform/textfile.h"
