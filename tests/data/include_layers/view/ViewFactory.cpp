#include "frame/ChildFrame.h"
