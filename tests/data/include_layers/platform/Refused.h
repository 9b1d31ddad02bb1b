#include "core/Shell.h"
#include <figure_record/figure_record.h>
