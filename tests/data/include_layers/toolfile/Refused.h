#include "classnc/ClassNcMaker.h"
#include "frame/MainFrame.h"
#include "view/DrawingWindow.h"
#include "qeltool/ToolKinds.h"
