#include "edit/PickEditTools.h"
#include "frame/TextBar.h"
