#include "app/Composition.h"
#include "classnc/ClassNcMaker.h"
#include "frame/MainFrame.h"
#include "view/qelcadView.h"
