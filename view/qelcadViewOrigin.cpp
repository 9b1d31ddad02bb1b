// The origin commands: a click on two figures (or, with the option, on a
// snapped point alone) sets the class origin, which goes on to class
// creation, the NC origin, or the relative origin of the coordinate
// display, which returns to the previous command.
#include "core/CommandState.h"
#include "core/SystemData.h"
#include "platform/messagebox.h"
#include "shapemath/shapemath.h"
#include "view/qelcadView.h"

int CqelcadView::OriginClick(int nearest, int second, int snapped, double wx, double wy)
{
    SystemData& sd = Settings();
    const bool accepted =
        (nearest != 0 && second != 0) || (snapped != 0 && gs_BitChkNo(sd.OptionWords[12], 3));
    if (!accepted) {
        platform::messageBox(" 原点の設定は完了していません　　２図形を参照してください");
        m_flgraver = 0;
        return 0;
    }
    switch (qelCADCommandFlg) {
    case 901:
        sd.OriginSettings.classOriginX = wx;
        sd.OriginSettings.classOriginY = wy;
        m_ClassOriginX = wx;
        m_ClassOriginY = wy;
        qelCADCommandFlg = 1001;
        Redraw();
        break;
    case 902:
        sd.NcSystemData.originX = wx;
        sd.NcSystemData.originY = wy;
        m_NcOriginX = wx;
        m_NcOriginY = wy;
        Redraw();
        qelCADCommandFlg = 0;
        Status(1, " Set NC Profile Origin");
        break;
    default:
        sd.OriginSettings.relativeDisplay = 1;
        sd.OriginSettings.relativeOriginX = wx;
        sd.OriginSettings.relativeOriginY = wy;
        Redraw();
        qelCADCommandFlg = beforeCommandFlg;
        Status(1, " Set Relative Origin");
        break;
    }
    gs_circle(WindowDC(), wx, wy, 10.0 / gs_Getgscale());
    m_flgraver = 0;
    return 1;
}
