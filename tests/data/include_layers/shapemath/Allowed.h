#include "figure_record/figure_record.h"
#include "platform/textfile.h"
#include "shapemath/sm_offset.h"
