#pragma once
// Options page "許容誤差": the pick distance, the mill-offset tolerance and
// the NC-conversion tolerance.
#include "core/DxfPropPage.h"

class QLineEdit;

class CDxfPropTolr : public CDxfPropPage {
    Q_OBJECT
public:
    explicit CDxfPropTolr(SystemData& store);
    void OnApply() override;

protected:
    bool DoDataExchange(bool toControls) override;

private:
    double m_leg1 = 0.0;
    double m_leg2 = 0.0;
    double m_leg3 = 0.0;
    QLineEdit* m_leg1Edit = nullptr;
    QLineEdit* m_leg2Edit = nullptr;
    QLineEdit* m_leg3Edit = nullptr;
};
