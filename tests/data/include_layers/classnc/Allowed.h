#include "classnc/ClassNcMaker.h"
// #include "contour/NcPlot.h" once stood here
